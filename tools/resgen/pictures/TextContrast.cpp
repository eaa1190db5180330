#include "pictures/TextContrast.h"

#include "pictures/BoardContrast.h"
#include "pictures/Canvas.h"

#include <algorithm>
#include <map>
#include <vector>

namespace qm::resgen {

namespace {

// Light ink: every text fill is at least this light; the rims and plates are darker.
constexpr double FillLight = 0.3;
// The rim around light art is all but black: it is looked past, not measured.
constexpr double RimDark = 0.012;
// How far beyond a fill pixel its surroundings are looked for: past a one-pixel rim.
constexpr int Reach = 2;

// A text as the game draws it: glyph cells of one sheet (cellW by cellH) at
// window positions, over a backdrop that the game may first shade with black.
struct Placement {
    const char* what;
    const char* sheet;
    int cellW, cellH;
    std::vector<int> cells;
    std::vector<std::pair<int, int>> at;  // window positions (even: two window px a pixel)
    int shade;                            // alpha of the black laid under the text, 0 for none
};

std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// Positions x0, x0 + step, ... x1 on each of the given rows.
std::vector<std::pair<int, int>> row(int x0, int x1, int step, const std::vector<int>& ys) {
    std::vector<std::pair<int, int>> v;
    for (const int y : ys)
        for (int x = x0; x <= x1; x += step) v.emplace_back(x, y);
    return v;
}

std::vector<Placement> placements() {
    std::vector<int> rankRows;
    for (int i = 0; i < 10; ++i) rankRows.push_back(192 + 48 * i);
    constexpr int panelShade = 0x90;  // the status panel's shade under its readouts
    return {
        {"ranking tag NAME", "rankingtag.png", 48, 16, {1}, {{736, 128}}, 0},
        {"ranking tags SCORE TIME", "rankingtag.png", 48, 16, {2, 3}, {{864, 128}, {960, 128}}, 0},
        {"ranking place", "font_bc.png", 16, 16, range(26, 35), row(640, 672, 32, rankRows), 0},
        {"ranking name", "font_bc.png", 16, 16, range(0, 37), row(736, 800, 32, rankRows), 0},
        {"ranking score", "font_wn.png", 8, 16, range(0, 10), row(832, 912, 16, rankRows), 0},
        {"ranking time", "font_bn.png", 8, 16, range(0, 10), row(960, 1056, 16, rankRows), 0},
        {"score tag", "rankingtag.png", 48, 16, {2}, {{608, 32}}, panelShade},
        {"score", "font_gn.png", 8, 16, range(0, 12), row(640, 752, 16, {32}), panelShade},
        {"time and lag", "font_gn.png", 8, 16, range(0, 12), row(640, 944, 16, {96}), panelShade},
        {"menu labels", "font_bc.png", 16, 16, range(0, 25),
         row(160, 512, 32, {224, 288, 352, 416}), 0},
        {"title prompt", "ani_press.png", 176, 96, {0}, {{128, 352}}, 0},
    };
}

// The picture as the screen shows it under one text: backdrop pixels (shaded),
// with the text's cell laid over them. `mask` marks the cell's own opaque pixels.
struct Patch {
    int w, h;
    std::vector<double> light;  // luminance of each pixel, worked out once
    std::vector<std::uint8_t> own;
    double at(int x, int y) const { return light[static_cast<std::size_t>(y * w + x)]; }
};

Patch compose(const Canvas& back, const Canvas& sheet, const Placement& t, int cell, int wx,
              int wy) {
    const int cellW = t.cellW, shade = t.shade;
    Patch p{cellW, t.cellH, {}, {}};
    for (int y = 0; y < t.cellH; ++y)
        for (int x = 0; x < cellW; ++x) {
            Argb under = back.get(wx / 2 + x, wy / 2 + y) | 0xFF000000u;
            if (shade) under = mix(under, 0xFF000000u, shade / 255.0);
            const Argb top = sheet.get(cell * cellW + x, y);
            const int a = static_cast<int>(top >> 24);
            p.light.push_back(luminance(a == 0 ? under : mix(under, top | 0xFF000000u, a / 255.0)));
            p.own.push_back(a == 0xFF ? 1 : 0);
        }
    return p;
}

// The lowest ratio of a fill pixel to the lightest pixel beyond its rim.
double lowestRatio(const Patch& p) {
    double lowest = 21;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const double f = p.at(x, y);
            if (!p.own[static_cast<std::size_t>(y * p.w + x)] || f < FillLight) continue;
            double behind = -1;
            for (int j = std::max(0, y - Reach); j <= std::min(p.h - 1, y + Reach); ++j)
                for (int i = std::max(0, x - Reach); i <= std::min(p.w - 1, x + Reach); ++i) {
                    const double b = p.at(i, j);
                    const bool own = p.own[static_cast<std::size_t>(j * p.w + i)];
                    if ((own && (b >= FillLight || b < RimDark))) continue;  // fill or rim
                    behind = std::max(behind, b);
                }
            if (behind >= 0) lowest = std::min(lowest, contrastRatio(f, behind));
        }
    return lowest;
}

}  // namespace

TextContrastReport measureTextContrast(const std::string& resDir) {
    TextContrastReport report;
    std::vector<Canvas> backdrops;
    for (int level = 0; level < 10; ++level)
        backdrops.push_back(Canvas::loadJpeg(resDir + "/back(" + std::to_string(level) + ").jpg"));
    std::map<std::string, Canvas> sheets;
    for (const Placement& t : placements()) {
        auto found = sheets.find(t.sheet);
        if (found == sheets.end())
            found = sheets.emplace(t.sheet, Canvas::loadPng(resDir + "/" + t.sheet)).first;
        for (int level = 0; level < 10; ++level)
            for (const auto& [wx, wy] : t.at)
                for (const int cell : t.cells) {
                    const double r = lowestRatio(compose(backdrops[static_cast<std::size_t>(level)],
                                                         found->second, t, cell, wx, wy));
                    if (r >= report.lowest) continue;
                    report.lowest = r;
                    report.where = std::string(t.what) + " (" + t.sheet + " cell " +
                                   std::to_string(cell) + " at " + std::to_string(wx) + ", " +
                                   std::to_string(wy) + ") on back(" + std::to_string(level) +
                                   ").jpg";
                }
    }
    return report;
}

}  // namespace qm::resgen
