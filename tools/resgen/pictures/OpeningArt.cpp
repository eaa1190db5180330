// The opening film: 159 pictures at 12 a second, cut to its sound cues, with
// the cat as its star. A screen powers on with blips and boots; the cat's ring
// turns up on the boot tune and the cat materialises in it and says READY.
// The noise hits glitch the screen and startle it; on each shift sound it
// shoves a row of cells into the field; on the sword it leaps and slashes the
// field apart, and lands under the title. Picture 158 is the still that is held.
#include "pictures/PixelArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace qm::resgen {

namespace {

constexpr int W = 640;
constexpr int H = 480;
constexpr int SlashPicture = 144;
constexpr std::array<int, 4> NoiseHits{70, 79, 98, 114};
constexpr std::array<int, 13> ShiftCues{94,  100, 105, 109, 112, 116, 118,
                                        120, 122, 124, 126, 131, 138};

// Board of the film: 10 columns by 26 rows of 16 px cells on the left, the tiles at
// their own size as in play (every picture keeps one pixel scale); the cat stands on
// the right of it.
constexpr int BoardX = 60;
constexpr int BoardY = 32;
constexpr int CellPx = 16;
constexpr int BoardRows = 26;

// What the film draws from, made once.
struct Props {
    Canvas cells{288, 16};
    Canvas space{W, H};
    std::vector<std::vector<int>> rows;  // tile of each cell of the 13 rows
};

const Props& props() {
    static const std::unique_ptr<Props> made = [] {
        auto p = std::make_unique<Props>();
        paintNightCells(p->cells);
        paintBackdrop(p->space, 9, false);
        Dice dice(144);
        for (int r = 0; r < BoardRows; ++r) {
            std::vector<int> row;
            for (int c = 0; c < 10; ++c) {
                const double t = dice.real();
                row.push_back(t < 0.45 ? 0 : t < 0.55 ? 2 : t < 0.7 ? 1 : 8 + dice.range(0, 3));
            }
            p->rows.push_back(row);
        }
        return p;
    }();
    return *made;
}

void screenBase(Canvas& c, double brightness) {
    c.fill(0, 0, W, H, mix(0xFF000000, 0xFF0C2024, brightness));
    for (int y = 0; y < H; y += 3) c.fill(0, y, W, 1, withAlpha(0xFF000000, 0x50));  // scanlines
}

// A band of light that rolls down the screen, a little further each picture.
void scanBand(Canvas& c, int f) {
    const int y = (f * 53) % (H + 60) - 30;
    for (int k = 0; k < 24; ++k)
        c.fill(0, y + k, W, 1, withAlpha(0xFF80F0E0, 6 + (k < 12 ? k : 23 - k) * 2));
}

// A line of text at the film's one pixel scale; bold thickens its strokes a pixel.
void text(Canvas& c, const ArtKit& kit, const std::string& s, int x, int y, Argb colour,
          bool bold = false) {
    const GlyphMask m = textMask(kit.unifont, s, bold);
    drawMask(c, m, x, y, 1, 1, [colour](int) { return colour; });
}

// --- the cat ---------------------------------------------------------------

// One of the cat's faces: brows, eye cell (column, row) and mouth, as its sheets hold them.
struct Face {
    int brows, eyeColumn, eyeRow, mouth;
};
constexpr Face Calm{0, 0, 0, 0};
constexpr Face Smiling{0, 0, 0, 3};
constexpr Face Grinning{0, 0, 0, 2};
constexpr Face Happy{3, 0, 7, 0};
constexpr Face Startled{1, 0, 0, 7};
constexpr Face Determined{4, 0, 0, 5};
constexpr Face Sparkly{0, 0, 1, 1};

Face dizzy(int f) { return {6, f % 8, 2, 1}; }
Face blinking(int step) { return {0, std::clamp(step, 0, 5), 0, 3}; }

// The cat's cell placed so its ring's centre (152, 150 of the cell) lies at (cx, cy).
void cat(Canvas& c, int f, const Face& face, int cx, int cy) {
    const Canvas one = composeCat(face.brows, face.eyeColumn, face.eyeRow, face.mouth, f % 16);
    c.draw(one, 0, 0, 256, 256, cx - 152, cy - 150);
}

// The poses drawn for the film beyond the sitting cat of the status panel:
// gathered low before a jump, stretched in the spring, a forepaw thrown out
// in a swipe, and squashed wide as it lands.
enum class Pose { Sit, Crouch, Spring, Swipe, Land };

// Where the cat's feet rest in its cell, the point every pose turns about.
constexpr double FeetX = 152, FeetY = 212;
constexpr Argb CatLine = 0xFF1C2232;

namespace fur {
constexpr Argb Coat = 0xFFC9D3E3, Shade = 0xFF9EABC4, Stripe = 0xFF7A88A4, Belly = 0xFFF6EEDC;
}  // namespace fur

// A paw drawn at (x, y): outline, pad colour, the toes.
void paw(Canvas& one, double x, double y) {
    fillEllipse(one, x, y, 14, 10, CatLine);
    fillEllipse(one, x, y - 1, 12.5, 8.5, fur::Belly);
    for (const int toe : {-5, 0, 5})
        one.fill(static_cast<int>(x) + toe, static_cast<int>(y) + 2, 1, 4, fur::Shade);
}

// The swipe's body: the left forepaw off the ground and raised from the shoulder
// toward the field, claws out; the trail of the swipe is drawn over the whole cat.
const Canvas& swipeBody() {
    static const Canvas body = [] {
        Canvas b = catBody(false, true);
        line(b, 128, 122, 76, 102, 19, CatLine);
        line(b, 128, 122, 76, 102, 16, fur::Coat);
        line(b, 120, 126, 80, 110, 3, fur::Shade);  // the leg's underside in shade
        line(b, 98, 104, 95, 114, 2, fur::Stripe);
        line(b, 111, 109, 108, 119, 2, fur::Stripe);
        paw(b, 70, 101);
        for (const int claw : {-6, -1, 4}) b.fill(55, 100 + claw, 4, 1, ink::White);
        return b;
    }();
    return body;
}

void swipeTrail(Canvas& one) {
    for (int k = 0; k < 3; ++k)
        ellipseArc(one, 110, 118, 84 + 9 * k, 70 + 9 * k, M_PI * 0.95, M_PI * 1.3, 3 - k,
                   k == 0 ? ink::White : ink::Cream);
}

// The spring's body: both forepaws drawn up to the chest and the hind legs thrown
// out below the haunches, stretched for the jump.
const Canvas& springBody() {
    static const Canvas body = [] {
        Canvas b = catBody(false, false);
        for (const double x : {100.0, 208.0}) {
            fillPolygon(b, {{x - 12, 196}, {x + 12, 196}, {x + 6, 226}, {x - 6, 226}}, CatLine);
            fillPolygon(b, {{x - 10, 196}, {x + 10, 196}, {x + 5, 225}, {x - 5, 225}},
                        x < 150 ? fur::Coat : fur::Shade);
            line(b, x - 6, 208, x + 6, 210, 2, fur::Stripe);
            paw(b, x, 228);
        }
        for (const double x : {136.0, 172.0}) paw(b, x, 150);
        return b;
    }();
    return body;
}

// The cat in a pose, its feet at (cx, cy + FeetY - 150). The poses are drawn at the art's
// own scale: the swipe and the spring draw their legs anew, and in the crouch and the
// landing the head and shoulders sink onto the body, rows taken out of the chest rather
// than the picture squeezed.
void posedCat(Canvas& c, int f, const Face& face, int cx, int cy, Pose pose) {
    const Canvas* body = pose == Pose::Swipe    ? &swipeBody()
                         : pose == Pose::Spring ? &springBody()
                                                : nullptr;
    Canvas one = composeCat(face.brows, face.eyeColumn, face.eyeRow, face.mouth, f % 16, body);
    if (pose == Pose::Swipe) swipeTrail(one);
    const int fold = pose == Pose::Crouch ? 14 : pose == Pose::Land ? 22 : 0;
    constexpr int waist = 120;  // the head and shoulders sink onto the body from here
    const int x0 = cx - 152, y0 = cy - 150;
    c.draw(one, 0, waist, 256, 256 - waist, x0, y0 + waist);
    c.draw(one, 0, 0, 256, waist - fold, x0, y0 + fold);
    const double fx = cx - 152 + FeetX, fy = cy - 150 + FeetY;
    if (pose == Pose::Spring)  // speed lines under the jump
        for (int k = 0; k < 4; ++k)
            c.fill(static_cast<int>(fx) - 45 + 26 * k, static_cast<int>(fy) + 24 + 6 * (k % 2), 2,
                   22, ink::Cream);
    if (pose == Pose::Land)  // dust kicked up either side
        for (int k = 0; k < 3; ++k)
            for (const int side : {-1, 1})
                fillCircle(c, fx + side * (80 + 14 * k), fy - 4 - 3 * k, 9 - 2 * k, 0xFFB8C0C8);
}

// The cat coming through: lines of it appear from the feet up, tinted like the screen's
// light, the tint fading as it settles. `reveal` runs from 0 (nothing) to 1 (all).
void materialise(Canvas& c, int f, const Face& face, int cx, int cy, double reveal, double tint) {
    Canvas one = composeCat(face.brows, face.eyeColumn, face.eyeRow, face.mouth, f % 16);
    const int cut = static_cast<int>(256 - 256 * reveal);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const Argb px = one.get(x, y);
            if ((px >> 24) == 0) continue;
            if (y < cut || (y < cut + 24 && y % 3 == 0))
                one.set(x, y, 0);
            else if (tint > 0)
                one.set(x, y,
                        withAlpha(mix(px, 0xFF80F0E0, tint),
                                  static_cast<int>((px >> 24) * (1 - tint * 0.4))));
        }
    c.draw(one, 0, 0, 256, 256, cx - 152, cy - 150);
    if (reveal < 1) c.fill(cx - 110, cy - 150 + cut, 220, 2, 0xFFE0FFF8);
}

// A startle mark over the cat's head.
void exclaim(Canvas& c, int x, int y) {
    c.fill(x, y, 6, 18, ink::Outline);
    c.fill(x + 1, y + 1, 4, 16, ink::Amber);
    c.fill(x, y + 21, 6, 6, ink::Outline);
    c.fill(x + 1, y + 22, 4, 4, ink::Amber);
}

// 3 to 24: a dot, a line, then the picture opens; blips on 3 and 10, power on 17 and 19.
void powerOn(Canvas& c, int f) {
    c.fill(0, 0, W, H, 0xFF000000);
    if (f < 3) return;
    if (f < 10) {
        const double r = f == 3 ? 3 : f == 4 ? 6 : 4 - (f - 5) * 0.4;
        fillCircle(c, W / 2, H / 2, r + 8, withAlpha(0xFF80F0E0, 0x30));
        fillCircle(c, W / 2, H / 2, r, f <= 4 ? ink::White : 0xFFB0F0E8);
        return;
    }
    if (f < 17) {
        const int w = f == 10 ? 60 : f == 11 ? 260 : W;
        const int flicker = (f % 2) ? 0x60 : 0x90;
        c.fill((W - w) / 2, H / 2 - 6, w, 12, withAlpha(0xFF80F0E0, 0x30));
        c.fill((W - w) / 2, H / 2 - 1, w, 3, withAlpha(0xFFE0FFF8, 0xFF - (f - 10) * 8));
        c.fill((W - w) / 2, H / 2 - 3, w, 7, withAlpha(0xFF80F0E0, flicker));
        return;
    }
    if (f == 19) {
        c.fill(0, 0, W, H, 0xFFE8FFF8);  // the power surge
        return;
    }
    const int h = f == 17 ? 40 : f == 18 ? 140 : H;
    Canvas screen(W, H);
    screenBase(screen, f >= 20 ? 1.0 : 0.7);
    c.draw(screen, 0, (H - h) / 2, W, h, 0, (H - h) / 2);
    c.fill(0, (H - h) / 2, W, 2, 0xFFB0F0E8);
    c.fill(0, (H + h) / 2 - 2, W, 2, 0xFFB0F0E8);
}

// 25 to 69: boot lines type out, then the ring turns up with "READY".
constexpr int RingCx = 300, RingCy = 384;

// The beam the cat comes down: a pale column `half` pixels either side of the
// ring's centre, from the top of the screen to `bottom`, with a bright core.
void beam(Canvas& c, int f, int half, int bottom) {
    half += (f % 2) * 4;  // it flickers
    c.fill(RingCx - half, 0, 2 * half, bottom, withAlpha(0xFF80F0E0, 0x50));
    c.fill(RingCx - half / 3, 0, 2 * (half / 3), bottom, 0xFFB8FFF4);
}

// The ring charging on the boot tune: it bobs as it spins, motes stream in to
// it from the screen's edges, and from picture 38 a beam rises out of it,
// widening until the cat comes down it.
void chargeRing(Canvas& c, int f, double rx, double ry) {
    const int bob = static_cast<int>(std::lround(6 * std::sin((f - 32) * 0.9)));
    if (f >= 38) beam(c, f, 2 + (f - 38) * 6, RingCy + bob);
    Dice dice(33);
    for (int k = 0; k < 64; ++k) {  // motes, each with a short trail behind it
        const double a = dice.between(0, 2 * M_PI);
        const double speed = dice.between(0.6, 1.0);
        const double d = 1 - std::fmod(dice.real() + (f - 32) * 0.09 * speed, 1.0);
        for (int tail = 0; tail < 3; ++tail) {
            const double dd = d + tail * 0.03;
            const int x = static_cast<int>(RingCx + std::cos(a) * 420 * dd);
            const int y = static_cast<int>(RingCy + bob + std::sin(a) * 300 * dd);
            const int size = 5 - 2 * tail;
            c.fill(x - size / 2, y - size / 2, size, size, k % 3 ? 0xFF80F0E0 : ink::White);
        }
    }
    ellipseArc(c, RingCx, RingCy + bob, rx + 4, ry + 2, 0, 2 * M_PI, 4, 0xFF2E7C84);
    ellipseArc(c, RingCx, RingCy + bob, rx, ry, 0, 2 * M_PI, 6, 0xFF58C8C8);
    ellipseArc(c, RingCx, RingCy - 1 + bob, rx, ry, 0, 2 * M_PI, 2, 0xFFE4FFF8);
    for (int k = 0; k < 8; ++k) {
        const double a = 2 * M_PI * k / 8 + (f - 32) * 0.25;
        fillCircle(c, RingCx + rx * std::cos(a), RingCy + bob + ry * std::sin(a), 4, ink::White);
    }
}

// While the lines type out the unit tests its cells: a grid of them lights up
// across the screen, twenty a picture, and fades once the test is done.
void cellTest(Canvas& c, int f) {
    constexpr int done = 38;
    if (f >= done + 3) return;
    const int lit = std::min(300, (f - 24) * 20);
    const int alpha = f < done ? 0x30 : 0x30 - 0x10 * (f - done + 1);
    for (int k = 0; k < lit; ++k) {
        const int x = 8 + 32 * (k % 20), y = 8 + 32 * (k / 20);
        c.fill(x + 1, y + 1, 30, 30, withAlpha(0xFF80F0E0, alpha));
        if (k >= lit - 20 && f < done) c.fill(x + 1, y + 28, 30, 3, 0xFF80F0E0);  // the newest row
    }
}

void boot(Canvas& c, int f, const ArtKit& kit) {
    screenBase(c, 1.0);
    cellTest(c, f);
    const std::array<const char*, 5> lines{"FIELD UNIT 10X60", "MEMORY ..... OK", "SENSORS .... OK",
                                           "FLAGS ...... OK", "BOMBS ...... 200"};
    const Argb green = 0xFF70E898;
    const int shown = std::min<int>(5, (f - 25) / 2 + 1);
    for (int i = 0; i < shown; ++i)
        text(c, kit, lines[static_cast<std::size_t>(i)], 40, 40 + 20 * i, green);
    if (f < 32 && f % 2 == 0) c.fill(40 + 8 * 16, 40 + 20 * (shown - 1) + 2, 7, 13, green);
    if (f >= 32) {
        // The cat's ring turns up and spins on the boot tune; from picture 54 the cat
        // comes through inside it, and greets the player with READY.
        const double grow = std::min(1.0, (f - 32) / 10.0);
        const double rx = 100 * grow, ry = 28 * grow;
        if (f < 54) {
            chargeRing(c, f, rx, ry);
        } else if (f < 62) {
            beam(c, f, std::max(0, 96 - (f - 54) * 14), RingCy);  // the beam thins as it lands
            materialise(c, f, Calm, RingCx, RingCy, (f - 53) / 8.0, 0.7 - (f - 54) * 0.06);
        } else if (f < 66) {
            // A hop of joy at being through: up, and down with a bump.
            const Pose pose = f < 64 ? Pose::Spring : f == 64 ? Pose::Land : Pose::Sit;
            posedCat(c, f, f < 65 ? Grinning : blinking(4), RingCx,
                     RingCy - (f == 63   ? 30
                               : f == 62 ? 16
                                         : 0),
                     pose);
        } else {
            cat(c, f, Smiling, RingCx, RingCy - (f % 2) * 3);
        }
        if (f >= 62 && (f < 66 || f % 4 < 2))
            text(c, kit, "READY", RingCx + 110, 330, ink::Cream, true);
    }
    scanBand(c, f);
}

// Where the cat stands beside the film's board.
constexpr int CatCx = 508, CatCy = 300;

// 71 to 93: something is wrong with the field; the board outline waits.
void warning(Canvas& c, int f, const ArtKit& kit, bool alarm = true) {
    screenBase(c, 0.8);
    c.frame(BoardX - 4, BoardY - 4, 10 * CellPx + 8, BoardRows * CellPx + 8, 0xFF3C7C80);
    c.frame(BoardX - 6, BoardY - 6, 10 * CellPx + 12, BoardRows * CellPx + 12, 0xFF1E4448);
    for (int x = 0; x <= 10; ++x)
        c.fill(BoardX + x * CellPx, BoardY, 1, BoardRows * CellPx, withAlpha(0xFF3C7C80, 0x50));
    if (alarm && f >= NoiseHits[1] + 6) {
        // The empty field is searched: a bright line sweeps down it, lighting the
        // rows it passes.
        const int row = (f - NoiseHits[1] - 6) * 5 % BoardRows;
        c.fill(BoardX, BoardY + row * CellPx, 10 * CellPx, CellPx, withAlpha(0xFF80F0E0, 0x38));
        c.fill(BoardX, BoardY + row * CellPx + CellPx - 3, 10 * CellPx, 3, 0xFFB8FFF4);
        for (int k = 1; k <= 2; ++k)
            c.fill(BoardX, BoardY + ((row + BoardRows - k) % BoardRows) * CellPx, 10 * CellPx,
                   CellPx, withAlpha(0xFF80F0E0, 0x20 / k));
    }
    if (alarm && f % 6 < 4) {
        c.fill(BoardX - 8, 200, 10 * CellPx + 16, 32, withAlpha(0xFF400808, 0xC0));
        text(c, kit, "! FIELD UNSTABLE !", BoardX + 8, 208, 0xFFFF6050, true);
    }
    if (alarm) {
        // The cat jumps at the first hit, is shaken dizzy by the second, then squares up.
        const int sinceFirst = f - NoiseHits[0];
        const int sinceSecond = f - NoiseHits[1];
        if (sinceSecond >= 0 && sinceSecond < 6) {
            cat(c, f, dizzy(f), CatCx + (f % 2 ? 4 : -4), CatCy);
        } else if (sinceFirst < 5) {
            const int jump =
                std::array<int, 5>{40, 26, 12, 4, 0}[static_cast<std::size_t>(sinceFirst)];
            posedCat(c, f, Startled, CatCx, CatCy - jump,
                     sinceFirst < 3 ? Pose::Spring : Pose::Land);
            exclaim(c, CatCx + 6, CatCy - 196 - jump);
        } else if (sinceSecond < 0) {
            cat(c, f, Startled, CatCx + (f % 2), CatCy);
        } else {
            // It gathers low by the empty field, rear wiggling, ready to pounce.
            posedCat(c, f, Determined, CatCx + (f % 2 ? 5 : -5), CatCy, Pose::Crouch);
        }
        scanBand(c, f);
    }
}

void cellRow(Canvas& c, const Props& p, int row, int dx) {
    const int y = BoardY + (BoardRows - 1 - row) * CellPx;
    for (int col = 0; col < 10; ++col) {
        const int t = p.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
        c.draw(p.cells, 16 * t, 0, 16, 16, BoardX + col * CellPx + dx, y);
    }
}

// 94 to 143: the rows slide in, two on each shift sound, from alternating sides.
void rowsArrive(Canvas& c, int f, const ArtKit& kit) {
    const Props& p = props();
    warning(c, f, kit, false);
    for (int r = 0; r < BoardRows; ++r) {
        const int cue = ShiftCues[static_cast<std::size_t>(r / 2)];
        if (f < cue) continue;
        const int step = f - cue;
        const int from = (r / 2 % 2 == 0) ? -1 : 1;
        const int dx = step == 0 ? from * 120 : step == 1 ? from * 32 : step == 2 ? -from * 4 : 0;
        cellRow(c, p, r, dx);
    }
    if (f >= 139) {  // the finished field pulses before the cut
        const int a = 0x20 + 0x18 * ((f - 139) % 2);
        c.fill(BoardX, BoardY, 10 * CellPx, BoardRows * CellPx, withAlpha(0xFF80F0E0, a));
    }
}

// The cat at work while the rows arrive: on each shift sound it lunges at the field and
// shoves the row in, grinning; the noise hits shake it dizzy; the full field makes it proud.
void catAtWork(Canvas& c, int f) {
    int lunge = 0;
    for (const int cue : ShiftCues)
        if (f >= cue && f - cue < 3)
            lunge =
                std::max(lunge, std::array<int, 3>{36, 18, 6}[static_cast<std::size_t>(f - cue)]);
    for (const int hit : NoiseHits)
        if (f >= hit && f - hit < 4 && lunge < 18) {
            cat(c, f, dizzy(f), CatCx + (f % 2 ? 5 : -5), CatCy);
            return;
        }
    const Face face = f >= 139 ? Sparkly : lunge > 0 ? Grinning : Determined;
    const Pose pose = lunge >= 18 ? Pose::Swipe : f >= 141 ? Pose::Crouch : Pose::Sit;
    posedCat(c, f, face, CatCx - lunge, CatCy - lunge / 3, pose);
    if (lunge >= 18)  // speed lines behind the lunge
        for (int k = 0; k < 3; ++k)
            c.fill(CatCx + 70, CatCy - 60 + 30 * k, 40, 2, withAlpha(ink::Cream, 0xA0));
}

void glitch(Canvas& c, int f) {
    Dice dice(static_cast<std::uint64_t>(f) * 31 + 7);
    Canvas copy(W, H);
    copy.draw(c, 0, 0, W, H, 0, 0);
    for (int i = 0; i < 14; ++i) {  // torn slices, pushed sideways
        const int y = dice.range(0, H - 20);
        const int h = dice.range(4, 40);
        const int dx = dice.range(-80, 80);
        c.draw(copy, 0, y, W, h, dx, y);
        c.fill(0, y, W, 1, withAlpha(i % 2 ? 0xFFFF4060 : 0xFF40F0E0, 0x80));
    }
    for (int i = 0; i < 2500; ++i) {  // static
        const int v = dice.range(0x40, 0xFF);
        c.fill(dice.range(0, W - 1), dice.range(0, H - 1), dice.range(1, 4), 1,
               0xFF000000u | (static_cast<Argb>(v) << 16) | (static_cast<Argb>(v) << 8) |
                   static_cast<Argb>(v));
    }
    c.fill(0, 0, W, H, withAlpha(f % 2 ? 0xFFFF2060 : 0xFF20E0F0, 0x28));
}

// The title scene behind the cut: deep space, the cat in its ring, the name.
void titleScene(Canvas& c, int f, const ArtKit& kit) {
    const Props& p = props();
    c.draw(p.space, 0, 0, W, H, 0, 0);
    const int settle = std::max(0, 152 - f);  // the title drops the last few pixels into place
    // The cat lands under the title, happy, and smiles at the player on the still.
    const Face face = f < 154 ? Happy : f < 156 ? Sparkly : Smiling;
    if (f > 150)  // before that the cat is still in its leap, drawn by the slash
        posedCat(c, f, face, W / 2, 354 + settle * 2, f == 151 ? Pose::Land : Pose::Sit);
    // Set large in the gothic face at the film's one pixel scale, its strokes thickened two
    // pixels to the right for a bold title, with a deep shadow below and to the right.
    const GlyphMask plain = glyphMask(kit.gothic, "QUIBBLEMOOR", W, 80);
    GlyphMask m = plain;
    for (int y = 0; y < m.height; ++y)
        for (int x = 2; x < m.width; ++x)
            if (plain.at(x - 1, y) || plain.at(x - 2, y))
                m.on[static_cast<std::size_t>(y * m.width + x)] = 1;
    const int tx = (W - (m.right() - m.left() + 1)) / 2 - m.left();
    Canvas title(W, 120);
    const auto gold = [](int row) {
        return mix(0xFFFFF4C0, 0xFFE89A28, std::clamp((row - 14) / 44.0, 0.0, 1.0));
    };
    drawMask(title, m, tx + 3, 12 + 3, 1, 1, [](int) { return 0xFF4A1C10; });
    drawMask(title, m, tx, 12, 1, 1, gold);
    title.outline(ink::Outline, true);
    if (f >= 150 && f <= 155) shine(title, 0, 0, W, 120, (f - 150) * 120.0, 18, 0.8);
    c.draw(title, 0, 0, W, 120, 0, 60 - settle * 6);
    Dice dice(158);
    for (int i = 0; i < 12; ++i) {  // sparkles that twinkle by picture
        const int x = dice.range(60, W - 60);
        const int y = dice.range(40, 200);
        const int size = (i + f) % 4 == 0 ? 3 : (i + f) % 4 == 2 ? 1 : 0;
        if (size > 0) {
            c.fill(x - size, y, 2 * size + 1, 1, 0xFFFFF4D0);
            c.fill(x, y - size, 1, 2 * size + 1, 0xFFFFF4D0);
        }
    }
}

// 144 to 150: the slash, then the two halves of the field part along it.
void slash(Canvas& c, int f, const ArtKit& kit) {
    titleScene(c, f, kit);
    Canvas field(W, H);
    rowsArrive(field, 143, kit);
    const int apart = f == SlashPicture ? 0 : (f - SlashPicture) * (f - SlashPicture) * 18;
    // The cut runs from the lower left to the upper right: y = 440 - 0.6 x.
    for (int half = 0; half < 2; ++half) {
        Canvas piece(W, H);
        piece.draw(field, 0, 0, W, H, 0, 0);
        cairo_t* cr = piece.cr();
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        if (half == 0)
            fillPolygon(piece, {{0, 440}, {W, 56}, {W, H}, {0, H}}, 0xFF000000);
        else
            fillPolygon(piece, {{0, 0}, {W, 0}, {W, 56}, {0, 440}}, 0xFF000000);
        cairo_restore(cr);
        const int dx = half == 0 ? -apart : apart;
        const int dy = half == 0 ? -apart * 6 / 10 : apart * 6 / 10;
        c.draw(piece, 0, 0, W, H, dx, dy);
    }
    // The cat's leap: it strikes over the field, its paws on the cut, then drops to its
    // place under the title, where picture 151 finds it.
    const int t = f - SlashPicture;
    posedCat(c, f, t < 2 ? Determined : Happy, 250 + 70 * t / 7, 235 + (354 - 235) * t * t / 49,
             t < 2 ? Pose::Swipe : Pose::Spring);
    if (f <= SlashPicture + 2) {
        const int glow = f == SlashPicture ? 10 : f == SlashPicture + 1 ? 5 : 2;
        line(c, -20, 452, W + 20, 44, glow * 2, withAlpha(0xFFE0FFF8, 0x70));
        line(c, -20, 452, W + 20, 44, glow, ink::White);
    }
    if (f == SlashPicture) c.fill(0, 0, W, H, withAlpha(ink::White, 0x60));
}

void picture(Canvas& c, int f, const ArtKit& kit) {
    if (f < 25)
        powerOn(c, f);
    else if (f < 70)
        boot(c, f, kit);
    else if (f < 94)
        warning(c, f, kit);
    else if (f < SlashPicture) {
        rowsArrive(c, f, kit);
        catAtWork(c, f);
    } else if (f < 151)
        slash(c, f, kit);
    else
        titleScene(c, std::min(f, 158), kit);
    for (const int hit : NoiseHits)
        if (f == hit || f == hit + 1) {
            glitch(c, f);
            if (f == hit + 1)  // the second picture only half as torn
                c.fill(0, 0, W, H, withAlpha(0xFF000000, 0x40));
        }
}

}  // namespace

void addOpeningArt(ArtBook& book) {
    for (int sheet = 0; sheet < 16; ++sheet)
        book["op" + std::to_string(sheet) + ".png"] = [sheet](Canvas& c, const SheetLayout&,
                                                              const ArtKit& kit) {
            for (int i = 0; i < 10; ++i) {
                Canvas frame(W, H);
                picture(frame, std::min(10 * sheet + i, 158),
                        kit);  // the unused 160th repeats the still
                c.draw(frame, 0, 0, W, H, W * i, 0);
            }
        };
}

}  // namespace qm::resgen
