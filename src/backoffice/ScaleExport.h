#pragma once

#include "data/Sql.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace mirvak {

class Connection;

// The weighed products (barcodes beginning with 27, 28 or 29) with their positive price in
// price slot 2, in stock code order (ADOQuery4 of the main window).
const SqlText& scaleExportSql();

// The label scale's file, in the working directory.
QString scaleFileName();

// One source row of the export.
struct ScaleRow {
    QString barkod;
    QString cinsi;
    double fiyat = 0;
};

// The scale's 97-byte record of a row in code page 1254, CR LF included. The price field holds
// the hundreds, tens and units digits and two decimals: the scale has no room for thousands.
QByteArray scaleRecord(const ScaleRow& row, char decimalPoint);

// Whether a price, rounded to two decimals, needs more digits than the record's price field has.
bool priceFitsScale(double price);

struct ScaleExportResult {
    bool written = false; // false: the file could not be written, the old one stays as it was
    int records = 0;
    // Products (stock codes) whose price the file cannot hold: their count and the first ten.
    int unfitProducts = 0;
    QStringList unfitCodes;
};

// Runs the statement and replaces the file with one record per row; the file is written whole
// only once every record is ready, so a failure leaves the previous file in place. Throws
// AppError when the database fails (the file is then not touched).
ScaleExportResult exportScaleFile(Connection& connection, const QString& path, char decimalPoint);

// The decimal separator of the system's regional settings, as the price text takes it.
char localeDecimalPoint();

// "Dosya Oluşturuldu" or "Dosya açılamıyor".
QString scaleExportMessage(const ScaleExportResult& result);

// The warning that follows a written file holding prices the scale would misread; none when
// every price fits.
std::optional<QString> scalePriceWarning(const ScaleExportResult& result);

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList scaleExportStatements();

} // namespace mirvak
