// Plays the whole game as main does (window, ranking board, opening, one run
// after another) on a driven backend with a scripted player, for a given number
// of presented frames. Before every frame it checks the rules a run must keep
// and it records what each run came to.
#pragma once

#include "bot/DrivenBackend.h"
#include "bot/Player.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {
class Playfield;
}

namespace qm::bot {

struct RunRecord {
    Int difficulty = -1;
    bool goalReached = false;
    bool cleared = false;
    bool gameOver = false;
    bool endingDrawn = false;   // the game-over or clear animation was on screen
    bool rankingShown = false;  // the result reached the ranking board
    bool restarted = false;     // runGame asked for the next run
    bool cutOff = false;        // the session ended during this run
    Int score = 0;
    Int frames = 0;
};

struct Session {
    std::vector<RunRecord> runs;
    std::vector<std::string> faults;  // broken rules, first few only
    Int frames = 0;
    double wallSeconds = 0.0;
};

class GameDriver {
public:
    // `driven` must be installed as the platform backend for the whole session.
    GameDriver(DrivenBackend& driven, Player& player);

    // Runs until `frameLimit` frames have been presented, then closes the window.
    Session play(Int frameLimit, bool withOpening = true);

    // Runs before every play frame with the run's play object; a test may change
    // the run through it (keep the lives up to reach a clear, say). Empty by default.
    std::function<void(Playfield&)> meddle;

    // Checked before every frame; an empty text means all rules hold.
    static std::string checkPlay(const Playfield& playfield);

private:
    void beforeFrame();
    void fault(const std::string& what);

    DrivenBackend& driven_;
    Player& player_;
    Session session_;
    Int frameLimit_ = 0;
    std::shared_ptr<Playfield> current_;
    bool playing_ = false;
    RunRecord run_;
    Int runActs_ = 0;
    Int lastScore_ = 0;
    Int lastScroll_ = 0;
};

}  // namespace qm::bot
