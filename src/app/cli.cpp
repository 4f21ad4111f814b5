// mirvak-cli: the terminal's command-line companion for set-up and maintenance work.

#include "config/AppError.h"
#include "config/ConnectionSettings.h"
#include "config/ProgramSettings.h"
#include "data/Connection.h"
#include "data/DemoDatabase.h"
#include "main/PriceLookup.h"
#include "reports/DailySalesCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

#include <memory>
#include <optional>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// A wrong command line: reported with the usage hint and exit code 2.
struct UsageError {
    QString message;
};

struct Command {
    const char* name;
    const char* arguments;
    const char* summary;
    int (*run)(const QStringList& arguments);
};

int demoDb(const QStringList& arguments);
int lookup(const QStringList& arguments);
int report(const QStringList& arguments);

const Command kCommands[] = {
    {"demo-db", "[--cards N] [--seed S] [DIR]",
     "write a demo shop (ZEO_DEMO_2020.sqlite, ZEO_MASTERV8.sqlite, DBConfig.INI) into DIR (default .)",
     demoDb},
    {"lookup", "[--depot D] [--sql] TEXT",
     "look TEXT up as the terminal does on Enter (DBConfig.INI of the current folder) and print the rows;\n"
     "      --sql adds the SQL Server statement and its parameters; the depot defaults to the terminal's",
     lookup},
    {"report",
     "daily-sales --from DATE --to DATE [--type PERAKENDE|İADE] [--salesperson S] [--group G] "
     "[--description D] (--pdf FILE | --csv FILE)",
     "render the daily sales report (FRF/SatisRap.frf, DBConfig.INI of the current folder) to PDF or CSV;\n"
     "      exits 1 with the message when no receipt qualifies",
     report},
};

void printUsage(QTextStream& stream) {
    stream << "Usage: mirvak-cli COMMAND [OPTIONS]\n\nCommands:\n";
    for (const Command& command : kCommands)
        stream << "  " << command.name << ' ' << command.arguments << "\n      " << command.summary << '\n';
    stream << "\nmirvak-cli COMMAND --help shows the options of one command.\n";
    stream.flush();
}

void printCommandUsage(const Command& command, QTextStream& stream) {
    stream << "Usage: mirvak-cli " << command.name << ' ' << command.arguments << "\n  " << command.summary
           << '\n';
    stream.flush();
}

// Reads a whole non-negative number, or fails with a usage error naming the option.
quint64 numberOption(const QString& option, const QString& text) {
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("%1 expects a whole number, not \"%2\"").arg(option, text)};
    return value;
}

// Splits "--name=value" or "--name value" off the front of the arguments.
std::optional<QString> optionValue(const QString& name, const QStringList& arguments, qsizetype& index) {
    const QString& argument = arguments[index];
    if (argument.startsWith(name + QLatin1Char('=')))
        return argument.mid(name.size() + 1);
    if (argument != name)
        return std::nullopt;
    if (index + 1 >= arguments.size())
        throw UsageError{QStringLiteral("%1 needs a value").arg(name)};
    return arguments[++index];
}

int demoDb(const QStringList& arguments) {
    mirvak::DemoOptions options;
    options.directory = QStringLiteral(".");
    bool directoryGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (const auto cards = optionValue(QStringLiteral("--cards"), arguments, i)) {
            const quint64 count = numberOption(QStringLiteral("--cards"), *cards);
            if (count < 1 || count > quint64(mirvak::kMaxDemoCards))
                throw UsageError{
                    QStringLiteral("--cards must lie between 1 and %1").arg(mirvak::kMaxDemoCards)};
            options.cards = qint64(count);
        } else if (const auto seed = optionValue(QStringLiteral("--seed"), arguments, i)) {
            options.seed = numberOption(QStringLiteral("--seed"), *seed);
        } else if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            throw UsageError{QStringLiteral("unknown option %1").arg(argument)};
        } else if (directoryGiven) {
            throw UsageError{QStringLiteral("only one directory may be given")};
        } else {
            options.directory = argument;
            directoryGiven = true;
        }
    }

    QElapsedTimer timer;
    timer.start();
    const mirvak::DemoSummary summary = mirvak::createDemoDatabase(options);
    out() << QStringLiteral(
                 "%1: %2 cards, %3 barcodes, %4 prices, %5 stock movements, %6 receipts with %7 lines, "
                 "%8 cash book entries, %9 accounts in %10 s")
                 .arg(QDir::toNativeSeparators(QDir(options.directory).absolutePath()))
                 .arg(summary.cards)
                 .arg(summary.barcodes)
                 .arg(summary.prices)
                 .arg(summary.movements)
                 .arg(summary.receipts)
                 .arg(summary.receiptLines)
                 .arg(summary.cashEntries)
                 .arg(summary.accounts)
                 .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1)
          << Qt::endl;
    return 0;
}

// The depot of the terminal's settings file (mirvak.INI beside the executables), as the terminal
// starts with it.
QString terminalDepot() {
    const QString terminal = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mirvak"));
    return mirvak::ProgramSettings::read(mirvak::programSettingsPathFor(terminal)).depo;
}

void printStatement(const QString& text, const QString& depot) {
    out() << mirvak::priceLookupSql().sqlServer << '\n';
    for (const auto& [name, value] : mirvak::priceLookupBindings(text, depot))
        out() << "  " << name << " = '" << value.toString() << "'\n";
    out() << '\n';
}

QString fieldText(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

void printRows(const std::vector<mirvak::StockRow>& rows) {
    out() << "rows: " << rows.size() << '\n';
    if (rows.empty())
        return;
    out() << "Barkod\tKod\tAciklama\tBirim\tMiktar\tOzelKod\tOzelKod2\tOzelKod3\tOzelKod4\tOzelKod5\tKdv\t"
             "Fiyat1\tFiyat2\tFiyat3\tKatSayi\n";
    for (const mirvak::StockRow& row : rows) {
        QStringList fields = {row.barkod, row.kod, row.aciklama, row.birim, fieldText(row.miktar)};
        for (const QString& code : row.ozelKod)
            fields << code;
        fields << fieldText(row.kdv) << fieldText(row.fiyat1) << fieldText(row.fiyat2)
               << fieldText(row.fiyat3) << fieldText(row.katSayi);
        out() << fields.join(QLatin1Char('\t')) << '\n';
    }
}

int lookup(const QStringList& arguments) {
    QString depot = terminalDepot();
    bool showSql = false;
    std::optional<QString> entry;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (const auto value = optionValue(QStringLiteral("--depot"), arguments, i))
            depot = *value;
        else if (argument == QLatin1String("--sql"))
            showSql = true;
        else if (argument.startsWith(QLatin1String("--")))
            throw UsageError{QStringLiteral("unknown option %1").arg(argument)};
        else if (entry)
            throw UsageError{QStringLiteral("only one TEXT may be given (quote a text with blanks)")};
        else
            entry = argument;
    }
    if (!entry)
        throw UsageError{QStringLiteral("TEXT is missing")};
    if (entry->isEmpty()) {
        out() << "An empty entry: the terminal does nothing on Enter." << Qt::endl;
        return 0;
    }
    if (!QFileInfo::exists(mirvak::ConnectionSettings::filePath()))
        throw mirvak::AppError(QStringLiteral("no DBConfig.INI in %1").arg(QDir::currentPath()));

    const QString text = mirvak::trimmedEntry(*entry);
    if (showSql)
        printStatement(text, depot);
    mirvak::Connection connection;
    connection.open(mirvak::ConnectionSettings::read(mirvak::ConnectionSettings::filePath()));
    const std::vector<mirvak::StockRow> rows = mirvak::PriceLookup(connection).rows(text, depot, -1);
    printRows(rows);
    if (rows.size() == 1)
        out() << "screen: " << rows.front().aciklama << " | " << rows.front().birim << " | "
              << QLocale().toCurrencyString(rows.front().price()) << '\n';
    else
        out() << "screen: \"Ürün Tanımlı Değil!\"\n";
    out().flush();
    return 0;
}

int report(const QStringList& arguments) {
    if (arguments.value(0) != QLatin1String("daily-sales"))
        throw UsageError{QStringLiteral("unknown report %1").arg(arguments.value(0))};
    return mirvak::runDailySalesCommand(arguments.mid(1), out(), err());
}

const Command* findCommand(const QString& name) {
    for (const Command& command : kCommands)
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

bool isHelp(const QString& argument) {
    return argument == QLatin1String("--help") || argument == QLatin1String("-h") ||
           argument == QLatin1String("help");
}

int dispatch(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        printUsage(err());
        return kExitUsage;
    }
    if (isHelp(arguments.front())) {
        printUsage(out());
        return 0;
    }
    const Command* command = findCommand(arguments.front());
    if (!command) {
        err() << "mirvak-cli: unknown command " << arguments.front() << "\n\n";
        printUsage(err());
        return kExitUsage;
    }
    const QStringList rest = arguments.mid(1);
    if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
        printCommandUsage(*command, out());
        return 0;
    }
    try {
        return command->run(rest);
    } catch (const UsageError& error) {
        err() << "mirvak-cli " << command->name << ": " << error.message << '\n';
        printCommandUsage(*command, err());
        return kExitUsage;
    } catch (const mirvak::AppError& error) {
        err() << "mirvak-cli " << command->name << ": " << error.message() << Qt::endl;
        return kExitFailure;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // Reports paint their pages (fonts need a GUI application); with no display they paint
    // offscreen.
    const bool painting = argc > 1 && qstrcmp(argv[1], "report") == 0;
    if (painting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> application =
        painting ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirvak-cli"));
    return dispatch(QCoreApplication::arguments().mid(1));
}
