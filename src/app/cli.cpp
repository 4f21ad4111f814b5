// mirvak-cli: the terminal's command-line companion for set-up and maintenance work.

#include "app/StatementHomes.h"
#include "app/ProcessSetup.h"
#include "app/SiteCheck.h"
#include "backoffice/ScaleExport.h"
#include "config/AppError.h"
#include "config/ConnectionSettings.h"
#include "config/InstallPaths.h"
#include "config/ProgramSettings.h"
#include "config/ProgramVersion.h"
#include "data/Connection.h"
#include "data/demo/DemoDatabase.h"
#include "main/PriceLookup.h"
#include "main/Snapshot.h"
#include "main/WeighedLabel.h"
#include "reports/CashReportCommands.h"
#include "reports/DailySalesCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

#include <unistd.h>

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
int exportPlu(const QStringList& arguments);
int report(const QStringList& arguments);
int snapshot(const QStringList& arguments);
int check(const QStringList& arguments);

const Command kCommands[] = {
    {"demo-db", "[--cards N] [--seed S] [DIR]",
     "write a demo shop (ZEO_DEMO_2020.sqlite, ZEO_MASTERV8.sqlite, DBConfig.INI) into DIR (default .),\n"
     "      with the report templates and the not-found sound it lacks",
     demoDb},
    {"lookup", "[--depot D] [--sql] [--] TEXT",
     "look TEXT up as the terminal does on Enter (DBConfig.INI of the current folder) and print the rows;\n"
     "      --sql adds the SQL Server statement and its parameters; the depot defaults to the terminal's;\n"
     "      -- ends the options, so that a TEXT may begin with \"-\";\n"
     "      a scale's label is decoded with the terminal's weighed-barcode layout",
     lookup},
    {"export-plu", "[FILE]",
     "write the label scale's file (default CASTerazi.PLU) from the database of DBConfig.INI in the current\n"
     "      folder, as the terminal's \"Terazi Dosyası\" does; exit code 1 when it cannot be written",
     exportPlu},
    {"report",
     "daily-sales --from DATE --to DATE [--type PERAKENDE|İADE] [--salesperson S] [--group G] "
     "[--description D] (--pdf FILE | --csv FILE)",
     "render the daily sales report (FRF/SatisRap.frf, DBConfig.INI of the current folder) to PDF or CSV;\n"
     "      exits 1 with the message when no receipt qualifies;\n"
     "    report cash-summary --from DATE --to DATE [--start HH:MM] [--end HH:MM] [--salesperson S] [--depot D]\n"
     "      [--account A] (--pdf FILE | --csv FILE): the daily cash totals (FRF/HesapRap.frf);\n"
     "    report department --from DATE --to DATE [--start HH:MM] [--end HH:MM] [--group N]\n"
     "      (--pdf FILE | --csv FILE): the sales by VAT group (FRF/DepartmanRap.frf);\n"
     "    report cash-register --from DATE[THH:MM] --to DATE[THH:MM] [--register NAME] [--balance]\n"
     "      (--pdf FILE | --csv FILE): the movements of a cash register (KasaRap.frf);\n"
     "      the depot, default account and cash register default to the terminal's",
     report},
    {"snapshot", "[FILE]",
     "refresh the terminal's price snapshot (default mirvak-snapshot.db beside the terminal's settings) once\n"
     "      from the database of DBConfig.INI in the current folder, for the terminal's depot; for cron",
     snapshot},
    {"check", "[--json] [--depot D]",
     "site check of the database of DBConfig.INI in the current folder, changing no data: the connection,\n"
     "      every statement the terminal sends compiled against the schema, the rights, the look-up's\n"
     "      indexes and one timed look-up in the terminal's depot; a table with a verdict per line, or\n"
     "      --json; exit code 1 when a line fails",
     check},
};

void printUsage(QTextStream& stream) {
    stream << "Usage: mirvak-cli COMMAND [OPTIONS]\n\nCommands:\n";
    for (const Command& command : kCommands)
        stream << "  " << command.name << ' ' << command.arguments << "\n      " << command.summary << '\n';
    stream << "\nmirvak-cli COMMAND --help shows the options of one command; mirvak-cli --version the version.\n";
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

// "--" ends the options: every argument after it is an operand, even one that begins with "-".
bool isEndOfOptions(const QString& argument) {
    return argument == QLatin1String("--");
}

// Where the terminal beside this program keeps its files.
mirvak::InstallPaths terminalPaths() {
    return mirvak::InstallPaths::forTerminal(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mirvak")));
}

int demoDb(const QStringList& arguments) {
    mirvak::DemoOptions options;
    options.directory = QStringLiteral(".");
    bool directoryGiven = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnded && isEndOfOptions(argument)) {
            optionsEnded = true;
        } else if (optionsEnded) {
            if (directoryGiven)
                throw UsageError{QStringLiteral("only one directory may be given")};
            options.directory = argument;
            directoryGiven = true;
        } else if (const auto cards = optionValue(QStringLiteral("--cards"), arguments, i)) {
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
    mirvak::provideShippedFiles(terminalPaths().shippedFiles(), options.directory);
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

// The settings file of the terminal as the terminal starts with it (same rule, same file).
mirvak::ProgramSettings terminalSettings() {
    return mirvak::ProgramSettings::read(terminalPaths().settingsFile());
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

// A text that matches no row may be the label of a scale: its card, weight and amount.
void printWeighedSale(mirvak::PriceLookup& lookup, const mirvak::ProgramSettings& settings,
                      const QString& text, const QString& depot) {
    const mirvak::WeighedLayout layout(settings.flag, settings.kod, settings.miktar, settings.ondalik);
    if (layout.problem())
        out() << "weighed labels are not decoded: " << layout.problem()->message << '\n';
    const std::optional<mirvak::WeighedSale> sale = mirvak::weighedSale(lookup, layout, text, depot);
    if (!sale) {
        out() << "screen: \"Ürün Tanımlı Değil!\"\n";
        return;
    }
    out() << "weighed label: card " << sale->label.cardBarcode << '\n';
    printRows({sale->row});
    out() << "screen: " << sale->row.aciklama << " / " << sale->weightLine() << " | " << sale->row.birim
          << " | " << QLocale().toCurrencyString(sale->amount()) << '\n';
}

int lookup(const QStringList& arguments) {
    const mirvak::ProgramSettings settings = terminalSettings();
    QString depot = settings.depo;
    bool showSql = false;
    std::optional<QString> entry;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnded && isEndOfOptions(argument))
            optionsEnded = true;
        else if (!optionsEnded && argument == QLatin1String("--sql"))
            showSql = true;
        else if (!optionsEnded && argument.startsWith(QLatin1String("--"))) {
            const auto value = optionValue(QStringLiteral("--depot"), arguments, i);
            if (!value)
                throw UsageError{QStringLiteral("unknown option %1").arg(argument)};
            depot = *value;
        } else if (entry)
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
    mirvak::PriceLookup lookup(connection);
    const std::vector<mirvak::StockRow> rows = lookup.rows(text, depot, -1);
    printRows(rows);
    if (rows.size() == 1)
        out() << "screen: " << rows.front().aciklama << " | " << rows.front().birim << " | "
              << QLocale().toCurrencyString(rows.front().price()) << '\n';
    else if (rows.empty())
        printWeighedSale(lookup, settings, text, depot);
    else
        out() << "screen: \"Ürün Tanımlı Değil!\"\n";
    out().flush();
    return 0;
}

int exportPlu(const QStringList& arguments) {
    for (const QString& argument : arguments)
        if (argument.startsWith(QLatin1String("--")))
            throw UsageError{QStringLiteral("unknown option %1").arg(argument)};
    if (arguments.size() > 1)
        throw UsageError{QStringLiteral("only one FILE may be given")};
    const QString path = arguments.isEmpty() ? mirvak::scaleFileName() : arguments.front();
    if (!QFileInfo::exists(mirvak::ConnectionSettings::filePath()))
        throw mirvak::AppError(QStringLiteral("no DBConfig.INI in %1").arg(QDir::currentPath()));

    mirvak::Connection connection;
    connection.open(mirvak::ConnectionSettings::read(mirvak::ConnectionSettings::filePath()));
    const mirvak::ScaleExportResult result =
        mirvak::exportScaleFile(connection, path, mirvak::localeDecimalPoint());
    if (!result.written)
        throw mirvak::AppError(mirvak::scaleExportMessage(result) + QStringLiteral(": ") + path);
    out() << mirvak::scaleExportMessage(result) << ": " << path << " (" << result.records << " records)"
          << Qt::endl;
    if (const auto warning = mirvak::scalePriceWarning(result))
        err() << *warning << Qt::endl;
    return 0;
}

int report(const QStringList& arguments) {
    // An installed program's data folder receives the shipped templates it lacks, as the
    // terminal's does at start.
    if (const mirvak::InstallPaths paths = terminalPaths(); paths.installed())
        mirvak::provideShippedFiles(paths.shippedFiles(), QDir::currentPath());
    const QString name = arguments.value(0);
    if (name == QLatin1String("daily-sales"))
        return mirvak::runDailySalesCommand(arguments.mid(1), out(), err());
    if (name == QLatin1String("department"))
        return mirvak::runDepartmentCommand(arguments.mid(1), out(), err());
    const mirvak::ProgramSettings settings = terminalSettings();
    const mirvak::TerminalContext terminal{settings.depo, settings.cariKod, settings.kasa};
    if (name == QLatin1String("cash-summary"))
        return mirvak::runCashSummaryCommand(arguments.mid(1), terminal, out(), err());
    if (name == QLatin1String("cash-register"))
        return mirvak::runCashRegisterCommand(arguments.mid(1), terminal, out(), err());
    throw UsageError{QStringLiteral("unknown report %1").arg(name)};
}

int snapshot(const QStringList& arguments) {
    for (const QString& argument : arguments)
        if (argument.startsWith(QLatin1String("--")))
            throw UsageError{QStringLiteral("unknown option %1").arg(argument)};
    if (arguments.size() > 1)
        throw UsageError{QStringLiteral("only one FILE may be given")};
    const mirvak::InstallPaths paths = terminalPaths();
    if (arguments.isEmpty())
        paths.makeSettingsFolder();
    const QString path = arguments.isEmpty() ? mirvak::snapshotPathBeside(paths.settingsFile())
                                             : QFileInfo(arguments.front()).absoluteFilePath();
    if (!QFileInfo::exists(mirvak::ConnectionSettings::filePath()))
        throw mirvak::AppError(QStringLiteral("no DBConfig.INI in %1").arg(QDir::currentPath()));

    QElapsedTimer timer;
    timer.start();
    mirvak::Connection connection;
    connection.open(mirvak::ConnectionSettings::read(mirvak::ConnectionSettings::filePath()));
    const mirvak::SnapshotSummary summary = mirvak::writeSnapshot(connection, terminalSettings().depo, path);
    out() << QStringLiteral("%1: %2 cards, %3 barcodes, %4 prices, %5 stock rows, %6 MB in %7 s")
                 .arg(QDir::toNativeSeparators(path))
                 .arg(summary.cards)
                 .arg(summary.barcodes)
                 .arg(summary.prices)
                 .arg(summary.stockRows)
                 .arg(double(QFileInfo(path).size()) / 1e6, 0, 'f', 1)
                 .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1)
          << Qt::endl;
    return 0;
}

int check(const QStringList& arguments) {
    bool json = false;
    QString depot = terminalSettings().depo;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--json"))
            json = true;
        else if (const auto value = optionValue(QStringLiteral("--depot"), arguments, i))
            depot = *value;
        else
            throw UsageError{QStringLiteral("unknown argument %1").arg(arguments[i])};
    }
    if (!QFileInfo::exists(mirvak::ConnectionSettings::filePath()))
        throw mirvak::AppError(QStringLiteral("no DBConfig.INI in %1").arg(QDir::currentPath()));

    const mirvak::SiteCheckReport report = mirvak::runSiteCheck(
        mirvak::ConnectionSettings::read(mirvak::ConnectionSettings::filePath()), mirvak::hostStatements(), depot);
    if (json)
        out() << QString::fromUtf8(mirvak::siteCheckJson(report));
    else
        out() << mirvak::siteCheckTable(report, isatty(STDOUT_FILENO) && qgetenv("TERM") != "dumb");
    out().flush();
    return report.passed() ? 0 : kExitFailure;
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
    if (arguments.front() == QLatin1String("--version")) {
        out() << "mirvak-cli " << mirvak::programVersion() << Qt::endl;
        return 0;
    }
    const Command* command = findCommand(arguments.front());
    if (!command) {
        err() << "mirvak-cli: unknown command " << arguments.front() << "\n\n";
        printUsage(err());
        return kExitUsage;
    }
    const QStringList rest = arguments.mid(1);
    const QStringList options = rest.mid(0, rest.indexOf(QStringLiteral("--")));
    if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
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
    mirvak::ignoreFileSizeLimitSignal();
    // Reports paint their pages (fonts need a GUI application); with no display they paint
    // offscreen.
    const bool painting = argc > 1 && qstrcmp(argv[1], "report") == 0;
    if (painting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> application =
        painting ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirvak-cli"));
    mirvak::useTurkishFormatsWithoutLocale();
    return dispatch(QCoreApplication::arguments().mid(1));
}
