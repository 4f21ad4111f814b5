#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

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
    void add(const Stopwatch& started) { add(started.wallMicros(), started.cpuMicros()); }
    void add(double wallMicros, double cpuMicros) {
        m_wall.push_back(wallMicros);
        m_cpu.push_back(cpuMicros);
    }
    void report(benchmark::State& state) {
        if (m_wall.empty())
            return;
        state.counters["p50_us"] = quantile(m_wall, 0.50);
        state.counters["p99_us"] = quantile(m_wall, 0.99);
        state.counters["cpu_p50_us"] = quantile(m_cpu, 0.50);
        state.counters["cpu_p99_us"] = quantile(m_cpu, 0.99);
    }

    static double quantile(std::vector<double> values, double q) {
        std::sort(values.begin(), values.end());
        return values[std::size_t(q * double(values.size() - 1))];
    }

private:
    std::vector<double> m_wall;
    std::vector<double> m_cpu;
};

// What a finished child process used: user and system time, and its largest resident set.
struct ChildUse {
    bool ok = false;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
};

// Runs a program in the folder and waits for it; its output goes to /dev/null.
inline ChildUse runChild(const QString& folder, const std::vector<std::string>& arguments) {
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const QByteArray previous = QDir::currentPath().toLocal8Bit();
    const QByteArray target = folder.toLocal8Bit();
    ChildUse use;
    if (chdir(target.constData()) != 0)
        return use;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (chdir(previous.constData()) != 0 || spawned != 0)
        return use;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return use;
    use.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    use.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    use.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    return use;
}

} // namespace mirvak::bench
