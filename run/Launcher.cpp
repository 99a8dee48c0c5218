#include "Launcher.h"

#include "paths/Paths.h"
#include "profile/Profile.h"

#include <QProcess>
#include <QStandardPaths>

namespace ovantis::launcher {

QString InstalledPlayerPath()
{
    const QStringList files =
        QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, QStringLiteral("ovplayer/ovplayer.conf"));
    for (const QString& file : files)
        if (QString player = GetProfileString(u"path", u"app", file); !player.isEmpty())
            return player;
    return {};
}

QString DiscGroupFile(const QString& folder)
{
    const bool endsWithSeparator = !folder.isEmpty() && IsPathSeparator(folder.back());
    return folder + (endsWithSeparator ? QStringLiteral("") : QStringLiteral("/")) + QStringLiteral("clips/run.ovg");
}

QString StartPlayer(const QString& player, const QString& groupFile)
{
    if (player.isEmpty())
        return QStringLiteral("The Ovantis player is not installed: no player is set in ovplayer/ovplayer.conf.");
    QProcess process;
    process.setProgram(player);
    process.setArguments({groupFile});
    if (process.startDetached())
        return {};
    return QStringLiteral("The Ovantis player could not be started (%1): %2").arg(player, process.errorString());
}

} // namespace ovantis::launcher
