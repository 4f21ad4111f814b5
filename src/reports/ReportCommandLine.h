#pragma once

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

// The output every report command writes: one of --pdf FILE, --csv FILE and --xlsx FILE.
void addReportOutputOptions(CommandLine& line);
// A UsageError unless exactly one output is named.
void requireReportOutput(const CommandLine& line);
// Loads the template, prepares the report on its open data and writes it to the file the
// command line names; that file's name goes to out.
void renderReportOutput(report::Report& report, const QString& templatePath, const CommandLine& line,
                        QTextStream& out);

} // namespace mirvak
