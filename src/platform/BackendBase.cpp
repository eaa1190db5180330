#include "platform/BackendBase.h"

namespace qm::platform {

SurfaceRef BackendBase::makeDraw(const WindowRef& window, Int, Int, Int width, Int height, Int, Int,
                                 bool) {
    auto surface = std::make_shared<Surface>();
    surface->window = window;
    surface->width = width;
    surface->height = height;
    return surface;
}

void BackendBase::wndSetMenu(const WindowRef& window, const MenuRef& bar) {
    if (window) window->menu = bar;
}

void BackendBase::wndClose(const WindowRef& window) {
    if (window) window->closed = true;
}

// Each command leaves the queue before its handler runs, so a handler that
// itself loops on _act (a key wait) does not run it again. Commands still
// queued when the window goes are dropped with it.
void BackendBase::runMenuCommands() {
    while (!menuCommands_.empty()) {
        const Int id = menuCommands_.front();
        menuCommands_.pop_front();
        if (window_ && !windowGone() && window_->menuHandler) {
            ++commandsRunning_;
            try {
                window_->menuHandler(*window_, id);
            } catch (...) {
                --commandsRunning_;
                throw;
            }
            --commandsRunning_;
        }
    }
}

Int BackendBase::pad(Int pad, Int button) { return pad == 0 ? pad_.held(button) : 0; }

void BackendBase::setCfgKey(Int pad, Int button, const std::vector<Int>& codes) {
    if (pad == 0) pad_.setKeys(button, codes);
}

void BackendBase::setCfg(Int pad, Int button, Int value) {
    if (pad == 0) pad_.setCfg(button, value);
}

}  // namespace qm::platform
