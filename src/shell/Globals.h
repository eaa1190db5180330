// The program-wide values of the shell. They live until the program ends and
// are never saved: the ranking, the revealed third difficulty and the level
// backdrop carry over from run to run, nothing beyond the process.
#pragma once

#include "platform/platform.h"

#include <array>
#include <memory>

namespace qm {

class RankingBoard;

extern platform::WindowRef mainWindow;
extern platform::SurfaceRef drawSurface;
extern std::shared_ptr<RankingBoard> rankingBoard;
// The ten level backdrops; each run loads its own set and replaces the last.
extern std::array<platform::TexRef, 10> backgrounds;
extern bool thirdDifficultyUnlocked;
// Picture the backdrop shows when settled, and the clock at the last frame
// drawn while the level's picture was unchanged.
extern Int backdropShown;
extern Int backdropFadeStart;

// Releases the window, the surface, the ranking board and the backdrops, in
// this order, and puts every value back to its start.
void releaseGlobals();

}  // namespace qm
