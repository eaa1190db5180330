// A read-only look at a run's board as the play screen shows it: cell states
// (never what lies beneath), the bomb and flag counts written beside each row,
// the row ranges, the cursor and the rows it may reach.
#pragma once

#include "play/Playfield.h"

#include <cstdint>

namespace qm::bot {

class BoardView {
public:
    explicit BoardView(const Playfield& playfield) : pf_(playfield), board_(*playfield.board) {}

    CellState state(Int x, Int y) const { return board_.state(x, y); }
    Int bombsShown(Int y) const { return board_.bombsInRow(y); }
    Int flagsShown(Int y) const { return board_.flagsInRow(y); }
    Int rowStart(Int y) const { return board_.rowStart(y); }
    Int rowWidth(Int y) const { return board_.rowWidth(y); }
    Int cursorX() const { return pf_.cursor.x; }
    Int cursorY() const { return pf_.cursor.y; }
    Int reachTop() const { return pf_.cursorRowMin; }
    Int reachBottom() const { return pf_.cursorRowMax; }
    Int scroll() const { return pf_.scroll; }

    static bool closed(CellState s) { return s == CellState::Closed || s == CellState::AsClosed; }
    static bool flagged(CellState s) { return s == CellState::Flag; }
    static bool open(CellState s) { return isOpen(s); }
    // The number an open cell shows (0 for a blank).
    static Int number(CellState s) { return s == CellState::Blank ? 0 : shownCount(s); }

private:
    const Playfield& pf_;
    const MineBoard& board_;
};

}  // namespace qm::bot
