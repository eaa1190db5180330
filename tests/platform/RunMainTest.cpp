#include "platform/sdl/runMain.h"
#include "platform/backend.h"
#include "platform/sdl/DisplayLink.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace qm::platform;

// The real entry on SDL's dummy video driver: a window without a display.
TEST(RunMain, ReportsWhatEndsTheGameAndExitsNonZero) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const struct {
        const char* name;
        std::function<int()> body;
        int result;
        const char* reported;  // expected on stderr, or nullptr for nothing
    } cases[] = {
        {"normal end",
         [] {
             WindowRef w = _makeWnd(nullptr, 2, ScreenWidth, ScreenHeight, u"Quibblemoor");
             _wndSetMenu(w, _makeMenu());
             _rect(0, 0, ScreenWidth, ScreenHeight, 0xFF000000);
             _render(FrameRate);
             return _act() ? 0 : 5;
         },
         0, nullptr},
        {"game error", []() -> int { throw qm::GameError(2748, "no talk line"); }, 1, "error 2748"},
        {"missing resource",
         [] {
             _makeWnd(nullptr, 2, ScreenWidth, ScreenHeight, u"Quibblemoor");
             _makeTex("res/not-there.png");
             return 0;
         },
         1, "res/not-there.png"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(runMain(c.body), c.result) << c.name;
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (c.reported != nullptr) {
            EXPECT_NE(err.find(c.reported), std::string::npos) << c.name << ": " << err;
        }
        EXPECT_FALSE(hasBackend());
    }
}

// Without a display SDL falls back to its offscreen video driver by itself, and
// the game would run where nobody sees it. A driver that shows nothing stands
// only when SDL_VIDEODRIVER names it (a list, in any case).
TEST(RunMain, AWindowNobodySeesStandsOnlyWhenAskedFor) {
    const struct {
        const char* driver;
        const char* requested;
        bool refused;
    } cases[] = {
        {"offscreen", nullptr, true},
        {"dummy", nullptr, true},
        {"offscreen", "x11", true},
        {"offscreen", "offscreenx", true},
        {"x11", nullptr, false},
        {"wayland", nullptr, false},
        {"dummy", "dummy", false},
        {"offscreen", "OFFSCREEN", false},
        {"offscreen", "x11,offscreen", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unseenDriverUnasked(c.driver, c.requested), c.refused)
            << c.driver << " with SDL_VIDEODRIVER " << (c.requested ? c.requested : "unset");
    }
}

// The whole entry with no display to be found: one line on stderr that says so
// and why, and a non-zero exit; the offscreen driver asked for by name runs.
TEST(RunMain, WithNoDisplayItSaysSoAndExitsNonZero) {
    // SDL would try a console's own display first where there is one.
    if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a graphics device is present";
    const char* const names[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const struct {
        const char* videoDriver;
        const char* display;
        int result;
        const char* reported;
    } cases[] = {
        {nullptr, nullptr, 1, "no display was found to open the window on: DISPLAY is not set"},
        {nullptr, ":9999", 1, "the display \":9999\" does not answer"},
        {"offscreen", nullptr, 0, nullptr},
    };
    for (const auto& c : cases) {
        if (c.videoDriver) ::setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
        if (c.display) ::setenv("DISPLAY", c.display, 1);
        ::testing::internal::CaptureStderr();
        const int result = runMain([] {
            _makeWnd(nullptr, 2, ScreenWidth, ScreenHeight, u"Quibblemoor");
            _render(FrameRate);
            return 0;
        });
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result) << err;
        if (c.reported) {
            EXPECT_NE(err.find(c.reported), std::string::npos) << err;
        }
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("DISPLAY");
    }
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
    }
}
