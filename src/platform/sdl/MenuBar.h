// The window's menu bar, drawn each presented frame as the GUI's main menu bar,
// with the keyboard conventions of a desktop menu bar: Alt + a menu's access
// key or F10 opens a menu, Left and Right move between menus, Up and Down
// between items, Return or an item's access key chooses, Esc or Alt alone
// closes. Labels mark their access key with "&" (underlined); a label that
// marks none uses its first letter or digit.
//
// Which menu is open and which item is lit is kept here, so keys pressed
// faster than frames are drawn all count; the GUI follows it each frame, and
// what the mouse opens, switches or closes comes back from the GUI. A chosen
// item is only reported; the backend runs the handler outside any GUI frame.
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

    // A key event (an SDL key code, Alt held or not, down or up, repeated by
    // the keyboard or not); true when the key belongs to the bar and must not
    // reach the pad. Releases never belong to it.
    bool key(const Menu& bar, int sym, bool alt, bool down, bool repeat);
    // While F10 is a pad button's key it is that button's, not the bar's: it
    // opens no menu (Alt and the access keys still do).
    void setF10IsAButton(bool isButton) { f10IsAButton_ = isButton; }
    // The id of the item chosen from the keyboard since the last call, or 0.
    Int takeChosen();
    // Draws the bar inside a GUI frame; the id clicked this frame, or 0.
    Int draw(const Menu& bar);
    // A menu of the bar is open: keys belong to it, and the game waits.
    bool isOpen() const { return open_ >= 0; }

private:
    void open(const Menu& bar, int index);
    void close();
    bool menuKey(const Menu& bar, int sym);
    bool itemKey(const Menu& bar, int sym);
    Int drawPopup(const Menu& popup, bool lit);

    int open_ = -1;          // the open menu's index on the bar, -1 when none
    int lit_ = -1;           // the lit item of the open menu, -1 when none
    bool toGui_ = false;     // the keyboard changed open_ since the last frame
    bool altAlone_ = false;  // Alt went down and no other key since
    // The keys opened, switched or closed a menu and the pointer has neither
    // moved nor clicked since: the GUI is not shown the pointer. Resting on a
    // label (the one just clicked, say) it would otherwise light that label
    // over the game after Esc, and, with a menu open, switch to that label's
    // menu, away from the one the keys chose.
    bool pointerAtRest_ = false;
    Int chosen_ = 0;
    bool f10IsAButton_ = false;
};

}  // namespace qm::platform
