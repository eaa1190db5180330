// The game's random generator: a seeded engine and our own mapping of its
// output onto a range, so one seed gives the same boards whatever standard
// library the game is built with. Each backend owns one and seeds it.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <random>

namespace qm::platform {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed);

    // Restarts the sequence: the same seed gives the same draws again.
    void seed(std::uint64_t seed);
    // A uniformly drawn integer from min to max, both included; bounds given
    // the wrong way round are swapped. Any range of Int, the whole one too.
    Int uniform(Int min, Int max);

    // A seed from the system's entropy source, for a run nobody replays.
    static std::uint64_t entropySeed();

private:
    // The standard fixes this engine's output sequence for a given seed; the
    // distributions are left to each library, hence uniform() above.
    std::mt19937_64 engine_;
};

}  // namespace qm::platform
