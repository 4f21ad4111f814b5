#pragma once

#include "data/Sql.h"

namespace mirvak {

// The look-up statement (StokDB1): stock rows whose code equals the entry, whose barcode equals
// it, or whose description begins with it, with the stock on hand in the depot, ordered by code.
const SqlText& priceLookupSql();

// The values of the statement's placeholders: the entry text T (compared, and as T + "%" the
// description pattern, in which % and _ keep acting as wildcards) and the depot code D.
SqlBindings priceLookupBindings(const QString& text, const QString& depot);

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList priceLookupStatements();

} // namespace mirvak
