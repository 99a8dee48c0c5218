#pragma once

// What the file benchmarks share: medians of repeated runs, files the profile store must
// read again, plain file access as the baseline, and the report line.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "Ratios.h"

#include <algorithm>
#include <cstdio>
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

} // namespace ovantis::bench
