// mirvak-cli: the terminal's command-line companion for set-up and maintenance work.

#include "app/KioskAccount.h"
#include "app/ProcessSetup.h"
#include "app/SiteCheck.h"
#include "app/StatementHomes.h"
#include "app/TerminalCheck.h"
#include "backoffice/PriceLog.h"
#include "backoffice/ScaleExport.h"
#include "config/AppError.h"
#include "config/CommandLine.h"
#include "config/ConnectionSettings.h"
#include "config/FileReplace.h"
#include "config/IniFile.h"
#include "config/PinHash.h"
#include "config/InstallPaths.h"
#include "config/ProgramSettings.h"
#include "config/ProgramVersion.h"
#include "config/Settings.h"
#include "data/Connection.h"
#include "data/StoredPrice.h"
#include "data/demo/DemoDatabase.h"
#include "main/LookupDecision.h"
#include "main/PriceLookup.h"
#include "main/Snapshot.h"
#include "main/WeighedLabel.h"
#include "reports/CashReportCommands.h"
#include "reports/DailySalesCommand.h"
#include "speech/SpeechSynthesis.h"
#include "speech/SpokenAnswer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

#include <limits>
#include <memory>

#include <unistd.h>
#include <optional>
#include <termios.h>
#include <unistd.h>

namespace {

// Function-local static streams, built at first use and shared by every command. Output is
// buffered until Qt::endl or flush, which is why each command ends with one of them.
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

// One command of mirvak-cli: its name, a line for the list of commands, and the function that
// declares its options on the command line, parses it and runs.
struct Command {
    const char* name;
    const char* summary;
    // run declares its options on the line, parses it, does the work and returns the exit code.
    // dispatch calls it through runCommand.
    int (*run)(mirvak::CommandLine& line);
};

// Where the terminal beside this program keeps its files.
mirvak::InstallPaths terminalPaths() {
    // The path given is that of "mirvak" in this program's own folder, so mirvak-cli resolves the
    // same settings and data folders as the terminal installed beside it.
    return mirvak::InstallPaths::forTerminal(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("mirvak")));
}

int demoDb(mirvak::CommandLine& line) {
    line.option(QStringLiteral("cards"), QStringLiteral("N"),
                QStringLiteral("Number of stock cards (default %1).").arg(mirvak::DemoOptions{}.cards))
        .option(QStringLiteral("seed"), QStringLiteral("S"), QStringLiteral("Seed of the made-up data."))
        .operand(QStringLiteral("DIR"), QStringLiteral("Folder to write into (default .)."), QStringLiteral("[DIR]"));
    line.parse();
    mirvak::DemoOptions options;
    options.directory = line.singleOperand(QStringLiteral("."));
    // The bounds and default go through quint64 because number takes quint64 values. The result is
    // cast back to qint64: at least 1 and at most kMaxDemoCards.
    options.cards = qint64(line.number(QStringLiteral("cards"), 1, quint64(mirvak::kMaxDemoCards), quint64(options.cards)));
    options.seed = line.number(QStringLiteral("seed"), 0, std::numeric_limits<quint64>::max(), options.seed);

    QElapsedTimer timer;
    timer.start();
    const mirvak::DemoSummary summary = mirvak::createDemoDatabase(options);
    // The shipped files are copied after the database is written, into the same folder, so that
    // folder can be run as a terminal's working directory.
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

// The terminal's settings file, as the terminal starts with it (same rule, same file).
QString terminalSettingsPath() {
    return terminalPaths().settingsFile();
}

// Run by root on an installed terminal, a command on the terminal's settings acts for the kiosk
// user (its settings file, its rights) and says so: root's own settings are no terminal's.
void actForTheKiosk() {
    // The notice goes to stderr, so stdout carries only the command's own output.
    if (const std::optional<QString> user = mirvak::actForKioskUser(terminalPaths().installed()))
        err() << "mirvak-cli: run by root: acting for the kiosk user " << *user << " ("
              << QDir::toNativeSeparators(terminalSettingsPath()) << ")" << Qt::endl;
}

mirvak::ProgramSettings terminalSettings() {
    // The file is read afresh at each call; nothing here caches it.
    return mirvak::ProgramSettings::read(terminalSettingsPath());
}

void printStatement(const QString& text, const QString& depot) {
    // Only the SQL Server text is printed, whatever database DBConfig.INI names. Each binding's
    // value follows, quoted through QVariant::toString.
    out() << mirvak::priceLookupSql().sqlServer << '\n';
    for (const auto& [name, value] : mirvak::priceLookupBindings(text, depot))
        out() << "  " << name << " = '" << value.toString() << "'\n";
    out() << '\n';
}

QString fieldText(const QVariant& value) {
    // A NULL field prints as an empty string, just as an empty text does.
    return value.isNull() ? QString() : value.toString();
}

void printRows(const std::vector<mirvak::StockRow>& rows) {
    out() << "rows: " << rows.size() << '\n';
    if (rows.empty())
        return;
    // The header has fifteen tab-separated columns, five of them OzelKod. Each row lines up with
    // the header when its ozelKod holds five codes.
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

// What the terminal's screen shows for the text, decided as the terminal decides it.
void printScreen(const mirvak::LookupDecision& decision, double ceiling) {
    // Choices and NotFound fall through to the same line, so several matches print what no match
    // prints.
    switch (decision.kind) {
    case mirvak::LookupDecision::Kind::Product: {
        // The Product case reads rows.front(), so it relies on a Product decision carrying at
        // least one row.
        const mirvak::StockRow& row = decision.rows.front();
        out() << "screen: " << row.aciklama << " | " << mirvak::unitOnScreen(row) << " | "
              << mirvak::priceOrMissingText(row.price(ceiling)) << '\n';
        break;
    }
    case mirvak::LookupDecision::Kind::Weighed: {
        // A text that matches no row may be the label of a scale: its card, weight and amount.
        const mirvak::WeighedSale& sale = *decision.sale;
        out() << "weighed label: card " << sale.label.cardBarcode << '\n';
        printRows({sale.row});
        out() << "screen: " << sale.row.aciklama << " / " << sale.weightLine(ceiling) << " | " << sale.row.birim
              << " | " << mirvak::priceOrMissingText(sale.amount(ceiling)) << '\n';
        break;
    }
    case mirvak::LookupDecision::Kind::Choices:
    case mirvak::LookupDecision::Kind::NotFound:
        out() << "screen: \"Ürün Tanımlı Değil!\"\n";
        break;
    }
}

// The sentence the terminal says for the answer, printed and written as a WAV file.
void writeSpokenAnswer(const mirvak::LookupDecision& decision, const QString& path, double ceiling) {
    const QString sentence = mirvak::spokenAnswer(decision, ceiling);
    out() << "say: " << sentence << Qt::endl;
    // The sentence is synthesised into samples at SpeechSynthesis's own rate, wrapped as a WAV
    // file, and written through writeFileAtomically.
    const QByteArray wav = mirvak::wavFile(mirvak::SpeechSynthesis::samples(sentence), mirvak::SpeechSynthesis::sampleRate());
    mirvak::writeFileAtomically(path, [&wav](QIODevice& file) { file.write(wav); });
}

int lookup(mirvak::CommandLine& line) {
    line.option(QStringLiteral("depot"), QStringLiteral("D"), QStringLiteral("Depot of the stock quantity (default: the terminal's)."))
        .flag(QStringLiteral("sql"), QStringLiteral("Prints the SQL Server statement and its parameters first."))
        .option(QStringLiteral("say"), QStringLiteral("FILE"),
                QStringLiteral("Writes what the terminal would say as a WAV file and prints the sentence."))
        .operand(QStringLiteral("TEXT"), QStringLiteral("Barcode, stock code, start of a description or a scale's label."),
                 QStringLiteral("TEXT"));
    line.parse();
    const mirvak::ProgramSettings settings = terminalSettings();
    // Without --depot, the lookup uses the depot of the terminal's settings file.
    const QString depot = line.value(QStringLiteral("depot"), settings.depo);
    const bool showSql = line.isSet(QStringLiteral("sql"));
    // Exactly one TEXT is taken. A text with blanks arrives as one operand only when it is quoted.
    if (line.operands().isEmpty())
        throw mirvak::UsageError{QStringLiteral("TEXT is missing")};
    if (line.operands().size() > 1)
        throw mirvak::UsageError{QStringLiteral("only one TEXT may be given (quote a text with blanks)")};
    const QString entry = line.operands().front();
    // An explicit empty operand ("") returns here, before DBConfig.INI is read or a connection
    // opened.
    if (entry.isEmpty()) {
        out() << "An empty entry: the terminal does nothing on Enter." << Qt::endl;
        return 0;
    }
    const mirvak::ConnectionSettings connectionSettings = mirvak::ConnectionSettings::readExisting();
    // The trimmed text is what gets printed with --sql, queried and decided, so all three agree.
    const QString text = mirvak::trimmedEntry(entry);
    if (showSql)
        printStatement(text, depot);
    mirvak::Connection connection;
    connection.open(connectionSettings);
    mirvak::PriceLookup lookup(connection);
    printRows(lookup.rows(text, depot, -1));
    const mirvak::WeighedLayout layout(settings.flag, settings.kod, settings.miktar, settings.ondalik);
    // A layout with a problem is reported, but the lookup still goes on to decide and print the
    // screen.
    if (layout.problem())
        out() << "weighed labels are not decoded: " << layout.problem()->message << '\n';
    const mirvak::LookupDecision decision = mirvak::decideLookup(lookup, layout, text, depot, 0);
    printScreen(decision, settings.azamiFiyat);
    if (line.isSet(QStringLiteral("say")))
        writeSpokenAnswer(decision, line.value(QStringLiteral("say"), QString()), settings.azamiFiyat);
    out().flush();
    return 0;
}

// export-plu: the file was written, but without products whose price the scale cannot hold.
constexpr int kExitProductsLeftOut = 3;

int exportPlu(mirvak::CommandLine& line) {
    line.operand(QStringLiteral("FILE"), QStringLiteral("The file to write (default %1).").arg(mirvak::scaleFileName()),
                 QStringLiteral("[FILE]"));
    line.parse();
    const QString path = line.singleOperand(mirvak::scaleFileName());
    mirvak::Connection connection;
    connection.open(mirvak::ConnectionSettings::readExisting());
    // The decimal point comes from the locale, and the price ceiling is azamiFiyat from the
    // terminal's settings file.
    const mirvak::ScaleExportResult result =
        mirvak::exportScaleFile(connection, path, mirvak::localeDecimalPoint(), terminalSettings().azamiFiyat);
    // An unwritten file ends the command with an AppError that names the path. The summary line
    // below is printed only for a written file.
    if (!result.written)
        throw mirvak::AppError(mirvak::scaleExportMessage(result) + QStringLiteral(": ") + path);
    out() << mirvak::scaleExportMessage(result) << ": " << path << " (" << result.records << " records)"
          << Qt::endl;
    // The summary is already on stdout when the warning goes to stderr, so a script can read both
    // and still tell this case by exit code 3.
    if (const auto warning = mirvak::scalePriceWarning(result)) {
        err() << *warning << Qt::endl;
        return kExitProductsLeftOut;
    }
    return 0;
}

mirvak::TerminalContext terminalContext() {
    const mirvak::ProgramSettings settings = terminalSettings();
    // The depot, cariKod and kasa of the terminal's settings file. Only cash-summary and
    // cash-register are given this context.
    return {settings.depo, settings.cariKod, settings.kasa};
}

// The reports: each parses its own options (src/reports), with the terminal's context.
struct ReportCommand {
    const char* name;
    int (*run)(const QStringList& arguments);
};

// The lambdas capture nothing, so they convert to the plain function pointers that ReportCommand
// holds.
const ReportCommand kReports[] = {
    {"daily-sales", [](const QStringList& arguments) { return mirvak::runDailySalesCommand(arguments, out(), err()); }},
    {"cash-summary",
     [](const QStringList& arguments) {
         return mirvak::runCashSummaryCommand(arguments, terminalContext(), out(), err());
     }},
    {"department", [](const QStringList& arguments) { return mirvak::runDepartmentCommand(arguments, out(), err()); }},
    {"cash-register",
     [](const QStringList& arguments) {
         return mirvak::runCashRegisterCommand(arguments, terminalContext(), out(), err());
     }},
};

int report(mirvak::CommandLine& line) {
    // The first argument names the report, and the rest go unparsed to that report's own parser.
    // For example, "report department --csv x" calls runDepartmentCommand with ["--csv", "x"].
    const QString name = line.arguments().value(0);
    for (const ReportCommand& report : kReports) {
        if (name != QLatin1String(report.name))
            continue;
        // An installed program's data folder receives the shipped templates it lacks, as the
        // terminal's does at start.
        if (const mirvak::InstallPaths paths = terminalPaths(); paths.installed())
            mirvak::provideShippedFiles(paths.shippedFiles(), QDir::currentPath());
        return report.run(line.arguments().mid(1));
    }
    QStringList names;
    for (const ReportCommand& report : kReports)
        names << QLatin1String(report.name);
    // This point is reached only for a missing or unknown name. The operand is declared so that
    // parse can print the usage listing the report names, and then the usage error is thrown.
    line.operand(QStringLiteral("REPORT"),
                 names.join(QStringLiteral(", ")) + QStringLiteral("; \"mirvak-cli report REPORT --help\" lists its options."),
                 QStringLiteral("REPORT [OPTIONS]"));
    line.parse();
    throw mirvak::UsageError{name.isEmpty() ? QStringLiteral("REPORT is missing")
                                            : QStringLiteral("unknown report %1").arg(name)};
}

int snapshot(mirvak::CommandLine& line) {
    line.operand(QStringLiteral("FILE"), QStringLiteral("The snapshot file (default mirvak-snapshot.db beside the terminal's settings)."),
                 QStringLiteral("[FILE]"));
    line.parse();
    const mirvak::InstallPaths paths = terminalPaths();
    const QString given = line.singleOperand();
    // Without an operand, the snapshot goes beside the settings file; a given path is made
    // absolute.
    const QString path = given.isEmpty() ? mirvak::snapshotPathBeside(paths.settingsFile())
                                         : QFileInfo(given).absoluteFilePath();
    const mirvak::ConnectionSettings connectionSettings = mirvak::ConnectionSettings::readExisting();
    // Only the default location's folder is made. For a given path, the folder must already exist.
    if (given.isEmpty())
        paths.makeSettingsFolder();

    QElapsedTimer timer;
    timer.start();
    mirvak::Connection connection;
    connection.open(connectionSettings);
    // The depot comes from the terminal's settings file; this command takes no --depot.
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

// One line of standard input; on a terminal, asked with the prompt and not shown as it is typed.
QString readSecretLine(const char* prompt) {
    // Without a terminal (for instance, with a PIN piped in), there is no prompt and no echo
    // change, and one line is read as it comes.
    const bool terminal = isatty(STDIN_FILENO);
    // shown is used only when terminal is true; it holds the attributes to restore.
    termios shown{};
    if (terminal) {
        // The prompt goes to stderr, so a redirected stdout does not capture it.
        err() << prompt << Qt::flush;
        tcgetattr(STDIN_FILENO, &shown);
        termios hidden = shown;
        // Only echo is turned off; line editing stays on, so readLine still ends at Enter.
        hidden.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (terminal) {
        // The saved attributes are put back after the read. The newline on stderr stands in for
        // the Enter that was not echoed.
        tcsetattr(STDIN_FILENO, TCSANOW, &shown);
        err() << Qt::endl;
    }
    return line;
}

// The manager PIN of the terminal's settings file, read from standard input: a PIN on the command
// line would show in the process list and the shell's history.
int setPin(mirvak::CommandLine& line) {
    line.flag(QStringLiteral("clear"), QStringLiteral("Remove the PIN: the manager's actions are asked no PIN."))
        .option(QStringLiteral("settings"), QStringLiteral("FILE"),
                QStringLiteral("The settings file (default: the terminal's, %1).")
                    .arg(QDir::toNativeSeparators(terminalSettingsPath())));
    line.parse();
    // Any operand is refused before anything is read or written.
    if (!line.operands().isEmpty())
        throw mirvak::UsageError{QStringLiteral("the PIN is read from standard input, not from the command line")};
    // This is called before the path is taken, so the default path matches the one its notice
    // prints.
    actForTheKiosk();
    const QString path = line.value(QStringLiteral("settings"), terminalSettingsPath());
    const bool clear = line.isSet(QStringLiteral("clear"));
    // With --clear, stored stays empty and an empty value is written to the PIN key.
    QString stored;
    if (!clear) {
        const QString pin = readSecretLine("Yeni yönetici PIN'i: ");
        if (!mirvak::isValidPin(pin))
            throw mirvak::AppError(QStringLiteral("the PIN must be 6 to 12 digits"));
        // The PIN is asked a second time only on a terminal. Piped input gives a single line,
        // checked once.
        if (isatty(STDIN_FILENO) && readSecretLine("Tekrar: ") != pin)
            throw mirvak::AppError(QStringLiteral("the two PINs differ; nothing was changed"));
        // Only the hash returned by hashPin reaches the file, never the PIN itself.
        stored = mirvak::hashPin(pin);
    }
    mirvak::IniFile ini(path);
    mirvak::settings::yoneticiPin.write(ini, stored);
    ini.save();
    out() << (clear ? "manager PIN removed: " : "manager PIN set: ") << QDir::toNativeSeparators(path)
          << Qt::endl;
    return mirvak::kExitDone;
}

int check(mirvak::CommandLine& line) {
    line.flag(QStringLiteral("json"), QStringLiteral("Print the checks as JSON, for monitoring."))
        .option(QStringLiteral("depot"), QStringLiteral("D"),
                QStringLiteral("Depot of the timed look-up (default: the terminal's)."));
    line.parse();
    if (!line.operands().isEmpty())
        throw mirvak::UsageError{QStringLiteral("check takes no operand")};
    actForTheKiosk();
    const QString depot = line.value(QStringLiteral("depot"), terminalSettings().depo);
    mirvak::SiteCheckReport report =
        mirvak::runSiteCheck(mirvak::ConnectionSettings::readExisting(), mirvak::hostStatements(), depot);
    // This loop's line shadows the CommandLine only inside the loop; the isSet below reads the
    // options again.
    for (mirvak::CheckLine& line : mirvak::terminalSettingsCheck(terminalSettingsPath()))
        report.lines.push_back(std::move(line));
    if (line.isSet(QStringLiteral("json")))
        out() << QString::fromUtf8(mirvak::siteCheckJson(report));
    else
        out() << mirvak::siteCheckTable(report, isatty(STDOUT_FILENO) && qgetenv("TERM") != "dumb");
    out().flush();
    return report.passed() ? mirvak::kExitDone : mirvak::kExitFailure;
}

QString settingTypeName(mirvak::SettingType type) {
    switch (type) {
    case mirvak::SettingType::Text:
        return QStringLiteral("text");
    case mirvak::SettingType::Integer:
        return QStringLiteral("integer");
    case mirvak::SettingType::Flag:
        // Flag breaks out of the switch to the return after it, so a value outside the three cases
        // also prints as "flag".
        break;
    }
    return QStringLiteral("flag");
}

QString settingDefaultText(const mirvak::SettingInfo& info) {
    if (info.type == mirvak::SettingType::Flag)
        return info.defaultValue.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return info.defaultValue.toString();
}

// A key's value as the listing shows it: quoted, "-" when missing. The PIN's hash is a secret even
// hashed (a copy can be searched offline): only whether a PIN is set is shown.
QString settingValueText(const mirvak::IniFile& ini, const mirvak::SettingInfo& info) {
    // A missing key shows as - and a key present but empty shows as "", so the two stay apart.
    if (!ini.hasKey(info.section, info.key))
        return QStringLiteral("-");
    const QString value = ini.readString(info.section, info.key, {});
    // Only a non-empty PIN value is hidden; an empty one prints as "".
    if (info.key == mirvak::settings::yoneticiPin.key() && !value.isEmpty())
        return QStringLiteral("(a PIN is set; its hash is not shown)");
    return QLatin1Char('"') + value + QLatin1Char('"');
}

// Every key of the settings table with its value in the file, for a store's administrator.
int settingsCommand(mirvak::CommandLine& line) {
    line.operand(QStringLiteral("FILE"), QStringLiteral("The settings file (default: the terminal's, %1).")
                                             .arg(QDir::toNativeSeparators(terminalSettingsPath())),
                 QStringLiteral("[FILE]"));
    line.parse();
    actForTheKiosk();
    const QString path = line.singleOperand(terminalSettingsPath());
    const mirvak::IniFile ini(path);
    out() << QDir::toNativeSeparators(path)
          << (QFileInfo::exists(path) ? QString() : QStringLiteral(" (not there: every key has its default)"))
          << "\nSection\tKey\tType\tDefault\tIn the file\tRead by\tWritten by\n";
    for (const mirvak::SettingInfo& info : mirvak::settings::all()) {
        const QString value = settingValueText(ini, info);
        out() << QStringList{info.section,
                             QLatin1Char('"') + info.key + QLatin1Char('"'),
                             settingTypeName(info.type),
                             QLatin1Char('"') + settingDefaultText(info) + QLatin1Char('"'),
                             value,
                             info.readBy,
                             info.writtenBy.isEmpty() ? QStringLiteral("nothing") : info.writtenBy}
                     .join(QLatin1Char('\t'))
              << '\n';
    }
    out().flush();
    return mirvak::kExitDone;
}

QString logAmount(const std::optional<double>& amount) {
    // Two decimals in the default QLocale; a missing amount prints as -.
    return amount ? QLocale().toString(*amount, 'f', 2) : QStringLiteral("-");
}

// The price changes made through the terminal, from its log beside the settings.
int priceLog(mirvak::CommandLine& line) {
    line.option(QStringLiteral("from"), QStringLiteral("DATE"), QStringLiteral("First day (YYYY-MM-DD)."))
        .option(QStringLiteral("to"), QStringLiteral("DATE"), QStringLiteral("Last day, included (YYYY-MM-DD)."))
        .flag(QStringLiteral("csv"), QStringLiteral("Write the changes as CSV (\";\"-separated)."))
        .option(QStringLiteral("log"), QStringLiteral("FILE"),
                QStringLiteral("The log (default %1).")
                    .arg(QDir::toNativeSeparators(mirvak::priceLogPathBeside(terminalSettingsPath()))));
    line.parse();
    const QDate from = line.date(QStringLiteral("from"));
    const QDate to = line.date(QStringLiteral("to"));
    // The two dates are compared at the start of their days, so equal dates pass and select that
    // one day.
    line.requireOrder(QStringLiteral("from"), from.startOfDay(), QStringLiteral("to"), to.startOfDay());
    const mirvak::PriceLog log(line.value(QStringLiteral("log"), mirvak::priceLogPathBeside(terminalSettingsPath())));
    const std::vector<mirvak::PriceLogEntry> entries = log.entries(from, to);
    // CSV output has no count line, so the stream is exactly what priceLogCsv returned.
    if (line.isSet(QStringLiteral("csv"))) {
        out() << mirvak::priceLogCsv(entries);
        out().flush();
        return mirvak::kExitDone;
    }
    out() << "changes: " << entries.size() << '\n';
    for (const mirvak::PriceLogEntry& entry : entries)
        out() << entry.at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) << '\t' << entry.terminal << '\t'
              << entry.kod << "\tfiyat " << entry.fiyatNo << '\t' << logAmount(entry.oldPrice) << " -> "
              << logAmount(entry.newPrice) << '\n';
    out().flush();
    return mirvak::kExitDone;
}

// The order here is the order of the usage listing. dispatch matches a name exactly against these
// entries.
const Command kCommands[] = {
    {"demo-db",
     "writes a demo shop (ZEO_DEMO_2020.sqlite, ZEO_MASTERV8.sqlite, DBConfig.INI) into a folder, with the "
     "report templates and the not-found sound it lacks",
     demoDb},
    {"lookup",
     "looks a text up as the terminal does on Enter (DBConfig.INI of the current folder) and prints the rows "
     "and the screen",
     lookup},
    {"export-plu",
     "writes the label scale's file from the database of DBConfig.INI in the current folder, as the terminal's "
     "\"Terazi Dosyası\" does; exit code 3 when products whose price the scale cannot hold were left out "
     "(named on stderr)",
     exportPlu},
    {"report", "renders a report (daily-sales, cash-summary, department, cash-register) to PDF or CSV", report},
    {"settings",
     "lists every key of the terminal's settings file with its type, default, value in the file and "
     "what reads and writes it",
     settingsCommand},
    {"snapshot",
     "refreshes the terminal's price snapshot once from the database of DBConfig.INI in the current folder, "
     "for the terminal's depot; for cron",
     snapshot},
    {"set-pin",
     "sets (or with --clear removes) the manager PIN of the terminal's settings file; the PIN, 6 to 12 "
     "digits, is read from standard input and stored only as a salted hash",
     setPin},
    {"check",
     "site check of the database of DBConfig.INI in the current folder, changing no data: the connection, every "
     "statement compiled against its schema, the rights, the look-up's indexes and a timed look-up; exit code 1 "
     "when a line fails",
     check},
    {"price-log", "lists the price changes made through the terminal on the days --from..--to, oldest first",
     priceLog},
};

void printCommands(QTextStream& stream) {
    stream << "Usage: mirvak-cli COMMAND [OPTIONS]\n\nCommands:\n";
    for (const Command& command : kCommands)
        stream << "  " << QString::fromLatin1(command.name).leftJustified(14) << command.summary << '\n';
    stream << "\n\"mirvak-cli COMMAND --help\" lists the options of one command; \"mirvak-cli --version\" "
              "prints the version."
           << Qt::endl;
}

int dispatch(const QStringList& arguments) {
    // arguments excludes the program's own name, so value(0) is the command, or empty when none
    // was given.
    const QString name = arguments.value(0);
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        printCommands(out());
        return mirvak::kExitDone;
    }
    if (name == QLatin1String("--version")) {
        out() << "mirvak-cli " << mirvak::programVersion() << Qt::endl;
        return mirvak::kExitDone;
    }
    for (const Command& command : kCommands) {
        if (name == QLatin1String(command.name)) {
            // The command's CommandLine gets the arguments after its name and the summary as its
            // description.
            mirvak::CommandLine line(name, arguments.mid(1), QString::fromUtf8(command.summary));
            return mirvak::runCommand(line, command.run, out(), err());
        }
    }
    // With no arguments at all, only the list is printed, to stderr, and the usage exit code is
    // returned.
    if (!name.isEmpty())
        err() << "mirvak-cli: unknown command " << name << "\n\n";
    printCommands(err());
    return mirvak::kExitUsage;
}

} // namespace

int main(int argc, char* argv[]) {
    mirvak::ignoreFileSizeLimitSignal();
    mirvak::keepNoSqliteMemoryStatistics();
    // Reports paint their pages (fonts need a GUI application); with no display they paint
    // offscreen.
    const bool painting = argc > 1 && qstrcmp(argv[1], "report") == 0;
    // The platform is set only when QT_QPA_PLATFORM is unset, so a user's own choice stays. It
    // must be set before the application is constructed.
    if (painting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // argc and argv belong to main and outlive the application object, which the Qt application
    // constructors require.
    const std::unique_ptr<QCoreApplication> application =
        painting ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirvak-cli"));
    mirvak::useTurkishFormatsWithoutLocale();
    // mid(1) drops the program name, so dispatch sees the command name first.
    return dispatch(QCoreApplication::arguments().mid(1));
}
