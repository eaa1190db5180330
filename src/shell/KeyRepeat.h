// The auto-repeat test on a button's held-frame count, shared by the cursor
// and the name entry of the ranking board.
#pragma once

#include "platform/platform.h"

namespace qm {

// True on the first frame of a press, on the frame the button has been held
// `delay` frames, and every `interval` frames after that. `interval` >= 1.
bool keyRepeat(Int held, Int delay, Int interval);

}  // namespace qm
