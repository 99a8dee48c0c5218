#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace ovantis::test {

// Lets the event loop run until `done` holds or `milliseconds` pass; whether it held.
template <typename Predicate>
bool WaitFor(Predicate done, int milliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Lets the event loop run for `milliseconds`.
inline void RunEvents(int milliseconds)
{
    WaitFor([] { return false; }, milliseconds);
}

} // namespace ovantis::test
