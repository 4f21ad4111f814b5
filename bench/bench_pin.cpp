// The manager PIN's hash: the processor time of one guess, which is what an offline search of a
// copied settings file pays for every PIN it tries (goal: at least 0.5 s), and the wait of the PIN
// prompt on a right or wrong PIN (goal: under a second).
//
//   PinGuess    one pinMatches() of a wrong PIN against a stored hash: wall time and this
//               thread's processor time (cpu_p50_ms), which is what counts on a busy machine.
//   PinHash     one hashPin(), as set-pin and the parameters window's save pay it.

#include "config/PinHash.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work> void measure(benchmark::State& state, Work work) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        const auto started = mirvak::bench::Clock::now();
        const double cpuStarted = mirvak::bench::threadCpuMicros();
        work();
        cpu.push_back((mirvak::bench::threadCpuMicros() - cpuStarted) / 1000.0);
        wall.push_back(std::chrono::duration<double, std::milli>(mirvak::bench::Clock::now() - started).count());
    }
    state.counters["p50_ms"] = median(wall);
    state.counters["cpu_p50_ms"] = median(cpu);
    state.counters["cpu_min_ms"] = *std::min_element(cpu.begin(), cpu.end());
}

void PinGuess(benchmark::State& state) {
    const QString stored = mirvak::hashPin(QStringLiteral("482913"));
    measure(state, [&] { benchmark::DoNotOptimize(mirvak::pinMatches(QStringLiteral("111111"), stored)); });
}

void PinHash(benchmark::State& state) {
    measure(state, [] { benchmark::DoNotOptimize(mirvak::hashPin(QStringLiteral("482913"))); });
}

} // namespace

BENCHMARK(PinGuess)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(PinHash)->Iterations(9)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
