#include "FolderVerb.h"

#include <QDir>
#include <QFile>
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
    const QString path = applications + QStringLiteral("/ovplayer-play-clips.desktop");
    const QString exec = QuotedForExec(programFolder + QStringLiteral("ovplayer")) + QStringLiteral(" /f %f");
    const QByteArray text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Play clips\nName[ru]=Играть клипы\n"
                                           "Exec=%1\nMimeType=inode/directory;\nNoDisplay=true\nTerminal=false\n")
                                .arg(exec)
                                .toUtf8();
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return; // registered already: a start writes nothing
    QSaveFile entry(path);
    if (entry.open(QIODevice::WriteOnly)) {
        entry.write(text);
        entry.commit();
    }
}

} // namespace ovantis
