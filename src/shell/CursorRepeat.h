// Auto-repeat of the cursor's direction buttons at the cursor speed chosen in
// the cursor-speed menu. One per run, owned by runGame.
#pragma once

#include "platform/platform.h"

namespace qm {

class CursorRepeat {
public:
    virtual ~CursorRepeat() = default;

    // Stores the cursor speed (0 slow, 1 normal, 2 fast).
    virtual void setLevel(Int level);
    // True on the frames on which a direction held `held` frames moves the cursor.
    virtual bool shouldMove(Int held);

    Int level = 0;
};

}  // namespace qm
