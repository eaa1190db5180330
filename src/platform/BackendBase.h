// What every backend does alike: it keeps the game's one window and runs the
// window's menu commands in order, and it drives pad 0 from a PadState. The
// backends add what is theirs: where keys and commands come from, drawing,
// sound and time.
#pragma once

#include "platform/PadState.h"
#include "platform/backend.h"

#include <deque>

namespace qm::platform {

class BackendBase : public Backend {
public:
    // A menu item chosen: its handler runs inside the next _act.
    void queueMenuCommand(Int id) { menuCommands_.push_back(id); }

    // Only the size is kept: where the picture sits in the window and how it
    // fills it is each backend's own affair.
    SurfaceRef makeDraw(const WindowRef& window, Int x, Int y, Int width, Int height, Int stretchX,
                        Int stretchY, bool vsync) override;
    void wndSetMenu(const WindowRef& window, const MenuRef& bar) override;
    void wndClose(const WindowRef& window) override;

    // Only pad 0 exists; the others are never down and take no settings.
    Int pad(Int pad, Int button) override;
    void setCfgKey(Int pad, Int button, const std::vector<Int>& codes) override;
    void setCfg(Int pad, Int button, Int value) override;

protected:
    // Gone once closed from outside (quit_) or by _wndClose.
    bool windowGone() const { return quit_ || (window_ && window_->closed); }
    // Runs the queued menu commands, oldest first, while the window lives.
    void runMenuCommands();
    // A menu command's handler is running (and may be waiting for a key).
    bool inMenuCommand() const { return commandsRunning_ > 0; }

    WindowRef window_;
    // The window was closed from outside the game (its close box, the desktop,
    // a test's script).
    bool quit_ = false;
    PadState pad_;

private:
    std::deque<Int> menuCommands_;
    int commandsRunning_ = 0;
};

}  // namespace qm::platform
