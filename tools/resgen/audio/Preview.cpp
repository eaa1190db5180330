/*
 * Draws a one-page PNG of measured audio levels with cairo: one bar per effect and per tune on a
 * shared LUFS axis. writeLevelChart sizes the image from the row count and paints the header and
 * the grid. It then draws the effect rows, a gap, the tune rows, and last a dashed line at the
 * play tune's level. Every helper places values through xOf, and a failed PNG write throws.
 */
#include "audio/Preview.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace qm::resgen {

namespace {

constexpr int Width = 1100;
constexpr int RowHeight = 26;
constexpr double Left = 300.0;
constexpr double Right = 1060.0;
constexpr double Lowest = -30.0;  // LUFS at the chart's left edge
constexpr double Highest = -4.0;  // ... and at its right edge

double xOf(double lufs) {
    // Clamps to [-30, -4] and maps linearly onto [300, 1060]; for example, -17 LUFS gives k =
    // 13/26 = 0.5 and x = 680. Anything quieter than -30 lands on Left, giving a bar of zero
    // width.
    const double k = (std::clamp(lufs, Lowest, Highest) - Lowest) / (Highest - Lowest);
    return Left + k * (Right - Left);
}

// A tier outside these three cases leaves the current source colour unchanged.
void colourOf(cairo_t* cr, Tier tier) {
    switch (tier) {
    case Tier::Blast:
        cairo_set_source_rgb(cr, 0.85, 0.25, 0.2);
        break;
    case Tier::Alert:
        cairo_set_source_rgb(cr, 0.95, 0.65, 0.15);
        break;
    case Tier::Soft:
        cairo_set_source_rgb(cr, 0.35, 0.6, 0.85);
        break;
    }
}

void label(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

void bar(cairo_t* cr, double y, double lufs) {
    // Every bar starts at Left and stands 18 pixels tall, leaving an 8-pixel gap to the next row.
    cairo_rectangle(cr, Left, y, xOf(lufs) - Left, RowHeight - 8);
    cairo_fill(cr);
}

void grid(cairo_t* cr, double top, double bottom) {
    cairo_set_line_width(cr, 1.0);
    // Draws 14 lines, one every 2 LUFS from -30 to -4. The half-pixel shift centres each one-pixel
    // line on a pixel column so it stays sharp.
    for (double v = Lowest; v <= Highest; v += 2.0) {
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_move_to(cr, xOf(v) + 0.5, top);
        cairo_line_to(cr, xOf(v) + 0.5, bottom);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        char text[16];
        std::snprintf(text, sizeof text, "%.0f", v);
        label(cr, xOf(v) - 8.0, bottom + 14.0, text);
    }
}

}  // namespace

void writeLevelChart(const std::string& path, const std::vector<EffectLevel>& effects,
                     const std::vector<TuneLevel>& tunes) {
    // Allows 120 pixels for the header, one row per entry and a 40-pixel margin; 5 effects and 3
    // tunes give 368 pixels.
    const int height = 120 + RowHeight * static_cast<int>(effects.size() + tunes.size()) + 40;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_set_font_size(cr, 17.0);
    label(cr, 20.0, 30.0, "Levels at the game's volumes (LUFS)");
    cairo_set_font_size(cr, 12.0);
    label(cr, 20.0, 50.0,
          "Effects: loudest 100 ms (bar; red blast, orange alert, blue soft); black tick: loudest "
          "400 ms above 150 Hz.");
    label(cr, 20.0, 66.0,
          "Tunes: integrated loudness (green bar). Dashed line: the play tune, which every "
          "explosion's "
          "tick must reach.");

    double y = 90.0;
    const double top = y;
    // The extra 10 pixels cover the gap left between the effect rows and the tune rows.
    grid(cr, top, top + RowHeight * static_cast<double>(effects.size() + tunes.size()) + 10.0);
    for (const auto& e : effects) {
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        char crest[48] = "";
        if (e.cracked) {
            std::snprintf(crest, sizeof crest, "  (crest %.1f, body %.1f dB)", e.crest,
                          e.bodyCrest);
        }
        label(cr, 20.0, y + 14.0, e.file + (e.opening ? "  (opening)" : "") + crest);
        colourOf(cr, e.tier);
        bar(cr, y, e.loudness);
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        // A 3-pixel tick, slightly taller than the bar.
        cairo_rectangle(cr, xOf(e.speakerBand) - 1.5, y - 2.0, 3.0, RowHeight - 4);
        cairo_fill(cr);
        y += RowHeight;
    }
    y += 10.0;
    // If no tune is named pv.ogg, the dashed line stays at the left edge; if several are, the last
    // one wins.
    double playTune = Lowest;
    for (const auto& t : tunes) {
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
        char text[96];
        std::snprintf(text, sizeof text, "%s  (L/R %.2f, %.0f%% < 150 Hz)", t.file.c_str(),
                      t.correlation, 100.0 * t.lowShare);
        label(cr, 20.0, y + 14.0, text);
        cairo_set_source_rgb(cr, 0.3, 0.7, 0.35);
        bar(cr, y, t.gameLoudness);
        if (t.file == "pv.ogg") {
            playTune = t.gameLoudness;
        }
        y += RowHeight;
    }
    const double dashes[] = {5.0, 4.0};
    cairo_set_dash(cr, dashes, 2, 0.0);
    cairo_set_source_rgb(cr, 0.1, 0.5, 0.2);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, xOf(playTune), top - 4.0);
    cairo_line_to(cr, xOf(playTune), y);
    cairo_stroke(cr);

    // The context is released before the write. The surface is freed before any throw.
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace qm::resgen
