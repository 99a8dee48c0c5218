/*
 * PlaylistRows turns a Playlist into tree-drawn text rows and maps between rows and 1-based
 * (packet, clip) pairs. These tests also drive its Find search, which moves a current row forward.
 * Each test builds a fresh PlaylistRows from the same two packets.
 */
#include "playlist/PlaylistRows.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace ovantis;

namespace {

// Two packets of two clips each give seven rows: the root row, then each packet row followed by
// its clips.
Playlist TwoPacketsOfTwo()
{
    Playlist playlist;
    // Each clip is given a title, which the rows show, and a file path.
    playlist.packets.push_back(Packet{"First", {}, false, {}, {}, {{{}, "Song A", "a.mid"}, {{}, "Song B", "b.mid"}}});
    playlist.packets.push_back(Packet{"Second", {}, false, {}, {}, {{{}, "Song C", "c.mid"}, {{}, "Song D", "d.mid"}}});
    return playlist;
}

} // namespace

// Each row's data is its 1-based packet number, or 0 for the root row. Clips of the last packet
// are drawn with blanks instead of "|", because no packet follows it.
TEST(PlaylistRows, RowsOfTwoPackets)
{
    PlaylistRows rows;
    rows.ShowPlaylist(TwoPacketsOfTwo());
    QStringList texts;
    std::vector<int> data;
    for (const ListRow& row : rows.Rows()) {
        texts << row.text;
        data.push_back(row.data);
        EXPECT_TRUE(row.selected);
    }
    EXPECT_EQ(texts, QStringList({"!Ovantis!", "|-- First", "|  |- Song A", "|  |- Song B", "|-- Second",
                                  "   |- Song C", "   |- Song D"}));
    EXPECT_EQ(data, (std::vector<int>{0, 1, 1, 1, 2, 2, 2}));
}

TEST(PlaylistRows, WalksBetweenRowsAndItems)
{
    PlaylistRows rows;
    rows.ShowPlaylist(TwoPacketsOfTwo());
    // Row 3 is the second clip under the first packet row, at row 1, so it maps to (1, 2).
    EXPECT_EQ(rows.ItemOf(3), std::make_optional(std::make_pair(1, 2))) << "the fourth row plays clip 2 of packet 1";
    EXPECT_EQ(rows.ItemOf(5), std::make_optional(std::make_pair(2, 1)));
    EXPECT_FALSE(rows.ItemOf(0));
    // The root row, packet rows and row 7, which lies past the last of the seven rows, give no
    // item.
    EXPECT_FALSE(rows.ItemOf(4)) << "a packet row is no item";
    EXPECT_FALSE(rows.ItemOf(7));
    EXPECT_EQ(rows.RowOf(1, 2), 3);
    EXPECT_EQ(rows.RowOf(2, 2), 6);
    // A clip number or packet number beyond the playlist gives -1 instead of a row.
    EXPECT_EQ(rows.RowOf(2, 3), -1);
    EXPECT_EQ(rows.RowOf(3, 1), -1);
    EXPECT_EQ(PlaylistRows::TipText("|-- First"), "First");
    EXPECT_EQ(PlaylistRows::TipText("|  |- Song A"), "Song A");
    EXPECT_EQ(PlaylistRows::TipText("   |- Song C"), "Song C");
}

TEST(PlaylistRows, FindStepsThroughMatches)
{
    PlaylistRows rows;
    rows.ShowPlaylist(TwoPacketsOfTwo());
    EXPECT_EQ(rows.Find(""), -1);
    // The match ignores case, and each call continues after the current row: 2, 3, 5, 6.
    EXPECT_EQ(rows.Find("song"), 2);
    EXPECT_EQ(rows.Find("song"), 3);
    EXPECT_EQ(rows.Find("song"), 5);
    EXPECT_EQ(rows.Find("song"), 6);
    EXPECT_EQ(rows.Find("song"), -1);
    EXPECT_EQ(rows.CurrentRow(), 6) << "after the last match nothing changes";
    // A new text is found at packet row 4 even though the current row is 6.
    EXPECT_EQ(rows.Find("SECOND"), 4);
    EXPECT_EQ(rows.Find("|--"), -1) << "the prefix is not searched";
}
