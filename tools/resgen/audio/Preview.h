// Listening copies and the level chart the generator leaves beside the
// resources, for a person to judge what the checks can only measure.
#pragma once

#include <string>
#include <vector>

#include "audio/AudioFile.h"
#include "audio/Effects.h"

namespace qm::resgen {

// What the generator measured, for the checks across files and the chart.
struct EffectLevel {
    std::string file;
    Tier tier;
    bool opening;
    bool cracked;  // an explosion, levelled by its crack's peak
    double gameGain;
    double loudness;     // loudest 100 ms at the game's volume, LUFS
    double momentary;    // loudest 400 ms at the game's volume, LUFS
    double speakerBand;  // loudest 400 ms above 150 Hz at the game's volume, LUFS
    double crest;        // over the first 400 ms, dB
    double bodyCrest;    // over its body, from 50 to 400 ms, dB
};
struct TuneLevel {
    std::string file;
    double loudness;      // integrated, LUFS, as written
    double gameLoudness;  // ... at the volume the game plays it
    double correlation;   // left against right
    double peak;          // decoded, dBFS
    double lowShare;      // share of its energy under 150 Hz
};

// A one-page PNG: every effect's loudness at the game's volume against its
// tier, the explosions' speaker band, and the tunes' loudness.
void writeLevelChart(const std::string& path, const std::vector<EffectLevel>& effects,
                     const std::vector<TuneLevel>& tunes);

}  // namespace qm::resgen
