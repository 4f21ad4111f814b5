#pragma once

#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace mirvak::bench {

using Clock = std::chrono::steady_clock;

// The folder of the large database: MIRVAK_BENCH_DB, or /tmp/bigdb.
inline QString benchDatabaseDir() {
    const QString fromEnvironment = qEnvironmentVariable("MIRVAK_BENCH_DB");
    return fromEnvironment.isEmpty() ? QStringLiteral("/tmp/bigdb") : fromEnvironment;
}

// The processor time this thread has used, in microseconds.
inline double threadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// The start of one sample: the wall clock and this thread's processor time. On a machine that
// other work shares, the processor time is the steadier figure; the wall clock is what a user waits.
class Stopwatch {
public:
    double wallMicros() const { return std::chrono::duration<double, std::micro>(Clock::now() - m_wall).count(); }
    double cpuMicros() const { return threadCpuMicros() - m_cpu; }

private:
    Clock::time_point m_wall = Clock::now();
    double m_cpu = threadCpuMicros();
};

// Per-iteration times as median and 99th percentile counters, in microseconds: p50_us and p99_us
// of the wall clock, cpu_p50_us and cpu_p99_us of the thread's processor time.
class Samples {
public:
    void add(const Stopwatch& started) {
        m_wall.push_back(started.wallMicros());
        m_cpu.push_back(started.cpuMicros());
    }
    void report(benchmark::State& state) {
        if (m_wall.empty())
            return;
        state.counters["p50_us"] = quantile(m_wall, 0.50);
        state.counters["p99_us"] = quantile(m_wall, 0.99);
        state.counters["cpu_p50_us"] = quantile(m_cpu, 0.50);
        state.counters["cpu_p99_us"] = quantile(m_cpu, 0.99);
    }

private:
    static double quantile(std::vector<double>& values, double q) {
        std::sort(values.begin(), values.end());
        return values[std::size_t(q * double(values.size() - 1))];
    }

    std::vector<double> m_wall;
    std::vector<double> m_cpu;
};

} // namespace mirvak::bench
