#include "platform/backend.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace qm::platform;

namespace {

void key(SDL_Scancode code, SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

// The real window and menu bar on SDL's dummy video driver (no display).
class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        previous = installBackend(std::make_unique<SdlBackend>(SdlBackend::Mode::Window));
        wnd = _makeWnd(nullptr, 2, 1280, 960, u"Quibblemoor");
        MenuRef bar = _makeMenu();
        MenuRef system = _makePopup();
        _menuAddPopup(bar, system, u"S&ystem");
        _menuAdd(system, 1, u"E&xit");
        MenuRef config = _makePopup();
        _menuAddPopup(bar, config, u"C&onfig");
        _menuAdd(config, 4097, u"A&");
        _menuAdd(config, 4100, u"S&hift");
        _wndSetMenu(wnd, bar);
        wnd->menuHandler = [this](Window&, Int id) { chosen.push_back(id); };
    }
    void TearDown() override { installBackend(std::move(previous)); }

    void frame() {
        _act();
        _render(1000);
    }

    std::unique_ptr<Backend> previous;
    WindowRef wnd;
    std::vector<Int> chosen;
};

} // namespace

TEST_F(SdlWindow, AltAndAccessKeysChooseAnItemRunInTheNextAct) {
    frame();
    key(SDL_SCANCODE_LALT, SDLK_LALT, true, KMOD_LALT);
    key(SDL_SCANCODE_O, SDLK_o, true, KMOD_LALT);  // Alt+O opens "C&onfig"
    key(SDL_SCANCODE_O, SDLK_o, false, KMOD_LALT);
    key(SDL_SCANCODE_LALT, SDLK_LALT, false);
    frame();
    frame();
    key(SDL_SCANCODE_H, SDLK_h, true);  // "S&hift" while the menu is open
    frame();
    EXPECT_FALSE(_inputKey(35));  // the menu took the key, not the pad
    EXPECT_TRUE(chosen.empty());  // chosen in the GUI frame, run at the next _act
    _act();
    EXPECT_EQ(chosen, (std::vector<Int>{4100}));
    key(SDL_SCANCODE_H, SDLK_h, false);
    key(SDL_SCANCODE_Z, SDLK_z, true);  // the menu has closed: keys reach the pad again
    _act();
    EXPECT_EQ(_pad(0, 0), 1);
    key(SDL_SCANCODE_Z, SDLK_z, false);
}

TEST_F(SdlWindow, ClosingTheWindowEndsAct) {
    frame();
    EXPECT_TRUE(_act());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(_act());
}
