/*
 * Writes packet, brake packet and group files in one of two ways. ReplaceFile builds the whole
 * text in an IniFileBuilder sized ahead by CharactersOf and hands it to ReplaceProfileFile in one
 * call. IntoExisting opens a ProfileBatch from the file's keys, reserves room through ReserveFor,
 * puts each key in turn and commits. Numbered section names come from NumberedName, and the Clip
 * overload of WritePacketFile only builds views and forwards them.
 */
#include "PlaylistWriters.h"

#include "NumberedName.h"
#include "profile/IniFileBuilder.h"
#include "profile/Profile.h"
#include "profile/ProfileStore.h"

namespace ovantis {
namespace {

ProfileBatch::Start BatchStart(WriteMode mode)
{
    // ReplaceFile starts the batch with no keys; any other mode starts it with the keys the file
    // already holds.
    return mode == WriteMode::ReplaceFile ? ProfileBatch::Start::Empty : ProfileBatch::Start::FromFile;
}

// About how much text `count` entries of `perEntry` keys make, with their values.
template <typename Entries, typename Length>
void ReserveFor(ProfileBatch& batch, const Entries& entries, int perEntry, Length valuesLength)
{
    // Sixteen characters per key are allowed for its name and syntax: two clips whose path and
    // text total 30 and 10 characters reserve 136 characters, 6 keys and 2 sections.
    qsizetype characters = 0;
    for (const auto& entry : entries)
        characters += valuesLength(entry) + 16 * perEntry;
    batch.Reserve(characters, qsizetype(entries.size()) * perEntry, qsizetype(entries.size()));
}

// A file written whole goes out as one buffer made in one pass; whether it was written.
bool ReplaceWith(const QString& file, IniFileBuilder& text)
{
    // When the builder reports that the text does not fit, ReplaceProfileFile is never called and
    // the file is left as it was.
    return text.Fits() && ReplaceProfileFile(file, text.Take());
}

template <typename Entries, typename Length>
qsizetype CharactersOf(const Entries& entries, int perEntry, Length valuesLength)
{
    // The extra 64 characters over ReserveFor's sum go to the [main] section, which is written
    // ahead of the entries.
    qsizetype characters = 64;
    for (const auto& entry : entries)
        characters += valuesLength(entry) + 16 * perEntry;
    return characters;
}

} // namespace

bool WritePacketFile(const QString& file, const std::vector<ClipView>& clips, WriteMode mode)
{
    if (mode == WriteMode::ReplaceFile) {
        IniFileBuilder text(CharactersOf(clips, 3, [](const ClipView& clip) { return clip.path.size() + clip.text.size(); }));
        text.Section(u"main");
        text.Key(u"files", QString::number(clips.size()));
        // Numbering from 1 matches the readers, where [file i] is clips[i - 1].
        for (std::size_t i = 1; i <= clips.size(); ++i) {
            text.Section(NumberedName(u"file", i));
            text.Key(u"path", clips[i - 1].path);
            text.Key(u"text", clips[i - 1].text);
        }
        return ReplaceWith(file, text);
    }
    ProfileBatch batch(file, BatchStart(mode));
    ReserveFor(batch, clips, 3, [](const ClipView& clip) { return clip.path.size() + clip.text.size(); });
    bool ok = batch.Put(u"main", u"files", QString::number(clips.size()));
    for (std::size_t i = 1; ok && i <= clips.size(); ++i) {
        const NumberedName section(u"file", i);
        ok = batch.Put(section, u"path", clips[i - 1].path) && batch.Put(section, u"text", clips[i - 1].text);
    }
    // Commit is called even after a failed Put, and the write reports success only when every Put
    // and the commit succeeded.
    return batch.Commit() && ok;
}

bool WritePacketFile(const QString& file, const std::vector<Clip>& clips, WriteMode mode)
{
    // The views point into `clips`, which outlives the forwarded call.
    std::vector<ClipView> views;
    views.reserve(clips.size());
    for (const Clip& clip : clips)
        views.push_back({clip.path, clip.text});
    return WritePacketFile(file, views, mode);
}

bool WriteBrakePacketFile(const QString& file, const BrakeHeader& header, const std::vector<Clip>& parts,
                          WriteMode mode)
{
    if (mode == WriteMode::ReplaceFile) {
        IniFileBuilder text(CharactersOf(parts, 3, [](const Clip& part) { return part.time.size() + part.text.size(); }));
        text.Section(u"main");
        // With files = 1 and one [file1] section, a reader in PacketView::Plain sees a single
        // clip, while an AsStored read takes the part count from brakes.
        text.Key(u"files", u"1");
        text.Key(u"file", header.mediaFile);
        text.Key(u"brakes", QString::number(parts.size()));
        text.Section(u"file1");
        text.Key(u"path", header.file1Path);
        text.Key(u"text", header.file1Text);
        for (std::size_t k = 1; k <= parts.size(); ++k) {
            text.Section(NumberedName(u"brake", k));
            text.Key(u"time", parts[k - 1].time);
            text.Key(u"text", parts[k - 1].text);
        }
        return ReplaceWith(file, text);
    }
    ProfileBatch batch(file, BatchStart(mode));
    ReserveFor(batch, parts, 3, [](const Clip& part) { return part.time.size() + part.text.size(); });
    // Unlike the builder path, this one puts [file1] between the [main] keys files and file.
    bool ok = batch.Put(u"main", u"files", u"1")
        && batch.Put(u"file1", u"path", header.file1Path)
        && batch.Put(u"file1", u"text", header.file1Text)
        && batch.Put(u"main", u"file", header.mediaFile)
        && batch.Put(u"main", u"brakes", QString::number(parts.size()));
    for (std::size_t k = 1; ok && k <= parts.size(); ++k) {
        const NumberedName section(u"brake", k);
        ok = batch.Put(section, u"time", parts[k - 1].time)
            && batch.Put(section, u"text", parts[k - 1].text);
    }
    return batch.Commit() && ok;
}

bool WriteGroupFile(const QString& file, const std::vector<GroupEntry>& entries, WriteMode mode)
{
    if (mode == WriteMode::ReplaceFile) {
        IniFileBuilder text(CharactersOf(entries, 4, [](const GroupEntry& entry) {
            return entry.path.size() + entry.text.size() + entry.picture.size();
        }));
        text.Section(u"main");
        text.Key(u"files", QString::number(entries.size()));
        for (std::size_t i = 1; i <= entries.size(); ++i) {
            text.Section(NumberedName(u"file", i));
            text.Key(u"path", entries[i - 1].path);
            text.Key(u"text", entries[i - 1].text);
            text.Key(u"picture", entries[i - 1].picture);
        }
        return ReplaceWith(file, text);
    }
    ProfileBatch batch(file, BatchStart(mode));
    ReserveFor(batch, entries, 4, [](const GroupEntry& entry) {
        return entry.path.size() + entry.text.size() + entry.picture.size();
    });
    // An empty list writes files = 0 and no numbered sections.
    bool ok = batch.Put(u"main", u"files", QString::number(entries.size()));
    for (std::size_t i = 1; ok && i <= entries.size(); ++i) {
        const NumberedName section(u"file", i);
        const GroupEntry& entry = entries[i - 1];
        ok = batch.Put(section, u"path", entry.path)
            && batch.Put(section, u"text", entry.text)
            && batch.Put(section, u"picture", entry.picture);
    }
    return batch.Commit() && ok;
}

} // namespace ovantis
