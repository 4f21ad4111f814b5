#pragma once

#include "data/Sql.h"

namespace mirvak::sitechecksql {

// What the server is: its version (first line), name, the company database's collation and that
// collation's code page.
extern const SqlText kServer;

// 1 when the login may do :pHak ("SELECT", "UPDATE", "DELETE") on the table :pTablo (SQL Server
// only).
extern const SqlText kRight;

// The number of indexes of table :pTablo whose first column is :pKolon.
extern const SqlText kIndexOnColumn;

// The table :pTablo's id, NULL (or no row) when the company database has no such table.
extern const SqlText kTable;

// One barcode of the catalogue, for the timed look-up.
extern const SqlText kAnyBarcode;

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList siteCheckStatements();

} // namespace mirvak::sitechecksql
