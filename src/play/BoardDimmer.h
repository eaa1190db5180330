// Darkens the board view once the run is decided: a black rectangle whose alpha
// moves by 2 per drawn frame toward a target. Off until enabled, then on for good.
#pragma once

#include "platform/platform.h"

#include <cstdint>

namespace qm {

class BoardDimmer {
public:
    virtual ~BoardDimmer() = default;

    // Steps the alpha toward the target (in steps of 16) and fills the
    // rectangle, in window pixels; does nothing until enabled.
    virtual void draw(Int x, Int y, Int w, Int h, Int target);
    virtual void enable();

    Int alpha = 0;
    bool enabled = false;
};

}  // namespace qm
