// The sixteen sound effects, each synthesised from oscillators, noise,
// envelopes and filters.
#pragma once

#include <string>
#include <vector>

#include "audio/AudioFile.h"

namespace qm::resgen {

// How loud an effect is meant to sound against the others, loudest first:
// explosions, the strike and the opening's sword slash; warnings, coins, the
// power-up and the opening's other calls; menu, cell and row blips.
enum class Tier { Blast, Alert, Soft };

struct EffectRecipe {
    std::string file;  // name under res/
    Stereo (*make)();  // renders the effect, level not yet set
    Tier tier;
    double gameGain;  // the voice volume times the main volume the game plays it at
    bool opening;     // one of the opening's cues
    // An explosion: built so that its first 400 ms have a set crest (a crack
    // over a body), and levelled by its peak rather than by its tier.
    bool cracked = false;
};

// The volumes effects sound at: voice volume 0.8 under main volume 0.8 in play
// and the menus; main volume 0.64 with no voice volume in the opening until
// the sword, which plays at 1.0.
constexpr double PlayEffectGain = 0.64;
constexpr double OpeningEffectGain = 0.64;

// Loudness in LUFS of an effect's loudest 100 ms, at the volume the game plays
// it, for each tier.
double tierLoudness(Tier tier);

// Every effect the game loads, in a fixed order.
const std::vector<EffectRecipe>& effectRecipes();

}  // namespace qm::resgen
