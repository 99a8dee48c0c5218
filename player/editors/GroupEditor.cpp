/*
 * Implements the group editor's logic. The three strings packetPath, title and picture are joined
 * with EditorList::kSeparator into one entry line, and each edit writes that line back into the
 * list through Rewrite. The updating flag is raised while ClickFile and ClickLine copy several
 * fields at once, and it turns Rewrite into a no-op that reports success. ClickFile rewrites once
 * at the end, while ClickLine writes nothing. LoadGroup and SaveGroup convert between entry lines
 * and a profile document that has a "main" files count and "fileN" sections.
 */
#include "GroupEditor.h"

#include "numbers/Numbers.h"
#include "playlist/DocumentCheck.h"
#include "playlist/PlaylistWriters.h"
#include "profile/Profile.h"

namespace ovantis {

QString GroupEditor::Line() const
{
    // The fields are joined in a fixed order, path then title then picture, which BeforeFirst,
    // Between and AfterLast split apart again.
    return packetPath + EditorList::kSeparator + title + EditorList::kSeparator + picture;
}

bool GroupEditor::Rewrite()
{
    // While updating is set this returns true without touching the list. Otherwise it returns
    // SetTargetLine's result, which is false when the line is refused.
    return updating || entries.SetTargetLine(Line());
}

bool GroupEditor::ClickFile(const QString& folder, const QString& name)
{
    // When no line can be opened, it returns before any field changes, so the boxes keep their old
    // values.
    if (!entries.OpenLineForClick())
        return false;
    updating = true;
    packetPath = EditorList::FilePath(folder, name);
    title = EditorList::NameBeforeDot(name);
    picture = kNoPicture;
    updating = false;
    // Exactly one write happens, after all three fields hold the clicked file's values.
    return Rewrite();
}

bool GroupEditor::EditPacketPath(const QString& text)
{
    packetPath = text;
    return Rewrite();
}

bool GroupEditor::EditTitle(const QString& text)
{
    title = text;
    return Rewrite();
}

bool GroupEditor::EditPicture(const QString& text)
{
    picture = text;
    return Rewrite();
}

void GroupEditor::ClickLine(int row)
{
    entries.Select(row);
    // The line is read only after Select has left a non-negative selection, so an out-of-range or
    // -1 row leaves every field unchanged.
    if (entries.Selected() < 0)
        return;
    const QString& line = entries.Lines()[row];
    // No Rewrite follows, so selecting a line only loads its parts into the fields and leaves the
    // list as it is.
    updating = true;
    packetPath = EditorList::BeforeFirst(line);
    title = EditorList::Between(line);
    picture = EditorList::AfterLast(line);
    updating = false;
}

int GroupEditor::AddAll(const QString& folder, const QStringList& names)
{
    // Each file gets the separator and kNoPicture as its picture part; the return value counts the
    // files that did not fit.
    return entries.AppendFiles(folder, names, EditorList::kSeparator + kNoPicture);
}

bool GroupEditor::LoadGroup(const QString& file)
{
    entries.RemoveAll(); // emptied first: a bad count leaves the list empty
    // A file that is not a profile document returns false with the list already empty.
    if (!MayBeProfileDocument(file))
        return false;
    const ProfileReader group(file);
    // A missing or non-16-bit count gives nullopt and returns false. A count of zero or less skips
    // the loop and returns true with an empty list.
    const std::optional<std::int16_t> count = StrictInteger16(group.Get(u"main", u"files"));
    if (!count)
        return false;
    // For example, a count of 2 reads the sections file1 and file2.
    for (int i = 1; i <= *count; ++i) {
        const QString section = QStringLiteral("file%1").arg(i);
        entries.Append(group.Get(section, u"path") + EditorList::kSeparator + group.Get(section, u"text")
                       + EditorList::kSeparator + group.Get(section, u"picture"));
    }
    return true;
}

bool GroupEditor::SaveGroup(const QString& file) const
{
    std::vector<GroupEntry> written;
    // Each line is split back into its three parts for the writer.
    for (const QString& line : entries.Lines())
        written.push_back({EditorList::BeforeFirst(line), EditorList::Between(line), EditorList::AfterLast(line)});
    // ReplaceFile mode writes the group file from these entries alone.
    return WriteGroupFile(file, written, WriteMode::ReplaceFile);
}

} // namespace ovantis
