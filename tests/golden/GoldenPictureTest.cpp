// The real backend's offscreen picture at three moments of a scripted session,
// compared pixel for pixel with pictures kept beside this test: the first title,
// a play frame with explosions on the board and a frame in the middle of the
// backdrop cross-fade at a level change. Any change to how frames are
// drawn, presented or cached must leave these pictures as they are.
//
// QM_GOLDEN_UPDATE=1 rewrites the kept pictures from this build; a mismatch
// saves the picture drawn under test-artifacts/golden/ of the build folder.
#include "bot/DrivenBackend.h"
#include "bot/GameDriver.h"
#include "bot/SessionPlayer.h"
#include "platform/backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "play/Playfield.h"
#include "shell/GameConstants.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace qm::bot {
namespace {

constexpr const char* ExplosionSheet = "res/explosion.png";

// Goes to the first difficulty after a while on the title and leaves the board
// to itself.
class GoldenPlayer : public SessionPlayer {
public:
    GoldenPlayer() : SessionPlayer(0, 2026) {}

private:
    void menus(DrivenBackend& pad, Int f) override {
        if (f == 40 || f == 42) pad.setButton(PadButton::Enter, true);
        if (f == 44) pad.setButton(PadButton::A, true);
    }
    // Nobody plays: the cells stay as dealt and the board scrolls on.
    void play(DrivenBackend& pad, const GameSight&) override { pad.releaseAll(); }
};

// The cursor keeps time with the tune; here the tunes stand at their start, so
// what is drawn does not hang on how far the sound device has played.
class StillTunes : public DrivenBackend {
public:
    using DrivenBackend::DrivenBackend;
    double sndGetPos(const platform::SndRef&) override { return 0.0; }
};

// Pixels that differ between two pictures, and the box around them.
std::string compare(SDL_Surface* drawn, SDL_Surface* kept) {
    if (drawn->w != kept->w || drawn->h != kept->h) return "the sizes differ";
    long differing = 0;
    int x0 = drawn->w, y0 = drawn->h, x1 = -1, y1 = -1;
    for (int y = 0; y < drawn->h; ++y) {
        const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(drawn->pixels) +
                                                        y * drawn->pitch);
        const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(kept->pixels) +
                                                        y * kept->pitch);
        for (int x = 0; x < drawn->w; ++x) {
            if ((a[x] & 0xFFFFFF) == (b[x] & 0xFFFFFF)) continue;
            ++differing;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (differing == 0) return "";
    return std::to_string(differing) + " pixels differ within (" + std::to_string(x0) + "," +
           std::to_string(y0) + ")-(" + std::to_string(x1) + "," + std::to_string(y1) + ")";
}

SDL_Surface* argb(SDL_Surface* s) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

TEST(GoldenPictures, TitlePlayAndBackdropFadeLookAsKept) {
    const std::filesystem::path kept = QM_GOLDEN_DIR;
    const std::filesystem::path artifacts = "test-artifacts/golden";
    std::filesystem::create_directories(artifacts);
    const bool update = std::getenv("QM_GOLDEN_UPDATE") != nullptr;

    auto sdl = std::make_unique<platform::SdlBackend>(platform::SdlBackend::Mode::Offscreen);
    platform::SdlBackend& picture = *sdl;
    sdl->random().seed(platform::HeadlessBackend::Seed);  // the same boards every run
    auto wrapped = std::make_unique<StillTunes>(std::move(sdl));
    DrivenBackend& pad = *wrapped;
    pad.useFrameClock(true);
    pad.watch(ExplosionSheet);
    auto previous = platform::installBackend(std::move(wrapped));

    GoldenPlayer player;
    std::map<std::string, std::filesystem::path> taken;
    const auto snap = [&](const std::string& name) {
        if (taken.count(name) != 0) return;
        const auto path = artifacts / (name + ".png");
        picture.savePng(path.string());
        taken[name] = path;
        std::printf("%s at frame %lld\n", name.c_str(), static_cast<long long>(pad.frames()));
    };
    pad.beforeRender = [&](DrivenBackend& d) {
        const GameSight& sight = player.sight();
        if (player.run() == 1 && sight.playfield != nullptr && !sight.playing &&
            sight.frameInRun == 30)
            snap("title");
        if (player.run() == 1 && sight.playing && player.playFrames() == 70)
            snap("play-explosions");
        // Half-way through the new backdrop's fade-in, a second and a half after the change.
        if (player.run() == 1 && sight.playing && player.playFrames() == 170) snap("backdrop-fade");
        if (taken.size() == 3) d.closeWindow();
    };
    GameDriver driver(pad, player);
    // A dozen explosions go off in the view; once they are taken, the run is
    // ticked on to its next level, which starts the cross-fade.
    driver.meddle = [&](Playfield& pf) {
        pf.livesLeft = std::max<Int>(pf.livesLeft, 2);
        if (player.playFrames() == 60) {
            for (Int i = 0; i < 12; ++i) pf.explosions->add(i % 10, pf.scroll / 16 + 3 + i);
        }
        if (player.playFrames() != 80) return;
        const Int level = pf.backgroundIndex();
        while (pf.backgroundIndex() == level) {
            pf.livesLeft = 5;
            pf.tick();
        }
    };
    driver.play(60 * 10, false);
    platform::installBackend(std::move(previous));

    for (const std::string name : {"title", "play-explosions", "backdrop-fade"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(taken.count(name), 1U) << "the session never reached this moment";
        const auto reference = kept / (name + ".png");
        if (update)
            std::filesystem::copy_file(taken[name], reference,
                                       std::filesystem::copy_options::overwrite_existing);
        SDL_Surface* drawn = argb(IMG_Load(taken[name].c_str()));
        SDL_Surface* expected = argb(IMG_Load(reference.c_str()));
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(expected, nullptr) << "no kept picture " << reference;
        EXPECT_EQ(compare(drawn, expected), "") << "see " << taken[name];
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(expected);
    }
}

}  // namespace
}  // namespace qm::bot
