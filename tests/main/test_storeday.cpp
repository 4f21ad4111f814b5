// A store's day in minutes: a scanner scans one barcode a second through the real main window
// while the SQL Server stand-in (through QODBC + FreeTDS) kills the idle session, cuts a result
// half way, restarts (refusing connections, then accepting them again) and stalls once past the
// command time-out. The seconds are the look-up's own clock, one per scan, so the day runs as
// fast as the scans do; only the stall waits for the driver's real time-out.
//
// The suite runs one cycle of faults (30 scans); tools/soak.sh runs many (MIRVAK_SOAK_SCANS) and
// prints the report. Goal: no wrong price, at most one box per fault, back on the server within
// 5 s of its return.

#include "main/Anaform1.h"
#include "main/PriceLookup.h"
#include "main/Snapshot.h"
#include "support/RecordingTdsServer.h"
#include "support/ShopFixture.h"
#include "support/StandInAnswers.h"
#include "support/TerminalFixture.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <map>

using namespace mirvak;

namespace {

const QString kDepot = QStringLiteral("Merkez Depo");
const QString kLookupPart = QStringLiteral(" AS Barkod,");

// One cycle of the day: the second (scan) of each fault within it.
constexpr int kCycle = 30;
enum class Fault { None, IdleKill, Cut, RestartBegins, RestartEnds, Stall };
Fault faultAt(int second) {
    switch (second % kCycle) {
    case 4: return Fault::IdleKill;
    case 9: return Fault::Cut;
    case 14: return Fault::RestartBegins;
    case 20: return Fault::RestartEnds;
    case 25: return Fault::Stall;
    default: return Fault::None;
    }
}

const char* faultName(Fault fault) {
    switch (fault) {
    case Fault::IdleKill: return "idle session killed";
    case Fault::Cut: return "result cut half way";
    case Fault::RestartBegins:
    case Fault::RestartEnds: return "server restart";
    case Fault::Stall: return "stall past the command time-out";
    case Fault::None: break;
    }
    return "none";
}

int scansOfTheDay() {
    const int asked = qEnvironmentVariableIntValue("MIRVAK_SOAK_SCANS");
    return asked > 0 ? asked : kCycle;
}

} // namespace

class TestStoreDay : public QObject {
    Q_OBJECT

private slots:
    void aDayOfScansWhileTheServerComesAndGoes() {
        test::RecordingTdsServer server;
        test::TerminalFixture terminal(std::nullopt, QByteArray("[Param]\r\nSnapshotDk=0\r\n"));

        // The shop's barcodes and their rows, as the server holds them; the snapshot holds the same.
        std::map<QString, StockRow> rows;
        {
            test::ShopFixture shop(test::lookupShop());
            QSqlQuery barcodes(shop.connection.database());
            barcodes.exec(QStringLiteral("SELECT STKBARKOD FROM STKBARKOD ORDER BY STKBARKOD"));
            PriceLookup lookup(shop.connection);
            while (barcodes.next())
                if (std::optional<StockRow> row = lookup.singleProduct(barcodes.value(0).toString(), kDepot))
                    rows.emplace(barcodes.value(0).toString(), *row);
            writeSnapshot(shop.connection, kDepot, snapshotPathBeside(terminal.settingsPath()));
        }
        QVERIFY(rows.size() >= 2);

        std::atomic<bool> cutNext = false;
        std::atomic<bool> stallNext = false;
        server.answer(kLookupPart, [&](const test::TdsRequest& request) -> test::TdsAnswer {
            for (const test::TdsParameter& parameter : request.parameters)
                if (const auto row = rows.find(parameter.text()); row != rows.end()) {
                    const test::TdsRows answer = test::lookupRows(row->second, request.statement);
                    if (stallNext.exchange(false))
                        return test::TdsSilence{};
                    if (cutNext.exchange(false))
                        return test::TdsCut{answer, 0};
                    return answer;
                }
            return test::TdsRows{};
        });
        server.settings(1).writeBack(terminal.dir.filePath(ConnectionSettings::filePath()));
        auto now = std::chrono::steady_clock::now();
        terminal.form()->StokDB1().setClock([&now] { return now; });
        terminal.show();

        const int scans = scansOfTheDay();
        int wrongPrices = 0;
        int fromSnapshot = 0;
        std::map<QString, int> boxesPerFault;
        std::map<QString, int> faults;
        int longestReturn = 0;
        int returnedAt = -1;
        QString lastFault = QStringLiteral("none");
        QElapsedTimer day;
        day.start();
        auto barcode = rows.begin();
        for (int second = 0; second < scans; ++second, now += std::chrono::seconds(1)) {
            const Fault fault = faultAt(second);
            switch (fault) {
            case Fault::IdleKill: server.closeConnections(); break;
            case Fault::Cut: cutNext = true; break;
            case Fault::RestartBegins:
                server.stopListening();
                server.closeConnections();
                break;
            case Fault::RestartEnds:
                QVERIFY(server.listenAgain());
                returnedAt = second;
                break;
            case Fault::Stall: stallNext = true; break;
            case Fault::None: break;
            }
            if (fault != Fault::None && fault != Fault::RestartEnds) {
                lastFault = QString::fromLatin1(faultName(fault));
                ++faults[lastFault];
            }

            if (++barcode == rows.end())
                barcode = rows.begin();
            const int boxesBefore = terminal.boxes.count();
            terminal.scan(barcode->first);
            boxesPerFault[lastFault] += terminal.boxes.count() - boxesBefore;
            if (terminal.price() != barcode->second.price(1000000) || terminal.memo() != barcode->second.aciklama)
                ++wrongPrices;
            const bool fromServer = !terminal.form()->StokDB1().answeredFromSnapshotOf();
            fromSnapshot += fromServer ? 0 : 1;
            if (returnedAt >= 0 && fromServer && terminal.boxes.count() == boxesBefore) {
                longestReturn = std::max(longestReturn, second - returnedAt);
                returnedAt = -1;
            }
        }

        qInfo().noquote() << QStringLiteral("scans %1 in %2 s, wrong prices %3, answered from the snapshot %4, "
                                            "longest return to the server %5 s")
                                 .arg(scans)
                                 .arg(day.elapsed() / 1000.0, 0, 'f', 1)
                                 .arg(wrongPrices)
                                 .arg(fromSnapshot)
                                 .arg(longestReturn);
        for (const auto& [fault, count] : faults)
            qInfo().noquote() << QStringLiteral("  %1: %2 times, %3 error boxes")
                                     .arg(fault)
                                     .arg(count)
                                     .arg(boxesPerFault[fault]);
        QCOMPARE(wrongPrices, 0);
        QVERIFY(!cutNext && !stallNext); // every fault met a scan
        QVERIFY(fromSnapshot > 0);
        for (const auto& [fault, count] : faults)
            QVERIFY2(boxesPerFault[fault] <= count, qPrintable(fault));
        QCOMPARE(boxesPerFault[QStringLiteral("none")], 0);
        QVERIFY2(longestReturn <= 5, qPrintable(QString::number(longestReturn)));
        QCOMPARE(returnedAt, -1); // the server's every return was followed by its price
    }
};

QTEST_MAIN(TestStoreDay)
#include "test_storeday.moc"
