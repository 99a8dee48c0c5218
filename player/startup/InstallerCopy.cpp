/*
 * Takes the file name from the recorded installer path and copies that file within setup/ to
 * setup/ovantis.deb when the target is absent. InstallerFileName keeps the source inside setup/.
 */
#include "InstallerCopy.h"

#include "paths/Paths.h"

#include <QFile>
#include <QFileInfo>

namespace ovantis {

QString InstallerFileName(const QString& recordedInstaller)
{
    // Scans back to the last separator, so "D:\\disc\\setup.deb" gives "setup.deb"; a trailing
    // separator gives "".
    for (qsizetype i = recordedInstaller.size() - 1; i >= 0; --i) {
        if (!IsPathSeparator(recordedInstaller[i]))
            continue;
        const QString name = recordedInstaller.mid(i + 1);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            return {};
        return name;
    }
    return {};
}

bool KeepInstallerCopy(const QString& programFolder, const QString& recordedInstaller)
{
    const QString setup = programFolder + QStringLiteral("setup/");
    const QString target = setup + QStringLiteral("ovantis.deb");
    // A dangling symlink also counts as present, so the copy never goes through a link.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return false;
    const QString name = InstallerFileName(recordedInstaller);
    if (name.isEmpty())
        return false;
    const QString source = setup + name;
    if (!QFileInfo(source).isFile())
        return false;
    return QFile::copy(source, target);
}

} // namespace ovantis
