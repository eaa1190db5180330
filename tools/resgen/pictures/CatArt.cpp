// The cat beside the board, in nine layered sheets: the glowing ring (back and
// front halves, turning over 16 frames), the sitting body with its light
// shimmer, the chest strip whose four rows read the lives, the head with
// twitching ears, and the brows, eyes and mouths of its expressions.
// Cell geometry follows where the game draws each part: the head cell at
// (124, 0) of the body cell, brows and eyes at head + (12, 19), the mouth at
// head + (12, 51), the chest strip at (118, 65).
#include "pictures/PixelArt.h"

#include <array>
#include <cmath>

namespace qm::resgen {

namespace {

namespace fur {
constexpr Argb Coat = 0xFFC9D3E3;
constexpr Argb Shade = 0xFF9EABC4;
constexpr Argb Stripe = 0xFF7A88A4;
constexpr Argb Belly = 0xFFF6EEDC;
constexpr Argb Line = 0xFF1C2232;
constexpr Argb Pink = 0xFFEBA0AC;
constexpr Argb Blush = 0x90F08898;
constexpr Argb Brow = 0xFF343C52;
constexpr Argb Eye = 0xFF1E2636;
constexpr Argb Iris = 0xFF3C8C7C;
}  // namespace fur

// Where the ring lies in the 256 x 256 cell: around the cat's waist.
constexpr double RingX = 152, RingY = 150, RingRx = 100, RingRy = 28;

// One half of the ring for frame f: the back half (upper arc) dimmer, the front brighter.
void paintRing(Canvas& c, bool front) {
    for (int f = 0; f < 16; ++f) {
        Canvas cell(256, 256);
        const double from = front ? 0 : M_PI;
        const double to = front ? M_PI : 2 * M_PI;
        // Three crisp steps from its edge to its core, no soft glow.
        ellipseArc(cell, RingX, RingY, RingRx, RingRy, from, to, 7,
                   front ? 0xFF2E7C84 : 0xFF245C66);
        ellipseArc(cell, RingX, RingY, RingRx, RingRy, from, to, 5,
                   front ? 0xFF58C8C8 : 0xFF3C8C94);
        ellipseArc(cell, RingX, RingY - 1, RingRx, RingRy, from, to, 1.5,
                   front ? 0xFFE4FFF8 : 0xFFA8E0DC);
        // Eight beads ride the ring; in 16 frames each moves on to the next one's place.
        for (int k = 0; k < 8; ++k) {
            const double a = 2 * M_PI * (k + f / 16.0) / 8;
            const double s = std::sin(a);
            if ((s > 0) != front) continue;
            const int x = static_cast<int>(RingX + RingRx * std::cos(a));
            const int y = static_cast<int>(RingY + RingRy * s);
            const int r = front ? 3 : 2;
            cell.fill(x - r, y - 1, 2 * r + 1, 3, front ? 0xFFFFFFFF : 0xFFC8F0EC);
            cell.fill(x - 1, y - r, 3, 2 * r + 1, front ? 0xFFFFFFFF : 0xFFC8F0EC);
            cell.set(x, y, front ? ink::Amber : 0xFF60D8D0);
        }
        c.draw(cell, 0, 0, 256, 256, 256 * (f % 8), 256 * (f / 8));
    }
}

constexpr double BodyX = 154, BodyY = 136, BodyRx = 58, BodyRy = 64;

// The tail: a thick, tapering curve out of the lower left of the body, curling up. The
// body sheet holds it up to `tipFrom` of its length; the light sheet adds the tip, which
// sways frame by frame.
constexpr double TailTipFrom = 0.62;

std::pair<double, double> tailPoint(double t, double sway) {
    // A cubic curve from under the body out to the left and up; sway bends the far end.
    const double x0 = 118, y0 = 194, x1 = 58, y1 = 214, x2 = 26, y2 = 150, x3 = 52 + 10 * sway,
                 y3 = 112 - 2 * sway;
    const double u = 1 - t;
    return {u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3,
            u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3};
}

double tailRadius(double t) { return 11 - 5 * t; }

// The tail from `from` to `to` of its length, as overlapping discs: outline first, then fur
// with darker rings (stripes) and a dark tip. `sway` bends the tip (0 at rest).
void paintTail(Canvas& c, double from, double to, double sway, double dy = 0) {
    const int steps = 120;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i <= steps; ++i) {
            const double t = from + (to - from) * i / steps;
            // The part nearest the body follows the body's curve; only the far part sways.
            const double bend = std::max(0.0, (t - 0.4) / 0.6);
            const auto [x, y] = tailPoint(t, sway * bend * bend);
            const double r = tailRadius(t);
            if (pass == 0) {
                fillCircle(c, x, y + dy, r + 1.5, fur::Line);
                continue;
            }
            const bool ring = std::fmod(t * 9, 1.0) < 0.28 && t > 0.15;
            const Argb col = t > 0.9 ? fur::Stripe : ring ? fur::Stripe : fur::Coat;
            fillCircle(c, x, y + dy, r, col);
            fillCircle(c, x + r * 0.35, y + dy + r * 0.35, r * 0.45,
                       ring || t > 0.9 ? mix(fur::Stripe, fur::Line, 0.3) : fur::Shade);
        }
}

void paintBody(Canvas& c, bool leftPaw = true, bool rightPaw = true) {
    // The tail first (its root lies behind the body), up to where the moving tip begins.
    paintTail(c, 0, TailTipFrom, 0);
    // Haunches: the folded hind legs bulge at both sides of the seat.
    for (const double hx : {108.0, 200.0}) {
        fillEllipse(c, hx, 178, 29, 25, fur::Line);
        fillEllipse(c, hx, 178, 27.5, 23.5, hx < 150 ? fur::Coat : fur::Shade);
        fillEllipse(c, hx + (hx < 150 ? -4 : 4), 203, 13, 7, fur::Line);  // hind paws peeking out
        fillEllipse(c, hx + (hx < 150 ? -4 : 4), 202, 12, 6, fur::Belly);
    }
    fillEllipse(c, BodyX, BodyY, BodyRx + 1.5, BodyRy + 1.5, fur::Line);
    fillEllipse(c, BodyX, BodyY, BodyRx, BodyRy, fur::Coat);
    // Shade on the right, clipped to the body.
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, BodyX, BodyY);
    cairo_scale(cr, BodyRx, BodyRy);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_clip(cr);
    fillEllipse(c, BodyX + 26, BodyY + 8, 46, 66, fur::Shade);
    fillEllipse(c, BodyX + 10, BodyY - 4, 50, 62, fur::Coat);
    cairo_reset_clip(cr);
    // Stripes on the flanks and haunches.
    for (int i = 0; i < 3; ++i) {
        const double y = 108 + 15 * i;
        line(c, 202, y, 210, y + 4, 3, fur::Stripe);
        line(c, 98, y + 4, 106, y, 3, fur::Stripe);
    }
    line(c, 86, 172, 94, 166, 3, fur::Stripe);
    line(c, 84, 182, 92, 178, 3, fur::Stripe);
    line(c, 214, 166, 222, 172, 3, fur::Stripe);
    line(c, 216, 178, 224, 182, 3, fur::Stripe);
    // Belly, framed by the front legs that run down from the chest to the paws.
    fillEllipse(c, 154, 146, 24, 42, fur::Belly);
    for (const double side : {-1.0, 1.0}) {
        const double x = 154 + side * 27;
        cairo_save(cr);
        cairo_move_to(cr, x + side * 1, 122);
        cairo_curve_to(cr, x + side * 4, 146, x + side * 2, 172, x - side * 3, 190);
        cairo_set_line_width(cr, 2);
        c.setSource(fur::Shade);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Front paws, big and round, with toes (a pose of the opening may lift either).
    for (const double px : {128.0, 180.0}) {
        if (!(px < 150 ? leftPaw : rightPaw)) continue;
        fillEllipse(c, px, 197, 16, 10, fur::Line);
        fillEllipse(c, px, 196, 14.5, 8.5, fur::Belly);
        fillEllipse(c, px, 199, 12, 4, mix(fur::Belly, fur::Shade, 0.35));
        fillEllipse(c, px - 1, 194, 10, 4, fur::Belly);
        for (const int toe : {-5, 0, 5}) c.fill(static_cast<int>(px) + toe, 199, 1, 4, fur::Shade);
    }
}

// The fur one step lighter: the cat is shaded in three steps (shade, coat,
// light), so a light falling on it lifts each colour to the next step up.
Argb lighter(Argb c) {
    switch (c) {
    case fur::Shade:
        return fur::Coat;
    case fur::Coat:
        return 0xFFE4EAF2;
    case fur::Stripe:
        return fur::Shade;
    case fur::Belly:
        return 0xFFFFFAF0;
    default:
        return 0;  // outlines and anything else stay as they are
    }
}

bool inBody(double x, double y, double inset) {
    const double u = (x + 0.5 - BodyX) / (BodyRx - inset), v = (y + 0.5 - BodyY) / (BodyRy - inset);
    return u * u + v * v <= 1;
}

// Fur tufts: short strands that run down and to the right, as the coat lies, one to a
// cell of a 7 by 9 lattice, each placed, sized and kept or left out by a hash of its
// cell so they scatter like fur. True where a strand covers (x, y).
bool tuft(int x, int y) {
    const int gx = x / 7, gy = y / 9;
    const unsigned h = static_cast<unsigned>(gx * 73856093) ^ static_cast<unsigned>(gy * 19349663);
    if (h % 3 == 0) return false;
    const int dx = x - 7 * gx - static_cast<int>(h / 3 % 3);
    const int dy = y - 9 * gy - static_cast<int>(h / 9 % 5);
    const int length = 2 + static_cast<int>(h / 45 % 2);
    return dx >= 0 && dx < length && dy == dx;
}

// Life in the body over 16 frames, all in crisp steps of the fur's own colours
// (a lit pixel is its colour one step up): the tail's tip sways, the chest rises
// and falls with a light on the belly, the light from the upper left catches the
// coat's tufts there and along the rim, and the ring's glow lifts the tufts just
// under it, a few at a time as it turns.
void paintBodyLight(Canvas& c) {
    Canvas body(256, 256);
    paintBody(body);
    for (int f = 0; f < 16; ++f) {
        Canvas cell(256, 256);
        const double phase = f / 16.0;
        // The sheet is drawn one cell pixel lower than the body: draw one higher to match.
        paintTail(cell, TailTipFrom - 0.04, 1.0, std::sin(phase * 2 * M_PI) * 1.4, -1);
        const double breath = 0.5 + 0.5 * std::sin(phase * 2 * M_PI);
        const int rise = breath > 0.5 ? 1 : 0;  // the coat lifts a pixel as the chest fills
        for (int y = 0; y < 255; ++y)
            for (int x = 0; x < 256; ++x) {
                const double bx = x, by = y + 1;  // the body pixel under this one
                if (!inBody(bx, by, 1)) continue;
                const double belly =
                    std::hypot((bx - 150) / (10 + 4 * breath), (by - 132) / (18 + 6 * breath));
                // How far toward the upper left the pixel lies: the lit side.
                const double lit = ((BodyX - bx) * 0.7 + (BodyY - by)) / 60.0;
                const bool rim = !inBody(bx, by, 3) && lit > 0.1 && (x + y + rise) % 3 != 0;
                const bool litTuft = lit > 0.35 && tuft(x, y + rise);
                const double underRing =
                    std::hypot((bx - RingX) / (RingRx - 20), (by - RingY - 8) / (RingRy - 4));
                const bool glow =
                    underRing < 1 && by > RingY && tuft(x + 2 * f, y) && (x / 7 + f) % 4 == 0;
                if (belly <= 1 || rim || litTuft || glow) {
                    const Argb up = lighter(body.get(x, y + 1));
                    if (up) cell.set(x, y, up);
                }
            }
        c.draw(cell, 0, 0, 256, 256, 256 * (f % 8), 256 * (f / 8));
    }
}

// The chest strip: a collar with a gem whose colour and beat read the lives.
void paintChestStrip(Canvas& c) {
    const std::array<Argb, 4> gem{0xFF70D890, 0xFFF0D050, 0xFFF09038, 0xFFF04040};
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 8; ++i) {
            Canvas cell(64, 32);
            const double swing = std::sin(i / 4.0 * M_PI);
            // Collar ribbon, sagging a little in the middle.
            for (int x = 6; x <= 57; ++x) {
                const double t = (x - 32) / 26.0;
                const int y = 11 + static_cast<int>(3 * (1 - t * t));
                cell.fill(x, y - 1, 1, 1, fur::Line);
                cell.fill(x, y, 1, 3, 0xFFD04C48);
                cell.fill(x, y + 3, 1, 1, 0xFF8C2830);
                cell.fill(x, y + 4, 1, 1, fur::Line);
            }
            const int gx = 32 + (row >= 1 ? static_cast<int>(std::lround(swing * row * 0.7)) : 0);
            const int gy = 20;
            double glow = 0.5 + 0.5 * std::sin(i / 8.0 * 2 * M_PI * (row >= 2 ? 2 : 1));
            if (row == 3) glow = (i % 2 == 0) ? 1.0 : 0.0;
            fillCircle(cell, gx, gy, 6, fur::Line);
            fillCircle(cell, gx, gy, 5, mix(mix(gem[row], 0xFF000000, 0.35), gem[row], glow));
            fillCircle(cell, gx - 1, gy - 1, 2.5, mix(gem[row], ink::White, 0.3 + 0.5 * glow));
            cell.set(gx - 2, gy - 3, ink::White);
            if (row >= 2) {  // a sweat drop on the worried rows
                const int dy = i % 4;
                stamp(cell, 50, 14 + dy, {".o.", "oWo", "oWo", ".o."},
                      [](char ch) { return ch == 'W' ? 0xFFB8E4FF : 0xFF3870B0; });
            }
            if (row == 3 && i % 2 == 0) {  // danger: sparks flash around the gem
                for (int k = 0; k < 4; ++k) {
                    const double a = k * M_PI / 2 + M_PI / 4 + i * 0.2;
                    const int sx = gx + static_cast<int>(10 * std::cos(a));
                    const int sy = gy + static_cast<int>(8 * std::sin(a));
                    cell.fill(sx - 1, sy, 3, 1, 0xFFFFE060);
                    cell.fill(sx, sy - 1, 1, 3, 0xFFFFE060);
                }
            }
            c.draw(cell, 0, 0, 64, 32, 64 * i, 32 * row);
        }
}

// --- head ------------------------------------------------------------------

void ear(Canvas& c, double bx0, double bx1, double by, double tx, double ty, double bend) {
    fillPolygon(c, {{bx0 - 1.5, by + 1}, {tx + bend, ty - 1.5}, {bx1 + 1.5, by + 1}}, fur::Line);
    fillPolygon(c, {{bx0, by}, {tx + bend, ty}, {bx1, by}}, fur::Coat);
    const double cx = (bx0 + bx1) / 2;
    fillPolygon(c, {{cx - 5, by}, {tx + bend * 0.8 + (cx - tx) * 0.3, ty + 7}, {cx + 5, by}},
                fur::Pink);
}

void paintHead(Canvas& c) {
    // Ear twitches by frame: the left ear flicks on 5 (and settles on 6), the right on 2.
    const std::array<double, 8> leftBend{0, 0, 0, 0, 0, -5, -2, 0};
    const std::array<double, 8> rightBend{0, 0, 4, 1, 0, 0, 0, 0};
    for (int f = 0; f < 8; ++f) {
        Canvas h(80, 80);
        ear(h, 10, 34, 26, 14, 3, leftBend[static_cast<std::size_t>(f)]);
        ear(h, 46, 70, 26, 66, 3, rightBend[static_cast<std::size_t>(f)]);
        fillEllipse(h, 40, 46, 34, 29, fur::Line);
        fillEllipse(h, 40, 46, 33, 28, fur::Coat);
        // Shade low on the right (the light comes from the upper left).
        cairo_t* cr = h.cr();
        cairo_save(cr);
        cairo_translate(cr, 40, 46);
        cairo_scale(cr, 33, 28);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_clip(cr);
        fillEllipse(h, 52, 56, 30, 24, fur::Shade);
        fillEllipse(h, 38, 42, 33, 27, fur::Coat);
        cairo_reset_clip(cr);
        // Forehead stripes and the pale muzzle under the eyes.
        for (int i = -1; i <= 1; ++i)
            h.fill(35 + 5 * i, 20 + (i == 0 ? 0 : 1), 2, i == 0 ? 7 : 5, fur::Stripe);
        fillEllipse(h, 36, 58, 15, 9, fur::Belly);
        fillEllipse(h, 20, 55, 5, 3, fur::Blush);
        fillEllipse(h, 53, 55, 5, 3, fur::Blush);
        stamp(h, 33, 49, {"ooooo", ".oPo.", "..o.."},
              [](char ch) { return ch == 'P' ? fur::Pink : 0xFF7A3848; });
        // Whiskers reach past the cheeks.
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < 2; ++k) {
                const double x0 = side ? 58 : 14;
                const double x1 = side ? 78 : 1;
                line(h, x0, 56 + 3 * k, x1, 53 + 6 * k, 1, fur::Line);
            }
        c.draw(h, 0, 0, 80, 80, 80 * f, 0);
    }
}

// --- brows and mouths (48 x 16 cells; the face's centre line is x 24) -----

void brow(Canvas& c, int cell, double x0, double y0, double x1, double y1) {
    const double ox = 48.0 * cell;
    line(c, ox + x0, y0, ox + x1, y1, 2.4, fur::Brow);
}

void paintBrows(Canvas& c) {
    // Left brow over the eye at x 13, right over x 35; (x0, y0) is the outer end.
    struct Pair {
        double ly0, ly1, ry0, ry1;  // outer and inner heights of each brow
    };
    const std::array<Pair, 8> shapes{{
        {10, 9, 10, 9},  // 0 neutral
        {11, 6, 11, 6},  // 1 worried: inner ends raised
        {10, 8, 10, 8},  // 2 spare: mild
        {6, 6, 6, 6},    // 3 raised, pleased
        {6, 11, 6, 11},  // 4 cross: inner ends down
        {9, 9, 9, 9},    // 5 spare: flat
        {12, 4, 12, 4},  // 6 distressed: steep
        {10, 9, 6, 7},   // 7 spare: one raised
    }};
    for (int i = 0; i < 8; ++i) {
        const Pair& p = shapes[static_cast<std::size_t>(i)];
        if (i == 3) {  // pleased brows are little arches
            for (const double cx : {13.0, 35.0}) {
                line(c, 48.0 * i + cx - 5, 8, 48.0 * i + cx, 5, 2.2, fur::Brow);
                line(c, 48.0 * i + cx, 5, 48.0 * i + cx + 5, 8, 2.2, fur::Brow);
            }
            continue;
        }
        brow(c, i, 8, p.ly0, 18, p.ly1);
        brow(c, i, 40, p.ry0, 30, p.ry1);
    }
}

void paintMouths(Canvas& c) {
    auto pen = [](char ch) {
        switch (ch) {
        case 'r':
            return 0xFFB03848;  // inside of the mouth
        case 't':
            return 0xFFF08CA0;  // tongue
        case 'w':
            return ink::White;  // teeth
        case 'b':
            return 0xFF9CD8FF;  // tears of a wail
        default:
            return fur::Line;
        }
    };
    const std::array<std::vector<std::string>, 8> mouths{{
        {"...o...", "o..o..o", ".oo.oo."},                                  // 0 cat mouth
        {"..ooo..", ".orrro.", ".orrro.", "..ooo.."},                       // 1 small o
        {"ooooooooo", "owwwwwwwo", "orrrrrrro", ".orrtrro.", "..ooooo.."},  // 2 grin
        {"o.......o", ".o.....o.", "..ooooo.."},                            // 3 smile
        {".......", "ooooooo"},                                             // 4 spare: flat
        {"..ooooo..", ".o.....o.", "o.......o"},                            // 5 frown
        {"o.....o", ".ooooo.", "..oto..", "...o..."},                       // 6 spare: tongue out
        {"...ooooo...", "..orrrrro..", ".orrrrrrro.", ".orrrtrrro.", "..orrtrro..",
         "...ooooo..."},  // 7 wail
    }};
    for (int i = 0; i < 8; ++i) {
        const auto& m = mouths[static_cast<std::size_t>(i)];
        const int w = static_cast<int>(m[0].size());
        stamp(c, 48 * i + 24 - w / 2, 3, m, pen);
    }
}

// --- eyes (48 x 48 cells; eye centres at (13, 24) and (35, 24)) -----------

constexpr std::array<double, 2> EyeX{13, 35};
constexpr double EyeY = 24;

void openEyes(Canvas& c, int ox, int oy, double open) {
    for (const double ex : EyeX) {
        const double ry = 6 * open;
        if (open < 0.25) {
            c.fill(ox + static_cast<int>(ex) - 5, oy + static_cast<int>(EyeY) + 1, 11, 2, fur::Eye);
            continue;
        }
        fillEllipse(c, ox + ex, oy + EyeY + (1 - open) * 3, 5, ry, fur::Eye);
        fillEllipse(c, ox + ex, oy + EyeY + (1 - open) * 3 + ry * 0.35, 3.5, ry * 0.55, fur::Iris);
        if (open > 0.6) {
            c.fill(ox + static_cast<int>(ex) - 3, oy + static_cast<int>(EyeY) - 4, 3, 3,
                   ink::White);
            c.set(ox + static_cast<int>(ex) + 2, oy + static_cast<int>(EyeY) + 3, ink::White);
        }
        if (open < 0.95)  // the lid
            c.fill(ox + static_cast<int>(ex) - 5, oy + static_cast<int>(EyeY + (1 - open) * 3 - ry),
                   11, 2, fur::Line);
    }
}

void sparklyEyes(Canvas& c, int ox, int oy, int f) {
    for (std::size_t k = 0; k < EyeX.size(); ++k) {
        const double ex = EyeX[k];
        fillEllipse(c, ox + ex, oy + EyeY, 6, 7, fur::Eye);
        fillEllipse(c, ox + ex, oy + EyeY + 3, 4.5, 4, 0xFF3A6ABC);
        const int phase = (f + static_cast<int>(k) * 4) % 8;
        const int s = phase < 4 ? 1 + phase % 2 + (phase == 2) : 1;
        const int sx = ox + static_cast<int>(ex) - 2;
        const int sy = oy + static_cast<int>(EyeY) - 3;
        c.fill(sx - s, sy, 2 * s + 1, 1, ink::White);
        c.fill(sx, sy - s, 1, 2 * s + 1, ink::White);
        c.fill(ox + static_cast<int>(ex) + 2, oy + static_cast<int>(EyeY) + 3, 2, 2, ink::White);
        if (phase % 4 == 0)  // a twinkle beside the eye
            c.fill(ox + static_cast<int>(ex) + 6, oy + static_cast<int>(EyeY) - 7, 1, 1,
                   0xFFFFF0A0);
    }
}

void dizzyEyes(Canvas& c, int ox, int oy, int f) {
    for (const double ex : EyeX) {
        const double turn = f * M_PI / 2;
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            const double a = turn + i * 0.42;
            const double r = 0.6 + i * 0.17;
            const double x = ox + ex + r * std::cos(a);
            const double y = oy + EyeY + r * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_set_line_width(cr, 1.0);
        c.setSource(fur::Eye);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void tearyEyes(Canvas& c, int ox, int oy, int step) {
    openEyes(c, ox, oy, 1.0);
    for (const double ex : EyeX) {
        // Tears well up along the lower lid, then a drop runs down.
        const int x = ox + static_cast<int>(ex);
        const int y = oy + static_cast<int>(EyeY);
        c.fill(x - 5, y + 6, 11, 2, 0xFF9CD8FF);
        c.fill(x - 4, y + 8, 9, 1, 0xFF5CA0E0);
        c.fill(x - 3, y + 2, 7, 2, withAlpha(0xFFD8F0FF, 0x90));
        if (step >= 1)
            stamp(c, x + 3, y + 7 + 2 * step, {".o.", "oWo", "oWo", ".o."},
                  [](char ch) { return ch == 'W' ? 0xFFD8F0FF : 0xFF5CA0E0; });
    }
}

void closedHappy(Canvas& c, int ox, int oy) {
    for (const double ex : EyeX) {
        line(c, ox + ex - 5, oy + EyeY + 2, ox + ex, oy + EyeY - 3, 2, fur::Eye);
        line(c, ox + ex, oy + EyeY - 3, ox + ex + 5, oy + EyeY + 2, 2, fur::Eye);
    }
}

void closedSad(Canvas& c, int ox, int oy) {
    for (std::size_t k = 0; k < EyeX.size(); ++k) {
        const double ex = EyeX[k];
        const double dir = k == 0 ? 1 : -1;  // tight shut, pinched toward the nose
        line(c, ox + ex - 5 * dir, oy + EyeY - 3, ox + ex + 4 * dir, oy + EyeY, 2, fur::Eye);
        line(c, ox + ex + 4 * dir, oy + EyeY, ox + ex - 5 * dir, oy + EyeY + 3, 2, fur::Eye);
        c.fill(ox + static_cast<int>(ex) - 1, oy + static_cast<int>(EyeY) + 5, 2, 3, 0xFF9CD8FF);
    }
}

void paintEyes(Canvas& c) {
    // Row 0: open eyes and the blink (columns 0 to 5; 6 and 7 open again).
    const std::array<double, 8> blink{1.0, 0.55, 0.1, 0.0, 0.45, 0.85, 1.0, 1.0};
    for (int i = 0; i < 8; ++i) openEyes(c, 48 * i, 0, blink[static_cast<std::size_t>(i)]);
    // Row 1: the sparkly loop.
    for (int i = 0; i < 8; ++i) sparklyEyes(c, 48 * i, 48, i);
    // Row 2: dizzy spirals, then tears welling; it hands over to the open eyes.
    for (int i = 0; i < 8; ++i) {
        if (i < 4)
            dizzyEyes(c, 48 * i, 96, i);
        else
            tearyEyes(c, 48 * i, 96, i - 4);
    }
    // Row 7: closed eyes: happy in column 0, sad in column 3 (the others their neighbours).
    for (int i = 0; i < 8; ++i) {
        if (i < 3 || i > 5)
            closedHappy(c, 48 * i, 336);
        else
            closedSad(c, 48 * i, 336);
    }
}

}  // namespace

namespace {

// Every sheet of the cat, painted once: the previews and the opening film compose many cats.
struct CatSheets {
    Canvas back{2048, 512}, front{2048, 512}, body{256, 256}, light{2048, 512}, strip{512, 128},
        head{640, 80}, brows{384, 16}, mouths{384, 16}, eyes{384, 384};
    CatSheets() {
        paintRing(back, false);
        paintRing(front, true);
        paintBody(body);
        paintBodyLight(light);
        paintChestStrip(strip);
        paintHead(head);
        paintBrows(brows);
        paintMouths(mouths);
        paintEyes(eyes);
    }
};

const CatSheets& catSheets() {
    static const CatSheets sheets;
    return sheets;
}

}  // namespace

Canvas catBody(bool leftPaw, bool rightPaw) {
    Canvas body(256, 256);
    paintBody(body, leftPaw, rightPaw);
    return body;
}

Canvas composeCat(int browId, int eyeColumn, int eyeRow, int mouthId, int ringFrame,
                  const Canvas* body) {
    const CatSheets& s = catSheets();
    const int rx = 256 * (ringFrame % 8), ry = 256 * (ringFrame / 8);
    Canvas cat(256, 256);
    cat.draw(s.back, rx, ry, 256, 256, 0, 0);
    cat.draw(body ? *body : s.body, 0, 0, 256, 256, 0, 0);
    cairo_set_source_surface(cat.cr(), s.light.surface(), -rx, 1 - ry);
    cairo_rectangle(cat.cr(), 0, 1, 256, 255);
    cairo_fill(cat.cr());
    cat.draw(s.strip, 0, 0, 64, 32, 118, 65);
    cat.draw(s.head, 0, 0, 80, 80, 124, 0);
    cat.draw(s.brows, 48 * browId, 0, 48, 16, 136, 19);
    cat.draw(s.eyes, 48 * eyeColumn, 48 * eyeRow, 48, 48, 136, 19);
    cat.draw(s.mouths, 48 * mouthId, 0, 48, 16, 136, 51);
    cat.draw(s.front, rx, ry, 256, 256, 0, 0);
    return cat;
}

void addCatArt(ArtBook& book) {
    book["neko/ring_back_2.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintRing(c, false);
    };
    book["neko/ring_front_2.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintRing(c, true);
    };
    book["neko/body_22.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) { paintBody(c); };
    book["neko/body_light_3.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintBodyLight(c);
    };
    book["neko/body_pi.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintChestStrip(c);
    };
    book["neko/body_head.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) { paintHead(c); };
    book["neko/face_mayu.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintBrows(c);
    };
    book["neko/face_mouth.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintMouths(c);
    };
    book["neko/face_f_1_16.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintEyes(c);
    };
}

}  // namespace qm::resgen
