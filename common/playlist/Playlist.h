#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace ovantis {

// One entry of a packet: a clip of a plain packet (`path`, `text`) or a part of a brake
// packet (`time`, `text`; the media file is the packet's `brakeFile`).
struct Clip {
    QString time;
    QString text;
    QString path;
};

struct Packet {
    QString title;
    QString picture;
    bool isBrake = false;
    QString brakeFile;
    QString folder; // the packet file's folder as the loader found it, ending in a separator
    std::vector<Clip> clips; // clip i of the files is clips[i - 1]

    std::int16_t clipCount() const { return std::int16_t(clips.size()); }
};

// The player's set of loaded packets.
struct Playlist {
    std::vector<Packet> packets; // packet p is packets[p - 1]
    QString baseFolder;          // folder of the opened packet or group file, or ""

    std::int16_t packetCount() const { return std::int16_t(packets.size()); }
};

// The title of a packet opened on its own or made from loose files.
inline const QString kLoosePacketTitle = QStringLiteral("!Ovantis! 3.3");

} // namespace ovantis
