/*
 * Keeps an editor's list lines and its one selection in step with a ListChanges record. Each edit
 * changes lines_ and then reports the same insert, set, remove, move or reset to changes_, so a
 * view can redraw just those rows. All growth goes through IsFull, so adds fail rather than pass
 * kMostLines, and the static helpers split "path{}title{}picture" lines.
 */
#include "EditorList.h"

namespace ovantis {

bool EditorList::OpenLineForClick()
{
    if (IsFull())
        return false;
    // An empty list has selected_ at -1, so it appends too.
    if (selected_ < 0 || selected_ == lines_.size() - 1) {
        lines_ << QString();
        selected_ = int(lines_.size()) - 1;
    } else {
        lines_.insert(selected_ + 1, QString());
        ++selected_;
    }
    // Reported after the insert, at the row the new line now holds.
    changes_.Insert(selected_);
    return true;
}

bool EditorList::SetTargetLine(const QString& text)
{
    if (selected_ < 0) {
        // With nothing selected the text becomes a new last line, which is then selected, so later
        // edits overwrite it.
        if (!Append(text))
            return false;
        selected_ = int(lines_.size()) - 1;
    } else {
        lines_[selected_] = text;
        changes_.Set(selected_);
    }
    return true;
}

bool EditorList::Append(const QString& text)
{
    if (IsFull())
        return false;
    lines_ << text;
    changes_.Insert(int(lines_.size()) - 1);
    return true;
}

void EditorList::Remove()
{
    if (selected_ < 0)
        return;
    // After a removal the selection is dropped rather than moved to a neighbour.
    lines_.removeAt(selected_);
    changes_.Remove(selected_);
    selected_ = -1;
}

void EditorList::RemoveAll()
{
    lines_.clear();
    selected_ = -1;
    changes_.Reset();
}

void EditorList::MoveUp()
{
    if (selected_ <= 0)
        return;
    lines_.move(selected_, selected_ - 1);
    changes_.Move(selected_, selected_ - 1);
    --selected_;
}

void EditorList::MoveDown()
{
    if (selected_ < 0 || selected_ >= lines_.size() - 1)
        return;
    lines_.move(selected_, selected_ + 1);
    changes_.Move(selected_, selected_ + 1);
    ++selected_;
}

QString EditorList::BeforeFirst(const QString& line)
{
    const qsizetype at = line.indexOf(kSeparator);
    return at < 0 ? line : line.left(at);
}

QString EditorList::AfterFirst(const QString& line)
{
    const qsizetype at = line.indexOf(kSeparator);
    // at + 2 skips the two characters of the separator.
    return at < 0 ? QString() : line.mid(at + 2);
}

QString EditorList::BeforeLast(const QString& line)
{
    const qsizetype at = line.lastIndexOf(kSeparator);
    return at < 0 ? line : line.left(at);
}

QString EditorList::AfterLast(const QString& line)
{
    const qsizetype at = line.lastIndexOf(kSeparator);
    return at < 0 ? QString() : line.mid(at + 2);
}

QString EditorList::Between(const QString& line)
{
    const qsizetype first = line.indexOf(kSeparator), last = line.lastIndexOf(kSeparator);
    // Example: "a{}b{}c" has separators at 1 and 4, giving mid(3, 1) = "b"; with a single
    // separator first equals last and the result is empty.
    return first < 0 || last <= first ? QString() : line.mid(first + 2, last - first - 2);
}

int EditorList::AppendFiles(const QString& folder, const QStringList& names, const QString& tail)
{
    int left = 0;
    for (const QString& name : names) {
        const QString title = NameBeforeDot(name);
        // Names without a dot are skipped and are not counted among the files left out.
        if (title.isEmpty())
            continue;
        if (IsFull())
            ++left;
        else
            Append(FilePath(folder, name) + kSeparator + title + tail);
    }
    return left;
}

QString EditorList::FilePath(const QString& folder, const QString& name)
{
    // No slash is added after an existing slash or backslash, or to an empty folder.
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + name;
    return folder + u'/' + name;
}

QString EditorList::NameBeforeDot(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // "song.live.mp3" gives "song.live"; ".mp3" gives "", which AppendFiles skips.
    return dot < 0 ? QString() : name.left(dot);
}

} // namespace ovantis
