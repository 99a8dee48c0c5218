/*
 * Logs named startup steps under lcStartup. Each line carries the wall time since StartStartupLog
 * started a shared static timer, and the process's processor time read from
 * CLOCK_PROCESS_CPUTIME_ID.
 */
#include "StartupLog.h"

#include <QElapsedTimer>

#include <ctime>

Q_LOGGING_CATEGORY(lcStartup, "ovantis.startup", QtWarningMsg)

namespace ovantis {
namespace {

QElapsedTimer& SinceMain()
{
    static QElapsedTimer timer;
    return timer;
}

double ProcessorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

void StartStartupLog()
{
    SinceMain().start();
    LogStartupStep("main");
}

void LogStartupStep(const char* name)
{
    // The check skips both clock reads while the info level is off.
    if (lcStartup().isInfoEnabled())
        qCInfo(lcStartup, "%-28s wall %7.1f ms  processor %7.1f ms", name, double(SinceMain().nsecsElapsed()) / 1e6,
               ProcessorMilliseconds());
}

} // namespace ovantis
