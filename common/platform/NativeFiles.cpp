/*
 * Each call turns its path into bytes with EncodeFileName and passes them straight to the POSIX
 * calls, and ListFolder turns entry names back with DecodeFileName, so raw bytes in a name survive
 * the round trip. Stat() is the shared check behind the three path tests; stat() follows links, so
 * a link counts as what it points to and a broken link as missing.
 */
#include "NativeFiles.h"

#include "NativeFileName.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovantis {
namespace {

bool Stat(QStringView path, struct stat& status)
{
    // An empty path is refused before any system call.
    return !path.isEmpty() && ::stat(EncodeFileName(path).constData(), &status) == 0;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

} // namespace

bool PathExists(QStringView path)
{
    struct stat status;
    return Stat(path, status);
}

bool IsFolder(QStringView path)
{
    struct stat status;
    return Stat(path, status) && S_ISDIR(status.st_mode);
}

bool IsRegularFile(QStringView path)
{
    struct stat status;
    return Stat(path, status) && S_ISREG(status.st_mode);
}

QString CurrentFolder()
{
    // getcwd with no buffer allocates one of the needed size, freed by the unique_ptr; on failure
    // the result is an empty string.
    std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    return folder ? DecodeFileName(folder.get()) : QString();
}

bool OpenFile(QFile& file, QStringView path, QIODevice::OpenMode mode)
{
    if (path.isEmpty())
        return false;
    // Reading and writing together, or writing alone, create the file (mode 0666 before the
    // umask); any other mode opens for reading. Truncating and appending happen only when the mode
    // asks.
    int flags = O_CLOEXEC;
    if (mode.testFlag(QIODevice::ReadOnly) && mode.testFlag(QIODevice::WriteOnly))
        flags |= O_RDWR | O_CREAT;
    else if (mode.testFlag(QIODevice::WriteOnly))
        flags |= O_WRONLY | O_CREAT;
    else
        flags |= O_RDONLY;
    if (mode.testFlag(QIODevice::Truncate))
        flags |= O_TRUNC;
    if (mode.testFlag(QIODevice::Append))
        flags |= O_APPEND;
    const int descriptor = ::open(EncodeFileName(path).constData(), flags, 0666);
    if (descriptor < 0)
        return false;
    // Once open succeeds the QFile owns the descriptor and closes it; if it refuses it, the
    // descriptor is closed here.
    if (!file.open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    return true;
}

QStringList ListFolder(QStringView folder, const FolderListing& listing)
{
    const QByteArray folderBytes = EncodeFileName(folder);
    std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(folderBytes.constData()));
    if (!directory)
        return {};
    // Blank patterns are skipped, so a list holding only blanks filters nothing.
    std::vector<QRegularExpression> patterns;
    for (const QString& pattern : listing.patterns)
        if (const QString trimmed = pattern.trimmed(); !trimmed.isEmpty())
            patterns.push_back(QRegularExpression::fromWildcard(trimmed, Qt::CaseInsensitive));
    const bool folders = listing.kind == FolderListing::Kind::Folders;
    const int descriptor = ::dirfd(directory.get());
    QStringList names;
    while (const dirent* entry = ::readdir(directory.get())) {
        if (entry->d_name[0] == '.') // also "." and ".."
            continue;
        bool folderEntry = entry->d_type == DT_DIR;
        bool fileEntry = entry->d_type == DT_REG;
        // When the entry is a link or its type is not reported, fstatat on the open folder follows
        // it to learn its kind; entries that are neither folders nor regular files are dropped.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat status;
            if (::fstatat(descriptor, entry->d_name, &status, 0) != 0)
                continue; // a broken link
            folderEntry = S_ISDIR(status.st_mode);
            fileEntry = S_ISREG(status.st_mode);
        }
        if (folders ? !folderEntry : !fileEntry)
            continue;
        const QString name = DecodeFileName(entry->d_name);
        // Matched as shown: the expression engine takes no lone surrogate.
        const QString shown = ReadableFileName(name);
        if (!patterns.empty() && std::none_of(patterns.begin(), patterns.end(), [&](const QRegularExpression& pattern) {
                return pattern.match(shown).hasMatch();
            }))
            continue;
        // Readability is checked only for entries that passed the kind and pattern tests.
        if (listing.readableOnly && ::faccessat(descriptor, entry->d_name, R_OK, 0) != 0)
            continue;
        names << name;
    }
    // Case-insensitive order first, then an exact comparison for names differing only in case, so
    // "A.ogg" always sorts before "a.ogg".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int ignoringCase = a.compare(b, Qt::CaseInsensitive);
        return ignoringCase != 0 ? ignoringCase < 0 : a < b;
    });
    return names;
}

} // namespace ovantis
