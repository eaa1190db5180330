#include "BenchScenes.h"

#include "platform/platform.h"
#include "shell/Backdrop.h"
#include "shell/Globals.h"

#include <string>

namespace qm::bench {

std::shared_ptr<Playfield> lateHardBoard() {
    auto pf = std::make_shared<Playfield>();
    pf->setOrigin(64, 64);
    pf->applyDifficulty(2);
    pf->beginPlay();
    while (pf->scroll < 2200) {
        pf->livesLeft = 5;
        pf->tick();
    }
    return pf;
}

WorstFrame::WorstFrame() {
    for (std::size_t k = 0; k < backgrounds.size(); ++k) {
        backgrounds[k] = platform::_makeTex("res/back(" + std::to_string(k) + ").jpg");
    }
    playfield = std::make_shared<Playfield>();
    Playfield& pf = *playfield;
    pf.setOrigin(64, 64);
    pf.applyDifficulty(2);
    pf.beginPlay();
    pf.scroll = 8;
    pf.goal = 200;  // the goal line in view
    MineBoard& board = *pf.board;
    for (std::int64_t y = 0; y < 24; ++y) {
        for (std::int64_t x = 0; x < 10; ++x) {
            if (board.state(x, y) == CellState::NoCell) continue;
            board.setState(x, y,
                           (x + y) % 5 == 0 ? CellState::Flag : shownState(1 + (x * 3 + y) % 8));
        }
    }
    for (std::int64_t i = 0; i < 500; ++i) pf.explosions->add(i % 10, (i / 10) % 21);
    pf.livesLeft = 5;  // every heart on the panel
}

void WorstFrame::draw() {
    Playfield& pf = *playfield;
    drawBackdrop(pf);
    tint.fadeAndDraw(255);
    pf.drawPlayScreen();
    pf.drawShiftFrame();
    pf.drawStatusPanel();
}

}  // namespace qm::bench
