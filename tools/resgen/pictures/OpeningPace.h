// Measures how much happens from one picture of the opening to the next, so
// the film has no stretch where the screen all but stands still.
#pragma once

#include <string>

namespace qm::resgen {

// A picture change alters less than this share of the screen (a pixel counts
// when a colour channel moves by more than 24): the screen all but stands still.
constexpr double StillChange = 0.02;

struct OpeningPace {
    int stillChanges = 0;  // changes under `StillChange`, over the whole film
    int longestStill = 0;  // the longest run of them after the power-on, before the held still
    int longestFrom = 0;   // the picture that run starts at
};
OpeningPace measureOpeningPace(const std::string& resDir);

// The pictures from the power-on (a dot, then a line, on black) to the held
// title still, and the longest run of still changes allowed in them: half a
// second at twelve pictures a second.
constexpr int PaceFrom = 25, PaceTo = 152;
constexpr int LongestStillAllowed = 6;

// Every picture of the opening is drawn at one pixel scale, one picture pixel to
// an art pixel like the cat: nothing in it is art enlarged two or more times. A
// patch of 16 by 16 pixels reads as enlarged when colour edges lie on at least
// `ScaleBoundaries` of its pixel boundaries across and as many down, and nearly all
// of them (`ScaleShare`) on every other boundary, as the edges of doubled pixels do.
constexpr int ScaleBoundaries = 4;
constexpr double ScaleShare = 0.95;
struct OpeningScale {
    int mostEnlarged = 0;  // enlarged patches in the picture that has the most
    int picture = 0;       // that picture
};
OpeningScale measureOpeningScale(const std::string& resDir);
// A few patches may fall so by chance (the glitch's static, a checker's edge).
constexpr int EnlargedAllowed = 2;

}  // namespace qm::resgen
