// The rules every laid row of the ring keeps, checked over the whole ring.
#pragma once

#include "play/MineBoard.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qm::test {

inline ::testing::AssertionResult ringKeepsItsInvariants(const MineBoard& board) {
    for (std::int64_t ring = 0; ring < MineBoard::RingRows; ++ring) {
        const std::int64_t s = board.rowStart(ring);
        const std::int64_t e = s + board.rowWidth(ring) - 1;
        for (std::int64_t x = 0; x < MineBoard::Columns; ++x) {
            const std::int64_t st = board.state(x, ring);
            const std::int64_t c = board.content(x, ring);
            const bool inside = x >= s && x <= e;
            const bool broken = inside ? (st == -1 || (c == 1 && st != 0 && st != 2))
                                       : (st != -1 || c != -1);
            if (broken) {
                return ::testing::AssertionFailure()
                       << "cell " << x << " of ring row " << ring << " (range " << s << "-" << e
                       << ") has state " << st << " and content " << c;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace qm::test
