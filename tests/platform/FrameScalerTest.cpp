#include "platform/sdl/FrameScaler.h"
#include "platform/sdl/SharpScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace qm::platform;

namespace {

constexpr std::uint32_t Dark = 0xFF102030;
constexpr std::uint32_t Light = 0xFFE0D0C0;

// Columns alternating dark and light, each `run` pixels wide: every run is
// an edge a blur widens.
std::vector<std::uint32_t> stripes(int width, int height, int run) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y * width + x)] = (x / run) % 2 == 0 ? Dark : Light;
    return pixels;
}

// The scaled row's pixels that are neither of the two colours, and the
// number of colours it holds.
struct Row {
    int blended = 0;
    std::size_t colours = 0;
};

Row scaledRow(int width, int toWidth, int run) {
    auto from = stripes(width, 4, run);
    std::vector<std::uint32_t> to(static_cast<std::size_t>(toWidth * 3), 0);
    sharpScale({from.data(), width, 4, width}, {to.data(), toWidth, 3, toWidth});
    Row row;
    std::set<std::uint32_t> colours;
    for (int x = 0; x < toWidth; ++x) {
        const std::uint32_t p = to[static_cast<std::size_t>(toWidth + x)];  // the middle row
        colours.insert(p);
        if (p != Dark && p != Light) ++row.blended;
    }
    row.colours = colours.size();
    return row;
}

}  // namespace

// Enlarged, an edge blends over one pixel at most, and always half and half
// at the scales that fall on half pixels; a whole factor is exact. Reduced,
// the stripes are smoothed.
TEST(SharpScale, KeepsEachEdgeWithinOneBlendedPixel) {
    const int width = 64;
    const int edges = width - 1;  // stripes one pixel wide
    const struct {
        int toWidth;
        int maxBlended;  // pixels neither dark nor light
        std::size_t maxColours;
    } cases[] = {
        {64, 0, 2},
        {128, 0, 2},
        {192, 0, 2},  // 1x, 2x, 3x
        {96, edges, 3},
        {160, edges, 3},          // 1.5x, 2.5x: only half and half
        {112, edges, 2 + edges},  // 1.75x: one pixel an edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.toWidth));
        const Row row = scaledRow(width, c.toWidth, 1);
        EXPECT_LE(row.blended, c.maxBlended);
        EXPECT_LE(row.colours, c.maxColours);
    }
    // At three quarters the stripes run into each other: almost every pixel blends.
    EXPECT_GT(scaledRow(width, 48, 1).blended, 48 * 3 / 4);
}

TEST(SharpScale, ScalesBothWaysAndWritesOnlyItsBlock) {
    // A 2x2 picture into the middle of a 7x8 block (its pitch wider than the picture).
    std::vector<std::uint32_t> from{Dark, Light, Light, Dark};
    std::vector<std::uint32_t> to(7 * 8, 0xAAAAAAAA);
    sharpScale({from.data(), 2, 2, 2}, {to.data() + 7 + 1, 4, 6, 7});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 7; ++x) {
            const std::uint32_t p = to[static_cast<std::size_t>(y * 7 + x)];
            const bool inside = x >= 1 && x < 5 && y >= 1 && y < 7;
            EXPECT_EQ(p == 0xAAAAAAAA, !inside) << x << "," << y;
        }
    EXPECT_EQ(to[7 + 1], Dark);
    EXPECT_EQ(to[7 + 4], Light);
    EXPECT_EQ(to[6 * 7 + 4], Dark);
}

TEST(FrameScaler, LetterboxesTheFrameBelowTheBar) {
    const struct {
        int outW, outH, top;
        SDL_Rect expected;
    } cases[] = {
        {1280, 980, 20, {0, 20, 1280, 960}},      // natural size
        {2560, 2100, 20, {0, 100, 2560, 1920}},   // twice, taller: bands above and below
        {3000, 1460, 20, {540, 20, 1920, 1440}},  // wider: bands left and right
        {640, 500, 20, {0, 20, 640, 480}},        // half
        {10, 20, 20, {4, 20, 1, 1}},              // nothing below the bar: still a pixel
    };
    for (const auto& c : cases) {
        const SDL_Rect r = FrameScaler::letterbox(1280, 960, c.outW, c.outH, c.top);
        EXPECT_EQ(std::vector<int>({r.x, r.y, r.w, r.h}),
                  std::vector<int>({c.expected.x, c.expected.y, c.expected.w, c.expected.h}))
            << c.outW << "x" << c.outH;
    }
}
