#include "AtomicFile.h"

#include "platform/NativeFileName.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <random>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace ovantis {
namespace {

std::atomic<ReadFunction> readFunction{nullptr};

ssize_t ReadSome(int descriptor, void* buffer, size_t size)
{
    const ReadFunction injected = readFunction.load();
    return injected ? injected(descriptor, buffer, size) : ::read(descriptor, buffer, size);
}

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

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return descriptor_; }
    bool Close()
    {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The file a chain of symbolic links ends at; the path itself when it is no link (or
// does not exist yet). A loop of links is left to the rename to fail on.
QByteArray FinalTarget(QByteArray path)
{
    for (int hops = 0; hops < 40; ++hops) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length < 0 || length == ssize_t(sizeof target))
            return path;
        const QByteArray next(target, qsizetype(length));
        path = next.startsWith('/') ? next : FolderOf(path) + '/' + next;
    }
    return path;
}

// A short name, so that a file whose own name is near the file system's limit can still
// be replaced.
QByteArray TemporaryNameIn(const QByteArray& folder)
{
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    return folder + "/.ov" + QByteArray::number(::getpid(), 36) + '-' + QByteArray::number(salt ^ counter++, 36)
        + ".tmp";
}

bool FlushFolder(const QByteArray& folder)
{
    const Descriptor descriptor(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return descriptor.Get() >= 0 && ::fsync(descriptor.Get()) == 0;
}

FileVersion VersionOf(const struct stat& status)
{
    return FileVersion{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

FileState StateAfterError(int error)
{
    return (error == ENOENT || error == ENOTDIR) ? FileState::Missing : FileState::Unreadable;
}

// Whether the file may be written in place by this process. The superuser may write any
// file, so for it a file counts as read-only when its mode gives nobody write access: a
// file its user made read-only stays so, whoever runs the program.
bool ModeAllowsWriting(const QByteArray& path, const struct stat& status)
{
    if (::geteuid() == 0)
        return status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH);
    return ::access(path.constData(), W_OK) == 0;
}

} // namespace

bool WritableInPlace(const QString& path)
{
    const QByteArray target = FinalTarget(EncodeFileName(path));
    struct stat status;
    if (::stat(target.constData(), &status) != 0)
        return errno == ENOENT; // a new file: the folder decides
    if (!ModeAllowsWriting(target, status)) {
        errno = EACCES;
        return false;
    }
    return true;
}

bool FileVersion::operator==(const FileVersion& other) const
{
    return device == other.device && inode == other.inode && size == other.size
        && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
        && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

FileState StatFile(const QString& path, FileVersion* version)
{
    struct stat status;
    if (::stat(EncodeFileName(path).constData(), &status) != 0)
        return StateAfterError(errno);
    if (!S_ISREG(status.st_mode))
        return FileState::Unreadable;
    if (version)
        *version = VersionOf(status);
    return FileState::Read;
}

FileContents ReadWholeFile(const QString& path, qsizetype maxSize)
{
    FileContents contents;
    // Not blocking: a FIFO in the file's place must not hang the reader.
    const Descriptor descriptor(::open(EncodeFileName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (descriptor.Get() < 0) {
        contents.state = StateAfterError(errno);
        return contents;
    }
    contents.state = FileState::Unreadable;
    struct stat status;
    if (::fstat(descriptor.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maxSize)
        return contents;
    // Read straight into the buffer; one byte more than the size shows a file that grew.
    const qsizetype expected = qsizetype(status.st_size);
    contents.bytes.resize(std::min(expected + 1, maxSize + 1));
    qsizetype filled = 0;
    for (;;) {
        if (filled == contents.bytes.size()) {
            if (filled > maxSize) // it grew beyond the limit while being read
                return FileContents{FileState::Unreadable, {}, {}};
            contents.bytes.resize(std::min(filled * 2, maxSize + 1));
        }
        const ssize_t got = ReadSome(descriptor.Get(), contents.bytes.data() + filled, size_t(contents.bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FileContents{FileState::Unreadable, {}, {}};
        if (got == 0)
            break;
        filled += got;
    }
    contents.bytes.truncate(filled);
    contents.state = FileState::Read;
    contents.version = VersionOf(status);
    return contents;
}

void SetReadFunctionForTests(ReadFunction read) { readFunction.store(read); }

bool ReplaceFileContents(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = FinalTarget(EncodeFileName(path));
    if (!WritableInPlace(path))
        return false;
    const QByteArray folder = FolderOf(target);
    const QByteArray temporary = TemporaryNameIn(folder);
    Descriptor descriptor(::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (descriptor.Get() < 0)
        return false;
    struct stat existing;
    bool ok = true;
    if (::stat(target.constData(), &existing) == 0)
        ok = ::fchmod(descriptor.Get(), existing.st_mode & 07777) == 0;
    ok = ok && WriteAll(descriptor.Get(), bytes.constData(), bytes.size());
    ok = ok && ::fsync(descriptor.Get()) == 0;
    ok = descriptor.Close() && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(temporary.constData());
        errno = error;
        return false;
    }
    FlushFolder(folder); // the new file is in place; a failed flush only weakens durability
    return true;
}

} // namespace ovantis
