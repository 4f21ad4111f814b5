// The SQL Server path through the real QODBC + FreeTDS driver, against the recording stand-in.

#include "backoffice/BackOfficeTables.h"
#include "backoffice/BoundTableModel.h"
#include "backoffice/Gruptanim.h"
#include "backoffice/Hareketform.h"
#include "backoffice/Ozelk1.h"
#include "backoffice/ScaleExport.h"
#include "config/AppError.h"
#include "config/ConnectionSettings.h"
#include "config/ManagerLock.h"
#include "data/Connection.h"
#include "data/TurkishText.h"
#include "main/PriceLookup.h"
#include "reports/CashRegisterReport.h"
#include "reports/CashSummaryReport.h"
#include "reports/DailySalesReport.h"
#include "reports/DepartmentReport.h"
#include "reports/ReportStatements.h"
#include "search/Bulform.h"
#include "search/ProductSearch.h"
#include "support/RecordingTdsServer.h"
#include "support/StandInAnswers.h"
#include "support/ShopFixture.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace mirvak;
using test::RecordingTdsServer;
using test::TdsColumn;
using test::TdsRows;
using test::declaredWidth;
using test::lookupRows;

namespace {

// The day the stand-in's receipts are asked for.
dailysales::HeaderFilter seventhOfMarch() {
    dailysales::HeaderFilter filter;
    filter.from = filter.to = QDate(2026, 3, 7);
    return filter;
}

TdsRows textRows(const QStringList& columns, const QList<QStringList>& rows) {
    QList<TdsColumn> described;
    for (const QString& column : columns)
        described << TdsColumn{column, 50};
    return {described, rows};
}

// No temporary table on the server, and no server cursor (a round trip a row).
void verifyNoTempTableNorCursor(const RecordingTdsServer& server) {
    for (const test::TdsRequest& request : server.requests()) {
        QVERIFY2(!request.statement.contains(QLatin1Char('#')), qPrintable(request.statement));
        QVERIFY2(request.procedureId != test::tdsproc::CursorOpen, qPrintable(request.statement));
    }
}

// A statement as FreeTDS puts it on the wire: each named value becomes @P1, @P2, ... in order.
QString withWirePlaceholders(const QString& statement) {
    static const QRegularExpression named(QStringLiteral(":p[A-Za-z0-9]+"));
    QString wire;
    qsizetype from = 0;
    int number = 0;
    for (QRegularExpressionMatchIterator it = named.globalMatch(statement); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        wire += statement.mid(from, match.capturedStart() - from) + QStringLiteral("@P%1").arg(++number);
        from = match.capturedEnd();
    }
    return wire + statement.mid(from);
}

} // namespace

class TestSqlServer : public QObject {
    Q_OBJECT

private slots:
    // "host,port" names the port; a bare host reaches the standard port 1433 (when this machine
    // lets the test listen there).
    void serverSettingReachesTheListener_data() {
        QTest::addColumn<quint16>("listenOn");
        QTest::addColumn<QString>("sunucu");
        QTest::newRow("host,port") << quint16(0) << QStringLiteral("127.0.0.1,%1");
        QTest::newRow("host, port with blanks") << quint16(0) << QStringLiteral("127.0.0.1 , %1");
        QTest::newRow("bare host") << quint16(1433) << QStringLiteral("127.0.0.1");
        // As Windows users write them.
        QTest::newRow("tcp:host,port") << quint16(0) << QStringLiteral("tcp:127.0.0.1,%1");
        QTest::newRow("(local),port") << quint16(0) << QStringLiteral("(local),%1");
        QTest::newRow(".,port") << quint16(0) << QStringLiteral(".,%1");
        QTest::newRow("instance and port: the port counts") << quint16(0) << QStringLiteral(".\\KASA,%1");
    }

    void serverSettingReachesTheListener() {
        QFETCH(quint16, listenOn);
        QFETCH(QString, sunucu);
        RecordingTdsServer server(listenOn);
        if (!server.listening())
            QSKIP("port 1433 is taken or not open to this user");
        ConnectionSettings settings = server.settings(1);
        settings.sunucu = sunucu.contains(QLatin1String("%1")) ? sunucu.arg(server.port()) : sunucu;
        Connection connection(QStringLiteral("reach"));
        connection.open(settings);
        QCOMPARE(server.logins().size(), 1);
        QCOMPARE(server.logins().first().database, QStringLiteral("ZEO_DEMO_2020"));
    }

    // A form FreeTDS cannot use is refused before anything is sent, with the accepted forms named.
    void serverNamesFreeTdsCannotUseAreRefused_data() {
        QTest::addColumn<QString>("sunucu");
        QTest::newRow("named pipe") << QStringLiteral("np:\\\\MAGAZA\\pipe\\sql\\query");
        QTest::newRow("shared memory") << QStringLiteral("lpc:(local)");
        QTest::newRow("port not a number") << QStringLiteral("MAGAZA,14x3");
        QTest::newRow("empty instance") << QStringLiteral("MAGAZA\\");
    }

    void serverNamesFreeTdsCannotUseAreRefused() {
        QFETCH(QString, sunucu);
        RecordingTdsServer server;
        ConnectionSettings settings = server.settings(1);
        settings.sunucu = sunucu;
        Connection connection(QStringLiteral("forms"));
        try {
            connection.open(settings);
            QFAIL("an unusable server name connected");
        } catch (const AppError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("Kabul edilen biçimler: sunucu, sunucu\\ÖRNEK, "
                                                             "sunucu,port, tcp:sunucu,port, (local)")),
                     qPrintable(error.message()));
        }
        QVERIFY(server.logins().isEmpty());
    }

    // A failed connection says what was tried: host and port or instance, database, login type and
    // user, never the password; a single sign-on names the Kerberos ticket it needs.
    void failedConnectionNamesWhatWasTried_data() {
        QTest::addColumn<QString>("yetkilendirme");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("expected");
        QTest::newRow("SQL Server login")
            << QStringLiteral("SQL Server Yetkilendirmesi") << QStringLiteral("kasa")
            << QStringLiteral("(sunucu 127.0.0.1, port %1, veritabanı ZEO_DEMO_2020, SQL Server yetkilendirmesi, "
                              "kullanıcı kasa)");
        QTest::newRow("single sign-on")
            << QStringLiteral("Windows Yetkilendirmesi") << QString()
            << QStringLiteral("(sunucu 127.0.0.1, port %1, veritabanı ZEO_DEMO_2020, Windows tek oturum açma) ");
    }

    void failedConnectionNamesWhatWasTried() {
        QFETCH(QString, yetkilendirme);
        QFETCH(QString, user);
        QFETCH(QString, expected);
        quint16 closedPort = 0;
        {
            RecordingTdsServer gone;
            closedPort = gone.port();
        }
        RecordingTdsServer server; // refuses single sign-on; the SQL Server login goes to the closed port
        ConnectionSettings settings = server.settings(1);
        const bool singleSignOn = user.isEmpty();
        const quint16 port = singleSignOn ? server.port() : closedPort;
        settings.sunucu = QStringLiteral("127.0.0.1,%1").arg(port);
        settings.yetkilendirme = yetkilendirme;
        settings.kullanici = user;
        settings.parola = singleSignOn ? QString() : QStringLiteral("Gizli-123");
        Connection connection(QStringLiteral("tried"));
        try {
            connection.open(settings);
            QFAIL("connected");
        } catch (const AppError& error) {
            QVERIFY2(error.message().contains(expected.arg(port)), qPrintable(error.message()));
            QVERIFY2(!error.message().contains(QStringLiteral("Gizli")), qPrintable(error.message()));
            QCOMPARE(error.message().contains(QStringLiteral("kinit")), singleSignOn);
        }
    }

    // Passwords and user names arrive as typed, braces and separators included; a value the
    // connection string cannot carry is refused before anything is sent.
    void loginValuesArriveAsTyped_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("closing brace and semicolon") << QStringLiteral("sa") << QStringLiteral("p}w;x");
        QTest::newRow("doubled braces") << QStringLiteral("sa") << QStringLiteral("a}}b{");
        QTest::newRow("brace at the end") << QStringLiteral("sa") << QStringLiteral("abc}");
        QTest::newRow("equals and blanks") << QStringLiteral("kasa 1") << QStringLiteral(" =x= ");
        QTest::newRow("Turkish") << QStringLiteral("kasiyer") << QStringLiteral("ŞİFRE-ğü");
        QTest::newRow("empty") << QStringLiteral("sa") << QString();
    }

    void loginValuesArriveAsTyped() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        RecordingTdsServer server;
        ConnectionSettings settings = server.settings(1);
        settings.kullanici = user;
        settings.parola = password;
        Connection connection(QStringLiteral("login"));
        connection.open(settings);
        QCOMPARE(server.logins().size(), 1);
        QCOMPARE(server.logins().first().user, user);
        QCOMPARE(server.logins().first().password, password);
        QVERIFY(!server.logins().first().integratedSecurity);
    }

    // Windows login: "DOMAIN\user" signs in over NTLM with that account; a user without a domain
    // is refused with the expected form named, before any connection is made.
    void windowsLoginTakesADomainAccount_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("ntlm");
        QTest::newRow("domain account") << QStringLiteral("MAGAZA\\kasa1") << true;
        QTest::newRow("no domain (the default sa)") << QStringLiteral("sa") << false;
        QTest::newRow("empty domain") << QStringLiteral("\\kasa1") << false;
        QTest::newRow("empty user") << QStringLiteral("MAGAZA\\") << false;
        QTest::newRow("a password without a user") << QString() << false;
    }

    void windowsLoginTakesADomainAccount() {
        QFETCH(QString, user);
        QFETCH(bool, ntlm);
        RecordingTdsServer server;
        ConnectionSettings settings = server.settings(1);
        settings.yetkilendirme = QStringLiteral("Windows Yetkilendirmesi");
        settings.kullanici = user;
        settings.parola = QStringLiteral("Gizli1");
        Connection connection(QStringLiteral("windows"));
        try {
            connection.open(settings);
            QFAIL("the stand-in takes no Windows login");
        } catch (const AppError& error) {
            if (!ntlm)
                QVERIFY2(error.message().contains(QStringLiteral("ALAN\\kullanıcı")),
                         qPrintable(error.message()));
        }
        if (!ntlm) {
            QVERIFY(server.logins().isEmpty());
            return;
        }
        QCOMPARE(server.logins().size(), 1);
        QVERIFY(server.logins().first().integratedSecurity);
        QVERIFY(server.logins().first().sspi.startsWith(QByteArray("NTLMSSP\0", 8)));
        QVERIFY(server.logins().first().password.isEmpty());
    }

    void aValueWithBraceSemicolonIsRefusedBeforeConnecting() {
        RecordingTdsServer server;
        ConnectionSettings settings = server.settings(1);
        settings.parola = QStringLiteral("ab};c");
        Connection connection(QStringLiteral("refused"));
        try {
            connection.open(settings);
            QFAIL("a password with }; was sent");
        } catch (const AppError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("\"};\"")), qPrintable(error.message()));
        }
        QVERIFY(server.logins().isEmpty());
    }

    // Texts travel as varchar in code page 1254. One the code page cannot hold never reaches the
    // server: the look-up finds nothing, a statement refuses it with a message, and the
    // connection goes on working.
    void textsOutsideTheServerCodePageNeverReachIt() {
        RecordingTdsServer server;
        server.answer(QStringLiteral("FROM STKBARKOD"), lookupRows(QStringLiteral("PINAR SÜT")));
        Connection connection(QStringLiteral("codepage"));
        connection.open(server.settings(1));
        PriceLookup lookup(connection);
        for (const QString& entry : {QStringLiteral("₺"), QStringLiteral("süt 😀"), QStringLiteral("МОЛОКО")})
            QVERIFY(lookup.rows(entry, QStringLiteral("1"), 2).empty());
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 connection.exec({QStringLiteral("SELECT 1 WHERE 'a'=:p"), QString()},
                                                 {{QStringLiteral(":p"), QStringLiteral("10 ₺")}}));
        const std::vector<StockRow> found = lookup.rows(QStringLiteral("şeker"), QStringLiteral("1"), 2);
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE(found.front().aciklama, QStringLiteral("PINAR SÜT"));
        const QList<test::TdsRequest> sent = server.requestsFor(QStringLiteral("FROM STKBARKOD"));
        QCOMPARE(sent.size(), 1);
        const test::TdsParameter& code = sent.first().parameters.at(2);
        QCOMPARE(code.type, test::tdstype::BigVarChar);
        QCOMPARE(code.value, test::toCp1254(QStringLiteral("şeker")));
    }

    // A description that fills its varchar(50) with Turkish letters reads back whole: each takes
    // two bytes on the way to the program (UTF-8), more than the width the server declares.
    void longTurkishTextsReadBackWhole() {
        const QString description = QStringLiteral("KÜÇÜK ŞİŞE SÜZME YOĞURT ÇİLEKLİ 1 KG PAKET A.Ş. 7");
        RecordingTdsServer server;
        server.answer(QStringLiteral("FROM STKBARKOD"), [&](const test::TdsRequest& request) {
            return lookupRows(description, request.statement);
        });
        Connection connection(QStringLiteral("whole"));
        connection.open(server.settings(1));
        const std::vector<StockRow> found =
            PriceLookup(connection).rows(QStringLiteral("8690001"), QStringLiteral("1"), 2);
        QCOMPARE(found.size(), std::size_t(1));
        QCOMPARE(found.front().aciklama, description);
        QCOMPARE(found.front().birim, QStringLiteral("ADET"));
    }

    // The scale file is written from the rows as the server sends them: read forward-only, the
    // description whole in its two record fields (code page 1254 on the scale too).
    void scaleFileGetsTheWholeTurkishDescription() {
        const QString description = QStringLiteral("KÜÇÜK ŞİŞE SÜZME YOĞURT ÇİLEKLİ 1 KG PAKET A.Ş. 7");
        RecordingTdsServer server;
        server.answer(QStringLiteral("FROM STKKART JOIN STKBARKOD"), [&](const test::TdsRequest& request) {
            QList<TdsColumn> columns;
            for (const char* name : {"STKKOD", "STKBARKOD", "STKCINSI"})
                columns << TdsColumn{QString::fromLatin1(name),
                                     declaredWidth(request.statement, QString::fromLatin1(name))};
            columns << TdsColumn{QStringLiteral("STKFIYTUTAR"), 50};
            return TdsRows{
                columns,
                {{QStringLiteral("P1"), QStringLiteral("2800001"), description, QStringLiteral("12.5")}}};
        });
        Connection connection(QStringLiteral("scale"));
        connection.open(server.settings(1));
        QTemporaryDir dir;
        const QString path = dir.filePath(scaleFileName());
        const ScaleExportResult result = exportScaleFile(connection, path, ',', 1000000);
        QVERIFY(result.written);
        QCOMPARE(result.records, 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray record = file.readAll();
        QVERIFY2(record.startsWith("0001\tK\xDC\xC7\xDCK \xDE\xDD\xDE"
                                   "E S\xDCZME YO\xD0URT \xC7\xDDLE\t"
                                   "KL\xDD 1 KG PAKET A.\xDE. 7"),
                 record.constData());
        const QList<test::TdsRequest> sent =
            server.requestsFor(QStringLiteral("FROM STKKART JOIN STKBARKOD"));
        QCOMPARE(sent.size(), 1);
        QVERIFY2(sent.first().statement.contains(QStringLiteral("Order By STKKART.STKKOD")),
                 qPrintable(sent.first().statement));
        verifyNoTempTableNorCursor(server);
    }

    // A report's lines come with the table's own columns after the texts read whole: the design
    // finds a column by its name at its first place, the whole one.
    void reportLinesShowTheirWholeTexts() {
        const QString description = QStringLiteral("KÜÇÜK ŞİŞE SÜZME YOĞURT ÇİLEKLİ 1 KG PAKET A.Ş. 7");
        RecordingTdsServer server;
        server.answer(QStringLiteral("FROM FATFIS"),
                      textRows({QStringLiteral("FATFISREFNO")}, {{QStringLiteral("1")}}));
        server.answer(QStringLiteral("FATHAR"), [&](const test::TdsRequest& request) {
            const QString cinsi = QStringLiteral("FATHARSTKCINS");
            return TdsRows{{{QStringLiteral("FATHARREFNO"), 10},
                            {cinsi, declaredWidth(request.statement, cinsi)},
                            {cinsi, 50}},
                           {{QStringLiteral("1"), description, description}}};
        });
        Connection connection(QStringLiteral("lines"));
        connection.open(server.settings(1));
        DailySalesReport data(connection);
        QVERIFY(data.openHeaders(seventhOfMarch()));
        QVERIFY(data.qSatisRap().first());
        data.refillLines({});
        QVERIFY(data.qSatisDet().first());
        QCOMPARE(data.qSatisDet().value(QStringLiteral("FATHARSTKCINS")).toString(), description);
    }

    // Once the first batch of lines has shown the table's columns, the next batches name only
    // the columns the report's template reads, its texts still read whole: the description of
    // the receipt past the first batch is printed whole, as the first receipt's is.
    void laterBatchesOfLinesReadTheTemplatesColumnsWhole() {
        const QString description = QStringLiteral("KÜÇÜK ŞİŞE SÜZME YOĞURT ÇİLEKLİ 1 KG PAKET A.Ş. 7");
        const QString last = QString::number(reportsql::kKeyBatch + 1);
        QList<QStringList> receipts;
        for (int receipt = 1; receipt <= reportsql::kKeyBatch + 1; ++receipt)
            receipts << QStringList{QString::number(receipt)};
        RecordingTdsServer server;
        server.answer(QStringLiteral("FROM FATFIS"), textRows({QStringLiteral("FATFISREFNO")}, receipts));
        server.answer(QStringLiteral("FATHAR"), [&](const test::TdsRequest& request) {
            const QString cinsi = QStringLiteral("FATHARSTKCINS");
            return TdsRows{{{QStringLiteral("FATHARREFNO"), 10},
                            {cinsi, declaredWidth(request.statement, cinsi)},
                            {QStringLiteral("FATHARBARKOD"), 50}},
                           {{QStringLiteral("1"), description, QStringLiteral("869")},
                            {last, description, QStringLiteral("869")}}};
        });
        Connection connection(QStringLiteral("narrow"));
        connection.open(server.settings(1));
        DailySalesReport data(connection);
        test::WorkingDir dir;
        test::copyTemplates(dir, {DailySalesReport::kTemplatePath});
        data.report().loadFromFile(dir.filePath(DailySalesReport::kTemplatePath));
        data.qSatisRap().afterScroll = [&] { data.refillLines({}); };
        QVERIFY(data.openHeaders(seventhOfMarch()));
        const report::PreparedReport prepared = data.report().prepare();
        QCOMPARE(prepared.find(description).size(), std::size_t(2));
        const QList<test::TdsRequest> batches = server.requestsFor(QStringLiteral("From FATHAR"));
        QCOMPARE(batches.size(), 2);
        QVERIFY(batches[0].statement.contains(QStringLiteral(",* From FATHAR")));
        QVERIFY2(batches[1].statement.startsWith(
                     QStringLiteral("SELECT FATHARREFNO,CAST(FATHARSTKCINS AS varchar(8000)) AS FATHARSTKCINS From FATHAR "
                                    "Where FATHARREFNO IN (@P1,")),
                 qPrintable(batches[1].statement));
        verifyNoTempTableNorCursor(server);
    }

    // The movements window reads a page of the newest receipts forward-only, the lines of those
    // receipts alone, and a 49-letter Turkish title whole.
    void movementsReadAPageOfReceiptsWithTheirTextsWhole() {
        const QString title = QStringLiteral("KÜÇÜK ŞİŞE SÜZME YOĞURT ÇİLEKLİ 1 KG PAKET A.Ş. 7");
        RecordingTdsServer server;
        server.answer(QStringLiteral("FROM FATFIS WHERE"), [&](const test::TdsRequest& request) {
            const QString unvan = QStringLiteral("FATFISCARUNVAN");
            return TdsRows{{{QStringLiteral("FATFISREFNO"), 10}, {unvan, declaredWidth(request.statement, unvan)}, {unvan, 50}},
                           {{QStringLiteral("7"), title, title}}};
        });
        server.answer(QStringLiteral("FROM FATHAR WHERE"),
                      textRows({QStringLiteral("FATHARREFNO"), QStringLiteral("FATHARSTKKOD")},
                               {{QStringLiteral("7"), QStringLiteral("AB100")}}));
        Connection connection(QStringLiteral("movements"));
        connection.open(server.settings(1));
        test::BoxRecorder boxes;
        THareketForm1 movements(connection);
        movements.openQueries();
        auto* headers = movements.findChild<QTableView*>(QStringLiteral("cxGrid1"));
        QCOMPARE(headers->model()->index(0, 6).data().toString(), title);
        QCOMPARE(boxes.count(), 0);
        const test::TdsRequest sent = server.requestsFor(QStringLiteral("FROM FATFIS WHERE")).last();
        QVERIFY2(sent.statement.contains(QStringLiteral("(SELECT TOP %1 * FROM FATFIS WHERE FATFISREFNO<@P1 ORDER BY "
                                                        "FATFISREFNO DESC)")
                                             .arg(kMovementReceipts)),
                 qPrintable(sent.statement));
        const test::TdsRequest lines = server.requestsFor(QStringLiteral("FROM FATHAR WHERE")).last();
        QCOMPARE(lines.parameters.first().value, QByteArray("\x07\x00\x00\x00\x00\x00\x00\x00", 8));
        verifyNoTempTableNorCursor(server);
    }

    // The table windows read forward-only (no server cursor), their texts whole, and write
    // through their own bound statements, every value through the code-page guard.
    void tableWindowsReadForwardOnlyAndWriteTheirOwnStatements() {
        RecordingTdsServer server;
        server.answer(QStringLiteral("FROM STKGRUP ORDER BY"),
                      textRows({QStringLiteral("STKGRPKOD"), QStringLiteral("STKGRPADI"), QStringLiteral("STKGRPADI2"),
                                QStringLiteral("STKGRPADI3")},
                               {{QStringLiteral("GIDA"), QStringLiteral("Gıda"), QString(), QString()}}));
        Connection connection(QStringLiteral("groups"));
        connection.open(server.settings(1));
        TGrupTanim1 groups(connection, nullptr);
        groups.openTable();
        QCOMPARE(groups.model()->index(0, 1).data().toString(), QStringLiteral("Gıda"));
        QVERIFY2(server.requestsFor(QStringLiteral("FROM STKGRUP")).first().statement.contains(
                     QStringLiteral("CAST(STKGRPADI AS varchar(8000)) AS STKGRPADI")),
                 qPrintable(server.requestsFor(QStringLiteral("FROM STKGRUP")).first().statement));
        groups.model()->setData(groups.model()->index(0, 1), QStringLiteral("Gıda Ürünleri"));
        groups.post();
        const QList<test::TdsRequest> updates = server.requestsFor(QStringLiteral("UPDATE STKGRUP"));
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.first().statement,
                 QStringLiteral("UPDATE STKGRUP SET STKGRPKOD=@P1,STKGRPADI=@P2,STKGRPADI2=@P3,STKGRPADI3=@P4 WHERE "
                                "STKGRPKOD=@P5"));
        QCOMPARE(updates.first().parameters.at(1).text(), QStringLiteral("Gıda Ürünleri"));
        QCOMPARE(updates.first().parameters.at(4).text(), QStringLiteral("GIDA"));
        groups.model()->setData(groups.model()->index(0, 1), QStringLiteral("Gıda ₺"));
        QVERIFY_THROWS_EXCEPTION(AppError, groups.post());
        QCOMPARE(server.requestsFor(QStringLiteral("UPDATE STKGRUP")).size(), 1);
        QVERIFY(groups.model()->isDirty());

        // A new row and a removed one: each its own prepared statement, the values bound as varchar.
        groups.openTable();
        QAbstractItemModel* model = groups.model();
        QVERIFY(model->insertRows(1, 1));
        model->setData(model->index(1, 0), QStringLiteral("İÇECEK"));
        model->setData(model->index(1, 1), QStringLiteral("İçecek"));
        groups.post();
        QVERIFY(model->removeRows(0, 1));
        groups.post();
        const auto varcharsOnly = [](const test::TdsRequest& request) {
            return request.kind == test::TdsRequest::Kind::Rpc && !request.parameterTypes().isEmpty() &&
                   request.parameterTypes().count(test::tdstype::BigVarChar) == request.parameterTypes().size();
        };
        const QList<test::TdsRequest> inserts = server.requestsFor(QStringLiteral("INSERT INTO STKGRUP"));
        QCOMPARE(inserts.size(), 1);
        QCOMPARE(inserts.first().statement,
                 QStringLiteral("INSERT INTO STKGRUP (STKGRPKOD,STKGRPADI,STKGRPADI2,STKGRPADI3) VALUES (@P1,@P2,@P3,@P4)"));
        QVERIFY(varcharsOnly(inserts.first()));
        QCOMPARE(inserts.first().parameters.at(0).text(), QStringLiteral("İÇECEK"));
        const QList<test::TdsRequest> deletes = server.requestsFor(QStringLiteral("DELETE FROM STKGRUP"));
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(deletes.first().statement, QStringLiteral("DELETE FROM STKGRUP WHERE STKGRPKOD=@P1"));
        QVERIFY(varcharsOnly(deletes.first()));
        QCOMPARE(deletes.first().parameters.at(0).text(), QStringLiteral("GIDA"));
        verifyNoTempTableNorCursor(server);
    }

    // A connection the driver has given up on ("Invalid cursor state") is opened again by the
    // next statement.
    void aConnectionLeftInAnInvalidCursorStateOpensAgain() {
        RecordingTdsServer server;
        server.answer(QStringLiteral("FROM STKBARKOD"), lookupRows(QStringLiteral("PINAR SÜT")));
        Connection connection(QStringLiteral("cursor"));
        connection.open(server.settings(1));
        QSqlQuery pending = connection.exec({QStringLiteral("SELECT * FROM STKBARKOD"), QString()});
        QSqlQuery next = connection.exec({QStringLiteral("SELECT * FROM STKBARKOD WHERE 1=1"), QString()});
        QVERIFY(next.next());
        QCOMPARE(next.value(2).toString(), QStringLiteral("PINAR SÜT"));
        QCOMPARE(server.logins().size(), 2);
    }

    // A statement that the server keeps waiting ends after the command time-out with the
    // system's message: FreeTDS cancels it on the server, and the next statement works.
    void aStalledStatementEndsAtTheCommandTimeout() {
        RecordingTdsServer server;
        server.answer(QStringLiteral("WAITFOR"), test::TdsSilence{});
        server.answer(QStringLiteral("FROM STKBARKOD"), lookupRows(QStringLiteral("PINAR SÜT")));
        Connection connection(QStringLiteral("stall"));
        connection.open(server.settings(1));
        try {
            connection.exec({QStringLiteral("WAITFOR DELAY '01:00'"), QString()});
            QFAIL("a stalled statement returned");
        } catch (const AppError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("Sunucu 1 saniye içinde yanıt vermedi; bağlantı yeniden kurulacak"));
        }
        // The cancel shows the time-out ended the wait (the run's own time limit catches a hang).
        bool cancelled = false;
        for (const test::TdsRequest& request : server.requests())
            cancelled = cancelled || request.kind == test::TdsRequest::Kind::Attention;
        QVERIFY(cancelled);
        QCOMPARE(PriceLookup(connection).rows(QStringLiteral("1"), QStringLiteral("1"), 2).size(),
                 std::size_t(1));
    }

    // The daily sales report runs the lines statement for a batch of receipts while it walks the
    // receipts: the run finds the connection free, and each receipt shows its own lines.
    void dailySalesWalksEveryReceiptWithItsLines() {
        RecordingTdsServer server;
        server.answer(QStringLiteral("FROM FATFIS"),
                      textRows({QStringLiteral("FATFISREFNO"), QStringLiteral("FATFISCARKOD")},
                               {{QStringLiteral("1"), QString()},
                                {QStringLiteral("2"), QString()},
                                {QStringLiteral("3"), QString()}}));
        // The lines of the batch of receipts, in no order of receipts; receipt 2 has none.
        server.answer(QStringLiteral("FATHAR"),
                      textRows({QStringLiteral("FATHARREFNO"), QStringLiteral("FATHARSTKCINS")},
                               {{QStringLiteral("3"), QStringLiteral("ÇAY")},
                                {QStringLiteral("1"), QStringLiteral("SÜT")},
                                {QStringLiteral("1"), QStringLiteral("ÇAY")}}));
        Connection connection(QStringLiteral("daily"));
        connection.open(server.settings(1));
        DailySalesReport data(connection);
        QVERIFY(data.openHeaders(seventhOfMarch()));
        data.qSatisRap().afterScroll = [&] { data.refillLines({}); };
        QStringList walked;
        for (bool onRow = data.qSatisRap().first(); onRow; onRow = data.qSatisRap().next()) {
            QStringList lines;
            for (bool onLine = data.qSatisDet().first(); onLine; onLine = data.qSatisDet().next())
                lines << data.qSatisDet().value(QStringLiteral("FATHARSTKCINS")).toString();
            walked << lines.join(QLatin1Char(','));
        }
        QCOMPARE(walked, (QStringList{QStringLiteral("SÜT,ÇAY"), QString(), QStringLiteral("ÇAY")}));
        QCOMPARE(server.requestsFor(QStringLiteral("FROM FATHAR")).size(), 1);
        verifyNoTempTableNorCursor(server);
        QCOMPARE(server.logins().size(), 1); // never reopened on the way
    }

    // The cash register report reads the movements with the balance row before them, and each
    // movement's voucher lines; nothing goes through a temporary table.
    void cashRegisterReportRunsWithoutTemporaryTables() {
        RecordingTdsServer server;
        // First: "FROM Kasa" below would answer the register list the name is checked against too.
        server.answer(QStringLiteral("KASAKART"), textRows({QStringLiteral("KASKOD")}, {{QStringLiteral("Merkez Kasa")}}));
        server.answer(QStringLiteral("SUM(Gelir)"),
                      textRows({QStringLiteral("SumGel"), QStringLiteral("SumGid")},
                               {{QStringLiteral("100"), QStringLiteral("30")}}));
        server.answer(QStringLiteral("FROM Kasa"),
                      textRows({QStringLiteral("Id"), QStringLiteral("Tarih"), QStringLiteral("Aciklama"),
                                QStringLiteral("Gelir"), QStringLiteral("KaynakId")},
                               {{QStringLiteral("7"), QStringLiteral("2026-03-07 09:00:00"),
                                 QStringLiteral("Tahsilat"), QStringLiteral("50"), QStringLiteral("11")},
                                {QStringLiteral("8"), QStringLiteral("2026-03-07 10:00:00"),
                                 QStringLiteral("Satış"), QStringLiteral("20"), QStringLiteral("12")}}));
        server.answer(QStringLiteral("StokKal"),
                      textRows({QStringLiteral("FisNo"), QStringLiteral("StokKod")},
                               {{QStringLiteral("12"), QStringLiteral("B")},
                                {QStringLiteral("11"), QStringLiteral("A")}}));
        Connection connection(QStringLiteral("register"));
        connection.open(server.settings(1));
        CashRegisterReport data(connection);
        QVERIFY(data.run({QDateTime(QDate(2026, 3, 7), QTime(0, 0)),
                          QDateTime(QDate(2026, 3, 8), QTime(0, 0)), QStringLiteral("Merkez Kasa"), true}));
        data.ADOKasaRapor1().afterScroll = [&] { data.refillLines(); };
        QStringList walked;
        for (bool onRow = data.ADOKasaRapor1().first(); onRow; onRow = data.ADOKasaRapor1().next())
            walked << data.ADOKasaRapor1().value(QStringLiteral("Aciklama")).toString() + QLatin1Char(' ') +
                          data.ADOKasaRapor1().value(QStringLiteral("Gelir")).toString() + QLatin1Char(' ') +
                          QString::number(data.qKasaDetay().first());
        // The balance row has no voucher lines.
        QCOMPARE(walked, QStringList({QStringLiteral("Devir Bakiye 70 0"), QStringLiteral("Tahsilat 50 1"),
                                      QStringLiteral("Satış 20 1")}));
        verifyNoTempTableNorCursor(server);
    }

    void cashSummaryRunsWithoutTemporaryTables() {
        RecordingTdsServer server;
        server.answer(QStringLiteral("AS NakitToplam"),
                      textRows({QStringLiteral("NakitToplam")}, {{QStringLiteral("12.5")}}));
        Connection connection(QStringLiteral("summary"));
        connection.open(server.settings(1));
        CashSummaryReport data(connection);
        cashsummary::Filter filter;
        filter.from = filter.to = QDate(2026, 3, 7);
        QVERIFY(data.run(filter));
        verifyNoTempTableNorCursor(server);
        QCOMPARE(server.requestsFor(QStringLiteral("SUM(FATFISGENTOPLAM)")).size(), 4);
    }

    // Where T-SQL reads a text otherwise than SQLite, the text sent says what the twin does: one
    // price per sub-select (two rows of one price number fail the statement), "[" typed as itself
    // in a pattern, and an end time that takes in its whole minute.
    void textsSentReadAsTheirEmbeddedTwins() {
        RecordingTdsServer server;
        Connection connection(QStringLiteral("twins"));
        connection.open(server.settings(1));
        QVERIFY(PriceLookup(connection).rows(QStringLiteral("A[1"), QStringLiteral("1"), 2).empty());
        const QList<test::TdsRequest> lookups = server.requestsFor(QStringLiteral("FROM STKBARKOD"));
        QCOMPARE(lookups.size(), 1);
        const QString lookup = lookups.first().statement;
        QCOMPARE(lookup.count(QStringLiteral("(SELECT TOP 1 STKFIYTUTAR FROM STKFIYAT")), 3);
        QCOMPARE(lookup.count(QStringLiteral("STKFIYTUTAR FROM STKFIYAT")), 3);
        QVERIFY2(lookup.contains(QStringLiteral("STKCINSI LIKE REPLACE(@P5,'[','[[]')")), qPrintable(lookup));
        QCOMPARE(lookups.first().parameters.at(4).text(), QStringLiteral("A[1%"));
        // The cards are narrowed first, each rule through its own index, then picked as before.
        QVERIFY2(
            lookup.contains(QStringLiteral(
                "Where STOK.STKKOD IN (SELECT STKKOD FROM STKKART WHERE STKKOD=@P3 UNION ALL SELECT "
                "STKBARSTKKOD "
                "FROM STKBARKOD WHERE STKBARKOD=@P4 UNION ALL SELECT STKKOD FROM STKKART WHERE STKCINSI LIKE "
                "REPLACE(@P5,'[','[[]')) AND (STKKOD=@P6 OR ZEO.STKBARKOD=@P7 OR STKCINSI LIKE "
                "REPLACE(@P8,'[','[[]'))")),
            qPrintable(lookup));
        QCOMPARE(lookups.first().parameterTypes(), QList<int>(8, test::tdstype::BigVarChar));

        // The salesperson is one of the shop's: "[A]" names "[A]Lİ" as a prefix, the brackets as they are.
        server.answer(QStringLiteral("SATPLSKART"), textRows({QStringLiteral("SATPLSKOD")}, {{QStringLiteral("[A]Lİ")}}));
        DailySalesReport data(connection);
        dailysales::HeaderFilter filter;
        filter.from = filter.to = QDate(2026, 3, 7);
        filter.startTime = QStringLiteral("08:00");
        filter.endTime = QStringLiteral("18:00");
        filter.salesperson = QStringLiteral("[A]");
        data.openHeaders(filter);
        const test::TdsRequest sentHeaders = server.requestsFor(QStringLiteral("FROM FATFIS")).last();
        const QString headers = sentHeaders.statement;
        // Dates travel as datetime2 values, compared with the server's datetime columns.
        QCOMPARE(sentHeaders.parameterTypes().mid(0, 2), QList<int>(2, test::tdstype::DateTime2N));
        QVERIFY2(headers.contains(QStringLiteral("CONVERT(varchar(5),FATFISSAAT,108)<=@P")),
                 qPrintable(headers));
        QVERIFY2(headers.contains(QStringLiteral("FATFISSATKOD LIKE REPLACE(@P")), qPrintable(headers));

        // A VAT group with two names does not fail the department report (error 512).
        department::Filter days;
        days.from = QDate(2026, 3, 1);
        days.to = QDateTime(QDate(2026, 3, 31), QTime(23, 59));
        DepartmentReport(connection).run(days);
        const QString groups = server.requestsFor(QStringLiteral("GROUP BY STKGENKDVNO")).last().statement;
        QVERIFY2(groups.contains(QStringLiteral("CAST((SELECT TOP 1 KDVKISACIKLAMA FROM ZEO_MASTERV8.dbo.KDVKISIM "
                                                "WHERE KDVKISNO=STKGENKDVNO ORDER BY KDVKISACIKLAMA) AS varchar(8000))")),
                 qPrintable(groups));
    }

    // Whatever the typed text's shape (prefix, contains, a long contains, one the trigram index
    // cannot serve), a keystroke sends the field's one SQL Server statement, prepared, with the
    // depot, the pattern and the department (each as often as the statement names it) as varchar
    // values.
    void searchKeystrokesSendTheFieldsOneStatement_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        const QList<std::pair<QString, SearchField>> fields{
            {QStringLiteral("Edit1"), SearchField::Text},
            {QStringLiteral("Edit3"), SearchField::SpecialCode},
            {QStringLiteral("Edit4"), SearchField::Barcode}};
        for (const auto& [field, kind] : fields)
            for (const QString& typed : {QStringLiteral("süt"), QStringLiteral("%SÜT"),
                                         QStringLiteral("%SÜZME PEYNİR 600"), QStringLiteral("%S_T")})
                QTest::addRow("%s %s", qPrintable(field), qPrintable(typed)) << field << int(kind) << typed;
    }

    void searchKeystrokesSendTheFieldsOneStatement() {
        QFETCH(QString, field);
        QFETCH(int, kind);
        QFETCH(QString, typed);
        RecordingTdsServer server;
        Connection connection(QStringLiteral("search"));
        connection.open(server.settings());
        test::FakeLiveFields fields;
        ManagerLock lock(QString(), 5);
        TBulForm1 window(connection, fields, lock);
        server.clearRecords();
        window.findChild<QLineEdit*>(field)->setText(typed);
        // The statement of a plain prefix: every shape sends that one.
        const QString expected = withWirePlaceholders(
            filteredSearch(SearchField(kind), QStringLiteral("S"), fields.depotText, fields.departmentText)
                .text.sqlServer);
        QList<test::TdsRequest> sent;
        for (const test::TdsRequest& request : server.requests())
            if (request.statement == expected)
                sent << request;
        QCOMPARE(sent.size(), 1);
        QVERIFY(!sent.front().isBatch());
        QCOMPARE(sent.front().procedureId, test::tdsproc::PrepExec);
        const bool inDepartment = SearchField(kind) != SearchField::Barcode;
        QCOMPARE(sent.front().parameterTypes(),
                 QList<int>(expected.count(QStringLiteral("@P")), test::tdstype::BigVarChar));
        QStringList values;
        for (const test::TdsParameter& parameter : sent.front().parameters)
            values << parameter.text();
        QVERIFY2(values.contains(turkishUpper(typed) + QLatin1Char('%')),
                 qPrintable(values.join(QLatin1Char('|'))));
        QVERIFY(values.contains(fields.depotText));
        QCOMPARE(values.contains(fields.departmentText), inDepartment);
    }

    // Lower-case Turkish typing reaches the server upper-cased by the Turkish rules ("I" does not
    // match "İ" under Turkish_CI_AS); a search the server refuses empties the grid and its count.
    void searchSendsTurkishCapitalsAndAFailureClearsTheCount() {
        RecordingTdsServer server;
        server.answer(QStringLiteral("ÇİLEKLİ%"),
                      textRows({QStringLiteral("Kod"), QStringLiteral("Aciklama")},
                               {{QStringLiteral("1"), QStringLiteral("ÇİLEKLİ SÜZME")}}));
        server.answer(QStringLiteral("HATA%"), test::TdsError{1205, QStringLiteral("Deadlock victim.")});
        Connection connection(QStringLiteral("capitals"));
        connection.open(server.settings());
        test::FakeLiveFields fields;
        ManagerLock lock(QString(), 5);
        test::BoxRecorder boxes;
        TBulForm1 window(connection, fields, lock);
        auto* edit = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        auto* status = window.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
        edit->setText(QStringLiteral("çilekli"));
        QStringList sent;
        const QList<test::TdsRequest> requests = server.requests(); // held: the loop reads into it
        for (const test::TdsParameter& parameter : requests.last().parameters)
            sent << parameter.text();
        QVERIFY2(sent.contains(QStringLiteral("ÇİLEKLİ%")), qPrintable(sent.join(QLatin1Char('|'))));
        QVERIFY2(status->currentMessage().startsWith(QLatin1Char('1')), qPrintable(status->currentMessage()));
        edit->setText(QStringLiteral("hata"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(status->currentMessage(), QString());
    }

    // The special code window makes no table in the accounting database: a missing table is
    // named with the script that makes it.
    void specialCodeWindowNamesTheScriptForAMissingTable() {
        RecordingTdsServer server;
        server.answer(QStringLiteral("OBJECT_ID"), textRows({QStringLiteral("Id")}, {{QString()}}));
        Connection connection(QStringLiteral("special"));
        connection.open(server.settings(1));
        TOzelKod1 codes(connection, nullptr);
        try {
            codes.openTable();
            QFAIL("a missing table opened");
        } catch (const AppError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("docs/sql/OzelGrup1.sql")),
                     qPrintable(error.message()));
        }
        for (const test::TdsRequest& request : server.requests())
            QVERIFY2(!request.statement.contains(QStringLiteral("CREATE"), Qt::CaseInsensitive),
                     qPrintable(request.statement));
    }
};

QTEST_MAIN(TestSqlServer)
#include "test_sqlserver.moc"
