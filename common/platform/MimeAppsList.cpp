/*
 * Load() splits the file into lines with byte offsets and keeps its bytes as read. SetEntries()
 * then records edits against those line numbers without touching the text: a new content or a
 * removal per line in replaced_, lines to add after a group's last line in added_, and groups the
 * file lacks in newGroups_. Text() copies each original line unless an edit covers it, and Save()
 * writes that result only when it differs from the file. Edits are keyed by the line numbers of
 * the last Load(), so Load() must come first, and reloading clears every pending edit.
 */
#include "profile/AtomicFile.h"
#include "MimeAppsList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ovantis {
namespace {

const QByteArray kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Trims spaces and tabs only, from both ends; an all-blank text gives an empty array.
QByteArray Trimmed(const QByteArray& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool IsGroupLine(const QByteArray& trimmed) { return trimmed.startsWith('[') && trimmed.endsWith(']'); }

// The key of a "key=value" line, "" for any other line.
QByteArray KeyOf(const QByteArray& trimmed)
{
    // Comments and group headers have no key even when they hold '='; a line with no '=' or whose
    // '=' is its first byte (equals is 0) gives an empty key too.
    if (trimmed.startsWith('#') || trimmed.startsWith('['))
        return {};
    const qsizetype equals = trimmed.indexOf('=');
    return equals <= 0 ? QByteArray() : Trimmed(trimmed.left(equals));
}

QByteArray JoinedEntries(const QStringList& entries)
{
    // Every entry is followed by ';', the last one too: {"vlc.desktop", "mpv.desktop"} gives
    // "vlc.desktop;mpv.desktop;".
    QByteArray value;
    for (const QString& entry : entries)
        value += entry.toUtf8() + ';';
    return value;
}

QStringList SplitEntries(const QByteArray& value)
{
    // Blanks around an entry are dropped and empty pieces skipped, so "a.desktop; ;b.desktop;"
    // gives two entries.
    QStringList entries;
    for (const QByteArray& entry : value.split(';'))
        if (const QByteArray id = Trimmed(entry); !id.isEmpty())
            entries << QString::fromUtf8(id);
    return entries;
}

} // namespace

MimeAppsList::MimeAppsList(QString path)
    : path_(std::move(path))
{
}

bool MimeAppsList::Load()
{
    // Pending edits are dropped because they name lines of the text read before.
    text_.clear();
    lines_.clear();
    replaced_.clear();
    added_.clear();
    newGroups_.clear();
    readable_ = false;
    const QFileInfo info(path_);
    exists_ = info.exists();
    // A missing file is readable and empty, so edits go into new groups and Save() creates the
    // file.
    if (!exists_) {
        readable_ = true;
        return true;
    }
    // A folder or other non-regular path stays unreadable, which keeps Save() from writing.
    if (!info.isFile())
        return false;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    text_ = file.readAll();
    // A read error, or a length other than the size found before reading, drops the text and
    // leaves the list unreadable.
    if (file.error() != QFileDevice::NoError || text_.size() != size) {
        text_.clear();
        return false;
    }
    textStart_ = text_.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0;
    // Each line records its start, the end of its content without '\n' or a trailing '\r', and the
    // start of the next; "a\r\nb" gives (0,1,3) and (3,4,4). A last line without a line end has
    // contentEnd equal to end.
    for (qsizetype begin = textStart_; begin < text_.size();) {
        const qsizetype newline = text_.indexOf('\n', begin);
        Line line;
        line.begin = begin;
        line.end = newline < 0 ? text_.size() : newline + 1;
        line.contentEnd = newline < 0 ? text_.size() : newline;
        if (line.contentEnd > begin && text_[line.contentEnd - 1] == '\r')
            --line.contentEnd;
        lines_.push_back(line);
        begin = line.end;
    }
    readable_ = true;
    return true;
}

QByteArray MimeAppsList::Content(int line) const
{
    const Line& l = lines_[std::size_t(line)];
    return text_.mid(l.begin, l.contentEnd - l.begin);
}

QByteArray MimeAppsList::LineEnd() const
{
    // The first line that has an end sets the style, so a file written with "\r\n" gets "\r\n"; a
    // file with no line end at all gets "\n".
    for (const Line& line : lines_)
        if (line.end > line.contentEnd)
            return text_.mid(line.contentEnd, line.end - line.contentEnd);
    return "\n";
}

std::vector<int> MimeAppsList::KeyLines(const QString& group, const QStringList& keys, int* lastOfGroup) const
{
    const QByteArray header = '[' + group.toUtf8() + ']';
    std::vector<QByteArray> wanted;
    for (const QString& key : keys)
        wanted.push_back(key.toUtf8());
    std::vector<int> found;
    bool inGroup = false;
    // A group may appear more than once: keys are collected from every occurrence, but lastOfGroup
    // only moves within the first one, where new lines go.
    bool firstOccurrence = true;
    *lastOfGroup = -1;
    for (int i = 0; i < int(lines_.size()); ++i) {
        const QByteArray trimmed = Trimmed(Content(i));
        if (IsGroupLine(trimmed)) {
            if (inGroup)
                firstOccurrence = false;
            inGroup = trimmed == header;
            // The header itself counts as the last line, so an empty group gets new keys right
            // below it.
            if (inGroup && firstOccurrence)
                *lastOfGroup = i;
            continue;
        }
        if (!inGroup)
            continue;
        // Blank lines and comments after the last key do not move lastOfGroup, so added lines
        // follow that key, not a trailing gap.
        if (firstOccurrence && !trimmed.isEmpty() && !trimmed.startsWith('#'))
            *lastOfGroup = i;
        const QByteArray key = KeyOf(trimmed);
        if (!key.isEmpty() && std::find(wanted.begin(), wanted.end(), key) != wanted.end())
            found.push_back(i);
    }
    return found;
}

QStringList MimeAppsList::Keys(const QString& group) const
{
    const QByteArray header = '[' + group.toUtf8() + ']';
    // A key repeated on several lines or in repeated groups is listed once, where it first
    // appears.
    QStringList keys;
    bool inGroup = false;
    for (int i = 0; i < int(lines_.size()); ++i) {
        const QByteArray trimmed = Trimmed(Content(i));
        if (IsGroupLine(trimmed))
            inGroup = trimmed == header;
        else if (const QByteArray key = KeyOf(trimmed); inGroup && !key.isEmpty() && !keys.contains(QString::fromUtf8(key)))
            keys << QString::fromUtf8(key);
    }
    return keys;
}

std::optional<QStringList> MimeAppsList::Entries(const QString& group, const QStringList& keys) const
{
    int lastOfGroup = -1;
    const std::vector<int> lines = KeyLines(group, keys, &lastOfGroup);
    if (lines.empty())
        return std::nullopt;
    // Only the first matching line counts, with its pending edit applied; a removed line gives an
    // empty list rather than nullopt, since its content is empty and indexOf('=') + 1 is 0.
    const int line = lines.front();
    const auto replaced = replaced_.find(line);
    const QByteArray content = replaced == replaced_.end() ? Content(line) : replaced->second.value_or(QByteArray());
    return SplitEntries(content.mid(content.indexOf('=') + 1));
}

void MimeAppsList::SetEntries(const QString& group, const QStringList& keys, const QStringList& entries)
{
    // An unreadable list takes no edits, and without keys there is no line to find or add.
    if (!readable_ || keys.isEmpty())
        return;
    // Entries are trimmed and blank ones dropped: {" vlc.desktop ", ""} becomes {"vlc.desktop"},
    // written as "vlc.desktop;".
    QStringList kept;
    for (const QString& entry : entries)
        if (!entry.trimmed().isEmpty())
            kept << entry.trimmed();
    const QByteArray value = JoinedEntries(kept);
    int lastOfGroup = -1;
    const std::vector<int> lines = KeyLines(group, keys, &lastOfGroup);
    for (const int line : lines) {
        const QByteArray content = Content(line);
        // The key as written, with the blanks around '=', keeps its bytes.
        qsizetype valueStart = content.indexOf('=') + 1;
        while (valueStart < content.size() && IsBlank(content[valueStart]))
            ++valueStart;
        const QByteArray current = content.mid(valueStart);
        // An empty list removes every matching line; a line that already gives the same entries
        // loses any earlier edit and keeps its own spelling, such as a missing final ';'.
        if (kept.isEmpty())
            replaced_[line] = std::nullopt;
        else if (SplitEntries(current) != kept)
            replaced_[line] = content.left(valueStart) + value;
        else
            replaced_.erase(line);
    }
    // A new line under the first key is added only when no line names the type and there is
    // something to set.
    if (!lines.empty() || kept.isEmpty())
        return;
    const QByteArray end = LineEnd();
    const QByteArray line = keys.first().toUtf8() + '=' + value + end;
    if (lastOfGroup >= 0) {
        added_[lastOfGroup] += line;
        return;
    }
    // A group missing from the file is created once; later keys for it join that same new group.
    for (auto& [name, added] : newGroups_)
        if (name == group) {
            added += line;
            return;
        }
    newGroups_.emplace_back(group, line);
}

QByteArray MimeAppsList::Text() const
{
    QByteArray out = text_.left(textStart_);
    out.reserve(text_.size() + 256);
    const QByteArray end = LineEnd();
    const auto appendAdded = [&](int after) {
        const auto added = added_.find(after);
        if (added == added_.end())
            return;
        // When the previous line had no line end, as a file's last line may lack one, one is added
        // first so the new lines do not run into it.
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += end;
        out += added->second;
    };
    for (int i = 0; i < int(lines_.size()); ++i) {
        const Line& line = lines_[std::size_t(i)];
        const auto replaced = replaced_.find(i);
        if (replaced == replaced_.end())
            out.append(text_.constData() + line.begin, line.end - line.begin);
        else if (replaced->second)
            out += *replaced->second + text_.mid(line.contentEnd, line.end - line.contentEnd);
        appendAdded(i);
    }
    for (const auto& [name, added] : newGroups_) {
        // A new group after the file's last line, set apart by an empty line.
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += end;
        // The empty line goes in only when the output holds more than a byte-order mark, so a new
        // file starts with the group header.
        if (out.size() > textStart_)
            out += end;
        out += '[' + name.toUtf8() + ']' + end + added;
    }
    return out;
}

QString MimeAppsList::WriteTarget() const
{
    const QFileInfo info(path_);
    if (!info.isSymLink())
        return path_;
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath() is empty when the link's target does not exist, so the link's own target
    // is used and the write creates it.
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

MimeAppsList::SaveResult MimeAppsList::Save() const
{
    if (!readable_)
        return SaveResult::Failed;
    if (!Changed())
        return SaveResult::Unchanged;
    const QByteArray text = Text();
    // Edits can still reproduce the file's exact bytes; a missing file is written whatever its
    // text.
    if (exists_ && text == text_)
        return SaveResult::Unchanged;
    const QString target = WriteTarget();
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return SaveResult::Failed;
    // Written in full and flushed before it replaces the old list: a full disk keeps the old one.
    return ReplaceFileContents(target, text) ? SaveResult::Written : SaveResult::Failed;
}

} // namespace ovantis
