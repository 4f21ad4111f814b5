#pragma once

#include "data/Sql.h"

#include <QString>

namespace mirvak {

// The two edits of the customer account search: Edit1 filters on the account code, Edit2 on
// the account title.
enum class CustomerField { Code, Title };

struct CustomerStatement {
    SqlText text;
    SqlBindings bindings;
};

// At most this many characters of a typed text take part in the pattern.
constexpr int kCustomerSearchLength = 255;

// The pattern a typed text searches with: a leading "*" matches anywhere (it becomes "%"),
// otherwise the text is the beginning; at most 255 characters, the letters a to z in capitals,
// a "%" after. The pattern is bound, so a quote in the text stays a quote.
QString customerPattern(const QString& typed);

// The accounts whose code (or title) is like the typed text's pattern, with their first address,
// in the server's order.
CustomerStatement customerSearch(CustomerField field, const QString& typed);

// Every account: what an emptied edit lists.
CustomerStatement allCustomers();

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList customerSearchStatements();

} // namespace mirvak
