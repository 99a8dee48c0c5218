#pragma once

#include "options/Switches.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistRows.h"

#include <optional>
#include <utility>

namespace ovantis {

// The options that decide where "next clip" goes: [options] agnc (go on at all), agnp
// (across packets) and ar (start again after the end).
struct GoingOn {
    bool nextClip = false;
    bool nextPacket = false;
    bool replay = false;
};

inline GoingOn GoingOnOf(const Switches& switches)
{
    return {switches(Switch::GoToNextClip), switches(Switch::GoToNextPacket), switches(Switch::Replay)};
}

// Where "next clip" goes from item `item` of packet `packet`: another item (passing over
// items whose rows are not selected), or the end, where the display then stands at
// `packet` and `item`.
struct ClipStep {
    bool end = false;
    int packet = 0, item = 0;
};

// Nothing when the player does not go on at all (agnc off, or no packets).
std::optional<ClipStep> NextClipStep(const Playlist& playlist, const PlaylistRows& rows, GoingOn options, int packet,
                                     int item);

// The packet and item that "next clip" would play; nothing where it would stop instead.
std::optional<std::pair<int, int>> NextClipTarget(const Playlist& playlist, const PlaylistRows& rows, GoingOn options,
                                                  int packet, int item);

// The packet and item that "previous clip" would play; nothing where it would stop.
std::optional<std::pair<int, int>> PreviousClipTarget(const PlaylistRows& rows, int packet, int item);

} // namespace ovantis
