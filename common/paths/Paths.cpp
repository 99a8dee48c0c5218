/*
 * Path helpers that take '\' and '/' alike as separators. ExtractFolder, ExtractTitle,
 * IsAbsolutePath and JoinPath only work on the text. WithSlashes, LocalPath and FileExists also
 * look at the file system, keeping a backslash only where the name exists as written from the
 * current folder. ProgramFolder finds the running program's folder even before a QCoreApplication
 * exists.
 */
#include "Paths.h"

#include "platform/NativeFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ovantis {
namespace {

qsizetype LastSeparator(QStringView path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (IsPathSeparator(path[i]))
            return i;
    return -1;
}

bool IsDrivePath(QStringView path)
{
    // A letter then a colon: "C:x" counts, "1:" does not.
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter();
}

// `path` with '/' for every separator. A backslash is a separator in the names that the
// suite's files hold (made on Windows); in a name that the system gave, which names an
// existing file or folder as written, it is a character of the name.
QString WithSlashes(const QString& path)
{
    // The check is relative to the current folder, so the same name can turn out differently after
    // that folder changes.
    if (!path.contains(u'\\') || PathExists(QDir::current().absoluteFilePath(path)))
        return path;
    QString slashed = path;
    return slashed.replace(u'\\', u'/');
}

} // namespace

bool IsPathSeparator(QChar c) { return c == u'\\' || c == u'/'; }

QString ExtractFolder(QStringView path)
{
    // With no separator, left(0) gives "".
    return path.left(LastSeparator(path) + 1).toString();
}

QString ExtractTitle(QStringView path)
{
    const qsizetype separator = LastSeparator(path);
    if (separator < 0)
        return {};
    const QStringView name = path.mid(separator + 1);
    // Only a dot in the file name counts; a dot in a folder name is past the separator.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    return name.left(dot).toString();
}

bool IsAbsolutePath(QStringView path)
{
    return (!path.isEmpty() && IsPathSeparator(path[0])) || IsDrivePath(path);
}

QString JoinPath(QStringView folder, QStringView relative)
{
    if (folder.isEmpty() || IsAbsolutePath(relative))
        return relative.toString();
    QString joined = folder.toString();
    // The joiner is '/' even after a backslash folder: "C:\a" with "b" gives "C:\a/b".
    if (!IsPathSeparator(joined.back()))
        joined += u'/';
    return joined.append(relative);
}

QString LocalPath(QStringView path)
{
    const QString local = WithSlashes(path.toString());
    // Empty input stays empty instead of becoming the current folder.
    if (local.isEmpty())
        return local;
    return QDir::cleanPath(QDir::current().absoluteFilePath(local));
}

bool FileExists(QStringView path)
{
    QStringView trimmed = path;
    // Only one trailing separator is dropped; "/" alone becomes empty and gives false.
    if (!trimmed.isEmpty() && IsPathSeparator(trimmed.back()))
        trimmed.chop(1);
    if (trimmed.isEmpty())
        return false;
    const QString local = WithSlashes(trimmed.toString());
    // A folder gives false before any open is tried.
    if (IsFolder(local))
        return false;
    QFile file;
    return OpenFile(file, local);
}

QString ProgramFolder()
{
    QString folder = QCoreApplication::instance()
        ? QCoreApplication::applicationDirPath()
        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    // The trailing '/' lets a file name be appended directly.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace ovantis
