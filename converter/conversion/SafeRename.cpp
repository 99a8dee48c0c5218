/*
 * Renames clip files to names taken from their titles. Each file path is first reduced to a place
 * (its folder's canonical path plus its name) by Place. Decide renames the file at that place at
 * most once and caches the answer, refusals included, so every later clip naming the same file
 * gets the same result. Find reads that cache without renaming. Each successful rename is recorded
 * so that Undo can reverse them all.
 */
#include "SafeRename.h"

#include "paths/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ovantis::converter {
namespace {

QString Canonical(const QString& path)
{
    // canonicalFilePath is empty for a path that does not exist, so the cleaned spelling is used
    // instead.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

} // namespace

QString NameFromTitle(QStringView title)
{
    // The scan runs back to the last separator, or to -1 when there is none, in which case the
    // whole title is used. Traced: "Album/Song.mp3 " gives "Song.mp3".
    qsizetype last = title.size() - 1;
    while (last >= 0 && !IsPathSeparator(title[last]))
        --last;
    const QString name = title.sliced(last + 1).trimmed().toString();
    // "." and ".." would name the folder itself or its parent, not a file.
    return name == u"." || name == u".." ? QString() : name;
}

ClipFileRenamer::ClipFileRenamer(const QString& folder, const QStringList& untouchable)
    : home_(QFileInfo(folder).canonicalFilePath())
{
    for (const QString& file : untouchable) {
        // Each untouchable file is stored twice, as given (cleaned) and with its folder
        // canonicalized. Rename looks keys up in the second form, which is how Place spells them.
        untouchable_.insert(QDir::cleanPath(file));
        // The same file reached through links of its folder.
        const QFileInfo info(file);
        untouchable_.insert(Canonical(info.absolutePath()) + u'/' + info.fileName());
    }
}

QString ClipFileRenamer::Place(const QString& file)
{
    const QString clean = QDir::cleanPath(file);
    // A path with no slash has no folder to resolve, so it gets an empty place, which Rename
    // refuses.
    const qsizetype slash = clean.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    // A slash at position 0 means the file is in the root folder, whose path is "/".
    const QString& parent = CanonicalFolder(slash == 0 ? QStringLiteral("/") : clean.first(slash));
    if (parent.isEmpty())
        return {};
    // The root's "/" is dropped before the slash is appended, so "/a.mp3" stays "/a.mp3" and does
    // not become "//a.mp3".
    return (parent == u"/" ? QString() : parent) + u'/' + clean.sliced(slash + 1);
}

std::optional<QString> ClipFileRenamer::Find(const QString& place) const
{
    // An empty result means either that nothing was decided yet or that the file was decided to
    // keep its name, because the stored value is itself an optional.
    const auto known = decided_.constFind(place);
    return known == decided_.constEnd() ? std::nullopt : *known;
}

std::optional<QString> ClipFileRenamer::Decide(const QString& place, QStringView title)
{
    // A refusal is cached too, so a file refused for one clip is not tried again under a later
    // clip's title.
    const auto known = decided_.constFind(place);
    if (known != decided_.constEnd())
        return *known;
    std::optional<QString> name = Rename(place, title);
    decided_.insert(place, name);
    return name;
}

const QString& ClipFileRenamer::CanonicalFolder(const QString& parent)
{
    auto known = canonicalFolders_.constFind(parent);
    // A missing folder is cached as "", so it is not looked up again either.
    if (known == canonicalFolders_.constEnd())
        known = canonicalFolders_.insert(parent, QFileInfo(parent).canonicalFilePath());
    return *known;
}

std::optional<QString> ClipFileRenamer::Rename(const QString& place, QStringView title)
{
    const QString name = NameFromTitle(title);
    // placed_ holds the files that earlier renames created. Such a file belongs to another clip,
    // so it is never renamed a second time.
    if (place.isEmpty() || name.isEmpty() || home_.isEmpty() || placed_.contains(place) || untouchable_.contains(place))
        return std::nullopt;
    const qsizetype slash = place.lastIndexOf(u'/');
    const QString parent = slash == 0 ? QStringLiteral("/") : place.first(slash);
    // The added '/' keeps a sibling such as "/music2" from passing as lying below "/music".
    if (parent != home_ && !parent.startsWith(home_ + u'/'))
        return std::nullopt; // not in the folder or below it
    const QFileInfo source(place);
    if (!source.isFile())
        return std::nullopt;
    // A file that already has the name counts as decided but is not recorded in done_, so
    // Renamed() and Undo leave it out.
    if (source.fileName() == name)
        return name; // it has that name already
    // The target stays in the same folder: the prefix keeps the place's trailing slash.
    const QString target = place.first(slash + 1) + name;
    const QFileInfo existing(target);
    // exists() follows links and reports false for a dangling one, so isSymLink is checked as
    // well, and no such link is ever replaced.
    if (untouchable_.contains(target) || existing.exists() || existing.isSymLink())
        return std::nullopt;
    // Qt renames without replacing: a target that appeared meanwhile makes it fail.
    if (!QFile::rename(place, target))
        return std::nullopt;
    // done_ records the move for Undo, and placed_ stops later clips from renaming the new file.
    done_.emplace_back(place, target);
    placed_.insert(target);
    return name;
}

void ClipFileRenamer::Undo()
{
    // Renames are undone last first because a later rename may have taken a name that an earlier
    // one freed. After a→b and then c→a, putting a back to c first frees a for b. Failures are
    // ignored, and the record is cleared anyway.
    for (auto rename = done_.rbegin(); rename != done_.rend(); ++rename)
        QFile::rename(rename->second, rename->first);
    done_.clear();
}

} // namespace ovantis::converter
