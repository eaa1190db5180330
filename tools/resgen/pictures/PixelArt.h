// Drawing helpers shared by the art groups: crisp shapes through cairo,
// hand-made bitmaps from strings, and glyph stamps (a font's glyph turned into
// pixels that can be recoloured, enlarged and outlined).
#pragma once

#include "pictures/Art.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qm::resgen {

// The game's palette: deep teal night with cream, slate blue and warm accents.
namespace ink {
constexpr Argb Night = 0xFF163035;  // the board masks
constexpr Argb Deep = 0xFF0C1E22;
constexpr Argb Outline = 0xFF08120F;  // the dark rim around light art
constexpr Argb Cream = 0xFFF2E8CF;
constexpr Argb CreamShade = 0xFFD2C4A2;
constexpr Argb Slate = 0xFF5A7898;
constexpr Argb SlateLight = 0xFF9CB8D4;
constexpr Argb SlateDark = 0xFF2C4058;
constexpr Argb Amber = 0xFFF0B048;
constexpr Argb Coral = 0xFFE0684C;
constexpr Argb Rose = 0xFFD86A88;
constexpr Argb Gold = 0xFFE8C058;
constexpr Argb White = 0xFFFFFFFF;
}  // namespace ink

void fillCircle(Canvas& c, double cx, double cy, double r, Argb colour);
void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Argb colour);
void ringEllipse(Canvas& c, double cx, double cy, double rx, double ry, double width, Argb colour);
// An arc of an ellipse from angle `from` to `to` (radians, y down), stroked `width` wide.
void ellipseArc(Canvas& c, double cx, double cy, double rx, double ry, double from, double to,
                double width, Argb colour);
void fillPolygon(Canvas& c, const std::vector<std::pair<double, double>>& points, Argb colour);
void line(Canvas& c, double x0, double y0, double x1, double y1, double width, Argb colour);
void fillRoundRect(Canvas& c, double x, double y, double w, double h, double r, Argb colour);

// A bitmap from rows of characters: each character picks a colour from the map,
// '.' and ' ' are left alone.
void stamp(Canvas& c, int x, int y, const std::vector<std::string>& rows,
           const std::function<Argb(char)>& colourOf, int scale = 1);

// The pixels of one run of text in a font, as a mask of set pixels.
struct GlyphMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> on;
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               on[static_cast<std::size_t>(y * width + x)];
    }
    // Leftmost and rightmost set columns (or -1 when empty).
    int left() const;
    int right() const;
};
GlyphMask glyphMask(const GlyphPen& pen, const std::string& text, int width, int height = 16);

// Draws a mask at (x, y), each set pixel scaled sx by sy, coloured by its row
// in the mask (so gradients run top to bottom).
void drawMask(Canvas& c, const GlyphMask& m, int x, int y, int sx, int sy,
              const std::function<Argb(int row)>& colourOf);

// A run of text as one mask, 8 px per character; bold thickens every stroke
// one pixel to the right (the mask grows by one column).
GlyphMask textMask(const GlyphPen& pen, const std::string& text, bool bold);

// Big rimmed title text: the mask enlarged sx by sy at (x, y), coloured by row,
// with a dark one-pixel rim around it inside the given clip rectangle.
void titleText(Canvas& c, const GlyphMask& m, int x, int y, int sx, int sy,
               const std::function<Argb(int row)>& colourOf, int clipX, int clipY, int clipW,
               int clipH);

// Lightens the opaque pixels of a rectangle that lie in a diagonal band
// (x + y / 2 within width of centre), in two flat steps: the shine that sweeps
// over a title.
void shine(Canvas& c, int x, int y, int w, int h, double centre, double width,
           double strength = 0.75);

// The cell tiles as the board shows them before the goal (for the how-to-play card).
void paintNightCells(Canvas& c);

// A level backdrop (0 to 9) as the game shows it behind the board; without the
// shade behind the board and the ranking table when `shaded` is false (the opening
// shows the scene whole).
void paintBackdrop(Canvas& c, int level, bool shaded = true);

// The whole cat at sheet size (256 x 256), as the game layers its parts, with
// the given brows, eye cell, mouth and ring frame; `body` in place of the sitting
// body when given (the opening's poses draw their own legs on it).
Canvas composeCat(int brows, int eyeColumn, int eyeRow, int mouth, int ringFrame,
                  const Canvas* body = nullptr);
// The sitting body, with or without each front paw on the ground.
Canvas catBody(bool leftPaw, bool rightPaw);

// Deterministic random numbers for the art (the same seed, the same pictures).
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next();
    double real();              // [0, 1)
    int range(int lo, int hi);  // lo..hi inclusive
    double between(double lo, double hi);

private:
    std::uint64_t state_;
};

}  // namespace qm::resgen
