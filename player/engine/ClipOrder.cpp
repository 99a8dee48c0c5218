/*
 * Works out where "next clip" and "previous clip" go in a playlist of packets whose items are
 * numbered from 1, passing over items whose rows are not selected. NextClipStep steps forward and
 * applies the GoingOn options: staying within the packet, crossing into the next packet, and at
 * most one restart per call for replay. NextClipTarget keeps only the steps that play something,
 * and PreviousClipTarget walks backwards without any options.
 */
#include "ClipOrder.h"

namespace ovantis {
namespace {

bool Selected(const PlaylistRows& rows, int packet, int item)
{
    // RowOf gives -1 for an item with no row, and such an item counts as not selected.
    const int row = rows.RowOf(packet, item);
    return row >= 0 && rows.Rows()[std::size_t(row)].selected;
}

} // namespace

std::optional<ClipStep> NextClipStep(const Playlist& playlist, const PlaylistRows& rows, GoingOn options,
                                     int packetNumber, int itemNumber) // wide: a packet may hold 32,767 items
{
    if (!options.nextClip || playlist.packets.empty())
        return std::nullopt;
    const int packets = int(playlist.packets.size());
    const auto clipsOf = [&](int packet) {
        // -1 marks a packet number outside 1..packets, which forces a move to the next packet.
        return packet >= 1 && packet <= packets ? int(playlist.packets[std::size_t(packet - 1)].clips.size()) : -1;
    };
    // With agnp off the player goes on within the packet only: the packet's end is the end,
    // and a replay starts the packet again.
    bool restarted = false;
    for (;;) {
        ++itemNumber;
        const int clips = clipsOf(packetNumber);
        if (clips < 0 || itemNumber > clips) {
            // For example, with agnp off and packet 2 holding 3 clips, going on from item 3 ends
            // at packet 2, item 3, or with replay starts again once at item 1.
            if (!options.nextPacket && clips >= 0) {
                if (options.replay && !restarted) {
                    restarted = true;
                    // Setting the item to 0 lets the loop's increment restart at item 1.
                    itemNumber = 0;
                    continue;
                }
                return ClipStep{true, packetNumber, clips};
            }
            itemNumber = 1;
            ++packetNumber;
            if (packetNumber > packets) {
                packetNumber = 1;
                if (options.replay && !restarted) {
                    // restarted allows one restart per call, so a playlist with no selected rows
                    // ends instead of looping for ever.
                    restarted = true;
                    itemNumber = 0;
                    continue;
                }
                // After the last packet, the end is shown at packet 1, item 1.
                return ClipStep{true, 1, 1};
            }
        }
        if (Selected(rows, packetNumber, itemNumber))
            return ClipStep{false, packetNumber, itemNumber};
    }
}

std::optional<std::pair<int, int>> NextClipTarget(const Playlist& playlist, const PlaylistRows& rows, GoingOn options,
                                                  int packet, int item)
{
    const std::optional<ClipStep> step = NextClipStep(playlist, rows, options, packet, item);
    // Both "nothing" and "end" give no target.
    if (!step || step->end)
        return std::nullopt;
    return std::pair(step->packet, step->item);
}

std::optional<std::pair<int, int>> PreviousClipTarget(const PlaylistRows& rows, int packetNumber, int itemNumber)
{
    for (;;) {
        --itemNumber;
        if (itemNumber < 1) {
            // The walk back enters the packet before at its first item.
            itemNumber = 1;
            // For example, going back from packet 3, item 1 checks packet 2, item 1, then packet
            // 1, item 1, and then gives nothing.
            if (--packetNumber < 1)
                return std::nullopt;
        }
        if (Selected(rows, packetNumber, itemNumber))
            return std::pair(packetNumber, itemNumber);
    }
}

} // namespace ovantis
