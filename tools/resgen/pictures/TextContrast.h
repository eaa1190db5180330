// Measures how well every text the game draws over a level backdrop reads:
// the ranking table, the status panel's readouts, the menu labels and the
// title prompt, each on every backdrop it can appear over. A letter's fill is
// measured against what lies just beyond its dark rim (the backdrop, a shade
// the game lays under the text, or the plate of a tag), not against the rim.
#pragma once

#include <string>

namespace qm::resgen {

struct TextContrastReport {
    double lowest = 21;  // WCAG contrast ratio, 1 to 21
    std::string where;   // the text, its sheet and the backdrop of the lowest ratio
};
TextContrastReport measureTextContrast(const std::string& resDir);

// The usual bar for body text, as for the board's numbers.
constexpr double TextContrastFloor = 4.5;

}  // namespace qm::resgen
