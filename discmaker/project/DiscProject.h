#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace ovantis::disc {

// One clip of a plain packet, or one part of a brake packet.
struct DiscClip {
    QString time;   // where a part starts, in seconds as text; empty for plain clips
    QString name;
    QString file;   // the media file; empty for parts
    double size = 0; // megabytes this clip accounts for in the used size
};

struct DiscPacket {
    QString name;
    QString picture;
    bool brake = false;
    QString file;      // the media file a brake packet divides
    QString directory; // carried from a loaded project file to the next save, unused otherwise
    std::vector<DiscClip> clips;
};

inline constexpr std::int16_t kStandardDiscSize = 650;
inline constexpr std::int16_t kEmptyProjectSize = 3;

// The disc's contents while the user edits them.
struct DiscProject {
    std::int16_t discSize = kStandardDiscSize;
    std::int16_t usedSize = kEmptyProjectSize;
    std::vector<DiscPacket> packets; // packet i is packets[i - 1]

    // Adds `megabytes` (negative to take away) to the used size, rounding the sum to a whole
    // number with ties to even. A sum outside the 16-bit range leaves the size as it was.
    void AddToUsedSize(double megabytes);
};

// The megabytes a file of `bytes` bytes accounts for.
double MegabytesOf(std::uintmax_t bytes);

} // namespace ovantis::disc
