// The world-touching operations: each forwards to the one installed backend.
#include "platform/backend.h"

#include <iostream>

namespace qm::platform {

namespace {

// One function-local static holds the installed backend, created on first use and shared by every
// operation in this file.
std::unique_ptr<Backend>& installed() {
    static std::unique_ptr<Backend> current;
    return current;
}

}  // namespace

// Returns the backend it replaces so a caller can put it back later; passing null uninstalls.
std::unique_ptr<Backend> installBackend(std::unique_ptr<Backend> next) {
    std::unique_ptr<Backend> previous = std::move(installed());
    installed() = std::move(next);
    return previous;
}

Backend& backend() {
    // Every underscore operation that needs a backend goes through here, so a call made before
    // installation throws logic_error instead of dereferencing null.
    if (!installed()) throw std::logic_error("no platform backend installed");
    return *installed();
}

// Lets reportError run with no backend installed without throwing.
bool hasBackend() { return installed() != nullptr; }

// ---- Window, frame loop, menus ----------------------------------------------

bool _act() { return backend().act(); }
// The frame-rate argument is passed through untouched; each backend decides what it does with it.
void _render(Int fps) { backend().render(fps); }

WindowRef _makeWnd(const WindowRef& parent, Int kind, Int width, Int height,
                   const std::u16string& caption) {
    return backend().makeWnd(parent, kind, width, height, caption);
}

SurfaceRef _makeDraw(const WindowRef& window, Int x, Int y, Int width, Int height, Int stretchX,
                     Int stretchY, bool vsync) {
    return backend().makeDraw(window, x, y, width, height, stretchX, stretchY, vsync);
}

// Menus are plain data until a window shows them, so building them needs no backend.
MenuRef _makeMenu() {
    // Only a bar gets isBar; _makePopup leaves the flag at its default.
    auto menu = std::make_shared<Menu>();
    menu->isBar = true;
    return menu;
}

MenuRef _makePopup() { return std::make_shared<Menu>(); }

void _menuAddPopup(const MenuRef& bar, const MenuRef& popup, const std::u16string& label) {
    // Popup entries in a bar carry id 0 and the submenu itself, while plain items added by
    // _menuAdd carry no submenu.
    bar->items.push_back(Menu::Item{0, label, popup});
}

void _menuAdd(const MenuRef& popup, Int id, const std::u16string& label) {
    popup->items.push_back(Menu::Item{id, label, nullptr});
}

void _wndSetMenu(const WindowRef& window, const MenuRef& bar) { backend().wndSetMenu(window, bar); }
void _wndClose(const WindowRef& window) { backend().wndClose(window); }

Int _msgBox(const WindowRef& window, const std::u16string& text, const std::u16string& caption,
            Int kind, Int flags) {
    return backend().msgBox(window, text, caption, kind, flags);
}

// ---- Drawing ----------------------------------------------------------------

void _rect(double x, double y, double w, double h, Colour colour) {
    backend().rect(x, y, w, h, colour);
}

// Path resolution and loading happen inside the backend, which throws ResourceError for a missing
// or refused file.
TexRef _makeTex(const std::string& path) { return backend().makeTex(path); }

void _texDrawScale(const TexRef& tex, double dstX, double dstY, double dstW, double dstH,
                   double srcX, double srcY, double srcW, double srcH, Colour colour) {
    backend().texDrawScale(tex, dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH, colour);
}

void _sampler(Int mode) { backend().sampler(mode); }

FontRef _makeFont(const std::u16string& face, Int size, bool bold, bool italic, bool antialias,
                  double spacing) {
    return backend().makeFont(face, size, bold, italic, antialias, spacing);
}

void _fontDraw(const FontRef& font, double x, double y, const std::u16string& text, Colour colour) {
    backend().fontDraw(font, x, y, text, colour);
}

// ---- Input ------------------------------------------------------------------

Int _pad(Int pad, Int button) { return backend().pad(pad, button); }
bool _inputKey(Int code) { return backend().inputKey(code); }
void _setCfgKey(Int pad, Int button, const std::vector<Int>& codes) {
    backend().setCfgKey(pad, button, codes);
}
void _setCfg(Int pad, Int button, Int value) { backend().setCfg(pad, button, value); }

// ---- Sound --------------------------------------------------------------------

SndRef _makeSnd(const std::string& path, bool streamed) {
    // The streamed flag is forwarded as given; the headless backend only records it on the sound.
    return backend().makeSnd(path, streamed);
}
void _sndPlay(const SndRef& sound) { backend().sndPlay(sound); }
void _sndPlayLoop(const SndRef& sound, double loopStartSeconds) {
    backend().sndPlayLoop(sound, loopStartSeconds);
}
void _sndStop(const SndRef& sound) { backend().sndStop(sound); }
bool _sndPlaying(const SndRef& sound) { return backend().sndPlaying(sound); }
void _sndVolume(const SndRef& sound, double volume) { backend().sndVolume(sound, volume); }
double _sndGetPos(const SndRef& sound) { return backend().sndGetPos(sound); }
void _setMainVolume(double volume) { backend().setMainVolume(volume); }
bool _oggInit() { return backend().oggInit(); }

// ---- Time -------------------------------------------------------------------

Int _sysTime() { return backend().sysTime(); }

// ---- Errors -----------------------------------------------------------------

void reportError(const std::string& message) {
    // Written to standard error first, even with no backend installed; endl flushes it at once.
    std::cerr << "quibblemoor: " << message << std::endl;
    // The backend adds the box when it has a window to show it over.
    if (hasBackend()) backend().reportError(message);
}

}  // namespace qm::platform
