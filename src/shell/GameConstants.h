// Values every frame loop of the shell shares: the pad buttons the game reads,
// the menu items and the code with which a run asks for the next one.
#pragma once

#include <cstdint>

namespace qm {

// Buttons of virtual pad 0; _pad(0, button) is the number of frames held.
namespace PadButton {
constexpr std::int64_t A = 0;
constexpr std::int64_t B = 1;
constexpr std::int64_t C = 2;
constexpr std::int64_t Enter = 4;
constexpr std::int64_t Shift = 10;
constexpr std::int64_t Restart = 11;
constexpr std::int64_t Left = 12;
constexpr std::int64_t Right = 13;
constexpr std::int64_t Up = 14;
constexpr std::int64_t Down = 15;
}  // namespace PadButton

// Ids of the main window's menu items.
namespace MenuCommand {
constexpr std::int64_t Exit = 1;
constexpr std::int64_t BindA = 4097;
constexpr std::int64_t BindB = 4098;
constexpr std::int64_t BindC = 4099;
constexpr std::int64_t BindShift = 4100;
constexpr std::int64_t BindEnter = 4101;
}  // namespace MenuCommand

// Returned by runGame when the player asks for a fresh run; 0 means the window is gone.
constexpr std::int64_t GameRestart = 917;

}  // namespace qm
