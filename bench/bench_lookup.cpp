// The price look-up on the 1,000,000-card demo database (MIRVAK_BENCH_DB, default /tmp/bigdb):
//
//   Screen/<case>  Enter in the real entry field of the main window until the price is set
//                  (offscreen), through the window's own handler;
//   Call/<case>    the look-up call alone (no widgets);
//   Floor/<case>   the raw engine: one prepared sqlite3 statement, bound and stepped for the same
//                  rows, the least any look-up on this database can cost.
//
// Every look-up case reports its median and 99th percentile per look-up (p50_us, p99_us).
// Startup/<db>: from creating the windows to a focused, ready entry field.

#include "app/WindowSet.h"
#include "config/ConnectionSettings.h"
#include "config/ErrorBox.h"
#include "data/Connection.h"
#include "data/demo/DemoDatabase.h"
#include "main/Anaform1.h"
#include "main/CurrencyEdit.h"
#include "main/PriceLookup.h"
#include "params/Paramform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using mirvak::bench::Stopwatch;
using mirvak::bench::Samples;
using mirvak::bench::benchDatabaseDir;

const QString kDepot = QStringLiteral("Merkez Depo");

// One look-up text of each kind, picked from the database so that each has its intended outcome.
struct Case {
    const char* name;
    QString text;
    bool found;
};

// The statement's rows for a text through the raw engine, prepared once: how many (up to two) and
// the first price.
class RawLookup {
public:
    RawLookup(const QString& companyFile, const QString& masterFile) {
        sqlite3_open_v2(companyFile.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        const std::string attach = "ATTACH DATABASE '" + masterFile.toStdString() + "' AS ZEO_MASTERV8";
        sqlite3_exec(m_db, attach.c_str(), nullptr, nullptr, nullptr);
        const QByteArray sql = mirvak::priceLookupSql().sqlite.toUtf8();
        if (sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &m_statement, nullptr) != SQLITE_OK)
            m_error = sqlite3_errmsg(m_db);
    }
    ~RawLookup() {
        sqlite3_finalize(m_statement);
        sqlite3_close(m_db);
    }
    const std::string& error() const { return m_error; }

    int run(const QByteArray& text, const QByteArray& pattern, const QByteArray& depot, double* price) {
        bindText(":pKod", text);
        bindText(":pBarkod", text);
        bindText(":pDesen", pattern);
        bindText(":pDepo1", depot);
        bindText(":pDepo2", depot);
        int rows = 0;
        while (rows < 2 && sqlite3_step(m_statement) == SQLITE_ROW) {
            // Every column is read, as the look-up reads them.
            std::size_t bytes = 0;
            for (int column = 0; column < sqlite3_column_count(m_statement); ++column)
                bytes += std::size_t(sqlite3_column_bytes(m_statement, column)) +
                         (sqlite3_column_text(m_statement, column) ? 1 : 0);
            benchmark::DoNotOptimize(bytes);
            if (rows == 0)
                *price = sqlite3_column_double(m_statement, 11);
            ++rows;
        }
        sqlite3_reset(m_statement);
        return rows;
    }

private:
    void bindText(const char* name, const QByteArray& value) {
        sqlite3_bind_text(m_statement, sqlite3_bind_parameter_index(m_statement, name), value.constData(),
                          int(value.size()), SQLITE_STATIC);
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    std::string m_error;
};

// The terminal on the large database, started once and shown offscreen.
struct Terminal {
    QTemporaryDir settingsDir;
    std::unique_ptr<mirvak::WindowSet> windows;
    QLineEdit* entry = nullptr;
    mirvak::CurrencyEdit* price = nullptr;
};

std::unique_ptr<Terminal> g_terminal;
std::vector<Case> g_cases;
QString g_bigDir;
QString g_companyFile;
QString g_masterFile;

// The terminal on the large database, made at its first use so that the start-up benchmarks,
// which run first, have the shared connection name to themselves.
Terminal& terminal() {
    if (!g_terminal) {
        QDir::setCurrent(g_bigDir);
        g_terminal = std::make_unique<Terminal>();
        g_terminal->windows = std::make_unique<mirvak::WindowSet>(
            g_terminal->settingsDir.filePath(QStringLiteral("mirvak.INI")));
        g_terminal->windows->BarkodForm1->show();
        QApplication::processEvents();
        g_terminal->entry =
            g_terminal->windows->BarkodForm1->findChild<QLineEdit*>(QStringLiteral("cxEdit1"));
        g_terminal->price = g_terminal->windows->BarkodForm1->findChild<mirvak::CurrencyEdit*>(
            QStringLiteral("cxCurrencyEdit6"));
    }
    return *g_terminal;
}

void BM_Screen(benchmark::State& state, const Case* c) {
    Terminal& t = terminal();
    Samples samples;
    for (auto _ : state) {
        t.price->setValue(-1);
        t.entry->setText(c->text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        const Stopwatch start;
        QApplication::sendEvent(t.entry, &enter);
        samples.add(start);
        if (c->found && t.price->value() < 0) {
            state.SkipWithError("the price was not set");
            break;
        }
    }
    samples.report(state);
}

void BM_Call(benchmark::State& state, const Case* c) {
    mirvak::PriceLookup lookup(terminal().windows->BarkodForm1->ADOConnection2());
    Samples samples;
    for (auto _ : state) {
        const Stopwatch start;
        const auto row = lookup.singleProduct(mirvak::trimmedEntry(c->text), kDepot);
        samples.add(start);
        benchmark::DoNotOptimize(row);
        if (row.has_value() != c->found) {
            state.SkipWithError("unexpected outcome");
            break;
        }
    }
    samples.report(state);
}

void BM_Floor(benchmark::State& state, const Case* c) {
    RawLookup raw(g_companyFile, g_masterFile);
    if (!raw.error().empty()) {
        state.SkipWithError(raw.error().c_str());
        return;
    }
    const QByteArray text = c->text.toUtf8();
    const QByteArray pattern = text + '%';
    const QByteArray depot = kDepot.toUtf8();
    Samples samples;
    for (auto _ : state) {
        double price = 0;
        const Stopwatch start;
        const int rows = raw.run(text, pattern, depot, &price);
        samples.add(start);
        benchmark::DoNotOptimize(price);
        if ((rows == 1) != c->found) {
            state.SkipWithError("unexpected outcome");
            break;
        }
    }
    samples.report(state);
}

// From creating the window set to a focused entry field, the database opened on the way.
void BM_Startup(benchmark::State& state, QString directory) {
    const QString previous = QDir::currentPath();
    QDir::setCurrent(directory);
    QTemporaryDir settingsDir;
    Samples samples;
    for (auto _ : state) {
        const Stopwatch start;
        mirvak::WindowSet windows(settingsDir.filePath(QStringLiteral("mirvak.INI")));
        windows.BarkodForm1->show();
        auto* entry = windows.BarkodForm1->findChild<QLineEdit*>(QStringLiteral("cxEdit1"));
        while (!entry->hasFocus())
            QApplication::processEvents();
        samples.add(start);
        state.PauseTiming();
        windows.BarkodForm1->hide();
        state.ResumeTiming();
    }
    samples.report(state);
    QDir::setCurrent(previous);
}

// A card with exactly one barcode: its code, barcode and description.
struct Card {
    QString code;
    QString barcode;
    QString description;
};

// Cards with exactly one barcode, from the middle of the code range on.
std::vector<Card> candidateCards(int count) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(g_companyFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string sql =
        "SELECT STKKOD, MIN(STKBARKOD), STKCINSI FROM STKBARKOD JOIN STKKART ON STKKOD = STKBARSTKKOD "
        "WHERE STKBARSTKKOD >= (SELECT STKKOD FROM STKKART ORDER BY STKKOD LIMIT 1 "
        "OFFSET (SELECT COUNT(*) / 2 FROM STKKART)) "
        "GROUP BY STKBARSTKKOD HAVING COUNT(*) = 1 LIMIT " +
        std::to_string(count);
    sqlite3_stmt* statement = nullptr;
    std::vector<Card> cards;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        const auto text = [statement](int column) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        };
        while (sqlite3_step(statement) == SQLITE_ROW)
            cards.push_back({text(0), text(1), text(2)});
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return cards;
}

// Picks the texts and checks that each gives its intended outcome. The description case is the
// first 20 characters (what the entry field holds) of a description no other card begins with.
std::vector<Case> pickCases() {
    const std::vector<Card> cards = candidateCards(2000);
    if (cards.empty())
        return {};
    RawLookup raw(g_companyFile, g_masterFile);
    const auto rowsFor = [&raw](const QString& text) {
        double price = 0;
        const QByteArray bytes = text.toUtf8();
        return raw.run(bytes, bytes + '%', kDepot.toUtf8(), &price);
    };
    QString prefix = mirvak::trimmedEntry(cards.front().description.left(20));
    for (const Card& card : cards) {
        const QString candidate = mirvak::trimmedEntry(card.description.left(20));
        if (rowsFor(candidate) == 1) {
            prefix = candidate;
            break;
        }
    }
    std::vector<Case> cases = {{"Barcode", cards.front().barcode, true},
                               {"StockCode", cards.front().code, true},
                               {"DescriptionPrefix", prefix, true},
                               // The same prefix in small letters, matched by the Turkish case rules.
                               {"DescriptionSmallLetters", QLocale(QLocale::Turkish).toLower(prefix), true},
                               {"NotFound", QStringLiteral("YOKBOYLEBIRURUN"), false}};
    for (Case& c : cases) {
        const int rows = rowsFor(c.text);
        if ((rows == 1) != c.found) {
            std::fprintf(stderr, "note: %s \"%s\" gives %d rows\n", c.name, qPrintable(c.text), rows);
            c.found = rows == 1;
        }
    }
    return cases;
}

QString makeSmallDemo(QTemporaryDir& dir) {
    mirvak::DemoOptions options;
    options.cards = 2000;
    options.directory = dir.path();
    mirvak::createDemoDatabase(options);
    return dir.path();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    // Boxes (the not-found notice) are answered at once instead of waiting for a click.
    mirvak::setBoxHook([](const mirvak::BoxRequest&) { return QMessageBox::Ok; });

    QTemporaryDir smallDemoDir;
    const QString smallDemo = makeSmallDemo(smallDemoDir);
    benchmark::RegisterBenchmark("Startup/2000cards", BM_Startup, smallDemo)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);

    g_bigDir = benchDatabaseDir();
    const QString& bigDir = g_bigDir;
    if (!QFileInfo::exists(QDir(bigDir).filePath(QStringLiteral("DBConfig.INI")))) {
        std::fprintf(
            stderr,
            "bench_lookup: no database in %s (make it with mirvak-cli demo-db --cards 1000000 DIR and "
            "set MIRVAK_BENCH_DB=DIR); the look-up benchmarks are skipped\n",
            qPrintable(bigDir));
    } else {
        benchmark::RegisterBenchmark("Startup/1000000cards", BM_Startup, bigDir)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        const mirvak::ConnectionSettings settings =
            mirvak::ConnectionSettings::read(QDir(bigDir).filePath(QStringLiteral("DBConfig.INI")));
        g_companyFile = QDir(bigDir).absoluteFilePath(settings.firma);
        g_masterFile = QDir(bigDir).absoluteFilePath(settings.master);
        g_cases = pickCases();
        for (const Case& c : g_cases) {
            benchmark::RegisterBenchmark((std::string("Screen/") + c.name).c_str(), BM_Screen, &c)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((std::string("Call/") + c.name).c_str(), BM_Call, &c)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((std::string("Floor/") + c.name).c_str(), BM_Floor, &c)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_terminal.reset();
    return 0;
}
