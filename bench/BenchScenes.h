// Scenes the benchmarks measure: a late board of the hardest difficulty and
// the heaviest play frame the game can draw.
#pragma once

#include "bot/DrivenBackend.h"
#include "play/Playfield.h"
#include "shell/ScreenTint.h"

#include <memory>
#include <vector>

namespace qm::bench {

// A run on difficulty 2 scrolled on to its seventh level with lives to spare.
std::shared_ptr<Playfield> lateHardBoard();

// Everything a play frame can show at once: every cell of the view open or
// flagged, 500 explosions, the goal line, the cat and the panel with a line,
// the strongest danger tint, the backdrop and the Shift frame.
class WorstFrame {
public:
    WorstFrame();
    void draw();
    std::shared_ptr<Playfield> playfield;
    ScreenTint tint;
};

}  // namespace qm::bench
