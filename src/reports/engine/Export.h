#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace mirvak::report {

struct PreparedReport;

// Writes the pages as a PDF file.
void exportPdf(const PreparedReport& report, const QString& path);

// Writes the report as delimited text: one line per line of texts in each printed band, its
// texts from left to right.
void exportCsv(const PreparedReport& report, const QString& path, QChar delimiter = QLatin1Char(';'));

// One page as a picture at the given resolution, on white.
QImage pageImage(const PreparedReport& report, int page, int dotsPerInch);

// Writes every page as a picture ("PNG" or "JPEG", from the path's suffix): a one-page report
// to the path itself, longer ones to name-1.png, name-2.png, ... Returns the files written.
QStringList exportImages(const PreparedReport& report, const QString& path, int dotsPerInch = 150);

// Saves the prepared report so that a preview can load it again later without the database.
void saveReport(const PreparedReport& report, const QString& path);
PreparedReport loadReport(const QString& path);

} // namespace mirvak::report
