/*
 * Decides the one folder where the suite's settings live. FolderIsWritable answers by really
 * creating a file there, and the two-argument ChooseSettingsFolder tries the program folder, then
 * the user's folder, seeding it with ovplayer.ini. The three-argument form tests that answer again
 * and, when it still takes no writes, falls back to a private session folder marked as not kept.
 * ProcessSettingsFolder makes that choice once and hands every caller the same result.
 */
#include "SettingsLocation.h"

#include "paths/Paths.h"
#include "platform/UserRuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace ovantis {
namespace {

QString WithSeparator(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

bool FolderIsWritable(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    // The XXXXXX part is filled with a unique name, so the probe does not clash with an existing
    // file; open() fails wherever creating a file is refused.
    QTemporaryFile probe(WithSeparator(folder) + QStringLiteral(".ovantis-write-XXXXXX"));
    return probe.open(); // removed again when `probe` goes
}

SettingsFolderChoice ChooseSettingsFolder(const QString& programFolder, const QString& userFolder,
                                          const QString& sessionFolder)
{
    // The two-argument choice falls back to the program folder even when that folder is read-only,
    // hence the second test here.
    const QString chosen = ChooseSettingsFolder(programFolder, userFolder);
    if (FolderIsWritable(chosen))
        return {chosen, true, false};
    const QString program = WithSeparator(programFolder);
    if (sessionFolder.isEmpty())
        return {program, false, false};
    const QString session = WithSeparator(sessionFolder) + QStringLiteral("ovantis-settings/");
    const QString settings = session + QStringLiteral("ovplayer.ini");
    // Taken before mkpath and the copies, as afterwards the file would exist either way.
    const bool fresh = !QFileInfo::exists(settings);
    if (!QDir().mkpath(session) || !FolderIsWritable(session))
        return {program, false, false};
    if (fresh) {
        const QString users = WithSeparator(userFolder) + QStringLiteral("ovplayer.ini");
        // The user's settings win; the program folder's copy is tried when there is no user folder
        // or that copy fails.
        if (userFolder.isEmpty() || !QFile::copy(users, settings))
            QFile::copy(program + QStringLiteral("ovplayer.ini"), settings);
        // Owner read and write only, replacing whatever bits the copied source carried.
        if (QFileInfo::exists(settings))
            QFile(settings).setPermissions(QFile::WriteOwner | QFile::ReadOwner);
    }
    return {session, false, fresh};
}

const SettingsFolderChoice& ProcessSettingsFolder()
{
    // A function-local static, so the choice is built once, on the first call, even with
    // concurrent callers.
    static const SettingsFolderChoice choice = [] {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        return ChooseSettingsFolder(ProgramFolder(), config.isEmpty() ? QString() : config + QStringLiteral("/ovantis/"),
                                    UserRuntimeFolder());
    }();
    return choice;
}

QString ChooseSettingsFolder(const QString& programFolder, const QString& userFolder)
{
    const QString program = WithSeparator(programFolder);
    if (FolderIsWritable(program) || userFolder.isEmpty())
        return program;
    const QString user = WithSeparator(userFolder);
    if (!QDir().mkpath(user) || !FolderIsWritable(user))
        return program;
    const QString settings = user + QStringLiteral("ovplayer.ini");
    // Copied only when missing, so settings the user already has are not overwritten.
    if (!QFileInfo::exists(settings))
        QFile::copy(program + QStringLiteral("ovplayer.ini"), settings);
    // A copy keeps the source's permissions; the user's own copy must take writes.
    if (QFileInfo::exists(settings))
        QFile(settings).setPermissions(QFile(settings).permissions() | QFile::WriteOwner | QFile::ReadOwner);
    return user;
}

} // namespace ovantis
