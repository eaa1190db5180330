// One run of the game, from the title through the cursor-speed and
// difficulty menus and the play loop to the ending and the ranking hand-off.
#pragma once

#include "platform/platform.h"

#include <functional>
#include <memory>

namespace qm {

class Playfield;

using PlayfieldMaker = std::function<std::shared_ptr<Playfield>()>;

// Plays one run; GameRestart (917) asks for the next one, 0 means the window is gone.
Int runGame();
// The same with the run's play object made by `makePlayfield`.
Int runGame(const PlayfieldMaker& makePlayfield);

}  // namespace qm
