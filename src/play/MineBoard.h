// The minefield of one run: a ring of 60 rows by 10 columns holding, per cell,
// what the player sees (CellState) and what lies beneath (CellContent), and per
// row the range of columns in use. Absolute row y lives in ring row y mod 60, so
// the three 20-row segments are laid again as the view moves down. Owned by Playfield.
#pragma once

#include "platform/platform.h"
#include "play/PlayTypes.h"

#include <array>
#include <cstdint>

namespace qm {

class MineBoard {
public:
    static constexpr Int Columns = 10;
    static constexpr Int RingRows = 60;
    // What open reports; openAround and openRow add these up, or give
    // ChordHitBomb as soon as a bomb goes off.
    static constexpr Int NothingOpened = 0;
    static constexpr Int SafeOpened = 1;
    static constexpr Int BombWentOff = 3;
    static constexpr Int ChordHitBomb = -1;

    MineBoard();
    virtual ~MineBoard() = default;

    // Lays ring rows y0..y1 with the column range x0..x1 and one random reserved
    // cell per row; everything the rows held before is replaced.
    virtual void layRows(Int y0, Int y1, Int x0, Int x1);
    // Cell accessors by absolute row; outside the board reads give NoCell and
    // NeverBomb, and writes do nothing.
    virtual CellContent content(Int x, Int y) const;
    virtual CellState state(Int x, Int y) const;
    virtual void setContent(Int x, Int y, CellContent v);
    virtual void setState(Int x, Int y, CellState v);
    // Bombs in the 3x3 block around (x, y), with 0 given as -6 so that
    // shownState of the result is the state to show.
    virtual Int neighbourBombs(Int x, Int y) const;
    virtual Int bombsInRow(Int y) const;
    virtual Int flagsInRow(Int y) const;
    // Closed or flagged cells of the row.
    virtual Int unopenedInRow(Int y) const;
    virtual void flagAllInRow(Int y);
    // The row's remaining cells are decided: flags match bombs, or every
    // closed or flagged cell is a bomb.
    virtual bool rowSettled(Int y) const;
    // No closed bomb and no flag over an empty cell.
    virtual bool rowCorrect(Int y) const;
    virtual Int rowWidth(Int y) const;
    virtual Int rowStart(Int y) const;
    // Gives n bombs to random empty cells of ring rows y0..y1; GameError 1 when
    // fewer than n (or no) empty cells are there.
    virtual void placeBombs(Int y0, Int y1, Int n);
    // Turns the row's range one column right (d = +1) or left (d = -1).
    virtual void rotateRow(Int d, Int y);
    // Recomputes the number of every open cell of the row; opens nothing.
    virtual void renumberRow(Int y);
    // As renumberRow, then opens around each blank cell with no flag near it.
    virtual void renumberRowAndSpread(Int y);
    // NothingOpened, SafeOpened (with flood fill) or BombWentOff.
    virtual Int open(Int x, Int y);
    // The chord around an open cell: sum of open results, ChordHitBomb when a bomb went off.
    virtual Int openAround(Int x, Int y);
    // Opens the whole row when its flag count equals its bomb count.
    virtual Int openRow(Int y);
    virtual void toggleFlag(Int x, Int y);

    std::array<std::array<CellState, RingRows>, Columns> stateGrid{};
    std::array<std::array<CellContent, RingRows>, Columns> contentGrid{};
    std::array<Int, RingRows> rowStarts{};
    std::array<Int, RingRows> rowWidths{};
    // Cells whose bomb went off, ahead of or behind the one marker entry.
    platform::Queue<CellPos> explosionQueue;

private:
    static bool inBounds(Int x, Int y);
    static Int ringRow(Int y);
    Int flagsAround(Int x, Int y) const;
};

}  // namespace qm
