// The window's menu bar, drawn each presented frame as the GUI's main menu bar.
// Labels mark their access key with "&": the key is underlined, Alt with it
// opens that menu, and the key alone chooses an item of the open menu. A chosen
// item is only reported here; the backend runs the handler in its next _act,
// outside any GUI frame.
#pragma once

#include "platform/platform.h"

#include <string>

namespace qm::platform {

class MenuBar {
public:
    // A label without its "&" and the access key it marks (0 when none).
    struct Label {
        std::string text;
        char key = 0;
        std::size_t keyAt = 0;  // byte index of the key in text
    };
    static Label parse(const std::u16string& label);

    // Builds the font atlas if needed and gives the bar's height in pixels.
    static int height();

    // Alt + this letter was pressed: open the matching menu in the next frame.
    void requestOpen(char letter) { openRequest_ = letter; }
    // Draws the bar inside a GUI frame; the id chosen this frame, or 0.
    Int draw(const Menu& bar);
    // A menu of the bar is open: keys belong to it, not to the pad.
    bool isOpen() const { return open_; }

private:
    Int drawPopup(const Menu& popup);
    char openRequest_ = 0;
    bool open_ = false;
};

} // namespace qm::platform
