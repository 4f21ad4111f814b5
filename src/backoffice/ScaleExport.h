#pragma once

#include "data/Sql.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mirvak {

class Connection;

// The weighed products (barcodes beginning with 27, 28 or 29) with their price in price slot 2
// (empty when they have none), in stock code order (ADOQuery4 of the main window).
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
// A control character (TAB, CR, LF, ...) in a text becomes a space and a character the code page
// lacks a "?", so that no text can shift or split a record or end the file for a text reader.
QByteArray scaleRecord(const ScaleRow& row, char decimalPoint);

// Whether a price, rounded to two decimals, needs more digits than the record's price field has.
bool priceFitsScale(double price);

// A product whose price the file cannot hold, or that has no price a customer may be shown.
struct LeftOutProduct {
    QString kod;
    QString cinsi;
    std::optional<double> fiyat; // none: no usable price
};

struct ScaleExportResult {
    bool written = false; // false: the file could not be written
    QString failure;      // when it was written in place and that failed: what happened to it
    int records = 0;
    // Products whose price the file cannot hold or that have none, left out of it (a scale that
    // does not know an item cannot print a wrong price): their count and the first ten, in stock
    // code order.
    int unfitProducts = 0;
    std::vector<LeftOutProduct> unfit;
};

// Runs the statement and replaces the file with one record per row whose price the scale can
// hold; a card without a price a customer may be shown (see priceToShow; ceiling: `AzamiFiyat`)
// is left out and named, as is one whose price the scale cannot hold. The file is written whole
// only once every row has been read, through a temporary file renamed over the old one, so a
// failure leaves the previous file in place. A folder that allows no temporary file (a shared
// folder where only the file may be written) gets the file written in place instead. Throws
// AppError when the database fails, also part-way through the rows (the file is then not touched).
ScaleExportResult exportScaleFile(Connection& connection, const QString& path, char decimalPoint,
                                  double ceiling);

// The decimal separator of the system's regional settings, as the price text takes it.
char localeDecimalPoint();

// "Dosya Oluşturuldu" or "Dosya açılamıyor" (with what happened to a file written in place).
QString scaleExportMessage(const ScaleExportResult& result);

// The warning that follows a written file that left products out, naming each with its
// description and price; none when every price fits.
std::optional<QString> scalePriceWarning(const ScaleExportResult& result);

// Every statement of this file, with sample values, for the statement test and the site check.
StatementList scaleExportStatements();

} // namespace mirvak
