// The program's own entry: the main window with its menu bar, the default
// keys, the ranking board, the opening, and one run after another until the
// window is closed. Also the menu handler that closes the game and rebinds
// five pad buttons.
#pragma once

#include "platform/platform.h"

namespace qm {

// Creates the window, its surface and menu bar, binds the default keys and
// sets the main volume and sampling.
void setUpMainWindow();
// The whole program: set-up, the opening, then runs while they ask for another.
void gameMain();
// The main window's menu handler; only the item id is read.
void onMenuCommand(platform::Window& sender, Int id);
// The scan code (1 to 100) of the first key found down, or 0 once the window is closed.
// Presents no frame while it waits.
Int waitForKey();

}  // namespace qm
