/*
 * Helpers for starting from a disc folder: they find the installed player through its
 * configuration files, build the disc's group-file and installer paths, read the disc's language,
 * and start the player or the package opener as detached processes.
 */
#include "Launcher.h"

#include "paths/Paths.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

namespace ovantis::launcher {
namespace {

QString InFolder(const QString& folder, const QString& name)
{
    // Adds a slash only when the folder lacks a final separator; an empty folder gives a path at
    // the root.
    const bool endsWithSeparator = !folder.isEmpty() && IsPathSeparator(folder.back());
    return folder + (endsWithSeparator ? QString() : QStringLiteral("/")) + name;
}

} // namespace

QString InstalledPlayerPath()
{
    const QStringList files =
        QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, QStringLiteral("ovplayer/ovplayer.conf"));
    // Config files come in the standard search order, so the first one naming a player wins.
    for (const QString& file : files)
        if (QString player = GetSetting(settings::kPlayerProgram, file); !player.isEmpty())
            return player;
    return {};
}

QString DiscGroupFile(const QString& folder)
{
    return InFolder(folder, QStringLiteral("clips/run.ovg"));
}

QString DiscInstaller(const QString& folder)
{
    const QString package = InFolder(folder, QStringLiteral("setup.deb"));
    return QFileInfo(package).isFile() ? package : QString();
}

std::int16_t DiscLanguage(const QString& folder)
{
    const QString language = GetSetting(settings::kLanguage, InFolder(folder, QStringLiteral("ovplayer.ini")));
    if (language == u"1" || language == u"2")
        return std::int16_t(language.toShort());
    // Without a stored 1 or 2, the system locale decides: Russian gives 2, anything else 1.
    return QLocale::system().language() == QLocale::Russian ? 2 : 1;
}

bool StartPlayer(const QString& player, const QString& groupFile, QString* problem)
{
    // Cleared first, so an empty player returns false with no problem text.
    problem->clear();
    if (player.isEmpty())
        return false;
    QProcess process;
    process.setProgram(player);
    process.setArguments({groupFile});
    if (process.startDetached())
        return true;
    *problem = process.errorString();
    return false;
}

QString OpenWithPackageInstaller(const QString& package)
{
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    opener.setArguments({package});
    return opener.startDetached() ? QString() : opener.errorString();
}

} // namespace ovantis::launcher
