/*
 * Checks Connection and its helpers with Qt Test; most cases are data-driven, with a _data slot
 * whose rows feed QFETCH. The pure string functions come first: connectionTargetOf reading the
 * provider and time-outs from the first part of the connection string, odbcQuoted and
 * odbcConnectionString building the FreeTDS string, and withPasswordsMasked. Opens against closed
 * ports, silent listeners and a scripted TDS server then check the time-out messages and that the
 * connection ends closed. The SQLite cases create a test::WorkingDir, build firma.sqlite and
 * master.sqlite by relative name, and cover attaching the master, completing an earlier company
 * schema, reopening on use and statements kept across runs.
 */
#include "config/AppError.h"
#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "data/ServerAddress.h"
#include "data/HostSchema.h"
#include "main/PriceLookup.h"
#include "support/TestSupport.h"

#include "support/RecordingTdsServer.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QtTest>

using namespace mirvak;

namespace {

// Makes a database file in the working directory with the given statements.
void makeDatabase(const QString& file, const QStringList& statements) {
    // A fresh UUID name keeps each call's Qt connection apart from any other. The inner braces
    // destroy db before removeDatabase, which Qt expects once no handle to the connection is left.
    // QVERIFY in this void helper records the failure and returns from the helper only, so the
    // calling test carries on.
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
    // Provider=SQLite selects the SQLite backend in any letter case, as the connectionTargetOf
    // rows show. firma and master are bare file names, so SQLite opens them relative to the
    // working directory.
    settings.cString1 = QStringLiteral("Provider=SQLite;Persist Security Info=False;Connect Timeout=10;");
    settings.firma = QStringLiteral("firma.sqlite");
    settings.master = QStringLiteral("master.sqlite");
    return settings;
}

void makeSqliteShop() {
    // Creates one card, code '1', in VAT group 2, and a master row for group 2 whose rate is 10.
    // The attach test reads that 10 back through the card's group.
    makeDatabase(QStringLiteral("firma.sqlite"), companySchemaStatements() << QStringLiteral(
                                                     "INSERT INTO STKKART (STKKOD, STKCINSI, STKGENKDVNO) "
                                                     "VALUES ('1', 'PINAR SÜT 1 LT', 2)"));
    makeDatabase(QStringLiteral("master.sqlite"),
                 masterSchemaStatements() << QStringLiteral("INSERT INTO KDVKISIM VALUES (2, 10, 'GIDA')"));
}

// Filled by keepNote while it is installed as Qt's message handler. Only info messages are kept,
// so warnings and debug output during an open do not change the counts checked.
QStringList g_notes;

void keepNote(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtInfoMsg)
        g_notes << message;
}

// Gives the first column of the first row as an int, or -1 when there is no row. SQLite statements
// in this file go in the second member of the SqlText pair and leave the first empty.
int firstValue(Connection& connection, const QString& statement) {
    QSqlQuery query = connection.exec({QString(), statement});
    return query.next() ? query.value(0).toInt() : -1;
}

} // namespace

class TestConnection : public QObject {
    Q_OBJECT

private slots:
    // The rows set the rules. A missing, non-numeric or negative Connect Timeout gives 15, while 0
    // is kept. The SQLite backend is chosen whatever the letter case, and the provider comes back
    // as written but without the blanks around it. An empty first part gives no provider, not
    // SQLite, and 15.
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
        // Only whether the backend is SQLite is compared; rows that are not SQLite are not told
        // apart further.
        QCOMPARE(target.backend == ConnectionTarget::Backend::SQLite, sqlite);
        QCOMPARE(target.provider, provider);
        QCOMPARE(target.connectTimeout, timeout);
    }

    // Every row expects the value wrapped in one pair of braces with its contents unchanged. So
    // semicolons, equals signs and braces inside the value, an empty value and Turkish letters all
    // come through as they are.
    void odbcQuotedKeepsSeparatorsInside_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("semicolon") << QStringLiteral("a;b") << QStringLiteral("{a;b}");
        QTest::newRow("closing brace") << QStringLiteral("x}y") << QStringLiteral("{x}y}");
        QTest::newRow("equals") << QStringLiteral("p=w") << QStringLiteral("{p=w}");
        QTest::newRow("braces") << QStringLiteral("{a}") << QStringLiteral("{{a}}");
        QTest::newRow("empty") << QString() << QStringLiteral("{}");
        QTest::newRow("Turkish") << QStringLiteral("ŞİFRE") << QStringLiteral("{ŞİFRE}");
    }

    void odbcQuotedKeepsSeparatorsInside() {
        QFETCH(QString, value);
        QFETCH(QString, quoted);
        QCOMPARE(odbcQuoted(value), quoted);
    }

    // Untouched settings supply the rest of the expected text: the database ZEO_DEMO_2020, user sa
    // and Timeout=30. The host and port split at the comma, and the password "p;w}" appears as
    // "{p;w}}".
    void odbcStringCarriesPortAndLogin() {
        ConnectionSettings settings;
        settings.sunucu = QStringLiteral("db.local,1433");
        settings.parola = QStringLiteral("p;w}");
        QCOMPARE(odbcConnectionString(settings),
                 QStringLiteral("DRIVER={FreeTDS};SERVER={db.local};PORT={1433};DATABASE={ZEO_DEMO_2020};"
                                "ClientCharset=UTF-8;UID={sa};PWD={p;w}};Timeout=30;"));
    }

    // The port: named after a comma, the SQL Browser's for an instance, 1433 otherwise; the
    // command time-out of the first part becomes FreeTDS's own statement time-out.
    void odbcStringNamesPortAndTimeout_data() {
        QTest::addColumn<QString>("sunucu");
        QTest::addColumn<QString>("firstPart");
        QTest::addColumn<QString>("server");
        // Only the prefix up to DATABASE= is checked here. The instance row expects no PORT key at
        // all.
        QTest::newRow("bare host") << QStringLiteral("localhost") << QString()
                                   << QStringLiteral("SERVER={localhost};PORT={1433};");
        QTest::newRow("host,port") << QStringLiteral("10.0.0.5,1533") << QString()
                                   << QStringLiteral("SERVER={10.0.0.5};PORT={1533};");
        QTest::newRow("instance") << QStringLiteral("KASA\\SQLEXPRESS") << QString()
                                  << QStringLiteral("SERVER={KASA\\SQLEXPRESS};");
        QTest::newRow("command time-out")
            << QStringLiteral("localhost") << QStringLiteral("Provider=SQLNCLI10.1;Command Timeout=7;")
            << QStringLiteral("SERVER={localhost};PORT={1433};");
    }

    void odbcStringNamesPortAndTimeout() {
        QFETCH(QString, sunucu);
        QFETCH(QString, firstPart);
        QFETCH(QString, server);
        ConnectionSettings settings;
        settings.sunucu = sunucu;
        // Only the command time-out row replaces the first part. The other rows keep the default,
        // whose time-out gives Timeout=30, as the previous test expects.
        if (!firstPart.isEmpty())
            settings.cString1 = firstPart;
        const QString text = odbcConnectionString(settings);
        QVERIFY2(text.startsWith(QStringLiteral("DRIVER={FreeTDS};") + server + QStringLiteral("DATABASE=")),
                 qPrintable(text));
        // The expected Timeout comes from connectionTargetOf on the same first part rather than
        // from a literal, which ties the ODBC string to commandTimeout. That is 30 for the default
        // and whatever Command Timeout=7 is read as for the last row.
        QVERIFY2(
            text.endsWith(
                QStringLiteral(";Timeout=%1;").arg(connectionTargetOf(settings.cString1).commandTimeout)),
            qPrintable(text));
    }

    // Windows login sends the user name and password as well (a domain account over NTLM);
    // only when both are empty does it ask for the logged-in user's single sign-on.
    void windowsLoginCarriesUserAndPassword_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("login");
        // Only the login part varies. A user with an empty password still gets UID and an empty
        // PWD={}, and Trusted_Connection=Yes appears only in the row where both are empty.
        QTest::newRow("domain account") << QStringLiteral("MAGAZA\\kasa1") << QStringLiteral("Gizli1")
                                        << QStringLiteral("UID={MAGAZA\\kasa1};PWD={Gizli1};");
        QTest::newRow("user without password")
            << QStringLiteral("MAGAZA\\kasa1") << QString() << QStringLiteral("UID={MAGAZA\\kasa1};PWD={};");
        QTest::newRow("neither") << QString() << QString() << QStringLiteral("Trusted_Connection=Yes;");
    }

    void windowsLoginCarriesUserAndPassword() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, login);
        ConnectionSettings settings;
        // Setting yetkilendirme to this exact text is what gives the Windows login forms expected
        // below, instead of the UID={sa} of the SQL login.
        settings.yetkilendirme = QStringLiteral("Windows Yetkilendirmesi");
        settings.kullanici = user;
        settings.parola = password;
        QCOMPARE(odbcConnectionString(settings),
                 QStringLiteral("DRIVER={FreeTDS};SERVER={localhost};PORT={1433};DATABASE={ZEO_DEMO_2020};"
                                "ClientCharset=UTF-8;") +
                     login + QStringLiteral("Timeout=30;"));
    }

    // A server that stops answering in the middle of the run: the statement, which reached the
    // server, ends at the command time-out with its error, the connection is closed, and the next
    // statement connects anew. (The run's own time limit is what catches a hang.)
    void statementOnAServerThatStopsAnsweringEndsAfterTheCommandTimeout() {
        test::RecordingTdsServer server;
        // The test relies on requests holding SILENT getting no answer. settings(1) is asked for
        // with the one second that the expected error message names.
        server.answer(QStringLiteral("SILENT"), test::TdsSilence{});
        Connection connection(QStringLiteral("quiet"));
        connection.open(server.settings(1));
        QVERIFY(connection.isOpen());
        try {
            connection.exec({QStringLiteral("SELECT 'SILENT'"), QString()});
            // Reached only if exec returns normally; the time-out has to surface as an AppError.
            QFAIL("a silent statement returned");
        } catch (const AppError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("Sunucu 1 saniye içinde yanıt vermedi; bağlantı yeniden kurulacak"));
        }
        // The statement has to be recorded by the server, so the error came from waiting for an
        // answer and not from failing before sending.
        QVERIFY(!server.requestsFor(QStringLiteral("SELECT 'SILENT'")).isEmpty());
        // The time-out leaves the connection closed, and the next exec opens it again by itself,
        // as the isOpen check after it shows.
        QVERIFY(!connection.isOpen());
        connection.exec({QStringLiteral("SELECT 1"), QString()});
        QVERIFY(connection.isOpen());

        // The look-up's kept statement is bounded the same way.
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 PriceLookup(connection).rows(QStringLiteral("SILENT"), QString(), 2));
        QVERIFY(!connection.isOpen());

        // And a statement inside a transaction.
        QVERIFY_THROWS_EXCEPTION(AppError, connection.execInTransaction(
                                               {{{QStringLiteral("DELETE FROM SILENT"), QString()}, {}}}));
        QVERIFY(!connection.isOpen());
    }

    // Masking replaces the value of a password key, never a word that happens to be the password.
    void driverMessagesKeepTheirWords_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // Masking touches only the value after a password key. The braced value "{S3cr;et}}=}" is
        // replaced whole, and the plain value after Password= up to the next semicolon. "pwd = a"
        // shows the key matched in any letter case with blanks around the equals sign. The driver
        // text has no key and stays as it is.
        const QString unavailable = QStringLiteral(
            "[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist");
        QTest::newRow("driver text") << unavailable << unavailable;
        QTest::newRow("echoed braced value")
            << QStringLiteral("bad string DRIVER={FreeTDS};UID={sa};PWD={S3cr;et}}=};DATABASE={X}")
            << QStringLiteral("bad string DRIVER={FreeTDS};UID={sa};PWD=****;DATABASE={X}");
        QTest::newRow("echoed plain value") << QStringLiteral("Login failed: User ID=sa;Password=Server; x")
                                            << QStringLiteral("Login failed: User ID=sa;Password=****; x");
        QTest::newRow("any letter case") << QStringLiteral("pwd = a") << QStringLiteral("pwd = ****");
    }

    void driverMessagesKeepTheirWords() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(withPasswordsMasked(message), shown);
    }

    // Common words and single letters as passwords: the driver's message reads as it was written.
    void passwordThatIsAWordLeavesTheMessageWhole_data() {
        QTest::addColumn<QString>("password");
        // These passwords also occur inside driver messages as ordinary words or letters, so
        // masking by searching for the password's value would cut into the message text.
        for (const char* password : {"Server", "SQL", "a", "e", "connect", "FreeTDS"})
            QTest::newRow(password) << QString::fromLatin1(password);
    }

    void passwordThatIsAWordLeavesTheMessageWhole() {
        QFETCH(QString, password);
        test::WorkingDir dir;
        ConnectionSettings settings;
        // Port 1 on the loopback address is expected to refuse, so the open fails with the
        // driver's own message. That message has to keep its prefix and carry no mask.
        settings.sunucu = QStringLiteral("127.0.0.1,1");
        settings.parola = password;
        Connection connection(QStringLiteral("word-password"));
        try {
            connection.open(settings);
            QFAIL("connected to a closed port");
        } catch (const AppError& error) {
            QVERIFY2(!error.message().contains(QStringLiteral("****")), qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("[FreeTDS][SQL Server]")),
                     qPrintable(error.message()));
        }
    }

    // A server that accepts the connection and never answers, and an instance that no SQL Browser
    // names: the open fails with the connect time-out's error all the same, and the connection is
    // closed. The silent listener was called: the open waited on it rather than giving up first.
    void silentServerFailsWithinTheConnectTimeout_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("timeout");
        // In the listener rows, %1 is replaced by the SilentServer's port. The instance row has no
        // port and names an instance on 127.0.0.2.
        QTest::newRow("silent listener, 1 s") << QStringLiteral("127.0.0.1,%1") << 1;
        QTest::newRow("silent listener, 2 s") << QStringLiteral("127.0.0.1,%1") << 2;
        QTest::newRow("instance without browser") << QStringLiteral("127.0.0.2\\YOK") << 1;
    }

    void silentServerFailsWithinTheConnectTimeout() {
        QFETCH(QString, server);
        QFETCH(int, timeout);
        // The listener is made for every row, including the instance row, whose settings never
        // point at it.
        const test::SilentServer listener;
        ConnectionSettings settings;
        settings.sunucu = server.contains(QLatin1String("%1")) ? server.arg(listener.port()) : server;
        settings.cString1 =
            QStringLiteral("Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=%1;")
                .arg(timeout);
        Connection connection(QStringLiteral("silent"));
        try {
            connection.open(settings);
            QFAIL("a silent server connected");
        } catch (const AppError& error) {
            // Both kinds of row have to give the same message. It carries the seconds from Connect
            // Timeout and the attempt text that connectionAttemptText gives for these settings.
            QCOMPARE(error.message(), QStringLiteral("Sunucu %1 saniye içinde yanıt vermedi (%2)")
                                          .arg(timeout)
                                          .arg(connectionAttemptText(settings)));
        }
        // Only the rows whose server was built from the listener's port can be checked for a
        // caller.
        if (server.contains(QLatin1String("%1")))
            QVERIFY(listener.waitForCaller(0));
        QVERIFY(!connection.isOpen());
    }

    void sqliteProviderAttachesTheMaster() {
        test::WorkingDir dir;
        makeSqliteShop();
        Connection connection(QStringLiteral("sqlite"));
        connection.open(sqliteSettings());
        // The SQLite provider has to give the SQLite dialect as well as the backend.
        QCOMPARE(connection.dialect(), Dialect::SQLite);
        // The master is reached under the schema name ZEO_MASTERV8 in the same statement as the
        // company tables. So the rate 10 of group 2 comes back beside card '1''s description.
        QSqlQuery query = connection.exec(
            {QString(), QStringLiteral("SELECT STKCINSI, (SELECT KDVKISORAN FROM ZEO_MASTERV8.KDVKISIM WHERE "
                                       "KDVKISNO=STKGENKDVNO) FROM STKKART WHERE STKKOD=:kod")},
            {{QStringLiteral(":kod"), QStringLiteral("1")}});
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("PINAR SÜT 1 LT"));
        QCOMPARE(query.value(1).toDouble(), 10.0);
    }

    // An action that finds the connection closed opens it again with the same settings.
    // A company database of an earlier version (no folded indexes, no trigram indexes, lines that
    // do not carry their card's VAT group, movements in a rowid table without their stock index)
    // gets them on its first open, saying so, and keeps working; later opens find them and say
    // nothing.
    void anEarlierCompanyDatabaseIsCompletedOnOpen() {
        test::WorkingDir dir;
        // The company database is built from its tables alone and then brought to an earlier
        // shape. The two FATHAR columns are dropped, the older indexes are created, STKHAR becomes
        // a plain rowid table with no index, and cards, lines and a barcode are inserted.
        makeDatabase(
            QStringLiteral("firma.sqlite"),
            companyTableStatements()
                << QStringLiteral("ALTER TABLE FATHAR DROP COLUMN FATHARSTKKDVNO")
                << QStringLiteral("ALTER TABLE FATHAR DROP COLUMN FATHARSTKVAR")
                << QStringLiteral(
                       "CREATE INDEX IX_STKKART_STKCINSI_NOCASE ON STKKART (STKCINSI COLLATE NOCASE)")
                << QStringLiteral("CREATE INDEX IX_FATHAR_TAR_TUTAR ON FATHAR (FATHARTAR, FATHARTIPI, FATHARSTKKOD, "
                                  "FATHARREFNO, FATHARKDVTUTAR, FATHARTOPLAMTUT)")
                << QStringLiteral("CREATE INDEX IX_FATHAR_TAR_FIS ON FATHAR (FATHARTAR, FATHARTIPI, FATHARREFNO, "
                                  "FATHARSTKKOD, FATHARKDVTUTAR, FATHARTOPLAMTUT)")
                << QStringLiteral("CREATE INDEX IX_STKKART_KDVNO ON STKKART (STKKOD, STKGENKDVNO)")
                << QStringLiteral("DROP TABLE STKHAR")
                << QStringLiteral("CREATE TABLE STKHAR (STKHARSTKKOD TEXT NOT NULL, STKHARANADEPO TEXT, "
                                  "STKHARGCFLAG INTEGER, STKHARMIKTAR REAL DEFAULT 0)")
                << QStringLiteral("INSERT INTO STKHAR VALUES ('1', 'Ambar', 1, 0.3), ('1', 'Ambar', 1, 0.1), "
                                  "('1', 'Ambar', 1, 0.2), ('1', 'Ambar', 1, 0.1), ('1', 'Ambar', 2, 0.1), "
                                  "('1', NULL, 1, 9)")
                << QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKGENKDVNO) VALUES ('1', 'PINAR SÜT 1 LT', 2), "
                                  "('2', 'İÇİM AYRAN', NULL)")
                << QStringLiteral("INSERT INTO FATHAR (FATHARREFNO, FATHARSTKKOD) VALUES (1, '1'), (1, '2'), (1, 'X')")
                << QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD) VALUES ('8690001', '1')"));
        makeDatabase(QStringLiteral("master.sqlite"), masterSchemaStatements());
        g_notes.clear();
        // The handler goes in before the first open, because the notes are emitted while the open
        // runs.
        const QtMessageHandler previous = qInstallMessageHandler(keepNote);
        {
            Connection connection;
            connection.open(sqliteSettings());
            // Two info notes are expected from the first open, and the first of them names the
            // company file.
            QCOMPARE(g_notes.size(), 2);
            QVERIFY2(g_notes.first().contains(QStringLiteral("firma.sqlite")), qPrintable(g_notes.first()));
            // All three names have to exist in the company file after the open.
            QCOMPARE(firstValue(connection,
                                QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                               "('IX_STKKART_STKCINSI_TR', 'STKCINSIARA', 'STKBARKODARA')")),
                     3);
            // The department report's earlier indexes give way to the one of lines that carry their
            // card's group; the lines already there carry it (a missing card: 0, no group).
            QCOMPARE(firstValue(connection, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE "
                                                           "'IX_FATHAR_TAR%' OR name IN ('IX_STKKART_KDVNO', 'IX_FATHAR_KDV_TAR')")),
                     1);
            QCOMPARE(firstValue(connection,
                                QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='IX_FATHAR_KDV_TAR'")),
                     1);
            QSqlQuery lines = connection.exec(
                {QString(), QStringLiteral("SELECT group_concat(FATHARSTKKOD || ':' || FATHARSTKVAR || ':' || "
                                           "ifnull(FATHARSTKKDVNO, '-'), ' ') FROM (SELECT * FROM FATHAR ORDER BY FATHARSTKKOD)")});
            QVERIFY(lines.next());
            // The lines are sorted by stock code. '1' has a card with group 2, so it gets 1 and 2.
            // '2' has a card with a NULL group, shown as '-'. 'X' has no card, so it gets 0 and no
            // group.
            QCOMPARE(lines.value(0).toString(), QStringLiteral("1:1:2 2:1:- X:0:-"));
            // The search table's row for a lower-case 'süt' has to carry the rowid of card '1',
            // which ties the search rows to the cards by rowid.
            QCOMPARE(firstValue(connection,
                                QStringLiteral("SELECT rowid FROM STKCINSIARA WHERE STKCINSI LIKE '%süt%'")),
                     firstValue(connection, QStringLiteral("SELECT rowid FROM STKKART WHERE STKKOD='1'")));
            // Only barcode '8690001' exists, and it contains '000', so exactly one row is found.
            QCOMPARE(
                firstValue(connection,
                           QStringLiteral("SELECT COUNT(*) FROM STKBARKODARA WHERE STKBARKOD LIKE '%000%'")),
                1);
            // The movements stay where they are; their stock index sums them in ascending order,
            // as the movements of a file of this version are summed (added in their own order they
            // would end one bit higher).
            const QString stock = QStringLiteral("SELECT SUM(STKHARMIKTAR) FROM STKHAR WHERE STKHARSTKKOD='1' AND "
                                                 "STKHARANADEPO='Ambar' AND STKHARGCFLAG=1");
            // The stock filter keeps four rows, 0.3, 0.1, 0.2 and 0.1, leaving out the flag-2 row
            // and the NULL depot. The union's second row sums the same numbers in ascending order,
            // and == requires the two doubles to be exactly equal.
            QSqlQuery sum = connection.exec(
                {QString(), stock + QStringLiteral(" UNION ALL SELECT SUM(column1) FROM (VALUES (0.1), (0.1), (0.2), (0.3))")});
            QVERIFY(sum.next());
            const double summed = sum.value(0).toDouble();
            QVERIFY(sum.next());
            QVERIFY2(summed == sum.value(0).toDouble(), qPrintable(QString::number(summed, 'g', 17)));
            // Column 3 of the EXPLAIN QUERY PLAN row holds the detail text, which has to show the
            // sum read through IX_STKHAR_STOK as a covering index.
            QSqlQuery plan = connection.exec({QString(), QStringLiteral("EXPLAIN QUERY PLAN ") + stock});
            QVERIFY(plan.next());
            QVERIFY2(plan.value(3).toString().contains(QStringLiteral("COVERING INDEX IX_STKHAR_STOK")),
                     qPrintable(plan.value(3).toString()));
        }
        // The notes from the first open are dropped, so the second open, on the now completed
        // file, can be checked for having none.
        g_notes.clear();
        {
            Connection connection;
            connection.open(sqliteSettings());
        }
        // The old handler is restored before the final check, so a failure there does not leave
        // keepNote installed.
        qInstallMessageHandler(previous);
        QVERIFY2(g_notes.isEmpty(), qPrintable(g_notes.join(QLatin1Char('\n'))));
    }

    // The same earlier database where nothing can be written (a full disk, a file made read-only):
    // the open fails with the reason, the file stays as it was, and nothing stays open.
    void anEarlierCompanyDatabaseThatCannotBeWrittenSaysSo() {
        test::WorkingDir dir;
        // Only the tables and one card are created, so the open has to add what is missing and
        // fails where it cannot write.
        makeDatabase(QStringLiteral("firma.sqlite"),
                     companyTableStatements() << QStringLiteral(
                         "INSERT INTO STKKART (STKKOD, STKCINSI) VALUES ('1', 'PINAR SÜT 1 LT')"));
        makeDatabase(QStringLiteral("master.sqlite"), masterSchemaStatements());
        // The file's bytes are taken before the open, so the end can check that the failed attempt
        // left the file byte for byte the same.
        const QByteArray before = dir.readFile(QStringLiteral("firma.sqlite"));
        Connection connection(QStringLiteral("unwritable"));
        try {
            // noRoom lives only inside the try block, so the limit is lifted before the file is
            // read back below.
            const test::FileSizeLimit noRoom(0);
            connection.open(sqliteSettings());
            QFAIL("completed a database that cannot be written");
        } catch (const AppError& error) {
            // Only the prefix is fixed; the reason after it comes from the database.
            QVERIFY2(error.message().startsWith(QStringLiteral("Şema oluşturulamadı: ")),
                     qPrintable(error.message()));
        }
        QVERIFY(!connection.isOpen());
        QCOMPARE(dir.readFile(QStringLiteral("firma.sqlite")), before);
    }

    void aClosedConnectionOpensAgainOnUse() {
        test::WorkingDir dir;
        makeSqliteShop();
        Connection connection(QStringLiteral("reopen"));
        connection.open(sqliteSettings());
        connection.close();
        QVERIFY(!connection.isOpen());
        // A count of 1 from the master's KDVKISIM shows that the reopen attached the master again,
        // not just the company file.
        QSqlQuery query =
            connection.exec({QString(), QStringLiteral("SELECT COUNT(*) FROM ZEO_MASTERV8.KDVKISIM")});
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }

    // A kept statement runs again with the values of each run, is prepared anew on a connection
    // opened again, and a kept statement that no longer runs reports the database's error.
    void keptStatementsRunWithEachRunsValues() {
        test::WorkingDir dir;
        makeSqliteShop();
        Connection connection(QStringLiteral("kept"));
        connection.open(sqliteSettings());
        // Card '2' is added so the kept statement has a second code to find, while '3' matches no
        // card and gives "(none)".
        connection.exec(
            {QString(), QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI) VALUES ('2', 'İÇİM AYRAN')")});
        const SqlText byCode{QString(), QStringLiteral("SELECT STKCINSI FROM STKKART WHERE STKKOD=:kod")};
        // Each call runs the same SqlText through execReused with a new :kod. So the three results
        // show each run's own value, not a result kept from the first run.
        const auto description = [&](const QString& code) {
            const std::shared_ptr<QSqlQuery> query = connection.execReused(byCode, {{QStringLiteral(":kod"), code}});
            return query->next() ? query->value(0).toString() : QStringLiteral("(none)");
        };
        QCOMPARE(description(QStringLiteral("1")), QStringLiteral("PINAR SÜT 1 LT"));
        QCOMPARE(description(QStringLiteral("2")), QStringLiteral("İÇİM AYRAN"));
        QCOMPARE(description(QStringLiteral("3")), QStringLiteral("(none)"));
        connection.close();
        QCOMPARE(description(QStringLiteral("2")), QStringLiteral("İÇİM AYRAN"));
        // After the rename, the kept statement fails with an error naming the old table. The
        // isOpen check at the end shows that a statement error leaves the connection open, unlike
        // the time-out of the silent server.
        connection.exec({QString(), QStringLiteral("ALTER TABLE STKKART RENAME TO ESKIKART")});
        try {
            description(QStringLiteral("1"));
            QFAIL("a statement on a renamed table ran");
        } catch (const AppError& error) {
            QVERIFY2(error.message().contains(QStringLiteral("STKKART")), qPrintable(error.message()));
        }
        QVERIFY(connection.isOpen());
    }

    // The statement kept on SQLite's own handle hands over the same values as Qt's driver: each
    // kind of column and of bound value, with its type and null-ness, again with each run's
    // values, and prepared anew on a connection opened again.
    // A run given up half-read (an exception while its rows were read) does not carry its rows
    // over into the next run of the kept statement.
    void statementOnTheHandleStartsAfreshAfterARunLeftHalfRead() {
        test::WorkingDir dir;
        makeSqliteShop();
        Connection connection(QStringLiteral("halfread"));
        connection.open(sqliteSettings());
        // Card '2' also starts with PINAR, so the first run has a second row that is never read.
        connection.exec({QString(), QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI) VALUES ('2', 'PINAR AYRAN')")});
        const SqlText byPrefix{QString(), QStringLiteral("SELECT STKKOD FROM STKKART WHERE STKCINSI LIKE :metin || '%' "
                                                         "ORDER BY STKKOD")};
        SqliteStatement& first = connection.execReusedOnHandle(byPrefix, {{QStringLiteral(":metin"), QStringLiteral("PINAR")}});
        QVERIFY(first.next());
        QCOMPARE(first.value(0).toString(), QStringLiteral("1"));
        // The second run uses 'X', which matches no card. It has to give no row and no error, so
        // the first run's unread row '2' does not show up in it.
        SqliteStatement& second = connection.execReusedOnHandle(byPrefix, {{QStringLiteral(":metin"), QStringLiteral("X")}});
        QVERIFY(!second.next());
        QVERIFY(second.error().isEmpty());
        second.finish();
    }

    void statementOnTheHandleReadsAsQtDoes() {
        test::WorkingDir dir;
        makeSqliteShop();
        Connection connection(QStringLiteral("handle"));
        connection.open(sqliteSettings());
        // The columns cover each kind of value: text, integer and real from the table and as
        // literals, an empty string, NULL, a blob, bound integer, double, text, empty and null
        // strings, and a value from the attached master. :metin is used twice, in the column list
        // and in the filter.
        const QString text = QStringLiteral(
            "SELECT STKKOD, STKCINSI, STKGENKDVNO, 2.5, '', NULL, x'00ff', :tam, :ondalik, :metin, :bos, :yok, "
            "(SELECT KDVKISORAN FROM ZEO_MASTERV8.KDVKISIM) FROM STKKART WHERE STKCINSI LIKE :metin || '%'");
        const SqlText statement{QString(), text};
        const auto bindings = [](const QString& typed) {
            return SqlBindings{{QStringLiteral(":tam"), 7},           {QStringLiteral(":ondalik"), 1.25},
                               {QStringLiteral(":metin"), typed},     {QStringLiteral(":bos"), QStringLiteral("")},
                               {QStringLiteral(":yok"), QString()}};
        };
        // "PINAR S" and "PINAR SÜT" both match only card '1'. Before the "X" pass the connection
        // is closed, so both statements are prepared anew, and they have to agree on finding
        // nothing.
        for (const QString& typed : {QStringLiteral("PINAR S"), QStringLiteral("PINAR SÜT"), QStringLiteral("X")}) {
            if (typed == QLatin1String("X"))
                connection.close();
            QSqlQuery qt = connection.exec(statement, bindings(typed));
            SqliteStatement& direct = connection.execReusedOnHandle(statement, bindings(typed));
            const bool found = qt.next();
            QCOMPARE(direct.next(), found);
            for (int column = 0; found && column < qt.record().count(); ++column) {
                const QVariant expected = qt.value(column);
                const QVariant actual = direct.value(column);
                // Type, null-ness and value all have to match. The toString check below also
                // catches an empty string read back as a null one, or the reverse.
                QVERIFY2(actual.metaType() == expected.metaType() && actual.isNull() == expected.isNull() &&
                             actual == expected,
                         qPrintable(QStringLiteral("column %1: %2 %3, Qt gives %4 %5")
                                        .arg(column)
                                        .arg(QLatin1String(actual.typeName()), actual.toString(),
                                             QLatin1String(expected.typeName()), expected.toString())));
                QCOMPARE(actual.toString().isNull(), expected.toString().isNull());
            }
            // At most one card matches, so after that row the handle has to report the end with no
            // error.
            QVERIFY(!direct.next());
            QVERIFY(direct.error().isEmpty());
            direct.finish();
        }
        QVERIFY(connection.isOpen());
        connection.exec({QString(), QStringLiteral("ALTER TABLE STKKART RENAME TO ESKIKART")});
        // On the handle, the renamed table does not throw. The failure shows as no row and an
        // error text naming STKKART.
        SqliteStatement& renamed = connection.execReusedOnHandle(statement, bindings(QStringLiteral("P")));
        QVERIFY(!renamed.next());
        QVERIFY2(renamed.error().contains(QStringLiteral("STKKART")), qPrintable(renamed.error()));
        renamed.finish();
    }

    void missingDatabaseFilesFail_data() {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("named");
        // In each row, one file name is replaced by yok.sqlite, which is never created, and the
        // error has to name it.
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
        // The bare name is looked up in the working directory, so an open that had created an
        // empty file would fail here.
        QVERIFY(!QFileInfo::exists(named)); // not created by the attempt
    }

    void statementErrorsBecomeAppErrors() {
        test::WorkingDir dir;
        makeSqliteShop();
        Connection connection(QStringLiteral("errors"));
        connection.open(sqliteSettings());
        // A statement on a table that does not exist throws AppError, and the connection stays
        // open for the next statement.
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 connection.exec({QString(), QStringLiteral("SELECT * FROM YOKTABLO")}));
        QVERIFY(connection.isOpen());
    }

    // A closed port fails the open (the run's own time limit is what catches a hang), and the
    // error never carries the password.
    void unreachableServerFailsQuicklyWithoutThePassword() {
        test::WorkingDir dir;
        ConnectionSettings settings;
        settings.sunucu = QStringLiteral("127.0.0.1,1");
        // The password holds a semicolon and an equals sign, the separators of a connection
        // string. The check below looks only for its first four characters.
        settings.parola = QStringLiteral("S3cr;et=");
        settings.cString1 =
            QStringLiteral("Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=2;");
        Connection connection(QStringLiteral("closed-port"));
        try {
            connection.open(settings);
            QFAIL("connected to a closed port");
        } catch (const AppError& error) {
            QVERIFY(!error.message().isEmpty());
            QVERIFY2(!error.message().contains(QStringLiteral("S3cr")), qPrintable(error.message()));
        }
        // Even though the open failed, the connection keeps the SQL Server dialect that this first
        // part selects, and it is not left open.
        QCOMPARE(connection.dialect(), Dialect::SqlServer);
        QVERIFY(!connection.isOpen());
    }
};

// QTEST_GUILESS_MAIN gives a main that runs every private slot without a GUI application. The moc
// include supplies the Q_OBJECT code for this class, which is defined in the .cpp file.
QTEST_GUILESS_MAIN(TestConnection)
#include "test_connection.moc"
