#pragma once

#include "data/Sql.h"

#include <QString>
#include <QStringList>

namespace mirvak {

// What the snapshot copies from the host, in the columns of the matching insert below. The cards
// are read a batch at a time in code order from :pIlk on, and each batch's barcodes, prices and
// stock by the range of its first and last code (:pIlk, :pSon): on SQLite no statement then keeps
// the terminal's own writes waiting for long.
const SqlText& snapshotCardsSql();
int snapshotCardsPerRead();
const SqlText& snapshotBarcodesSql();
const SqlText& snapshotPricesSql();
// The depot's movements in and out, summed per card and direction (:pDepo).
const SqlText& snapshotStockSql();
const SqlText& snapshotVatSql();

// The snapshot file's own statements (always SQLite).
const QString& snapshotInsertCardSql();
const QString& snapshotInsertBarcodeSql();
const QString& snapshotInsertPriceSql();
// One row per card and direction holding the sum, so the look-up's sums give the host's.
const QString& snapshotInsertStockSql();
const QString& snapshotInsertVatSql();
// When the snapshot was made and for which depot.
QStringList snapshotInfoTableStatements();
const QString& snapshotInsertInfoSql();
const QString& snapshotInfoSql();

// Every statement of this file that reads the host, with sample values, for the statement test
// and the site check (the snapshot file's own statements are the snapshot's business).
StatementList snapshotStatements();

} // namespace mirvak
