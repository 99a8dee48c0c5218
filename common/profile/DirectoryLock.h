#pragma once

#include <QString>

namespace ovantis {

// An exclusive advisory lock (flock) on a folder, held by this process until the object
// goes. Writers of the suite's files lock the file's folder, so that no lock files are
// left beside packets and settings. Locking a folder that this process already holds
// only counts the holder, so that a writer may write another file of the same folder
// while it holds the lock. The kernel drops the lock of a process that dies.
class DirectoryLock {
public:
    explicit DirectoryLock(const QString& folder);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    bool IsHeld() const { return held_; }

private:
    QString folder_;
    bool held_ = false;
};

} // namespace ovantis
