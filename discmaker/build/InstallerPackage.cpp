/*
 * Finds the installer package in the program folder's setup/ subfolder. The file name recorded
 * under a setting in ovplayer.ini is tried first, then ovantis.deb. The first candidate that is a
 * regular file is returned, or "" when neither is.
 */
#include "InstallerPackage.h"

#include "paths/Paths.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include <QFileInfo>

namespace ovantis::disc {
namespace {

// The part of a recorded path after its last '\' or '/', or the whole text without one.
QString LastName(const QString& path)
{
    // Scans back from the end, so either separator counts: "a\b/c" gives "c", and "abc" gives
    // "abc".
    qsizetype start = path.size();
    while (start > 0 && !IsPathSeparator(path[start - 1]))
        --start;
    return path.mid(start);
}

} // namespace

QString FindInstallerPackage(const QString& programFolder)
{
    QString folder = programFolder;
    if (!folder.isEmpty() && !IsPathSeparator(folder.back()))
        folder += u'/';
    const QString setup = folder + QStringLiteral("setup/");
    const QString recorded = LastName(GetSetting(settings::kInstallerCopy, folder + QStringLiteral("ovplayer.ini")));
    QStringList candidates;
    // Only the last name is kept, and "." and ".." are refused, so the candidate is a single entry
    // of setup/ itself.
    if (!recorded.isEmpty() && recorded != u"." && recorded != u"..")
        candidates << setup + recorded;
    candidates << setup + QStringLiteral("ovantis.deb");
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return candidate;
    return {};
}

} // namespace ovantis::disc
