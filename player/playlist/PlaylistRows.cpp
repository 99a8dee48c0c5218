/*
 * Lays the playlist out as flat rows. Row 0 has data 0; then each packet has its own row followed
 * by one row per clip, all carrying the packet's number counted from 1, so the numbers rise down
 * the list. RowOf and ItemOf convert between rows and items by scanning those numbers. Find's last
 * text and row survive ShowPlaylist and Clear.
 */
#include "PlaylistRows.h"

namespace ovantis {
namespace {

const QString kTopRow = QStringLiteral("!Ovantis!");
// TipText cuts by these lengths, 4 for the packet prefix and 6 for both item prefixes, so a
// changed prefix needs a changed count there.
const QString kPacketPrefix = QStringLiteral("|-- ");
const QString kItemPrefix = QStringLiteral("|  |- ");
const QString kLastPacketItemPrefix = QStringLiteral("   |- ");

} // namespace

void PlaylistRows::ShowPlaylist(const Playlist& playlist)
{
    rows_.clear();
    current_ = -1;
    ++generation_;
    // There is one top row, then one row per packet and one per clip: two packets of 3 and 1 clips
    // make 7 rows.
    std::size_t total = 1;
    for (const Packet& packet : playlist.packets)
        total += 1 + packet.clips.size();
    rows_.reserve(total);
    rows_.push_back({kTopRow, 0, true});
    const int packets = int(playlist.packets.size());
    for (int i = 1; i <= packets; ++i) {
        const Packet& packet = playlist.packets[std::size_t(i - 1)];
        rows_.push_back({kPacketPrefix + packet.title, i, true});
        // The last packet has no packet row below it, so its clips drop the leading bar.
        const QString& prefix = i == packets ? kLastPacketItemPrefix : kItemPrefix;
        for (const Clip& clip : packet.clips)
            rows_.push_back({prefix + clip.text, i, true});
    }
}

int PlaylistRows::RowOf(int packet, int item) const
{
    for (int row = 1; row < int(rows_.size()); ++row) {
        if (rows_[std::size_t(row)].data == packet) {
            // The first row with this number is the packet row, so item 0 names that row and item
            // 3 is three rows below it. A target past the packet's last clip gives -1.
            const int target = row + item;
            return target < int(rows_.size()) && rows_[std::size_t(target)].data == packet ? target : -1;
        }
    }
    return -1;
}

std::optional<std::pair<int, int>> PlaylistRows::ItemOf(int row) const
{
    if (row < 1 || row >= int(rows_.size()))
        return std::nullopt;
    const int packet = rows_[std::size_t(row)].data;
    int first = row;
    // Row 0's data of 0 stops the walk. For example, row 7 of packet 2, whose packet row is 5,
    // gives item 2.
    while (first > 0 && rows_[std::size_t(first - 1)].data >= packet)
        --first;
    const int item = row - first;
    if (item == 0)
        return std::nullopt;
    return std::make_pair(packet, item);
}

QString PlaylistRows::TipText(const QString& rowText)
{
    if (rowText.startsWith(kPacketPrefix))
        return rowText.mid(4);
    if (rowText.startsWith(kItemPrefix) || rowText.startsWith(kLastPacketItemPrefix))
        return rowText.mid(6);
    return rowText;
}

int PlaylistRows::Find(const QString& text)
{
    if (text.isEmpty())
        return -1;
    int from = 0;
    if (text == lastFindText_) {
        // There is no wrap-around: after the last match, the same text again returns -1.
        from = lastFindRow_ + 1;
    } else {
        lastFindText_ = text;
    }
    const QString wanted = text.toUpper();
    for (int row = from; row < int(rows_.size()); ++row) {
        if (rows_[std::size_t(row)].text.mid(4).toUpper().contains(wanted)) {
            lastFindRow_ = row;
            current_ = row;
            return row;
        }
    }
    return -1;
}

} // namespace ovantis
