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
    double fadeStart;     // seconds in, the game starts fading it out; negative: never
    double cadence;       // seconds in, its closing chord lands; negative: none placed
    double finalChord;    // seconds in, the last chord of its outro lands; negative: none
    int leastBars;        // a loop at least this many bars long, in sections; 0: no demand
};

// On difficulties 1 and 2 the game starts a 10 s fade of the tune after the
// goal once that tune has played this many seconds.
constexpr double AfterGoalFadeStart = 115.5;
constexpr double AfterGoalFadeSeconds = 10.0;

// Every tune the game plays, in the game's track order.
const std::vector<TuneRecipe>& tuneRecipes();

}  // namespace qm::resgen
