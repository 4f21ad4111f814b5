// A store's server is not always there: it restarts at night, a DBA kills idle sessions, a switch
// drops a cable for a second, a statement stalls. Through the real QODBC + FreeTDS driver against
// the recording stand-in, the terminal opens a new connection by itself and goes on.

#include "config/AppError.h"
#include "data/Connection.h"
#include "data/LinkFailure.h"
#include "main/Anaform1.h"
#include "main/PriceLookup.h"
#include "main/Snapshot.h"
#include "main/StatusPanels.h"
#include "support/RecordingTdsServer.h"
#include "support/ShopFixture.h"
#include "support/StandInAnswers.h"
#include "support/TerminalFixture.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <chrono>

using namespace mirvak;
using test::RecordingTdsServer;
using test::TdsRows;

namespace {

const QString kLookupPart = QStringLiteral(" AS Barkod,");

// Many rows: more than one packet of the answer.
TdsRows manyRows() {
    TdsRows rows{{{QStringLiteral("A"), 50}, {QStringLiteral("B"), 50}}, {}};
    for (int i = 0; i < 500; ++i)
        rows.rows << QStringList{QString::number(i), QString(40, QLatin1Char('x'))};
    return rows;
}

// The stand-in answers the look-up with the card, cut off once when `cutOnce` is set.
void answerLookups(RecordingTdsServer& server, std::atomic<bool>& cutOnce) {
    server.answer(kLookupPart, [&cutOnce](const test::TdsRequest& request) -> test::TdsAnswer {
        const TdsRows rows = test::lookupRows(QStringLiteral("PINAR SÜT"), request.statement);
        if (cutOnce.exchange(false))
            return test::TdsCut{rows, 0};
        return rows;
    });
}

int lookupsSent(const RecordingTdsServer& server) {
    return int(server.requestsFor(kLookupPart).size());
}

} // namespace

class TestServerRestart : public QObject {
    Q_OBJECT

private slots:
    // What FreeTDS says for each way a server goes away, told apart in one place: the link lost
    // (worth a new connection), a server that kept silent, and a server's own refusal.
    void driverFailuresAreToldApart_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("expected");
        QTest::newRow("first statement on a socket the server closed") << "closed" << int(LinkFailure::Lost);
        QTest::newRow("every statement after it") << "closed twice" << int(LinkFailure::Lost);
        QTest::newRow("rows cut half way") << "cut" << int(LinkFailure::Lost);
        QTest::newRow("rows cut, then the next statement") << "after cut" << int(LinkFailure::Lost);
        QTest::newRow("stalled past the command time-out") << "stall" << int(LinkFailure::TimedOut);
        QTest::newRow("the server refuses the statement") << "refused" << int(LinkFailure::None);
    }

    void driverFailuresAreToldApart() {
        QFETCH(QString, fault);
        QFETCH(int, expected);
        RecordingTdsServer server;
        server.answer(QStringLiteral("SELECT ROWS"), test::TdsCut{manyRows(), 20});
        server.answer(QStringLiteral("WAITFOR"), test::TdsSilence{});
        server.answer(QStringLiteral("NO_SUCH_TABLE"), test::TdsError{});
        Connection connection(QStringLiteral("told"));
        connection.open(server.settings(1));
        QSqlDatabase db = connection.database();
        const auto run = [&db](const QString& statement) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            if (query.exec(statement))
                while (query.next()) {
                }
            const QString said =
                query.lastError().databaseText() + QLatin1Char(' ') + sqlStatesOf(query).join(QLatin1Char(','));
            return std::make_pair(linkFailureOf(query), said);
        };
        if (fault.startsWith(QLatin1String("closed")))
            server.closeConnections();
        if (fault == QLatin1String("closed twice") || fault == QLatin1String("after cut"))
            run(fault == QLatin1String("after cut") ? QStringLiteral("SELECT ROWS") : QStringLiteral("SELECT 1"));
        const QString statement = fault == QLatin1String("cut")     ? QStringLiteral("SELECT ROWS")
                                  : fault == QLatin1String("stall")   ? QStringLiteral("WAITFOR DELAY '01:00'")
                                  : fault == QLatin1String("refused") ? QStringLiteral("SELECT * FROM NO_SUCH_TABLE")
                                                                      : QStringLiteral("SELECT 2");
        const auto [failure, said] = run(statement);
        qInfo().noquote() << fault << "->" << said;
        QVERIFY2(int(failure) == expected, qPrintable(said));
    }

    // A connection the server closed while it was idle (a night's restart): the next statement
    // finds the link gone and runs on a new connection; the one after needs no other.
    void statementAfterAnIdleCloseRunsOnANewConnection() {
        RecordingTdsServer server;
        std::atomic<bool> cutOnce = false;
        answerLookups(server, cutOnce);
        Connection connection(QStringLiteral("idle"));
        connection.open(server.settings(1));
        QCOMPARE(PriceLookup(connection).rows(QStringLiteral("8690001"), QStringLiteral("1"), 2).size(),
                 std::size_t(1));
        server.closeConnections();
        for (int scan = 0; scan < 2; ++scan) {
            const std::vector<StockRow> found =
                PriceLookup(connection).rows(QStringLiteral("8690001"), QStringLiteral("1"), 2);
            QCOMPARE(found.size(), std::size_t(1));
            QCOMPARE(found.front().price(1000000), std::optional<double>(12.5));
        }
        QCOMPARE(server.logins().size(), 2);
    }

    // Rows cut half way (the server killed mid-result) are read again on a new connection before
    // anything is shown.
    void lookUpCutMidResultIsReadAgainOnANewConnection() {
        RecordingTdsServer server;
        std::atomic<bool> cutOnce = false;
        answerLookups(server, cutOnce);
        Connection connection(QStringLiteral("cut"));
        connection.open(server.settings(1));
        PriceLookup lookup(connection);
        QVERIFY(lookup.singleProduct(QStringLiteral("8690001"), QStringLiteral("1")));
        cutOnce = true;
        const std::optional<StockRow> found = lookup.singleProduct(QStringLiteral("8690001"), QStringLiteral("1"));
        QVERIFY(found);
        QCOMPARE(found->aciklama, QStringLiteral("PINAR SÜT"));
        QCOMPARE(found->price(1000000), std::optional<double>(12.5));
        QCOMPARE(server.logins().size(), 2);
        QVERIFY(!cutOnce);
    }

    // A statement that stalls is not sent again at once: the time-out is reported and the next
    // action opens a new connection.
    void stalledStatementIsNotRetried() {
        RecordingTdsServer server;
        server.answer(QStringLiteral("WAITFOR"), test::TdsSilence{});
        Connection connection(QStringLiteral("stalled"));
        connection.open(server.settings(1));
        QVERIFY_THROWS_EXCEPTION(LinkError, connection.exec({QStringLiteral("WAITFOR DELAY '01:00'"), QString()}));
        QCOMPARE(server.requestsFor(QStringLiteral("WAITFOR")).size(), 1);
        QVERIFY(!connection.isOpen());
        QVERIFY(connection.exec({QStringLiteral("SELECT 1"), QString()}).isActive());
        QCOMPARE(server.logins().size(), 2);
    }

    // While the server restarts (connections refused), the look-up answers from the snapshot and
    // asks the server again only every few seconds; once it answers, the terminal is back on it.
    void lookUpAnswersFromSnapshotWhileTheServerRestarts() {
        test::ShopFixture shop(test::lookupShop());
        const QString snapshot = shop.dir.filePath(QStringLiteral("fiyatlar.sqlite"));
        writeSnapshot(shop.connection, QStringLiteral("Merkez Depo"), snapshot);
        RecordingTdsServer server;
        std::atomic<bool> cutOnce = false;
        answerLookups(server, cutOnce);
        Connection connection(QStringLiteral("restart"));
        connection.open(server.settings(1));
        PriceLookup lookup(connection);
        lookup.useSnapshot(snapshot);
        auto now = std::chrono::steady_clock::now();
        lookup.setClock([&now] { return now; });
        const auto priceOf = [&lookup](const QString& text) {
            const std::optional<StockRow> row = lookup.singleProduct(text, QStringLiteral("Merkez Depo"));
            return row ? row->price(1000000).value_or(-1.0) : -1.0;
        };
        QCOMPARE(priceOf(QStringLiteral("8690001")), 12.5);

        server.stopListening();
        server.closeConnections();
        QCOMPARE(priceOf(QStringLiteral("1001")), 24.90); // the snapshot's price of the shop's apple
        QVERIFY(lookup.answeredFromSnapshotOf());
        const int sent = lookupsSent(server);

        QVERIFY(server.listenAgain());
        now += std::chrono::seconds(2);
        QCOMPARE(priceOf(QStringLiteral("1001")), 24.90);
        QCOMPARE(server.logins().size(), 1); // not asked again yet
        now += std::chrono::seconds(1);
        QCOMPARE(priceOf(QStringLiteral("8690001")), 12.5);
        QVERIFY(!lookup.answeredFromSnapshotOf());
        QCOMPARE(server.logins().size(), 2);
        QCOMPARE(lookupsSent(server), sent + 1);
    }

    // Through the main window: after the server closed the terminal's connection, a scan shows
    // the price, not a box.
    void terminalShowsThePriceAfterTheServerClosedItsConnection() {
        RecordingTdsServer server;
        std::atomic<bool> cutOnce = false;
        answerLookups(server, cutOnce);
        test::TerminalFixture terminal(std::nullopt);
        server.settings(1).writeBack(terminal.dir.filePath(ConnectionSettings::filePath()));
        terminal.show();
        terminal.scan(QStringLiteral("8690001"));
        QCOMPARE(terminal.price(), 12.5);
        server.closeConnections();
        terminal.scan(QStringLiteral("8690001"));
        QCOMPARE(terminal.memo(), QStringLiteral("PINAR SÜT"));
        QCOMPARE(terminal.price(), 12.5);
        cutOnce = true;
        terminal.scan(QStringLiteral("8690001"));
        QCOMPARE(terminal.price(), 12.5);
        QCOMPARE(terminal.boxes.count(), 0);
        QVERIFY(terminal.entry()->text().isEmpty());
    }
};

QTEST_MAIN(TestServerRestart)
#include "test_serverrestart.moc"
