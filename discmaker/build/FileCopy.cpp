#include "FileCopy.h"

#include "platform/NativeFileName.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace ovantis::disc {
namespace {

constexpr std::size_t kPiece = 8u << 20; // bytes between two progress reports

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Writes all of `size` bytes, going on after short writes and interruptions.
bool WriteAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= std::size_t(written);
    }
    return true;
}

// The bytes from the source's position to its end, through the kernel's copy where the two
// file systems allow it and through a buffer where they do not.
bool CopyBytes(int from, int to, const std::function<void(std::uintmax_t)>& copied,
               const std::function<bool()>& stopped)
{
    bool kernelCopy = true;
    std::vector<char> buffer;
    for (;;) {
        if (stopped && stopped())
            return false;
        ssize_t moved = -1;
        if (kernelCopy) {
            moved = ::copy_file_range(from, nullptr, to, nullptr, kPiece, 0);
            if (moved < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP
                              || errno == EPERM || errno == ETXTBSY)) {
                kernelCopy = false;
                continue;
            }
        } else {
            buffer.resize(1u << 20);
            moved = ::read(from, buffer.data(), buffer.size());
            if (moved > 0 && !WriteAll(to, buffer.data(), std::size_t(moved)))
                return false;
        }
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved < 0)
            return false;
        if (moved == 0)
            return true;
        if (copied)
            copied(std::uintmax_t(moved));
    }
}

} // namespace

bool CopyIntoNewFile(const QString& source, int folder, const QByteArray& name,
                     const std::function<void(std::uintmax_t bytes)>& copied,
                     const std::function<bool()>& stopped)
{
    if (source.isEmpty())
        return false;
    const QByteArray path = EncodeFileName(source);
    struct stat status {};
    // Opening a pipe would wait for a writer; the type is checked first, and the open does not
    // wait either, should the entry have been swapped meanwhile.
    if (::stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    Descriptor from(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (from.Get() < 0 || ::fstat(from.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const mode_t mode = (status.st_mode & 0777) | S_IRUSR | S_IWUSR;
    Descriptor to(::openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (to.Get() < 0)
        return false;
    // The umask narrows the mode as it does for any new file, but the owner keeps reading and writing.
    struct stat created {};
    const bool ownerMayWrite = ::fstat(to.Get(), &created) == 0
        && ((created.st_mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR)
            || ::fchmod(to.Get(), (created.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0);
    const bool complete = ownerMayWrite && CopyBytes(from.Get(), to.Get(), copied, stopped) && to.Close();
    if (!complete) {
        to.Close();
        ::unlinkat(folder, name.constData(), 0);
    }
    return complete;
}

} // namespace ovantis::disc
