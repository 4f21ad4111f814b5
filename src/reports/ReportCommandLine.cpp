/*
 * Declares and reads the options shared by report commands: a day range with an optional time
 * window, and one output file. reportDays fills a missing date with today, then checks the order
 * of the days and, when the window is on, of the times. renderReportOutput loads a template,
 * prepares the report on data already opened by the caller, writes the chosen format and prints
 * the path. The options are added before parsing and read after it.
 */
#include "reports/ReportCommandLine.h"

#include "config/CommandLine.h"
#include "reports/engine/Export.h"
#include "reports/engine/Report.h"

#include <QDateTime>
#include <QTextStream>
#include <QTime>

namespace mirvak {

const QString kReportFrom = QStringLiteral("from");
const QString kReportTo = QStringLiteral("to");
const QString kReportStart = QStringLiteral("start");
const QString kReportEnd = QStringLiteral("end");

namespace {
const QString kPdf = QStringLiteral("pdf");
const QString kCsv = QStringLiteral("csv");
const QString kXlsx = QStringLiteral("xlsx");
} // namespace

void addReportDayOptions(CommandLine& line) {
    line.option(kReportFrom, QStringLiteral("DATE"), QStringLiteral("First day (YYYY-MM-DD or dd.MM.yyyy; default today)."))
        .option(kReportTo, QStringLiteral("DATE"), QStringLiteral("Last day, the whole of it (default today)."))
        .option(kReportStart, QStringLiteral("HH:MM"), QStringLiteral("Time of day the receipts start at (default 00:00)."))
        .option(kReportEnd, QStringLiteral("HH:MM"), QStringLiteral("Time of day the receipts end at (default 00:00)."));
}

void requireTimeOrder(const CommandLine& line, const QString& startTime, const QString& endTime) {
    // An end of 00:00, the default, turns the window off, so any start passes, as with --start
    // 08:00 and no --end.
    if (endTime == QLatin1String("00:00"))
        return;
    const QDate day = QDate::currentDate();
    // Both times are put on the same day only to compare them: 08:00 to 20:00 passes, while 20:00
    // to 08:00 is refused.
    line.requireOrder(kReportStart, QDateTime(day, QTime::fromString(startTime, QStringLiteral("HH:mm"))), kReportEnd,
                      QDateTime(day, QTime::fromString(endTime, QStringLiteral("HH:mm"))));
}

ReportDays reportDays(const CommandLine& line) {
    const QDate today = QDate::currentDate();
    ReportDays days{line.date(kReportFrom, today), line.date(kReportTo, today), line.time(kReportStart),
                    line.time(kReportEnd)};
    // Days are compared at midnight, so --from and --to naming the same day pass.
    line.requireOrder(kReportFrom, days.from.startOfDay(), kReportTo, days.to.startOfDay());
    requireTimeOrder(line, days.startTime, days.endTime);
    return days;
}

void addReportOutputOptions(CommandLine& line) {
    line.option(kPdf, QStringLiteral("FILE"), QStringLiteral("Writes the pages as a PDF file."))
        .option(kCsv, QStringLiteral("FILE"),
                QStringLiteral("Writes the report's table as ';'-separated rows for a spreadsheet (UTF-8, decimal comma)."))
        .option(kXlsx, QStringLiteral("FILE"),
                QStringLiteral("Writes the report's table as an Excel workbook (numbers and dates typed)."));
}

void requireReportOutput(const CommandLine& line) {
    line.requireOneOf({kPdf, kCsv, kXlsx});
}

void renderReportOutput(report::Report& report, const QString& templatePath, const CommandLine& line,
                        QTextStream& out) {
    report.loadFromFile(templatePath);
    const report::PreparedReport prepared = report.prepare();
    QString path;
    // The outputs are tried in the order pdf, xlsx, csv; the last branch takes csv as set, since
    // requireReportOutput requires exactly one.
    if (line.isSet(kPdf)) {
        path = line.value(kPdf);
        report::exportPdf(prepared, path);
    } else if (line.isSet(kXlsx)) {
        path = line.value(kXlsx);
        report::exportXlsx(prepared, path);
    } else {
        path = line.value(kCsv);
        report::exportCsv(prepared, path, QLatin1Char(';'));
    }
    // Only the written file's path is printed, one line per report.
    out << path << Qt::endl;
}

} // namespace mirvak
