#include "shell/Globals.h"

#include "shell/RankingBoard.h"

namespace qm {

platform::WindowRef mainWindow;
platform::SurfaceRef drawSurface;
std::shared_ptr<RankingBoard> rankingBoard;
std::array<platform::TexRef, 10> backgrounds;
bool thirdDifficultyUnlocked = false;
std::int64_t backdropShown = 0;
std::int64_t backdropFadeStart = 0;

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
