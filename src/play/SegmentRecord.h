// What the generator laid into one of the three ring segments.
#pragma once

#include "platform/platform.h"

namespace qm {

struct SegmentRecord {
    Int bombs = 0;         // bombs placed when the segment was laid
    Int cells = 0;         // 148 after the opening layout, 200 after the others
    Int speed = 0;         // scroll speed, 1/256 logical pixel per 1/60 s
    Int levelCode = 0;     // 100 times the level
    Int levelCodeEnd = 0;  // 100 times the level, plus 99
};

}  // namespace qm
