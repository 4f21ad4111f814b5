#pragma once

#include "data/Sql.h"

namespace mirvak {

// The special code 1 choices live in the company database beside the host's tables; the table
// is made when a store's database does not have it yet.
const SqlText& specialCodeTableSql();

// The movements window: every invoice header, and every invoice line, in reference order.
const SqlText& invoiceHeadersSql();
const SqlText& invoiceLinesSql();

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList backOfficeTableStatements();

} // namespace mirvak
