#include "reports/DailySalesCommand.h"

#include "config/AppError.h"
#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "reports/DailySalesReport.h"
#include "reports/engine/Export.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace mirvak {

const char* const kDailySalesUsage =
    "daily-sales --from DATE --to DATE [--type PERAKENDE|İADE] [--salesperson S] [--group G] "
    "[--description D] (--pdf FILE | --csv FILE)";

namespace {

struct Request {
    dailysales::HeaderFilter headers;
    dailysales::LineFilter lines;
    QString pdf;
    QString csv;
};

struct UsageError {
    QString message;
};

QDate dateOption(const QString& option, const QString& text) {
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        date = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        throw UsageError{QStringLiteral("%1 expects a date as YYYY-MM-DD, not \"%2\"").arg(option, text)};
    return date;
}

Request parse(const QStringList& arguments) {
    Request request;
    QString* const texts[] = {&request.headers.type, &request.headers.salesperson, &request.lines.group,
                              &request.lines.description, &request.pdf, &request.csv};
    const char* const textOptions[] = {"--type", "--salesperson", "--group", "--description", "--pdf", "--csv"};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString option = arguments[i];
        QString value;
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        if (equals > 0) {
            value = option.mid(equals + 1);
            option = option.left(equals);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            throw UsageError{QStringLiteral("%1 needs a value").arg(option)};
        }
        bool known = false;
        for (std::size_t k = 0; k < std::size(textOptions); ++k)
            if (option == QLatin1String(textOptions[k])) {
                *texts[k] = value;
                known = true;
            }
        if (option == QLatin1String("--from"))
            request.headers.from = dateOption(option, value);
        else if (option == QLatin1String("--to"))
            request.headers.to = dateOption(option, value);
        else if (!known)
            throw UsageError{QStringLiteral("unknown option %1").arg(option)};
    }
    if (!request.headers.from.isValid() || !request.headers.to.isValid())
        throw UsageError{QStringLiteral("--from and --to are required")};
    if (request.pdf.isEmpty() == request.csv.isEmpty())
        throw UsageError{QStringLiteral("give exactly one of --pdf and --csv")};
    return request;
}

// False when no receipt qualifies.
bool render(const Request& request) {
    if (!QFileInfo::exists(ConnectionSettings::filePath()))
        throw AppError(QStringLiteral("no DBConfig.INI in %1").arg(QDir::currentPath()));
    Connection connection;
    connection.open(ConnectionSettings::read(ConnectionSettings::filePath()));
    DailySalesReport data(connection);
    data.qSatisRap().afterScroll = [&] { data.refillLines(request.lines); };
    if (!data.openHeaders(request.headers, request.lines))
        return false;
    data.report().loadFromFile(DailySalesReport::kTemplatePath);
    const report::PreparedReport prepared = data.report().prepare();
    if (!request.pdf.isEmpty())
        report::exportPdf(prepared, request.pdf);
    else
        report::exportCsv(prepared, request.csv, QLatin1Char(';'));
    return true;
}

} // namespace

int runDailySalesCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    try {
        const Request request = parse(arguments);
        if (!render(request)) {
            err << QStringLiteral("Hareket Bulunamadı!") << Qt::endl;
            return 1;
        }
        out << (request.pdf.isEmpty() ? request.csv : request.pdf) << Qt::endl;
        return 0;
    } catch (const UsageError& error) {
        err << "mirvak-cli report: " << error.message << "\nUsage: mirvak-cli report " << kDailySalesUsage
            << Qt::endl;
        return 2;
    } catch (const AppError& error) {
        err << "mirvak-cli report: " << error.message() << Qt::endl;
        return 1;
    }
}

} // namespace mirvak
