// The level background behind every title, menu and play frame, with a
// one-second fade-out of the old picture and a one-second fade-in of the new
// one when the level changes. State lives in the program-wide values.
#pragma once

#include "platform/platform.h"

namespace qm {

class Playfield;

// Draws the backdrop for the run's current level.
void drawBackdrop(Playfield& playfield);
// The same for a given picture index 0 to 9.
void drawBackdropIndex(Int current);

}  // namespace qm
