// The four tunes: note data rendered by the synthesiser.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/AudioFile.h"

namespace qm::resgen {

struct TuneRecipe {
    std::string file;     // name under res/
    int bpm;              // tempo; the beat grid starts at 0.0 s
    double loopStart;     // seconds each repeat goes on from; negative: plays once
    std::int64_t frames;  // exact length of the file
    double loudness;      // integrated loudness it is mastered to, LUFS
    Stereo (*make)();     // renders exactly `frames` frames
};

// Every tune the game plays, in the game's track order.
const std::vector<TuneRecipe>& tuneRecipes();

}  // namespace qm::resgen
