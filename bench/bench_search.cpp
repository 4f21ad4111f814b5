// The product search window on the 1,000,000-card demo database (MIRVAK_BENCH_DB, default
// /tmp/bigdb), with the default terminal settings (depot "Merkez Depo", empty department):
//
//   Keystroke/<field>/<case>  the last character of a prefix typed into the real search field
//                             (offscreen) until the grid holds the result: the statement, its
//                             rows and the model reset, through the window's own handler;
//   Emptied/<field>           the last character erased: the filtered search with the wildcard
//                             alone, then the department's list.
//
// Every case reports its median and 99th percentile per keystroke (p50_us, p99_us); the goal is a
// p99 of 16 ms (one frame) or less.

#include "config/ConnectionSettings.h"
#include "config/ErrorBox.h"
#include "config/ManagerLock.h"
#include "data/Connection.h"
#include "params/LiveTerminalFields.h"
#include "search/Bulform.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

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

// The default settings: the demo database's main depot and the empty department.
class DefaultFields : public mirvak::LiveTerminalFields {
public:
    QString depot() const override { return QStringLiteral("Merkez Depo"); }
    QString department() const override { return QStringLiteral(""); }
    QString cashRegister() const override { return QStringLiteral("Merkez Kasa"); }
    QString customerAccount() const override { return {}; }
};

// The search window on the large database.
struct SearchScreen {
    mirvak::Connection connection;
    DefaultFields fields;
    mirvak::ManagerLock managerLock{QString(), 5}; // no PIN set
    std::unique_ptr<mirvak::TBulForm1> window;
    QAbstractItemModel* grid = nullptr;

    explicit SearchScreen(const QString& directory) {
        QDir::setCurrent(directory);
        connection.open(mirvak::ConnectionSettings::read(QStringLiteral("DBConfig.INI")));
        window = std::make_unique<mirvak::TBulForm1>(connection, fields, managerLock);
        window->show();
        QApplication::processEvents();
        grid = window->findChild<QTableView*>(QStringLiteral("DBGrid1"))->model();
    }
    QLineEdit* field(const char* name) const { return window->findChild<QLineEdit*>(QLatin1String(name)); }
};

std::unique_ptr<SearchScreen> g_screen;

struct Case {
    const char* field; // Edit1, Edit3 or Edit4
    const char* name;
    QString prefix;
    bool found; // whether the prefix lists rows
};

void typeCharacter(QLineEdit* field, QChar c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(field, &press);
}

void eraseCharacter(QLineEdit* field) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
}

void BM_Keystroke(benchmark::State& state, const Case* c) {
    QLineEdit* field = g_screen->field(c->field);
    const QString typedBefore = c->prefix.chopped(1);
    const QChar last = c->prefix.back();
    Samples samples;
    for (auto _ : state) {
        field->setText(typedBefore);
        const Stopwatch start;
        typeCharacter(field, last);
        samples.add(start);
        if (field->text() != c->prefix || (g_screen->grid->rowCount() > 0) != c->found) {
            state.SkipWithError("the grid does not hold the expected result");
            break;
        }
    }
    samples.report(state);
}

void BM_Emptied(benchmark::State& state, const char* fieldName) {
    QLineEdit* field = g_screen->field(fieldName);
    Samples samples;
    for (auto _ : state) {
        field->setText(QStringLiteral("Q"));
        const Stopwatch start;
        eraseCharacter(field);
        samples.add(start);
        if (g_screen->grid->rowCount() != 25) {
            state.SkipWithError("the department's list is not shown");
            break;
        }
    }
    samples.report(state);
}

// Prefixes of every kind for each field: one letter, a few letters, a longer one, one that
// matches nothing, on the demo database's codes (STK0000001...), upper-case descriptions,
// special codes (ICEC, KASP, ...) and barcodes (869..., weighed 27...); Turkish small letters;
// and a typed wildcard in front ("contains"), served by the trigram indexes from three letters on,
// up to a whole description's words.
std::vector<Case> cases() {
    return {{"Edit1", "OneLetter", QStringLiteral("t"), true},
            {"Edit1", "FewLetters", QStringLiteral("pin"), true},
            {"Edit1", "Description", QStringLiteral("ÇAYKUR R"), true},
            {"Edit1", "StockCode", QStringLiteral("stk05001"), true},
            {"Edit1", "BarcodePrefix", QStringLiteral("869823"), true},
            {"Edit1", "NoMatch", QStringLiteral("qxz"), false},
            {"Edit1", "SmallTurkishLetters", QStringLiteral("ülker ç"), true},
            {"Edit1", "Contains", QStringLiteral("%kraker"), true},
            {"Edit1", "ContainsShort", QStringLiteral("%ke"), true},
            {"Edit1", "ContainsNoMatch", QStringLiteral("%qxzw"), false},
            {"Edit1", "ContainsLong", QStringLiteral("%SÜZME PEYNİR 600"), true},
            {"Edit3", "OneLetter", QStringLiteral("k"), true},
            {"Edit3", "FewLetters", QStringLiteral("kas"), true},
            {"Edit3", "NoMatch", QStringLiteral("qq"), false},
            {"Edit4", "OneLetter", QStringLiteral("8"), true},
            {"Edit4", "FewLetters", QStringLiteral("869"), true},
            {"Edit4", "Weighed", QStringLiteral("27"), true},
            {"Edit4", "Longer", QStringLiteral("8698234"), true},
            {"Edit4", "NoMatch", QStringLiteral("5"), false},
            {"Edit3", "Contains", QStringLiteral("%asp"), true},
            {"Edit4", "Contains", QStringLiteral("%4242"), true},
            {"Edit4", "ContainsNoMatch", QStringLiteral("%0000000000"), false}};
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    // A failed search would show an error box: answer it at once and let the check report it.
    mirvak::setBoxHook([](const mirvak::BoxRequest& box) {
        std::fprintf(stderr, "bench_search: %s\n", qPrintable(box.text));
        return QMessageBox::Ok;
    });

    const QString directory = benchDatabaseDir();
    if (!QFileInfo::exists(QDir(directory).filePath(QStringLiteral("DBConfig.INI")))) {
        std::fprintf(
            stderr,
            "bench_search: no database in %s (make it with mirvak-cli demo-db --cards 1000000 DIR and "
            "set MIRVAK_BENCH_DB=DIR); the search benchmarks are skipped\n",
            qPrintable(directory));
        return 0;
    }
    g_screen = std::make_unique<SearchScreen>(directory);
    static const std::vector<Case> all = cases();
    for (const Case& c : all)
        benchmark::RegisterBenchmark((std::string("Keystroke/") + c.field + "/" + c.name).c_str(),
                                     BM_Keystroke, &c)
            ->Unit(benchmark::kMicrosecond);
    for (const char* field : {"Edit1", "Edit3", "Edit4"})
        benchmark::RegisterBenchmark((std::string("Emptied/") + field).c_str(), BM_Emptied, field)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_screen.reset();
    return 0;
}
