// A player that mashes the pad in play: every frame each button (Restart aside,
// so that runs end the way the game ends them) goes down or up at random. The
// menus and the name entry it leaves to the bot, so that each session plays the
// difficulty it was given.
#pragma once

#include "bot/BotPlayer.h"
#include "bot/Player.h"

#include <cstdint>
#include <random>

namespace qm::bot {

class RandomPad : public Player {
public:
    RandomPad(Int difficulty, std::uint64_t seed) : guide_(difficulty, seed), rng_(seed) {}
    void newRun() override { guide_.newRun(); }
    void step(DrivenBackend& pad, const GameSight& sight) override;

private:
    BotPlayer guide_;
    std::mt19937_64 rng_;
};

}  // namespace qm::bot
