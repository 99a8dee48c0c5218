#include "UserRuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace ovantis {
namespace {

// Makes `folder` with mode 0700 when it is missing; then it must be the user's private one.
QString PrivateFolder(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(folder) ? (folder.endsWith(u'/') ? folder : folder + u'/') : QString();
}

} // namespace

bool IsPrivateFolder(const QString& folder)
{
    struct stat status {};
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

QString UserRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime))
        return runtime.endsWith(u'/') ? runtime : runtime + u'/';
    if (QString temporary = PrivateFolder(QDir::tempPath() + QStringLiteral("/ovantis-%1").arg(::getuid()));
        !temporary.isEmpty())
        return temporary;
    // Somebody else holds that name: the user's own cache folder cannot be taken.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    return PrivateFolder(cache + QStringLiteral("/ovantis-run"));
}

} // namespace ovantis
