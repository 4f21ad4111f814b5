#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace mirvak::report {

struct PreparedReport;

// Every writer below writes each file through a temporary file that is renamed over the target
// once complete: a failure (disk full, a size limit) is an AppError and keeps the old file, and
// a target that is a folder, a device or a pipe is refused.

// Writes the pages as a PDF file.
void exportPdf(const PreparedReport& report, const QString& path);

// Writes the report's table as delimited text the way a Turkish spreadsheet opens it: UTF-8
// with a byte-order mark, one heading row and one row per data line, numbers without thousands
// separators and with a decimal comma, dates as dd.MM.yyyy; no titles, page headers or footers.
void exportCsv(const PreparedReport& report, const QString& path, QChar delimiter = QLatin1Char(';'));

// Writes the report's table as an XLSX workbook: numbers as numbers in a money format, dates as
// dates, the heading row frozen and the columns as wide as their contents.
void exportXlsx(const PreparedReport& report, const QString& path);

// One page as a picture at the given resolution, on white.
QImage pageImage(const PreparedReport& report, int page, int dotsPerInch);

// Writes every page as a picture ("PNG" or "JPEG", from the path's suffix): a one-page report
// to the path itself, longer ones to name-1.png, name-2.png, ... Returns the files written.
QStringList exportImages(const PreparedReport& report, const QString& path, int dotsPerInch = 150);

// Saves the prepared report so that a preview can load it again later without the database.
void saveReport(const PreparedReport& report, const QString& path);
// Reads a saved report; a file that is not one, or whose counts do not fit its size, is an AppError.
PreparedReport loadReport(const QString& path);

// Writes the report in the format its file name's suffix names: pdf, csv, xlsx, png, jpg or
// jpeg, or frp (a saved report). Throws AppError for any other suffix.
void exportBySuffix(const PreparedReport& report, const QString& path);

} // namespace mirvak::report
