// Measures how well the open board's numbers read on every level backdrop (the
// board's open cells are glass over the backdrop, so a bright picture behind the
// board could wash the numbers out), and how far apart the counts' colours lie.
#pragma once

#include "pictures/Canvas.h"

#include <string>

namespace qm::resgen {

// Relative luminance (0 to 1) of an sRGB colour, and the WCAG contrast ratio
// (1 to 21) of two luminances.
double luminance(Argb c);
double contrastRatio(double a, double b);

// The lowest contrast ratio (WCAG, 1 to 21) between a number's ink and the open glass
// laid over the backdrop, over every number tile of both cell sheets, every backdrop and
// every backdrop pixel behind the board.
struct ContrastReport {
    double lowest = 21;
    std::string where;  // the sheet, tile and backdrop of the lowest ratio
};
ContrastReport measureBoardContrast(const std::string& resDir);

// Numbers must read at least this well (the usual bar for body text).
constexpr double BoardContrastFloor = 4.5;

// How far apart the counts' colours lie: the smallest CIE 1976 colour
// difference (Delta E in L*a*b*) between the inks of two count tiles, over
// the counts 1 to 10 of both cell sheets.
struct CountSpread {
    double smallest = 1000;
    std::string where;  // the sheet and the two counts
};
CountSpread measureCountSpread(const std::string& resDir);

// Counts must differ at least this much, so each is known by its colour.
constexpr double CountSpreadFloor = 25.0;

}  // namespace qm::resgen
