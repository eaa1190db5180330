// Values every frame loop of the shell shares: the pad buttons the game reads,
// the menu items and the code with which a run asks for the next one.
#pragma once

#include "platform/platform.h"

namespace qm {

// Buttons of virtual pad 0; _pad(0, button) is the number of frames held.
namespace PadButton {
constexpr Int A = 0;
constexpr Int B = 1;
constexpr Int C = 2;
constexpr Int Enter = 4;
constexpr Int Shift = 10;
constexpr Int Restart = 11;
constexpr Int Left = 12;
constexpr Int Right = 13;
constexpr Int Up = 14;
constexpr Int Down = 15;
}  // namespace PadButton

// Ids of the main window's menu items.
namespace MenuCommand {
constexpr Int Exit = 1;
constexpr Int BindA = 4097;
constexpr Int BindB = 4098;
constexpr Int BindC = 4099;
constexpr Int BindShift = 4100;
constexpr Int BindEnter = 4101;
}  // namespace MenuCommand

// Returned by runGame when the player asks for a fresh run; 0 means the window is gone.
constexpr Int GameRestart = 917;

}  // namespace qm
