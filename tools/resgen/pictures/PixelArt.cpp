/*
 * Shape helpers that build a cairo path and fill or stroke it in one colour, bitmap and glyph-mask
 * painters that colour whole pixel blocks with `Canvas::fill`, and a seeded random source.
 * `glyphMask` renders text once into a scratch canvas, `textMask` can thicken it, and `drawMask`
 * or `titleText` paint it enlarged. `shine` reads the canvas back after painting, so it goes after
 * the art it lightens. The ellipse helpers draw a unit circle under a temporary scale, then
 * restore the matrix before filling or stroking.
 */
#include "pictures/PixelArt.h"

#include <cmath>

namespace qm::resgen {

void fillCircle(Canvas& c, double cx, double cy, double r, Argb colour) {
    fillEllipse(c, cx, cy, r, r, colour);
}

void fillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Argb colour) {
    // A zero or negative radius draws nothing, because a zero scale below would leave cairo with a
    // matrix it cannot invert.
    if (rx <= 0 || ry <= 0) return;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The scaled circle stays in the path. Restoring here keeps the scale out of everything done
    // after the ellipse.
    cairo_restore(cr);
    c.setSource(colour);
    cairo_fill(cr);
}

void ringEllipse(Canvas& c, double cx, double cy, double rx, double ry, double width, Argb colour) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The outer edge lies half the width outside the given radii and the inner edge half the width
    // inside. For rx 10 and width 4 they are 12 and 8.
    cairo_scale(cr, rx + width / 2, ry + width / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The 0.01 floor keeps the scale above zero when the width is more than twice a radius.
    cairo_scale(cr, std::max(0.01, rx - width / 2), std::max(0.01, ry - width / 2));
    // The inner arc is drawn against the outer one, so the default nonzero fill leaves it as a
    // hole.
    cairo_arc_negative(cr, 0, 0, 1, 2 * M_PI, 0);
    cairo_restore(cr);
    c.setSource(colour);
    cairo_fill(cr);
}

void ellipseArc(Canvas& c, double cx, double cy, double rx, double ry, double from, double to,
                double width, Argb colour) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Drops any path left open, so the stroke covers only this arc.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, from, to);
    cairo_restore(cr);
    cairo_save(cr);
    // The width is set after the scale is undone, so the stroke is `width` pixels thick all round
    // and not stretched by rx and ry.
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    c.setSource(colour);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// An empty list draws nothing. The path is closed from the last point back to the first.
void fillPolygon(Canvas& c, const std::vector<std::pair<double, double>>& points, Argb colour) {
    if (points.empty()) return;
    cairo_t* cr = c.cr();
    cairo_move_to(cr, points[0].first, points[0].second);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].first, points[i].second);
    cairo_close_path(cr);
    c.setSource(colour);
    cairo_fill(cr);
}

void line(Canvas& c, double x0, double y0, double x1, double y1, double width, Argb colour) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_set_line_width(cr, width);
    // Round caps reach width / 2 past each end point.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    c.setSource(colour);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void fillRoundRect(Canvas& c, double x, double y, double w, double h, double r, Argb colour) {
    cairo_t* cr = c.cr();
    // Corners run clockwise from the top right, and close_path joins the last arc back to the
    // first.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    c.setSource(colour);
    cairo_fill(cr);
}

void stamp(Canvas& c, int x, int y, const std::vector<std::string>& rows,
           const std::function<Argb(char)>& colourOf, int scale) {
    for (std::size_t j = 0; j < rows.size(); ++j)
        for (std::size_t i = 0; i < rows[j].size(); ++i) {
            const char ch = rows[j][i];
            if (ch == '.' || ch == ' ') continue;
            // Character i of row j fills a scale-by-scale block. With scale 2, (3, 1) lands at (x
            // + 6, y + 2).
            c.fill(x + static_cast<int>(i) * scale, y + static_cast<int>(j) * scale, scale, scale,
                   colourOf(ch));
        }
}

int GlyphMask::left() const {
    // The scan goes column by column, so the first column holding any set pixel is returned.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (at(x, y)) return x;
    return -1;
}

int GlyphMask::right() const {
    for (int x = width - 1; x >= 0; --x)
        for (int y = 0; y < height; ++y)
            if (at(x, y)) return x;
    return -1;
}

GlyphMask glyphMask(const GlyphPen& pen, const std::string& text, int width, int height) {
    Canvas tmp(width, height);
    pen.write(tmp, text, 0, 0, ink::White);
    GlyphMask m;
    m.width = width;
    m.height = height;
    m.on.resize(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            m.on[static_cast<std::size_t>(y * width + x)] = (tmp.get(x, y) >> 24) >= 0x80 ? 1 : 0;
    return m;
}

void drawMask(Canvas& c, const GlyphMask& m, int x, int y, int sx, int sy,
              const std::function<Argb(int row)>& colourOf) {
    for (int j = 0; j < m.height; ++j)
        for (int i = 0; i < m.width; ++i)
            if (m.at(i, j)) c.fill(x + i * sx, y + j * sy, sx, sy, colourOf(j));
}

GlyphMask textMask(const GlyphPen& pen, const std::string& text, bool bold) {
    // One column more than 8 px per character leaves room for the bold shift. "AB" gives width 17.
    GlyphMask plain = glyphMask(pen, text, 8 * static_cast<int>(text.size()) + 1);
    if (!bold) return plain;
    GlyphMask m = plain;
    for (int y = 0; y < m.height; ++y)
        for (int x = 1; x < m.width; ++x)
            if (plain.at(x - 1, y)) m.on[static_cast<std::size_t>(y * m.width + x)] = 1;
    return m;
}

void titleText(Canvas& c, const GlyphMask& m, int x, int y, int sx, int sy,
               const std::function<Argb(int row)>& colourOf, int clipX, int clipY, int clipW,
               int clipH) {
    drawMask(c, m, x, y, sx, sy, colourOf);
    // The rim is traced from what `drawMask` just painted, so the mask must be drawn first.
    c.outline(ink::Outline, true, clipX, clipY, clipW, clipH);
}

void shine(Canvas& c, int x, int y, int w, int h, double centre, double width, double strength) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // The offset combines the horizontal position with half the vertical one. With centre
            // 10 and width 6, pixel (10, 4) gives d = 10 + 2 - 10 = 2, which is at most 3, so it
            // gets the full step.
            const double d = (i - x) + (j - y) / 2.0 - centre;
            if (d < -width || d > width) continue;
            const Argb p = c.get(i, j);
            // Pixels that are not fully opaque, and pixels in the rim colour, are left untouched,
            // so the rim stays dark.
            if ((p >> 24) != 0xFF || p == ink::Outline) continue;
            // Two flat steps: the full shine at its core, half of it at its edges.
            const double step = std::abs(d) <= width / 2 ? 1.0 : 0.5;
            c.set(i, j, mix(p, ink::White, strength * step));
        }
}

std::uint64_t Dice::next() {
    // splitmix64: small, fast and the same on every machine.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, and scales them into [0, 1).
double Dice::real() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

int Dice::range(int lo, int hi) {
    // The span hi - lo + 1 sets how many values come out. range(1, 6) takes next() % 6, giving 0
    // to 5, then adds 1.
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
}

double Dice::between(double lo, double hi) { return lo + (hi - lo) * real(); }

}  // namespace qm::resgen
