// The ten level backdrops, a journey by level: dawn meadow, morning hills,
// forest, lake, sunset coast, dusk mountains, twilight town, night sky, aurora
// heights and deep space at the goal.
//
// Pixel art at the game's own pixel size (one backdrop pixel is two window
// pixels, like the tiles), in few colours per scene, hard edges and no blending.
// Every scene is composed around the screen:
// - the board column (x 64 to 288) shows through the open cells' glass, so it
//   stays mid-dark and plain: the numbers must read on it;
// - the ranking table (title) and the score panel and cat (play) fill the upper
//   right, so the sky there is the calm dark top of the ramp;
// - bright things (sun, moon, planet, lit windows, glints) sit in the corners
//   the screen leaves free: the top right beside the table, the strip left of
//   the board, and the ground below the talk box.
#include "pictures/PixelArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace qm::resgen {

namespace {

constexpr int W = 640;
constexpr int H = 480;

// Where the screen lays its parts over the backdrop (backdrop pixels).
constexpr int BoardLeft = 60;
constexpr int BoardRight = 292;
// The board's view between the masks above and below it, count columns included.
constexpr int ShadeLeft = 64;
constexpr int ShadeRight = 288;
constexpr int BoardTop = 62;
constexpr int BoardBottom = 386;

bool behindBoard(int x) { return x >= BoardLeft && x < BoardRight; }

// Behind the board or behind the title's ranking table (and the score panel in play):
// only dim detail goes there.
bool calm(int x, int y) { return behindBoard(x) || (x >= 310 && x < 566 && y < 336); }

// How close (x, y) lies to a calm region: 1 inside, falling to 0 at 48 pixels out, so
// whatever thins out there does it gradually, without a seam.
double calmness(int x, int y) {
    auto outside = [](int v, int lo, int hi) { return v < lo ? lo - v : v >= hi ? v - hi + 1 : 0; };
    const int board = outside(x, BoardLeft + 4, BoardRight - 4);
    const int table = std::max(outside(x, 310, 566), outside(y, -1000, 336));
    return std::clamp(1.0 - std::min(board, table) / 48.0, 0.0, 1.0);
}

// A picture in the making: plain opaque pixels, copied to the canvas at the end.
class Pixels {
public:
    Pixels() : p_(static_cast<std::size_t>(W * H), 0xFF000000u) {}
    bool in(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
    Argb get(int x, int y) const { return in(x, y) ? p_[static_cast<std::size_t>(y * W + x)] : 0; }
    void set(int x, int y, Argb c) {
        if (in(x, y)) p_[static_cast<std::size_t>(y * W + x)] = c;
    }
    void rect(int x, int y, int w, int h, Argb c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) set(i, j, c);
    }
    void disc(double cx, double cy, double r, Argb c) {
        for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
            for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r)
                    set(x, y, c);
    }
    void copyTo(Canvas& c) const {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) c.set(x, y, get(x, y));
    }

private:
    std::vector<Argb> p_;
};

// Two-colour checker for the rows where one band meets the next.
bool checker(int x, int y) { return ((x + y) & 1) == 0; }

// A 4x4 ordered-dither threshold in (0, 1): pixel art's way to a gradient
// with only a few colours.
double bayer(int x, int y) {
    static const int Order[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (Order[y & 3][x & 3] + 0.5) / 16.0;
}

// The sky as a gradient through the ramp's colours, darkest (or deepest) at
// the top: the first colour at the top row, each next one full at its edge,
// and between two the pixels dithered from one to the other.
void bandedSky(Pixels& p, const std::vector<Argb>& ramp, const std::vector<int>& edges) {
    for (int y = 0; y < H; ++y) {
        std::size_t k = 0;
        while (k < edges.size() && y >= edges[k]) ++k;
        const int from = k == 0 ? 0 : edges[k - 1];
        const bool last = k >= edges.size();
        const double u = last ? 0.0 : static_cast<double>(y - from) / (edges[k] - from);
        for (int x = 0; x < W; ++x) p.set(x, y, !last && u > bayer(x, y) ? ramp[k + 1] : ramp[k]);
    }
}

// A terrain line by midpoint displacement: y for every column, around `base`.
std::vector<int> profile(Dice& dice, double base, double amplitude, double roughness) {
    const int n = 1024;
    std::vector<double> h(n + 1, 0);
    h[0] = dice.between(-1, 1);
    h[n] = dice.between(-1, 1);
    double spread = 1;
    for (int step = n; step > 1; step /= 2) {
        for (int i = step / 2; i < n; i += step)
            h[static_cast<std::size_t>(i)] = (h[static_cast<std::size_t>(i - step / 2)] +
                                              h[static_cast<std::size_t>(i + step / 2)]) /
                                                 2 +
                                             dice.between(-spread, spread);
        spread *= roughness;
    }
    // Scaled so the part on screen swings exactly `amplitude` either side of `base`.
    double lo = h[0], hi = h[0];
    for (int x = 0; x <= W; ++x) {
        lo = std::min(lo, h[static_cast<std::size_t>(x)]);
        hi = std::max(hi, h[static_cast<std::size_t>(x)]);
    }
    std::vector<int> out(W + 1);
    for (int x = 0; x <= W; ++x) {
        const double u = hi > lo ? (h[static_cast<std::size_t>(x)] - lo) / (hi - lo) * 2 - 1 : 0;
        out[static_cast<std::size_t>(x)] = static_cast<int>(std::lround(base + amplitude * u));
    }
    return out;
}

// Bends a profile so it rises toward the left or right: tilt in pixels across the screen.
void tilt(std::vector<int>& top, double fromLeft, double toRight) {
    for (int x = 0; x <= W; ++x)
        top[static_cast<std::size_t>(x)] +=
            static_cast<int>(std::lround(fromLeft + (toRight - fromLeft) * x / W));
}

struct LandColours {
    Argb body, lit, rim, dark;
};

// Land below a profile: the body colour, slopes that face the light (up-left) lit a few
// pixels deep, a one-pixel rim along the skyline, and the foot shaded darker.
void land(Pixels& p, const std::vector<int>& top, const LandColours& c, int litDepth,
          int shadeFrom = H) {
    for (int x = 0; x < W; ++x) {
        const int t = top[static_cast<std::size_t>(x)];
        // > 0: the ground climbs to the right, so the slope faces the light.
        const int rise = top[static_cast<std::size_t>(std::max(0, x - 3))] -
                         top[static_cast<std::size_t>(std::min(W, x + 3))];
        const int depth = rise > 0 ? std::min(litDepth, 1 + rise * litDepth / 6) : 0;
        for (int y = std::max(0, t); y < H; ++y) {
            Argb col = c.body;
            if (y < t + depth || (y == t + depth && checker(x, y))) col = c.lit;
            if (y >= shadeFrom || (y == shadeFrom - 1 && checker(x, y))) col = c.dark;
            p.set(x, y, col);
        }
        p.set(x, t, c.rim);
    }
}

// Snow caps on the peaks that rise above `line`: a cap as deep as a share of the height
// above the line, with a ragged lower edge, lit on faces turned to the light. A cap that
// stands near the board or the ranking table is dimmed toward the dusk as a whole, by how
// near its summit lies, so no cap is cut into stripes.
void snow(Pixels& p, const std::vector<int>& top, int line, Argb snowLit, Argb snowShade,
          Argb dusk) {
    auto at = [&](int x) { return top[static_cast<std::size_t>(std::clamp(x, 0, W))]; };
    for (int x0 = 0; x0 < W;) {
        if (at(x0) >= line) {
            ++x0;
            continue;
        }
        int x1 = x0, summit = x0;
        while (x1 < W && at(x1) < line) {
            if (at(x1) < at(summit)) summit = x1;
            ++x1;
        }
        const double dim = 0.8 * calmness(summit, at(summit));
        const Argb lit = mix(snowLit, dusk, dim), shade = mix(snowShade, dusk, dim);
        for (int x = x0; x < x1; ++x) {
            const int t = at(x);
            const int ragged = ((x * 37) % 7 + (x * 11) % 5) / 3 - 2;
            const int depth = (line - t) * 2 / 5 + ragged;
            const int slope = at(x - 5) - at(x + 5);
            for (int y = t; y < t + depth; ++y)
                p.set(x, y, slope > 0 || (slope == 0 && checker(x, y)) ? lit : shade);
        }
        x0 = x1;
    }
}

// A cloud as one solid shape (a union of discs, flat underneath) with a lit top edge
// and a shaded underside: pixel-art clouds, no see-through overlaps.
void cloud(Pixels& p, Dice& dice, int cx, int cy, int width, Argb body, Argb lit, Argb shade) {
    std::vector<std::array<double, 3>> puffs;
    const int count = 3 + width / 24;
    for (int i = 0; i < count; ++i) {
        const double t = (i + 0.5) / count;
        const double r = width * (0.10 + 0.10 * std::sin(t * M_PI)) * dice.between(0.8, 1.2);
        puffs.push_back({cx - width / 2.0 + t * width, cy - r * 0.5, r});
    }
    auto inside = [&](int x, int y) {
        if (y > cy) return false;
        for (const auto& q : puffs)
            if ((x - q[0]) * (x - q[0]) + (y - q[1]) * (y - q[1]) * 2.2 <= q[2] * q[2]) return true;
        return false;
    };
    for (int y = cy - width / 2; y <= cy; ++y)
        for (int x = cx - width; x <= cx + width; ++x) {
            if (!inside(x, y)) continue;
            Argb col = body;
            if (!inside(x, y - 2) || (!inside(x - 2, y - 1)))
                col = lit;
            else if (y >= cy - 1 || !inside(x, y + 2))
                col = shade;
            p.set(x, y, col);
        }
}

// A sun or moon: a disc with stepped halo rings (solid colours, a checkered edge each).
void orb(Pixels& p, double cx, double cy, double r, Argb core, const std::vector<Argb>& halo,
         double ring) {
    for (std::size_t k = halo.size(); k-- > 0;) {
        const double rr = r + ring * static_cast<double>(k + 1);
        for (int y = static_cast<int>(cy - rr) - 1; y <= static_cast<int>(cy + rr) + 1; ++y)
            for (int x = static_cast<int>(cx - rr) - 1; x <= static_cast<int>(cx + rr) + 1; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d <= rr - 1 || (d <= rr && checker(x, y))) p.set(x, y, halo[k]);
            }
    }
    p.disc(cx, cy, r, core);
}

// Stars: single pixels, a few brighter ones with a cross; dim only behind the board.
void stars(Pixels& p, Dice& dice, int count, int maxY, Argb dim, Argb bright) {
    for (int i = 0; i < count; ++i) {
        const int x = dice.range(0, W - 1);
        const int y = dice.range(0, maxY);
        const double b = dice.real();
        if (calm(x, y) || b < 0.8) {
            p.set(x, y, dim);
            continue;
        }
        p.set(x, y, bright);
        if (b > 0.95 && x > 300) {
            p.set(x - 1, y, dim);
            p.set(x + 1, y, dim);
            p.set(x, y - 1, dim);
            p.set(x, y + 1, dim);
        }
    }
}

// A pine: stacked tiers that widen downwards, lit on the left edge, on a short trunk.
void pine(Pixels& p, int x, int base, int height, Argb body, Argb lit, Argb trunk) {
    const int tiers = std::max(2, height / 9);
    const int tierH = height / tiers;
    for (int y = 0; y < height; ++y) {
        const int tier = std::min(tiers - 1, y / tierH);
        const int inTier = y - tier * tierH;
        const int bottomHalf = 1 + (tier + 1) * height / (tiers * 3);
        const int topHalf = tier == 0 ? 0 : (1 + tier * height / (tiers * 3)) / 2;
        const int half = topHalf + (bottomHalf - topHalf) * inTier / std::max(1, tierH);
        const int row = base - height + y;
        for (int i = -half; i <= half; ++i) p.set(x + i, row, i <= -half + 1 ? lit : body);
    }
    p.rect(x - 1, base, 2, 3, trunk);
}

// A round tree: a clump of discs, lit up-left, on a trunk.
void roundTree(Pixels& p, Dice& dice, int x, int base, int size, Argb body, Argb lit, Argb shade,
               Argb trunk) {
    p.rect(x - 1, base - size / 2, 3, size / 2 + 1, trunk);
    const double cy = base - size * 0.9;
    for (int k = 0; k < 5; ++k) {
        const double ox = dice.between(-size * 0.4, size * 0.4),
                     oy = dice.between(-size * 0.25, size * 0.25);
        p.disc(x + ox, cy + oy, size * 0.42, shade);
    }
    p.disc(x - size * 0.1, cy - size * 0.1, size * 0.45, body);
    p.disc(x - size * 0.22, cy - size * 0.25, size * 0.22, lit);
}

// Grass tufts and flowers scattered over ground rows, avoiding the board column's light.
void meadow(Pixels& p, Dice& dice, int fromY, int count, Argb blade,
            const std::vector<Argb>& flowers) {
    for (int i = 0; i < count; ++i) {
        const int x = dice.range(0, W - 1);
        const int y = dice.range(fromY, H - 1);
        p.set(x, y, blade);
        p.set(x - 1, y - 1, blade);
        p.set(x + 1, y - 1, blade);
        if (!flowers.empty() && !behindBoard(x) && dice.real() < 0.3)
            p.set(x, y - 2,
                  flowers[static_cast<std::size_t>(
                      dice.range(0, static_cast<int>(flowers.size()) - 1))]);
    }
}

// Calm water: bands of the ramp with broken lighter strokes that thin out with distance.
void water(Pixels& p, Dice& dice, int top, const std::vector<Argb>& ramp, Argb stroke,
           int strokes) {
    for (int y = top; y < H; ++y) {
        const std::size_t band = std::min(
            ramp.size() - 1, static_cast<std::size_t>((y - top) * ramp.size() / (H - top)));
        for (int x = 0; x < W; ++x) p.set(x, y, ramp[band]);
    }
    for (int i = 0; i < strokes; ++i) {
        const int y = dice.range(top + 2, H - 1);
        const int len = dice.range(3, 6 + (y - top) / 6);
        p.rect(dice.range(0, W), y, len, 1, stroke);
    }
}

// A light's road on the water: broken horizontal strokes under it, narrowing away.
void glintRoad(Pixels& p, Dice& dice, int cx, int top, int width, Argb bright, Argb soft) {
    for (int y = top + 1; y < H; y += 2) {
        const int w = width * (y - top + 20) / (H - top + 20);
        for (int k = 0; k < 3; ++k) {
            const int len = dice.range(2, std::max(3, w / 2));
            const int x = cx + dice.range(-w, w) - len / 2;
            p.rect(x, y, len, 1, k == 0 ? bright : soft);
        }
    }
}

// Buildings standing on `ground`, with windows lit warm; behind the board only a few dim ones.
void town(Pixels& p, Dice& dice, int ground, int minH, int maxH, Argb wall, Argb roofLit,
          Argb window, Argb windowDim) {
    for (int x = -6; x < W;) {
        const int w = dice.range(16, 40);
        const int h = dice.range(minH, maxH);
        p.rect(x, ground - h, w - 2, h, wall);
        p.rect(x, ground - h, w - 2, 1, roofLit);
        if (dice.real() < 0.3)
            p.rect(x + w / 2 - 2, ground - h - 6, 2, 6, wall);  // a chimney or mast
        for (int wy = ground - h + 5; wy < ground - 4; wy += 7)
            for (int wx = x + 3; wx < x + w - 6; wx += 6) {
                if (dice.real() > 0.32) continue;
                p.rect(wx, wy, 2, 3,
                       behindBoard(wx) ? windowDim : (dice.real() < 0.85 ? window : windowDim));
            }
        x += w;
    }
}

// Aurora curtains: rays rising from a wavy hem, brightest at the hem, in stepped colours.
void aurora(Pixels& p, Dice& dice, double base, double swing, const std::vector<Argb>& steps,
            int length) {
    const double ph = dice.between(0, 6.3);
    double ray = 0.5;
    for (int x = 0; x < W; ++x) {
        ray = std::clamp(ray + dice.between(-0.06, 0.06), 0.45, 1.0);  // neighbouring rays alike
        const double hem =
            base + swing * std::sin(x * 0.012 + ph) + swing * 0.3 * std::sin(x * 0.041 + ph * 2);
        const double strength = (0.55 + 0.45 * std::sin(x * 0.021 + ph * 3)) *
                                (1 - 0.4 * calmness(x, static_cast<int>(base)));
        const int len = static_cast<int>(length * ray);
        for (int k = 0; k < len; ++k) {
            const double u = static_cast<double>(k) / len;  // 0 at the hem, 1 at the top
            int step = static_cast<int>((1 - u) * (1 - u) * static_cast<double>(steps.size()) *
                                        strength * 1.3);
            step = std::clamp(step, 0, static_cast<int>(steps.size()) - 1);
            // The faintest step only as a sparse pattern, so the rays fade out into the sky.
            if (step == 0 && (x + 2 * k) % 4 != 0) continue;
            p.set(x, static_cast<int>(hem) - k, steps[static_cast<std::size_t>(step)]);
        }
    }
}

// Smooth value noise in [0, 1]: random values on a coarse grid, blended with a smoothstep,
// two octaves. Used for nebulae and the milky way, cut into a few flat colours.
class Noise {
public:
    Noise(Dice& dice, int cell) : cell_(cell), cols_(W / cell + 2), rows_(H / cell + 2) {
        for (int i = 0; i < cols_ * rows_ * 2; ++i) grid_.push_back(dice.real());
    }
    double at(int x, int y) const {
        return 0.65 * octave(x, y, cell_, 0) + 0.35 * octave(x, y, cell_ / 2, 1);
    }

private:
    double octave(int x, int y, int cell, int layer) const {
        const double gx = static_cast<double>(x) / cell, gy = static_cast<double>(y) / cell;
        const int ix = static_cast<int>(gx), iy = static_cast<int>(gy);
        auto v = [&](int i, int j) {
            const int k = ((j % rows_) * cols_ + (i % cols_)) + layer * cols_ * rows_;
            return grid_[static_cast<std::size_t>(k)];
        };
        auto smooth = [](double t) { return t * t * (3 - 2 * t); };
        const double fx = smooth(gx - ix), fy = smooth(gy - iy);
        const double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * fx;
        const double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * fx;
        return top + (bottom - top) * fy;
    }

    int cell_, cols_, rows_;
    std::vector<double> grid_;
};

// A cloud of gas in flat steps of colour: noise shaped by an ellipse, each step's edge
// checkered. Behind the board and the ranking table it keeps to its first, faintest step.
void nebula(Pixels& p, const Noise& noise, double cx, double cy, double rx, double ry,
            const std::vector<Argb>& steps) {
    for (int y = std::max(0, static_cast<int>(cy - ry)); y < std::min(H, static_cast<int>(cy + ry));
         ++y)
        for (int x = std::max(0, static_cast<int>(cx - rx));
             x < std::min(W, static_cast<int>(cx + rx)); ++x) {
            const double d = std::hypot((x - cx) / rx, (y - cy) / ry);
            if (d >= 1) continue;
            const double v = noise.at(x, y) * (1 - d * d) * 1.6 * (1 - 0.45 * calmness(x, y));
            int step = -1;
            for (std::size_t k = 0; k < steps.size(); ++k) {
                const double edge = 0.25 + 0.18 * static_cast<double>(k);
                if (v > edge + 0.02 || (v > edge - 0.02 && checker(x, y)))
                    step = static_cast<int>(k);
            }
            if (step < 0) continue;
            p.set(x, y, steps[static_cast<std::size_t>(step)]);
        }
}

// A banded planet lit from the upper left, its night side in shadow, with a ring.
void planet(Pixels& p, double px, double py, double pr, const std::vector<Argb>& bands, Argb shadow,
            Argb ringNear, Argb ringFar) {
    auto ring = [&](bool nearHalf) {
        for (int y = static_cast<int>(py - pr * 0.4); y <= static_cast<int>(py + pr * 0.4); ++y)
            for (int x = static_cast<int>(px - pr * 1.9); x <= static_cast<int>(px + pr * 1.9);
                 ++x) {
                const double e =
                    std::pow((x - px) / (pr * 1.9), 2) + std::pow((y - py) / (pr * 0.3), 2);
                if (e > 1 || e < 0.6 || (y >= py) != nearHalf) continue;
                p.set(x, y, e > 0.82 ? ringFar : ringNear);
            }
    };
    ring(false);
    for (int y = static_cast<int>(py - pr); y <= static_cast<int>(py + pr); ++y)
        for (int x = static_cast<int>(px - pr); x <= static_cast<int>(px + pr); ++x) {
            const double dx = x + 0.5 - px, dy = y + 0.5 - py;
            if (dx * dx + dy * dy > pr * pr) continue;
            const double wave = 3 * std::sin(dx * 0.12);
            const std::size_t band =
                static_cast<std::size_t>(std::clamp((dy + wave + pr) / (2 * pr), 0.0, 0.999) *
                                         static_cast<double>(bands.size()));
            Argb c = bands[band];
            // The night side: a crescent toward the lower right, with a checkered terminator.
            const double night = std::hypot(dx + pr * 0.45, dy + pr * 0.45) - pr * 1.15;
            if (night > 1 || (night > -1 && checker(x, y))) c = shadow;
            p.set(x, y, c);
        }
    ring(true);
}

// --- landmarks: one to a level, at the right edge beside the table and the cat

// A windmill: a tapering white tower, a dark cap and four sails turned a little.
void windmill(Pixels& p, int x, int base) {
    for (int y = 0; y < 56; ++y) {
        const int half = 7 + y / 8;
        p.rect(x - half, base - 56 + y, 2 * half, 1, 0xFFF2ECE0);
        p.rect(x + half - 3, base - 56 + y, 3, 1, 0xFFC8C0B4);  // the shaded side
    }
    p.rect(x - 3, base - 16, 6, 16, 0xFF6A4A34);  // the door
    p.rect(x - 2, base - 40, 4, 5, 0xFF3A4A5A);   // a window
    for (int k = 0; k < 10; ++k) p.rect(x - 9 + k / 2, base - 64 + k / 2, 18 - k, 1, 0xFF8A3A34);
    for (int arm = 0; arm < 4; ++arm) {
        const double a = 0.35 + arm * M_PI / 2;
        for (int r = 3; r < 40; ++r) {
            const int sx = x + static_cast<int>(std::lround(r * std::cos(a)));
            const int sy = base - 60 + static_cast<int>(std::lround(r * std::sin(a)));
            p.set(sx, sy, 0xFF5A4030);
            if (r > 10)  // the sail cloth beside the spar
                for (int w = 1; w < 6; ++w)
                    p.set(sx + static_cast<int>(std::lround(w * std::cos(a + M_PI / 2))),
                          sy + static_cast<int>(std::lround(w * std::sin(a + M_PI / 2))),
                          w == 5 ? 0xFF8A7A68 : 0xFFE8E0D0);
        }
    }
    p.rect(x - 2, base - 62, 4, 4, 0xFF3A2A20);  // the hub
}

// A castle on a hill: curtain wall, two towers with red roofs, a keep, a banner.
void castle(Pixels& p, int x, int base, Argb stone, Argb shade, Argb roof) {
    p.rect(x - 26, base - 22, 52, 22, stone);
    for (int k = -26; k < 26; k += 6) p.rect(x + k, base - 26, 3, 4, stone);  // battlements
    p.rect(x - 10, base - 44, 20, 22, stone);                                 // the keep
    p.rect(x + 4, base - 44, 6, 44, shade);
    for (int k = -10; k < 10; k += 5) p.rect(x + k, base - 48, 3, 4, stone);
    for (const int tx : {x - 30, x + 24}) {
        p.rect(tx, base - 36, 10, 36, stone);
        p.rect(tx + 7, base - 36, 3, 36, shade);
        for (int k = 0; k < 8; ++k) {
            const int half = 1 + k * 5 / 7;  // a cone, widest at its foot
            p.rect(tx + 5 - half, base - 44 + k, 2 * half, 1, roof);
        }
        p.rect(tx + 4, base - 28, 2, 4, 0xFF2A2A34);  // arrow slit
    }
    p.rect(x - 4, base - 12, 8, 12, 0xFF3A2A24);  // the gate
    p.rect(x, base - 60, 1, 12, 0xFF4A3A30);      // the banner's pole
    p.rect(x + 1, base - 60, 7, 4, roof);
}

// A wooden lookout tower over the treetops: four legs, cross braces, a roofed platform.
void watchtower(Pixels& p, int x, int base, int height) {
    const Argb wood = 0xFF7A5638, dark = 0xFF4A3424, roof = 0xFF8A3A2C;
    for (int y = 0; y < height; ++y) {
        const int spread = 10 - y * 4 / height;
        p.set(x - spread, base - y, wood);
        p.set(x + spread, base - y, dark);
    }
    for (int k = 0; k + 14 < height; k += 14)
        for (int i = 0; i < 14; ++i) {
            p.set(x - 8 + i * 16 / 14, base - k - i, dark);
            p.set(x + 8 - i * 16 / 14, base - k - i, dark);
        }
    p.rect(x - 11, base - height - 10, 22, 10, wood);  // the hut
    p.rect(x - 7, base - height - 8, 14, 4, 0xFF2A2018);
    for (int k = 0; k < 8; ++k) p.rect(x - 13 + k, base - height - 10 - k, 26 - 2 * k, 1, roof);
}

// A boathouse on stilts at the water's edge, a lantern at its door.
void boathouse(Pixels& p, int x, int water) {
    const Argb wall = 0xFF8A5A3C, shade = 0xFF5A3A28, roof = 0xFF4A5A6A;
    for (int k = -22; k <= 22; k += 8) p.rect(x + k, water - 4, 2, 12, shade);  // stilts
    p.rect(x - 24, water - 8, 48, 4, 0xFF6A4A30);                               // the deck
    p.rect(x - 18, water - 34, 36, 26, wall);
    for (int k = -18; k < 18; k += 4) p.rect(x + k, water - 34, 1, 26, shade);  // planks
    for (int k = 0; k < 14; ++k) p.rect(x - 22 + k * 3 / 2, water - 34 - k, 44 - 3 * k, 1, roof);
    p.rect(x - 6, water - 26, 12, 18, 0xFF2A1E18);  // the door
    p.rect(x + 10, water - 30, 3, 4, 0xFFFFD070);   // the lantern
    p.rect(x - 40, water - 6, 18, 2, 0xFF6A4A30);   // a jetty
}

// A lighthouse on the rocks: a white tower banded red, its lamp lit with a beam.
void lighthouse(Pixels& p, int x, int base) {
    for (int y = 0; y < 70; ++y) {
        const int half = 8 - y / 12;
        const bool band = (y / 12) % 2 == 1;
        p.rect(x - half, base - y, 2 * half, 1, band ? 0xFFB83A34 : 0xFFE8E0D4);
        p.rect(x + half - 2, base - y, 2, 1, band ? 0xFF7A2428 : 0xFFA8A0A0);
    }
    p.rect(x - 6, base - 74, 12, 4, 0xFF2A2A34);  // the gallery
    p.rect(x - 4, base - 82, 8, 8, 0xFFFFE8A0);   // the lamp room
    for (int k = 0; k < 5; ++k) p.rect(x - 5 + k, base - 86 - k, 10 - 2 * k, 1, 0xFF2A2A34);
    for (int k = 1; k < 40; ++k)  // the beam, thinning out to the left
        if (k % 3 != 0) p.rect(x - 4 - k, base - 79 - k / 8, 1, 1 + k / 10, 0xFFF8D898);
}

// An observatory on the ridge: a round tower under a dome with its slit open.
void observatory(Pixels& p, int x, int base) {
    p.rect(x - 14, base - 28, 28, 28, 0xFF3A3456);
    p.rect(x + 6, base - 28, 8, 28, 0xFF2A2644);
    for (int y = 0; y < 15; ++y) {
        const int half = static_cast<int>(std::sqrt(225.0 - y * y));
        p.rect(x - half, base - 28 - y, 2 * half, 1, 0xFF7A74A0);
        p.rect(x - half, base - 28 - y, 3, 1, 0xFFA8A2C8);  // lit from the left
    }
    p.rect(x - 2, base - 43, 4, 15, 0xFF1A1830);  // the slit
    p.rect(x - 4, base - 16, 8, 16, 0xFF1A1830);  // the door
    p.rect(x - 3, base - 14, 6, 4, 0xFFF0B048);   // lit inside
}

// A clock tower above the roofs, its face lit, its spire rising into the sky.
void clockTower(Pixels& p, int x, int base) {
    constexpr int h = 190;
    p.rect(x - 12, base - h, 24, h, 0xFF1A1E38);
    p.rect(x + 6, base - h, 6, h, 0xFF141830);
    p.rect(x - 14, base - h - 4, 28, 4, 0xFF262A4C);  // the cornice
    for (int k = 0; k < 44; ++k)
        p.rect(x - 12 + k * 12 / 44, base - h - 4 - k, 24 - k * 24 / 44, 1,
               k % 11 == 0 ? 0xFF3A3E64 : 0xFF262A4C);
    p.rect(x, base - h - 56, 1, 8, 0xFF3A3E64);  // the finial
    p.disc(x, base - h + 18, 9, 0xFFF0D890);
    p.rect(x, base - h + 11, 1, 7, 0xFF2A2430);
    p.rect(x, base - h + 18, 5, 1, 0xFF2A2430);
    for (int y = base - h + 40; y < base - 10; y += 16) p.rect(x - 2, y, 4, 7, 0xFFE8B860);
}

// A radio telescope's dish on its frame, a dark silhouette rimmed by the sky's light.
void radioDish(Pixels& p, int x, int base, Argb body, Argb rim) {
    for (int k = 0; k < 30; ++k) {  // the frame: two legs
        p.rect(x - 12 + k / 3, base - k, 2, 1, body);
        p.rect(x + 11 - k / 3, base - k, 2, 1, body);
    }
    for (int y = -26; y <= 26; ++y) {  // the dish, tilted up to the left
        const int half = static_cast<int>(std::sqrt(26.0 * 26 - y * y) * 0.45);
        const int cx = x - 4 + y / 4, cy = base - 52 + y;
        p.rect(cx - half, cy, 2 * half + 1, 1, body);
        p.set(cx - half, cy, rim);
    }
    for (int k = 0; k < 22; ++k) p.set(x - 4 - k / 2 + 10, base - 52 - k + 8, rim);  // the feed arm
}

// A mast on a summit with its warning lamp lit.
void mast(Pixels& p, int x, int base, int height, Argb body, Argb lamp) {
    for (int y = 0; y < height; ++y) {
        const int half = 1 + (height - y) / 24;
        p.rect(x - half, base - y, 2 * half + 1, 1, body);
        if (y % 8 == 0 && y > 0) p.rect(x - half - 1, base - y, 2 * half + 3, 1, body);
    }
    p.rect(x - 1, base - height - 3, 3, 3, lamp);
    p.set(x, base - height - 4, 0xFFFFD0C0);
}

// A snowed-in cabin, its window lit and smoke rising.
void cabin(Pixels& p, int x, int base) {
    p.rect(x - 18, base - 18, 36, 18, 0xFF3A2A24);
    for (int y = base - 16; y < base; y += 4) p.rect(x - 18, y, 36, 1, 0xFF2A1E1A);  // logs
    for (int k = 0; k < 12; ++k) p.rect(x - 22 + k * 2, base - 18 - k, 44 - 4 * k, 1, 0xFFC8D8E8);
    p.rect(x - 10, base - 12, 6, 6, 0xFFF0B048);
    p.rect(x + 6, base - 34, 4, 10, 0xFF2A1E1A);  // chimney
    for (int k = 0; k < 12; ++k)
        p.set(x + 8 + static_cast<int>(3 * std::sin(k * 0.7)), base - 36 - 2 * k, 0xFF4A5A6A);
}

// --- the scenes ------------------------------------------------------------

// Morning: a clear blue sky, the sun up over a meadow, a windmill on the hill.
void dawnMeadow(Pixels& p, Dice& dice) {
    bandedSky(p, {0xFF4486D4, 0xFF5E9ADE, 0xFF80B2E8, 0xFFAED0F0, 0xFFD8E8F0},
              {110, 200, 270, 330});
    orb(p, 606, 52, 16, 0xFFFFFCE8, {0xFFFFF0B8, 0xFFC8E0F0}, 5);
    cloud(p, dice, 606, 150, 56, 0xFFF4F8FC, 0xFFFFFFFF, 0xFFC0D4E8);
    cloud(p, dice, 30, 200, 56, 0xFFF4F8FC, 0xFFFFFFFF, 0xFFC0D4E8);
    cloud(p, dice, 470, 346, 100, 0xFFF0F4FA, 0xFFFFFFFF, 0xFFB8CCE0);
    std::vector<int> far = profile(dice, 330, 14, 0.55);
    land(p, far, {0xFF8AB0B8, 0xFF9EC0C0, 0xFFB4D0CC, 0xFF8AB0B8}, 3);
    std::vector<int> mid = profile(dice, 360, 12, 0.5);
    tilt(mid, -14, 10);
    land(p, mid, {0xFF5E9A50, 0xFF78B05C, 0xFF98C46C, 0xFF4A8244}, 5, 420);
    windmill(p, 608, mid[608] + 6);
    std::vector<int> near = profile(dice, 420, 10, 0.45);
    land(p, near, {0xFF4A8A40, 0xFF62A04C, 0xFF80B45A, 0xFF3A7236}, 4, 462);
    for (int i = 0; i < 6; ++i)
        roundTree(p, dice, dice.range(300, 570), 372 + dice.range(0, 20), dice.range(10, 16),
                  0xFF3E7A3A, 0xFF62A04C, 0xFF2E6230, 0xFF5A4030);
    meadow(p, dice, 410, 500, 0xFF3A7A38, {0xFFF0A0B8, 0xFFFFFFFF, 0xFFF8D048});
}

// Midday: a deep blue sky, green hills and a castle on the far one.
void morningHills(Pixels& p, Dice& dice) {
    bandedSky(p, {0xFF3C78C8, 0xFF5088D0, 0xFF6A9CDA, 0xFF8CB6E4, 0xFFB0CEEC, 0xFFCCE0EE},
              {90, 170, 240, 290, 326});
    orb(p, 598, 46, 18, 0xFFFFFEF0, {0xFFFFF4C8, 0xFFB8D8F4, 0xFF88B8E8}, 4);
    cloud(p, dice, 604, 190, 60, 0xFFF4F8FC, 0xFFFFFFFF, 0xFFC4D8EC);
    cloud(p, dice, 22, 140, 60, 0xFFF4F8FC, 0xFFFFFFFF, 0xFFC4D8EC);
    cloud(p, dice, 450, 336, 100, 0xFFF0F4FA, 0xFFFFFFFF, 0xFFBCD0E4);
    std::vector<int> far = profile(dice, 300, 22, 0.55);
    tilt(far, -30, 20);
    land(p, far, {0xFF7AA0BC, 0xFF8CB2C8, 0xFFA4C6D4, 0xFF7AA0BC}, 4);
    castle(p, 604, far[604] + 8, 0xFFC8C4BC, 0xFF989490, 0xFFB8483C);
    std::vector<int> mid = profile(dice, 340, 18, 0.5);
    tilt(mid, -26, 16);
    land(p, mid, {0xFF4E9048, 0xFF66A652, 0xFF88BC62, 0xFF3E7A3E}, 6, 400);
    std::vector<int> near = profile(dice, 410, 12, 0.45);
    land(p, near, {0xFF3E7E3A, 0xFF529446, 0xFF70AA54, 0xFF306A32}, 5, 458);
    for (int i = 0; i < 14; ++i)
        roundTree(p, dice, dice.range(0, 640), 350 + dice.range(0, 30), dice.range(8, 14),
                  0xFF2E6A34, 0xFF4E8E44, 0xFF22582C, 0xFF5A4030);
    meadow(p, dice, 420, 600, 0xFF3A7A38, {0xFFFFFFFF, 0xFFF8D048});
    // A fence along the near hill, in the free ground below the talk box.
    for (int x = 300; x < 640; x += 10) {
        const int y = near[static_cast<std::size_t>(x)] + 20;
        p.rect(x, y - 8, 2, 9, 0xFF8A6A48);
        p.set(x, y - 8, 0xFFC8A87C);
    }
    for (int x = 300; x < 640; ++x)
        p.set(x, near[static_cast<std::size_t>(x - x % 10)] + 15, 0xFF6A5038);
}

// Afternoon: a hazy sky over a pine forest, a lookout tower above the trees.
void forest(Pixels& p, Dice& dice) {
    bandedSky(p, {0xFF4676B0, 0xFF5A88B8, 0xFF7498C0, 0xFF94B0C8, 0xFFB4C8CC},
              {120, 200, 260, 300});
    orb(p, 600, 60, 14, 0xFFFFF8E0, {0xFFFFECB8, 0xFFB8D0E0, 0xFF90B4D4}, 4);
    cloud(p, dice, 30, 150, 60, 0xFFEEF2F6, 0xFFFFFFFF, 0xFFB8C8D8);
    std::vector<int> far = profile(dice, 280, 26, 0.6);
    land(p, far, {0xFF6C94A4, 0xFF7EA4B0, 0xFF94B6BC, 0xFF6C94A4}, 3);
    for (int i = 0; i < 70; ++i) {
        const int x = dice.range(-6, 646);
        pine(p, x, 320 + dice.range(-4, 10), dice.range(26, 44), 0xFF3E6E56, 0xFF568664,
             0xFF4A3A2C);
    }
    watchtower(p, 606, 330, 70);
    std::vector<int> mid = profile(dice, 330, 6, 0.4);
    land(p, mid, {0xFF2E5A40, 0xFF3E6E4A, 0xFF528458, 0xFF264C38}, 3, 440);
    for (int i = 0; i < 36; ++i) {
        const int x = dice.range(-10, 650);
        const int h = dice.range(60, 110);
        pine(p, x, 400 + dice.range(-6, 14), h, 0xFF244A36, 0xFF3A6446, 0xFF3A2A20);
    }
    // Butterflies in the clearing under the talk box and left of the board.
    for (int i = 0; i < 40; ++i) {
        const int x = i % 3 == 0 ? dice.range(4, 56) : dice.range(300, 636);
        const int y = i % 3 == 0 ? dice.range(300, 470) : dice.range(430, 476);
        p.set(x, y, i % 2 ? 0xFFF8E070 : 0xFFF0F0F0);
        p.set(x + 1, y, i % 2 ? 0xFFE0A040 : 0xFFC8C8D0);
    }
    std::vector<int> floor = profile(dice, 446, 4, 0.4);
    land(p, floor, {0xFF2A4E34, 0xFF3A6440, 0xFF4E7A4C, 0xFF1E3C2A}, 2);
    meadow(p, dice, 450, 300, 0xFF3A6A44, {0xFFF0F0C0});
}

// Late afternoon: golden light over a lake under snowy peaks, a boathouse on the shore.
void lake(Pixels& p, Dice& dice) {
    bandedSky(p, {0xFF4268A0, 0xFF5C7CAC, 0xFF7C90B4, 0xFFA8A8B8, 0xFFDCC4A8, 0xFFF0D4A4},
              {100, 180, 232, 270, 296});
    cloud(p, dice, 605, 130, 60, 0xFFE8D8D0, 0xFFFFF4E8, 0xFFA8A8C0);
    cloud(p, dice, 200, 160, 120, 0xFFD8CCD0, 0xFFF8ECE0, 0xFF9CA0BC);
    orb(p, 604, 46, 13, 0xFFFFF6DC, {0xFFFFE4B0, 0xFFD8C8C0}, 4);
    std::vector<int> far = profile(dice, 262, 34, 0.62);
    land(p, far, {0xFF6A7898, 0xFF8A90A8, 0xFFA8A4B4, 0xFF6A7898}, 5);
    snow(p, far, 250, 0xFFFFF4E8, 0xFFB8B8CC, 0xFF6A7898);
    std::vector<int> shore = profile(dice, 300, 6, 0.4);
    land(p, shore, {0xFF3E6448, 0xFF527852, 0xFF6C8E5C, 0xFF3E6448}, 2);
    for (int i = 0; i < 40; ++i)
        pine(p, dice.range(0, 640), 306, dice.range(10, 18), 0xFF2E5440, 0xFF44684C, 0xFF3A2C22);
    water(p, dice, 310, {0xFF7088A8, 0xFF5E7898, 0xFF50688A, 0xFF445A7A}, 0xFFC8C8D0, 260);
    // The mountains' reflection: their colours mirrored, broken into strokes.
    for (int y = 312; y < 380; y += 2)
        for (int x = 0; x < W; x += 1)
            if (dice.real() < 0.25) {
                const int src = 2 * 310 - y - 8;
                const Argb c = p.get(x, std::max(0, src));
                p.set(x, y, mix(c, 0xFF50688A, 0.55));
            }
    glintRoad(p, dice, 604, 312, 30, 0xFFFFE8B8, 0xFFC8B8A8);
    boathouse(p, 600, 318);
    std::vector<int> near = profile(dice, 452, 6, 0.4);
    tilt(near, 10, -20);
    land(p, near, {0xFF36603E, 0xFF4A764A, 0xFF608C56, 0xFF2A4E32}, 3);
    meadow(p, dice, 450, 200, 0xFF4A7A48, {0xFFFFF4D8});
    // Reeds at the water's edge on the right.
    for (int i = 0; i < 30; ++i) {
        const int x = dice.range(310, 636);
        const int h = dice.range(8, 20);
        p.rect(x, near[static_cast<std::size_t>(x)] - h, 1, h, 0xFF5A7A48);
        p.rect(x, near[static_cast<std::size_t>(x)] - h, 1, 3, 0xFF8A6A44);
    }
}

void sunsetCoast(Pixels& p, Dice& dice) {
    bandedSky(p,
              {0xFF3A305E, 0xFF4E386C, 0xFF6A4274, 0xFF8C4C74, 0xFFB05A6C, 0xFFD0705C, 0xFFE89058},
              {90, 160, 214, 254, 286, 312});
    orb(p, 588, 318, 20, 0xFFFFD890, {0xFFF09050, 0xFFC05448}, 5);
    cloud(p, dice, 450, 330, 110, 0xFF5A2C54, 0xFFC8685C, 0xFF3E2048);
    cloud(p, dice, 608, 160, 56, 0xFF4A2650, 0xFFA85058, 0xFF321C42);
    cloud(p, dice, 24, 250, 60, 0xFF5A2C54, 0xFFC8685C, 0xFF3E2048);
    water(p, dice, 330, {0xFF3A2448, 0xFF30203E, 0xFF281C36, 0xFF20182E}, 0xFF5E3656, 200);
    glintRoad(p, dice, 600, 330, 46, 0xFFFFC070, 0xFFC86850);
    // The cliff on the left, standing behind the board, dark and plain.
    std::vector<std::pair<double, double>> cliff = {{0, 150},   {40, 142},  {90, 170},  {150, 206},
                                                    {210, 244}, {250, 290}, {276, 330}, {262, 360},
                                                    {230, 400}, {250, 480}, {0, 480}};
    Canvas shape(W, H);
    fillPolygon(shape, cliff, 0xFF1C1428);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (shape.get(x, y) >> 24) {
                const bool edge = !(shape.get(x + 1, y) >> 24) || !(shape.get(x, y - 1) >> 24);
                const bool lit = !(shape.get(x + 3, y) >> 24);
                p.set(x, y, edge ? 0xFF6A3050 : lit ? 0xFF3A2040 : 0xFF1C1428);
            }
    for (int i = 0; i < 200; ++i) {  // strata in the rock
        const int x = dice.range(0, 250), y = dice.range(150, 478);
        if (p.get(x, y) == 0xFF1C1428u) p.rect(x, y, dice.range(3, 9), 1, 0xFF241A32);
    }
    // Sand and foam along the right shore.
    std::vector<int> beach = profile(dice, 452, 5, 0.4);
    tilt(beach, 20, -6);
    land(p, beach, {0xFF4A3048, 0xFF6A4050, 0xFFC87858, 0xFF3A2440}, 2);
    for (int x = 280; x < W; x += dice.range(2, 6))
        p.set(x, beach[static_cast<std::size_t>(x)] - 1, 0xFFE8C8B8);
    // The lighthouse on its rock at the point, its lamp just lit.
    p.disc(626, 352, 18, 0xFF2A1C34);
    p.rect(608, 352, 32, 10, 0xFF2A1C34);
    lighthouse(p, 626, 338);
}

void duskMountains(Pixels& p, Dice& dice) {
    bandedSky(p, {0xFF1E2248, 0xFF262852, 0xFF30305C, 0xFF3C3464, 0xFF503A6A, 0xFF6C4270},
              {110, 190, 244, 286, 322});
    stars(p, dice, 70, 200, 0xFF3C4068, 0xFFF2E8CF);
    orb(p, 596, 64, 9, 0xFFF4ECD8, {0xFF5A5480, 0xFF2A2A52}, 4);
    std::vector<int> far = profile(dice, 236, 60, 0.62);
    tilt(far, 10, -20);
    land(p, far, {0xFF2E2850, 0xFF463A66, 0xFF6A4E78, 0xFF2E2850}, 10);
    snow(p, far, 214, 0xFFC8BCD8, 0xFF7A6C98, 0xFF2E2850);
    std::vector<int> mid = profile(dice, 300, 40, 0.6);
    land(p, mid, {0xFF201C3C, 0xFF2E2850, 0xFF443866, 0xFF1A1834}, 8);
    std::vector<int> near = profile(dice, 380, 22, 0.5);
    tilt(near, -10, 14);
    land(p, near, {0xFF141428, 0xFF1E1C36, 0xFF2C2848, 0xFF0E0E1E}, 5, 450);
    for (int i = 0; i < 30; ++i) {
        const int x = dice.range(0, 640);
        pine(p, x, near[static_cast<std::size_t>(std::clamp(x, 0, W))] + dice.range(4, 14),
             dice.range(14, 26), 0xFF12122A, 0xFF1E1C3A, 0xFF0C0C1C);
    }
    observatory(p, 604, mid[604] + 4);
    radioDish(p, 30, far[30] + 6, 0xFF141430, 0xFF8A78B0);
    // A small camp fire in the free ground below the talk box.
    p.rect(560, 458, 10, 2, 0xFF3A2420);
    p.rect(563, 452, 4, 6, 0xFFF0B048);
    p.rect(564, 449, 2, 3, 0xFFFFE8A0);
    p.rect(562, 455, 1, 3, 0xFFE0684C);
    p.rect(567, 455, 1, 3, 0xFFE0684C);
}

void twilightTown(Pixels& p, Dice& dice) {
    bandedSky(p, {0xFF141C38, 0xFF1A2442, 0xFF222A4C, 0xFF2C3056, 0xFF3A365E, 0xFF4C3E64},
              {120, 200, 256, 300, 336});
    stars(p, dice, 160, 260, 0xFF30385A, 0xFFF2E8CF);
    orb(p, 24, 40, 10, 0xFFF4ECD0, {0xFF5C6488, 0xFF283052}, 4);
    cloud(p, dice, 604, 190, 60, 0xFF242A48, 0xFF4A4C70, 0xFF1A2038);
    std::vector<int> hill = profile(dice, 330, 12, 0.5);
    land(p, hill, {0xFF1A1C36, 0xFF22243E, 0xFF2C2E4C, 0xFF1A1C36}, 3);
    town(p, dice, 400, 30, 80, 0xFF141830, 0xFF2C3052, 0xFFE8B860, 0xFF4A4450);
    clockTower(p, 604, 400);
    town(p, dice, 440, 18, 50, 0xFF0E1024, 0xFF22264A, 0xFFF0D090, 0xFF3C3848);
    p.rect(0, 440, W, 40, 0xFF0C0E1E);
    // Street lamps along the road below the talk box, and their pools of light.
    for (int x = 320; x < W; x += 48) {
        p.rect(x, 446, 1, 16, 0xFF3A3C58);
        p.rect(x - 1, 444, 3, 2, 0xFFFFE8A0);
        for (int k = -6; k <= 6; k += 2) p.set(x + k, 462, 0xFF3A3448);
    }
    for (int x = 0; x < W; x += 12) p.rect(x, 470, 6, 1, 0xFF2A2C44);
}

void nightSky(Pixels& p, Dice& dice) {
    bandedSky(p, {0xFF0A142C, 0xFF0E1834, 0xFF121E3A, 0xFF162440, 0xFF1C2C48},
              {120, 220, 300, 360});
    // The milky way: a diagonal band of gas in flat steps, faint behind the board and the table.
    const Noise gas(dice, 40);
    for (int y = 0; y < 380; ++y)
        for (int x = 0; x < W; ++x) {
            const double along =
                (y - 40 - x * 0.375) / 60.0;  // distance from the band's middle line
            const double v = gas.at(x, y) * std::exp(-along * along) * (1 - 0.35 * calmness(x, y));
            const int step = v > 0.62                                 ? 2
                             : v > 0.5 || (v > 0.46 && checker(x, y)) ? 1
                             : v > 0.36 && checker(x, y)              ? 0
                                                                      : -1;
            if (step < 0) continue;
            const std::array<Argb, 3> glow{0xFF121C38, 0xFF1A2646, 0xFF26345A};
            p.set(x, y, glow[static_cast<std::size_t>(step)]);
        }
    stars(p, dice, 340, 400, 0xFF3A4870, 0xFFE8F0FF);
    orb(p, 596, 60, 20, 0xFFE8ECF4, {0xFF5A6C90, 0xFF283656, 0xFF141E38}, 4);
    p.disc(588, 54, 4, 0xFFC8D0DC);  // craters
    p.disc(604, 68, 3, 0xFFC8D0DC);
    p.disc(600, 50, 2, 0xFFD2D8E2);
    // Hills in moonlight: a far ridge, a wooded middle, the near slope with a house and a tree.
    std::vector<int> far = profile(dice, 372, 16, 0.55);
    land(p, far, {0xFF121C32, 0xFF1A2842, 0xFF2A3A5A, 0xFF121C32}, 3);
    std::vector<int> mid = profile(dice, 400, 12, 0.5);
    land(p, mid, {0xFF0C1426, 0xFF142036, 0xFF223250, 0xFF0A101E}, 3);
    for (int i = 0; i < 40; ++i) {
        const int x = dice.range(0, 640);
        pine(p, x, mid[static_cast<std::size_t>(x)] + dice.range(4, 12), dice.range(12, 24),
             0xFF0A1222, 0xFF1C2A44, 0xFF080E1A);
    }
    std::vector<int> hill = profile(dice, 436, 14, 0.5);
    tilt(hill, 10, -12);
    land(p, hill, {0xFF080C18, 0xFF101A2C, 0xFF1E2C46, 0xFF060A14}, 3);
    roundTree(p, dice, 606, hill[606] + 8, 58, 0xFF101A2E, 0xFF2A3A58, 0xFF0A1222, 0xFF0A1020);
    castle(p, 30, far[30] + 6, 0xFF111A30, 0xFF0C1426, 0xFF1A2644);
    p.rect(27, far[30] - 24, 3, 4, 0xFFF0B048);  // a lamp in the keep
    const int houseY = hill[512] + 4;
    p.rect(500, houseY - 18, 28, 20, 0xFF121A2E);
    for (int k = 0; k < 15; ++k) {
        p.rect(497 + k, houseY - 18 - k / 2 * 1 - k % 2, 34 - 2 * k, 1,
               k == 0 ? 0xFF2E3E5E : 0xFF1A2440);
    }
    p.rect(506, houseY - 12, 5, 6, 0xFFF0B048);
    p.rect(517, houseY - 12, 5, 6, 0xFFE0A040);
    p.rect(508, houseY - 12, 1, 6, 0xFF8A5A28);
    p.rect(521, houseY - 30, 3, 8, 0xFF121A2E);  // chimney
    for (int x = 440; x < 494; x += 6) {         // a fence along the slope
        p.rect(x, hill[static_cast<std::size_t>(x)] + 2, 1, 6, 0xFF1E2A44);
        p.rect(x, hill[static_cast<std::size_t>(x)] + 4, 6, 1, 0xFF1A2440);
    }
    // A shooting star in the free corner left of the board.
    for (int k = 0; k < 18; ++k)
        p.set(52 - k * 2, 30 + k, k < 2 ? 0xFFFFFFFF : k % 2 ? 0xFF3A4A70 : 0xFF6A7CA8);
}

void auroraHeights(Pixels& p, Dice& dice) {
    bandedSky(p, {0xFF020810, 0xFF040C16, 0xFF06121E, 0xFF0A1A28, 0xFF102434},
              {120, 210, 280, 330});
    stars(p, dice, 260, 320, 0xFF24384C, 0xFFE8F4FF);
    aurora(p, dice, 150, 26, {0xFF0C2C34, 0xFF10403E, 0xFF18584C, 0xFF24705A}, 90);
    aurora(p, dice, 100, 20, {0xFF0C2432, 0xFF123848, 0xFF1A4A5C, 0xFF286070}, 60);
    orb(p, 604, 40, 7, 0xFFE8F4FF, {0xFF28485C, 0xFF12283A}, 3);
    std::vector<int> far = profile(dice, 300, 56, 0.62);
    land(p, far, {0xFF3A4C62, 0xFF5A6C84, 0xFF7C90A8, 0xFF3A4C62}, 9);
    snow(p, far, 290, 0xFFB8C8D8, 0xFF6C8098, 0xFF3A4C62);
    std::vector<int> mid = profile(dice, 360, 30, 0.55);
    land(p, mid, {0xFF1E2A3C, 0xFF2C3C52, 0xFF4A5C74, 0xFF18222E}, 6);
    snow(p, mid, 350, 0xFF8CA0B8, 0xFF4C5E78, 0xFF1E2A3C);
    std::vector<int> near = profile(dice, 430, 10, 0.45);
    land(p, near, {0xFF121A26, 0xFF1E2A3A, 0xFF3A4C62, 0xFF0C121C}, 3);
    for (int i = 0; i < 24; ++i) {
        const int x = dice.range(296, 640);
        pine(p, x, near[static_cast<std::size_t>(x)] + dice.range(6, 20), dice.range(16, 30),
             0xFF0E1822, 0xFF2C3C52, 0xFF0A1018);
    }
    cabin(p, 606, near[606] + 4);
    mast(p, 620, far[620] + 4, 110, 0xFF1A2636, 0xFFE04840);
}

void deepSpace(Pixels& p, Dice& dice) {
    bandedSky(p, {0xFF03050C, 0xFF060A16, 0xFF080E1E, 0xFF0C1226}, {140, 280, 400});
    const Noise gas(dice, 48);
    nebula(p, gas, 540, 390, 190, 120, {0xFF140C22, 0xFF24123A, 0xFF3A1C4E, 0xFF5A2A62});
    nebula(p, gas, 20, 420, 160, 100, {0xFF081A22, 0xFF0E2C36, 0xFF164450, 0xFF22606A});
    stars(p, dice, 520, H - 1, 0xFF2E3A5C, 0xFFFFFFFF);
    // A ringed planet in the top right corner, echoing the cat's ring, and its moon.
    planet(p, 596, 64, 38, {0xFF8CA4D0, 0xFF6C84B8, 0xFF7890C4, 0xFF5A70A8, 0xFF6478B0, 0xFF4A5C94},
           0xFF222C58, 0xFF8CE0D0, 0xFF3E8A8C);
    p.disc(618, 132, 7, 0xFF4A4860);
    p.disc(616, 130, 5, 0xFF8C88A0);
    // A spiral galaxy far off in the free ground under the talk box.
    for (int k = 0; k < 400; ++k) {
        const double t = k / 400.0 * 3 * M_PI;
        for (int arm = 0; arm < 2; ++arm) {
            const double a = t + arm * M_PI, r = 3 + t * 5;
            const int x = static_cast<int>(560 + r * std::cos(a)),
                      y = static_cast<int>(452 + r * std::sin(a) * 0.4);
            p.set(x, y, r < 12 ? 0xFFE8E0F0 : r < 28 ? 0xFF8C84B0 : 0xFF4A4870);
        }
    }
    p.rect(558, 451, 5, 3, 0xFFFFF4E0);
    // A comet crossing the free corner left of the board.
    for (int k = 0; k < 26; ++k)
        p.set(50 - k, 300 - k / 2,
              k < 2    ? 0xFFFFFFFF
              : k < 10 ? 0xFF8CE0D0
                       : (k % 2 ? 0xFF2A4A5C : 0xFF3A6A7C));
}

// Relative luminance (0 to 1) of an sRGB colour.
double luminance(Argb c) {
    auto lin = [](int v) {
        const double u = v / 255.0;
        return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin((c >> 16) & 0xFF) + 0.7152 * lin((c >> 8) & 0xFF) + 0.0722 * lin(c & 0xFF);
}

// The same colour dimmed to the given luminance (only ever darker).
Argb dimmedTo(Argb c, double target) {
    const double l = luminance(c);
    if (l <= target) return c;
    const double k = std::pow(target / l, 1 / 2.2);
    auto channel = [k](Argb v) { return static_cast<Argb>(std::lround(v * k)); };
    return 0xFF000000u | channel((c >> 16) & 0xFF) << 16 | channel((c >> 8) & 0xFF) << 8 |
           channel(c & 0xFF);
}

// The board's view in shade: whatever the scene puts there is dimmed to at
// most `boardLight`, so the numbers keep their contrast on the glass over it.
// It lies exactly between the masks above and below the board, so beside the
// closed board on the title it reads as a dark pane joining them.
void shadeBoardColumn(Pixels& p) {
    constexpr double boardLight = 0.07;
    for (int y = BoardTop; y < BoardBottom; ++y)
        for (int x = ShadeLeft; x < ShadeRight; ++x) p.set(x, y, dimmedTo(p.get(x, y), boardLight));
}

// The ranking table's pane: the title, the menus and the end of every run show the
// table over whichever level's backdrop is up, so behind it the scene is dimmed the
// same way as behind the board, and its letters read on every level. A lighter line
// marks the pane's edge, like the rim of smoked glass.
void shadeRankingPane(Pixels& p) {
    constexpr int left = 312, right = 568, top = 56, bottom = 336;
    constexpr double paneLight = 0.045;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const bool edge = x == left || x == right - 1 || y == top || y == bottom - 1;
            p.set(x, y, dimmedTo(p.get(x, y), edge ? 3 * paneLight : paneLight));
        }
}

void scene(Pixels& p, int level, bool shaded) {
    Dice dice(200 + static_cast<std::uint64_t>(level));
    switch (level) {
    case 0:
        dawnMeadow(p, dice);
        break;
    case 1:
        morningHills(p, dice);
        break;
    case 2:
        forest(p, dice);
        break;
    case 3:
        lake(p, dice);
        break;
    case 4:
        sunsetCoast(p, dice);
        break;
    case 5:
        duskMountains(p, dice);
        break;
    case 6:
        twilightTown(p, dice);
        break;
    case 7:
        nightSky(p, dice);
        break;
    case 8:
        auroraHeights(p, dice);
        break;
    default:
        deepSpace(p, dice);
        break;
    }
    if (!shaded) return;
    shadeBoardColumn(p);
    shadeRankingPane(p);
}

}  // namespace

void paintBackdrop(Canvas& c, int level, bool shaded) {
    Pixels p;
    scene(p, level, shaded);
    p.copyTo(c);
}

void addBackgroundArt(ArtBook& book) {
    for (int level = 0; level < 10; ++level)
        book["back(" + std::to_string(level) + ").jpg"] =
            [level](Canvas& c, const SheetLayout&, const ArtKit&) { paintBackdrop(c, level); };
}

}  // namespace qm::resgen
