/*
 * Reads packet and group files into Packet values and installs them into a Playlist. Each file is
 * screened by MayBeProfileDocument, scanned once against a fixed layout of [main] keys and
 * numbered sections, and then looked up by index. A group reads each named packet through the same
 * ReadPacketInto as a lone packet, and all of a group's packets share one clip budget. The Load
 * functions change the playlist only after a read succeeds.
 */
#include "PlaylistFiles.h"

#include "DocumentCheck.h"

#include "numbers/Numbers.h"
#include "paths/Paths.h"
#include "profile/NumberedIniScan.h"
#include "profile/Profile.h"
#include "profile/ProfileStore.h"

#include <QDir>


namespace ovantis {
namespace {

// What the loaders ask of a packet: [main] files, brakes and file; [file i] path and text;
// [brake k] time and text.
enum PacketMainKey : std::size_t { kFiles, kBrakes, kBrakeFile };
// These enumerators index the name lists of PacketLayout in order, so changing either list without
// the other makes Main and Numbered look up the wrong key.
enum PacketPrefix : std::size_t { kFileSections, kBrakeSections };
enum PacketKey : std::size_t { kPath, kTime, kText };
const NumberedIniScan::Layout& PacketLayout()
{
    static const NumberedIniScan::Layout layout{{u"files", u"brakes", u"file"}, {u"file", u"brake"}, {u"path", u"time", u"text"}};
    return layout;
}

// And of a group: [main] files; [file i] text, path and picture.
enum GroupKey : std::size_t { kGroupText, kGroupPath, kGroupPicture };
const NumberedIniScan::Layout& GroupLayout()
{
    static const NumberedIniScan::Layout layout{{u"files"}, {u"file"}, {u"text", u"path", u"picture"}};
    return layout;
}

// [main] brakes: a lenient number, 0 for a plain packet; a brake packet's count must be a
// 16-bit count of at least one part.
std::optional<int> BrakeCount(const NumberedIniScan& packet)
{
    // A missing key reads as "0", so a file without brakes is a plain packet.
    const double brakes = LenientNumber(ProfileValue(packet.Main(kBrakes), QStringLiteral("0")));
    if (brakes == 0)
        return 0;
    // Only a non-zero value is rounded and range checked: 40000 fails the check, so the packet is
    // refused rather than truncated.
    const double count = RoundHalfEven(brakes);
    if (count < 1 || count > INT16_MAX)
        return std::nullopt;
    return int(count);
}

// Fills `packet` from the packet file at `file` (resolved) as the loaders do; false on a bad count.
bool ReadPacketInto(Packet& packet, const QString& file, std::size_t& clipBudget, PacketView view = PacketView::AsStored)
{
    if (!MayBeProfileDocument(file))
        return false;
    const NumberedIniScan reader = NumberedIniScan::Scan(ReadProfileBytes(file), PacketLayout());
    // The Plain view skips [main] brakes, so even a brake packet is read through its [main] files
    // count and its [file i] paths.
    const std::optional<int> brakes = view == PacketView::Plain ? 0 : BrakeCount(reader);
    if (!brakes)
        return false;
    int count = *brakes;
    if (count == 0) {
        // Unlike the lenient brakes value, a files count that StrictInteger16 rejects, or a
        // negative one, fails the read.
        const std::optional<std::int16_t> files = StrictInteger16(ProfileValue(reader.Main(kFiles)));
        if (!files || *files < 0)
            return false;
        count = *files;
    }
    // The budget is charged before the clips are resized, so allocation stays bounded: with the
    // 1,048,576 budget, a group naming a 32767-clip packet 33 times passes 32 reads (1,048,544
    // clips, leaving 32) and fails the 33rd.
    if (std::size_t(count) > clipBudget)
        return false;
    clipBudget -= std::size_t(count);

    packet.isBrake = *brakes != 0;
    packet.brakeFile = packet.isBrake ? ProfileValue(reader.Main(kBrakeFile)) : QString();
    packet.clips.resize(std::size_t(count));
    const std::size_t prefix = packet.isBrake ? kBrakeSections : kFileSections;
    for (int i = 1; i <= count; ++i) {
        Clip& clip = packet.clips[std::size_t(i - 1)];
        (packet.isBrake ? clip.time : clip.path) = ProfileValue(reader.Numbered(prefix, std::size_t(i), packet.isBrake ? kTime : kPath));
        clip.text = ProfileValue(reader.Numbered(prefix, std::size_t(i), kText));
    }
    return true;
}

} // namespace

QString AbsoluteDocumentPath(const QString& path)
{
    // An empty path stays empty rather than becoming the current folder.
    if (path.isEmpty() || IsAbsolutePath(path))
        return path;
    return JoinPath(QDir::currentPath(), path);
}

std::optional<Packet> ReadPacketFile(const QString& packetFile, PacketView view)
{
    const QString file = AbsoluteDocumentPath(packetFile);
    Packet packet;
    packet.title = kLoosePacketTitle;
    packet.folder = ExtractFolder(file);
    std::size_t budget = kMaxClipsInOneLoad;
    if (!ReadPacketInto(packet, file, budget, view))
        return std::nullopt;
    return packet;
}

std::optional<std::vector<Packet>> ReadGroupFile(const QString& groupFile)
{
    const QString file = AbsoluteDocumentPath(groupFile);
    const QString groupFolder = ExtractFolder(file);
    if (!MayBeProfileDocument(file))
        return std::nullopt;
    const NumberedIniScan group = NumberedIniScan::Scan(ReadProfileBytes(file), GroupLayout());
    const std::optional<std::int16_t> count = StrictInteger16(ProfileValue(group.Main(kFiles)));
    if (!count || *count < 0)
        return std::nullopt;

    std::vector<Packet> packets(static_cast<std::size_t>(*count));
    std::size_t budget = kMaxClipsInOneLoad;
    for (int i = 1; i <= *count; ++i) {
        Packet& packet = packets[std::size_t(i - 1)];
        packet.title = ProfileValue(group.Numbered(kFileSections, std::size_t(i), kGroupText));
        const QString packetPath = ProfileValue(group.Numbered(kFileSections, std::size_t(i), kGroupPath));
        // The folder stays as written in the group, possibly relative; ResolvePacketPath joins it
        // after the playlist's base folder, which LoadGroupFile sets to the group's folder.
        packet.folder = ExtractFolder(packetPath);
        packet.picture = ProfileValue(group.Numbered(kFileSections, std::size_t(i), kGroupPicture));
        // The packet file itself is opened relative to the group's folder, and one unreadable or
        // oversized entry fails the whole group.
        if (!ReadPacketInto(packet, LocalPath(JoinPath(groupFolder, packetPath)), budget))
            return std::nullopt;
    }
    return packets;
}

bool LoadPacketFile(Playlist& playlist, const QString& packetFile)
{
    std::optional<Packet> packet = ReadPacketFile(packetFile);
    if (!packet)
        return false;
    playlist.baseFolder = packet->folder;
    playlist.packets.clear();
    playlist.packets.push_back(std::move(*packet));
    return true;
}

bool LoadGroupFile(Playlist& playlist, const QString& groupFile)
{
    std::optional<std::vector<Packet>> packets = ReadGroupFile(groupFile);
    if (!packets)
        return false;
    playlist.baseFolder = ExtractFolder(AbsoluteDocumentPath(groupFile));
    playlist.packets = std::move(*packets);
    return true;
}

void LoadLooseFiles(Playlist& playlist, const QStringList& mediaFiles)
{
    Packet packet;
    packet.title = kLoosePacketTitle;
    packet.clips.reserve(std::size_t(mediaFiles.size()));
    for (const QString& file : mediaFiles) {
        // Files past the 32767th are dropped, since clipCount() returns a 16-bit count.
        if (packet.clips.size() == std::size_t(INT16_MAX))
            break; // a packet holds at most a 16-bit count of clips
        packet.clips.push_back(Clip{{}, ExtractTitle(file), file});
    }
    playlist.packets.clear();
    playlist.packets.push_back(std::move(packet));
}

QString ResolvePacketPath(const QString& baseFolder, const QString& packetFolder, const QString& path)
{
    if (path.isEmpty())
        return {};
    return LocalPath(JoinPath(JoinPath(baseFolder, packetFolder), path));
}

} // namespace ovantis
