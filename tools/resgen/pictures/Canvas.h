// A picture being drawn: a cairo image surface with the pixel-level helpers
// pixel art needs (crisp fills, exact pixels, outlines) and writers for PNG
// and JPEG. Colours are ARGB, not premultiplied.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace qm::resgen {

using Argb = std::uint32_t;

constexpr Argb withAlpha(Argb c, int a) {
    return (c & 0xFFFFFFu) | (static_cast<Argb>(a & 0xFF) << 24);
}
// Linear blend of two colours, t from 0 (a) to 1 (b).
Argb mix(Argb a, Argb b, double t);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    // Cairo context for shapes and paths; antialiasing is off unless a caller turns it on.
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    void setSource(Argb c) const;
    void fill(int x, int y, int w, int h, Argb c);   // opaque replaces, translucent lays over
    void frame(int x, int y, int w, int h, Argb c);  // 1-px rectangle outline
    void set(int x, int y, Argb c);                  // replaces the pixel, ignores outside
    void blend(int x, int y, Argb c);                // draws over the pixel
    Argb get(int x, int y) const;                    // transparent outside
    // Every transparent pixel that touches an opaque one (4-neighbours, or 8 with diagonals)
    // within the rectangle becomes `c`: the dark rim that keeps light art readable.
    void outline(Argb c, bool diagonals, int x, int y, int w, int h);
    void outline(Argb c, bool diagonals = false) { outline(c, diagonals, 0, 0, width_, height_); }
    // Copies a rectangle of another canvas (or of this one) at (dx, dy), drawn over.
    void draw(const Canvas& src, int sx, int sy, int sw, int sh, int dx, int dy);
    // The same, scaled by an integer factor with nearest-neighbour sampling.
    void drawScaled(const Canvas& src, int dx, int dy, int scale);

    void savePng(const std::string& path) const;
    void saveJpeg(const std::string& path, int quality) const;  // alpha flattened on black
    static Canvas loadPng(const std::string& path);
    static Canvas loadJpeg(const std::string& path);

private:
    void flush() const;
    void markDirty() const;
    std::uint32_t* row(int y) const;

    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace qm::resgen
