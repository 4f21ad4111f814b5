// The terminal's start as a user meets it, on the 2,000-card demo shop (made in a temporary
// folder): each run is a process of its own that goes through the terminal's real start
// (mirvak::runTerminal, offscreen) and ends the moment the main window's entry field takes the
// keys, so that loading the program and its libraries, Qt's set-up, the database and every
// window are counted, and nothing after.
//
//   Start/2000cards   wall time from starting the process to a ready entry field (p50_us,
//                     p99_us), its processor time (cpu_p50_us, cpu_p99_us) and its peak resident
//                     memory (peak_MB, the median of the runs; peak_max_MB, the largest).

#include "app/Startup.h"
#include "data/demo/DemoDatabase.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTemporaryDir>
#include <QWidget>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kChildFlag = "--start-and-quit";
std::string g_program;
QString g_shop;

// In the child: the process ends as soon as the entry field has the focus.
class EndWhenReady : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->objectName() == QLatin1String("cxEdit1"))
            _exit(0);
        return false;
    }
};

void watchForTheEntryField() {
    QCoreApplication::instance()->installEventFilter(new EndWhenReady);
}

void BM_Start(benchmark::State& state) {
    mirvak::bench::Samples samples;
    std::vector<double> peaks;
    for (auto _ : state) {
        const mirvak::bench::Stopwatch start;
        const mirvak::bench::ChildUse use = mirvak::bench::runChild(g_shop, {g_program, kChildFlag});
        if (!use.ok) {
            state.SkipWithError("the terminal did not start");
            return;
        }
        // The child's processor time stands in for this thread's, which only waited.
        samples.add(start.wallMicros(), use.cpuSeconds * 1e6);
        peaks.push_back(use.peakMegabytes);
    }
    samples.report(state);
    state.counters["peak_MB"] = mirvak::bench::Samples::quantile(peaks, 0.5);
    state.counters["peak_max_MB"] = mirvak::bench::Samples::quantile(peaks, 1.0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qAddPreRoutine(watchForTheEntryField);
        return mirvak::runTerminal(1, argv);
    }
    benchmark::Initialize(&argc, argv);
    QTemporaryDir shop;
    mirvak::DemoOptions options;
    options.cards = 2000;
    options.directory = shop.path();
    mirvak::createDemoDatabase(options);
    g_program = std::filesystem::read_symlink("/proc/self/exe").string();
    g_shop = shop.path();
    benchmark::RegisterBenchmark("Start/2000cards", BM_Start)->Unit(benchmark::kMillisecond)->Iterations(30);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
