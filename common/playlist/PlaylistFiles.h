#pragma once

#include "Playlist.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ovantis {

// Loading stops with a failure when the packets of one load would hold more clips than
// this, so that no file can make the player allocate without bound (a group may name the
// same large packet many times).
inline constexpr std::size_t kMaxClipsInOneLoad = std::size_t(1) << 20;

enum class PacketView {
    AsStored, // a brake packet's parts, or a plain packet's clips
    Plain     // [main] files and the [file i] clips, as a reader that knows only plain packets sees any packet
};

// One packet file as a Packet titled "!Ovantis! 3.3", its `folder` being the packet
// file's folder. Nothing when the file is missing or its count is missing, no number,
// negative or beyond 32767.
std::optional<Packet> ReadPacketFile(const QString& packetFile, PacketView view = PacketView::AsStored);

// The packets a group file names, each read in full and titled and pictured by its entry.
// Nothing when the group's count is bad or any entry's packet cannot be read.
std::optional<std::vector<Packet>> ReadGroupFile(const QString& groupFile);

// Replace `playlist` with the packet or the group's packets; on failure (false) the
// playlist stays as it was.
bool LoadPacketFile(Playlist& playlist, const QString& packetFile);
bool LoadGroupFile(Playlist& playlist, const QString& groupFile);

// Replaces the packets of `playlist` with one packet of the given media files, each
// titled by its ExtractTitle; `baseFolder` stays.
void LoadLooseFiles(Playlist& playlist, const QStringList& mediaFiles);

// The file that `path` (a clip path, a brake file or a picture) of a packet names:
// resolved against the playlist's base folder, then the packet's folder; "" for "".
QString ResolvePacketPath(const QString& baseFolder, const QString& packetFolder, const QString& path);

// The absolute form of a packet or group file's path as given on a command line.
QString AbsoluteDocumentPath(const QString& path);

} // namespace ovantis
