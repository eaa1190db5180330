// The rules every laid row of the ring keeps, checked over the whole ring.
#pragma once

#include "play/MineBoard.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qm::test {

// Walks every ring row and column. Cells from rowStart to rowStart plus width minus one must be
// real cells, holding a bomb only while closed or flagged. Cells outside must be NoCell with
// NeverBomb. The first broken cell is reported.
inline ::testing::AssertionResult ringKeepsItsInvariants(const MineBoard& board) {
    for (std::int64_t ring = 0; ring < MineBoard::RingRows; ++ring) {
        const std::int64_t s = board.rowStart(ring);
        const std::int64_t e = s + board.rowWidth(ring) - 1;
        for (std::int64_t x = 0; x < MineBoard::Columns; ++x) {
            using enum CellState;
            using enum CellContent;
            const CellState st = board.state(x, ring);
            const CellContent c = board.content(x, ring);
            // A width of 0 puts e below s, so no cell in that row counts as inside.
            const bool inside = x >= s && x <= e;
            const bool broken = inside ? (st == NoCell || (c == Bomb && st != Closed && st != Flag))
                                       : (st != NoCell || c != NeverBomb);
            if (broken) {
                return ::testing::AssertionFailure()
                       << "cell " << x << " of ring row " << ring << " (range " << s << "-" << e
                       << ") has state " << static_cast<std::int64_t>(st) << " and content "
                       << static_cast<std::int64_t>(c);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace qm::test
