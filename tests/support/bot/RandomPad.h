// A player that mashes the pad: every frame each button (Restart aside, so that
// runs end the way the game ends them) goes down or up at random.
#pragma once

#include "bot/Player.h"

#include <cstdint>
#include <random>

namespace qm::bot {

class RandomPad : public Player {
public:
    explicit RandomPad(std::uint64_t seed) : rng_(seed) {}
    void step(DrivenBackend& pad, const GameSight& sight) override;

private:
    std::mt19937_64 rng_;
};

} // namespace qm::bot
