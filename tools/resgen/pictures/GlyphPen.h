// Draws text with an installed font found through fontconfig, without
// antialiasing, so a 16-pixel bitmap-style face lands pixel-exact in its cells.
#pragma once

#include "pictures/Canvas.h"

#include <cairo.h>

#include <string>

namespace qm::resgen {

class GlyphPen {
public:
    // family as fontconfig names it ("Unifont"); fails if no such face is installed.
    GlyphPen(const std::string& family, double size);
    ~GlyphPen();
    GlyphPen(const GlyphPen&) = delete;
    GlyphPen& operator=(const GlyphPen&) = delete;

    // text (UTF-8) with its cell's top edge at y; baseline 14 px below for size 16.
    void write(Canvas& canvas, const std::string& text, double x, double y, Argb colour) const;
    // Horizontal advance of text in pixels.
    double advance(const std::string& text) const;

private:
    void apply(cairo_t* cr) const;

    cairo_font_face_t* face_;
    double size_;
};

}  // namespace qm::resgen
