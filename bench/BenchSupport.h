#pragma once

#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace mirvak::bench {

using Clock = std::chrono::steady_clock;

// The folder of the large database: MIRVAK_BENCH_DB, or /tmp/bigdb.
inline QString benchDatabaseDir() {
    const QString fromEnvironment = qEnvironmentVariable("MIRVAK_BENCH_DB");
    return fromEnvironment.isEmpty() ? QStringLiteral("/tmp/bigdb") : fromEnvironment;
}

// Per-iteration times as median and 99th percentile counters, in microseconds.
class Samples {
public:
    void add(Clock::duration elapsed) {
        m_micros.push_back(std::chrono::duration<double, std::micro>(elapsed).count());
    }
    void report(benchmark::State& state) {
        if (m_micros.empty())
            return;
        std::sort(m_micros.begin(), m_micros.end());
        const auto at = [this](double q) { return m_micros[std::size_t(q * double(m_micros.size() - 1))]; };
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
    }

private:
    std::vector<double> m_micros;
};

} // namespace mirvak::bench
