/*
 * Chooses the clip to play after or before a given packet and item, both counted from 1. It walks
 * the playlist's numbers and skips items whose rows are not selected in PlaylistRows.
 */
#include "ClipOrder.h"

namespace ovantis {
namespace {

bool Selected(const PlaylistRows& rows, int packet, int item)
{
    const int row = rows.RowOf(packet, item);
    // An item with no row counts as unselected.
    return row >= 0 && rows.Rows()[std::size_t(row)].selected;
}

} // namespace

std::optional<std::pair<int, int>> NextClipTarget(const Playlist& playlist, const PlaylistRows& rows, GoingOn options,
                                                  int packetNumber, int itemNumber)
{
    if (!options.nextClip || playlist.packets.empty())
        return std::nullopt;
    const int packets = int(playlist.packets.size());
    const auto clipsOf = [&](int packet) {
        return packet >= 1 && packet <= packets ? int(playlist.packets[std::size_t(packet - 1)].clips.size()) : -1;
    };
    bool restarted = false;
    for (;;) {
        ++itemNumber;
        const int clips = clipsOf(packetNumber);
        // A packet number out of range jumps to the first item of the next packet, so packet 0
        // starts at (1, 1).
        if (clips < 0 || itemNumber > clips) {
            if (!options.nextPacket && clips >= 0) {
                // Replay restarts once, at item 1: itemNumber is set to 0 and then incremented. A
                // second end returns nothing, which also ends the walk when no item is selected.
                if (options.replay && !restarted) {
                    restarted = true;
                    itemNumber = 0;
                    continue;
                }
                return std::nullopt;
            }
            itemNumber = 1;
            ++packetNumber;
            // Past the last packet, the walk wraps to packet 1, but only with replay.
            if (packetNumber > packets) {
                packetNumber = 1;
                if (options.replay && !restarted) {
                    restarted = true;
                    itemNumber = 0;
                    continue;
                }
                return std::nullopt;
            }
        }
        if (Selected(rows, packetNumber, itemNumber))
            return std::pair(packetNumber, itemNumber);
    }
}

std::optional<std::pair<int, int>> PreviousClipTarget(const PlaylistRows& rows, int packetNumber, int itemNumber)
{
    for (;;) {
        --itemNumber;
        if (itemNumber < 1) {
            // The walk back enters the packet before at its first item.
            itemNumber = 1;
            if (--packetNumber < 1)
                return std::nullopt;
        }
        // Only item 1 is tried in each earlier packet. From (3, 1) the walk tries (2, 1), then (1,
        // 1), then gives nothing; from (2, 3) it tries (2, 2) and (2, 1) first.
        if (Selected(rows, packetNumber, itemNumber))
            return std::pair(packetNumber, itemNumber);
    }
}

} // namespace ovantis
