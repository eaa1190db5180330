// The interface the platform operations forward to when they touch the world.
// Exactly one backend is installed at a time: SdlBackend for the game and the
// offscreen tools, HeadlessBackend for tests.
#pragma once

#include "platform.h"
#include "platform/RandomSource.h"

#include <memory>

namespace qm::platform {

class Backend {
public:
    virtual ~Backend() = default;

    // The generator behind _rnd and _shuffle. Each backend owns one and seeds
    // it when made (the game's from entropy, the tests' with a fixed seed); a
    // backend that wraps another hands out the wrapped one's.
    virtual RandomSource& random() = 0;

    // Window and frame loop
    virtual bool act() = 0;
    virtual void render(Int fps) = 0;
    virtual WindowRef makeWnd(const WindowRef& parent, Int kind, Int width, Int height,
                              const std::u16string& caption) = 0;
    virtual SurfaceRef makeDraw(const WindowRef& window, Int x, Int y, Int width, Int height,
                                Int stretchX, Int stretchY, bool vsync) = 0;
    virtual void wndSetMenu(const WindowRef& window, const MenuRef& bar) = 0;
    virtual void wndClose(const WindowRef& window) = 0;
    virtual Int msgBox(const WindowRef& window, const std::u16string& text,
                       const std::u16string& caption, Int kind, Int flags) = 0;
    virtual void reportError(const std::string& message) = 0;

    // Drawing
    virtual void rect(double x, double y, double w, double h, Colour colour) = 0;
    virtual TexRef makeTex(const std::string& path) = 0;
    virtual void texDrawScale(const TexRef& tex, double dstX, double dstY, double dstW, double dstH,
                              double srcX, double srcY, double srcW, double srcH,
                              Colour colour) = 0;
    virtual void sampler(Int mode) = 0;
    virtual FontRef makeFont(const std::u16string& face, Int size, bool bold, bool italic,
                             bool antialias, double spacing) = 0;
    virtual void fontDraw(const FontRef& font, double x, double y, const std::u16string& text,
                          Colour colour) = 0;

    // Input
    virtual Int pad(Int pad, Int button) = 0;
    virtual bool inputKey(Int code) = 0;
    virtual void setCfgKey(Int pad, Int button, const std::vector<Int>& codes) = 0;
    virtual void setCfg(Int pad, Int button, Int value) = 0;

    // Sound
    virtual SndRef makeSnd(const std::string& path, bool streamed) = 0;
    virtual void sndPlay(const SndRef& sound) = 0;
    virtual void sndPlayLoop(const SndRef& sound, double loopStartSeconds) = 0;
    virtual void sndStop(const SndRef& sound) = 0;
    virtual bool sndPlaying(const SndRef& sound) = 0;
    virtual void sndVolume(const SndRef& sound, double volume) = 0;
    virtual double sndGetPos(const SndRef& sound) = 0;
    virtual void setMainVolume(double volume) = 0;
    virtual bool oggInit() = 0;

    // Time
    virtual Int sysTime() = 0;
};

// Installs `backend` as the one the operations forward to and returns the
// previous one. Calling an operation with no backend installed throws.
std::unique_ptr<Backend> installBackend(std::unique_ptr<Backend> backend);
Backend& backend();
bool hasBackend();

}  // namespace qm::platform
