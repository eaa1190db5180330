// A notice drawn inside the game's window, for a display where the system's
// message box cannot open (an X server without core fonts has none). Drawn
// with the menu bar's GUI as a modal box over whatever the window shows.
#pragma once

#include <functional>
#include <optional>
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

// The notice up in the window until it is closed, and the wait on it.
class NoticeBox {
public:
    bool up() const { return notice_.has_value(); }
    // Draws the notice up, if any, in this GUI frame; takes it down on OK.
    void draw(float width, float height);
    // Puts `notice` up and waits as the system's box would: until Return, Esc
    // or Space, its OK button or `gone()`. `present` shows a frame with the box
    // in it. The window's close (or the program's quit) sets `quit`; keys
    // pressed meanwhile are the notice's and go no further.
    void wait(DrawnNotice notice, bool& quit, const std::function<bool()>& gone,
              const std::function<void()>& present);

private:
    std::optional<DrawnNotice> notice_;
};

}  // namespace qm::platform
