#pragma once

#include "data/Sql.h"

#include <limits>

namespace mirvak {

// The special code 1 choices live in the company database beside the host's tables. The embedded
// database makes the table when it does not have it yet; on SQL Server the statement answers NULL
// when the table is missing.
const SqlText& specialCodeTableSql();

// The movements window shows this many receipts at a time.
constexpr int kMovementReceipts = 1000;
// A reference number above every receipt's: the newest receipts are those below it.
constexpr qlonglong kNewestReceipts = std::numeric_limits<qint32>::max();

// The movements window: the newest kMovementReceipts invoice headers whose reference number is
// below :pRefNo, in reference order; and the invoice lines of the references from :pIlkRefNo up
// to below :pRefNo, in reference order.
const SqlText& invoiceHeadersSql();
const SqlText& invoiceLinesSql();
SqlBindings invoiceHeaderBindings(qlonglong below);
SqlBindings invoiceLineBindings(qlonglong from, qlonglong below);

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList backOfficeTableStatements();

} // namespace mirvak
