#include "shell/GameMain.h"

#include "platform/PadState.h"
#include "shell/GameConstants.h"
#include "shell/Globals.h"
#include "shell/Opening.h"
#include "shell/RankingBoard.h"
#include "shell/RunGame.h"

namespace qm {

using namespace platform;

namespace {

void buildMenuBar() {
    const MenuRef bar = _makeMenu();
    const MenuRef system = _makePopup();
    _menuAddPopup(bar, system, u"S&ystem");
    _menuAdd(system, MenuCommand::Exit, u"E&xit");
    const MenuRef config = _makePopup();
    _menuAddPopup(bar, config, u"C&onfig");
    _menuAdd(config, MenuCommand::BindA, u"A&");
    _menuAdd(config, MenuCommand::BindB, u"B&");
    _menuAdd(config, MenuCommand::BindC, u"C&");
    _menuAdd(config, MenuCommand::BindShift, u"S&hift");
    _menuAdd(config, MenuCommand::BindEnter, u"E&nter");
    _wndSetMenu(mainWindow, bar);
}

// B, C and the arrows keep the platform's own keys.
void bindDefaultKeys() {
    _setCfgKey(0, PadButton::Shift, {scan::LeftShift, scan::RightShift, scan::S});
    _setCfgKey(0, PadButton::Restart, {scan::Esc, scan::R});
    _setCfgKey(0, PadButton::A, {scan::Z});
    _setCfgKey(0, PadButton::Enter, {scan::Return});
    _setCfg(0, PadButton::Shift, 5);
    _setCfg(0, PadButton::Enter, 7);
}

// The pad button a Config item rebinds, or -1.
Int boundButton(Int id) {
    switch (id) {
    case MenuCommand::BindA:
        return PadButton::A;
    case MenuCommand::BindB:
        return PadButton::B;
    case MenuCommand::BindC:
        return PadButton::C;
    case MenuCommand::BindShift:
        return PadButton::Shift;
    case MenuCommand::BindEnter:
        return PadButton::Enter;
    default:
        return -1;
    }
}

}  // namespace

void setUpMainWindow() {
    mainWindow = _makeWnd(nullptr, 2, ScreenWidth, ScreenHeight, u"Quibblemoor");
    drawSurface = _makeDraw(mainWindow, 0, 0, ScreenWidth, ScreenHeight, 2, 2, false);
    mainWindow->menuHandler = [](Window& sender, Int id) { onMenuCommand(sender, id); };
    buildMenuBar();
    bindDefaultKeys();
    _setMainVolume(0.8);
    _sampler(0);
}

void gameMain() {
    // The program-wide values go, in their order, also when a failure leaves
    // the game: nothing of the window may outlive the platform that made it.
    struct Release {
        ~Release() { releaseGlobals(); }
    } release;
    setUpMainWindow();
    rankingBoard = std::make_shared<RankingBoard>();
    rankingBoard->setDefaults();
    _oggInit();
    playOpening();
    // A window closed during the opening still leads to one run, which returns 0 at once.
    while (runGame() == GameRestart) {}
}

void onMenuCommand(Window& /*sender*/, Int id) {
    if (id == MenuCommand::Exit) {
        _wndClose(mainWindow);
        return;
    }
    const Int button = boundButton(id);
    if (button < 0) return;
    // The button's whole key list becomes the one key pressed.
    const Int key = waitForKey();
    _setCfgKey(0, button, {key});
    _msgBox(mainWindow, u"Complete!", u"config", 64, 0);
}

Int waitForKey() {
    while (true) {
        if (!_act()) return 0;
        for (Int code = 1; code <= 100; ++code) {
            if (_inputKey(code)) return code;
        }
    }
}

}  // namespace qm
