// The Config menu's rebinding on the real backend, drawing offscreen, with key
// events as the keyboard would send them.
#include "platform/backend.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/GameConstants.h"
#include "shell/GameMain.h"
#include "shell/Globals.h"
#include "support/ScopedBackend.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace qm {
namespace {

using platform::SdlBackend;

class SdlConfig : public ::testing::Test {
protected:
    void SetUp() override {
        releaseGlobals();
        setUpMainWindow();
    }

    // The window goes before the backend that made it.
    void TearDown() override { releaseGlobals(); }

    static void key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }

    // Chooses a Config item and presses `code` for the key wait.
    void rebind(platform::Int id, SDL_Scancode code) {
        key(code, true);
        sdl->queueMenuCommand(id);
        ASSERT_TRUE(platform::_act());
        key(code, false);
        platform::_act();
    }

    // Frames `button` reads after `code` goes down (and it is released again).
    static platform::Int heldWith(platform::Int button, SDL_Scancode code) {
        key(code, true);
        platform::_act();
        const platform::Int held = platform::_pad(0, button);
        key(code, false);
        platform::_act();
        return held;
    }

    ScopedBackend backend;
    SdlBackend* const sdl = &backend.sdl();
};

TEST_F(SdlConfig, BindingAToXMakesZStopActingAsA) {
    EXPECT_EQ(heldWith(PadButton::A, SDL_SCANCODE_Z), 1);
    rebind(MenuCommand::BindA, SDL_SCANCODE_X);
    EXPECT_EQ(heldWith(PadButton::A, SDL_SCANCODE_Z), 0);
    EXPECT_EQ(heldWith(PadButton::A, SDL_SCANCODE_X), 1);
    ASSERT_EQ(sdl->notices().size(), 1u);
    EXPECT_EQ(sdl->notices().back(), u"config: Complete!");  // caption and text
}

TEST_F(SdlConfig, BindingShiftDropsAllThreeDefaults) {
    for (SDL_Scancode code : {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_S}) {
        EXPECT_EQ(heldWith(PadButton::Shift, code), 1) << code;
    }
    rebind(MenuCommand::BindShift, SDL_SCANCODE_D);
    for (SDL_Scancode code : {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_S}) {
        EXPECT_EQ(heldWith(PadButton::Shift, code), 0) << code;
    }
    EXPECT_EQ(heldWith(PadButton::Shift, SDL_SCANCODE_D), 1);
    // Restart keeps its keys.
    EXPECT_EQ(heldWith(PadButton::Restart, SDL_SCANCODE_ESCAPE), 1);
}

}  // namespace
}  // namespace qm
