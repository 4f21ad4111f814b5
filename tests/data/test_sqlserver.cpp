// The SQL Server path through the real QODBC + FreeTDS driver, against the recording stand-in.

#include "config/AppError.h"
#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "main/PriceLookup.h"
#include "support/RecordingTdsServer.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QtTest>

using namespace mirvak;
using test::RecordingTdsServer;
using test::TdsColumn;
using test::TdsRows;

namespace {

ConnectionSettings standInSettings(const RecordingTdsServer& server) {
    ConnectionSettings settings;
    settings.sunucu = server.address();
    settings.cString1 = QStringLiteral(
        "Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=5;Command Timeout=1;");
    settings.cString2 = settings.cString1;
    return settings;
}

// The look-up's select list as the stand-in answers it: one card.
TdsRows lookupRows(const QString& description) {
    QList<TdsColumn> columns;
    for (const char* name : {"Barkod", "Kod", "Aciklama", "Birim", "Miktar", "OzelKod", "OzelKod2", "OzelKod3",
                             "OzelKod4", "OzelKod5", "Kdv", "Fiyat1", "Fiyat2", "Fiyat3", "KatSayi"})
        columns << TdsColumn{QString::fromLatin1(name), 50};
    return {columns,
            {{QStringLiteral("8690001"), QStringLiteral("1"), description, QStringLiteral("ADET"), QStringLiteral("5"),
              QString(), QString(), QString(), QString(), QString(), QStringLiteral("10"), QStringLiteral("12.5"),
              QStringLiteral("12.5"), QString(), QStringLiteral("1")}}};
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
    }

    void serverSettingReachesTheListener() {
        QFETCH(quint16, listenOn);
        QFETCH(QString, sunucu);
        RecordingTdsServer server(listenOn);
        if (!server.listening())
            QSKIP("port 1433 is taken or not open to this user");
        ConnectionSettings settings = standInSettings(server);
        settings.sunucu = sunucu.contains(QLatin1String("%1")) ? sunucu.arg(server.port()) : sunucu;
        Connection connection(QStringLiteral("reach"));
        connection.open(settings);
        QCOMPARE(server.logins().size(), 1);
        QCOMPARE(server.logins().first().database, QStringLiteral("ZEO_DEMO_2020"));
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
        ConnectionSettings settings = standInSettings(server);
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
        ConnectionSettings settings = standInSettings(server);
        settings.yetkilendirme = QStringLiteral("Windows Yetkilendirmesi");
        settings.kullanici = user;
        settings.parola = QStringLiteral("Gizli1");
        Connection connection(QStringLiteral("windows"));
        try {
            connection.open(settings);
            QFAIL("the stand-in takes no Windows login");
        } catch (const AppError& error) {
            if (!ntlm)
                QVERIFY2(error.message().contains(QStringLiteral("ALAN\\kullanıcı")), qPrintable(error.message()));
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
        ConnectionSettings settings = standInSettings(server);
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
        connection.open(standInSettings(server));
        PriceLookup lookup(connection);
        for (const QString& entry : {QStringLiteral("₺"), QStringLiteral("süt 😀"), QStringLiteral("МОЛОКО")})
            QVERIFY(lookup.rows(entry, QStringLiteral("1"), 2).empty());
        QVERIFY_THROWS_EXCEPTION(AppError, connection.exec({QStringLiteral("SELECT 1 WHERE 'a'=:p"), QString()},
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

    // A connection the driver has given up on ("Invalid cursor state") is opened again by the
    // next statement.
    void aConnectionLeftInAnInvalidCursorStateOpensAgain() {
        RecordingTdsServer server;
        server.answer(QStringLiteral("FROM STKBARKOD"), lookupRows(QStringLiteral("PINAR SÜT")));
        Connection connection(QStringLiteral("cursor"));
        connection.open(standInSettings(server));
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
        connection.open(standInSettings(server));
        QElapsedTimer timer;
        timer.start();
        try {
            connection.exec({QStringLiteral("WAITFOR DELAY '01:00'"), QString()});
            QFAIL("a stalled statement returned");
        } catch (const AppError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("Sunucu 1 saniye içinde yanıt vermedi; bağlantı yeniden kurulacak"));
        }
        QVERIFY2(timer.elapsed() >= 900 && timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
        bool cancelled = false;
        for (const test::TdsRequest& request : server.requests())
            cancelled = cancelled || request.kind == test::TdsRequest::Kind::Attention;
        QVERIFY(cancelled);
        QCOMPARE(PriceLookup(connection).rows(QStringLiteral("1"), QStringLiteral("1"), 2).size(), std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestSqlServer)
#include "test_sqlserver.moc"
