#pragma once

#include "ListChanges.h"

#include <QString>
#include <QStringList>

namespace ovantis {

// The lines of an editor's list ("path{}title", "path{}title{}picture") with the one
// selected line (-1: none) and the moves the editors share. A list holds at most
// kMostLines lines, the count that packet and group files can hold; what would go beyond
// is refused when it is made.
class EditorList {
public:
    static inline const QString kSeparator = QStringLiteral("{}");
    static constexpr int kMostLines = 32767;

    const QStringList& Lines() const { return lines_; }
    int Selected() const { return selected_; }
    void Select(int row) { selected_ = row >= 0 && row < lines_.size() ? row : -1; }
    bool IsEmpty() const { return lines_.isEmpty(); }
    bool IsFull() const { return lines_.size() >= kMostLines; }

    // A new empty line for a file clicked in the file list: appended when no line or the
    // last line is selected, otherwise inserted after the selected one; it is selected.
    // False (and nothing changes) when the list is full.
    bool OpenLineForClick();
    // The line a box edit writes to: the selected one, or a new one at the end (false
    // when there is no room for it).
    bool SetTargetLine(const QString& text);
    bool Append(const QString& text);
    // "Add all": a line "path{}title" followed by `tail` for each named file of `folder`;
    // names without a dot are left out. The selection stays. Returns how many files did
    // not fit.
    int AppendFiles(const QString& folder, const QStringList& names, const QString& tail = {});
    void Remove();
    void RemoveAll();
    void MoveUp();
    void MoveDown();

    // What changed since the view last took the changes.
    ListChanges& Changes() { return changes_; }

    // The text before the first separator, after the last one, and between the first and
    // the last.
    static QString BeforeFirst(const QString& line);
    static QString AfterFirst(const QString& line);
    static QString BeforeLast(const QString& line);
    static QString AfterLast(const QString& line);
    static QString Between(const QString& line);
    // The full path of a file named in a folder's list.
    static QString FilePath(const QString& folder, const QString& name);
    // A file's name up to its last dot; "" for a name without a dot.
    static QString NameBeforeDot(const QString& name);

private:
    QStringList lines_;
    int selected_ = -1;
    ListChanges changes_;
};

} // namespace ovantis
