#include "Rebase.h"

#include "paths/Paths.h"

#include <QDir>
#include <QUrl>

namespace ovantis::converter {
namespace {

QString WithSlashes(QStringView path)
{
    QString slashed = path.toString();
    slashed.replace(u'\\', u'/');
    return slashed;
}

} // namespace

bool IsUrl(QStringView path)
{
    // A scheme of two or more characters (one letter and a colon is a drive), then "://".
    const auto isSchemeChar = [](QChar c, bool first) {
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        return letter || (!first && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'.' || c == u'-'));
    };
    qsizetype end = 0;
    while (end < path.size() && isSchemeChar(path[end], end == 0))
        ++end;
    return end >= 2 && path.sliced(end).startsWith(u"://");
}

QString LocalFileOfEntry(QStringView path)
{
    if (path.startsWith(u"file://", Qt::CaseInsensitive)) {
        const QString local = QUrl(path.toString()).toLocalFile();
        if (!local.isEmpty())
            return local;
    }
    return path.toString();
}

QString RebasePath(QStringView path, const QString& fromFolder, const QString& toFolder)
{
    if (path.isEmpty() || IsAbsolutePath(path) || IsUrl(path))
        return path.toString();
    const QString from = QDir::cleanPath(fromFolder), to = QDir::cleanPath(toFolder);
    if (from == to)
        return path.toString();
    QString rebased = QDir(to).relativeFilePath(QDir::cleanPath(from + u'/' + WithSlashes(path)));
    if (path.contains(u'\\') && !path.contains(u'/'))
        rebased.replace(u'/', u'\\');
    return rebased;
}

bool StaysInsideFolder(QStringView path)
{
    if (path.isEmpty() || IsAbsolutePath(path) || IsUrl(path))
        return false;
    const QString cleaned = QDir::cleanPath(WithSlashes(path));
    return cleaned != u".." && !cleaned.startsWith(u"../");
}

} // namespace ovantis::converter
