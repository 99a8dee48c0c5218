#include "SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    QTemporaryFile probe(WithSeparator(folder) + QStringLiteral(".ovantis-write-XXXXXX"));
    return probe.open(); // removed again when `probe` goes
}

QString ChooseSettingsFolder(const QString& programFolder, const QString& userFolder)
{
    const QString program = WithSeparator(programFolder);
    if (FolderIsWritable(program) || userFolder.isEmpty())
        return program;
    const QString user = WithSeparator(userFolder);
    if (!QDir().mkpath(user))
        return program;
    const QString settings = user + QStringLiteral("ovplayer.ini");
    if (!QFileInfo::exists(settings))
        QFile::copy(program + QStringLiteral("ovplayer.ini"), settings);
    // A copy keeps the source's permissions; the user's own copy must take writes.
    if (QFileInfo::exists(settings))
        QFile(settings).setPermissions(QFile(settings).permissions() | QFile::WriteOwner | QFile::ReadOwner);
    return user;
}

} // namespace ovantis
