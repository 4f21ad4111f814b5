// The offline price copy made from a SQL Server host: 100,000 cards, each with a barcode and a
// price, served by the recording TDS stand-in through the real QODBC + FreeTDS driver. Against it,
// the floor: the same statements read forward-only through QODBC, every value taken, nothing
// written. Counters: requests to the server per copy, and the process's peak resident memory
// (the stand-in, in the same process, counted with it).

#include "BenchSupport.h"

#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "main/Snapshot.h"
#include "main/SnapshotStatements.h"
#include "support/RecordingTdsServer.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <map>

using namespace mirvak;
using test::TdsColumn;
using test::TdsRows;

namespace {

// Snapshot_FromServer fails the run unless the copy holds exactly this many cards.
constexpr int kCards = 100000;
const QString kDepot = QStringLiteral("Merkez Depo");

// Six zero-padded digits after K, e.g. 42 gives K000042, so text order matches number order.
QString codeOf(int card) {
    return QStringLiteral("K%1").arg(card, 6, 10, QLatin1Char('0'));
}

TdsRows rowsWithColumns(const QStringList& names) {
    TdsRows rows;
    for (const QString& name : names)
        rows.columns << TdsColumn{name, 50};
    return rows;
}

// Gives an empty text when the request has no parameter at that position.
QString boundText(const test::TdsRequest& request, int at) {
    return request.parameters.value(at).text();
}

// The cards from :pIlk on, a read's worth; the barcodes and prices of the cards :pIlk to :pSon.
void answerAsAShop(test::RecordingTdsServer& server) {
    // The card page takes the last bound parameter that starts with K or is empty as its start. An
    // empty start begins at card 1, and K000500 begins at card 500, the start itself included. A
    // page stops at snapshotCardsPerRead rows or at card 100,000, and every third card has no
    // stock quantity.
    server.answer(QStringLiteral("FROM STKKART WHERE STKKOD>="), [](const test::TdsRequest& request) {
        TdsRows rows = rowsWithColumns({"STKKOD", "STKCINSI", "STKBIRIM", "STKOZKOD1", "STKOZKOD2", "STKOZKOD3",
                                        "STKOZKOD4", "STKOZKOD5", "STKGENKDVNO", "STOKMIKTAR"});
        QString from;
        for (const test::TdsParameter& parameter : request.parameters)
            if (parameter.text().startsWith(QLatin1Char('K')) || parameter.text().isEmpty())
                from = parameter.text();
        const int first = from.isEmpty() ? 1 : from.mid(1).toInt();
        for (int card = first; card <= kCards && rows.rows.size() < snapshotCardsPerRead(); ++card)
            rows.rows << QStringList{codeOf(card), QStringLiteral("ÜRÜN ŞİŞE %1").arg(card), QStringLiteral("ADET"),
                                     QString(), QString(), QString(), QString(), QString(), QStringLiteral("1"),
                                     card % 3 ? QStringLiteral("5") : QString()};
        return rows;
    });
    // Reads :pIlk and :pSon as parameters 0 and 1 and drops the leading K, so K000001 and K000250
    // give cards 1 to 250.
    const auto range = [](const test::TdsRequest& request) {
        return std::pair(boundText(request, 0).mid(1).toInt(), boundText(request, 1).mid(1).toInt());
    };
    // One barcode per card: 869 followed by the card number in ten digits.
    server.answer(QStringLiteral("FROM STKBARKOD WHERE"), [range](const test::TdsRequest& request) {
        TdsRows rows = rowsWithColumns({"STKBARKOD", "STKBARSTKKOD", "STKBARFIYTIP", "STKBARKATSAYI"});
        const auto [first, last] = range(request);
        for (int card = first; card <= last; ++card)
            rows.rows << QStringList{QStringLiteral("869%1").arg(card, 10, 10, QLatin1Char('0')), codeOf(card),
                                     QStringLiteral("1"), QStringLiteral("1")};
        return rows;
    });
    server.answer(QStringLiteral("FROM STKFIYAT WHERE"), [range](const test::TdsRequest& request) {
        TdsRows rows = rowsWithColumns({"STKFIYSTKKOD", "STKFIYITEMNO", "STKFIYNO", "STKFIYTUTAR"});
        const auto [first, last] = range(request);
        for (int card = first; card <= last; ++card)
            rows.rows << QStringList{codeOf(card), QStringLiteral("1"), QStringLiteral("1"),
                                     QString::number(10 + card % 90) + QStringLiteral(".50")};
        return rows;
    });
    // Two fixed VAT rows, whatever the request.
    server.answer(QStringLiteral("KDVKISIM"), TdsRows{{{QStringLiteral("KDVKISNO")}, {QStringLiteral("KDVKISORAN")},
                                                       {QStringLiteral("KDVKISACIKLAMA")}},
                                                      {{"1", "10", "GIDA"}, {"2", "20", "GENEL"}}});
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so this gives megabytes. It is the process's peak so
    // far, not the current benchmark's alone.
    return double(usage.ru_maxrss) / 1024.0;
}

// Every value of every row of a statement, as the copy takes them.
qint64 readAll(Connection& host, const SqlText& text, const SqlBindings& bindings, QString* lastCode = nullptr) {
    QSqlQuery query = host.exec(text, bindings);
    qint64 rows = 0;
    // The column count is read once before the row loop.
    const int columns = query.record().count();
    while (query.next()) {
        for (int column = 0; column < columns; ++column)
            benchmark::DoNotOptimize(query.value(column));
        if (lastCode)
            *lastCode = query.value(0).toString();
        ++rows;
    }
    return rows;
}

// The floor: the copy's statements read forward-only through QODBC, written nowhere.
qint64 readLikeTheCopy(Connection& host) {
    qint64 rows = 0;
    QString from;
    // Each pass reads one page of cards and records its first and last codes. It then reads the
    // barcodes and prices of that code range. A page shorter than snapshotCardsPerRead ends the
    // loop, and the next page starts from the last code read.
    for (;;) {
        QString first;
        QString last;
        QSqlQuery cards = host.exec(snapshotCardsSql(), {{QStringLiteral(":pIlk"), from}, {QStringLiteral(":pDepo"), kDepot}});
        int read = 0;
        while (cards.next()) {
            for (int column = 0; column < cards.record().count(); ++column)
                benchmark::DoNotOptimize(cards.value(column));
            last = cards.value(0).toString();
            if (read++ == 0)
                first = last;
        }
        // Releases the card result before the range statements run on the same connection, so only
        // one result is open at a time.
        cards = QSqlQuery();
        rows += read;
        const SqlBindings range{{QStringLiteral(":pIlk"), first}, {QStringLiteral(":pSon"), last}};
        rows += readAll(host, snapshotBarcodesSql(), range);
        rows += readAll(host, snapshotPricesSql(), range);
        if (read < snapshotCardsPerRead())
            break;
        from = last;
    }
    // The VAT table is read once, after every page.
    return rows + readAll(host, snapshotVatSql(), {});
}

template <typename Copy>
void measure(benchmark::State& state, Copy copy) {
    test::RecordingTdsServer server;
    answerAsAShop(server);
    Connection host(QStringLiteral("bench-host"));
    host.open(server.settings(600));
    bench::Samples samples;
    qint64 requests = 0;
    for (auto _ : state) {
        // Records are cleared at the start of each iteration, so the request counter reports only
        // the last copy.
        server.clearRecords();
        const bench::Stopwatch started;
        copy(host);
        samples.add(started);
        requests = server.requests().size();
    }
    samples.report(state);
    state.counters["requests"] = double(requests);
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}

void Floor_ForwardOnlyRead(benchmark::State& state) {
    measure(state, [](Connection& host) { benchmark::DoNotOptimize(readLikeTheCopy(host)); });
}

void Snapshot_FromServer(benchmark::State& state) {
    // Outlives the iterations; each copy writes to the same file in it.
    QTemporaryDir dir;
    measure(state, [&dir](Connection& host) {
        const SnapshotSummary summary = writeSnapshot(host, kDepot, dir.filePath(QStringLiteral("fiyatlar.sqlite")));
        // qFatal stops the whole process rather than skipping one benchmark.
        if (summary.cards != kCards)
            qFatal("copied %lld cards", qlonglong(summary.cards));
    });
}

} // namespace

// The floor first: the peak memory it reports is then the read's own.
BENCHMARK(Floor_ForwardOnlyRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
// Registered after the floor, so its peak memory counter also covers everything the floor left in
// the process.
BENCHMARK(Snapshot_FromServer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
