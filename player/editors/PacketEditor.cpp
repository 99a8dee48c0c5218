/*
 * Keeps the packet editor's state apart from any widget: clip lines in an EditorList, and brake
 * keys in a QStringList sorted case-insensitively by text, with each line made of a left and a
 * right part joined by EditorList::kSeparator. The selected line's two parts are mirrored in
 * clipPath/clipTitle or sliderValue/keyTitle. Clicks split a line into those fields, and box or
 * slider edits rebuild the line from them and write it back. Every change to keys is recorded in
 * keyChanges at its row so a view can follow. Loads empty the list first and read sectioned
 * profiles through ProfileReader; saves hand the parts to the playlist writers.
 */
#include "PacketEditor.h"

#include "numbers/Numbers.h"
#include "playlist/DocumentCheck.h"
#include "playlist/PlaylistWriters.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include <algorithm>

namespace ovantis {
bool PacketEditor::ClickFile(const QString& folder, const QString& name)
{
    // When the clip list cannot open a line for the click, nothing changes, including both fields.
    if (!clips.OpenLineForClick())
        return false;
    // The title is the file name up to its dot, and the path is the folder joined with the name;
    // both then form the target line.
    clipPath = EditorList::FilePath(folder, name);
    clipTitle = EditorList::NameBeforeDot(name);
    // The result is SetTargetLine's, so false means the full list refused the line while the
    // fields keep the new values.
    return clips.SetTargetLine(ClipLine());
}

bool PacketEditor::EditClipPath(const QString& text)
{
    clipPath = text;
    return clips.SetTargetLine(ClipLine());
}

bool PacketEditor::EditClipTitle(const QString& text)
{
    clipTitle = text;
    return clips.SetTargetLine(ClipLine());
}

void PacketEditor::ClickLine(int row)
{
    // The selection follows the row even when the row is out of range; only the boxes' fields are
    // guarded.
    clips.Select(row);
    if (row < 0 || row >= clips.Lines().size())
        return;
    const QString& line = clips.Lines()[row];
    // A line without the separator leaves clipPath and clipTitle as they were, so the boxes keep
    // the previous clip.
    if (!line.contains(EditorList::kSeparator))
        return;
    clipPath = EditorList::BeforeLast(line);
    clipTitle = EditorList::AfterLast(line);
}

int PacketEditor::AddAll(const QString& folder, const QStringList& names) { return clips.AppendFiles(folder, names); }

bool PacketEditor::LoadPacket(const QString& file)
{
    clips.RemoveAll(); // emptied first: a bad count leaves the list empty
    if (!MayBeProfileDocument(file))
        return false;
    const ProfileReader packet(file);
    const std::optional<std::int16_t> count = StrictInteger16(packet.Get(u"main", u"files"));
    if (!count)
        return false;
    // A zero or negative count runs no loop and still returns true with an empty list.
    for (int i = 1; i <= *count; ++i) {
        const QString section = QStringLiteral("file%1").arg(i);
        clips.Append(packet.Get(section, u"path") + EditorList::kSeparator + packet.Get(section, u"text"));
    }
    return true;
}

bool PacketEditor::SavePacket(const QString& file) const
{
    // Views into the lines: a packet of many clips is written without copying them.
    std::vector<ClipView> written;
    written.reserve(std::size_t(clips.Lines().size()));
    for (const QString& line : clips.Lines()) {
        const qsizetype at = line.indexOf(EditorList::kSeparator);
        const QStringView view(line);
        // A line without the separator is written whole as the path with an empty text; otherwise
        // the text starts two characters after the separator's start, past a two-character
        // separator.
        written.push_back(at < 0 ? ClipView{view, {}} : ClipView{view.left(at), view.mid(at + 2)});
    }
    return WritePacketFile(file, written, WriteMode::ReplaceFile);
}

void PacketEditor::ChooseBrakeFile(const QString& path)
{
    // Keys belong to one brake file, so choosing another drops them all and clears the selection.
    keys.clear();
    keyChanges.Reset();
    selectedKey = -1;
    brakeFile = path;
}

QString PacketEditor::KeyLine() const
{
    // The time is zero-padded to a fixed width in front, so the text order of the sorted list
    // follows the time order.
    return FormatNumber(sliderValue, u"000000.00") + EditorList::kSeparator + keyTitle;
}

int PacketEditor::InsertKey(const QString& line)
{
    // upper_bound puts a line after any line that compares equal, so duplicates keep their order
    // of arrival; for example, inserting "000003.00…" between "000001.00…" and "000005.00…" gives
    // row 1.
    const auto at = std::upper_bound(keys.begin(), keys.end(), line, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    const int row = int(at - keys.begin());
    keys.insert(row, line);
    keyChanges.Insert(row);
    return row;
}

bool PacketEditor::AddKey()
{
    if (keys.size() >= EditorList::kMostLines)
        return false;
    const int row = InsertKey(KeyLine());
    // For example, with key 2 selected, a new key inserted at row 1 pushes the selected one to row
    // 3.
    if (selectedKey >= row) // the selected key moved down a line
        ++selectedKey;
    return true;
}

void PacketEditor::RemoveKey()
{
    if (selectedKey < 0 || selectedKey >= keys.size())
        return;
    keys.removeAt(selectedKey);
    keyChanges.Remove(selectedKey);
    selectedKey = -1;
}

double PacketEditor::ClickKey(int row)
{
    // A row outside the list clears the selection and returns the slider value unchanged.
    selectedKey = row >= 0 && row < keys.size() ? row : -1;
    if (selectedKey < 0)
        return sliderValue;
    const QString& line = keys[selectedKey];
    // A line without the separator selects the key but leaves the slider and title as they were.
    if (line.contains(EditorList::kSeparator)) {
        sliderValue = LenientNumber(EditorList::BeforeLast(line));
        keyTitle = EditorList::AfterLast(line);
    }
    return sliderValue;
}

void PacketEditor::RewriteSelectedKey()
{
    if (selectedKey < 0 || selectedKey >= keys.size())
        return;
    const QString line = KeyLine();
    const auto before = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    // The line stays in its row only while it is not before its upper neighbour and its lower
    // neighbour is not before it; the first and last rows lack one neighbour each.
    const bool staysInPlace = (selectedKey == 0 || !before(line, keys[selectedKey - 1]))
        && (selectedKey == keys.size() - 1 || !before(keys[selectedKey + 1], line));
    if (staysInPlace) {
        keys[selectedKey] = line;
        keyChanges.Set(selectedKey);
        return;
    }
    keys.removeAt(selectedKey);
    keyChanges.Remove(selectedKey);
    // For example, rewriting row 0 "000001.00" to "000009.00" above a row "000005.00" removes it
    // and reinserts it at row 1, which becomes the selection.
    selectedKey = InsertKey(line); // the sorted list puts the rewritten key at its place
}

void PacketEditor::EditKeyTitle(const QString& text)
{
    keyTitle = text;
    RewriteSelectedKey();
}

void PacketEditor::SliderReleased(double value)
{
    sliderValue = value;
    RewriteSelectedKey();
}

bool PacketEditor::LoadBrake(const QString& file)
{
    keys.clear();
    keyChanges.Reset();
    selectedKey = -1;
    if (!MayBeProfileDocument(file))
        return false;
    const ProfileReader packet(file);
    brakeFile = packet.Get(u"main", u"file");
    // A missing "brakes" value reads as "0", giving no keys; the count is bounded by CountWithin
    // to INT16_MAX.
    const int count = CountWithin(LenientNumber(packet.Get(u"main", u"brakes", QStringLiteral("0"))), INT16_MAX);
    for (int k = 1; k <= count; ++k) {
        const QString section = QStringLiteral("brake%1").arg(k);
        // InsertKey sorts each line as it comes, so the sections' order in the file does not
        // matter.
        InsertKey(packet.Get(section, u"time") + EditorList::kSeparator + packet.Get(section, u"text"));
    }
    return true;
}

bool PacketEditor::SaveBrake(const QString& file, const QString& file1) const
{
    std::vector<Clip> parts;
    for (const QString& line : keys)
        parts.push_back(Clip{EditorList::BeforeFirst(line), EditorList::AfterFirst(line), {}});
    // brakeFile names the split file, and file1 is passed twice as the two list entries.
    return WriteBrakePacketFile(file, {brakeFile, file1, file1}, parts, WriteMode::ReplaceFile);
}

QString PacketEditorMediaPattern(const QString& settingsFile)
{
    const ProfileReader settings(settingsFile);
    // The number of types is read leniently and bounded by CountWithin to 10000 before the pattern
    // is built.
    return MediaTypesPattern(settings, CountWithin(LenientNumber(settings.Get(settings::kTypeCount.section, settings::kTypeCount.key)), 10000));
}

} // namespace ovantis
