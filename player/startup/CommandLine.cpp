#include "CommandLine.h"

#include <QDir>
#include <QFileInfo>

namespace ovantis {
namespace {

QString Absolute(const QString& path, const QString& currentFolder)
{
    if (path.isEmpty() || !QDir::isRelativePath(path))
        return path;
    return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(path));
}

} // namespace

bool IsFolderCommand(const QString& commandLine)
{
    const QFileInfo named(commandLine);
    if (named.isDir())
        return true; // a folder given by itself plays as with "/f"
    return commandLine.left(2).compare(QLatin1String("/f"), Qt::CaseInsensitive) == 0 && !named.exists();
}

QString FolderOfCommand(const QString& commandLine)
{
    return QFileInfo(commandLine).isDir() ? commandLine : commandLine.mid(2).trimmed();
}

QString AbsoluteCommandLine(const QString& commandLine, const QString& currentFolder)
{
    if (commandLine.isEmpty() || commandLine.compare(QLatin1String("/auto"), Qt::CaseInsensitive) == 0)
        return commandLine;
    if (IsFolderCommand(commandLine))
        return QStringLiteral("/f ") + Absolute(FolderOfCommand(commandLine), currentFolder);
    return Absolute(commandLine, currentFolder);
}

} // namespace ovantis
