// One run of the game, from the title through the cursor-speed and
// difficulty menus and the play loop to the ending and the ranking hand-off.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace qm {

class Playfield;

using PlayfieldMaker = std::function<std::shared_ptr<Playfield>()>;

// Plays one run; GameRestart (917) asks for the next one, 0 means the window is gone.
std::int64_t runGame();
// The same with the run's play object made by `makePlayfield`.
std::int64_t runGame(const PlayfieldMaker& makePlayfield);

}  // namespace qm
