#include "reports/CashReportCommands.h"

#include "config/CommandLine.h"
#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "reports/CashRegisterReport.h"
#include "reports/CashSummaryReport.h"
#include "reports/DepartmentReport.h"
#include "reports/ReportCommandLine.h"

#include <QTextStream>

namespace mirvak {

namespace {

int noRows(QTextStream& err, const QString& notice) {
    err << notice << Qt::endl;
    return kExitFailure;
}

} // namespace

int runCashSummaryCommand(const QStringList& arguments, const TerminalContext& terminal, QTextStream& out,
                          QTextStream& err) {
    CommandLine line(QStringLiteral("report cash-summary"), arguments,
                     QStringLiteral("Renders the daily cash totals (FRF/HesapRap.frf) of the database of "
                                    "DBConfig.INI in the current folder."));
    return runCommand(
        line,
        [&](CommandLine& line) {
            addReportDayOptions(line);
            line.option(QStringLiteral("salesperson"), QStringLiteral("S"), QStringLiteral("Salesperson code prefix."))
                .option(QStringLiteral("depot"), QStringLiteral("D"), QStringLiteral("Depot (default: the terminal's)."))
                .option(QStringLiteral("account"), QStringLiteral("A"),
                        QStringLiteral("Customer account whose sales count as cash (default: the terminal's)."));
            addReportOutputOptions(line);
            line.parse();
            cashsummary::Filter filter;
            filter.from = line.date(kReportFrom);
            filter.to = line.date(kReportTo);
            line.requireOrder(kReportFrom, filter.from.startOfDay(), kReportTo, filter.to.startOfDay());
            filter.startTime = line.time(kReportStart);
            filter.endTime = line.time(kReportEnd);
            filter.salesperson = line.value(QStringLiteral("salesperson"));
            filter.depot = line.value(QStringLiteral("depot"), terminal.depot);
            filter.customerAccount = line.value(QStringLiteral("account"), terminal.customerAccount);
            requireReportOutput(line);

            Connection connection;
            connection.open(ConnectionSettings::readExisting());
            CashSummaryReport data(connection);
            if (!data.run(filter))
                return noRows(err, QStringLiteral("Hareket Bulunamadı!"));
            renderReportOutput(data.report(), CashSummaryReport::kTemplatePath, line, out);
            return int(kExitDone);
        },
        out, err);
}

int runDepartmentCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandLine line(QStringLiteral("report department"), arguments,
                     QStringLiteral("Renders the sales by VAT group (FRF/DepartmanRap.frf) of the database of "
                                    "DBConfig.INI in the current folder."));
    return runCommand(
        line,
        [&](CommandLine& line) {
            addReportDayOptions(line);
            line.option(QStringLiteral("group"), QStringLiteral("N"), QStringLiteral("VAT group number."));
            addReportOutputOptions(line);
            line.parse();
            department::Filter filter;
            filter.from = line.date(kReportFrom);
            filter.to = line.moment(kReportTo);
            line.requireOrder(kReportFrom, filter.from.startOfDay(), kReportTo, filter.to);
            filter.startTime = line.time(kReportStart);
            filter.endTime = line.time(kReportEnd);
            requireReportOutput(line);

            Connection connection;
            connection.open(ConnectionSettings::readExisting());
            DepartmentReport data(connection);
            const QString group = line.value(QStringLiteral("group"));
            if (!group.isEmpty()) {
                // As in the dialog: a group that is not listed finds nothing.
                const std::optional<QString> number = department::groupNumberOf(group, data.groupEntries());
                if (!number)
                    return noRows(err, QStringLiteral("Hareket Bulunamadı!"));
                filter.group = *number;
            }
            if (!data.run(filter))
                return noRows(err, QStringLiteral("Hareket Bulunamadı!"));
            renderReportOutput(data.report(), DepartmentReport::kTemplatePath, line, out);
            return int(kExitDone);
        },
        out, err);
}

int runCashRegisterCommand(const QStringList& arguments, const TerminalContext& terminal, QTextStream& out,
                           QTextStream& err) {
    CommandLine line(QStringLiteral("report cash-register"), arguments,
                     QStringLiteral("Renders the movements of a cash register (KasaRap.frf) of the database of "
                                    "DBConfig.INI in the current folder."));
    return runCommand(
        line,
        [&](CommandLine& line) {
            line.option(kReportFrom, QStringLiteral("DATE[THH:MM]"),
                        QStringLiteral("Start (YYYY-MM-DD or dd.MM.yyyy, optionally THH:MM)."))
                .option(kReportTo, QStringLiteral("DATE[THH:MM]"), QStringLiteral("End."))
                .option(QStringLiteral("register"), QStringLiteral("NAME"),
                        QStringLiteral("Cash register (default: the terminal's)."))
                .flag(QStringLiteral("balance"), QStringLiteral("Starts with the balance carried forward."));
            addReportOutputOptions(line);
            line.parse();
            cashregister::Filter filter;
            filter.from = line.moment(kReportFrom);
            filter.to = line.moment(kReportTo);
            line.requireOrder(kReportFrom, filter.from, kReportTo, filter.to);
            filter.cashRegister = line.value(QStringLiteral("register"), terminal.cashRegister);
            filter.carryForward = line.isSet(QStringLiteral("balance"));
            requireReportOutput(line);

            Connection connection;
            connection.open(ConnectionSettings::readExisting());
            CashRegisterReport data(connection);
            data.ADOKasaRapor1().afterScroll = [&] { data.refillLines(); };
            if (!data.run(filter))
                return noRows(err, QStringLiteral("İşlem Bulunamadı"));
            renderReportOutput(data.report(), CashRegisterReport::kTemplatePath, line, out);
            return int(kExitDone);
        },
        out, err);
}

} // namespace mirvak
