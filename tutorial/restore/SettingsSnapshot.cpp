/*
 * Keeps the settings file's whole bytes, or the fact that it was missing, and later makes the file
 * match them. Take and PutBack read under a lock on the file's folder; IsCurrent reads without
 * one.
 */
#include "SettingsSnapshot.h"

#include "profile/AtomicFile.h"
#include "profile/DirectoryLock.h"

#include <QFile>
#include <QFileInfo>

namespace ovantis::tutorial {
namespace {

constexpr qsizetype kLargestSettings = 64 * 1024 * 1024;

} // namespace

SettingsSnapshot SettingsSnapshot::Take(const QString& settingsFile)
{
    SettingsSnapshot snapshot;
    snapshot.file_ = settingsFile;
    const DirectoryLock lock(QFileInfo(settingsFile).absolutePath());
    FileContents contents = ReadWholeFile(settingsFile, kLargestSettings);
    if (contents.state == FileState::Read)
        snapshot.bytes_ = std::move(contents.bytes);
    // Only an unreadable file blocks PutBack; a missing one is recorded as no bytes and so is
    // removed later.
    snapshot.readable_ = contents.state != FileState::Unreadable;
    return snapshot;
}

bool SettingsSnapshot::IsCurrent() const
{
    const FileContents now = ReadWholeFile(file_, kLargestSettings);
    return bytes_ ? now.state == FileState::Read && now.bytes == *bytes_ : now.state == FileState::Missing;
}

void SettingsSnapshot::PutBack() const
{
    if (!readable_ || file_.isEmpty())
        return; // what could not be read is not written either
    const DirectoryLock lock(QFileInfo(file_).absolutePath());
    const FileContents now = ReadWholeFile(file_, kLargestSettings);
    if (!bytes_) {
        // Recorded as missing: the file is removed only if it can now be read whole, and is
        // otherwise left.
        if (now.state == FileState::Read)
            QFile::remove(file_);
        return;
    }
    if (now.state != FileState::Read || now.bytes != *bytes_)
        ReplaceFileContents(file_, *bytes_);
}

} // namespace ovantis::tutorial
