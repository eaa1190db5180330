// The virtual pad of both backends: which keys (PC set-1 scan codes) drive each
// button, the per-button values the game sets, and the frames each button has
// been held. Held counts move only when the backend's _act calls advance().
#pragma once

#include "platform/platform.h"

#include <array>
#include <functional>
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

    PadState();  // platform defaults bound

    // Frames held: 0 up, 1 on the first frame down, then 2, 3, ...
    Int held(Int button) const;
    // A button is down when any of its keys is, or when `forced` says so.
    void advance(const std::function<bool(Int code)>& keyDown,
                 const std::function<bool(Int button)>& forced);

    const std::vector<Int>& keys(Int button) const;
    void setKeys(Int button, const std::vector<Int>& codes);
    // Stored per button; this platform gives the value no further effect.
    Int cfg(Int button) const;
    void setCfg(Int button, Int value);

private:
    static bool valid(Int button) { return button >= 0 && button < ButtonCount; }
    std::array<std::vector<Int>, ButtonCount> keys_;
    std::array<Int, ButtonCount> held_{};
    std::array<Int, ButtonCount> cfg_{};
};

}  // namespace qm::platform
