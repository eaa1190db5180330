// The sixteen sound effects, each synthesised from oscillators, noise,
// envelopes and filters.
#pragma once

#include <string>
#include <vector>

#include "audio/AudioFile.h"

namespace qm::resgen {

struct EffectRecipe {
    std::string file;     // name under res/
    Stereo (*make)();     // renders the effect, peak not yet set
};

// Every effect the game loads, in a fixed order.
const std::vector<EffectRecipe>& effectRecipes();

}  // namespace qm::resgen
