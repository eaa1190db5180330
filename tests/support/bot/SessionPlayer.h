// The step shared by the players of scripted sessions (the screenshots, the
// sound check, the golden pictures): between runs and at the name entry the
// deducing bot plays; in the menus, every button is let go and the session
// presses its own; once the run has left the menus, the session plays its own way.
#pragma once

#include "bot/BotPlayer.h"
#include "bot/Player.h"

#include <cstdint>

namespace qm::bot {

class SessionPlayer : public Player {
public:
    // The bot that plays between runs and at the name entry.
    SessionPlayer(Int difficulty, std::uint64_t seed) : bot_(difficulty, seed) {}

    void newRun() override;
    void step(DrivenBackend& pad, const GameSight& sight) final;

    // What the player saw last, the runs begun (the first is 1) and the frames
    // of play in this run so far.
    const GameSight& sight() const { return sight_; }
    Int run() const { return run_; }
    Int playFrames() const { return playFrames_; }

protected:
    // The buttons pressed in the menus, on the run's frame `frameInRun`.
    virtual void menus(DrivenBackend& pad, Int frameInRun) = 0;
    // The buttons of a frame of play (already counted in playFrames()).
    virtual void play(DrivenBackend& pad, const GameSight& sight) = 0;
    BotPlayer& bot() { return bot_; }

private:
    BotPlayer bot_;
    GameSight sight_;
    Int run_ = 0;
    Int playFrames_ = 0;
};

}  // namespace qm::bot
