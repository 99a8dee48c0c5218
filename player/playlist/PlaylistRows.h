#pragma once

#include "playlist/Playlist.h"

#include <QString>

#include <optional>
#include <vector>

namespace ovantis {

// One row of the main window's list: its text, the number of the packet it belongs to
// (0 for the first row) and whether it is selected.
struct ListRow {
    QString text;
    int data = 0;
    bool selected = true;
};

// The rows of the main window's list as an indented tree of the playlist, the walks
// between rows and items, the tip text and the find.
class PlaylistRows {
public:
    // Rebuilds every row from the playlist, all selected.
    void ShowPlaylist(const Playlist& playlist);
    void Clear() { rows_.clear(), current_ = -1, ++generation_; }
    // Grows whenever the rows are rebuilt, so that a packet and item number taken before
    // can be told from the same numbers naming another item now.
    unsigned Generation() const { return generation_; }

    const std::vector<ListRow>& Rows() const { return rows_; }
    std::vector<ListRow>& Rows() { return rows_; }
    int CurrentRow() const { return current_; }
    void SetCurrentRow(int row) { current_ = row >= 0 && row < int(rows_.size()) ? row : -1; }

    // The row of item `item` of packet `packet`; -1 when there is none.
    int RowOf(int packet, int item) const;
    // The packet and item of an item row; nothing for row 0 and packet rows.
    std::optional<std::pair<int, int>> ItemOf(int row) const;
    // The tip of a row: its text without the tree prefix.
    static QString TipText(const QString& rowText);

    // Finds the next row holding `text` (letter case ignored, prefix skipped): from the
    // top for a new text, after the last match for the same text. The match becomes the
    // current row; -1 and no change when nothing matches.
    int Find(const QString& text);

private:
    std::vector<ListRow> rows_;
    int current_ = -1;
    unsigned generation_ = 0;
    QString lastFindText_;
    int lastFindRow_ = -1;
};

} // namespace ovantis
