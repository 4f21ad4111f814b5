/*
 * Three report commands with one shape: declare options on a CommandLine, parse, build the
 * report's filter from the parsed values and the terminal context, and check the output options.
 * Then open a connection from the existing settings, run the report and render its template to the
 * chosen output. Each body runs as a lambda inside runCommand, which also gets the out and err
 * streams. When a run gives false, noRows writes the notice to err and the command returns
 * kExitFailure before anything is rendered.
 */
#include "reports/CashReportCommands.h"

#include "config/CommandLine.h"
#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "reports/CashRegisterReport.h"
#include "reports/CashSummaryReport.h"
#include "reports/DepartmentReport.h"
#include "reports/ReportCommandLine.h"

#include <QTextStream>

#include <limits>

namespace mirvak {

namespace {

// Name of the department command's VAT group option, used both where it is declared and where
// isSet and number read it back.
const QString kGroup = QStringLiteral("group");

// Writes the notice on its own line to err and returns kExitFailure, so a caller can return the
// result straight away.
int noRows(QTextStream& err, const QString& notice) {
    err << notice << Qt::endl;
    return kExitFailure;
}

} // namespace

// Depot and customer account fall back to the terminal's values when their options are absent,
// while the salesperson is read with no default.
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
            const ReportDays days = reportDays(line);
            cashsummary::Filter filter;
            filter.from = days.from;
            filter.to = days.to;
            filter.startTime = days.startTime;
            filter.endTime = days.endTime;
            filter.salesperson = line.value(QStringLiteral("salesperson"));
            filter.depot = line.value(QStringLiteral("depot"), terminal.depot);
            filter.customerAccount = line.value(QStringLiteral("account"), terminal.customerAccount);
            // The output options are checked before the connection is opened, so a wrong command
            // line ends before the database is touched.
            requireReportOutput(line);

            Connection connection;
            connection.open(ConnectionSettings::readExisting());
            CashSummaryReport data(connection);
            // run throws UnknownFilterValue for a depot, salesperson or account the shop does not
            // know; it is called through refusingUnknownValues, and a false result leads to the
            // no-row notice.
            if (!refusingUnknownValues([&] { return data.run(filter); }))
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
            line.option(kGroup, QStringLiteral("N"), QStringLiteral("VAT group number (a whole number)."));
            addReportOutputOptions(line);
            line.parse();
            const ReportDays days = reportDays(line);
            department::Filter filter;
            filter.from = days.from;
            // The end is read again through momentThrough, with the day from reportDays as its
            // default, instead of using days.to as it stands.
            filter.to = line.momentThrough(kReportTo, days.to);
            filter.startTime = days.startTime;
            filter.endTime = days.endTime;
            requireReportOutput(line);

            Connection connection;
            connection.open(ConnectionSettings::readExisting());
            DepartmentReport data(connection);
            // Any whole number: a group that cards use finds its lines whether the VAT table lists
            // it or not, as the report without the filter prints it.
            if (line.isSet(kGroup))
                filter.group = QString::number(line.number(kGroup, 0, std::numeric_limits<qint32>::max(), 0));
            // The group reaches the filter as text: number accepts 0 up to the largest qint32, so
            // --group 8 is stored as "8".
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
            // This command declares its own --from and --to, each a date with an optional time,
            // instead of addReportDayOptions.
            line.option(kReportFrom, QStringLiteral("DATE[THH:MM]"),
                        QStringLiteral("Start (YYYY-MM-DD or dd.MM.yyyy, optionally THH:MM; default today)."))
                .option(kReportTo, QStringLiteral("DATE[THH:MM]"),
                        QStringLiteral("End; a date alone is the whole of that day (default today)."))
                .option(QStringLiteral("register"), QStringLiteral("NAME"),
                        QStringLiteral("Cash register (default: the terminal's)."))
                .flag(QStringLiteral("balance"), QStringLiteral("Starts with the balance carried forward."));
            addReportOutputOptions(line);
            line.parse();
            cashregister::Filter filter;
            const QDate today = QDate::currentDate();
            // Both ends default to today, so without either option the range is today, and the
            // --to help says a date alone runs to the end of that day; requireOrder then checks
            // the two moments against each other.
            filter.from = line.momentFrom(kReportFrom, today);
            filter.to = line.momentThrough(kReportTo, today);
            line.requireOrder(kReportFrom, filter.from, kReportTo, filter.to);
            filter.cashRegister = line.value(QStringLiteral("register"), terminal.cashRegister);
            filter.carryForward = line.isSet(QStringLiteral("balance"));
            requireReportOutput(line);

            Connection connection;
            connection.open(ConnectionSettings::readExisting());
            CashRegisterReport data(connection);
            // The hook is set before run, because run stands on the first movement and each move
            // of ADOKasaRapor1 must refill the voucher lines of the movement it lands on.
            data.ADOKasaRapor1().afterScroll = [&] { data.refillLines(); };
            if (!refusingUnknownValues([&] { return data.run(filter); }))
                return noRows(err, QStringLiteral("İşlem Bulunamadı"));
            renderReportOutput(data.report(), CashRegisterReport::kTemplatePath, line, out);
            return int(kExitDone);
        },
        out, err);
}

} // namespace mirvak
