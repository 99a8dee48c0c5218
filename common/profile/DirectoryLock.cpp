/*
 * Keeps one process-wide table of holder counts per folder, guarded by one mutex, so that only the
 * first DirectoryLock of a folder opens and flocks it and only the last one to go closes the
 * descriptor. A folder that cannot be opened or locked leaves no entry behind, and the object is
 * not held.
 */
#include "DirectoryLock.h"

#include "platform/NativeFileName.h"

#include <QFile>
#include <QHash>

#include <mutex>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ovantis {
namespace {

struct Holding {
    int descriptor = -1;
    int holders = 0;
};

std::mutex& HoldingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

QHash<QString, Holding>& Holdings()
{
    static QHash<QString, Holding> holdings;
    return holdings;
}

int OpenAndLock(const QString& folder)
{
    const int descriptor = ::open(EncodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    int result;
    // flock waits until the lock is free; a signal that interrupts the wait makes it retry rather
    // than fail.
    do
        result = ::flock(descriptor, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

DirectoryLock::DirectoryLock(const QString& folder)
    : folder_(folder)
{
    std::lock_guard guard(HoldingsMutex());
    Holding& holding = Holdings()[folder_];
    if (holding.holders == 0) {
        holding.descriptor = OpenAndLock(folder_);
        if (holding.descriptor < 0) {
            Holdings().remove(folder_);
            return;
        }
    }
    ++holding.holders;
    held_ = true;
}

DirectoryLock::~DirectoryLock()
{
    // An object that never got the lock must not count down the holding of another object.
    if (!held_)
        return;
    std::lock_guard guard(HoldingsMutex());
    Holding& holding = Holdings()[folder_];
    if (--holding.holders == 0) {
        ::close(holding.descriptor); // closing the last descriptor releases the flock
        Holdings().remove(folder_);
    }
}

} // namespace ovantis
