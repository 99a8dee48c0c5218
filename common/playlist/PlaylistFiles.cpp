#include "PlaylistFiles.h"

#include "DocumentCheck.h"
#include "NumberedName.h"

#include "numbers/Numbers.h"
#include "paths/Paths.h"
#include "profile/Profile.h"

#include <QDir>

#include <tuple>

namespace ovantis {
namespace {

// [main] brakes: a lenient number, 0 for a plain packet; a brake packet's count must be a
// 16-bit count of at least one part.
std::optional<int> BrakeCount(const ProfileReader& packet)
{
    const double brakes = LenientNumber(packet.Get(u"main", u"brakes", QStringLiteral("0")));
    if (brakes == 0)
        return 0;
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
    const ProfileReader reader(file);
    const std::optional<int> brakes = view == PacketView::Plain ? 0 : BrakeCount(reader);
    if (!brakes)
        return false;
    int count = *brakes;
    if (count == 0) {
        const std::optional<std::int16_t> files = StrictInteger16(reader.Get(u"main", u"files"));
        if (!files || *files < 0)
            return false;
        count = *files;
    }
    if (std::size_t(count) > clipBudget)
        return false;
    clipBudget -= std::size_t(count);

    packet.isBrake = *brakes != 0;
    packet.brakeFile = packet.isBrake ? reader.Get(u"main", u"file") : QString();
    packet.clips.resize(std::size_t(count));
    const std::u16string_view section = packet.isBrake ? u"brake" : u"file";
    for (int i = 1; i <= count; ++i) {
        Clip& clip = packet.clips[std::size_t(i - 1)];
        const NumberedName name(section, std::size_t(i));
        std::tie(packet.isBrake ? clip.time : clip.path, clip.text) = reader.GetTwo(name, packet.isBrake ? u"time" : u"path", u"text");
    }
    return true;
}

} // namespace

QString AbsoluteDocumentPath(const QString& path)
{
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
    const ProfileReader group(file);
    const std::optional<std::int16_t> count = StrictInteger16(group.Get(u"main", u"files"));
    if (!count || *count < 0)
        return std::nullopt;

    std::vector<Packet> packets(static_cast<std::size_t>(*count));
    std::size_t budget = kMaxClipsInOneLoad;
    for (int i = 1; i <= *count; ++i) {
        const QString section = QStringLiteral("file%1").arg(i);
        Packet& packet = packets[std::size_t(i - 1)];
        packet.title = group.Get(section, u"text");
        const QString packetPath = group.Get(section, u"path");
        packet.folder = ExtractFolder(packetPath);
        packet.picture = group.Get(section, u"picture");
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
