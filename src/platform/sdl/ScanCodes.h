// The one table from SDL's scancodes to PC set-1 scan codes, the codes the
// game binds its pad buttons to. Extended keys (arrows, Home, ...) take 0x80 +
// their code, so the arrows are 200, 203, 205 and 208.
#pragma once

#include "platform/platform.h"

#include <SDL_scancode.h>

namespace qm::platform {

// 0 for a key the table does not know.
Int toSet1(SDL_Scancode code);

}  // namespace qm::platform
