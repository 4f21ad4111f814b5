#include "config/AppError.h"
#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "data/HostSchema.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

using namespace mirvak;

namespace {

// Makes a database file in the working directory with the given statements.
void makeDatabase(const QString& file, const QStringList& statements) {
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        QVERIFY(db.open());
        createSchema(db, statements);
    }
    QSqlDatabase::removeDatabase(name);
}

ConnectionSettings sqliteSettings() {
    ConnectionSettings settings;
    settings.cString1 = QStringLiteral("Provider=SQLite;Persist Security Info=False;Connect Timeout=10;");
    settings.firma = QStringLiteral("firma.sqlite");
    settings.master = QStringLiteral("master.sqlite");
    return settings;
}

void makeSqliteShop() {
    makeDatabase(QStringLiteral("firma.sqlite"), companySchemaStatements() << QStringLiteral(
                                                     "INSERT INTO STKKART (STKKOD, STKCINSI, STKGENKDVNO) "
                                                     "VALUES ('1', 'PINAR SÜT 1 LT', 2)"));
    makeDatabase(QStringLiteral("master.sqlite"),
                 masterSchemaStatements() << QStringLiteral("INSERT INTO KDVKISIM VALUES (2, 10, 'GIDA')"));
}

QStringList g_notes;

void keepNote(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtInfoMsg)
        g_notes << message;
}

int firstValue(Connection& connection, const QString& statement) {
    QSqlQuery query = connection.exec({QString(), statement});
    return query.next() ? query.value(0).toInt() : -1;
}

} // namespace

class TestConnection : public QObject {
    Q_OBJECT

private slots:
    void connectionTargetOfReadsProviderAndTimeout_data() {
        QTest::addColumn<QString>("firstPart");
        QTest::addColumn<bool>("sqlite");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<int>("timeout");
        QTest::newRow("default SQL login")
            << QStringLiteral("Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=10;") << false
            << QStringLiteral("SQLNCLI10.1") << 10;
        QTest::newRow("default Windows login")
            << QStringLiteral(
                   "Provider=SQLNCLI10.1;Integrated Security=SSPI;Persist Security Info=False;Connect "
                   "Timeout=10;")
            << false << QStringLiteral("SQLNCLI10.1") << 10;
        QTest::newRow("sqlite any case")
            << QStringLiteral("provider=sqlite;") << true << QStringLiteral("sqlite") << 15;
        QTest::newRow("blanks around") << QStringLiteral(" Provider = MSOLEDBSQL ; Connect Timeout = 3 ")
                                       << false << QStringLiteral("MSOLEDBSQL") << 3;
        QTest::newRow("timeout not a number") << QStringLiteral("Provider=SQLite;Connect Timeout=abc;")
                                              << true << QStringLiteral("SQLite") << 15;
        QTest::newRow("negative timeout") << QStringLiteral("Provider=SQLOLEDB;Connect Timeout=-1") << false
                                          << QStringLiteral("SQLOLEDB") << 15;
        QTest::newRow("empty") << QString() << false << QString() << 15;
        QTest::newRow("no provider") << QStringLiteral("Persist Security Info=False;Connect Timeout=0;")
                                     << false << QString() << 0;
    }

    void connectionTargetOfReadsProviderAndTimeout() {
        QFETCH(QString, firstPart);
        QFETCH(bool, sqlite);
        QFETCH(QString, provider);
        QFETCH(int, timeout);
        const ConnectionTarget target = connectionTargetOf(firstPart);
        QCOMPARE(target.backend == ConnectionTarget::Backend::SQLite, sqlite);
        QCOMPARE(target.provider, provider);
        QCOMPARE(target.connectTimeout, timeout);
    }

    void odbcQuotedKeepsSeparatorsInside_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("semicolon") << QStringLiteral("a;b") << QStringLiteral("{a;b}");
        QTest::newRow("closing brace") << QStringLiteral("x}y") << QStringLiteral("{x}}y}");
        QTest::newRow("equals") << QStringLiteral("p=w") << QStringLiteral("{p=w}");
        QTest::newRow("braces") << QStringLiteral("{a}") << QStringLiteral("{{a}}}");
        QTest::newRow("empty") << QString() << QStringLiteral("{}");
        QTest::newRow("Turkish") << QStringLiteral("ŞİFRE") << QStringLiteral("{ŞİFRE}");
    }

    void odbcQuotedKeepsSeparatorsInside() {
        QFETCH(QString, value);
        QFETCH(QString, quoted);
        QCOMPARE(odbcQuoted(value), quoted);
    }

    void odbcStringCarriesPortAndLogin() {
        ConnectionSettings settings;
        settings.sunucu = QStringLiteral("db.local,1433");
        settings.parola = QStringLiteral("p;w}");
        QCOMPARE(odbcConnectionString(settings),
                 QStringLiteral("DRIVER={FreeTDS};SERVER={db.local};PORT={1433};DATABASE={ZEO_DEMO_2020};"
                                "ClientCharset=UTF-8;UID={sa};PWD={p;w}}};"));
        settings.yetkilendirme = QStringLiteral("Windows Yetkilendirmesi");
        const QString windows = odbcConnectionString(settings);
        QVERIFY(windows.contains(QStringLiteral("Trusted_Connection=Yes")));
        QVERIFY(!windows.contains(QStringLiteral("PWD=")));
    }

    void sqliteProviderAttachesTheMaster() {
        test::WorkingDir dir;
        makeSqliteShop();
        Connection connection(QStringLiteral("sqlite"));
        connection.open(sqliteSettings());
        QCOMPARE(connection.dialect(), Dialect::SQLite);
        QSqlQuery query = connection.exec(
            {QString(), QStringLiteral("SELECT STKCINSI, (SELECT KDVKISORAN FROM ZEO_MASTERV8.KDVKISIM WHERE "
                                       "KDVKISNO=STKGENKDVNO) FROM STKKART WHERE STKKOD=:kod")},
            {{QStringLiteral(":kod"), QStringLiteral("1")}});
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("PINAR SÜT 1 LT"));
        QCOMPARE(query.value(1).toDouble(), 10.0);
    }

    // An action that finds the connection closed opens it again with the same settings.
    // A company database of an earlier version (no folded indexes, no trigram indexes) gets them
    // on its first open, saying so, and keeps working; later opens find them and say nothing.
    void anEarlierCompanyDatabaseIsCompletedOnOpen() {
        test::WorkingDir dir;
        makeDatabase(QStringLiteral("firma.sqlite"),
                     companyTableStatements()
                         << QStringLiteral("CREATE INDEX IX_STKKART_STKCINSI_NOCASE ON STKKART (STKCINSI COLLATE NOCASE)")
                         << QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI) VALUES ('1', 'PINAR SÜT 1 LT'), "
                                           "('2', 'İÇİM AYRAN')")
                         << QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD) VALUES ('8690001', '1')"));
        makeDatabase(QStringLiteral("master.sqlite"), masterSchemaStatements());
        g_notes.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepNote);
        {
            Connection connection;
            connection.open(sqliteSettings());
            QCOMPARE(g_notes.size(), 2);
            QVERIFY2(g_notes.first().contains(QStringLiteral("firma.sqlite")), qPrintable(g_notes.first()));
            QCOMPARE(firstValue(connection, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                                        "('IX_STKKART_STKCINSI_TR', 'STKCINSIARA', 'STKBARKODARA')")),
                     3);
            QCOMPARE(firstValue(connection, QStringLiteral("SELECT rowid FROM STKCINSIARA WHERE STKCINSI LIKE '%süt%'")),
                     firstValue(connection, QStringLiteral("SELECT rowid FROM STKKART WHERE STKKOD='1'")));
            QCOMPARE(firstValue(connection, QStringLiteral("SELECT COUNT(*) FROM STKBARKODARA WHERE STKBARKOD LIKE '%000%'")), 1);
        }
        g_notes.clear();
        {
            Connection connection;
            connection.open(sqliteSettings());
        }
        qInstallMessageHandler(previous);
        QVERIFY2(g_notes.isEmpty(), qPrintable(g_notes.join(QLatin1Char('\n'))));
    }

    void aClosedConnectionOpensAgainOnUse() {
        test::WorkingDir dir;
        makeSqliteShop();
        Connection connection(QStringLiteral("reopen"));
        connection.open(sqliteSettings());
        connection.close();
        QVERIFY(!connection.isOpen());
        QSqlQuery query =
            connection.exec({QString(), QStringLiteral("SELECT COUNT(*) FROM ZEO_MASTERV8.KDVKISIM")});
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }

    void missingDatabaseFilesFail_data() {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("named");
        QTest::newRow("company") << QStringLiteral("yok.sqlite") << QStringLiteral("master.sqlite")
                                 << QStringLiteral("yok.sqlite");
        QTest::newRow("master") << QStringLiteral("firma.sqlite") << QStringLiteral("yok.sqlite")
                                << QStringLiteral("yok.sqlite");
    }

    void missingDatabaseFilesFail() {
        QFETCH(QString, firma);
        QFETCH(QString, master);
        QFETCH(QString, named);
        test::WorkingDir dir;
        makeSqliteShop();
        ConnectionSettings settings = sqliteSettings();
        settings.firma = firma;
        settings.master = master;
        Connection connection(QStringLiteral("missing"));
        try {
            connection.open(settings);
            QFAIL("opened a missing database");
        } catch (const AppError& error) {
            QVERIFY2(error.message().contains(named), qPrintable(error.message()));
        }
        QVERIFY(!connection.isOpen());
        QVERIFY(!QFileInfo::exists(named)); // not created by the attempt
    }

    void statementErrorsBecomeAppErrors() {
        test::WorkingDir dir;
        makeSqliteShop();
        Connection connection(QStringLiteral("errors"));
        connection.open(sqliteSettings());
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 connection.exec({QString(), QStringLiteral("SELECT * FROM YOKTABLO")}));
        QVERIFY(connection.isOpen());
    }

    // A server that does not answer fails within the connect time-out, and the error never
    // carries the password.
    void unreachableServerFailsQuicklyWithoutThePassword() {
        test::WorkingDir dir;
        ConnectionSettings settings;
        settings.sunucu = QStringLiteral("127.0.0.1,1");
        settings.parola = QStringLiteral("S3cr;et=");
        settings.cString1 =
            QStringLiteral("Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=2;");
        Connection connection(QStringLiteral("closed-port"));
        QElapsedTimer timer;
        timer.start();
        try {
            connection.open(settings);
            QFAIL("connected to a closed port");
        } catch (const AppError& error) {
            QVERIFY(!error.message().isEmpty());
            QVERIFY2(!error.message().contains(QStringLiteral("S3cr")), qPrintable(error.message()));
        }
        QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(connection.dialect(), Dialect::SqlServer);
        QVERIFY(!connection.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "test_connection.moc"
