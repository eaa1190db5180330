// The ten level backdrops, a journey by level: dawn meadow, morning hills,
// forest, lake, sunset coast, dusk mountains, twilight town, night sky, aurora
// heights and deep space at the goal. Skies are dithered bands, the land is
// layered ridges, all kept calm and a little dark so the board stands out.
#include "pictures/PixelArt.h"

#include <array>
#include <cmath>

namespace qm::resgen {

namespace {

constexpr int W = 640;
constexpr int H = 480;

// 4x4 ordered dither thresholds: banded skies without noise.
constexpr std::array<int, 16> bayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

void sky(Canvas& c, Argb top, Argb bottom, int height)
{
    const int steps = 14;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double t = std::min(1.0, static_cast<double>(y) / height) * steps + (bayer[(y % 4) * 4 + x % 4] + 0.5) / 16.0 - 0.5;
            const int band = std::clamp(static_cast<int>(std::floor(t + 0.5)), 0, steps);
            c.set(x, y, mix(top, bottom, static_cast<double>(band) / steps));
        }
}

// A ridge line: sines with seeded phases plus small steps, filled down to the bottom.
void ridge(Canvas& c, Dice& dice, double base, double amplitude, double roughness, Argb colour, int bottom = H)
{
    const double p1 = dice.between(0, 6.3), p2 = dice.between(0, 6.3), p3 = dice.between(0, 6.3);
    const double f1 = dice.between(0.006, 0.012);
    std::vector<std::pair<double, double>> pts;
    pts.emplace_back(0, bottom);
    for (int x = 0; x <= W; x += 4) {
        const double y = base + amplitude * (std::sin(x * f1 + p1) * 0.6 + std::sin(x * f1 * 2.7 + p2) * 0.3 +
                                             std::sin(x * f1 * 7.1 + p3) * 0.1 * roughness * 3) +
                         (dice.real() - 0.5) * roughness * 4;
        pts.emplace_back(x, std::floor(y));
    }
    pts.emplace_back(W, bottom);
    fillPolygon(c, pts, colour);
}

void stars(Canvas& c, Dice& dice, int count, int maxY, Argb colour)
{
    for (int i = 0; i < count; ++i) {
        const int x = dice.range(0, W - 1);
        const int y = dice.range(0, maxY);
        const double b = dice.real();
        c.fill(x, y, b > 0.93 ? 2 : 1, b > 0.93 ? 2 : 1, mix(0xFF000000 | (colour & 0xFFFFFF), colour, 0.4 + 0.6 * b));
        if (b > 0.985) {
            c.fill(x - 2, y, 6, 1, withAlpha(colour, 0x90));
            c.fill(x, y - 2, 1, 6, withAlpha(colour, 0x90));
        }
    }
}

void glowDisc(Canvas& c, double x, double y, double r, Argb core, Argb halo)
{
    for (int k = 4; k >= 1; --k)
        fillCircle(c, x, y, r + 6 * k, withAlpha(halo, 0x14 + 0x06 * (4 - k)));
    fillCircle(c, x, y, r, core);
}

void cloud(Canvas& c, double x, double y, double w, Argb colour)
{
    fillEllipse(c, x, y, w * 0.5, w * 0.12, colour);
    fillEllipse(c, x - w * 0.15, y - w * 0.08, w * 0.22, w * 0.12, colour);
    fillEllipse(c, x + w * 0.12, y - w * 0.1, w * 0.18, w * 0.12, colour);
}

void pines(Canvas& c, Dice& dice, double base, int count, double height, Argb colour)
{
    for (int i = 0; i < count; ++i) {
        const double x = dice.between(-10, W + 10);
        const double h = height * dice.between(0.6, 1.2);
        const double y = base + dice.between(-6, 10);
        for (int k = 0; k < 3; ++k) {
            const double top = y - h + k * h * 0.28;
            const double half = h * (0.2 + 0.09 * k);
            fillPolygon(c, {{x, top}, {x + half, top + h * 0.42}, {x - half, top + h * 0.42}}, colour);
        }
        c.fill(static_cast<int>(x) - 1, static_cast<int>(y) - 4, 3, 8, colour);
    }
}

void water(Canvas& c, Dice& dice, int top, Argb deepColour, Argb glint)
{
    c.fill(0, top, W, H - top, deepColour);
    for (int i = 0; i < 120; ++i) {
        const int y = dice.range(top + 2, H - 1);
        const int len = dice.range(6, 10 + (y - top) / 4);
        c.fill(dice.range(0, W), y, len, 1, withAlpha(glint, 0x50 + (y - top) / 4));
    }
}

// Evening to night scenes darken the land toward the bottom.
void darken(Canvas& c, double amount)
{
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            c.set(x, y, mix(c.get(x, y), 0xFF000000, amount * (0.7 + 0.3 * y / H)));
}

void softBlob(Canvas& c, double x, double y, double rx, double ry, Argb colour)
{
    for (int k = 5; k >= 1; --k)
        fillEllipse(c, x, y, rx * k / 5.0, ry * k / 5.0, withAlpha(colour, 0x0C));
}

void scene(Canvas& c, int level)
{
    Dice dice(100 + static_cast<std::uint64_t>(level));
    switch (level) {
    case 0:  // dawn meadow
        sky(c, 0xFF26345A, 0xFFE09A88, 330);
        glowDisc(c, 470, 318, 22, 0xFFFFE4B0, 0xFFFFC090);
        cloud(c, 180, 120, 120, withAlpha(0xFFF0B0A8, 0x60));
        ridge(c, dice, 300, 18, 0.5, 0xFF4C5878);
        ridge(c, dice, 340, 14, 0.3, 0xFF3A6058);
        ridge(c, dice, 392, 10, 0.2, 0xFF28483E);
        for (int i = 0; i < 220; ++i)
            c.set(dice.range(0, W), dice.range(392, H), i % 3 ? 0xFF9AB888 : 0xFFE8A8B8);
        break;
    case 1:  // morning hills
        sky(c, 0xFF34608E, 0xFF9CC8DA, 340);
        glowDisc(c, 520, 110, 20, 0xFFFFF4D0, 0xFFFFF0C0);
        for (int i = 0; i < 5; ++i)
            cloud(c, dice.between(40, 600), dice.between(60, 220), dice.between(70, 140), withAlpha(0xFFFFFFFF, 0x70));
        ridge(c, dice, 290, 26, 0.4, 0xFF5C7C9C);
        ridge(c, dice, 330, 24, 0.3, 0xFF3E7A5C);
        ridge(c, dice, 380, 18, 0.3, 0xFF2C5E46);
        ridge(c, dice, 430, 12, 0.2, 0xFF1E4634);
        break;
    case 2:  // forest
        sky(c, 0xFF3C7494, 0xFFA8D4C8, 300);
        ridge(c, dice, 250, 20, 0.5, 0xFF4C7488);
        pines(c, dice, 300, 40, 70, 0xFF2E5A50);
        ridge(c, dice, 320, 10, 0.2, 0xFF24483E);
        pines(c, dice, 380, 30, 110, 0xFF1A3A30);
        ridge(c, dice, 410, 8, 0.2, 0xFF142C24);
        break;
    case 3:  // lake in the afternoon
        sky(c, 0xFF3C6C9C, 0xFFD8D0A8, 300);
        cloud(c, 420, 140, 160, withAlpha(0xFFFFF4E0, 0x60));
        ridge(c, dice, 220, 40, 0.8, 0xFF566A8C);
        ridge(c, dice, 270, 22, 0.4, 0xFF3C5E5A);
        water(c, dice, 300, 0xFF2C4C64, 0xFFD8E4E0);
        ridge(c, dice, 440, 8, 0.2, 0xFF1E3A30);
        break;
    case 4:  // sunset coast
        sky(c, 0xFF3E3262, 0xFFE88650, 300);
        for (int i = 0; i < 4; ++i)
            cloud(c, dice.between(40, 600), dice.between(80, 220), dice.between(90, 160), withAlpha(0xFFB05878, 0x70));
        glowDisc(c, 440, 300, 34, 0xFFFFB060, 0xFFFF9050);
        water(c, dice, 300, 0xFF3A2E4E, 0xFFFFB070);
        for (int y = 302; y < H; y += 3)  // the sun's road on the sea
            c.fill(440 - 30 + (y * 7) % 11, y, 60 - (y * 5) % 17, 1, withAlpha(0xFFFFC070, 0x90));
        fillPolygon(c, {{0, 180}, {60, 170}, {120, 200}, {170, 240}, {210, 300}, {230, 330}, {200, 360}, {150, 400},
                        {160, 480}, {0, 480}},
                    0xFF221A30);
        break;
    case 5:  // dusk mountains
        sky(c, 0xFF24244C, 0xFFB06878, 320);
        stars(c, dice, 60, 160, 0xFFFFF0E0);
        ridge(c, dice, 220, 60, 1.5, 0xFF4A3C68);
        ridge(c, dice, 290, 40, 1.0, 0xFF342C50);
        ridge(c, dice, 370, 20, 0.4, 0xFF221C38);
        break;
    case 6: {  // twilight town
        sky(c, 0xFF18203E, 0xFF58466E, 360);
        stars(c, dice, 140, 250, 0xFFFFF4E0);
        glowDisc(c, 120, 90, 16, 0xFFF4ECD0, 0xFFC0C8E0);
        ridge(c, dice, 330, 16, 0.3, 0xFF2A2A48);
        for (int x = 0; x < W;) {
            const int w = dice.range(18, 44);
            const int h = dice.range(30, 90);
            c.fill(x, 380 - h, w - 2, h + 100, 0xFF161830);
            for (int wy = 380 - h + 6; wy < 372; wy += 10)
                for (int wx = x + 4; wx < x + w - 6; wx += 8)
                    if (dice.real() < 0.35)
                        c.fill(wx, wy, 3, 4, dice.real() < 0.8 ? 0xFFE8B860 : 0xFFF0E0A0);
            x += w;
        }
        c.fill(0, 440, W, 40, 0xFF101022);
        break;
    }
    case 7:  // night sky
        sky(c, 0xFF081026, 0xFF1C2E4E, 400);
        for (int i = 0; i < 600; ++i) {  // the band of the galaxy
            const double t = dice.real();
            const double x = t * W;
            const double y = 60 + t * 200 + dice.between(-40, 40);
            c.set(static_cast<int>(x), static_cast<int>(y), withAlpha(0xFFB8C8F0, dice.range(0x40, 0xB0)));
        }
        stars(c, dice, 260, 380, 0xFFFFFFFF);
        glowDisc(c, 520, 120, 26, 0xFFEEF0F8, 0xFFA0B8E0);
        fillCircle(c, 510, 112, 5, 0xFFD8DCE8);
        fillCircle(c, 530, 130, 4, 0xFFD8DCE8);
        ridge(c, dice, 400, 20, 0.4, 0xFF0E1628);
        break;
    case 8:  // aurora over snowy heights
        sky(c, 0xFF04121E, 0xFF0E2E46, 420);
        stars(c, dice, 200, 300, 0xFFE8F4FF);
        for (int band = 0; band < 3; ++band) {
            const double base = 110 + 50 * band;
            const double ph = dice.between(0, 6.3);
            for (int x = 0; x < W; ++x) {
                const double y = base + 30 * std::sin(x * 0.011 + ph) + 10 * std::sin(x * 0.037 + ph * 2);
                const double len = 40 + 30 * std::sin(x * 0.023 + ph);
                const double curtain = 0.45 + 0.55 * std::pow(std::abs(std::sin(x * 0.09 + ph * 3)), 3);
                for (int k = 0; k < static_cast<int>(len); ++k)
                    c.blend(x, static_cast<int>(y + k),
                            withAlpha(band == 1 ? 0xFF60F0B0 : 0xFF40C8C8,
                                      static_cast<int>(0x48 * curtain * (k < 4 ? k / 4.0 : 1 - k / len))));
            }
        }
        ridge(c, dice, 330, 60, 1.2, 0xFF7C90A8);
        ridge(c, dice, 350, 50, 1.0, 0xFF3C4C64);
        ridge(c, dice, 420, 20, 0.4, 0xFF1A2434);
        break;
    default: {  // deep space, the goal and beyond
        sky(c, 0xFF03050C, 0xFF0E1430, H);
        for (int i = 0; i < 7; ++i)  // nebula clouds
            softBlob(c, dice.between(0, W), dice.between(0, H), dice.between(80, 180), dice.between(40, 100),
                     i % 2 ? 0xFFB04878 : 0xFF2C8C9C);
        stars(c, dice, 420, H - 1, 0xFFFFFFFF);
        // A ringed planet, echoing the cat's ring: back arc, planet, front arc.
        ellipseArc(c, 500, 340, 110, 22, M_PI, 2 * M_PI, 5, 0xB080D8D0);
        fillCircle(c, 500, 340, 58, 0xFF2C3C6C);
        fillCircle(c, 488, 328, 52, 0xFF44588C);
        fillCircle(c, 478, 318, 34, 0xFF566CA0);
        ellipseArc(c, 500, 340, 110, 22, 0, M_PI, 5, 0xD080D8D0);
        break;
    }
    }
}

}  // namespace

void paintBackdrop(Canvas& c, int level)
{
    scene(c, level);
    darken(c, 0.22);  // calm, so the board and its numbers stand out
}

void addBackgroundArt(ArtBook& book)
{
    for (int level = 0; level < 10; ++level)
        book["back(" + std::to_string(level) + ").jpg"] = [level](Canvas& c, const SheetLayout&, const ArtKit&) {
            paintBackdrop(c, level);
        };
}

}  // namespace qm::resgen
