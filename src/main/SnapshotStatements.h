#pragma once

#include "data/Sql.h"

#include <QString>
#include <QStringList>

namespace mirvak {

// What the snapshot copies from the host, in the columns of the matching insert below. The cards,
// each with its stock in the depot (:pDepo), are read a batch at a time in code order from :pIlk
// on, and each batch's barcodes and prices by the range of its first and last code (:pIlk, :pSon):
// on SQLite no statement then keeps the terminal's own writes waiting for long.
const SqlText& snapshotCardsSql();
int snapshotCardsPerRead();
const SqlText& snapshotBarcodesSql();
// The prices of the batch's cards; the copy keeps those a look-up can show (of a card with a
// barcode, in slot 2 or 3 or under a barcode's price number), by the barcodes it has just read.
const SqlText& snapshotPricesSql();
const SqlText& snapshotVatSql();

// The snapshot file's own statements (always SQLite). Its look-up tables: the rows of barcodes
// and prices carry SIRA, their order among the card's rows, bound after the host's columns.
QStringList snapshotTableStatements();
QStringList snapshotIndexStatements();
const QString& snapshotInsertCardSql();
const QString& snapshotInsertBarcodeSql();
const QString& snapshotInsertPriceSql();
const QString& snapshotInsertVatSql();
// When the snapshot was made and for which depot.
QStringList snapshotInfoTableStatements();
const QString& snapshotInsertInfoSql();
const QString& snapshotInfoSql();

// Every statement of this file that reads the host, with sample values, for the statement test
// and the site check (the snapshot file's own statements are the snapshot's business).
StatementList snapshotStatements();

} // namespace mirvak
