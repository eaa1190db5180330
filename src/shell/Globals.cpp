/*
 * Defines the shell's program-wide values with their start values. releaseGlobals, run when
 * gameMain leaves, puts each back to exactly these, so the backdrop restarts from picture 0.
 */
#include "shell/Globals.h"

#include "shell/RankingBoard.h"

namespace qm {

platform::WindowRef mainWindow;
platform::SurfaceRef drawSurface;
std::shared_ptr<RankingBoard> rankingBoard;
std::array<platform::TexRef, 10> backgrounds;
bool thirdDifficultyUnlocked = false;
Int backdropShown = 0;
Int backdropFadeStart = 0;

void releaseGlobals() {
    mainWindow.reset();
    drawSurface.reset();
    rankingBoard.reset();
    for (auto& tex : backgrounds) tex.reset();
    thirdDifficultyUnlocked = false;
    backdropShown = 0;
    backdropFadeStart = 0;
}

}  // namespace qm
