/*
 * Saves and loads a disc project as a sectioned key-value profile. Section "main" holds the target
 * path, the disc size and the packet count, then for packet i the keys "<i>name", "<i>num",
 * "<i>picture", "<i>file", "<i>brake" and "<i>directory". Each packet's clips live in a section
 * named by that packet's number, keyed "<j>name", "<j>file", "<j>size" and "<j>time". SaveProject
 * stages every key in a ProfileBatch and commits once. LoadProject reads through a ProfileReader,
 * rebuilds the packets from the stored counts and recounts the used size from the empty project's
 * size upward.
 */
#include "ProjectFile.h"

#include "numbers/Numbers.h"
#include "playlist/NumberedName.h"
#include "playlist/PlaylistFiles.h"
#include "profile/Profile.h"
#include "profile/ProfileStore.h"

#include <QFileInfo>

namespace ovantis::disc {
namespace {

// Writes a flag in a form TextToBoolean reads back, so a saved brake flag loads unchanged.
QString BooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// "True" and "False" in any case, or a number (true unless zero); nothing for other text.
std::optional<bool> TextToBoolean(const QString& text)
{
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    if (isNumber)
        return number != 0;
    return std::nullopt;
}

// A key of a numbered entry: the number directly followed by the key word ("12picture").
QString EntryKey(std::size_t number, QStringView word)
{
    // For example, number 3 and word u"file" give "3file"; packet keys and clip keys share this
    // form and are told apart by their section.
    return QString::number(number).append(word);
}

} // namespace

bool SaveProject(const QString& file, const DiscProject& project, const QString& targetPath)
{
    ProfileBatch batch(file);
    // The chain stops at the first failed Put, and the loops below test ok before each step, so
    // nothing more is staged after a failure.
    bool ok = batch.Put(u"main", u"path", targetPath)
        && batch.Put(u"main", u"size", QString::number(project.discSize))
        && batch.Put(u"main", u"num", QString::number(project.packets.size()));
    // Entries are numbered from 1 in the file while the vectors index from 0, hence i - 1.
    for (std::size_t i = 1; ok && i <= project.packets.size(); ++i) {
        const DiscPacket& packet = project.packets[i - 1];
        ok = batch.Put(u"main", EntryKey(i, u"name"), packet.name)
            && batch.Put(u"main", EntryKey(i, u"num"), QString::number(packet.clips.size()))
            && batch.Put(u"main", EntryKey(i, u"picture"), packet.picture)
            && batch.Put(u"main", EntryKey(i, u"file"), packet.file)
            && batch.Put(u"main", EntryKey(i, u"brake"), BooleanText(packet.brake))
            && batch.Put(u"main", EntryKey(i, u"directory"), packet.directory);
        // Packet 2's clips go into section "2", keyed "1name", "2name" and so on.
        const QString section = QString::number(i);
        for (std::size_t j = 1; ok && j <= packet.clips.size(); ++j) {
            const DiscClip& clip = packet.clips[j - 1];
            ok = batch.Put(section, EntryKey(j, u"name"), clip.name)
                && batch.Put(section, EntryKey(j, u"file"), clip.file)
                && batch.Put(section, EntryKey(j, u"size"), NumberToText(clip.size))
                && batch.Put(section, EntryKey(j, u"time"), clip.time);
        }
    }
    // Commit runs even after a failed Put, so the keys already staged are written; the result is
    // true only if every Put and the commit succeeded.
    return batch.Commit() && ok;
}

LoadedProject LoadProject(const QString& file, DiscProject& project)
{
    LoadedProject loaded;
    const ProfileReader reader(file);
    loaded.targetPath = reader.Get(u"main", u"path");
    // A size that is missing or not a 16-bit integer keeps the project's current discSize and
    // leaves customSize false.
    if (const auto size = StrictInteger16(reader.Get(u"main", u"size"))) {
        project.discSize = *size;
        loaded.customSize = *size != kStandardDiscSize;
    }
    const auto packetCount = StrictInteger16(reader.Get(u"main", u"num"));
    // Without a usable packet count, the project's packets stay as they were and nothing further
    // is read.
    if (!packetCount || *packetCount < 0) {
        loaded.countsBroken = true;
        return loaded;
    }
    // Any packets the project held are replaced. usedSize restarts at the empty project's size and
    // then grows as the loop reads media files and clips.
    project.packets.assign(std::size_t(*packetCount), DiscPacket{});
    project.usedSize = kEmptyProjectSize;
    std::size_t clipsLoaded = 0;
    for (std::size_t i = 1; i <= project.packets.size(); ++i) {
        DiscPacket& packet = project.packets[i - 1];
        const auto clipCount = StrictInteger16(reader.Get(u"main", EntryKey(i, u"num")));
        // clipsLoaded sums the clips kept so far across all packets. A count that would take it
        // past kMaxClipsInOneLoad leaves this packet with no clips and marks the counts broken,
        // while later, smaller packets may still load. If the bound were 10, counts of 6 and 5
        // would keep the first packet's 6 and drop the second packet's 5.
        if (clipCount && *clipCount >= 0 && clipsLoaded + std::size_t(*clipCount) <= kMaxClipsInOneLoad)
            packet.clips.resize(std::size_t(*clipCount));
        else
            loaded.countsBroken = true;
        clipsLoaded += packet.clips.size();
        packet.name = reader.Get(u"main", EntryKey(i, u"name"));
        packet.picture = reader.Get(u"main", EntryKey(i, u"picture"));
        packet.file = reader.Get(u"main", EntryKey(i, u"file"));
        // Text that is neither true, false nor a number makes a plain packet.
        packet.brake = TextToBoolean(reader.Get(u"main", EntryKey(i, u"brake"))).value_or(false);
        packet.directory = reader.Get(u"main", EntryKey(i, u"directory"));
        // A brake packet's file is counted once, as when it was chosen; its parts record no size.
        if (const QFileInfo media(packet.file); packet.brake && media.isFile())
            project.AddToUsedSize(MegabytesOf(std::uintmax_t(media.size())));
        loaded.packetNames << packet.name;
        const QString section = QString::number(i);
        for (std::size_t j = 1; j <= packet.clips.size(); ++j) {
            DiscClip& clip = packet.clips[j - 1];
            clip.name = reader.Get(section, EntryKey(j, u"name"));
            clip.file = reader.Get(section, EntryKey(j, u"file"));
            // An empty or missing size keeps the value the clip already had instead of being read
            // as a number.
            if (const QString size = reader.Get(section, EntryKey(j, u"size")); !size.isEmpty())
                clip.size = LenientNumber(size);
            clip.time = reader.Get(section, EntryKey(j, u"time"));
            // Each clip's size is added, including the stored size of a split packet's parts.
            project.AddToUsedSize(clip.size);
        }
    }
    return loaded;
}

} // namespace ovantis::disc
