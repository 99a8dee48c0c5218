#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace ovantis {

// A mimeapps.list of the user's, edited as text: the lines of the types that change are
// rewritten and nothing else. The bytes of every other line, the line ends, comments, a
// byte-order mark and the encoding stay as they were; a list without changes is not
// written. The file is replaced in one step and, when it is a symbolic link, at the link's
// target. A file that exists but cannot be read whole is never written.
class MimeAppsList {
public:
    explicit MimeAppsList(QString path);

    // Reads the file; false when it exists and could not be read whole (then nothing of it
    // is known and Save() writes nothing). A missing file reads as empty.
    bool Load();
    bool Readable() const { return readable_; }

    // The desktop entries that [group] gives for one of `keys` (a MIME type and its
    // aliases), as its first line of them gives them (as xdg-mime reads); nullopt when no
    // line names the type.
    std::optional<QStringList> Entries(const QString& group, const QStringList& keys) const;

    // The keys of [group], each once, in their order.
    QStringList Keys(const QString& group) const;

    // Gives every line of `keys` in [group] the entries `entries` ("" entries are dropped);
    // with no line, one for keys.first() is added to the group (the group added at the
    // end when missing). An empty list removes the lines.
    void SetEntries(const QString& group, const QStringList& keys, const QStringList& entries);

    bool Changed() const { return !replaced_.empty() || !added_.empty() || !newGroups_.empty(); }

    enum class SaveResult { Unchanged, Written, Failed };
    SaveResult Save() const;

    // Where a write goes: the target of a link, the path itself otherwise.
    QString WriteTarget() const;

    // The file's bytes as Save() would write them.
    QByteArray Text() const;

private:
    struct Line {
        qsizetype begin = 0;      // offset of the line's first byte (after a byte-order mark)
        qsizetype contentEnd = 0; // offset of its line end
        qsizetype end = 0;        // offset past its line end
    };
    QByteArray Content(int line) const;
    QByteArray LineEnd() const;
    // The lines of `keys` in [group], and the last line of the group's first occurrence (-1 when none).
    std::vector<int> KeyLines(const QString& group, const QStringList& keys, int* lastOfGroup) const;

    QString path_;
    QByteArray text_;
    qsizetype textStart_ = 0; // past a byte-order mark
    std::vector<Line> lines_;
    bool readable_ = false;
    bool exists_ = false;
    std::map<int, std::optional<QByteArray>> replaced_; // a line's new content; nullopt removes it
    std::map<int, QByteArray> added_;                    // lines (with their ends) after a line
    std::vector<std::pair<QString, QByteArray>> newGroups_; // groups the file lacked, with their lines
};

} // namespace ovantis
