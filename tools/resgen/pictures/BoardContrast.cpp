/*
 * Measures two readability figures over the resource pictures. readTile splits each 16x16 number
 * tile into opaque ink and its most common translucent glass. measureBoardContrast lays that glass
 * over the board area of ten backdrops, blending as the renderer does, and rates the ink against
 * the resulting luminance range with the WCAG formula. measureCountSpread compares each tile's
 * lightest ink in L*a*b* across tiles of one sheet. Both keep only the worst value seen and text
 * naming where it was.
 */
#include "pictures/BoardContrast.h"

#include "pictures/Canvas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace qm::resgen {

namespace {

// The board view in backdrop pixels: the backdrop is drawn at twice its size, the board
// spans window (128, 128) to (576, 768).
constexpr int BoardLeft = 64, BoardTop = 64, BoardRight = 288, BoardBottom = 384;
// Ten tiles; the reports number them 1 to 10, so tile 8 is count 1.
constexpr int FirstNumberTile = 8, LastNumberTile = 17;

// sRGB decoding to linear light: 255 gives 1.0, while 10 (c about 0.039, under the 0.04045 knee)
// takes the straight segment and gives about 0.003.
double linear(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ratio(double a, double b) { return contrastRatio(a, b); }

// `top` laid over the opaque `below`, as the renderer blends.
Argb over(Argb top, Argb below) {
    // The top colour is made opaque and mixed toward from below by its own alpha, then alpha is
    // forced to 0xFF: 0x80FFFFFF over black gives 0xFF808080.
    return 0xFF000000u | (mix(below, top | 0xFF000000u, ((top >> 24) & 0xFF) / 255.0) & 0xFFFFFFu);
}

struct NumberTile {
    Argb glass = 0;         // the translucent pixel the tile is mostly made of
    std::vector<Argb> ink;  // its opaque pixels
};

// Scans the 16x16 block at x = 16 * tile in the sheet's top rows. Opaque pixels all go to ink,
// repeats kept, and fully transparent ones are dropped. Glass is the most frequent translucent
// pixel, or 0 when there is none.
NumberTile readTile(const Canvas& sheet, int tile) {
    NumberTile t;
    std::map<Argb, int> glassCount;
    for (int y = 0; y < 16; ++y)
        for (int x = 16 * tile; x < 16 * tile + 16; ++x) {
            const Argb p = sheet.get(x, y);
            if ((p >> 24) == 0xFF)
                t.ink.push_back(p);
            else if (p >> 24)
                ++glassCount[p];
        }
    // Strict > over the map's ascending keys means a tie goes to the smaller Argb value.
    int most = 0;
    for (const auto& [colour, count] : glassCount)
        if (count > most) {
            most = count;
            t.glass = colour;
        }
    return t;
}

struct Lab {
    double l, a, b;
};

// CIE L*a*b* of an sRGB colour (D65 white).
Lab lab(Argb c) {
    // Linear RGB goes through the sRGB-to-XYZ matrix, with X and Z divided by the D65 white, so
    // white maps to about L 100, a 0, b 0.
    const double r = linear((c >> 16) & 0xFF), g = linear((c >> 8) & 0xFF), b = linear(c & 0xFF);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

double luminance(Argb c) {
    return 0.2126 * linear((c >> 16) & 0xFF) + 0.7152 * linear((c >> 8) & 0xFF) +
           0.0722 * linear(c & 0xFF);
}

// Symmetric in its arguments: black against white gives 1.05 / 0.05 = 21, and equal luminances
// give 1.
double contrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

CountSpread measureCountSpread(const std::string& resDir) {
    CountSpread spread;
    for (const char* sheetName : {"sprites.png", "sprites_another.png"}) {
        const Canvas sheet = Canvas::loadPng(resDir + "/" + sheetName);
        std::vector<Lab> inks;
        for (int tile = FirstNumberTile; tile <= LastNumberTile; ++tile) {
            // The ink is the tile's lightest opaque colour; the rest is its dark rim.
            const NumberTile t = readTile(sheet, tile);
            // Starting from opaque black, a tile with no opaque pixel, or only black ones, gets
            // black as its ink.
            Argb ink = 0xFF000000u;
            for (const Argb p : t.ink)
                if (luminance(p) > luminance(ink)) ink = p;
            inks.push_back(lab(ink));
        }
        for (std::size_t i = 0; i < inks.size(); ++i)
            for (std::size_t j = i + 1; j < inks.size(); ++j) {
                // Euclidean distance in L*a*b*, the CIE 1976 Delta E. Only pairs on the same sheet
                // are compared, and on a tie the first pair found is kept.
                const double d =
                    std::hypot(inks[i].l - inks[j].l, inks[i].a - inks[j].a, inks[i].b - inks[j].b);
                if (d < spread.smallest) {
                    spread.smallest = d;
                    spread.where = std::string(sheetName) + " counts " + std::to_string(i + 1) +
                                   " and " + std::to_string(j + 1);
                }
            }
    }
    return spread;
}

ContrastReport measureBoardContrast(const std::string& resDir) {
    ContrastReport report;
    std::vector<Canvas> backdrops;
    for (int level = 0; level < 10; ++level)
        backdrops.push_back(Canvas::loadJpeg(resDir + "/back(" + std::to_string(level) + ").jpg"));
    for (const char* sheetName : {"sprites.png", "sprites_another.png"}) {
        const Canvas sheet = Canvas::loadPng(resDir + "/" + sheetName);
        for (int tile = FirstNumberTile; tile <= LastNumberTile; ++tile) {
            const NumberTile t = readTile(sheet, tile);
            for (int level = 0; level < 10; ++level) {
                // The digit's ink is its brightest-against-the-glass pixel (the rest is its dark
                // rim); measured against the glass over the brightest and the darkest backdrop
                // pixel.
                double lo = 1, hi = 0;
                for (int y = BoardTop; y < BoardBottom; ++y)
                    for (int x = BoardLeft; x < BoardRight; ++x) {
                        const double l = luminance(
                            over(t.glass, backdrops[static_cast<std::size_t>(level)].get(x, y)));
                        lo = std::min(lo, l);
                        hi = std::max(hi, l);
                    }
                // best stays 1 when no ink pixel lies outside the glass range lo..hi, since an ink
                // inside it matches some board pixel. For an ink outside, the nearer end counts:
                // lo 0.1, hi 0.3 and ink 0.8 give min(5.67, 2.43) = 2.43. The tile's score is the
                // highest such value over its inks.
                double best = 1;
                for (const Argb ink : t.ink) {
                    const double l = luminance(ink);
                    if (l < lo || l > hi)
                        best = std::max(best, std::min(ratio(l, lo), ratio(l, hi)));
                }
                if (best < report.lowest) {
                    report.lowest = best;
                    report.where = std::string(sheetName) + " tile " + std::to_string(tile) +
                                   " on back(" + std::to_string(level) + ").jpg";
                }
            }
        }
    }
    return report;
}

}  // namespace qm::resgen
