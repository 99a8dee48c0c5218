#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace ovantis {

// Replaces the file's contents in one step: the bytes go to a new file in the same
// folder, are flushed to the disk and the new file is renamed over the old one, the
// folder being flushed after it, so that a reader or a crash sees either the old or the
// new file, never part of one. A symbolic link keeps its link: the file it points to is
// replaced. A new file gets the usual permissions (0666 less the umask), a replaced one
// keeps its own. A file that its user could not write in place (see WritableInPlace) is
// not replaced. On failure errno tells why.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes);

// Whether the file at `path` (or the file its links end at) may be changed: it does not
// exist yet, or its mode gives the running user write access. Sets errno when not.
bool WritableInPlace(const QString& path);

// What identifies one version of a regular file.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileVersion& other) const;
};

enum class FileState {
    Read,      // the bytes are the whole file
    Missing,   // there is no file of that name
    Unreadable // it exists but cannot be read whole: no permission, no regular file,
               // a read error, or larger than the limit
};

struct FileContents {
    FileState state = FileState::Missing;
    QByteArray bytes;
    FileVersion version;
};

// The state of the file at `path` without reading it; the version when it is a regular file.
FileState StatFile(const QString& path, FileVersion* version);

// The whole file, when it is a regular file of at most `maxSize` bytes. Its size is
// checked before anything is allocated, and a read error part-way makes it Unreadable.
FileContents ReadWholeFile(const QString& path, qsizetype maxSize);

// Fault injection for tests: every read of ReadWholeFile goes through `read` until it is
// set back to nullptr (the system's read).
using ReadFunction = ssize_t (*)(int descriptor, void* buffer, size_t size);
void SetReadFunctionForTests(ReadFunction read);

} // namespace ovantis
