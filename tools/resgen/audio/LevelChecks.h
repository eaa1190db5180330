// The checks across the written files: each effect on its tier, explosions
// with their crack and standing over the play tune, alerts over the play tune
// and carried by a small speaker, the sword over the opening's other cues, and
// the tunes' loudness in their order.
#pragma once

#include <string>
#include <vector>

#include "audio/Preview.h"

namespace qm::resgen {

// Throws with `what` when `ok` is false: the generator stops with it.
void check(bool ok, const std::string& what);
// printf-style text of up to three numbers.
std::string format(const char* pattern, double a, double b = 0.0, double c = 0.0);

// `playTune` is the play tune's integrated loudness at the game's volume.
void checkEffectLevels(const std::vector<EffectLevel>& effects, double playTune);
void checkTuneLevels(const std::vector<TuneLevel>& tunes);

// The measured levels of one file by name.
const TuneLevel& tune(const std::vector<TuneLevel>& tunes, const std::string& file);

}  // namespace qm::resgen
