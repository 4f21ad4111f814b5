#include "config/AppError.h"
#include "data/Connection.h"
#include "data/ServerAddress.h"
#include "main/PriceLookup.h"
#include "support/ShopFixture.h"
#include "support/TerminalFixture.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QtTest>
#include <atomic>
#include <cstdio>
#include <optional>
#include <sqlite3.h>
#include <thread>

using namespace mirvak;

namespace {

// Counts the waits a connection starts on a locked database, and gives each up at once instead
// of waiting out the busy time-out.
struct BusyWaits {
    static int handler(void* self, int tries) {
        if (tries == 0)
            ++static_cast<BusyWaits*>(self)->started;
        return 0;
    }
    int started = 0;
};

sqlite3* handleOf(Connection& connection) {
    return *static_cast<sqlite3* const*>(connection.database().driver()->handle().data());
}

ConnectionSettings silentServerSettings(quint16 port, int seconds) {
    ConnectionSettings settings;
    settings.sunucu = QStringLiteral("127.0.0.1,%1").arg(port);
    settings.cString1 =
        QStringLiteral("Provider=SQLNCLI10.1;Persist Security Info=False;Connect Timeout=%1;").arg(seconds);
    return settings;
}

} // namespace

class TestScanWaits : public QObject {
    Q_OBJECT

private slots:
    void replacedCompanyFileIsReadAnew();
    void aScanUnderAWritersLockWaitsOnce();
    void anOpenBehindAnotherWaitsNoLongerThanItsTimeout();
};

// A restore or a copy from the office replaces the company file by a rename: the next scan reads
// the new file, not the old one through the handle still open on it.
void TestScanWaits::replacedCompanyFileIsReadAnew() {
    test::TerminalFixture terminal;
    terminal.show();
    terminal.scan(QStringLiteral("8690000000011"));
    QCOMPARE(terminal.price(), 24.9);
    const QString copy = QStringLiteral("restored.sqlite");
    QVERIFY(QFile::copy(test::kShopCompanyFile, copy));
    test::runOnFile(copy, {QStringLiteral("UPDATE STKFIYAT SET STKFIYTUTAR=44.44 WHERE STKFIYSTKKOD='1001' AND "
                                          "STKFIYNO=1")});
    QCOMPARE(std::rename(qPrintable(copy), qPrintable(test::kShopCompanyFile)), 0);
    terminal.scan(QStringLiteral("8690000000011"));
    QCOMPARE(terminal.price(), 44.44);
    QCOMPARE(terminal.boxes.count(), 0);
}

// A writer holds the company database: the scan waits once for it and reports the lock, instead
// of trying a second statement and waiting all over again.
void TestScanWaits::aScanUnderAWritersLockWaitsOnce() {
    test::ShopFixture shop(test::lookupShop());
    PriceLookup lookup(shop.connection);
    QVERIFY(lookup.singleProduct(QStringLiteral("8690000000011"), QStringLiteral("Merkez Depo")));
    BusyWaits waits;
    sqlite3_busy_handler(handleOf(shop.connection), &BusyWaits::handler, &waits);
    {
        QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        writer.setDatabaseName(test::kShopCompanyFile);
        QVERIFY(writer.open());
        QSqlQuery lock(writer);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY_THROWS_EXCEPTION(AppError, lookup.rows(QStringLiteral("8690000000011"), QStringLiteral("Merkez Depo"), 2));
        QCOMPARE(waits.started, 1);
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    // With the lock gone the next scan finds the product.
    QVERIFY(lookup.singleProduct(QStringLiteral("8690000000011"), QStringLiteral("Merkez Depo")));
}

// The snapshot's refresh opening its own connection to a server that does not answer: a scan
// opening meanwhile fails within its own time-out, while the other is still waiting out its own
// longer one, not after it.
void TestScanWaits::anOpenBehindAnotherWaitsNoLongerThanItsTimeout() {
    std::optional<test::SilentServer> server(std::in_place);
    const ConnectionSettings refreshSettings = silentServerSettings(server->port(), 20);
    std::atomic<bool> refreshEnded = false;
    std::thread refresh([&refreshSettings, &refreshEnded] {
        Connection background(QStringLiteral("refresh"));
        try {
            background.open(refreshSettings);
        } catch (const AppError&) {
        }
        refreshEnded = true;
    });
    QVERIFY(server->waitForCaller()); // the refresh waits on the server now
    const ConnectionSettings settings = silentServerSettings(server->port(), 2);
    Connection scan(QStringLiteral("scan"));
    QString message;
    try {
        scan.open(settings);
    } catch (const AppError& error) {
        message = error.message();
    }
    const bool refreshStillWaiting = !refreshEnded;
    server.reset(); // the refresh's call is refused now, and ends
    refresh.join();
    QCOMPARE(message, QStringLiteral("Sunucu 2 saniye içinde yanıt vermedi (%1)").arg(connectionAttemptText(settings)));
    QVERIFY(refreshStillWaiting);
}

QTEST_MAIN(TestScanWaits)
#include "test_scanwaits.moc"
