// The window's hold on a display: that there is one to show the game on, and
// what happens when it goes away under the game.
#pragma once

#include <string>

namespace qm::platform {

// Whether SDL's video runs on a driver that shows nobody anything (offscreen,
// dummy) although SDL_VIDEODRIVER (`requested`, a comma-separated list, or
// null) did not name it: SDL falls back to its offscreen driver by itself when
// no display answers. The tools and tests that want no display ask for it.
bool unseenDriverUnasked(const char* driver, const char* requested);

// Throws when SDL's video was started on such a driver unasked, saying that no
// display was found and why (DISPLAY unset, or the display it names not
// answering). Call once SDL's video is up.
void requireDisplay();

// On X11: should the connection to the display break (the X server ended),
// the process ends at once with one line on stderr and exit code 1. Xlib's
// own handler calls exit(), whose clean-up closes the window through the dead
// connection and can wait there forever; nothing is torn down here.
void endWhenDisplayLost();

}  // namespace qm::platform
