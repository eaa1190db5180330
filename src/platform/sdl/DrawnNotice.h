// A notice drawn inside the game's window, for a display where the system's
// message box cannot open (an X server without core fonts has none). Drawn
// with the menu bar's GUI as a modal box over whatever the window shows.
#pragma once

#include <string>

namespace qm::platform {

struct DrawnNotice {
    std::string caption;
    std::string text;
    bool error = false;
};

// Draws the box for this GUI frame, centred in a window `width` by `height`.
// Returns true once its OK button is clicked.
bool drawNotice(const DrawnNotice& notice, float width, float height);

}  // namespace qm::platform
