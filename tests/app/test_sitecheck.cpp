// The site check that a store's administrator runs: mirvak-cli check.

#include "app/SiteCheck.h"
#include "app/StatementHomes.h"
#include "data/demo/DemoDatabase.h"
#include "main/PriceLookupStatements.h"
#include "support/ProgramRun.h"
#include "support/RecordingTdsServer.h"
#include "support/ShopFixture.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace mirvak;
using Verdict = CheckLine::Verdict;

namespace {

using Run = test::ProgramRun;

// Runs the built command-line program as "mirvak-cli check" followed by the given options, and
// returns its exit code and captured standard output and error as a ProgramRun.
Run runCheck(const QStringList& options) {
    QProcess process;
    return test::runProgram(process, QStringLiteral(MIRVAK_CLI),
                            QStringList{QStringLiteral("check")} + options);
}

// A small demo shop in the working directory.
void writeDemoShop() {
    // Three hundred cards keeps the demo database quick to build. The files go into the current
    // directory, which is where checkWorkingDirectory later reads the connection settings, so the
    // test's WorkingDir must exist before this is called.
    DemoOptions options;
    options.cards = 300;
    options.directory = QDir::currentPath();
    createDemoDatabase(options);
}

// Runs the check in this process, not through the command-line program, with the same host
// statements and the same fixed name as checkServer, so both paths can be compared line for line.
SiteCheckReport checkWorkingDirectory() {
    return runSiteCheck(ConnectionSettings::read(ConnectionSettings::filePath()), hostStatements(),
                        QStringLiteral("Merkez Depo"));
}

// Gathers the subjects of one group's lines in report order, so a test can compare a count or an
// exact list. A group with no lines gives an empty list.
QStringList lines(const SiteCheckReport& report, const QString& group) {
    QStringList subjects;
    for (const CheckLine& line : report.lines)
        if (line.group == group)
            subjects << line.subject;
    return subjects;
}

// Points into report.lines, so it is only valid while that report lives unchanged; nullptr when no
// line failed. Tests check this earliest failure, so the order of the check decides which fault is
// reported first.
const CheckLine* firstFailure(const SiteCheckReport& report) {
    for (const CheckLine& line : report.lines)
        if (line.verdict == Verdict::Failed)
            return &line;
    return nullptr;
}

// A SQL Server stand-in that answers the check's own questions as a healthy server does.
void answerAsAHealthyServer(test::RecordingTdsServer& server) {
    // Each answer is keyed by a piece of query text. Tests that need a different answer register
    // it before calling this, and expect that earlier answer to win over the healthy one. The
    // collation and code page given here are the Turkish pair that the collation test shows
    // passing.
    server.answer(
        QStringLiteral("@@VERSION"),
        test::TdsRows{
            {{QStringLiteral("Surum"), 200}, {QStringLiteral("Sunucu")}, {QStringLiteral("Harmanlama")},
             {QStringLiteral("KodSayfasi")}},
            {{QStringLiteral("Microsoft SQL Server 2019 (RTM) - 15.0.2000.5\n\tCopyright (C) 2019"),
              QStringLiteral("MAGAZA1"), QStringLiteral("Turkish_CI_AS"), QStringLiteral("1254")}}});
    // A non-empty object id means the asked table exists; the missing-table case answers an empty
    // value instead.
    server.answer(QStringLiteral("OBJECT_ID(@P1, 'U')"),
                  test::TdsRows{{{QStringLiteral("Id")}}, {{QStringLiteral("1746105261")}}});
    // "1" to every permission question, so every right line is Ok.
    server.answer(QStringLiteral("HAS_PERMS_BY_NAME"),
                  test::TdsRows{{{QStringLiteral("Var")}}, {{QStringLiteral("1")}}});
    server.answer(QStringLiteral("sys.indexes"),
                  test::TdsRows{{{QStringLiteral("Sayi")}}, {{QStringLiteral("1")}}});
    // One barcode row, so the look-up line reports finding exactly one row.
    server.answer(QStringLiteral("SELECT TOP 1 STKBARKOD FROM STKBARKOD"),
                  test::TdsRows{{{QStringLiteral("STKBARKOD")}}, {{QStringLiteral("8690000000001")}}});
}

// Like checkWorkingDirectory, but it connects to the recording server through the connection
// settings that server provides.
SiteCheckReport checkServer(const test::RecordingTdsServer& server) {
    return runSiteCheck(server.settings(), hostStatements(), QStringLiteral("Merkez Depo"));
}

// A statement's text up to its first placeholder: what the server receives of it word for word.
QString fixedStart(const QString& text) {
    // For example, "SELECT A FROM T WHERE B = :p1" gives "SELECT A FROM T WHERE B =", the part
    // that is sent as it is while the values are bound. A text with no ":p" is returned whole,
    // trimmed.
    const qsizetype placeholder = text.indexOf(QStringLiteral(":p"));
    return (placeholder < 0 ? text : text.left(placeholder)).trimmed();
}

} // namespace

class TestSiteCheck : public QObject {
    Q_OBJECT

private slots:
    void demoShopIsAllGreen();
    void faultsAreRedLinesNamingThem_data();
    void faultsAreRedLinesNamingThem();
    void commandPrintsTheTableOrJsonAndFailsWithTheCheck();
    void sqlServerCompilesEveryStatementWithoutRunningIt();
    void sqlServerNamesAMissingColumn();
    void sqlServerTellsAnAdministratorWhatWillBreak_data();
    void sqlServerTellsAnAdministratorWhatWillBreak();
    void checkGoesOnAfterALostConnection();
};

void TestSiteCheck::demoShopIsAllGreen() {
    test::WorkingDir dir;
    writeDemoShop();
    const SiteCheckReport report = checkWorkingDirectory();
    for (const CheckLine& line : report.lines)
        QVERIFY2(line.verdict == Verdict::Ok, qPrintable(line.group + QLatin1Char(' ') + line.subject +
                                                         QStringLiteral(": ") + line.detail));

    // Statements with no SQLite text get no line against the demo database, so the expected count
    // skips them.
    qsizetype sqliteStatements = 0;
    for (const NamedStatement& statement : hostStatements())
        sqliteStatements += statement.text.sqlite.isEmpty() ? 0 : 1;
    QCOMPARE(lines(report, QStringLiteral("statement")).size(), sqliteStatements);
    QCOMPARE(lines(report, QStringLiteral("connection")).size(), 2);
    QCOMPARE(lines(report, QStringLiteral("right")).size(), 1);
    // The index lines are expected in exactly this order, not just as a set.
    QCOMPARE(lines(report, QStringLiteral("index")),
             QStringList(
                 {"STKBARKOD.STKBARKOD", "STKKART.STKKOD", "STKFIYAT.STKFIYSTKKOD", "STKHAR.STKHARSTKKOD"}));
    QCOMPARE(lines(report, QStringLiteral("look-up")).size(), 1);
    // The look-up line comes last, and on the demo shop it finds the one barcode it asks for.
    QVERIFY2(report.lines.back().detail.startsWith(QStringLiteral("1 row(s) in ")),
             qPrintable(report.lines.back().detail));
}

void TestSiteCheck::faultsAreRedLinesNamingThem_data() {
    // The remaining columns say whether to delete the company database file, which group the first
    // failure must be in, and which text its detail must name.
    QTest::addColumn<QStringList>("damage"); // statements run on the company database
    QTest::addColumn<bool>("removeCompanyFile");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("named");

    QTest::newRow("a column missing")
        << QStringList{"ALTER TABLE STKBARKOD DROP COLUMN STKBARKATSAYI"} << false << "statement"
        << "STKBARKATSAYI";
    QTest::newRow("a table missing") << QStringList{"DROP TABLE SATPLSKART"} << false << "statement"
                                     << "SATPLSKART";
    // With the file gone, the failure moves to a connection line, and its detail must name the
    // company database.
    QTest::newRow("no company database") << QStringList{} << true << "connection"
                                         << "ZEO_DEMO_2020";
}

void TestSiteCheck::faultsAreRedLinesNamingThem() {
    QFETCH(QStringList, damage);
    QFETCH(bool, removeCompanyFile);
    QFETCH(QString, group);
    QFETCH(QString, named);
    test::WorkingDir dir;
    writeDemoShop();
    // The firma setting is used here as the file path of the company database, both for running
    // the damage and for deleting the file.
    const QString company = ConnectionSettings::read(ConnectionSettings::filePath()).firma;
    if (!damage.isEmpty())
        test::runOnFile(company, damage);
    if (removeCompanyFile)
        QVERIFY(QFile::remove(company));

    const SiteCheckReport report = checkWorkingDirectory();
    QVERIFY(!report.passed());
    const CheckLine* failure = firstFailure(report);
    QVERIFY(failure);
    QCOMPARE(failure->group, group);
    QVERIFY2(failure->detail.contains(named), qPrintable(failure->detail));
    // The plain table prints the verdict word and two spaces ahead of the group, so a failing line
    // begins "FAIL  " followed by its group.
    QVERIFY2(siteCheckTable(report, false).contains(QStringLiteral("FAIL  ") + group),
             qPrintable(siteCheckTable(report, false)));
}

void TestSiteCheck::commandPrintsTheTableOrJsonAndFailsWithTheCheck() {
    test::WorkingDir dir;
    writeDemoShop();
    const Run green = runCheck({});
    QCOMPARE(green.exitCode, 0);
    QCOMPARE(green.err, QString());
    // A passing check exits with 0, writes nothing to standard error and ends its summary with no
    // warnings and no failures. Since the output goes to a pipe, it must hold no escape sequences.
    QVERIFY2(green.out.contains(QStringLiteral(" OK, 0 warnings, 0 failed\n")), qPrintable(green.out));
    QVERIFY2(!green.out.contains(QLatin1Char('\x1b')), "no colours in a pipe");

    test::runOnFile(ConnectionSettings::read(ConnectionSettings::filePath()).firma,
                    {QStringLiteral("ALTER TABLE STKBARKOD DROP COLUMN STKBARKATSAYI")});
    const Run red = runCheck({QStringLiteral("--json")});
    QCOMPARE(red.exitCode, 1);
    const QJsonObject json = QJsonDocument::fromJson(red.out.toUtf8()).object();
    // The default of true means that a missing "passed" key also fails this comparison.
    QCOMPARE(json.value(QStringLiteral("passed")).toBool(true), false);
    QStringList failed;
    // JSON verdicts are spelled "fail"; the first failing line must name the dropped column.
    for (const QJsonValue line : json.value(QStringLiteral("lines")).toArray())
        if (line[QStringLiteral("verdict")].toString() == QLatin1String("fail"))
            failed << line[QStringLiteral("subject")].toString() + QStringLiteral(": ") +
                          line[QStringLiteral("detail")].toString();
    QVERIFY2(!failed.isEmpty() && failed.front().contains(QStringLiteral("STKBARKATSAYI")),
             qPrintable(failed.join('\n')));

    // The exit codes keep three outcomes apart: 0 for a passing check, 1 for a failing check, and
    // 2 for an option the command does not accept.
    const Run wrong = runCheck({QStringLiteral("--colour")});
    QCOMPARE(wrong.exitCode, 2);
}

// Every statement reaches the server once, inside SET FMTONLY ON with its values bound, so that the
// server compiles it against the store's schema and runs none of it; a statement that writes is
// never sent outside it.
void TestSiteCheck::sqlServerCompilesEveryStatementWithoutRunningIt() {
    test::RecordingTdsServer server;
    answerAsAHealthyServer(server);
    const SiteCheckReport report = checkServer(server);
    for (const CheckLine& line : report.lines)
        QVERIFY2(line.verdict == Verdict::Ok, qPrintable(line.group + QLatin1Char(' ') + line.subject +
                                                         QStringLiteral(": ") + line.detail));
    // The second line carries the server name and collation taken from the @@VERSION answer.
    QVERIFY2(report.lines.at(1).detail.contains(QStringLiteral("server MAGAZA1; collation Turkish_CI_AS")),
             qPrintable(report.lines.at(1).detail));
    QVERIFY(lines(report, QStringLiteral("right")).contains(QStringLiteral("UPDATE on STKFIYAT")));
    // The check's own questions name the table and right as bound texts, in the server's code page.
    for (const test::TdsRequest& asked : server.requestsFor(QStringLiteral("HAS_PERMS_BY_NAME")))
        QCOMPARE(asked.parameterTypes(), (QList<int>{test::tdstype::BigVarChar, test::tdstype::BigVarChar}));
    for (const test::TdsRequest& asked : server.requestsFor(QStringLiteral("FROM sys.indexes")))
        QCOMPARE(asked.parameterTypes(), (QList<int>{test::tdstype::BigVarChar, test::tdstype::BigVarChar}));
    // Without this, the loop above would pass even if no index question was ever sent.
    QVERIFY(!server.requestsFor(QStringLiteral("FROM sys.indexes")).isEmpty());

    const QList<test::TdsRequest> requests = server.requests();
    // For each statement with SQL Server text, every request that contains its fixed start is
    // examined. Only those wrapped in SET FMTONLY ON and OFF count as compiled; any other request
    // may only run a statement that does not change data.
    for (const NamedStatement& statement : hostStatements()) {
        if (statement.text.sqlServer.isEmpty())
            continue;
        const QString start = fixedStart(statement.text.sqlServer);
        qsizetype compiled = 0;
        for (const test::TdsRequest& request : requests) {
            const qsizetype at = request.statement.indexOf(start);
            if (at < 0)
                continue;
            // For example, in "SET FMTONLY ON\nUPDATE ...\nSET FMTONLY OFF", ON is found before
            // the statement and OFF after it, so the request counts as compiled.
            const qsizetype shapeOnly = request.statement.lastIndexOf(QStringLiteral("SET FMTONLY ON"), at);
            if (shapeOnly >= 0 &&
                request.statement.indexOf(QStringLiteral("SET FMTONLY OFF"), shapeOnly) > at)
                ++compiled;
            else
                QVERIFY2(!statement.changesData,
                         qPrintable(statement.name + QStringLiteral(" ran: ") + request.statement));
        }
        // At least one compiled request per statement.
        QVERIFY2(compiled >= 1, qPrintable(statement.name));
    }
}

void TestSiteCheck::sqlServerNamesAMissingColumn() {
    test::RecordingTdsServer server;
    // The error answers only the FMTONLY form of the price look-up, matched on the first 60
    // characters of its fixed start. It is registered before the healthy answers so that it takes
    // precedence over them.
    server.answer(QStringLiteral("SET FMTONLY ON\n") + fixedStart(priceLookupSql().sqlServer).left(60),
                  test::TdsError{207, QStringLiteral("Invalid column name 'STKBARKATSAYI'.")});
    answerAsAHealthyServer(server);
    const SiteCheckReport report = checkServer(server);
    QVERIFY(!report.passed());
    const CheckLine* failure = firstFailure(report);
    QVERIFY(failure);
    QCOMPARE(failure->subject, QStringLiteral("look-up (StokDB1)"));
    QVERIFY2(failure->detail.contains(QStringLiteral("Invalid column name 'STKBARKATSAYI'")),
             qPrintable(failure->detail));
    // The one compile error yields exactly one failed line, the look-up's, and no other line fails
    // because of it.
    QCOMPARE(report.count(Verdict::Failed), 1);
}

void TestSiteCheck::sqlServerTellsAnAdministratorWhatWillBreak_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("subject");
    // Verdicts are kept as int because that is the type of the data column.
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("detail");
    QTest::newRow("special code table missing")
        << "OzelGrup1" << "OzelGrup1" << int(Verdict::Warning) << "docs/sql/OzelGrup1.sql";
    // A collation starting with SQL_ is answered with code page 1252, and any other with 1254. So
    // the Azeri row shows that code page 1254 alone does not pass unless the collation is also
    // Turkish.
    QTest::newRow("Latin collation")
        << "SQL_Latin1_General_CP1_CI_AS" << "collation" << int(Verdict::Failed)
        << "code page 1252, not 1254: a look-up or search with Ğ, İ, Ş, ğ, ı or ş fails with \"Error converting "
           "characters into server's character set\"";
    QTest::newRow("code page 1254 but not Turkish")
        << "Azeri_Latin_90_CI_AS" << "collation" << int(Verdict::Failed) << "not a Turkish collation";
}

// What a store's administrator needs to know before the terminal goes live: a missing special code
// table is a warning naming its script (its rights are checked when it is there), and a company
// database whose collation is not Turkish fails with what will break.
void TestSiteCheck::sqlServerTellsAnAdministratorWhatWillBreak() {
    QFETCH(QString, fault);
    QFETCH(QString, subject);
    QFETCH(int, verdict);
    QFETCH(QString, detail);
    test::RecordingTdsServer server;
    // The missing table is simulated by an empty object id. Each collation fault instead replaces
    // the whole @@VERSION row, with the code page chosen by the SQL_ prefix.
    const bool tableMissing = fault == QLatin1String("OzelGrup1");
    if (tableMissing)
        server.answer(QStringLiteral("OBJECT_ID(@P1, 'U')"), test::TdsRows{{{QStringLiteral("Id")}}, {{QString()}}});
    else
        server.answer(QStringLiteral("@@VERSION"),
                      test::TdsRows{{{QStringLiteral("Surum"), 200}, {QStringLiteral("Sunucu")},
                                     {QStringLiteral("Harmanlama")}, {QStringLiteral("KodSayfasi")}},
                                    {{QStringLiteral("Microsoft SQL Server 2019"), QStringLiteral("MAGAZA1"), fault,
                                      fault.startsWith(QLatin1String("SQL_")) ? QStringLiteral("1252")
                                                                              : QStringLiteral("1254")}}});
    answerAsAHealthyServer(server);
    const SiteCheckReport report = checkServer(server);
    const auto line = std::find_if(report.lines.begin(), report.lines.end(),
                                   [&](const CheckLine& each) { return each.subject == subject; });
    QVERIFY(line != report.lines.end());
    QCOMPARE(int(line->verdict), verdict);
    QVERIFY2(line->detail.contains(detail), qPrintable(line->detail));
    // A warning adds no failed line, so only the collation rows expect one failure.
    QCOMPARE(report.count(Verdict::Failed), verdict == int(Verdict::Failed) ? 1 : 0);
    const QStringList rights = lines(report, QStringLiteral("right"));
    // The DELETE right on OzelGrup1 is only checked, and only reported, when the table exists.
    QCOMPARE(rights.contains(QStringLiteral("DELETE on OzelGrup1")), !tableMissing);
    if (tableMissing) // nothing on the missing table is said to compile
        for (const CheckLine& each : report.lines)
            QVERIFY2(!(each.group == QLatin1String("statement") && each.subject.contains(QLatin1String("OzelGrup1"))),
                     qPrintable(each.subject));
}

// A connection the server drops half way through the check is opened again, and the check goes on:
// every later line is as on a healthy server.
void TestSiteCheck::checkGoesOnAfterALostConnection() {
    test::RecordingTdsServer server;
    std::atomic<bool> dropped = false;
    // exchange(true) returns false only on the first call, so the connections are closed exactly
    // once and every later permission question is answered normally.
    server.answer(QStringLiteral("HAS_PERMS_BY_NAME"), [&](const test::TdsRequest&) {
        if (!dropped.exchange(true))
            server.closeConnections();
        return test::TdsRows{{{QStringLiteral("Var")}}, {{QStringLiteral("1")}}};
    });
    answerAsAHealthyServer(server);
    const SiteCheckReport report = checkServer(server);
    QVERIFY(dropped);
    for (const CheckLine& line : report.lines)
        QVERIFY2(line.verdict == Verdict::Ok, qPrintable(line.group + QLatin1Char(' ') + line.subject +
                                                         QStringLiteral(": ") + line.detail));
    // Two logins: the first connection and the one opened again after the drop.
    QCOMPARE(server.logins().size(), 2);
}

QTEST_MAIN(TestSiteCheck)
#include "test_sitecheck.moc"
