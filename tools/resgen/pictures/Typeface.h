// The game's own type for its Latin glyph sheets: one 5 by 7 design of the
// capitals, digits and marks, set in three cuts from the same drawings so every
// sheet reads as one family, each sized to its cells:
// - small: the design as drawn, one-pixel strokes (the ranking tags' plates);
// - tall: its vertical strokes doubled in height and width, 6 by 11 (the 8 by 16
//   number and readout cells);
// - large: enlarged to 10 by 14 with its diagonals redrawn smooth, two-pixel
//   strokes (the 16 by 16 capitals).
#pragma once

#include "pictures/PixelArt.h"

namespace qm::resgen {

enum class Cut { Small, Tall, Large };

// The glyph of `ch` in a cut, its top row at `top` in a mask `width` wide and 16
// high, its strokes starting at column `left`. A character the design lacks is blank.
GlyphMask typeGlyph(char ch, Cut cut, int width, int left, int top);

// Width of `ch` in a cut, in pixels.
int typeWidth(char ch, Cut cut);

// A run of text in the small cut, a pixel apart, as one mask `width` wide.
GlyphMask typeLine(const std::string& text, int width, int top);

}  // namespace qm::resgen
