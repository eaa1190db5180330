#include "platform/sdl/DoubledPictures.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace qm::platform;

namespace {

// SDL's software renderer, as the game uses it, and pictures made as the
// picture cache makes them.
class DoubledPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        pictures_.clear();  // while the renderer lives
        alive_.reset();
        if (frame_ != nullptr) SDL_DestroyTexture(frame_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    // Draws from now on go into a frame of this format (RGB888 is what a
    // window on a 24-bit display gives).
    void drawInto(Uint32 format) {
        if (frame_ != nullptr) SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, 640, 480);
        SDL_SetRenderTarget(renderer_, frame_);
    }

    // A w x h picture, each pixel's colour and alpha from `pixel(x, y)`.
    template <class Pixel>
    std::shared_ptr<SdlPicture> picture(int w, int h, Pixel pixel) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[y * s->pitch / 4 + x] = pixel(x, y);
        auto p = std::make_shared<SdlPicture>();
        p->width = w;
        p->height = h;
        p->opaque = !hasTranslucentPixel(s);
        if (!p->opaque) p->markVisible(s);
        p->texture = SDL_CreateTextureFromSurface(renderer_, s);
        p->alive = alive_;
        SDL_FreeSurface(s);
        pictures_.push_back(p);
        return p;
    }

    void clear() {
        SDL_SetRenderDrawColor(renderer_, 40, 80, 120, 255);
        SDL_RenderClear(renderer_);
    }
    // The frame as plain draws of `p` leave it: from its copy at twice the
    // size where `doubles` has one, scaled otherwise. Whole, cut to a cell,
    // and a cell at 2x.
    std::string drawn(const std::shared_ptr<SdlPicture>& p, DoubledPictures* doubles) {
        clear();
        SDL_SetTextureBlendMode(p->texture, p->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const auto twice = [&] { return doubles->of(p); };
        std::function<SDL_Texture*()> source;
        if (doubles != nullptr) source = twice;
        p->copy(renderer_, 10, 20, p->width * 2, p->height * 2, 0, 0, p->width, p->height, true,
                source);
        p->copy(renderer_, 300, 30, 8, 6, 2, 3, 4, 3, true, source);
        p->copy(renderer_, 300, 200, 16, 12, 2, 3, 8, 6, true, source);
        std::string pixels(640 * 480 * 4, '\0');
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 640 * 4);
        return pixels;
    }

    // The largest difference in any colour channel between two frames.
    int largestDifference(const std::string& a, const std::string& b) const {
        int largest = 0;
        for (std::size_t i = 0; i + 3 < a.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c)
                largest = std::max(largest, std::abs(static_cast<unsigned char>(a[i + c]) -
                                                     static_cast<unsigned char>(b[i + c])));
        return largest;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<std::shared_ptr<SdlPicture>> pictures_;
};

Uint32 pattern(int x, int y) {
    return 0xFF000000u | static_cast<Uint32>(x * 37 % 256) << 16 |
           static_cast<Uint32>(y * 53 % 256) << 8 | static_cast<Uint32>((x + y) * 11 % 256);
}

}  // namespace

// The copy puts the pixels the scaled draw puts: the very same for opaque
// pictures and for sheets whose pixels show or not, within two steps of the
// blend's rounding where pixels are half transparent. An opaque picture's
// copy is in the frame's own format, so it is copied as it stands.
TEST_F(DoubledPicturesTest, DrawsWhatTheScaledPictureDraws) {
    struct Case {
        const char* name;
        Uint32 (*pixel)(int, int);
        int tolerance;
    };
    const Case cases[] = {
        {"opaque", pattern, 0},
        {"cut out", [](int x, int y) { return (x + y) % 3 == 0 ? 0u : pattern(x, y); }, 0},
        {"half transparent",
         [](int x, int y) {
             return (pattern(x, y) & 0xFFFFFF) | static_cast<Uint32>(x * 20) << 24;
         },
         2},
    };
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        drawInto(format);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", " + c.name);
            DoubledPictures doubles;
            const auto p = picture(12, 10, c.pixel);
            const std::string scaled = drawn(p, nullptr);
            EXPECT_TRUE(drawn(p, &doubles) == scaled) << "the first frame only asks for the copy";
            doubles.endFrame(renderer_);
            const std::string fromCopy = drawn(p, &doubles);
            ASSERT_NE(p->doubled, nullptr);
            EXPECT_LE(largestDifference(fromCopy, scaled), c.tolerance);
            Uint32 copyFormat = 0;
            SDL_QueryTexture(p->doubled, &copyFormat, nullptr, nullptr, nullptr);
            EXPECT_EQ(copyFormat, p->opaque ? format : Uint32{SDL_PIXELFORMAT_ARGB8888});
        }
    }
}

// Made between frames, the copy leaves the renderer drawing where it was,
// through the same viewport, and the picture's modes as they were.
TEST_F(DoubledPicturesTest, MakingACopyLeavesTheRendererAsItWas) {
    const auto p = picture(4, 4, pattern);
    const SDL_Rect viewport{0, 24, 640, 456};
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_SetTextureBlendMode(p->texture, SDL_BLENDMODE_ADD);
    SDL_SetTextureColorMod(p->texture, 10, 20, 30);
    SDL_SetTextureAlphaMod(p->texture, 40);

    DoubledPictures doubles;
    EXPECT_EQ(doubles.of(p), nullptr);
    doubles.endFrame(renderer_);
    ASSERT_NE(doubles.of(p), nullptr);

    EXPECT_EQ(SDL_GetRenderTarget(renderer_), nullptr);
    SDL_Rect now{};
    SDL_RenderGetViewport(renderer_, &now);
    EXPECT_TRUE(SDL_RectEquals(&now, &viewport));
    SDL_BlendMode blend{};
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetTextureBlendMode(p->texture, &blend);
    SDL_GetTextureColorMod(p->texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(p->texture, &a);
    EXPECT_EQ(blend, SDL_BLENDMODE_ADD);
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{10, 20, 30, 40}));
}

// One copy is made between two frames, within the budget: the least recently
// drawn go to make room, never one the last frame drew; copies not drawn for
// a while go, as do those of pictures that go; a picture too large at twice
// its size is never doubled.
TEST_F(DoubledPicturesTest, MakesOneCopyAFrameWithinItsBudget) {
    const std::size_t copyBytes = 16 * 2 * 16 * 2 * 4;
    DoubledPictures doubles(2 * copyBytes);
    const auto a = picture(16, 16, pattern);
    const auto b = picture(16, 16, pattern);
    auto c = picture(16, 16, pattern);
    const auto frame = [&](std::initializer_list<std::shared_ptr<SdlPicture>> drawn) {
        std::string copies;
        for (const auto& p : drawn) copies += doubles.of(p) != nullptr ? "+" : "-";
        doubles.endFrame(renderer_);
        return copies;
    };

    const auto overBudget = picture(24, 24, pattern);
    EXPECT_EQ(frame({overBudget, a, b, c}), "----");
    EXPECT_EQ(frame({overBudget, a, b, c}), "-+--") << "one that cannot fit holds up no other";
    EXPECT_EQ(frame({a, b, c}), "++-") << "no room for c while a and b are drawn";
    EXPECT_EQ(frame({b, c}), "+-");
    EXPECT_EQ(a->doubled, nullptr) << "a, drawn longest ago, made room";
    EXPECT_EQ(frame({b, c}), "++");
    EXPECT_EQ(doubles.bytes(), 2 * copyBytes);

    for (std::uint64_t i = 0; i <= DoubledPictures::Unused; ++i) frame({c});
    EXPECT_EQ(b->doubled, nullptr) << "not drawn for a while";
    EXPECT_EQ(doubles.bytes(), copyBytes);

    pictures_.erase(std::find(pictures_.begin(), pictures_.end(), c));
    c.reset();
    EXPECT_EQ(doubles.bytes(), 0u);

    const auto large = picture(ScreenWidth / 2 + 1, ScreenHeight / 2, pattern);
    EXPECT_EQ(frame({large}), "-");
    EXPECT_EQ(frame({large}), "-");
    EXPECT_EQ(doubles.bytes(), 0u);
}
