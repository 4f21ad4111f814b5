#pragma once

#include "config/CommandLine.h"
#include "reports/FilterValues.h"

#include <QDate>
#include <QString>

class QTextStream;

namespace mirvak {

class CommandLine;

namespace report {
class Report;
}

// The options of the reports that cover whole days: --from DATE --to DATE [--start HH:MM] [--end HH:MM].
extern const QString kReportFrom;
extern const QString kReportTo;
extern const QString kReportStart;
extern const QString kReportEnd;
void addReportDayOptions(CommandLine& line);

// What those options say, read after parse(). A date left out is today, as the dialogs start;
// a UsageError when the days run backwards, or the time window (on when --end is not 00:00)
// starts after it ends.
struct ReportDays {
    QDate from;
    QDate to;
    QString startTime;
    QString endTime;
};
ReportDays reportDays(const CommandLine& line);
// A UsageError when the time window is on and starts after it ends.
void requireTimeOrder(const CommandLine& line, const QString& startTime, const QString& endTime);

// Runs the part of a report command that reads its data: a filter value that names no depot,
// register, salesperson or account of the shop is a wrong command line (exit code 2).
template <typename Run>
auto refusingUnknownValues(const Run& run) {
    try {
        return run();
    } catch (const UnknownFilterValue& unknown) {
        throw UsageError{unknown.message()};
    }
}

// The output every report command writes: one of --pdf FILE, --csv FILE and --xlsx FILE.
void addReportOutputOptions(CommandLine& line);
// A UsageError unless exactly one output is named.
void requireReportOutput(const CommandLine& line);
// Loads the template, prepares the report on its open data and writes it to the file the
// command line names; that file's name goes to out.
void renderReportOutput(report::Report& report, const QString& templatePath, const CommandLine& line,
                        QTextStream& out);

} // namespace mirvak
