// The animation sheets: the ranking headers and row marker, the board cursor,
// explosions, the goal line, the title prompt, the game-over and clear titles,
// and the how-to-play card. Each sheet is one row of cells; every cell is drawn
// from its frame number, so the motion follows the frame maps the game plays.
#include "pictures/PixelArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qm::resgen {

namespace {

std::function<Argb(int)> rows(Argb top, Argb bottom) {
    return [=](int row) { return mix(top, bottom, std::clamp((row - 3) / 10.0, 0.0, 1.0)); };
}

const auto creamRows = rows(0xFFFFFCF0, 0xFFE8C480);
const auto goldRows = rows(0xFFFFF4C0, 0xFFE89A28);
const auto coralRows = rows(0xFFFFD8C0, 0xFFD8402C);
const auto skyRows = rows(0xFFE8FAFF, 0xFF5AA8E8);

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
    c.set(x, y, ink::white);
}

// --- ranking header and marker ---------------------------------------------

void plate(Canvas& c, int x, int w, int h, Argb body) {
    fillRoundRect(c, x + 2.5, 4.5, w - 5, h - 9, 6, ink::outline);
    fillRoundRect(c, x + 3.5, 5.5, w - 7, h - 11, 5, ink::creamShade);
    fillRoundRect(c, x + 5.5, 7.5, w - 11, h - 15, 4, body);
    c.fill(x + 10, 9, w - 20, 1, mix(body, ink::white, 0.25));
}

// Gold studs at both ends: the mark shared by the two ranking plates.
void plateStuds(Canvas& c) {
    for (int side = 0; side < 2; ++side) {
        const int x = side == 0 ? 18 : 213;
        fillCircle(c, x, 24, 7, ink::outline);
        fillCircle(c, x, 24, 6, ink::gold);
        fillCircle(c, x - 1, 23, 3, 0xFFFFE8A0);
    }
}

void paintRankingHeader(Canvas& c, const ArtKit& kit) {
    plate(c, 0, 232, 48, withAlpha(ink::night, 0xE8));
    const GlyphMask m = textMask(kit.unifont, "RANKING", true);
    centredTitle(c, m, 0, 232, 8, 3, 2, goldRows, 48);
    plateStuds(c);
}

// The same plate as "RANKING" (night body, gold studs, gold letters), so the two
// headers read as one family; here the letters hop one after another, then a shine sweeps.
void paintNameEntryHeader(Canvas& c, const ArtKit& kit) {
    const std::string text = "NEW RECORD!";
    for (int f = 0; f < 15; ++f) {
        Canvas cell(232, 48);
        plate(cell, 0, 232, 48, withAlpha(ink::night, 0xE8));
        plateStuds(cell);
        Canvas letters(232, 48);
        for (int k = 0; k < static_cast<int>(text.size()); ++k) {
            const GlyphMask one =
                textMask(kit.unifont, text.substr(static_cast<std::size_t>(k), 1), true);
            const int hop = (f >= 1 && f - 1 >= k / 2 && f - 1 < k / 2 + 2) ? -3 : 0;
            drawMask(letters, one, 27 + 16 * k, 8 + hop, 2, 2, goldRows);
        }
        letters.outline(ink::outline, true);
        if (f >= 8) shine(letters, 20, 6, 196, 36, (f - 8) * 36.0 - 10, 8);
        cell.draw(letters, 0, 0, 232, 48, 0, 0);
        if (f >= 1 && f <= 6) sparkle(cell, 34 + f * 28, 9 + (f % 2) * 30, 2, ink::white);
        c.draw(cell, 0, 0, 232, 48, 232 * f, 0);
    }
}

void paintRowMarker(Canvas& c) {
    for (int f = 0; f < 12; ++f) {
        const int x = 16 * f;
        const int trail = std::max(0, 8 - f);  // speed lines shrink as the marker slides in
        for (int k = 0; k < 3 && trail > 0; ++k)
            c.fill(x + 1 + k, 5 + 3 * k, std::min(trail, 7 - k), 1, withAlpha(ink::cream, 0x90));
        const Argb body = f % 4 < 2 ? ink::amber : 0xFFFFD070;
        stamp(c, x + 7, 3,
              {"oo.......", "oAo......", "oAAo.....", "oAAAo....", "oAAAAo...", "oAAAAo...",
               "oAAAo....", "oAAo.....", "oAo......", "oo......."},
              [body](char ch) { return ch == 'A' ? body : ink::outline; });
        c.set(x + 8, 5, ink::white);
    }
}

// --- board cursor, explosions, goal line -----------------------------------

void paintCursor(Canvas& c) {
    // Brackets around the centre cell (16..32); cell 2 the widest pulse, cell 0 at rest.
    for (int f = 0; f < 3; ++f) {
        const int x = 48 * f;
        const int d = 1 + 2 * f;
        const Argb body = f == 2 ? 0xFFFFFFFF : f == 1 ? 0xFFFFF0C8 : ink::amber;
        c.fill(x + 16, 16, 16, 16, withAlpha(ink::white, f == 2 ? 0x40 : 0x24));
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
        c.outline(ink::outline, false, x, 0, 48, 48);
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

void paintGoalLine(Canvas& c) {
    Dice dice(21);
    std::array<std::pair<int, int>, 12> motes{};
    for (auto& m : motes) m = {dice.range(2, 157), dice.range(0, 9)};
    for (int f = 0; f < 10; ++f) {
        const int x0 = 160 * f;
        // Soft glow below the line, fading within 24 px.
        for (int y = 6; y < 30; ++y)
            c.fill(x0, y, 160, 1,
                   withAlpha(ink::gold, static_cast<int>(0x60 * (1.0 - (y - 6) / 24.0))));
        // The checkered band itself, marching one pixel a frame (period 10 px).
        for (int x = 0; x < 160; ++x)
            for (int y = 0; y < 6; ++y) {
                const bool dark = (((x + f) / 5) + (y / 3)) % 2 == 0;
                c.set(x0 + x, y, dark ? 0xFF1A2428 : 0xFFFFF6D8);
            }
        c.fill(x0, 6, 160, 1, ink::amber);
        c.fill(x0, 7, 160, 1, withAlpha(ink::amber, 0x90));
        // Motes rise from the line and fade, each on its own phase.
        for (const auto& [mx, phase] : motes) {
            const int t = (f + phase) % 10;
            const int y = 9 + 2 * t;
            c.set(x0 + mx, y, withAlpha(0xFFFFF8D0, 0xFF - t * 22));
            if (t < 4) c.set(x0 + mx, y + 1, withAlpha(ink::gold, 0xC0 - t * 30));
        }
    }
}

// --- title prompt, game over, clear -----------------------------------------

void paintPress(Canvas& c, const ArtKit& kit) {
    const GlyphMask press = textMask(kit.unifont, "PRESS", true);
    const GlyphMask enter = textMask(kit.unifont, "ENTER", true);
    for (int f = 0; f < 11; ++f) {
        Canvas cell(176, 96);
        centredTitle(cell, press, 0, 176, 12, 3, 2, creamRows, 96);
        centredTitle(cell, enter, 0, 176, 48, 3, 2, creamRows, 96);
        if (f > 0) shine(cell, 0, 0, 176, 96, -30 + 22.0 * f, 9);
        if (f >= 3 && f <= 8) {
            sparkle(cell, 18 + f * 16, 14 + (f % 3) * 30, f % 2 ? 2 : 1, ink::white);
        }
        c.draw(cell, 0, 0, 176, 96, 176 * f, 0);
    }
}

// Cream letters with a heavy dark rim on a dark band that fades in under them: the ending
// is drawn over the red danger tint, where red letters would sink into the red.
void paintGameOver(Canvas& c, const ArtKit& kit) {
    const std::string text = "GAMEOVER";
    const auto letterRows = rows(0xFFFFFFF4, 0xFFF4C870);
    for (int f = 0; f < 47; ++f) {
        Canvas cell(160, 96);
        const int bandAlpha = std::min(0xC8, f * 0x19);
        if (bandAlpha > 0) {
            fillRoundRect(cell, 2.5, 0.5, 155, 95, 8, withAlpha(ink::outline, bandAlpha));
            fillRoundRect(cell, 4.5, 2.5, 151, 91, 6, withAlpha(0xFF2A0C0C, bandAlpha));
        }
        Canvas letters(160, 96);
        for (int k = 0; k < 8; ++k) {
            const int start = 2 + 4 * k;
            const int t = f - start;
            if (t < 0) continue;
            int dy = 0;
            if (t < 6) {
                const double u = 1.0 - t / 6.0;
                dy = -static_cast<int>(80 * u * u);
            } else if (t < 12) {
                dy = -static_cast<int>(std::sin((t - 6) / 6.0 * M_PI) * 8 / (1 + (t - 6) / 3));
            }
            const GlyphMask m =
                textMask(kit.unifont, text.substr(static_cast<std::size_t>(k), 1), false);
            const int col = k % 4;
            const int x = 18 + 32 * col - m.left() * 3 + (28 - inkWidth(m, 3)) / 2;
            const int y = (k < 4 ? -3 : 43) + dy;
            drawMask(letters, m, x + 2, y + 2, 3, 3,
                     [](int) { return 0xFF140404; });  // heavy drop shadow
            drawMask(letters, m, x + 1, y, 3, 3, letterRows);
            drawMask(letters, m, x, y, 3, 3, letterRows);
        }
        letters.outline(ink::outline, true, 0, 0, 160, 96);
        letters.outline(withAlpha(ink::outline, 0xA0), false, 0, 0, 160, 96);
        if (f >= 42 && f <= 45) shine(letters, 0, 0, 160, 96, -20 + (f - 42) * 60.0, 14, 0.8);
        cell.draw(letters, 0, 0, 160, 96, 0, 0);
        c.draw(cell, 0, 0, 160, 96, 160 * f, 0);
    }
}

void burstRays(Canvas& c, double cx, double cy, double r0, double r1, int count, double turn,
               Argb colour) {
    for (int i = 0; i < count; ++i) {
        const double a = turn + i * 2 * M_PI / count;
        fillPolygon(c,
                    {{cx + r0 * std::cos(a - 0.08), cy + r0 * std::sin(a - 0.08)},
                     {cx + r1 * std::cos(a), cy + r1 * std::sin(a)},
                     {cx + r0 * std::cos(a + 0.08), cy + r0 * std::sin(a + 0.08)}},
                    colour);
    }
}

// The settled clear title that both clear sheets share.
void clearTitle(Canvas& cell, const ArtKit& kit, double rayTurn, int rayAlpha) {
    if (rayAlpha > 0) burstRays(cell, 88, 48, 20, 86, 12, rayTurn, withAlpha(0xFFFFE8A0, rayAlpha));
    const GlyphMask m = textMask(kit.unifont, "CLEAR!", true);
    centredTitle(cell, m, 0, 176, 30, 3, 2, goldRows, 96);
}

void paintClearBurst(Canvas& c, const ArtKit& kit) {
    for (int f = 0; f < 7; ++f) {
        Canvas cell(176, 96);
        if (f <= 2) {
            const double r = 8 + 16 * f;
            ringEllipse(cell, 88, 48, r * 1.6, r, 4, withAlpha(0xFFFFF4C0, 0xFF - 50 * f));
            fillCircle(cell, 88, 48, 10 - 3 * f, ink::white);
            burstRays(cell, 88, 48, r * 0.5, r * 1.6 + 6, 8, f * 0.2, withAlpha(ink::white, 0xC0));
        }
        if (f >= 2) {
            clearTitle(cell, kit, 0.05 * f, f == 2 ? 0 : 0x50);
            if (f == 2 || f == 3)
                shine(cell, 0, 0, 176, 96, 100, 200,
                      f == 2 ? 0.9 : 0.5);  // flash as the title lands
        }
        if (f >= 4)
            for (int i = 0; i < 4; ++i)
                sparkle(cell, 20 + 44 * i + 6 * (f - 4), i % 2 ? 20 : 76, 2, ink::white);
        c.draw(cell, 0, 0, 176, 96, 176 * f, 0);
    }
}

void paintClearLoop(Canvas& c, const ArtKit& kit) {
    for (int f = 0; f < 23; ++f) {
        Canvas cell(176, 96);
        const double phase = f / 23.0;
        clearTitle(cell, kit, 0.3 + phase * 2 * M_PI / 12, 0x50);
        shine(cell, 0, 0, 176, 96, -40 + 260 * phase, 8, 0.6);
        for (int i = 0; i < 6; ++i) {
            const double a = 2 * M_PI * (phase + i / 6.0);
            const int x = 88 + static_cast<int>(76 * std::cos(a));
            const int y = 48 + static_cast<int>(38 * std::sin(a));
            sparkle(cell, x, y, (f + i) % 3 == 0 ? 2 : 1, i % 2 ? 0xFFFFF0B0 : ink::white);
        }
        c.draw(cell, 0, 0, 176, 96, 176 * f, 0);
    }
}

// --- how-to-play card -------------------------------------------------------

void keyCap(Canvas& c, int x, int y, int w, const std::string& label, bool down,
            const ArtKit& kit) {
    const int dy = down ? 2 : 0;
    fillRoundRect(c, x + 0.5, y + 0.5, w, 18, 3, ink::outline);
    if (!down) fillRoundRect(c, x + 1.5, y + 3.5, w - 2, 14, 2, 0xFF9A8C70);
    fillRoundRect(c, x + 1.5, y + 1.5 + dy, w - 2, 14, 2, down ? 0xFFD8CCB0 : ink::cream);
    const GlyphMask m = textMask(kit.unifont, label, false);
    drawMask(c, m, x + (w - 8 * static_cast<int>(label.size())) / 2 + 1, y + dy, 1, 1,
             [](int) { return 0xFF283040; });
}

void label(Canvas& c, const std::string& text, const ArtKit& kit) {
    const GlyphMask m = textMask(kit.unifont, text, false);
    const int w = m.right() - m.left() + 1;
    drawMask(c, m, (64 - w) / 2 - m.left(), 44, 1, 1,
             [](int row) { return mix(0xFFFFF6DC, 0xFFF0C060, row / 14.0); });
}

void tile(Canvas& c, const Canvas& cells, int t, int x, int y) {
    c.draw(cells, 16 * t, 0, 16, 16, x, y);
}

// The card shows the two moves a new player needs first, each held for 13 cells (just over a
// second at five ticks a cell): Z opens a cell, X flags one. Within its cells the key goes
// down once and the cell answers, then the result stays long enough to be read.
void paintHowToPlay(Canvas& c, const ArtKit& kit) {
    Canvas cells(288, 16);
    paintNightCells(cells);
    constexpr int cellsPerMove = 13;
    for (int f = 0; f < 26; ++f) {
        Canvas card(64, 64);
        fillRoundRect(card, 0.5, 0.5, 63, 63, 6, ink::outline);
        fillRoundRect(card, 1.5, 1.5, 61, 61, 5, ink::creamShade);
        fillRoundRect(card, 3.5, 3.5, 57, 57, 4, ink::night);
        const bool flagMove = f >= cellsPerMove;
        const int g = f % cellsPerMove;
        const bool down = g == 4 || g == 5;
        keyCap(card, 22, 3, 20, flagMove ? "X" : "Z", down, kit);
        // The answer: a pressed cell while the key is down, then the number or the flag.
        const int answer = g < 4 ? 0 : down ? 7 : flagMove ? 2 : 9;
        tile(card, cells, 0, 8, 23);
        tile(card, cells, answer, 24, 23);
        tile(card, cells, 0, 40, 23);
        if (g >= 4 && g < 8)  // a short sparkle where the cell changed
            for (const auto& [dx, dy] : {std::pair{-2, -2}, {17, -2}, {-2, 17}, {17, 17}})
                card.fill(24 + dx, 23 + dy, 1, 1, 0xFFFFE6A0);
        label(card, flagMove ? "FLAG" : "OPEN", kit);
        card.outline(ink::outline, false, 4, 40, 56, 20);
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
    book["ani_gameOver.png"] = [](Canvas& c, const SheetLayout&, const ArtKit& kit) {
        paintGameOver(c, kit);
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
