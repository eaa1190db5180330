// Measures how light each level's sky is, so the backdrops run from day to
// night as the levels go on and a level change is seen at once.
#pragma once

#include <array>
#include <string>

namespace qm::resgen {

// Mean CIE L* (0 black to 100 white) of the top third of each backdrop, by level.
std::array<double, 10> measureSkyLight(const std::string& resDir);

// The first levels play in daylight: their top third at least this light...
constexpr int DaylightLevels = 3;
constexpr double DaylightSky = 40.0;
// ...and from there each level's sky is no lighter than the one before.

}  // namespace qm::resgen
