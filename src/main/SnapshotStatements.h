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
// Only the prices a look-up can show: those of a card with a barcode, in slot 2 or 3 or under a
// barcode's price number.
const SqlText& snapshotPricesSql();
// The depot's stock per card (:pDepo): its movements in less its movements out, each summed as
// the look-up sums them.
const SqlText& snapshotStockSql();
const SqlText& snapshotVatSql();

// The snapshot file's own statements (always SQLite). Its look-up tables: the rows of barcodes,
// prices and stock carry SIRA, their order of arrival, bound after the host's columns.
QStringList snapshotTableStatements();
QStringList snapshotIndexStatements();
const QString& snapshotInsertCardSql();
const QString& snapshotInsertBarcodeSql();
const QString& snapshotInsertPriceSql();
// One row per card (the depot bound once as the third value), its stock as movements in.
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
