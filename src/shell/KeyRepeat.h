// The auto-repeat test on a button's held-frame count, shared by the cursor
// and the name entry of the ranking board.
#pragma once

#include <cstdint>

namespace qm {

// True on the first frame of a press, on the frame the button has been held
// `delay` frames, and every `interval` frames after that. `interval` >= 1.
bool keyRepeat(std::int64_t held, std::int64_t delay, std::int64_t interval);

}  // namespace qm
