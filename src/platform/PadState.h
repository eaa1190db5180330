// The virtual pad of both backends: which keys (PC set-1 scan codes) drive each
// button, the per-button values the game sets, and the frames each button has
// been held. Held counts move only when the backend's _act calls advance().
//
// Keys arrive as events, as fast as the player types, while the game reads the
// pad once a frame: every press between two reads is latched and counts once.
// A key pressed and released since the last read reads as down for that one
// read; a release and a new press restart the held count; several presses in
// one slow frame come out one per read, so none is lost.
#pragma once

#include "platform/platform.h"

#include <array>
#include <vector>

namespace qm::platform {

// Scan codes of the keys the defaults use, and of a few more the menus and
// their tests name.
namespace scan {
inline constexpr Int Esc = 1, R = 19, Return = 28, S = 31, LeftShift = 42, Z = 44, X = 45, C = 46,
                     RightShift = 54, Up = 200, Left = 203, Right = 205, Down = 208;
inline constexpr Int Q = 16, Y = 21, A = 30, D = 32, V = 47, LeftAlt = 56, Space = 57, F10 = 68;
}  // namespace scan

class PadState {
public:
    static constexpr Int ButtonCount = 16;
    // Scan codes run from 1 to 255 (the extended keys are 128 up).
    static constexpr Int KeyCount = 256;
    // Presses a button keeps waiting to be read; more in one stall are dropped
    // (a second and more of a player's fastest tapping).
    static constexpr Int MaxWaitingPresses = 16;

    PadState();  // platform defaults bound

    // Frames held: 0 up, 1 on the first frame down, then 2, 3, ...
    Int held(Int button) const;
    // One read: each button shows its next waiting press, or goes on being
    // held, or is up.
    void advance();

    // A key went down or up. A key already down going down again (the
    // keyboard's repeat) is no new press.
    void keyEvent(Int code, bool down);
    // The key is down, or was pressed since the read before the last one
    // (so a tap shorter than a frame is seen by whoever looks after the read).
    bool keyDown(Int code) const;
    // Every key up, as when the focus leaves the window: presses made before
    // still count.
    void releaseKeys();
    // Every key up and its presses forgotten: what is held now belongs to a
    // gesture the game does not see (a menu item chosen, a notice closed).
    void forgetKeys();
    // Holds a button down (or lets it go) whatever its keys; no press is latched.
    void force(Int button, bool down);

    const std::vector<Int>& keys(Int button) const;
    void setKeys(Int button, const std::vector<Int>& codes);
    // Whether any button has this key.
    bool isBound(Int code) const;
    // Stored per button; this platform gives the value no further effect.
    Int cfg(Int button) const;
    void setCfg(Int button, Int value);

private:
    static bool valid(Int button) { return button >= 0 && button < ButtonCount; }
    static bool validKey(Int code) { return code > 0 && code < KeyCount; }
    bool buttonDown(std::size_t button) const;

    std::array<std::vector<Int>, ButtonCount> keys_;
    std::array<Int, ButtonCount> held_{};
    std::array<Int, ButtonCount> cfg_{};
    std::array<Int, ButtonCount> waiting_{};  // presses not yet read
    std::array<bool, ButtonCount> forced_{};
    std::array<bool, KeyCount> down_{};
    std::array<bool, KeyCount> pressed_{};      // since the last read
    std::array<bool, KeyCount> pressedRead_{};  // between the last two reads
};

}  // namespace qm::platform
