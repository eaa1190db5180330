// What a scripted player sees each frame and the one thing it does: choose the
// buttons that are down for the coming frame.
#pragma once

#include "bot/DrivenBackend.h"
#include "shell/RankingBoard.h"

#include <cstdint>

namespace qm {
class Playfield;
}

namespace qm::bot {

struct GameSight {
    const Playfield* playfield = nullptr;  // the run's play object, read only; null between runs
    bool playing = false;                  // the run has left the menus
    RankingState rankingState = RankingState::Idle;
    Int frameInRun = 0;  // _act calls since the run began
};

class Player {
public:
    virtual ~Player() = default;
    // A new run begins at the title.
    virtual void newRun() {}
    // Sets the buttons for the frame about to start.
    virtual void step(DrivenBackend& pad, const GameSight& sight) = 0;
};

}  // namespace qm::bot
