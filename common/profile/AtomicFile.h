#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/stat.h>

namespace ovantis {

// Replaces the file's contents in one step: the bytes go to a new file in the same
// folder, which is then renamed over the old one, so that a reader or a crash sees
// either the old or the new file, never part of one. A new file gets the usual
// permissions (0666 less the umask), a replaced one keeps its own.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes);

// The whole contents of a regular file together with what identifies this version of
// it; nothing when it cannot be opened or is no regular file.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileVersion& other) const;
};
std::optional<FileVersion> StatFile(const QString& path);
std::optional<QByteArray> ReadWholeFile(const QString& path, FileVersion* version);

} // namespace ovantis
