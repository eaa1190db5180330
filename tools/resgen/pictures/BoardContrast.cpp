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
constexpr int boardLeft = 64, boardTop = 64, boardRight = 288, boardBottom = 384;
constexpr int firstNumberTile = 8, lastNumberTile = 17;

double linear(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Argb c) {
    return 0.2126 * linear((c >> 16) & 0xFF) + 0.7152 * linear((c >> 8) & 0xFF) +
           0.0722 * linear(c & 0xFF);
}

double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// `top` laid over the opaque `below`, as the renderer blends.
Argb over(Argb top, Argb below) {
    return 0xFF000000u | (mix(below, top | 0xFF000000u, ((top >> 24) & 0xFF) / 255.0) & 0xFFFFFFu);
}

struct NumberTile {
    Argb glass = 0;         // the translucent pixel the tile is mostly made of
    std::vector<Argb> ink;  // its opaque pixels
};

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
    int most = 0;
    for (const auto& [colour, count] : glassCount)
        if (count > most) {
            most = count;
            t.glass = colour;
        }
    return t;
}

}  // namespace

ContrastReport measureBoardContrast(const std::string& resDir) {
    ContrastReport report;
    std::vector<Canvas> backdrops;
    for (int level = 0; level < 10; ++level)
        backdrops.push_back(Canvas::loadJpeg(resDir + "/back(" + std::to_string(level) + ").jpg"));
    for (const char* sheetName : {"sprites.png", "sprites_another.png"}) {
        const Canvas sheet = Canvas::loadPng(resDir + "/" + sheetName);
        for (int tile = firstNumberTile; tile <= lastNumberTile; ++tile) {
            const NumberTile t = readTile(sheet, tile);
            for (int level = 0; level < 10; ++level) {
                // The digit's ink is its brightest-against-the-glass pixel (the rest is its dark
                // rim); measured against the glass over the brightest and the darkest backdrop
                // pixel.
                double lo = 1, hi = 0;
                for (int y = boardTop; y < boardBottom; ++y)
                    for (int x = boardLeft; x < boardRight; ++x) {
                        const double l = luminance(
                            over(t.glass, backdrops[static_cast<std::size_t>(level)].get(x, y)));
                        lo = std::min(lo, l);
                        hi = std::max(hi, l);
                    }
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
