#include "AtomicFile.h"

#include <QFile>

#include <atomic>
#include <random>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ovantis {
namespace {

bool WriteAll(int descriptor, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

QByteArray TemporaryNameBeside(const QByteArray& path)
{
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    const qsizetype slash = path.lastIndexOf('/');
    return path.left(slash + 1) + '.' + path.mid(slash + 1) + '.'
        + QByteArray::number(::getpid()) + '-' + QByteArray::number(salt ^ counter++, 36) + ".tmp";
}

} // namespace

bool FileVersion::operator==(const FileVersion& other) const
{
    return device == other.device && inode == other.inode && size == other.size
        && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
        && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

static FileVersion VersionOf(const struct stat& status)
{
    return FileVersion{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

std::optional<FileVersion> StatFile(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return VersionOf(status);
}

std::optional<QByteArray> ReadWholeFile(const QString& path, FileVersion* version)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(buffer, qsizetype(got));
    }
    ::close(descriptor);
    if (version)
        *version = VersionOf(status);
    return bytes;
}

bool ReplaceFileContents(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = TemporaryNameBeside(target);
    const int descriptor = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    struct stat existing;
    bool ok = true;
    if (::stat(target.constData(), &existing) == 0)
        ok = ::fchmod(descriptor, existing.st_mode & 07777) == 0;
    ok = ok && WriteAll(descriptor, bytes.constData(), bytes.size());
    ok = (::close(descriptor) == 0) && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok)
        ::unlink(temporary.constData());
    return ok;
}

} // namespace ovantis
