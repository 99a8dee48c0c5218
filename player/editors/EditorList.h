#pragma once

#include <QString>
#include <QStringList>

namespace ovantis {

// The lines of an editor's list ("path{}title", "path{}title{}picture") with the one
// selected line (-1: none) and the moves the editors share.
class EditorList {
public:
    static inline const QString kSeparator = QStringLiteral("{}");

    const QStringList& Lines() const { return lines_; }
    int Selected() const { return selected_; }
    void Select(int row) { selected_ = row >= 0 && row < lines_.size() ? row : -1; }
    bool IsEmpty() const { return lines_.isEmpty(); }

    // A new empty line for a file clicked in the file list: appended when no line or the
    // last line is selected, otherwise inserted after the selected one; it is selected.
    void OpenLineForClick();
    // The line a box edit writes to: the selected one, or a new one at the end.
    void SetTargetLine(const QString& text);
    void Append(const QString& text) { lines_ << text; }
    // "Add all": a line "path{}title" followed by `tail` for each named file of `folder`;
    // names without a dot are left out. The selection stays.
    void AppendFiles(const QString& folder, const QStringList& names, const QString& tail = {});
    void Remove();
    void RemoveAll();
    void MoveUp();
    void MoveDown();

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
};

} // namespace ovantis
