/*
 * Holds the run's minefield in two column-major grids of 60 ring rows. The accessors take absolute
 * rows and fold them into the ring, while layRows and placeBombs write ring rows directly. A
 * segment is laid by layRows and then seeded by placeBombs. open recurses over blank cells, and
 * openAround and openRow gather its results. A bomb that goes off is cleared, its neighbours are
 * renumbered and its cell is queued for ExplosionList.
 */
#include "play/MineBoard.h"

#include <cstddef>
#include <vector>

namespace qm {

namespace {

// The 3x3 block around (x, y) in the order every block loop visits it:
// column x-1 from row y-1 to y+1, then column x, then column x+1.
template <class F>
void forBlock(Int x, Int y, F&& visit) {
    // The centre is visited fifth of nine. The chord in openAround walks the same order, and that
    // order decides which cells a bomb leaves closed.
    for (Int bx = x - 1; bx <= x + 1; ++bx) {
        for (Int by = y - 1; by <= y + 1; ++by) {
            visit(bx, by);
        }
    }
}

// Cells and rows are counted in game integers; the arrays are indexed by size.
std::size_t at(Int i) { return static_cast<std::size_t>(i); }

}  // namespace

MineBoard::MineBoard() { platform::_addQueue(explosionQueue, CellPos{-1, -1}); }

// There is no upper bound on y, so row 75 reads ring row 15.
bool MineBoard::inBounds(Int x, Int y) { return x >= 0 && x < Columns && y >= 0; }

Int MineBoard::ringRow(Int y) { return y % RingRows; }

void MineBoard::layRows(Int y0, Int y1, Int x0, Int x1) {
    // y0..y1 index the ring directly and must lie in 0..59; they are not folded.
    for (Int y = y0; y <= y1; ++y) {
        // The reserved cell is drawn before the row is written, one draw per row.
        const Int reserved = platform::_rnd(x0, x1);
        for (Int x = 0; x < Columns; ++x) {
            stateGrid[at(x)][at(y)] = CellState::NoCell;
            contentGrid[at(x)][at(y)] = CellContent::NeverBomb;
        }
        for (Int x = x0; x <= x1; ++x) {
            stateGrid[at(x)][at(y)] = CellState::Closed;
            contentGrid[at(x)][at(y)] = CellContent::Empty;
        }
        // The reserved cell is NeverBomb, not Empty, so placeBombs never picks it.
        contentGrid[at(reserved)][at(y)] = CellContent::NeverBomb;
        rowWidths[at(y)] = x1 - x0 + 1;
        rowStarts[at(y)] = x0;
    }
}

CellContent MineBoard::content(Int x, Int y) const {
    return inBounds(x, y) ? contentGrid[at(x)][at(ringRow(y))] : CellContent::NeverBomb;
}

CellState MineBoard::state(Int x, Int y) const {
    return inBounds(x, y) ? stateGrid[at(x)][at(ringRow(y))] : CellState::NoCell;
}

void MineBoard::setContent(Int x, Int y, CellContent v) {
    if (inBounds(x, y)) contentGrid[at(x)][at(ringRow(y))] = v;
}

void MineBoard::setState(Int x, Int y, CellState v) {
    if (inBounds(x, y)) stateGrid[at(x)][at(ringRow(y))] = v;
}

Int MineBoard::neighbourBombs(Int x, Int y) const {
    Int sum = 0;
    forBlock(x, y, [&](Int bx, Int by) {
        if (content(bx, by) == CellContent::Bomb) ++sum;
    });
    return sum == 0 ? -6 : sum;
}

Int MineBoard::bombsInRow(Int y) const {
    Int n = 0;
    for (Int x = 0; x < Columns; ++x) n += content(x, y) == CellContent::Bomb ? 1 : 0;
    return n;
}

Int MineBoard::flagsInRow(Int y) const {
    Int n = 0;
    for (Int x = 0; x < Columns; ++x) n += state(x, y) == CellState::Flag ? 1 : 0;
    return n;
}

Int MineBoard::unopenedInRow(Int y) const {
    Int n = 0;
    for (Int x = 0; x < Columns; ++x) {
        const CellState s = state(x, y);
        n += (s == CellState::Closed || s == CellState::Flag) ? 1 : 0;
    }
    return n;
}

void MineBoard::flagAllInRow(Int y) {
    for (Int x = 0; x < Columns; ++x) {
        if (state(x, y) == CellState::Closed) setState(x, y, CellState::Flag);
    }
}

// m is the count of unflagged bombs. When m is above zero, the row is settled only if closed plus
// flagged cells equal the bombs: 3 bombs, 1 flag and 2 closed cells make 3 unopened cells, so
// every closed cell is a bomb.
bool MineBoard::rowSettled(Int y) const {
    const Int bombs = bombsInRow(y);
    const Int m = bombs - flagsInRow(y);
    if (m < 0) return false;
    if (m == 0) return true;
    return bombs == unopenedInRow(y);
}

// A flag over a NeverBomb cell, such as the reserved one, passes.
bool MineBoard::rowCorrect(Int y) const {
    for (Int x = 0; x < Columns; ++x) {
        const CellState s = state(x, y);
        const CellContent c = content(x, y);
        if (s == CellState::Closed && c == CellContent::Bomb) return false;
        if (s == CellState::Flag && c == CellContent::Empty) return false;
    }
    return true;
}

// Callers never pass a negative row; one is folded into the ring so the read
// stays inside the arrays.
Int MineBoard::rowWidth(Int y) const {
    return rowWidths[at(((y % RingRows) + RingRows) % RingRows)];
}

Int MineBoard::rowStart(Int y) const {
    return rowStarts[at(((y % RingRows) + RingRows) % RingRows)];
}

void MineBoard::placeBombs(Int y0, Int y1, Int n) {
    std::vector<CellPos> candidates;
    for (Int x = 0; x < Columns; ++x) {
        for (Int y = y0; y <= y1; ++y) {
            if (contentGrid[at(x)][at(y)] == CellContent::Empty)
                candidates.push_back(CellPos{x, y});
        }
    }
    const auto found = static_cast<Int>(candidates.size());
    // found == 0 throws even when n is 0. Twelve candidates for 15 bombs also throw.
    if (found == 0 || found < n) {
        throw GameError(1, "too few cells for " + std::to_string(n) + " bombs in rows " +
                               std::to_string(y0) + " to " + std::to_string(y1));
    }
    platform::_shuffle(candidates);
    for (Int i = 0; i < n; ++i) {
        const CellPos& c = candidates[at(i)];
        contentGrid[at(c.x)][at(c.y)] = CellContent::Bomb;
    }
}

void MineBoard::rotateRow(Int d, Int y) {
    const Int s = rowStart(y);
    const Int w = rowWidth(y);
    if (w <= 0) return;  // a row without cells has nothing to turn
    // Both grids mark the columns outside the range with their -1 code.
    auto rotate = [&](auto read, auto write, auto outside) {
        std::array<decltype(outside), Columns> row{};
        // With d = +1, column x takes the old x-1, wrapping over all ten columns, so one outside
        // cell enters the range.
        for (Int x = 0; x < Columns; ++x) row[at(x)] = read((x - d + Columns) % Columns);
        // Put the cell that left the range back in at its other end, so the
        // no-cells outside the range stay where they are.
        const std::size_t first = at(s);
        const std::size_t last = at(s + w - 1);
        // Take s=2, w=5, d=+1: column 2 holds the old outside column 1, and column 7 holds the old
        // cell 6. The swap gives columns 2..6 as old 6, 2, 3, 4, 5 and puts the outside cell back
        // at 7.
        if (row[first] == outside) std::swap(row[first], row[at((s + w) % Columns)]);
        if (row[last] == outside) std::swap(row[last], row[at((s + 9) % Columns)]);
        for (Int x = 0; x < Columns; ++x) write(x, row[at(x)]);
    };
    rotate([&](Int x) { return state(x, y); }, [&](Int x, CellState v) { setState(x, y, v); },
           CellState::NoCell);
    rotate([&](Int x) { return content(x, y); }, [&](Int x, CellContent v) { setContent(x, y, v); },
           CellContent::NeverBomb);
    // Shifted cells change the counts of the rows above and below as well.
    renumberRow(y);
    renumberRow(y + 1);
    renumberRow(y - 1);
}

void MineBoard::renumberRow(Int y) {
    for (Int x = 0; x < Columns; ++x) {
        if (isOpen(state(x, y))) setState(x, y, shownState(neighbourBombs(x, y)));
    }
}

Int MineBoard::flagsAround(Int x, Int y) const {
    Int n = 0;
    forBlock(x, y, [&](Int bx, Int by) { n += state(bx, by) == CellState::Flag ? 1 : 0; });
    return n;
}

void MineBoard::renumberRowAndSpread(Int y) {
    for (Int x = 0; x < Columns; ++x) {
        if (isOpen(state(x, y))) setState(x, y, shownState(neighbourBombs(x, y)));
        if (state(x, y) == CellState::Blank && flagsAround(x, y) == 0) {
            forBlock(x, y, [&](Int bx, Int by) { open(bx, by); });
        }
    }
}

Int MineBoard::open(Int x, Int y) {
    const CellState s = state(x, y);
    // Open, flagged and non-cells return at once, which ends the flood fill.
    if (s != CellState::Closed && s != CellState::AsClosed) return NothingOpened;
    if (content(x, y) == CellContent::Bomb) {
        setState(x, y, CellState::Exploded);
        // NeverBomb drops the bomb from the neighbour counts of the renumbered rows.
        setContent(x, y, CellContent::NeverBomb);
        renumberRow(y);
        renumberRow(y + 1);
        renumberRow(y - 1);
        platform::_addQueue(explosionQueue, CellPos{x, y});
        return BombWentOff;
    }
    const CellState shown = shownState(neighbourBombs(x, y));
    setState(x, y, shown);
    if (shown == CellState::Blank) {
        // A blank cell has no bomb in its block, so this fill never sets one off; a fill of any
        // size reports 1.
        forBlock(x, y, [&](Int bx, Int by) { open(bx, by); });
    }
    return SafeOpened;
}

Int MineBoard::openAround(Int x, Int y) {
    const CellState s = state(x, y);
    Int sum = 0;
    // A 2 with two flags around it opens the rest of its block; three safe cells give 3, and the
    // open centre adds 0.
    if (s >= CellState::Number1) {
        if (flagsAround(x, y) != shownCount(s)) return NothingOpened;
        for (Int bx = x - 1; bx <= x + 1; ++bx) {
            for (Int by = y - 1; by <= y + 1; ++by) {
                const Int r = open(bx, by);
                // The sum so far is dropped, and the cells later in the block stay closed.
                if (r == BombWentOff) return ChordHitBomb;
                sum += r;
            }
        }
    } else if (s == CellState::Blank) {
        if (flagsAround(x, y) == 0) {
            forBlock(x, y, [&](Int bx, Int by) { sum += open(bx, by); });
        }
    }
    return sum;
}

Int MineBoard::openRow(Int y) {
    // This needs only equal counts, so misplaced flags still let the row open.
    if (bombsInRow(y) != flagsInRow(y)) return NothingOpened;
    Int sum = 0;
    for (Int x = 0; x < Columns; ++x) {
        const Int r = open(x, y);
        if (r == BombWentOff) return ChordHitBomb;
        sum += r;
    }
    return sum;
}

// AsClosed and open cells stay as they are.
void MineBoard::toggleFlag(Int x, Int y) {
    const CellState s = state(x, y);
    if (s == CellState::Closed) {
        setState(x, y, CellState::Flag);
    } else if (s == CellState::Flag) {
        setState(x, y, CellState::Closed);
    }
}

}  // namespace qm
