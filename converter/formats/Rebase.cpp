/*
 * Prepares list entries for use from another folder. IsUrl and LocalFileOfEntry pick out entries
 * that are URLs and turn a file: URL of this machine into its local path. PathRebaser rewrites
 * each remaining relative path so that it names the same file when read from the target folder. A
 * rebaser splits both folders into names once and counts the names they share. Each call then
 * rewrites a path's folder through Rewrite and caches the result per separator, so one rebaser
 * should serve all the paths of a conversion.
 */
#include "Rebase.h"

#include <algorithm>

#include "paths/Paths.h"
#include "TextLines.h"

#include <QDir>
#include <QSysInfo>
#include <QUrl>
#include <QVarLengthArray>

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
    return end >= 2 && end + 2 < path.size() && path[end] == u':' && path[end + 1] == u'/' && path[end + 2] == u'/';
}

bool IsThisMachine(const QString& host)
{
    // Looked up once and kept for every later call.
    static const QString hostName = QSysInfo::machineHostName();
    // A dotted host counts when its first label is this machine's name, so "box.lan" matches a
    // machine named "box".
    return host.isEmpty() || host.compare(u"localhost", Qt::CaseInsensitive) == 0
           || host.compare(u"localhost.localdomain", Qt::CaseInsensitive) == 0
           || host.compare(hostName, Qt::CaseInsensitive) == 0
           || (host.contains(u'.') && host.section(u'.', 0, 0).compare(hostName, Qt::CaseInsensitive) == 0)
           || host == u"127.0.0.1" || host == u"::1";
}

QString LocalFileOfEntry(QStringView path)
{
    if (!StartsWithIgnoringCase(path, QLatin1StringView("FILE:")))
        return path.toString();
    const QUrl url(path.toString());
    if (!url.isValid() || !IsThisMachine(url.host()) || !url.path().startsWith(u'/'))
        return path.toString(); // another machine's file (or a relative "file:name") stays as written
    const QString local = url.path(QUrl::FullyDecoded);
    // A Windows drive ("file:///C:/…", of old also "file:///C|/…") names no file here, and a decoded line break or other
    // control character would change the path the packet holds: such entries stay as
    // written, as other paths that lead nowhere here do.
    const bool drive = local.size() >= 3 && local[0] == u'/' && local[1].isLetter() && (local[2] == u':' || local[2] == u'|');
    const bool control = std::any_of(local.begin(), local.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    return drive || control ? path.toString() : local;
}

PathRebaser::PathRebaser(const QString& fromFolder, const QString& toFolder)
    : from_(QDir::cleanPath(WithSlashes(fromFolder)).split(u'/', Qt::SkipEmptyParts))
    , to_(QDir::cleanPath(WithSlashes(toFolder)).split(u'/', Qt::SkipEmptyParts))
    , same_(from_ == to_)
{
    // from_ and to_ hold names without empty parts, so "/music/rock" gives [music, rock], and with
    // "/music/pop" as the target shared_ becomes 1.
    while (shared_ < from_.size() && shared_ < to_.size() && from_[shared_] == to_[shared_])
        ++shared_;
}

QString PathRebaser::operator()(QStringView path) const
{
    if (same_ || path.isEmpty() || IsAbsolutePath(path) || IsUrl(path) || StartsWithIgnoringCase(path, QLatin1StringView("FILE:")))
        return path.toString();
    // Paths of one list share few folders: each folder is rewritten once.
    qsizetype slash = -1;
    bool slashes = false, backslashes = false;
    // Leaves slash at the last separator of either kind and notes which kinds occur; a path mixing
    // both is written back with '/'.
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i] == u'/')
            slashes = true;
        else if (path[i] == u'\\')
            backslashes = true;
        else
            continue;
        slash = i;
    }
    const QStringView name = path.sliced(slash + 1);
    const QChar separator = backslashes && !slashes ? u'\\' : u'/';
    // With no folder part (no separator, or one only at the start), or a last name that is itself
    // a folder step, nothing is cached and the whole path is rewritten.
    if (slash <= 0 || name.isEmpty() || name == u"." || name == u"..")
        return Rewrite(path, separator);
    const QStringView folder = path.first(slash);
    QHash<QString, QString>& folders = folders_[separator == u'/' ? 0 : 1];
    // fromRawData wraps the view's characters without copying them for the lookup; a copy is made
    // only when the folder is new.
    auto known = folders.constFind(QString::fromRawData(reinterpret_cast<const QChar*>(folder.data()), folder.size()));
    if (known == folders.constEnd())
        known = folders.insert(folder.toString(), Rewrite(folder, separator));
    // A folder that rewrites to "." is the target folder itself: "../pop/x.mp3", taken from
    // /music/rock to /music/pop, gives "x.mp3".
    if (*known == u".")
        return name.toString();
    QString rebased(known->size() + 1 + name.size(), Qt::Uninitialized);
    QChar* out = std::copy(known->cbegin(), known->cend(), rebased.data());
    *out++ = separator;
    std::copy(name.begin(), name.end(), out);
    return rebased;
}

QString PathRebaser::Rewrite(QStringView path, QChar separator) const
{
    // The file's absolute path: the first `kept` names of the source folder, then `added`,
    // with "." and ".." folded.
    qsizetype kept = from_.size();
    QVarLengthArray<QStringView, 32> added;
    qsizetype start = 0;
    // Running to i == path.size() closes the last name, which no separator ends.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != u'/' && path[i] != u'\\')
            continue;
        const QStringView name = path.sliced(start, i - start);
        start = i + 1;
        // A ".." first undoes an added name, then drops a source folder name; one past the root is
        // ignored.
        if (name == u"..") {
            if (!added.isEmpty())
                added.removeLast();
            else if (kept > 0)
                --kept;
        } else if (!name.isEmpty() && name != u".") {
            added.append(name);
        }
    }
    const qsizetype length = kept + added.size();
    const auto nameAt = [&](qsizetype k) { return k < kept ? QStringView(from_[k]) : added[k - kept]; };
    // The first shared_ names of from_ already match to_, so matching resumes there unless ".."
    // has cut the kept names shorter.
    qsizetype common = std::min(kept, shared_);
    while (common < length && common < to_.size() && nameAt(common) == to_[common])
        ++common;

    QString rebased;
    rebased.reserve(path.size() + 3 * (to_.size() - common) + 16);
    // Climbs out of each target name past the common part, then adds the file's own names: folder
    // "a", taken from /music/rock to /music/pop, keeps common at 1 and gives "../rock/a".
    for (qsizetype k = common; k < to_.size(); ++k)
        rebased.append(u"..").append(separator);
    for (qsizetype k = common; k < length; ++k)
        rebased.append(nameAt(k)).append(separator);
    // Drops the trailing separator; an empty result means the target folder itself.
    rebased.chop(1);
    return rebased.isEmpty() ? QStringLiteral(".") : rebased;
}

QString RebasePath(QStringView path, const QString& fromFolder, const QString& toFolder)
{
    // The rebaser is made for this one path, so its cache serves no other call.
    return PathRebaser(fromFolder, toFolder)(path);
}

} // namespace ovantis::converter
