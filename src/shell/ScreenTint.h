// The red danger tint over the whole screen, whose strength follows the lives
// left. One per run, owned by runGame; it starts clear.
#pragma once

#include "platform/platform.h"

namespace qm {

class ScreenTint {
public:
    virtual ~ScreenTint() = default;

    // Moves the alpha one step of 16 toward `target` (rounded down to a
    // multiple of 16) and fills the screen with red at that alpha.
    virtual void fadeAndDraw(Int target);

    Int alpha = 0;  // always a multiple of 16 from 0 to 240
};

}  // namespace qm
