// The daily sales report on 10,000 receipts with 100,000 lines (ten days of 1,000 receipts,
// ten lines each), made by the benchmark itself in a temporary SQLite database:
//
//   Queries   the walk alone: every header and, for each, its line query (no layout);
//   Layout    the walk and the page layout (queries included);
//   Paint     painting the laid-out pages into a PDF file;
//   Pdf       the whole run: walk, layout and PDF, as mirvak-cli report daily-sales does.
//
// Each reports pages, pages per second and the process's peak resident memory (peak_MB).
//
// The daily cash summary and the department report run on a second database of 1,000,000 stock
// cards and 100,000 receipts (ten days of 10,000, three lines each): one run is what "Rapor"
// does, from the statements to the prepared pages, for one day and for all ten.

#include "config/ConnectionSettings.h"
#include "data/Connection.h"
#include "data/HostSchema.h"
#include "reports/CashSummaryReport.h"
#include "reports/DailySalesReport.h"
#include "reports/DepartmentReport.h"
#include "reports/engine/Export.h"

#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace {

// The daily sales data is kDays × kReceiptsPerDay = 10,000 receipts of kLinesPerReceipt lines
// each, 100,000 lines in all. kDays also sets the longest range of the cash summary and department
// benchmarks.
constexpr int kDays = 10;
constexpr int kReceiptsPerDay = 1000;
constexpr int kLinesPerReceipt = 10;

// The temporary folder that main fills before any benchmark is registered. Every path of the daily
// sales benchmarks is built from it, and so is the second database's path unless MIRVAK_BENCH_CASH
// is set, so it must be set before anything here runs.
QString g_dir;
const QDate kFirstDay(2026, 1, 1);

// For statements without which no benchmark is worth running: on failure it prints the SQL with
// SQLite's message and ends the process with status 1.
void execOrDie(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "bench_reports: %s: %s\n", sql.c_str(), message);
        std::exit(1);
    }
}

// The receipts, written with the raw engine in one transaction.
void writeReceipts(const QString& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    // The schema is created first so that the inserts prepared below find their tables.
    for (const QString& statement : mirvak::companySchemaStatements())
        execOrDie(db, statement.toStdString());
    // All 110,000 rows go into one transaction; otherwise SQLite would commit each insert on its
    // own and writing would take far longer than the benchmarks.
    execOrDie(db, "BEGIN");
    sqlite3_stmt* header = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO FATFIS (FATFISREFNO, FATFISTAR, FATFISSAAT, FATFISTIPI, FATFISGCFLAG, "
                       "FATFISSATKOD, FATFISEVRAKNO1, FATFISCARKOD, FATFISCARUNVAN, FATFISARATOPLAM, FATFISKDVTUTARI, "
                       "FATFISGENTOPLAM) VALUES (?, ?, ?, 11, 2, 'AHMET', ?, 'C001', 'Yılmaz Market', ?, ?, ?)",
                       -1, &header, nullptr);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO FATHAR (FATHARREFNO, FATHARSIRANO, FATHARSTKKOD, FATHARSTKCINS, FATHAROZKOD1, "
                       "FATHARMIKTAR, FATHARSTKBRM, FATHARFIYAT, FATHARTUTAR, FATHARKDVYUZ, FATHARKDVTUTAR) VALUES "
                       "(?, ?, ?, ?, 'GIDA', ?, 'ADET', ?, ?, 10, ?)",
                       -1, &line, nullptr);
    // refNo runs from 1 to 10,000 across all days, so each header key is unique and each line
    // joins its header through it.
    int refNo = 0;
    for (int day = 0; day < kDays; ++day) {
        const std::string date = kFirstDay.addDays(day).toString(Qt::ISODate).toStdString();
        for (int r = 0; r < kReceiptsPerDay; ++r) {
            ++refNo;
            // Receipt r of a day is stamped r × 43 seconds after 08:00, so receipt 999 falls at
            // 42,957 s, which is 19:55:57, still within the same day.
            const std::string time = QTime(8, 0).addSecs(r * 43).toString(QStringLiteral("HH:mm:ss")).toStdString();
            // The receipt number is 100000 + refNo after the prefix, so refNo 1 gives PRK100001,
            // and every number up to PRK110000 has the same width.
            const std::string number = "PRK" + std::to_string(100000 + refNo);
            double total = 0;
            for (int i = 1; i <= kLinesPerReceipt; ++i) {
                const double quantity = 1 + (refNo + i) % 3;
                const double price = 5.5 + (refNo * 7 + i * 13) % 200;
                const std::string code = "STK" + std::to_string(1000 + (refNo * 31 + i) % 5000);
                // The number in the name stays between 10 and 99.
                const std::string name = "ÜLKER ÇİKOLATALI GOFRET " + std::to_string((refNo + i) % 90 + 10) + " GR";
                sqlite3_bind_int(line, 1, refNo);
                sqlite3_bind_int(line, 2, i);
                sqlite3_bind_text(line, 3, code.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 4, name.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(line, 5, quantity);
                sqlite3_bind_double(line, 6, price);
                sqlite3_bind_double(line, 7, quantity * price);
                // With the rate 10 fixed in the insert, the tax inside a gross amount is gross ×
                // 10/110 = gross/11. For the line above, 76.5 / 11 ≈ 6.95.
                sqlite3_bind_double(line, 8, quantity * price / 11);
                sqlite3_step(line);
                sqlite3_reset(line);
                // The header needs the sum of its lines, so each receipt's lines are written
                // before its header.
                total += quantity * price;
            }
            sqlite3_bind_int(header, 1, refNo);
            sqlite3_bind_text(header, 2, date.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(header, 3, time.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(header, 4, number.c_str(), -1, SQLITE_TRANSIENT);
            // The net is total/1.1 and the tax is total/11, so net plus tax gives the gross total
            // back (10/11 + 1/11 = 1).
            sqlite3_bind_double(header, 5, total / 1.1);
            sqlite3_bind_double(header, 6, total / 11);
            sqlite3_bind_double(header, 7, total);
            sqlite3_step(header);
            sqlite3_reset(header);
        }
    }
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    execOrDie(db, "COMMIT");
    sqlite3_close(db);
}

// The master database gets only its schema and no rows; the reports open it beside the company
// file.
void writeMaster(const QString& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    for (const QString& statement : mirvak::masterSchemaStatements())
        execOrDie(db, statement.toStdString());
    sqlite3_close(db);
}

// Returns the whole process's high-water mark. Since ru_maxrss never falls, a benchmark reports at
// least the peak of any benchmark that ran before it. The value is in kilobytes on Linux, so
// dividing by 1024 gives megabytes.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The filter spans from the first day written to kDays − 1 days later, covering every day that
// writeReceipts wrote.
mirvak::dailysales::HeaderFilter everyDay() {
    mirvak::dailysales::HeaderFilter filter;
    filter.from = kFirstDay;
    filter.to = kFirstDay.addDays(kDays - 1);
    return filter;
}

// The report's data on the benchmark database, its lines refilled on every header move.
struct Run {
    // The afterScroll hook is set before the headers open, so each header move from then on
    // refills the lines for the new header. If the headers fail to open the process aborts, since
    // every timing would then measure empty data.
    Run() {
        mirvak::ConnectionSettings settings;
        settings.cString1 = QStringLiteral("Provider=SQLite;");
        settings.firma = QDir(g_dir).filePath(QStringLiteral("company.sqlite"));
        settings.master = QDir(g_dir).filePath(QStringLiteral("master.sqlite"));
        connection.open(settings);
        data.qSatisRap().afterScroll = [this] { data.refillLines({}); };
        data.report().loadFromFile(QDir(g_dir).filePath(mirvak::DailySalesReport::kTemplatePath));
        if (!data.openHeaders(everyDay()))
            std::abort();
    }
    // The connection is declared before data, so it is built first and destroyed last, outliving
    // the report that holds it.
    mirvak::Connection connection{QStringLiteral("bench-reports")};
    mirvak::DailySalesReport data{connection};
};

// Pages are summed over all iterations. kIsRate makes the benchmark library divide that sum by the
// run's elapsed time to give pages per second.
void finish(benchmark::State& state, double pages) {
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMegabytes();
}

// Walks every header and, for each one, every line of the detail query that the afterScroll hook
// refilled. The lines counter is averaged per walk by dividing by the iteration count.
void BM_Queries(benchmark::State& state) {
    Run run;
    long lines = 0;
    mirvak::bench::Samples samples;
    for (auto _ : state) {
        const mirvak::bench::Stopwatch start;
        for (bool onRow = run.data.qSatisRap().first(); onRow; onRow = run.data.qSatisRap().next())
            for (bool onLine = run.data.qSatisDet().first(); onLine; onLine = run.data.qSatisDet().next())
                ++lines;
        samples.add(start);
    }
    samples.report(state);
    state.counters["lines"] = double(lines) / double(state.iterations());
    state.counters["peak_MB"] = peakMegabytes();
}

// prepare() walks the data itself, so this time includes the queries; subtracting the Queries
// figure leaves the layout alone.
void BM_Layout(benchmark::State& state) {
    Run run;
    double pages = 0;
    mirvak::bench::Samples samples;
    for (auto _ : state) {
        const mirvak::bench::Stopwatch start;
        pages += double(run.data.report().prepare().pages.size());
        samples.add(start);
    }
    samples.report(state);
    finish(state, pages);
}

// The pages are prepared once outside the timed loop, so only exportPdf is measured. Each
// iteration overwrites the same file, and pdf_MB is the size of the last one.
void BM_Paint(benchmark::State& state) {
    Run run;
    const mirvak::report::PreparedReport prepared = run.data.report().prepare();
    const QString pdf = QDir(g_dir).filePath(QStringLiteral("paint.pdf"));
    double pages = 0;
    mirvak::bench::Samples samples;
    for (auto _ : state) {
        const mirvak::bench::Stopwatch start;
        mirvak::report::exportPdf(prepared, pdf);
        pages += double(prepared.pages.size());
        samples.add(start);
    }
    samples.report(state);
    state.counters["pdf_MB"] = double(QFileInfo(pdf).size()) / 1e6;
    finish(state, pages);
}

// Preparing and exporting both happen inside the loop, making this the full cost of one report
// run.
void BM_Pdf(benchmark::State& state) {
    Run run;
    const QString pdf = QDir(g_dir).filePath(QStringLiteral("report.pdf"));
    double pages = 0;
    mirvak::bench::Samples samples;
    for (auto _ : state) {
        const mirvak::bench::Stopwatch start;
        const mirvak::report::PreparedReport prepared = run.data.report().prepare();
        mirvak::report::exportPdf(prepared, pdf);
        pages += double(prepared.pages.size());
        samples.add(start);
    }
    samples.report(state);
    finish(state, pages);
}

// The second database holds 1,000,000 cards and 10 × 10,000 receipts of 3 lines each, 300,000
// lines in all.
constexpr int kCards = 1000000;
constexpr int kCashReceiptsPerDay = 10000;
constexpr int kCashLinesPerReceipt = 3;

// MIRVAK_BENCH_CASH names a folder that keeps the second database from one run to the next: it is
// made there when the folder has none (the templates, copied last, tell that it is complete).
QString cashDir() {
    const QString kept = qEnvironmentVariable("MIRVAK_BENCH_CASH");
    return kept.isEmpty() ? QDir(g_dir).filePath(QStringLiteral("cash")) : kept;
}

// The cards and receipts of the cash summary and department benchmarks, with the raw engine.
void writeCashShop(const QString& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    for (const QString& statement : mirvak::companySchemaStatements())
        execOrDie(db, statement.toStdString());
    execOrDie(db, "BEGIN");
    sqlite3_stmt* card = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO STKKART (STKKOD, STKCINSI, STKBIRIM, STKGENKDVNO) VALUES (?, ?, 'ADET', ?)", -1,
                       &card, nullptr);
    // Card codes run from K1000000 to K1999999, all unique and the same width. The tax group
    // number cycles through 1 to 4.
    for (int i = 0; i < kCards; ++i) {
        const std::string code = "K" + std::to_string(1000000 + i);
        const std::string name = "ÜRÜN " + std::to_string(i);
        sqlite3_bind_text(card, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(card, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(card, 3, 1 + i % 4);
        sqlite3_step(card);
        sqlite3_reset(card);
    }
    sqlite3_finalize(card);
    sqlite3_stmt* header = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO FATFIS (FATFISREFNO, FATFISTAR, FATFISSAAT, FATFISTIPI, FATFISGCFLAG, FATFISIADEFLAG, "
                       "FATFISCARKOD, FATFISOZKOD2, FATFISANADEPO, FATFISSATKOD, FATFISGENTOPLAM) VALUES "
                       "(?, ?, ?, 11, ?, ?, ?, ?, 'Merkez Depo', 'AHMET', ?)",
                       -1, &header, nullptr);
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO FATHAR (FATHARREFNO, FATHARSIRANO, FATHARSTKKOD, FATHARTAR, FATHARTIPI, "
                       "FATHARKDVTUTAR, FATHARTOPLAMTUT) VALUES (?, ?, ?, ?, 11, ?, ?)",
                       -1, &line, nullptr);
    int refNo = 0;
    for (int day = 0; day < kDays; ++day) {
        const std::string date = kFirstDay.addDays(day).toString(Qt::ISODate).toStdString();
        for (int r = 0; r < kCashReceiptsPerDay; ++r) {
            ++refNo;
            // Receipt r is stamped r × 5 s after 08:00, so receipt 9,999 falls at 49,995 s, which
            // is 21:53:15, within the same day.
            const std::string time = QTime(8, 0).addSecs(r * 5).toString(QStringLiteral("HH:mm:ss")).toStdString();
            double total = 0;
            for (int i = 1; i <= kCashLinesPerReceipt; ++i) {
                const double amount = 5.5 + (refNo * 7 + i * 13) % 200;
                const std::string code = "K" + std::to_string(1000000 + (refNo * 31 + i * 7919) % kCards);
                sqlite3_bind_int(line, 1, refNo);
                sqlite3_bind_int(line, 2, i);
                sqlite3_bind_text(line, 3, code.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 4, date.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(line, 5, amount / 11);
                sqlite3_bind_double(line, 6, amount);
                sqlite3_step(line);
                sqlite3_reset(line);
                total += amount;
            }
            // Cash, card, account and now and then a return.
            const int kind = refNo % 10;
            // Of every ten receipts, kinds 0 to 3 get "POS", kind 7 gets the account C001, kind 9
            // is a return with both flags set to 1, and kinds 4, 5, 6 and 8 get neither mark.
            const bool isReturn = kind == 9;
            sqlite3_bind_int(header, 1, refNo);
            sqlite3_bind_text(header, 2, date.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(header, 3, time.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(header, 4, isReturn ? 1 : 2);
            sqlite3_bind_int(header, 5, isReturn ? 1 : 0);
            sqlite3_bind_text(header, 6, kind == 7 ? "C001" : "", -1, SQLITE_STATIC);
            sqlite3_bind_text(header, 7, kind < 4 ? "POS" : "", -1, SQLITE_STATIC);
            sqlite3_bind_double(header, 8, total);
            sqlite3_step(header);
            sqlite3_reset(header);
        }
    }
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    execOrDie(db, "COMMIT");
    sqlite3_close(db);
}

// cashConnection, defined above writeCashBenchmarkFiles, calls it, so it is declared here first.
void writeCashBenchmarkFiles();

// The second database, made at its first use: writing a million cards takes minutes, which a run
// of the daily sales cases alone need not wait for.
// It is closed before main returns: Qt's list of connections is gone by the time a static would
// close it.
std::unique_ptr<mirvak::Connection> g_cash;

// Creates the shared connection once for every cash summary and department instance. The files are
// written only when the connection has no settings and the department template, the last file
// copied, is absent. The connection is opened only when it is not already open, so later instances
// reuse it.
mirvak::Connection& cashConnection() {
    if (!g_cash)
        g_cash = std::make_unique<mirvak::Connection>(QStringLiteral("bench-cash"));
    mirvak::Connection& connection = *g_cash;
    if (!connection.hasSettings() &&
        !QFileInfo::exists(QDir(cashDir()).filePath(mirvak::DepartmentReport::kTemplatePath)))
        writeCashBenchmarkFiles();
    if (!connection.isOpen()) {
        mirvak::ConnectionSettings settings;
        settings.cString1 = QStringLiteral("Provider=SQLite;");
        settings.firma = QDir(cashDir()).filePath(QStringLiteral("company.sqlite"));
        settings.master = QDir(cashDir()).filePath(QStringLiteral("master.sqlite"));
        connection.open(settings);
    }
    return connection;
}

// state.range(0): the days of the range.
void BM_CashSummary(benchmark::State& state) {
    // With range(0) = 1, from and to are both the first day; with kDays, the filter covers all ten
    // days. The template is reloaded inside the timed part on each iteration, so its load is
    // counted as part of a run.
    mirvak::CashSummaryReport data(cashConnection());
    mirvak::cashsummary::Filter filter;
    filter.from = kFirstDay;
    filter.to = kFirstDay.addDays(state.range(0) - 1);
    filter.depot = QStringLiteral("Merkez Depo");
    mirvak::bench::Samples samples;
    double pages = 0;
    for (auto _ : state) {
        const mirvak::bench::Stopwatch start;
        if (!data.run(filter))
            std::abort();
        data.report().loadFromFile(QDir(cashDir()).filePath(mirvak::CashSummaryReport::kTemplatePath));
        pages += double(data.report().prepare().pages.size());
        samples.add(start);
    }
    samples.report(state);
    finish(state, pages);
}

void BM_Department(benchmark::State& state) {
    mirvak::DepartmentReport data(cashConnection());
    mirvak::department::Filter filter;
    filter.from = kFirstDay;
    // Here "to" takes a date-time: the start of the range's last day.
    filter.to = kFirstDay.addDays(state.range(0) - 1).startOfDay();
    mirvak::bench::Samples samples;
    double pages = 0;
    for (auto _ : state) {
        const mirvak::bench::Stopwatch start;
        if (!data.run(filter))
            std::abort();
        data.report().loadFromFile(QDir(cashDir()).filePath(mirvak::DepartmentReport::kTemplatePath));
        pages += double(data.report().prepare().pages.size());
        samples.add(start);
    }
    samples.report(state);
    finish(state, pages);
}

// mkpath also creates cashDir itself when it is missing. The templates are copied after both
// databases are written, and the department template comes last, which is the file cashConnection
// checks to decide whether the set is complete.
void writeCashBenchmarkFiles() {
    QDir(cashDir()).mkpath(QStringLiteral("FRF"));
    writeCashShop(QDir(cashDir()).filePath(QStringLiteral("company.sqlite")));
    writeMaster(QDir(cashDir()).filePath(QStringLiteral("master.sqlite")));
    for (const QString& path : {mirvak::CashSummaryReport::kTemplatePath, mirvak::DepartmentReport::kTemplatePath})
        QFile::copy(QStringLiteral(MIRVAK_SOURCE_DIR "/assets/") + path, QDir(cashDir()).filePath(path));
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used unless the caller chose another, so the benchmark runs
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    // Painting the reports into a PDF uses fonts and painters, which need a QGuiApplication to
    // exist first.
    QGuiApplication application(argc, argv);
    // This sets the default locale that QLocale-based formatting of numbers and dates in the
    // reports falls back on.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    // The daily sales data is rewritten on every run into this folder, which is removed when main
    // returns; the cash database is only written when a cash benchmark first needs it.
    QTemporaryDir dir;
    g_dir = dir.path();
    writeReceipts(QDir(g_dir).filePath(QStringLiteral("company.sqlite")));
    writeMaster(QDir(g_dir).filePath(QStringLiteral("master.sqlite")));
    QDir(g_dir).mkdir(QStringLiteral("FRF"));
    QFile::copy(QStringLiteral(MIRVAK_SOURCE_DIR "/assets/FRF/SatisRap.frf"),
                QDir(g_dir).filePath(mirvak::DailySalesReport::kTemplatePath));

    // Iteration counts are fixed and small because each iteration walks or lays out the full
    // 10,000 receipts.
    benchmark::RegisterBenchmark("DailySales/Queries", BM_Queries)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("DailySales/Layout", BM_Layout)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("DailySales/Paint", BM_Paint)->Unit(benchmark::kMillisecond)->Iterations(2);
    benchmark::RegisterBenchmark("DailySales/Pdf", BM_Pdf)->Unit(benchmark::kMillisecond)->Iterations(2);
    // Each cash benchmark is registered twice, for one day and for all kDays; the library appends
    // the argument to the name, giving for example CashSummary/Run/1 and CashSummary/Run/10.
    for (const int days : {1, kDays}) {
        benchmark::RegisterBenchmark("CashSummary/Run", BM_CashSummary)->Arg(days)->Unit(benchmark::kMillisecond)->Iterations(5);
        benchmark::RegisterBenchmark("Department/Run", BM_Department)->Arg(days)->Unit(benchmark::kMillisecond)->Iterations(5);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The second connection is closed here, while the application object and the temporary folder
    // still exist, ahead of the destructors of main's locals.
    g_cash.reset();
    return 0;
}
