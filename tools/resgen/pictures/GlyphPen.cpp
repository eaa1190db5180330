/*
 * Wraps one installed face for cairo drawing. The constructor resolves a family name through
 * fontconfig to that exact face or throws, and the object owns the cairo face until destruction.
 * Both write and advance go through apply, so drawing and measuring use the same size,
 * unantialiased and unhinted outlines, and hinted metrics. advance measures on a throwaway 1x1
 * surface, so it needs no canvas.
 */
#include "pictures/GlyphPen.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <stdexcept>

namespace qm::resgen {

GlyphPen::GlyphPen(const std::string& family, double size) : face_(nullptr), size_(size) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* found = nullptr;
    // fontconfig always returns its nearest match, so only an exact family name is accepted.
    if (!match || FcPatternGetString(match, FC_FAMILY, 0, &found) != FcResultMatch ||
        std::strcmp(reinterpret_cast<const char*>(found), family.c_str()) != 0) {
        if (match) FcPatternDestroy(match);
        // Another face would silently change every glyph sheet.
        throw std::runtime_error("font '" + family + "' is not installed");
    }
    face_ = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
}

GlyphPen::~GlyphPen() { cairo_font_face_destroy(face_); }

void GlyphPen::apply(cairo_t* cr) const {
    cairo_set_font_face(cr, face_);
    cairo_set_font_size(cr, size_);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void GlyphPen::write(Canvas& canvas, const std::string& text, double x, double y,
                     Argb colour) const {
    cairo_t* cr = canvas.cr();
    // Saving and restoring keeps this face, size and source from leaking into later drawing on the
    // canvas.
    cairo_save(cr);
    apply(cr);
    canvas.setSource(colour);
    // Baseline sits 14/16 of the size below y, e.g. 7 px for size 8.
    cairo_move_to(cr, x, y + size_ * 14.0 / 16.0);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

double GlyphPen::advance(const std::string& text) const {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    apply(cr);
    cairo_text_extents_t ext{};
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return ext.x_advance;
}

}  // namespace qm::resgen
