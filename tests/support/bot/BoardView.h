// A read-only look at a run's board as the play screen shows it: cell states
// (never what lies beneath), the bomb and flag counts written beside each row,
// the row ranges, the cursor and the rows it may reach.
#pragma once

#include "play/Playfield.h"

#include <cstdint>

namespace qm::bot {

class BoardView {
public:
    using Int = std::int64_t;
    explicit BoardView(const Playfield& playfield) : pf_(playfield), board_(*playfield.board) {}

    Int state(Int x, Int y) const { return board_.state(x, y); }
    Int bombsShown(Int y) const { return board_.bombsInRow(y); }
    Int flagsShown(Int y) const { return board_.flagsInRow(y); }
    Int rowStart(Int y) const { return board_.rowStart(y); }
    Int rowWidth(Int y) const { return board_.rowWidth(y); }
    Int cursorX() const { return pf_.cursor.x; }
    Int cursorY() const { return pf_.cursor.y; }
    Int reachTop() const { return pf_.cursorRowMin; }
    Int reachBottom() const { return pf_.cursorRowMax; }
    Int scroll() const { return pf_.scroll; }

    static bool closed(Int s) { return s == 0 || s == 5; }
    static bool flagged(Int s) { return s == 2; }
    static bool open(Int s) { return s == 1 || (s >= 8 && s <= 15); }
    // The number an open cell shows (0 for a blank).
    static Int number(Int s) { return s == 1 ? 0 : s - 7; }

private:
    const Playfield& pf_;
    const MineBoard& board_;
};

} // namespace qm::bot
