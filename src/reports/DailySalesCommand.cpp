#include "reports/DailySalesCommand.h"

#include "config/CommandLine.h"
#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "reports/DailySalesReport.h"
#include "reports/ReportCommandLine.h"

#include <QTextStream>

namespace mirvak {

int runDailySalesCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandLine line(QStringLiteral("report daily-sales"), arguments,
                     QStringLiteral("Renders the daily sales report (FRF/SatisRap.frf) of the database of "
                                    "DBConfig.INI in the current folder."));
    return runCommand(
        line,
        [&](CommandLine& line) {
            addReportDayOptions(line);
            line.option(QStringLiteral("type"), QStringLiteral("PERAKENDE|İADE"),
                        QStringLiteral("Sales or returns (default PERAKENDE; anything else: both)."))
                .option(QStringLiteral("salesperson"), QStringLiteral("S"), QStringLiteral("Salesperson code prefix."))
                .option(QStringLiteral("group"), QStringLiteral("G"), QStringLiteral("Stock group code of the lines."))
                .option(QStringLiteral("description"), QStringLiteral("D"),
                        QStringLiteral("Beginning of the lines' product description."));
            addReportOutputOptions(line);
            line.parse();
            dailysales::HeaderFilter headers;
            headers.from = line.date(kReportFrom);
            headers.to = line.date(kReportTo);
            line.requireOrder(kReportFrom, headers.from.startOfDay(), kReportTo, headers.to.startOfDay());
            headers.startTime = line.time(kReportStart);
            headers.endTime = line.time(kReportEnd);
            headers.type = line.value(QStringLiteral("type"), headers.type);
            headers.salesperson = line.value(QStringLiteral("salesperson"));
            dailysales::LineFilter lines;
            lines.group = line.value(QStringLiteral("group"));
            lines.description = line.value(QStringLiteral("description"));
            requireReportOutput(line);

            Connection connection;
            connection.open(ConnectionSettings::readExisting());
            DailySalesReport data(connection);
            data.qSatisRap().afterScroll = [&] { data.refillLines(lines); };
            if (!data.openHeaders(headers, lines)) {
                err << QStringLiteral("Hareket Bulunamadı!") << Qt::endl;
                return int(kExitFailure);
            }
            renderReportOutput(data.report(), DailySalesReport::kTemplatePath, line, out);
            return int(kExitDone);
        },
        out, err);
}

} // namespace mirvak
