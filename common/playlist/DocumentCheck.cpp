#include "DocumentCheck.h"

#include "platform/NativeFileName.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovantis {

bool MayBeProfileDocument(const QString& file)
{
    const QByteArray name = EncodeFileName(file);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        return true; // missing: it reads as a file without keys
    // A pipe, a device or a folder is no packet, and opening a pipe would wait for a writer.
    if (!S_ISREG(status.st_mode))
        return false;
    if (status.st_size > kMaxDocumentSize)
        return false;
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return true; // unreadable: the profile read finds no keys
    char block[4096];
    const ssize_t got = ::read(descriptor, block, sizeof block);
    ::close(descriptor);
    return got <= 0 || !QByteArrayView(block, got).contains('\0');
}

} // namespace ovantis
