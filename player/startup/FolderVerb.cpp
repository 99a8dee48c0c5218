#include "FolderVerb.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace ovantis {
namespace {

// A path inside a desktop entry's Exec key, quoted the way desktop entries quote it.
QString QuotedForExec(const QString& path)
{
    QString quoted = path;
    for (const char* special : {"\\", "\"", "`", "$"})
        quoted.replace(QLatin1String(special), QLatin1String("\\") + QLatin1String(special));
    return u'"' + quoted + u'"';
}

} // namespace

void RegisterFolderVerb(const QString& programFolder)
{
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    if (applications.isEmpty() || !QDir().mkpath(applications))
        return;
    QSaveFile entry(applications + QStringLiteral("/ovplayer-play-clips.desktop"));
    if (!entry.open(QIODevice::WriteOnly))
        return;
    const QString exec = QuotedForExec(programFolder + QStringLiteral("ovplayer")) + QStringLiteral(" /f %f");
    entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Play clips\nName[ru]=Играть клипы\n"
                               "Exec=%1\nMimeType=inode/directory;\nNoDisplay=true\nTerminal=false\n")
                    .arg(exec)
                    .toUtf8());
    entry.commit();
}

} // namespace ovantis
