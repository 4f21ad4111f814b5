#pragma once

#include "data/Sql.h"

#include <QString>
#include <QStringList>

namespace mirvak {

// What the snapshot copies from the host: each statement reads one table whole, in the
// columns of the matching insert below.
const SqlText& snapshotCardsSql();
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

} // namespace mirvak
