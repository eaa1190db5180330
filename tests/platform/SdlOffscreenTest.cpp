#include "platform/PadState.h"
#include "platform/backend.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/GameConstants.h"
#include "support/ScopedBackend.h"

#include "support/TempPath.h"
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace qm::platform;
namespace MenuCommand = qm::MenuCommand;

namespace {

// A 2x2 picture: red, green / blue, white at half alpha.
std::string writePicture() {
    const auto path = tempPath("2x2.png");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    const int stride = s->pitch / 4;
    px[0] = 0xFFFF0000;
    px[1] = 0xFF00FF00;
    px[stride] = 0xFF0000FF;
    px[stride + 1] = 0x80FFFFFF;
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path.string();
}

// Channels of two colours within one step of rounding.
::testing::AssertionResult near(Colour actual, Colour expected) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > 2) {
            char text[48];
            std::snprintf(text, sizeof text, "0x%08X is not 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

class SdlOffscreen : public ::testing::Test {
protected:
    void SetUp() override { _sampler(0); }

    void pressKey(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }

    ScopedBackend backend;
    SdlBackend* const sdl = &backend.sdl();
};

}  // namespace

TEST_F(SdlOffscreen, DrawsPicturesScaledTintedFadedAndClipped) {
    TexRef tex = _makeTex(writePicture());
    EXPECT_EQ(tex->width, 2);
    _texDrawScale(tex, 10, 10, 4, 4, 0, 0, 2, 2, OpaqueWhite);     // nearest at 2x
    _texDrawScale(tex, 20, 10, 2, 2, 0, 0, 1, 1, 0xFF808080);      // tinted grey
    _texDrawScale(tex, 30, 10, 2, 2, 1, 0, 1, 1, 0x80FFFFFF);      // green at half alpha over black
    _texDrawScale(tex, -2, -2, 4, 4, 0, 0, 2, 2, OpaqueWhite);     // cut by the top-left corner
    _texDrawScale(tex, 1278, 958, 4, 4, 0, 0, 2, 2, OpaqueWhite);  // cut by the bottom-right corner
    _texDrawScale(tex, 5000, 10, 4, 4, 0, 0, 2, 2, OpaqueWhite);   // wholly outside: nothing
    _texDrawScale(tex, 40, 10, 4, 2, 0.5, 0, 1, 1,
                  OpaqueWhite);  // a fractional source: half of each
    _texDrawScale(tex, -1, 100, 4, 4, 0, 0, 2, 2, OpaqueWhite);  // cut through a source pixel

    const struct {
        int x, y;
        Colour colour;
    } expected[] = {
        {10, 10, 0xFFFF0000},    {11, 11, 0xFFFF0000},    {12, 10, 0xFF00FF00},
        {13, 11, 0xFF00FF00},    {10, 12, 0xFF0000FF},    {11, 13, 0xFF0000FF},
        {12, 12, 0xFF808080},    {14, 10, 0xFF000000},    {20, 10, 0xFF800000},
        {31, 11, 0xFF008000},    {0, 0, 0xFF808080},      {1, 1, 0xFF808080},
        {2, 2, 0xFF000000},      {1278, 958, 0xFFFF0000}, {1279, 959, 0xFFFF0000},
        {1277, 957, 0xFF000000}, {40, 10, 0xFFFF0000},    {41, 11, 0xFFFF0000},
        {42, 10, 0xFF00FF00},    {43, 11, 0xFF00FF00},    {0, 100, 0xFFFF0000},
        {1, 100, 0xFF00FF00},    {2, 101, 0xFF00FF00},    {3, 100, 0xFF000000},
        {0, 102, 0xFF0000FF},    {1, 103, 0xFF808080},
    };
    for (const auto& e : expected)
        EXPECT_TRUE(near(sdl->pixel(e.x, e.y), e.colour)) << e.x << "," << e.y;
}

// A sheet smaller than the cells drawn from it (a modder's picture in place of
// the game's): each cell draws only the part the picture holds, where that
// part belongs, and reads nothing past the picture.
TEST_F(SdlOffscreen, CellsPastThePictureDrawOnlyWhatItHolds) {
    TexRef tex = _makeTex(writePicture());
    _texDrawScale(tex, 100, 100, 8, 8, 0, 0, 4, 4, OpaqueWhite);      // reaches past both edges
    _texDrawScale(tex, 200, 100, 4, 4, 2, 0, 2, 2, OpaqueWhite);      // wholly right of it
    _texDrawScale(tex, 300, 100, 4, 4, -1, -1, 2, 2, OpaqueWhite);    // above and left of it
    _texDrawScale(tex, 400, 100, 8, 8, 1.5, 1.5, 2, 2, OpaqueWhite);  // fractional, past it
    const struct {
        int x, y;
        Colour colour;
    } expected[] = {
        {100, 100, 0xFFFF0000}, {103, 101, 0xFF00FF00}, {101, 103, 0xFF0000FF},
        {103, 103, 0xFF808080}, {104, 100, 0xFF000000}, {100, 104, 0xFF000000},
        {107, 107, 0xFF000000}, {200, 100, 0xFF000000}, {203, 103, 0xFF000000},
        {300, 100, 0xFF000000}, {302, 102, 0xFFFF0000}, {303, 103, 0xFFFF0000},
        {400, 100, 0xFF808080}, {401, 101, 0xFF808080}, {402, 102, 0xFF000000},
    };
    for (const auto& e : expected)
        EXPECT_TRUE(near(sdl->pixel(e.x, e.y), e.colour)) << e.x << "," << e.y;
}

// Each frame starts from black: what a frame draws translucent shows over
// black, never over the frames before it.
TEST_F(SdlOffscreen, EveryFrameStartsFromBlack) {
    for (int frame = 0; frame < 3; ++frame) {
        _rect(100, 100, 10, 10, 0x80FFFFFF);
        if (frame == 0) _rect(200, 100, 10, 10, OpaqueWhite);  // drawn once only
        _render(FrameRate);
    }
    EXPECT_TRUE(near(sdl->pixel(105, 105), 0xFF808080));
    EXPECT_TRUE(near(sdl->pixel(205, 105), 0xFF000000));
}

// A faded opaque picture drawn first on the cleared frame takes a quicker
// path than blending; at every alpha it must give exactly what blending over
// black gives (here, after a black rectangle has been drawn first).
TEST_F(SdlOffscreen, AFadedOpaquePictureOnTheClearedFrameIsExactlyABlend) {
    const auto path = tempPath("ramp.png");
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<Uint32*>(s->pixels);
        for (Uint32 v = 0; v < 256; ++v)
            px[v] = 0xFF000000u | v << 16 | (255 - v) << 8 | ((v * 7) & 0xFF);
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }
    TexRef ramp = _makeTex(path.string());
    auto drawn = [&](Colour colour, bool blackRectFirst) {
        _render(0);
        if (blackRectFirst) _rect(0, 0, 600, 4, 0xFF000000);
        _texDrawScale(ramp, 0, 0, 512, 2, 0, 0, 256, 1, colour);  // twice its size
        std::vector<Colour> row;
        for (int x = 0; x < 512; ++x) row.push_back(sdl->pixel(x, 1) & 0xFFFFFF);
        return row;
    };
    for (Colour alpha = 1; alpha < 255; ++alpha) {
        const Colour colour = alpha << 24 | 0xFFFFFF;
        ASSERT_EQ(drawn(colour, false), drawn(colour, true)) << "alpha " << alpha;
    }
    // A tinted fade still blends as before.
    EXPECT_EQ(drawn(0x80FF8040, false), drawn(0x80FF8040, true));
}

// A picture large enough to be decoded only when first drawn shows as any
// other, one after another and again; one cut short fails when made.
TEST_F(SdlOffscreen, LargePicturesAreDecodedWhenDrawn) {
    std::vector<std::string> paths;
    for (const Uint32 colour : {0xFFFF0000U, 0xFF00FF00U, 0xFF0000FFU}) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, 2000, 1000, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, colour);
        paths.push_back(tempPath("large" + std::to_string(paths.size()) + ".png").string());
        IMG_SavePNG(s, paths.back().c_str());
        SDL_FreeSurface(s);
    }
    std::vector<TexRef> strips;
    for (const auto& path : paths) strips.push_back(_makeTex(path));
    EXPECT_EQ(strips[0]->width, 2000);
    EXPECT_EQ(strips[0]->height, 1000);
    for (const std::size_t k : {0U, 1U, 2U, 0U}) {
        _texDrawScale(strips[k], 0, 0, 20, 20, 1990, 990, 10, 10, OpaqueWhite);
        const Colour shown = sdl->pixel(10, 10);
        _render(FrameRate);
        EXPECT_TRUE(near(shown, std::array<Colour, 3>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}[k])) << k;
    }

    std::ifstream in(paths[0], std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto cut = tempPath("cut.png").string();
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() - 20);
    EXPECT_THROW(_makeTex(cut), ResourceError);
}

TEST_F(SdlOffscreen, FillsRectanglesBlendedAndClipped) {
    _rect(0, 0, ScreenWidth, ScreenHeight, 0xFF0000FF);
    _rect(100, 100, 10, 10, 0x80FF0000);
    _rect(1275, -5, 50, 10, 0xFF00FF00);
    EXPECT_TRUE(near(sdl->pixel(105, 105), 0xFF80007F));
    EXPECT_TRUE(near(sdl->pixel(99, 99), 0xFF0000FF));
    EXPECT_TRUE(near(sdl->pixel(1279, 4), 0xFF00FF00));
    EXPECT_TRUE(near(sdl->pixel(1279, 5), 0xFF0000FF));

    const auto png = tempPath("frame.png");
    sdl->savePng(png.string());
    SDL_Surface* back = IMG_Load(png.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 1280);
    EXPECT_EQ(back->h, 960);
    SDL_FreeSurface(back);
}

TEST_F(SdlOffscreen, SystemFontNeverFailsAndDraws) {
    FontRef font = _makeFont(u"MSゴシック", 16, false, false, true, 0.0);
    ASSERT_NE(font, nullptr);
    _rect(0, 0, 200, 40, 0xFF000000);
    _fontDraw(font, 0, 0, u"Now loading...", OpaqueWhite);
    int lit = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 160; ++x) lit += (sdl->pixel(x, y) & 0xFF) > 0x80 ? 1 : 0;
    }
    EXPECT_GT(lit, 50);
    _makeFont(u"No Such Face At All", 12, true, true, false, 0.0);  // falls back, never throws
}

TEST_F(SdlOffscreen, DefaultKeysDriveThePadThroughTheScanCodeTable) {
    const struct {
        SDL_Scancode key;
        Int set1;
        Int button;  // -1: bound to no button by default
    } table[] = {
        {SDL_SCANCODE_Z, 44, 0},      {SDL_SCANCODE_X, 45, 1},       {SDL_SCANCODE_C, 46, 2},
        {SDL_SCANCODE_RETURN, 28, 4}, {SDL_SCANCODE_LSHIFT, 42, 10}, {SDL_SCANCODE_RSHIFT, 54, 10},
        {SDL_SCANCODE_ESCAPE, 1, 11}, {SDL_SCANCODE_LEFT, 203, 12},  {SDL_SCANCODE_RIGHT, 205, 13},
        {SDL_SCANCODE_UP, 200, 14},   {SDL_SCANCODE_DOWN, 208, 15},  {SDL_SCANCODE_S, 31, -1},
        {SDL_SCANCODE_R, 19, -1},
    };
    for (const auto& k : table) {
        pressKey(k.key, true);
        std::vector<Int> held;
        for (int i = 0; i < 3; ++i) {
            _act();
            if (k.button >= 0) held.push_back(_pad(0, k.button));
        }
        EXPECT_TRUE(_inputKey(k.set1)) << k.set1;
        pressKey(k.key, false);
        _act();
        EXPECT_FALSE(_inputKey(k.set1)) << k.set1;
        if (k.button >= 0) {
            held.push_back(_pad(0, k.button));
            EXPECT_EQ(held, (std::vector<Int>{1, 2, 3, 0})) << k.set1;
        }
    }
}

TEST_F(SdlOffscreen, RebindingReplacesTheWholeKeyList) {
    _setCfgKey(0, 10, {scan::LeftShift, scan::RightShift, scan::S});
    _setCfg(0, 10, 5);
    pressKey(SDL_SCANCODE_S, true);
    _act();
    EXPECT_EQ(_pad(0, 10), 1);
    _setCfgKey(0, 10, {scan::R});
    _act();
    EXPECT_EQ(_pad(0, 10), 0);
    pressKey(SDL_SCANCODE_S, false);
}

TEST_F(SdlOffscreen, ATapShorterThanAFrameStillCountsForOneFrame) {
    pressKey(SDL_SCANCODE_Z, true);
    pressKey(SDL_SCANCODE_Z, false);
    ASSERT_TRUE(_act());
    EXPECT_EQ(_pad(0, 0), 1);
    EXPECT_TRUE(_inputKey(scan::Z));
    ASSERT_TRUE(_act());
    EXPECT_EQ(_pad(0, 0), 0);
    EXPECT_FALSE(_inputKey(scan::Z));
}

TEST_F(SdlOffscreen, MenuCommandRunsInsideActWithANestedKeyWait) {
    WindowRef wnd = _makeWnd(nullptr, 2, ScreenWidth, ScreenHeight, u"Quibblemoor");
    Int bound = -1;
    int nested = 0;
    wnd->menuHandler = [&](Window&, Int id) {
        ASSERT_EQ(id, MenuCommand::BindA);
        while (_act()) {  // wait for a key without presenting
            if (++nested == 2) pressKey(SDL_SCANCODE_V, true);
            if (_inputKey(scan::V)) {
                bound = scan::V;
                break;
            }
        }
        _setCfgKey(0, 0, {bound});
        _msgBox(wnd, u"Complete!", u"config", 64, 0);
    };
    sdl->queueMenuCommand(MenuCommand::BindA);
    EXPECT_TRUE(_act());
    EXPECT_EQ(bound, scan::V);
    EXPECT_EQ(nested, 3);  // a key pressed during the wait arrives with the next _act
    EXPECT_EQ(sdl->framesPresented(), 0);
    ASSERT_EQ(sdl->notices().size(), 1u);  // recorded, never blocking
    EXPECT_EQ(_pad(0, 0), 0);
    _act();
    EXPECT_EQ(_pad(0, 0), 1);  // V now drives A
    pressKey(SDL_SCANCODE_V, false);

    wnd->menuHandler = [](Window& w, Int) { w.closed = true; };
    sdl->queueMenuCommand(MenuCommand::Exit);
    EXPECT_FALSE(_act());
}
