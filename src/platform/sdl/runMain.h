// The game's entry on the real platform. runMain installs the SDL backend
// (a window; sound through the default device, or silently on SDL's dummy
// driver), seeds the random generator from the system, runs `body` and returns
// its result. A GameError, a ResourceError or any other std::exception that
// escapes `body` is reported through reportError (one line on stderr and a
// message box over the window, e.g. "error 1: ...") and runMain returns 1.
// So is a missing display ("no display was found ..."): the window opens on
// SDL's offscreen or dummy video driver only when SDL_VIDEODRIVER names it.
// A display lost while the game runs ends the process at once, with one line
// on stderr and exit code 1 (see DisplayLink.h).
//
//   int main() { return qm::platform::runMain([] { return qm::gameMain(); }); }
#pragma once

#include <functional>

namespace qm::platform {

int runMain(const std::function<int()>& body);

}  // namespace qm::platform
