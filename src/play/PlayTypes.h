// Small value types that the play controller shares with the game shell.
#pragma once

#include <cstdint>

namespace qm {

// A pair of integers: a position in logical pixels, or a cell as column (x)
// and absolute row (y).
struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// A cell whose bomb went off, as the board queues it for the explosion list.
// Negative coordinates mark the one marker entry; a default entry is a marker,
// so reading an unexpectedly empty queue stops a drain instead of inventing a cell.
struct CellPos {
    std::int64_t x = -1;
    std::int64_t y = -1;
};

// What the next frame may do: advance the scroll, read the player's input.
struct StepFlags {
    bool advance = true;
    bool input = true;
};

} // namespace qm
