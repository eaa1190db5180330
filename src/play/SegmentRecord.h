// What the generator laid into one of the three ring segments.
#pragma once

#include <cstdint>

namespace qm {

struct SegmentRecord {
    std::int64_t bombs = 0;         // bombs placed when the segment was laid
    std::int64_t cells = 0;         // 148 after the opening layout, 200 after the others
    std::int64_t speed = 0;         // scroll speed, 1/256 logical pixel per 1/60 s
    std::int64_t levelCode = 0;     // 100 times the level
    std::int64_t levelCodeEnd = 0;  // 100 times the level, plus 99
};

}  // namespace qm
