// The scale file export of 100,000 weighed barcodes (a database of its own, made once in a
// temporary folder: 50,000 weighed cards with two barcodes each among 50,000 other cards):
//
//   Export/100000rows  from the statement to the renamed "CASTerazi.PLU", as "Terazi Dosyası"
//                      runs it; the goal is 0.5 s;
//   Query/100000rows   the statement's rows alone, read field by field as the export reads them.

#include "backoffice/ScaleExport.h"
#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "data/HostSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kWeighedCards = 50000;
constexpr int kOtherCards = 50000;

// Runs one statement; on failure it prints the statement and returns false, so callers can chain
// `ok = ok && run(...)`, and after the first failure every later statement is skipped.
bool run(QSqlQuery& query, const QString& statement) {
    if (query.exec(statement))
        return true;
    std::fprintf(stderr, "bench_scale_export: %s\n", qPrintable(statement));
    return false;
}

// Weighed cards with two barcodes (28... and 29...) and a price in slot 2, some of them of 1,000
// or more; the other cards have shelf barcodes that the export passes over.
bool fillDatabase(const QString& dir) {
    // Once `ok` turns false, the `&&` chains skip the remaining opens and inserts, but the loop
    // still reaches commit and close for each file.
    bool ok = true;
    {
        // The inner block ends the life of `db` before `removeDatabase` below; Qt warns if a
        // connection is removed while a handle to it is still alive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
        // One named connection serves both files in turn; it is closed before the next file name
        // is set.
        for (const char* file : {"company.sqlite", "master.sqlite"}) {
            db.setDatabaseName(QDir(dir).filePath(QString::fromLatin1(file)));
            ok = ok && db.open();
            QSqlQuery query(db);
            const QStringList schema = QLatin1String(file) == QLatin1String("company.sqlite")
                                           ? mirvak::companySchemaStatements()
                                           : mirvak::masterSchemaStatements();
            // One transaction per file, so the 100,000 cards, their barcodes and prices are
            // committed together instead of one write per insert.
            db.transaction();
            for (const QString& statement : schema)
                ok = ok && run(query, statement);
            if (QLatin1String(file) == QLatin1String("company.sqlite")) {
                QSqlQuery card(db), barcode(db), price(db);
                card.prepare(
                    QStringLiteral("INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM) VALUES (?, ?, ?)"));
                barcode.prepare(
                    QStringLiteral("INSERT INTO STKBARKOD (STKBARKOD, STKBARSTKKOD) VALUES (?, ?)"));
                price.prepare(QStringLiteral("INSERT INTO STKFIYAT (STKFIYSTKKOD, STKFIYITEMNO, STKFIYNO, "
                                             "STKFIYTUTAR) VALUES (?, 2, 2, ?)"));
                // Even indexes are weighed. For example, i = 0 gives S0000000 in KG with barcodes
                // 2800000 and 2900000 and price 1250.0. i = 1 gives S0000001 in ADET with barcode
                // 8690000000001 and price 10 + 1 + 0.95 = 11.95.
                for (int i = 0; i < kWeighedCards + kOtherCards; ++i) {
                    const bool weighed = i % 2 == 0;
                    const QString code = QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0'));
                    card.addBindValue(code);
                    card.addBindValue(
                        QStringLiteral("Kaşar Peyniri Tam Yağlı Dilimli Özel Üretim %1").arg(i));
                    card.addBindValue(weighed ? QStringLiteral("KG") : QStringLiteral("ADET"));
                    ok = ok && card.exec();
                    // Five digits hold every weighed index up to 99,998; shelf barcodes are 869
                    // followed by ten digits.
                    const QStringList codes =
                        weighed ? QStringList{QStringLiteral("28%1").arg(i, 5, 10, QLatin1Char('0')),
                                              QStringLiteral("29%1").arg(i, 5, 10, QLatin1Char('0'))}
                                : QStringList{QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0'))};
                    for (const QString& text : codes) {
                        barcode.addBindValue(text);
                        barcode.addBindValue(code);
                        ok = ok && barcode.exec();
                    }
                    price.addBindValue(code);
                    // `i % 100 == 0` only holds for even, weighed cards, so every 50th weighed
                    // card (i = 0, 100, 200, ...) costs 1250 + i. The rest cost between 10.95 and
                    // 909.95.
                    price.addBindValue(i % 100 == 0 ? 1250.0 + i : 10.0 + (i % 900) + 0.95);
                    ok = ok && price.exec();
                }
            }
            db.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    return ok;
}

void openOn(mirvak::Connection& connection, const QString& dir) {
    mirvak::ConnectionSettings settings;
    settings.cString1 = QStringLiteral("Provider=SQLite;");
    settings.firma = QDir(dir).filePath(QStringLiteral("company.sqlite"));
    settings.master = QDir(dir).filePath(QStringLiteral("master.sqlite"));
    connection.open(settings);
}

// Set in main before any benchmark runs; the temporary folder it names lives until main returns.
QString g_dir;

void BM_Export(benchmark::State& state) {
    mirvak::Connection connection(QStringLiteral("bench-export"));
    openOn(connection, g_dir);
    // The same file in the temporary folder is rewritten on every iteration.
    const QString path = QDir(g_dir).filePath(mirvak::scaleFileName());
    mirvak::bench::Samples samples;
    for (auto _ : state) {
        const mirvak::bench::Stopwatch start;
        const mirvak::ScaleExportResult result = mirvak::exportScaleFile(connection, path, ',', 1000000);
        samples.add(start);
        // Every weighed barcode but those of the cards priced at 1,000 or more (every 50th weighed
        // card), which the scale cannot hold and the file leaves out.
        if (!result.written || result.records != 2 * (kWeighedCards - kWeighedCards / 50))
            state.SkipWithError("the export did not write every record");
    }
    // The size is read once after the loop, from the file the last iteration wrote.
    state.counters["bytes"] = double(QFileInfo(path).size());
    samples.report(state);
}

void BM_Query(benchmark::State& state) {
    mirvak::Connection connection(QStringLiteral("bench-query"));
    openOn(connection, g_dir);
    mirvak::bench::Samples samples;
    for (auto _ : state) {
        const mirvak::bench::Stopwatch start;
        QSqlQuery query = connection.exec(mirvak::scaleExportSql());
        // Column positions are looked up once per iteration, so the row loop reads by index as the
        // export does.
        const int barcode = query.record().indexOf(QStringLiteral("STKBARKOD"));
        const int description = query.record().indexOf(QStringLiteral("STKCINSI"));
        const int price = query.record().indexOf(QStringLiteral("STKFIYTUTAR"));
        int rows = 0;
        double sum = 0;
        while (query.next()) {
            benchmark::DoNotOptimize(query.value(barcode).toString());
            benchmark::DoNotOptimize(query.value(description).toString());
            // The summed prices are passed to DoNotOptimize after the loop, so the conversions
            // cannot be dropped.
            sum += query.value(price).toDouble();
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        samples.add(start);
        // Unlike the export check, this expects all 2 × 50,000 = 100,000 weighed barcodes, the
        // high-priced ones included: the statement does not leave them out.
        if (rows != 2 * kWeighedCards)
            state.SkipWithError("the statement did not return every weighed barcode");
    }
    samples.report(state);
}

} // namespace

int main(int argc, char** argv) {
    // Runs before QCoreApplication is built, so the application sees argc and argv after the
    // benchmark's own flags are taken out.
    benchmark::Initialize(&argc, argv);
    QCoreApplication application(argc, argv);
    // Removed with its contents when main returns, after every benchmark has run.
    QTemporaryDir dir;
    g_dir = dir.path();
    if (!fillDatabase(g_dir)) {
        std::fprintf(stderr, "bench_scale_export: the database could not be made in %s\n", qPrintable(g_dir));
        return 1;
    }
    benchmark::RegisterBenchmark("Export/100000rows", BM_Export)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("Query/100000rows", BM_Query)->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
