#include "platform/sdl/runMain.h"
#include "platform/backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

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
