// The animation sheets: the ranking headers and row marker, the board cursor,
// explosions, the goal line, the title prompt, the game-over and clear titles,
// and the how-to-play card. Each sheet is one row of cells; every cell is drawn
// from its frame number, so the motion follows the frame maps the game plays.
#include "pictures/PixelArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace qm::resgen {

namespace {

// A title's colour by row, top to bottom in three flat steps, as pixel art
// shades: light, middle, deep.
std::function<Argb(int)> rows(Argb top, Argb bottom) {
    return [=](int row) {
        const double t = std::clamp((row - 3) / 10.0, 0.0, 1.0);
        return mix(top, bottom, std::round(t * 2) / 2);
    };
}

const auto CreamRows = rows(0xFFFFFCF0, 0xFFE8C480);
const auto GoldRows = rows(0xFFFFF4C0, 0xFFE89A28);
const auto CoralRows = rows(0xFFFFD8C0, 0xFFD8402C);
const auto SkyRows = rows(0xFFE8FAFF, 0xFF5AA8E8);

// Width of a title mask once enlarged (its inked columns only).
int inkWidth(const GlyphMask& m, int sx) { return (m.right() - m.left() + 1) * sx; }

// Centred title in a cell; returns the x it was drawn at.
int centredTitle(Canvas& c, const GlyphMask& m, int cellX, int cellW, int y, int sx, int sy,
                 const std::function<Argb(int)>& colour, int cellH) {
    const int x = cellX + (cellW - inkWidth(m, sx)) / 2 - m.left() * sx;
    titleText(c, m, x, y, sx, sy, colour, cellX, 0, cellW, cellH);
    return x;
}

void sparkle(Canvas& c, int x, int y, int size, Argb colour) {
    c.fill(x - size, y, 2 * size + 1, 1, colour);
    c.fill(x, y - size, 1, 2 * size + 1, colour);
    if (size >= 2) c.fill(x - 1, y - 1, 3, 3, colour);
    c.set(x, y, ink::White);
}

// --- ranking header and marker ---------------------------------------------

void plate(Canvas& c, int x, int w, int h, Argb body) {
    fillRoundRect(c, x + 2.5, 4.5, w - 5, h - 9, 6, ink::Outline);
    fillRoundRect(c, x + 3.5, 5.5, w - 7, h - 11, 5, ink::CreamShade);
    fillRoundRect(c, x + 5.5, 7.5, w - 11, h - 15, 4, body);
    c.fill(x + 10, 9, w - 20, 1, mix(body, ink::White, 0.25));
}

// Gold studs at both ends: the mark shared by the two ranking plates.
void plateStuds(Canvas& c) {
    for (int side = 0; side < 2; ++side) {
        const int x = side == 0 ? 18 : 213;
        fillCircle(c, x, 24, 7, ink::Outline);
        fillCircle(c, x, 24, 6, ink::Gold);
        fillCircle(c, x - 1, 23, 3, 0xFFFFE8A0);
    }
}

void paintRankingHeader(Canvas& c, const ArtKit& kit) {
    plate(c, 0, 232, 48, withAlpha(ink::Night, 0xE8));
    const GlyphMask m = textMask(kit.unifont, "RANKING", true);
    centredTitle(c, m, 0, 232, 8, 3, 2, GoldRows, 48);
    plateStuds(c);
}

// The same plate as "RANKING" (night body, gold studs, gold letters), so the two
// headers read as one family; here the letters hop one after another, then a shine sweeps.
void paintNameEntryHeader(Canvas& c, const ArtKit& kit) {
    const std::string text = "NEW RECORD!";
    for (int f = 0; f < 15; ++f) {
        Canvas cell(232, 48);
        plate(cell, 0, 232, 48, withAlpha(ink::Night, 0xE8));
        plateStuds(cell);
        Canvas letters(232, 48);
        for (int k = 0; k < static_cast<int>(text.size()); ++k) {
            const GlyphMask one =
                textMask(kit.unifont, text.substr(static_cast<std::size_t>(k), 1), true);
            const int hop = (f >= 1 && f - 1 >= k / 2 && f - 1 < k / 2 + 2) ? -3 : 0;
            drawMask(letters, one, 27 + 16 * k, 8 + hop, 2, 2, GoldRows);
        }
        letters.outline(ink::Outline, true);
        if (f >= 8) shine(letters, 20, 6, 196, 36, (f - 8) * 36.0 - 10, 8);
        cell.draw(letters, 0, 0, 232, 48, 0, 0);
        if (f >= 1 && f <= 6) sparkle(cell, 34 + f * 28, 9 + (f % 2) * 30, 2, ink::White);
        c.draw(cell, 0, 0, 232, 48, 232 * f, 0);
    }
}

void paintRowMarker(Canvas& c) {
    for (int f = 0; f < 12; ++f) {
        const int x = 16 * f;
        const int trail = std::max(0, 8 - f);  // speed lines shrink as the marker slides in
        for (int k = 0; k < 3 && trail > 0; ++k)
            c.fill(x + 1 + k, 5 + 3 * k, std::min(trail, 7 - k), 1, withAlpha(ink::Cream, 0x90));
        const Argb body = f % 4 < 2 ? ink::Amber : 0xFFFFD070;
        stamp(c, x + 7, 3,
              {"oo.......", "oAo......", "oAAo.....", "oAAAo....", "oAAAAo...", "oAAAAo...",
               "oAAAo....", "oAAo.....", "oAo......", "oo......."},
              [body](char ch) { return ch == 'A' ? body : ink::Outline; });
        c.set(x + 8, 5, ink::White);
    }
}

// --- board cursor, explosions, goal line -----------------------------------

void paintCursor(Canvas& c) {
    // Brackets around the centre cell (16..32); cell 2 the widest pulse, cell 0 at rest.
    for (int f = 0; f < 3; ++f) {
        const int x = 48 * f;
        const int d = 1 + 2 * f;
        const Argb body = f == 2 ? 0xFFFFFFFF : f == 1 ? 0xFFFFF0C8 : ink::Amber;
        c.fill(x + 16, 16, 16, 16, withAlpha(ink::White, f == 2 ? 0x40 : 0x24));
        const int lo = 16 - d - 2;
        const int hi = 32 + d;
        const int arm = 6;
        for (int corner = 0; corner < 4; ++corner) {
            const int cx = corner % 2 ? hi : lo;
            const int cy = corner / 2 ? hi : lo;
            const int hx = corner % 2 ? cx + 2 - arm : cx;
            const int vy = corner / 2 ? cy + 2 - arm : cy;
            c.fill(x + hx, cy, arm, 2, body);
            c.fill(x + cx, vy, 2, arm, body);
        }
        c.outline(ink::Outline, false, x, 0, 48, 48);
    }
}

void puff(Canvas& c, double x, double y, double r, Argb colour) { fillCircle(c, x, y, r, colour); }

void paintExplosion(Canvas& c) {
    Dice dice(7);
    std::array<std::pair<double, double>, 10> debris{};
    for (auto& d : debris) d = {dice.between(0, 2 * M_PI), dice.between(0.7, 1.2)};
    for (int f = 0; f < 8; ++f) {
        Canvas cell(48, 48);
        const double cx = 24, cy = 24;
        switch (f) {
        case 0:
            for (int i = 0; i < 4; ++i)
                line(cell, cx, cy, cx + 14 * std::cos(i * M_PI / 2 + 0.4),
                     cy + 14 * std::sin(i * M_PI / 2 + 0.4), 2, 0xFFFFF4B0);
            puff(cell, cx, cy, 7, 0xFFFFFFFF);
            break;
        case 1:
        case 2: {
            const double r = 9 + 5 * f;
            puff(cell, cx, cy, r, 0xFFE04020);
            puff(cell, cx - 1, cy - 1, r - 3, 0xFFF07820);
            puff(cell, cx - 2, cy - 2, r - 7, 0xFFFFC840);
            puff(cell, cx - 2, cy - 3, r - 11, 0xFFFFF8D0);
            for (const auto& [a, s] : debris) {
                const double dist = (6 + 8 * f) * s;
                cell.fill(static_cast<int>(cx + dist * std::cos(a)),
                          static_cast<int>(cy + dist * std::sin(a)), 2, 2, 0xFFFFE070);
            }
            break;
        }
        case 3: {
            // The fireball breaks up into billows: dark rims, hot cores.
            Dice billow(33);
            std::array<std::array<double, 3>, 8> parts{};
            for (std::size_t k = 0; k < parts.size(); ++k) {
                auto& p = parts[k];
                const double a = k * 2 * M_PI / parts.size() + billow.between(-0.3, 0.3);
                const double d = billow.between(6, 12);
                p = {cx + d * std::cos(a), cy + d * std::sin(a), billow.between(6, 9)};
            }
            for (const auto& p : parts) puff(cell, p[0], p[1], p[2], 0xFF7A2418);
            for (const auto& p : parts) puff(cell, p[0] - 1, p[1] - 1, p[2] - 2, 0xFFC8481C);
            puff(cell, cx, cy, 9, 0xFFC8481C);
            for (const auto& p : parts) puff(cell, p[0] - 2, p[1] - 2, p[2] - 5, 0xFFF09030);
            puff(cell, cx - 1, cy - 1, 5, 0xFFF8B048);
            for (const auto& [a, s] : debris)
                cell.fill(static_cast<int>(cx + 21 * s * std::cos(a)),
                          static_cast<int>(cy + 21 * s * std::sin(a)), 1, 1, 0xFFF0A040);
            break;
        }
        default: {
            // Smoke thins out, then the faint scorch that stays on the board.
            const int alpha = f == 4 ? 0xC8 : f == 5 ? 0x8C : f == 6 ? 0x50 : 0;
            if (f < 7) {
                // Billows drawn solid on their own layer, then laid down thinned as one cloud.
                Dice smoke(40);
                Canvas cloud(48, 48);
                for (int i = 0; i < 7; ++i) {
                    const double a = i * 2 * M_PI / 7 + smoke.between(-0.4, 0.4);
                    const double d = smoke.between(4, 12) + 2 * (f - 4);
                    const double px = cx + d * std::cos(a), py = cy + d * std::sin(a) - 2 * (f - 4);
                    puff(cloud, px, py, 7 + f - 4, f == 4 ? 0xFF5A5458 : 0xFF6E6A70);
                    puff(cloud, px - 2, py - 2, 4 + f - 4, f == 4 ? 0xFF747078 : 0xFF86828A);
                }
                cairo_set_source_surface(cell.cr(), cloud.surface(), 0, 0);
                cairo_paint_with_alpha(cell.cr(), alpha / 255.0);
                if (f == 4)
                    for (int i = 0; i < 5; ++i)
                        cell.fill(static_cast<int>(cx + 14 * std::cos(debris[i].first)),
                                  static_cast<int>(cy + 14 * std::sin(debris[i].first)), 1, 1,
                                  0xFFFFB040);
            } else {
                // A faint soot mark over the cell that stays for the rest of the run.
                Dice scorch(9);
                Canvas soot(48, 48);
                for (int i = 0; i < 9; ++i) {
                    const double a = scorch.between(0, 2 * M_PI);
                    const double d = scorch.between(3, 10);
                    puff(soot, cx + d * std::cos(a), cy + d * std::sin(a), scorch.between(3, 6),
                         0xFF141010);
                }
                for (int i = 0; i < 10; ++i) {
                    const double a = scorch.between(0, 2 * M_PI);
                    const double d = scorch.between(13, 18);
                    soot.fill(static_cast<int>(cx + d * std::cos(a)),
                              static_cast<int>(cy + d * std::sin(a)), 1, 1, 0xFF141010);
                }
                cairo_set_source_surface(cell.cr(), soot.surface(), 0, 0);
                cairo_paint_with_alpha(cell.cr(), 0.35);
            }
        }
        }
        c.draw(cell, 0, 0, 48, 48, 48 * f, 0);
    }
}

// "GOAL" in bold 6 by 7 letters with two-pixel strokes.
const std::vector<std::string>& goalWord() {
    static const std::vector<std::string> rows = {
        ".####...####....##...##....", "##.....##..##..####..##....", "##.....##..##.##..##.##....",
        "##.###.##..##.##..##.##....", "##..##.##..##.######.##....", "##..##.##..##.##..##.##....",
        ".####...####..##..##.######",
    };
    return rows;
}

// The goal line as a bold banner across the ten columns: a checkered edge above and
// below that marches a pixel a frame, a red band between with "GOAL" twice in cream,
// a dark rim, a shine that crosses the band once a turn, and motes rising under it.
void paintGoalLine(Canvas& c) {
    Dice dice(21);
    std::array<std::pair<int, int>, 12> motes{};
    for (auto& m : motes) m = {dice.range(2, 157), dice.range(0, 9)};
    constexpr Argb red = 0xFFB8302C, redDeep = 0xFF7A1C20, creamInk = 0xFFFFF2D0;
    for (int f = 0; f < 10; ++f) {
        const int x0 = 160 * f;
        Canvas cell(160, 320);
        cell.fill(0, 0, 160, 20, ink::Outline);
        for (int x = 0; x < 160; ++x)
            for (int y = 1; y < 19; ++y) {
                const bool edge = y < 4 || y > 15;
                const bool dark = (((x + f) / 3) + ((y - 1) / 3)) % 2 == 0;
                cell.set(x, y, edge ? (dark ? 0xFF1A2428 : creamInk) : (y > 13 ? redDeep : red));
            }
        for (const int wx : {27, 107})
            stamp(cell, wx, 6, goalWord(), [&](char) { return creamInk; });
        shine(cell, 0, 4, 160, 12, -20.0 + f * 20, 4, 0.45);
        // A glow under the banner, in two dithered steps rather than blending.
        for (int y = 20; y < 30; ++y)
            for (int x = 0; x < 160; ++x)
                if (((x + y) % 2 == 0 && y < 24) || ((x + 2 * y) % 4 == 0))
                    cell.set(x, y, y < 24 ? ink::Amber : ink::Gold);
        // Motes rise from the banner and fade, each on its own phase.
        for (const auto& [mx, phase] : motes) {
            const int t = (f + phase) % 10;
            const int y = 32 + 2 * t;
            cell.set(mx, y, t < 5 ? 0xFFFFF8D0 : ink::Gold);
            if (t < 4) cell.set(mx, y + 1, ink::Amber);
        }
        c.draw(cell, 0, 0, 160, 320, x0, 0);
    }
}

// --- title prompt, game over, clear -----------------------------------------

void paintPress(Canvas& c, const ArtKit& kit) {
    const GlyphMask press = textMask(kit.unifont, "PRESS", true);
    const GlyphMask enter = textMask(kit.unifont, "ENTER", true);
    for (int f = 0; f < 11; ++f) {
        Canvas cell(176, 96);
        centredTitle(cell, press, 0, 176, 12, 3, 2, CreamRows, 96);
        centredTitle(cell, enter, 0, 176, 48, 3, 2, CreamRows, 96);
        if (f > 0) shine(cell, 0, 0, 176, 96, -30 + 22.0 * f, 9);
        if (f >= 3 && f <= 8) {
            sparkle(cell, 18 + f * 16, 14 + (f % 3) * 30, f % 2 ? 2 : 1, ink::White);
        }
        c.draw(cell, 0, 0, 176, 96, 176 * f, 0);
    }
}

// "GAME OVER" in the bold rimmed face of CLEAR!, PRESS ENTER and RANKING:
// cream letters warming to gold with a dark rim, on a dark band that fades in
// under them (the ending is drawn over the red danger tint, where red letters
// would sink into the red). Each letter has its own slot, a dark recess, and
// drops into it from the slot's top edge, so no letter ever crosses another.
constexpr int SlotW = 30, SlotH = 40;

// The letters drawn by hand in two-pixel strokes, as the bold face is, so the
// M keeps its middle.
GlyphMask gameOverLetter(char letter) {
    static const std::map<char, std::vector<std::string>> letters{
        {'G',
         {".######.", "##....##", "##......", "##......", "##.#####", "##....##", "##....##",
          "##....##", "##....##", ".######."}},
        {'A',
         {"..####..", ".##..##.", "##....##", "##....##", "##....##", "########", "##....##",
          "##....##", "##....##", "##....##"}},
        {'M',
         {"##....##", "###..###", "########", "##.##.##", "##.##.##", "##....##", "##....##",
          "##....##", "##....##", "##....##"}},
        {'E',
         {"########", "##......", "##......", "##......", "#######.", "##......", "##......",
          "##......", "##......", "########"}},
        {'O',
         {".######.", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##",
          "##....##", "##....##", ".######."}},
        {'V',
         {"##....##", "##....##", "##....##", "##....##", "##....##", ".##..##.", ".##..##.",
          "..####..", "..####..", "...##..."}},
        {'R',
         {"#######.", "##....##", "##....##", "##....##", "#######.", "##.##...", "##..##..",
          "##...##.", "##....##", "##....##"}},
    };
    const auto& rows = letters.at(letter);
    GlyphMask m;
    m.width = 8;
    m.height = static_cast<int>(rows.size());
    for (const auto& row : rows)
        for (const char ch : row) m.on.push_back(ch == '#' ? 1 : 0);
    return m;
}

// The slot of letter `k` (0-3 GAME, 4-7 OVER) in the cell.
std::pair<int, int> slotAt(int k) { return {17 + 32 * (k % 4), k < 4 ? 5 : 51}; }

// How far above its rest letter `k` is at frame `f` (negative: not yet in).
int letterDrop(int k, int f) {
    const int t = f - (2 + 4 * k);
    if (t < 0) return -1;
    if (t < 6) {
        const double u = 1.0 - t / 6.0;
        return static_cast<int>(SlotH * u * u);
    }
    if (t < 12) return static_cast<int>(std::sin((t - 6) / 6.0 * M_PI) * 6 / (1 + (t - 6) / 3));
    return 0;
}

void paintGameOver(Canvas& c) {
    const std::string text = "GAMEOVER";
    for (int f = 0; f < 47; ++f) {
        Canvas cell(160, 96);
        const int bandAlpha = std::min(0xC8, f * 0x19);
        if (bandAlpha > 0) {
            fillRoundRect(cell, 2.5, 0.5, 155, 95, 8, withAlpha(ink::Outline, bandAlpha));
            fillRoundRect(cell, 4.5, 2.5, 151, 91, 6, withAlpha(0xFF2A0C0C, bandAlpha));
        }
        for (int k = 0; k < 8; ++k) {
            const auto [sx, sy] = slotAt(k);
            if (f >= 2 + 4 * k - 2) {  // the slot shows just before its letter comes
                cell.fill(sx, sy, SlotW, SlotH, withAlpha(0xFF140606, 0xB0));
                cell.fill(sx, sy + SlotH - 1, SlotW, 1, withAlpha(0xFF6A3020, 0xC0));
            }
            const int drop = letterDrop(k, f);
            if (drop < 0) continue;
            Canvas slot(SlotW, SlotH);
            const GlyphMask m = gameOverLetter(text[static_cast<std::size_t>(k)]);
            drawMask(slot, m, 3, 5 - drop, 3, 3, [](int row) {
                return mix(0xFFFFFFF4, 0xFFF4B850, std::clamp((row - 1) / 8.0, 0.0, 1.0));
            });
            slot.outline(ink::Outline, true);
            if (f >= 42 && f <= 45) shine(slot, 0, 0, SlotW, SlotH, -20 + (f - 42) * 60.0 - sx, 14);
            cell.draw(slot, 0, 0, SlotW, SlotH, sx, sy);
        }
        c.draw(cell, 0, 0, 160, 96, 160 * f, 0);
    }
}

// Lays the opaque pixels of `src` on `dst` where a 4x4 ordered pattern lets
// through `coverage` of them: pixel art's see-through, with no blended colours.
void dithered(Canvas& dst, const Canvas& src, double coverage) {
    static const int Order[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if ((src.get(x, y) >> 24) && (Order[y & 3][x & 3] + 0.5) / 16.0 < coverage)
                dst.set(x, y, src.get(x, y) | 0xFF000000u);
}

// Rays from (cx, cy), laid dithered at `coverage`.
void burstRays(Canvas& c, double cx, double cy, double r0, double r1, int count, double turn,
               Argb colour, double coverage) {
    Canvas rays(c.width(), c.height());
    for (int i = 0; i < count; ++i) {
        const double a = turn + i * 2 * M_PI / count;
        fillPolygon(rays,
                    {{cx + r0 * std::cos(a - 0.08), cy + r0 * std::sin(a - 0.08)},
                     {cx + r1 * std::cos(a), cy + r1 * std::sin(a)},
                     {cx + r0 * std::cos(a + 0.08), cy + r0 * std::sin(a + 0.08)}},
                    colour);
    }
    dithered(c, rays, coverage);
}

// The settled clear title that both clear sheets share.
// The title is rimmed on its own, so the rays behind it keep no rim.
void clearTitle(Canvas& cell, const ArtKit& kit, double rayTurn, double rays) {
    if (rays > 0) burstRays(cell, 88, 48, 20, 86, 12, rayTurn, 0xFFFFE8A0, rays);
    Canvas title(176, 96);
    const GlyphMask m = textMask(kit.unifont, "CLEAR!", true);
    centredTitle(title, m, 0, 176, 30, 3, 2, GoldRows, 96);
    cell.draw(title, 0, 0, 176, 96, 0, 0);
}

void paintClearBurst(Canvas& c, const ArtKit& kit) {
    for (int f = 0; f < 7; ++f) {
        Canvas cell(176, 96);
        if (f <= 2) {
            const double r = 8 + 16 * f;
            Canvas ring(176, 96);
            ringEllipse(ring, 88, 48, r * 1.6, r, 4, 0xFFFFF4C0);
            dithered(cell, ring, 1.0 - 0.2 * f);
            fillCircle(cell, 88, 48, 10 - 3 * f, ink::White);
            burstRays(cell, 88, 48, r * 0.5, r * 1.6 + 6, 8, f * 0.2, ink::White, 0.75);
        }
        if (f >= 2) {
            clearTitle(cell, kit, 0.05 * f, f == 2 ? 0 : 0.3);
            if (f == 2 || f == 3)
                shine(cell, 0, 0, 176, 96, 100, 200,
                      f == 2 ? 0.9 : 0.5);  // flash as the title lands
        }
        if (f >= 4)
            for (int i = 0; i < 4; ++i)
                sparkle(cell, 20 + 44 * i + 6 * (f - 4), i % 2 ? 20 : 76, 2, ink::White);
        c.draw(cell, 0, 0, 176, 96, 176 * f, 0);
    }
}

void paintClearLoop(Canvas& c, const ArtKit& kit) {
    for (int f = 0; f < 23; ++f) {
        Canvas cell(176, 96);
        const double phase = f / 23.0;
        clearTitle(cell, kit, 0.3 + phase * 2 * M_PI / 12, 0.3);
        shine(cell, 0, 0, 176, 96, -40 + 260 * phase, 8, 0.6);
        for (int i = 0; i < 6; ++i) {
            const double a = 2 * M_PI * (phase + i / 6.0);
            const int x = 88 + static_cast<int>(76 * std::cos(a));
            const int y = 48 + static_cast<int>(38 * std::sin(a));
            sparkle(cell, x, y, (f + i) % 3 == 0 ? 2 : 1, i % 2 ? 0xFFFFF0B0 : ink::White);
        }
        c.draw(cell, 0, 0, 176, 96, 176 * f, 0);
    }
}

// --- how-to-play card -------------------------------------------------------

// Key labels drawn small (5 by 7), so a key fits beside its answer on the card.
const std::map<std::string, std::vector<std::string>> KeyGlyphs{
    {"Z", {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {"X", {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {"C", {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {"SHIFT", {"..#..", ".#.#.", "#...#", "##.##", ".#.#.", ".#.#.", ".###."}},
    {"LEFT", {".....", "..#..", ".#...", "#####", ".#...", "..#..", "....."}},
    {"RIGHT", {".....", "..#..", "...#.", "#####", "...#.", "..#..", "....."}},
};

// A key 12 pixels wide: its cap, raised or pressed down, and its label.
void keyCap(Canvas& c, int x, int y, const std::string& key, bool down) {
    const int dy = down ? 2 : 0;
    fillRoundRect(c, x + 0.5, y + 0.5, 12, 14, 3, ink::Outline);
    if (!down) fillRoundRect(c, x + 1.5, y + 3.5, 10, 10, 2, 0xFF9A8C70);
    fillRoundRect(c, x + 1.5, y + 1.5 + dy, 10, 10, 2, down ? 0xFFFFE6A0 : ink::Cream);
    stamp(c, x + 4, y + 3 + dy, KeyGlyphs.at(key), [](char) { return 0xFF283040u; });
}

// A move's name under its row, centred, in the cream of the card's labels.
void label(Canvas& c, const std::string& text, int inkTop, const ArtKit& kit) {
    const GlyphMask m = textMask(kit.unifont, text, false);
    int top = 0;
    while (top < m.height && [&] {
        for (int x = 0; x < m.width; ++x)
            if (m.at(x, top)) return false;
        return true;
    }())
        ++top;
    const int w = m.right() - m.left() + 1;
    drawMask(c, m, (64 - w) / 2 - m.left(), inkTop - top, 1, 1,
             [top](int row) { return mix(0xFFFFF6DC, 0xFFF0C060, (row - top) / 9.0); });
}

void tile(Canvas& c, const Canvas& cells, int t, int x, int y) {
    c.draw(cells, 16 * t, 0, 16, 16, x, y);
}

// A short sparkle at the corners of the cell that just changed.
void changed(Canvas& c, int x, int y) {
    for (const auto& [dx, dy] : {std::pair{-2, -2}, {17, -2}, {-2, 17}, {17, 17}})
        c.fill(x + dx, y + dy, 1, 1, 0xFFFFE6A0);
}

// The window on the right of a row, where the board answers the keys.
constexpr int AnswerX = 44;

// Open and flag: Z goes down and the cell opens to a count; then X goes down
// and the next cell gets a flag.
void openAndFlag(Canvas& card, const Canvas& cells, int g, const ArtKit& kit) {
    const std::array<int, 2> rowTop{3, 31};
    const std::array<const char*, 2> keys{"Z", "X"};
    const std::array<const char*, 2> names{"OPEN", "FLAG"};
    for (int r = 0; r < 2; ++r) {
        const int press = 2 + 4 * r;  // the key is down on this cell and the next
        const bool down = g == press || g == press + 1;
        keyCap(card, 16, rowTop[r], keys[r], down);
        stamp(card, 31, rowTop[r] + 3, {".....#..", "......#.", "########", "......#.", ".....#.."},
              [](char) { return 0xFFB0A488u; });  // an arrow to the answer
        const int answer = g < press ? 0 : down ? 7 : r == 0 ? 9 : 2;
        tile(card, cells, answer, AnswerX, rowTop[r]);
        if (g >= press && g < press + 4) changed(card, AnswerX, rowTop[r]);
        label(card, names[r], rowTop[r] + 16, kit);
    }
}

// Rotate and fast: with Shift held, the left arrow slides the row one cell
// left and the right arrow back; then C held sends the rows up fast.
void rotateAndFast(Canvas& card, const Canvas& cells, int g, const ArtKit& kit) {
    const bool shift = g >= 1 && g <= 8;
    const bool left = g == 2 || g == 3;
    const bool right = g == 6 || g == 7;
    keyCap(card, 5, 3, "SHIFT", shift);
    keyCap(card, 18, 3, "LEFT", left);
    keyCap(card, 30, 3, "RIGHT", right);
    // A row of three cells seen through the window, shifted by `slide` pixels.
    const int slide = g < 2 ? 0 : g < 4 ? 8 * (g - 1) : g < 6 ? 16 : g < 8 ? 16 - 8 * (g - 5) : 0;
    Canvas row(16, 16);
    for (int k = 0; k < 3; ++k) tile(row, cells, std::array{9, 2, 11}[k], 16 * k - slide, 0);
    card.draw(row, 0, 0, 16, 16, AnswerX, 3);
    label(card, "ROTATE", 19, kit);

    const bool fast = g >= 9;
    keyCap(card, 16, 31, "C", fast);
    // Rows going up through the window, a pixel a cell, then six while C is held.
    const int climb = g < 9 ? g : 9 + 6 * (g - 9);
    Canvas column(16, 16);
    for (int k = 0; k < 3; ++k) tile(column, cells, k % 2 == 0 ? 8 : 0, 0, 16 * k - climb % 32);
    card.draw(column, 0, 0, 16, 16, AnswerX, 31);
    if (fast)  // speed lines beside the rows
        for (int k = 0; k < 3; ++k) card.fill(33 + 3 * k, 33 + 3 * (k % 2), 1, 7, 0xFFFFE6A0);
    label(card, "FAST", 47, kit);
}

// The card teaches the four moves two to a panel, each panel held for 13
// cells (just over a second at five ticks a cell): open and flag, then rotate
// and fast. Within its cells each key goes down and the board answers.
void paintHowToPlay(Canvas& c, const ArtKit& kit) {
    Canvas cells(288, 16);
    paintNightCells(cells);
    constexpr int cellsPerPanel = 13;
    for (int f = 0; f < 26; ++f) {
        Canvas card(64, 64);
        fillRoundRect(card, 0.5, 0.5, 63, 63, 6, ink::Outline);
        fillRoundRect(card, 1.5, 1.5, 61, 61, 5, ink::CreamShade);
        fillRoundRect(card, 3.5, 3.5, 57, 57, 4, ink::Night);
        card.fill(6, 29, 52, 1, 0xFF2E5258);  // the line between the two moves
        if (f < cellsPerPanel)
            openAndFlag(card, cells, f, kit);
        else
            rotateAndFast(card, cells, f - cellsPerPanel, kit);
        c.draw(card, 0, 0, 64, 64, 64 * f, 0);
    }
}

}  // namespace

void addAnimationArt(ArtBook& book) {
    book["ranking_normal.png"] = [](Canvas& c, const SheetLayout&, const ArtKit& kit) {
        paintRankingHeader(c, kit);
    };
    book["ani_ranking.png"] = [](Canvas& c, const SheetLayout&, const ArtKit& kit) {
        paintNameEntryHeader(c, kit);
    };
    book["rankin.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) { paintRowMarker(c); };
    book["cursor3.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) { paintCursor(c); };
    book["explosion.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) { paintExplosion(c); };
    book["ani_clear.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) { paintGoalLine(c); };
    book["ani_press.png"] = [](Canvas& c, const SheetLayout&, const ArtKit& kit) {
        paintPress(c, kit);
    };
    book["ani_gameOver.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintGameOver(c);
    };
    book["clear-Sheet_1.png"] = [](Canvas& c, const SheetLayout&, const ArtKit& kit) {
        paintClearBurst(c, kit);
    };
    book["clear-Sheet_2.png"] = [](Canvas& c, const SheetLayout&, const ArtKit& kit) {
        paintClearLoop(c, kit);
    };
    book["HowToPlay-Sheet.png"] = [](Canvas& c, const SheetLayout&, const ArtKit& kit) {
        paintHowToPlay(c, kit);
    };
}

}  // namespace qm::resgen
