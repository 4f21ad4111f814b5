#pragma once

// Answers of the recording stand-in that several tests give: the look-up's row of one card.

#include "main/PriceLookup.h"
#include "support/RecordingTdsServer.h"

#include <QString>

namespace mirvak::test {

// The width SQL Server declares for a select item: that of a CAST to varchar(n) in the statement,
// or the column's own varchar(50).
int declaredWidth(const QString& statement, const QString& alias);

// The look-up's select list as the stand-in answers it: one card (code 1, barcode 8690001, unit
// ADET, price 12.5), in the widths the statement declares.
TdsRows lookupRows(const QString& description, const QString& statement = QString(),
                   const QString& price = QStringLiteral("12.5"));

// The look-up's select list answering with one row as the program reads it.
TdsRows lookupRows(const StockRow& row, const QString& statement);

} // namespace mirvak::test
