#pragma once

// What the file benchmarks share: medians of repeated runs, files the profile store must
// read again, plain file access as the baseline, and the report line.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "Ratios.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <time.h>

namespace ovantis::bench {

inline constexpr int kRuns = 15;

enum class Clock {
    Wall, // time passed
    Cpu   // the process's processor time, which other processes on a busy machine do not stretch
};

inline double NowMilliseconds(Clock clock)
{
    timespec now{};
    clock_gettime(clock == Clock::Wall ? CLOCK_MONOTONIC : CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

inline double MedianMilliseconds(const std::function<void()>& prepare, const std::function<void()>& work,
                                 Clock clock = Clock::Wall)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        const double start = NowMilliseconds(clock);
        work();
        times.push_back(NowMilliseconds(clock) - start);
    }
    return Median(std::move(times));
}

// A measure and its baseline, each the median of its runs in time passed and in processor time.
struct PairedTimes {
    double wall = 0, cpu = 0, baselineWall = 0, baselineCpu = 0;
};

// How often MedianPaired runs each: BENCH_RUNS in the environment (a few, under a
// profiler), else enough that a rerun moves a ratio little.
inline int PairedRuns()
{
    const char* runs = std::getenv("BENCH_RUNS");
    return runs && std::atoi(runs) > 0 ? std::atoi(runs) : 41;
}

// Runs the work and its baseline in turn, `runs` times each, timing every run in both
// clocks, so that a spell of load on the machine falls on both alike. The preparations
// are not timed.
inline PairedTimes MedianPaired(const std::function<void()>& prepare, const std::function<void()>& work,
                                const std::function<void()>& prepareBaseline, const std::function<void()>& baseline,
                                int runs = PairedRuns())
{
    std::vector<double> wall, cpu, baselineWall, baselineCpu;
    auto time = [](const std::function<void()>& what, std::vector<double>& wallTimes, std::vector<double>& cpuTimes) {
        const double startWall = NowMilliseconds(Clock::Wall), startCpu = NowMilliseconds(Clock::Cpu);
        what();
        cpuTimes.push_back(NowMilliseconds(Clock::Cpu) - startCpu);
        wallTimes.push_back(NowMilliseconds(Clock::Wall) - startWall);
    };
    for (int run = 0; run < runs; ++run) {
        prepare();
        time(work, wall, cpu);
        prepareBaseline();
        time(baseline, baselineWall, baselineCpu);
    }
    return {Median(std::move(wall)), Median(std::move(cpu)), Median(std::move(baselineWall)), Median(std::move(baselineCpu))};
}

// Gives the file a new, settled modification time, so that the store must read it again.
inline void MakeUncached(const QString& path)
{
    static long long seconds = 1'000'000'000;
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ++seconds;
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

inline QByteArray ReadWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reading a text file as the baseline of a reader: its bytes, split into lines.
inline qsizetype ReadAndSplit(const QString& path)
{
    return ReadWhole(path).split('\n').size();
}

// Writing a file as the baseline of a writer: its bytes in one write, flushed to the disk
// before it returns, as the suite's writers flush theirs.
inline void WriteInOneGo(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush())
        fsync(file.handle());
}

inline void Report(const char* what, double measured, double baseline, double target)
{
    ReportRatio(what, measured, baseline, target, "ms");
}

// Two lines: the measure in time passed, then in processor time.
inline void Report(const char* what, const PairedTimes& times, double target)
{
    Report(what, times.wall, times.baselineWall, target);
    Report("  the same in processor time", times.cpu, times.baselineCpu, target);
}

} // namespace ovantis::bench
