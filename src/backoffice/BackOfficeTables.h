#pragma once

#include "data/Sql.h"

namespace mirvak {

// The special code 1 choices live in the company database beside the host's tables. The embedded
// database makes the table when it does not have it yet; on SQL Server the statement answers NULL
// when the table is missing.
const SqlText& specialCodeTableSql();

// The movements window: every invoice header, and every invoice line, in reference order.
const SqlText& invoiceHeadersSql();
const SqlText& invoiceLinesSql();

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList backOfficeTableStatements();

} // namespace mirvak
