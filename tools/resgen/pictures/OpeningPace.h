// Measures how much happens from one picture of the opening to the next, so
// the film has no stretch where the screen all but stands still.
#pragma once

#include <string>

namespace qm::resgen {

// A picture change alters less than this share of the screen (a pixel counts
// when a colour channel moves by more than 24): the screen all but stands still.
constexpr double stillChange = 0.02;

struct OpeningPace {
    int stillChanges = 0;  // changes under `stillChange`, over the whole film
    int longestStill = 0;  // the longest run of them after the power-on, before the held still
    int longestFrom = 0;   // the picture that run starts at
};
OpeningPace measureOpeningPace(const std::string& resDir);

// The pictures from the power-on (a dot, then a line, on black) to the held
// title still, and the longest run of still changes allowed in them: half a
// second at twelve pictures a second.
constexpr int paceFrom = 25, paceTo = 152;
constexpr int longestStillAllowed = 6;

}  // namespace qm::resgen
