/*
 * Runs the daily sales report from the command line. The day, type and salesperson options fill a
 * header filter, while group and description fill a separate line filter. transactionType matches
 * --type against the three dialog type texts by Turkish case folding. The line filter is captured
 * by reference in the afterScroll hook, so every move to another header refills that header's
 * lines with the same group and description narrowing.
 */
#include "reports/DailySalesCommand.h"

#include "config/CommandLine.h"
#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "data/TurkishText.h"
#include "reports/DailySalesReport.h"
#include "reports/ReportCommandLine.h"

#include <QTextStream>

namespace mirvak {

namespace {

const QString kType = QStringLiteral("type");

// --type: one of the three words, in any letter case by the Turkish rules ("İADE", "iade"), as
// the dialog's text for it.
QString transactionType(const CommandLine& line) {
    const QString typed = line.value(kType, dailysales::kSalesType);
    // turkishFolded works on std::string, so both sides go through toStdString's UTF-8 before they
    // are compared.
    const std::string folded = turkishFolded(typed.toStdString());
    for (const QString& type : {dailysales::kSalesType, dailysales::kReturnsType, dailysales::kBothTypes})
        if (turkishFolded(type.toStdString()) == folded)
            return type;
    throw UsageError{QStringLiteral("--type expects perakende, iade or hepsi, not \"%1\"").arg(typed)};
}

} // namespace

int runDailySalesCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandLine line(QStringLiteral("report daily-sales"), arguments,
                     QStringLiteral("Renders the daily sales report (FRF/SatisRap.frf) of the database of "
                                    "DBConfig.INI in the current folder."));
    return runCommand(
        line,
        [&](CommandLine& line) {
            addReportDayOptions(line);
            line.option(kType, QStringLiteral("perakende|iade|hepsi"),
                        QStringLiteral("Sales, returns or both (default perakende; letter case as in Turkish)."))
                .option(QStringLiteral("salesperson"), QStringLiteral("S"), QStringLiteral("Salesperson code prefix."))
                .option(QStringLiteral("group"), QStringLiteral("G"), QStringLiteral("Stock group code of the lines."))
                .option(QStringLiteral("description"), QStringLiteral("D"),
                        QStringLiteral("Beginning of the lines' product description."));
            addReportOutputOptions(line);
            line.parse();
            const ReportDays days = reportDays(line);
            dailysales::HeaderFilter headers;
            headers.from = days.from;
            headers.to = days.to;
            headers.startTime = days.startTime;
            headers.endTime = days.endTime;
            headers.type = transactionType(line);
            headers.salesperson = line.value(QStringLiteral("salesperson"));
            dailysales::LineFilter lines;
            lines.group = line.value(QStringLiteral("group"));
            lines.description = line.value(QStringLiteral("description"));
            requireReportOutput(line);

            Connection connection;
            connection.open(ConnectionSettings::readExisting());
            DailySalesReport data(connection);
            // The hook is set before openHeaders, so that standing on the first header already
            // fills its lines.
            data.qSatisRap().afterScroll = [&] { data.refillLines(lines); };
            if (!refusingUnknownValues([&] { return data.openHeaders(headers, lines); })) {
                err << QStringLiteral("Hareket Bulunamadı!") << Qt::endl;
                return int(kExitFailure);
            }
            renderReportOutput(data.report(), DailySalesReport::kTemplatePath, line, out);
            return int(kExitDone);
        },
        out, err);
}

} // namespace mirvak
