#pragma once

#include <utility>
#include <vector>

namespace ovantis {

// What changed in an editor's list since its view last showed it, so that the view
// touches only the changed rows: a title typed into a list of 32,767 clips rewrites one
// row, not the list.
struct ListChange {
    enum class Kind { Reset, Set, Insert, Remove, Move };
    Kind kind = Kind::Reset;
    int row = 0;
    int to = 0; // Move: the row it went to
};

class ListChanges {
public:
    void Reset() { changes_.assign(1, ListChange{}); }
    void Set(int row) { Record({ListChange::Kind::Set, row, row}); }
    void Insert(int row) { Record({ListChange::Kind::Insert, row, row}); }
    void Remove(int row) { Record({ListChange::Kind::Remove, row, row}); }
    void Move(int from, int to) { Record({ListChange::Kind::Move, from, to}); }

    // The changes in their order, and none afterwards.
    std::vector<ListChange> Take() { return std::exchange(changes_, {}); }

private:
    // Past this many changes the view is quicker shown anew.
    static constexpr std::size_t kMostChanges = 64;

    void Record(ListChange change)
    {
        if (!changes_.empty() && changes_.front().kind == ListChange::Kind::Reset)
            return; // shown anew anyway
        if (changes_.size() >= kMostChanges)
            Reset();
        else
            changes_.push_back(change);
    }

    std::vector<ListChange> changes_;
};

} // namespace ovantis
