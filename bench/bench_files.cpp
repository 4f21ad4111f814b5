// The two commands that make large files, each run as its own `mirvak-cli` process so that its
// processor time and peak resident memory are its own (read from the finished child):
//
//   DemoDb/<cards>       mirvak-cli demo-db --cards N in a temporary folder (N from
//                        MIRVAK_BENCH_DEMO_CARDS, default 1,000,000; a few minutes);
//   Snapshot/bench-db    mirvak-cli snapshot of the large database (MIRVAK_BENCH_DB) into a
//                        temporary file.
//
// MIRVAK_BENCH_CLI runs another build's mirvak-cli instead of this one's.
// Each reports wall seconds (p50_us, p99_us over its runs), cpu_s (user and system time of the
// child), peak_MB (its largest resident set) and file_MB (the file it made, with the files beside
// it for the demo database).

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using mirvak::bench::ChildUse;
using mirvak::bench::runChild;

// The program measured: MIRVAK_BENCH_CLI names another build's mirvak-cli (to compare two builds
// on the same machine in one run), else this build's.
std::string cliProgram() {
    const QByteArray other = qgetenv("MIRVAK_BENCH_CLI");
    return other.isEmpty() ? std::string(MIRVAK_CLI) : other.toStdString();
}

double folderMegabytes(const QString& folder) {
    qint64 bytes = 0;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        bytes += QFileInfo(files.next()).size();
    return double(bytes) / 1e6;
}

void report(benchmark::State& state, mirvak::bench::Samples& samples, const ChildUse& last, double fileMegabytes) {
    samples.report(state);
    state.counters["cpu_s"] = last.cpuSeconds;
    state.counters["peak_MB"] = last.peakMegabytes;
    state.counters["file_MB"] = fileMegabytes;
}

void BM_DemoDb(benchmark::State& state) {
    const std::string cards = std::to_string(state.range(0));
    mirvak::bench::Samples samples;
    ChildUse last;
    double megabytes = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        const mirvak::bench::Stopwatch start;
        last = runChild(folder.path(), {cliProgram(), "demo-db", "--cards", cards, folder.path().toStdString()});
        samples.add(start);
        if (!last.ok) {
            state.SkipWithError("mirvak-cli demo-db failed");
            return;
        }
        megabytes = folderMegabytes(folder.path());
    }
    report(state, samples, last, megabytes);
}

void BM_Snapshot(benchmark::State& state) {
    const QString database = mirvak::bench::benchDatabaseDir();
    mirvak::bench::Samples samples;
    ChildUse last;
    double megabytes = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        const QString file = QDir(folder.path()).filePath(QStringLiteral("snapshot.db"));
        const mirvak::bench::Stopwatch start;
        last = runChild(database, {cliProgram(), "snapshot", file.toStdString()});
        samples.add(start);
        if (!last.ok) {
            state.SkipWithError("mirvak-cli snapshot failed");
            return;
        }
        megabytes = double(QFileInfo(file).size()) / 1e6;
    }
    report(state, samples, last, megabytes);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const QByteArray cards = qgetenv("MIRVAK_BENCH_DEMO_CARDS");
    benchmark::RegisterBenchmark("DemoDb", BM_DemoDb)
        ->Arg(cards.isEmpty() ? 1000000 : cards.toLongLong())
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    if (QFileInfo::exists(QDir(mirvak::bench::benchDatabaseDir()).filePath(QStringLiteral("DBConfig.INI"))))
        benchmark::RegisterBenchmark("Snapshot/bench-db", BM_Snapshot)->Unit(benchmark::kSecond)->Iterations(1);
    else
        std::fprintf(stderr, "bench_files: no database in %s; the snapshot benchmark is skipped\n",
                     qPrintable(mirvak::bench::benchDatabaseDir()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
