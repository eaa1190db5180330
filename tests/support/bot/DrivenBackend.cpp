/*
 * Wraps another backend and plays the pad from a set of buttons marked down. Each act first runs
 * the beforeAct hook, so a player can set this frame's buttons. The wrapped backend then acts, and
 * every button's held count steps forward from the set. Draws are recorded into the current
 * frame's list when asked, and passed on when asked. Each render first runs the beforeRender hook,
 * then moves the current list and the watched counts into their last-frame slots, and only then
 * presents. Everything else goes straight to the wrapped backend.
 */
#include "bot/DrivenBackend.h"

namespace qm::bot {

using namespace platform;

DrivenBackend::DrivenBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}

// The first entry with this path wins. An unwatched path and a watched one that was not drawn both
// read 0.
Int DrivenBackend::watchedLastFrame(const std::string& path) const {
    for (const Watched& w : watched_) {
        if (w.path == path) return w.last;
    }
    return 0;
}

Int DrivenBackend::watchedThisFrame(const std::string& path) const {
    for (const Watched& w : watched_) {
        if (w.path == path) return w.current;
    }
    return 0;
}

// This changes only the set of buttons that are down; the held counts see it at the next act.
void DrivenBackend::setButton(Int button, bool down) {
    if (down)
        down_.insert(button);
    else
        down_.erase(button);
}

bool DrivenBackend::act() {
    ++acts_;
    // The hook runs before the counts move, so any buttons it sets are counted in this same act.
    if (beforeAct) beforeAct(*this);
    const bool alive = inner_->act();
    // A down button's count grows by one per act, and an up button's count drops to 0. A button
    // held for three acts reads 3, then 0 once released. Only buttons 0 to 15 are tracked.
    for (std::size_t b = 0; b < held_.size(); ++b) {
        held_[b] = isDown(static_cast<Int>(b)) ? held_[b] + 1 : 0;
    }
    // A closed window ends the loop even while the wrapped backend is still alive.
    return alive && !closed_;
}

void DrivenBackend::render(Int fps) {
    if (beforeRender) beforeRender(*this);
    // The hook above still sees this frame in current_. After the swap, last_ holds that frame and
    // the reused buffer starts empty.
    last_.swap(current_);
    current_.clear();
    for (Watched& w : watched_) {
        w.last = w.current;
        w.current = 0;
    }
    ++frames_;
    inner_->render(fps);
}

WindowRef DrivenBackend::makeWnd(const WindowRef& parent, Int kind, Int width, Int height,
                                 const std::u16string& caption) {
    return inner_->makeWnd(parent, kind, width, height, caption);
}

SurfaceRef DrivenBackend::makeDraw(const WindowRef& window, Int x, Int y, Int width, Int height,
                                   Int stretchX, Int stretchY, bool vsync) {
    return inner_->makeDraw(window, x, y, width, height, stretchX, stretchY, vsync);
}

void DrivenBackend::wndSetMenu(const WindowRef& window, const MenuRef& bar) {
    inner_->wndSetMenu(window, bar);
}

void DrivenBackend::wndClose(const WindowRef& window) { inner_->wndClose(window); }

Int DrivenBackend::msgBox(const WindowRef& window, const std::u16string& text,
                          const std::u16string& caption, Int kind, Int flags) {
    return inner_->msgBox(window, text, caption, kind, flags);
}

void DrivenBackend::reportError(const std::string& message) {
    errors_.push_back(message);
    inner_->reportError(message);
}

void DrivenBackend::rect(double x, double y, double w, double h, Colour colour) {
    if (keepDraws_) current_.push_back(DrawRecord::rect(x, y, w, h, colour));
    if (forwardDraws_) inner_->rect(x, y, w, h, colour);
}

TexRef DrivenBackend::makeTex(const std::string& path) { return inner_->makeTex(path); }

void DrivenBackend::texDrawScale(const TexRef& tex, double dstX, double dstY, double dstW,
                                 double dstH, double srcX, double srcY, double srcW, double srcH,
                                 Colour colour) {
    // A null texture is still recorded and forwarded, but it adds to no watched count.
    if (tex) {
        for (Watched& w : watched_) w.current += w.path == tex->path ? 1 : 0;
    }
    if (keepDraws_) {
        current_.push_back(
            DrawRecord::texture(tex, dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH, colour));
    }
    if (forwardDraws_)
        inner_->texDrawScale(tex, dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH, colour);
}

void DrivenBackend::sampler(Int mode) { inner_->sampler(mode); }

FontRef DrivenBackend::makeFont(const std::u16string& face, Int size, bool bold, bool italic,
                                bool antialias, double spacing) {
    return inner_->makeFont(face, size, bold, italic, antialias, spacing);
}

void DrivenBackend::fontDraw(const FontRef& font, double x, double y, const std::u16string& text,
                             Colour colour) {
    // Text is never recorded, only forwarded.
    if (forwardDraws_) inner_->fontDraw(font, x, y, text, colour);
}

Int DrivenBackend::pad(Int pad, Int button) {
    // Any other pad, or a button outside the held array, reads as not held.
    if (pad != 0 || button < 0 || button >= static_cast<Int>(held_.size())) return 0;
    return held_[static_cast<std::size_t>(button)];
}

bool DrivenBackend::inputKey(Int code) { return inner_->inputKey(code); }

void DrivenBackend::setCfgKey(Int pad, Int button, const std::vector<Int>& codes) {
    inner_->setCfgKey(pad, button, codes);
}

void DrivenBackend::setCfg(Int pad, Int button, Int value) { inner_->setCfg(pad, button, value); }

SndRef DrivenBackend::makeSnd(const std::string& path, bool streamed) {
    return inner_->makeSnd(path, streamed);
}

void DrivenBackend::sndPlay(const SndRef& sound) { inner_->sndPlay(sound); }

void DrivenBackend::sndPlayLoop(const SndRef& sound, double loopStartSeconds) {
    inner_->sndPlayLoop(sound, loopStartSeconds);
}

void DrivenBackend::sndStop(const SndRef& sound) { inner_->sndStop(sound); }
bool DrivenBackend::sndPlaying(const SndRef& sound) { return inner_->sndPlaying(sound); }

void DrivenBackend::sndVolume(const SndRef& sound, double volume) {
    inner_->sndVolume(sound, volume);
}

double DrivenBackend::sndGetPos(const SndRef& sound) { return inner_->sndGetPos(sound); }
void DrivenBackend::setMainVolume(double volume) { inner_->setMainVolume(volume); }
bool DrivenBackend::oggInit() { return inner_->oggInit(); }
Int DrivenBackend::sysTime() {
    // Integer division truncates. At 60 frames a second, 90 presented frames read as 1500 ms.
    return frameClock_ ? frames_ * 1000 / platform::FrameRate : inner_->sysTime();
}

}  // namespace qm::bot
