#pragma once

#include "data/Sql.h"

#include <limits>

namespace mirvak {

// The special code 1 choices live in the company database beside the host's tables. The embedded
// database makes the table when it does not have it yet; on SQL Server the statement answers NULL
// when the table is missing.
const SqlText& specialCodeTableSql();

// The statements of a table window (units, groups, special codes): its rows read forward-only,
// texts whole, and each change a statement of its own with the values bound. A placeholder is
// ":p" and the column's name; ":pAnahtar" is the key the row had when it was read.
struct TableStatements {
    QStringList columns; // read and written in this order, the key first
    QStringList texts;   // the text columns among them
    QString key;
    bool keyNumbered = false; // the server numbers new rows: the key is never written
    SqlText select;
    SqlText insert;
    SqlText update;
    SqlText remove;

    // The values each change binds: the row's values for insert (not a numbered key), those and
    // the key as read for update, the key as read for remove.
    SqlBindings insertBindings(const QVariantList& values) const;
    SqlBindings updateBindings(const QVariantList& values, const QVariant& key) const;
    static SqlBindings removeBindings(const QVariant& key);
};
const TableStatements& unitTableStatements();
const TableStatements& groupTableStatements();
const TableStatements& specialCodeTableStatements();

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
