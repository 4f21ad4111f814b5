#include "reports/CashReportCommands.h"

#include "config/AppError.h"
#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "reports/CashRegisterReport.h"
#include "reports/CashSummaryReport.h"
#include "reports/DepartmentReport.h"
#include "reports/engine/Export.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <functional>

namespace mirvak {

const char* const kCashSummaryUsage = "cash-summary --from DATE --to DATE [--start HH:MM] [--end HH:MM] "
                                      "[--salesperson S] [--depot D] [--account A] (--pdf FILE | --csv FILE)";
const char* const kDepartmentUsage =
    "department --from DATE --to DATE [--start HH:MM] [--end HH:MM] [--group N] (--pdf FILE | --csv FILE)";
const char* const kCashRegisterUsage = "cash-register --from DATE[THH:MM] --to DATE[THH:MM] [--register NAME] "
                                       "[--balance] (--pdf FILE | --csv FILE)";

namespace {

struct UsageError {
    QString message;
};

// "--name value", "--name=value" and the flags, by name without the dashes.
class Options {
public:
    Options(const QStringList& arguments, const QStringList& valueOptions, const QStringList& flags) {
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            QString name = arguments[i];
            if (!name.startsWith(QLatin1String("--")))
                throw UsageError{QStringLiteral("unexpected argument %1").arg(name)};
            name = name.mid(2);
            if (flags.contains(name)) {
                m_values.insert(name, QStringLiteral("1"));
                continue;
            }
            QString value;
            const qsizetype equals = name.indexOf(QLatin1Char('='));
            if (equals > 0) {
                value = name.mid(equals + 1);
                name = name.left(equals);
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                throw UsageError{QStringLiteral("--%1 needs a value").arg(name)};
            }
            if (!valueOptions.contains(name))
                throw UsageError{QStringLiteral("unknown option --%1").arg(name)};
            m_values.insert(name, value);
        }
        if (value(QStringLiteral("pdf")).isEmpty() == value(QStringLiteral("csv")).isEmpty())
            throw UsageError{QStringLiteral("give exactly one of --pdf and --csv")};
    }

    QString value(const QString& name, const QString& fallback = {}) const { return m_values.value(name, fallback); }
    bool has(const QString& name) const { return m_values.contains(name); }

    QDateTime moment(const QString& name) const {
        const QString text = value(name);
        if (text.isEmpty())
            throw UsageError{QStringLiteral("--%1 is required").arg(name)};
        QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
        if (!moment.isValid())
            moment = QDate::fromString(text, Qt::ISODate).startOfDay();
        if (!moment.isValid())
            throw UsageError{QStringLiteral("--%1 expects a date as YYYY-MM-DD, not \"%2\"").arg(name, text)};
        return moment;
    }

    QString time(const QString& name) const {
        const QString text = value(name, QStringLiteral("00:00"));
        if (!QTime::fromString(text, QStringLiteral("HH:mm")).isValid())
            throw UsageError{QStringLiteral("--%1 expects a time as HH:MM, not \"%2\"").arg(name, text)};
        return text;
    }

private:
    QHash<QString, QString> m_values;
};

const QStringList kOutputOptions{QStringLiteral("pdf"), QStringLiteral("csv")};

// Opens the connection of DBConfig.INI in the working directory.
void openConnection(Connection& connection) {
    if (!QFileInfo::exists(ConnectionSettings::filePath()))
        throw AppError(QStringLiteral("no DBConfig.INI in %1").arg(QDir::currentPath()));
    connection.open(ConnectionSettings::read(ConnectionSettings::filePath()));
}

void render(report::Report& report, const QString& templatePath, const Options& options) {
    report.loadFromFile(templatePath);
    const report::PreparedReport prepared = report.prepare();
    if (options.has(QStringLiteral("pdf")))
        report::exportPdf(prepared, options.value(QStringLiteral("pdf")));
    else
        report::exportCsv(prepared, options.value(QStringLiteral("csv")), QLatin1Char(';'));
}

// Parses, runs and renders; false from run means no row, told with noRows.
int runCommand(const QStringList& arguments, const QStringList& valueOptions, const QStringList& flags,
               const char* usage, const QString& noRows,
               const std::function<bool(const Options&, Connection&)>& run, QTextStream& out, QTextStream& err) {
    try {
        const Options options(arguments, valueOptions + kOutputOptions, flags);
        Connection connection;
        openConnection(connection);
        if (!run(options, connection)) {
            err << noRows << Qt::endl;
            return 1;
        }
        out << options.value(options.has(QStringLiteral("pdf")) ? QStringLiteral("pdf") : QStringLiteral("csv"))
            << Qt::endl;
        return 0;
    } catch (const UsageError& error) {
        err << "mirvak-cli report: " << error.message << "\nUsage: mirvak-cli report " << usage << Qt::endl;
        return 2;
    } catch (const AppError& error) {
        err << "mirvak-cli report: " << error.message() << Qt::endl;
        return 1;
    }
}

} // namespace

int runCashSummaryCommand(const QStringList& arguments, const TerminalContext& terminal, QTextStream& out,
                          QTextStream& err) {
    const QStringList options{QStringLiteral("from"),        QStringLiteral("to"),    QStringLiteral("start"),
                              QStringLiteral("end"),         QStringLiteral("depot"), QStringLiteral("account"),
                              QStringLiteral("salesperson")};
    return runCommand(
        arguments, options, {}, kCashSummaryUsage, QStringLiteral("Hareket Bulunamadı!"),
        [&](const Options& given, Connection& connection) {
            cashsummary::Filter filter;
            filter.from = given.moment(QStringLiteral("from")).date();
            filter.to = given.moment(QStringLiteral("to")).date();
            filter.startTime = given.time(QStringLiteral("start"));
            filter.endTime = given.time(QStringLiteral("end"));
            filter.salesperson = given.value(QStringLiteral("salesperson"));
            filter.depot = given.value(QStringLiteral("depot"), terminal.depot);
            filter.customerAccount = given.value(QStringLiteral("account"), terminal.customerAccount);
            CashSummaryReport data(connection);
            if (!data.run(filter))
                return false;
            render(data.report(), CashSummaryReport::kTemplatePath, given);
            return true;
        },
        out, err);
}

int runDepartmentCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    const QStringList options{QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("start"),
                              QStringLiteral("end"), QStringLiteral("group")};
    return runCommand(
        arguments, options, {}, kDepartmentUsage, QStringLiteral("Hareket Bulunamadı!"),
        [&](const Options& given, Connection& connection) {
            department::Filter filter;
            filter.from = given.moment(QStringLiteral("from")).date();
            filter.to = given.moment(QStringLiteral("to"));
            filter.startTime = given.time(QStringLiteral("start"));
            filter.endTime = given.time(QStringLiteral("end"));
            DepartmentReport data(connection);
            const QString group = given.value(QStringLiteral("group"));
            if (!group.isEmpty()) {
                // As in the dialog: a group that is not listed finds nothing.
                const std::optional<QString> number = department::groupNumberOf(group, data.groupEntries());
                if (!number)
                    return false;
                filter.group = *number;
            }
            if (!data.run(filter))
                return false;
            render(data.report(), DepartmentReport::kTemplatePath, given);
            return true;
        },
        out, err);
}

int runCashRegisterCommand(const QStringList& arguments, const TerminalContext& terminal, QTextStream& out,
                           QTextStream& err) {
    const QStringList options{QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("register")};
    return runCommand(
        arguments, options, {QStringLiteral("balance")}, kCashRegisterUsage, QStringLiteral("İşlem Bulunamadı"),
        [&](const Options& given, Connection& connection) {
            cashregister::Filter filter;
            filter.from = given.moment(QStringLiteral("from"));
            filter.to = given.moment(QStringLiteral("to"));
            filter.cashRegister = given.value(QStringLiteral("register"), terminal.cashRegister);
            filter.carryForward = given.has(QStringLiteral("balance"));
            CashRegisterReport data(connection);
            data.ADOKasaRapor1().afterScroll = [&] { data.refillLines(); };
            if (!data.run(filter))
                return false;
            render(data.report(), CashRegisterReport::kTemplatePath, given);
            return true;
        },
        out, err);
}

} // namespace mirvak
