// The terminal and its command-line companion as separate processes, as a user starts them.

#include "support/ProgramRun.h"
#include "support/ShopFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace mirvak;

namespace {

// The slot-2 price a snapshot file holds for a stock code, read as the file stands.
QVariant snapshotPriceOf(const QString& path, const QString& stockCode) {
    // The value stays invalid if the file cannot be opened, the query fails or no row matches, so
    // a comparison against a price then fails.
    QVariant price;
    {
        // A named connection keeps this read apart from the default one. The inner scope destroys
        // db and query before removeDatabase, because Qt wants no handle to the connection alive
        // at that point.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("snapshot-read"));
        db.setDatabaseName(path);
        // Opening read-only keeps the read from creating or changing the file under test.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery query(db);
        if (db.open() &&
            query.prepare(QStringLiteral("SELECT STKFIYTUTAR FROM STKFIYAT WHERE STKFIYITEMNO=2 AND STKFIYSTKKOD=?"))) {
            query.addBindValue(stockCode);
            if (query.exec() && query.next())
                price = query.value(0);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("snapshot-read"));
    return price;
}

using Run = test::ProgramRun;

// Runs mirvak-cli in the working directory with the given environment additions.
Run runCli(const QStringList& arguments, const QStringList& environment = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each entry is NAME=VALUE, split at the first '='. section(..., 1) keeps everything after it,
    // so a value may itself contain '='.
    for (const QString& setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
    // Sixty seconds is the limit for each run; the silent-server test relies on it to catch a
    // hang.
    return test::runProgram(process, QStringLiteral(MIRVAK_CLI), arguments, 60000);
}

// The fixture shop with cards whose codes look like options.
void writeShopWithDashCodes() {
    test::writeShop(test::lookupShop());
    // Each code begins with '-', so an option parser takes it as an option unless '--' ends the
    // options: a negative number, a short option letter and a long option name.
    test::runOnFile(test::kShopCompanyFile,
                    {QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM) VALUES "
                                    "('-12', 'EKSİ ON İKİ', 'ADET'), ('-h', 'TİRE HA', 'ADET'), "
                                    "('--sql', 'İKİ TİRE', 'ADET')")});
}

} // namespace

class TestPrograms : public QObject {
    Q_OBJECT

private slots:
    void doubleDashEndsTheOptions_data();
    void doubleDashEndsTheOptions();
    void helpBeforeTheDoubleDashStillHelps();
    void wrongCommandLinesAndMissingFilesAreTold_data();
    void wrongCommandLinesAndMissingFilesAreTold();
    void fileSizeLimitDoesNotKillTheTerminal();
    void settingsCommandListsEveryKey();
    void lookupOnASilentServerEndsWithinTheConnectTimeout();
    void snapshotCommandWritesTheSnapshotFile();
    void moneyIsTurkishWithoutALocaleAndFollowsAChosenOne_data();
    void moneyIsTurkishWithoutALocaleAndFollowsAChosenOne();
    void writersRefuseWhatIsNoRegularFile_data();
    void writersRefuseWhatIsNoRegularFile();
};

void TestPrograms::doubleDashEndsTheOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("description");
    QTest::newRow("negative number") << QStringList{"lookup", "--", "-12"} << "EKSİ ON İKİ";
    QTest::newRow("help letter") << QStringList{"lookup", "--", "-h"} << "TİRE HA";
    QTest::newRow("option name") << QStringList{"lookup", "--", "--sql"} << "İKİ TİRE";
    // Options placed before '--' are still parsed, and the code after it is still treated as text.
    QTest::newRow("options before") << QStringList{"lookup", "--depot", "Merkez Depo", "--", "-12"}
                                    << "EKSİ ON İKİ";
}

void TestPrograms::doubleDashEndsTheOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, description);
    test::WorkingDir dir;
    writeShopWithDashCodes();
    const Run run = runCli(arguments);
    // An exit of 0 and exactly one row show that the code was looked up as text rather than read
    // as an option; the screen line names the card that was found.
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains(QStringLiteral("rows: 1\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("screen: ") + description), qPrintable(run.out));
}

void TestPrograms::helpBeforeTheDoubleDashStillHelps() {
    test::WorkingDir dir;
    // Because -h comes before '--', it counts as an option, and the help wins over the lookup of
    // the text after '--'.
    const Run run =
        runCli({QStringLiteral("lookup"), QStringLiteral("-h"), QStringLiteral("--"), QStringLiteral("-12")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(QStringLiteral("Usage: mirvak-cli lookup [options] [--] TEXT\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("--depot <D>")), qPrintable(run.out));

    // Each report has its own help, and the program lists its commands.
    const Run report = runCli({QStringLiteral("report"), QStringLiteral("daily-sales"), QStringLiteral("--help")});
    QCOMPARE(report.exitCode, 0);
    QVERIFY2(report.out.startsWith(QStringLiteral("Usage: mirvak-cli report daily-sales [options]\n")),
             qPrintable(report.out));
    QVERIFY2(report.out.contains(QStringLiteral("--pdf <FILE>")), qPrintable(report.out));
    const Run commands = runCli({QStringLiteral("--help")});
    QCOMPARE(commands.exitCode, 0);
    // Each command name must start an indented line and be followed by a space, so a name
    // appearing only inside other text does not count.
    for (const char* name : {"demo-db", "lookup", "export-plu", "report", "snapshot"})
        QVERIFY2(commands.out.contains(QStringLiteral("\n  ") + QLatin1String(name) + QLatin1Char(' ')), name);
}

void TestPrograms::wrongCommandLinesAndMissingFilesAreTold_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Rows with exit code 2 are malformed command lines; rows with exit code 1 are runs in a
    // folder without DBConfig.INI.
    QTest::newRow("no command") << QStringList{} << 2 << "Usage: mirvak-cli COMMAND [OPTIONS]";
    QTest::newRow("unknown command") << QStringList{"lookpu"} << 2 << "mirvak-cli: unknown command lookpu";
    QTest::newRow("unknown report") << QStringList{"report", "monthly"} << 2
                                    << "mirvak-cli report: unknown report monthly";
    // The time part is cut short, so the text is neither a date nor a complete date and time.
    QTest::newRow("malformed time") << QStringList{"report", "cash-register", "--from", "2026-12-13T23:5", "--to",
                                                   "2026-12-14", "--csv", "k.csv"}
                                    << 2 << "mirvak-cli report: --from expects a date";
    // The two dates are written in different forms, and the message quotes each one as it was
    // given.
    QTest::newRow("reversed range") << QStringList{"report", "daily-sales", "--from", "14.12.2026", "--to",
                                                   "2026-12-13", "--csv", "k.csv"}
                                    << 2 << "mirvak-cli report: --from (14.12.2026) is after --to (2026-12-13)";
    // Only the start of the message is matched, so the upper bound it names is left free.
    QTest::newRow("no demo cards") << QStringList{"demo-db", "--cards", "0"} << 2
                                         << "mirvak-cli demo-db: --cards must lie between 1 and";
    QTest::newRow("lookup without DBConfig.INI") << QStringList{"lookup", "8690000000011"} << 1
                                                 << "mirvak-cli lookup: no DBConfig.INI in ";
    QTest::newRow("scale file without DBConfig.INI") << QStringList{"export-plu"} << 1
                                                     << "mirvak-cli export-plu: no DBConfig.INI in ";
}

// What a user who types a wrong line, or runs a command in the wrong folder, is told: the
// reason on stderr, nothing on stdout, and the exit code scripts test.
void TestPrograms::wrongCommandLinesAndMissingFilesAreTold() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    test::WorkingDir dir;
    const Run run = runCli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    // k.csv is the file named by the report rows; a refused command line must not create it.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("k.csv"))));
}

// With no room to write even one byte, writing the connection file at start fails: the terminal
// reports it (the box's text also goes to stderr) and goes on, instead of being killed by SIGXFSZ.
void TestPrograms::fileSizeLimitDoesNotKillTheTerminal() {
    test::WorkingDir dir;
    QProcess terminal;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    terminal.setProcessEnvironment(env);
    // The shell sets the file-size limit to zero and then execs the terminal, whose path arrives
    // as $0, so the terminal inherits the limit.
    terminal.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("ulimit -f 0; exec \"$0\""), QStringLiteral(MIRVAK_TERMINAL)});
    QVERIFY(terminal.waitForStarted());
    const QString reported = QStringLiteral("MIRVAK: Unable to write to ./DBConfig.INI.");
    QString errors;
    // Until the report, or the terminal's end (the limit only guards against a hang).
    QVERIFY(QTest::qWaitFor(
        [&] {
            errors += QString::fromUtf8(terminal.readAllStandardError());
            return errors.contains(reported) || terminal.state() != QProcess::Running;
        },
        30000));
    // The state and the exit details are recorded before kill, which would change both.
    const bool running = terminal.state() == QProcess::Running;
    const QString how =
        QStringLiteral("exit status %1, code %2").arg(terminal.exitStatus()).arg(terminal.exitCode());
    terminal.kill();
    terminal.waitForFinished();
    QVERIFY2(errors.contains(reported), qPrintable(errors));
    QVERIFY2(running, qPrintable(how)); // still up, showing the write error
    // The file is either absent or empty, since QFileInfo gives size 0 for a missing file: not one
    // byte was written.
    QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("DBConfig.INI"))).size());
}

// Every key of the settings table, with its value in the file where it has one.
void TestPrograms::settingsCommandListsEveryKey() {
    test::WorkingDir dir;
    // The Depo value is stored as a single non-UTF-8 byte followed by ASCII, and the listing is
    // expected to show it as "İzmir Depo". YoneticiPin holds an argon2id hash string.
    dir.writeFile(QStringLiteral("mirvak.INI"),
                  "[Param]\r\nDepo=\xDDzmir Depo\r\nYoneticiPin=$argon2id$v=19$m=65536,t=16,p=1$c2FsdA$aGFzaA\r\n");
    const Run run = runCli({QStringLiteral("settings"), QStringLiteral("mirvak.INI")});
    QCOMPARE(run.exitCode, 0);
    // Fields are separated by tabs, and "-" marks a key the file does not hold. The last two rows
    // are matched only up to their In the file or Read by column.
    for (const char* line :
         {"\nSection\tKey\tType\tDefault\tIn the file\tRead by\tWritten by\n",
          "\nGrid\t\"Alan1\"\tinteger\t\"132\"\t-\tmain window at start\tnothing\n",
          "\nCheck\t\" KasaTahsil\"\tflag\t\"1\"\t-\tmain window at start\tnothing\n",
          "\nParam\t\"Depo\"\ttext\t\"Merkez Depo\"\t\"İzmir Depo\"\tmain window at start, parameters window\t"
          "parameters window's save\n",
          "\nParam\t\"SnapshotDk\"\tinteger\t\"60\"\t-\t",
          // A copy of the PIN's hash could be searched offline: only that a PIN is set is told.
          "\nParam\t\"YoneticiPin\"\ttext\t\"\"\t(a PIN is set; its hash is not shown)\t"})
        QVERIFY2(run.out.contains(QString::fromUtf8(line)), line);
    // No part of the hash, not even the name of its algorithm, may reach stdout.
    QVERIFY2(!run.out.contains(QStringLiteral("argon2")), qPrintable(run.out));
}

void TestPrograms::moneyIsTurkishWithoutALocaleAndFollowsAChosenOne_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("screen");
    // C, C.UTF-8 and POSIX count as no locale, so the Turkish lira format is used; a locale that
    // is named is followed instead.
    QTest::newRow("none") << "C"
                          << "screen: KIRMIZI ELMA | KG | ₺24,90\n";
    QTest::newRow("C.UTF-8, as the kiosk's unit sets it") << "C.UTF-8"
                                                       << "screen: KIRMIZI ELMA | KG | ₺24,90\n";
    QTest::newRow("POSIX") << "POSIX"
                           << "screen: KIRMIZI ELMA | KG | ₺24,90\n";
    // The German format puts the amount first and a no-break space before the euro sign.
    QTest::newRow("German chosen") << "de_DE.UTF-8"
                                   << QStringLiteral("screen: KIRMIZI ELMA | KG | 24,90\u00a0€\n");
    QTest::newRow("Turkish chosen") << "tr_TR.UTF-8"
                                    << "screen: KIRMIZI ELMA | KG | ₺24,90\n";
}

void TestPrograms::moneyIsTurkishWithoutALocaleAndFollowsAChosenOne() {
    QFETCH(QString, locale);
    QFETCH(QString, screen);
    test::WorkingDir dir;
    test::writeShop(test::lookupShop());
    // Both LC_ALL and LANG are set, so the test's own environment has no say in the locale.
    const Run run = runCli({QStringLiteral("lookup"), QStringLiteral("8690000000011")},
                           {QStringLiteral("LC_ALL=") + locale, QStringLiteral("LANG=") + locale});
    // Only the end of stdout is compared, because the screen line is the last line printed.
    QVERIFY2(run.out.endsWith(screen), qPrintable(run.out + run.err));
    // The kiosk's locale is on every system: nothing falls back, nothing complains.
    if (locale == QLatin1String("C.UTF-8"))
        QVERIFY2(!run.err.contains(QStringLiteral("locale"), Qt::CaseInsensitive), qPrintable(run.err));
}

void TestPrograms::snapshotCommandWritesTheSnapshotFile() {
    test::WorkingDir dir;
    test::writeShop(test::lookupShop());
    const Run run = runCli({QStringLiteral("snapshot"), QStringLiteral("prices.db")});
    QCOMPARE(run.exitCode, 0);
    // The summary counting cards shows the write finished; the file is then read back for card
    // 1001's slot-2 price.
    QVERIFY2(run.out.contains(QStringLiteral(" cards, ")), qPrintable(run.out + run.err));
    QCOMPARE(snapshotPriceOf(dir.filePath(QStringLiteral("prices.db")), QStringLiteral("1001")), QVariant(24.90));

    // With the company database removed, the same command must fail with exit code 1 and a Turkish
    // message.
    QFile::remove(test::kShopCompanyFile);
    const Run failed = runCli({QStringLiteral("snapshot"), QStringLiteral("prices.db")});
    QCOMPARE(failed.exitCode, 1);
    QVERIFY2(failed.err.contains(QStringLiteral("Firma veritabanı bulunamadı")), qPrintable(failed.err));
}

void TestPrograms::lookupOnASilentServerEndsWithinTheConnectTimeout() {
    test::WorkingDir dir;
    const test::SilentServer server;
    // The connection file points Sunucu at the local server's port, sets a connect timeout of 2
    // seconds, and is written as Latin-1 with CRLF line ends.
    dir.writeFile(
        QStringLiteral("DBConfig.INI"),
        QStringLiteral("[MSSQL]\r\nSunucu=127.0.0.1,%1\r\n"
                       "CString1=Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=2;\r\n")
            .arg(server.port())
            .toLatin1());
    // The run's own time limit is what catches a hang; the outcome is the time-out's error.
    const Run run = runCli({QStringLiteral("lookup"), QStringLiteral("8690000000011")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("Sunucu 2 saniye içinde yanıt vermedi")), qPrintable(run.err));
    // The server was in fact called, so the failure comes from waiting for an answer.
    QVERIFY(server.waitForCaller(0));
}

void TestPrograms::writersRefuseWhatIsNoRegularFile_data() {
    QTest::addColumn<QStringList>("arguments"); // TARGET stands for the path tried
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");
    struct Writer {
        const char* name;
        QStringList arguments;
        QString message;
    };
    // Three writers report in Turkish. The settings writer quotes the path it could not write,
    // which is why its message also carries TARGET.
    const QList<Writer> writers = {
        {"scale file", {"export-plu", "TARGET"}, "normal bir dosya değil"},
        {"snapshot", {"snapshot", "TARGET"}, "normal bir dosya değil"},
        {"settings", {"set-pin", "--settings", "TARGET"}, "Unable to write to TARGET"},
        {"price log", {"price-log", "--from", "2026-12-01", "--to", "2026-12-14", "--log", "TARGET"},
         "normal bir dosya değil"},
    };
    // Every writer is tried against each of the three kinds of non-regular file, twelve rows in
    // all, and every run is given the same input.
    for (const Writer& writer : writers)
        for (const char* kind : {"pipe", "device", "folder"})
            QTest::addRow("%s, %s", writer.name, kind)
                << writer.arguments << QString::fromLatin1(kind) << QByteArray("482913\n") << writer.message;
}

// A pipe, a device or a folder where a file is to be written is refused and left as it is: no
// regular file takes a device's place, and nothing waits on a pipe that nobody writes into.
void TestPrograms::writersRefuseWhatIsNoRegularFile() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, kind);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    test::WorkingDir dir;
    test::writeShop(test::lookupShop());
    const QString target = dir.filePath(QStringLiteral("hedef"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("hedef")));
    } else if (kind == QLatin1String("pipe")) {
        // A named pipe: a writer that opened it would wait for a reader, which the test must not
        // hang on.
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
    } else if (::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        QSKIP("making a device (one like /dev/null) needs root");
    }
    // TARGET is replaced in the arguments and in the message alike, before the run.
    arguments.replaceInStrings(QStringLiteral("TARGET"), target);
    message.replace(QStringLiteral("TARGET"), target);
    QProcess process;
    // runCli cannot pass input, so runProgram is called directly with the input for stdin.
    const Run run = test::runProgram(process, QStringLiteral(MIRVAK_CLI), arguments, 60000, input);
    QVERIFY2(run.exitCode == 1, qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err)));
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    const QFileInfo left(target);
    // The target still exists and is still not a regular file, so nothing has replaced it.
    QVERIFY(left.exists() && !left.isFile());
    // No temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("hedef*")}, QDir::AllEntries | QDir::System),
             QStringList{QStringLiteral("hedef")});
}

// Only a QCoreApplication is created, since these tests run the programs as separate processes.
QTEST_GUILESS_MAIN(TestPrograms)
#include "test_programs.moc"
