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
QStringList snapshotViewStatements();
const QString& snapshotInsertCardSql();
const QString& snapshotInsertBarcodeSql();
const QString& snapshotInsertPriceSql();
const QString& snapshotInsertVatSql();
// When the snapshot was made and for which depot.
QStringList snapshotInfoTableStatements();
const QString& snapshotInsertInfoSql();
const QString& snapshotInfoSql();

// An embedded host is copied by SQLite itself: the snapshot file is attached to the host's
// connection as snapshotCopyAlias(), and the SQLite twins above fill its tables with no row
// leaving SQLite. Each card batch's copy is followed by snapshotCopiedBatchSql() (:pIlk, where the
// batch's read began, and :pOnceki, the previous batch's last card or NULL: the first and last
// code of the cards it copied and how many have stock in the depot). The places
// among a card's rows (SIRA) come from the SQL function snapshotRowPlaceFunction(), given each
// row's card code in the order the rows come; for the barcodes, from
// snapshotBarcodePlaceFunction(), given the card code and the barcode's price number, which it
// keeps. The prices copied are those for which the SQL function snapshotShownPriceFunction()
// (card, slot, price number) says a look-up can show them, from the price numbers of the batch's
// barcodes as they were copied.
const QString& snapshotCopyAlias();
const char* snapshotRowPlaceFunction();
const char* snapshotBarcodePlaceFunction();
const char* snapshotShownPriceFunction();
const QString& snapshotCopyCardsSql();
const QString& snapshotCopiedBatchSql();
const QString& snapshotCopyBarcodesSql();
const QString& snapshotCopyPricesSql();
const QString& snapshotCopyVatSql();

// Every statement of this file that reads the host, with sample values, for the statement test
// and the site check (the snapshot file's own statements are the snapshot's business).
StatementList snapshotStatements();

} // namespace mirvak
