// A backend that wraps another one and plays the pad itself: before every _act
// it asks its hook which buttons are down, and it answers _pad from its own held
// counts. Everything else goes to the wrapped backend, while each frame's draws
// are kept (texture path, rectangles, colour) so that a player can look at what
// was shown. Used by the soak, the fault tests, the screenshots and the benchmarks.
#pragma once

#include "platform/DrawRecord.h"
#include "platform/PadState.h"
#include "platform/backend.h"

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qm::bot {

using platform::DrawKind;
using platform::DrawRecord;
using platform::Int;

class DrivenBackend : public platform::Backend {
public:
    explicit DrivenBackend(std::unique_ptr<platform::Backend> inner);

    // Runs at the start of every _act, before the held counts move.
    std::function<void(DrivenBackend&)> beforeAct;
    // Runs at every _render, before the frame goes to the wrapped backend.
    std::function<void(DrivenBackend&)> beforeRender;

    void setButton(Int button, bool down);
    void releaseAll() { down_.clear(); }
    bool isDown(Int button) const { return down_.count(button) != 0; }
    // From the next _act on, the window is gone.
    void closeWindow() { closed_ = true; }
    bool closing() const { return closed_; }

    platform::Backend& inner() { return *inner_; }
    // The rectangles and texture draws shown (text is not kept).
    const std::vector<DrawRecord>& drawsSoFar() const { return current_; }
    const std::vector<DrawRecord>& lastFrame() const { return last_; }
    Int frames() const { return frames_; }
    Int acts() const { return acts_; }
    const std::vector<std::string>& reportedErrors() const { return errors_; }
    // Keeps whole draw lists only when asked (the soak does not look at them in play).
    void keepDraws(bool keep) { keepDraws_ = keep; }
    // Whether draws reach the wrapped backend (a recording backend need not keep
    // every draw of a long session; the pictures are still loaded through it).
    void forwardDraws(bool forward) { forwardDraws_ = forward; }
    // The millisecond clock counts presented frames (exactly 1000 ms per 60),
    // so a session plays the same however fast it is drawn.
    void useFrameClock(bool on) { frameClock_ = on; }
    // Counts the draws of one picture in every frame, kept or not.
    void watch(const std::string& path) { watched_.push_back({path, 0, 0}); }
    // Draws of a watched picture in the last presented frame, and so far in this one.
    Int watchedLastFrame(const std::string& path) const;
    Int watchedThisFrame(const std::string& path) const;

    bool act() override;
    void render(Int fps) override;
    platform::WindowRef makeWnd(const platform::WindowRef& parent, Int kind, Int width, Int height,
                                const std::u16string& caption) override;
    platform::SurfaceRef makeDraw(const platform::WindowRef& window, Int x, Int y, Int width,
                                  Int height, Int stretchX, Int stretchY, bool vsync) override;
    void wndSetMenu(const platform::WindowRef& window, const platform::MenuRef& bar) override;
    void wndClose(const platform::WindowRef& window) override;
    Int msgBox(const platform::WindowRef& window, const std::u16string& text,
               const std::u16string& caption, Int kind, Int flags) override;
    void reportError(const std::string& message) override;

    void rect(double x, double y, double w, double h, platform::Colour colour) override;
    platform::TexRef makeTex(const std::string& path) override;
    void texDrawScale(const platform::TexRef& tex, double dstX, double dstY, double dstW,
                      double dstH, double srcX, double srcY, double srcW, double srcH,
                      platform::Colour colour) override;
    void sampler(Int mode) override;
    platform::FontRef makeFont(const std::u16string& face, Int size, bool bold, bool italic,
                               bool antialias, double spacing) override;
    void fontDraw(const platform::FontRef& font, double x, double y, const std::u16string& text,
                  platform::Colour colour) override;

    Int pad(Int pad, Int button) override;
    bool inputKey(Int code) override;
    void setCfgKey(Int pad, Int button, const std::vector<Int>& codes) override;
    void setCfg(Int pad, Int button, Int value) override;

    platform::SndRef makeSnd(const std::string& path, bool streamed) override;
    void sndPlay(const platform::SndRef& sound) override;
    void sndPlayLoop(const platform::SndRef& sound, double loopStartSeconds) override;
    void sndStop(const platform::SndRef& sound) override;
    bool sndPlaying(const platform::SndRef& sound) override;
    void sndVolume(const platform::SndRef& sound, double volume) override;
    double sndGetPos(const platform::SndRef& sound) override;
    void setMainVolume(double volume) override;
    bool oggInit() override;
    Int sysTime() override;
    // The wrapped backend's, so its seed decides the boards.
    platform::RandomSource& random() override { return inner_->random(); }

private:
    std::unique_ptr<platform::Backend> inner_;
    std::set<Int> down_;
    std::array<Int, 16> held_{};
    bool closed_ = false;
    bool keepDraws_ = true;
    bool forwardDraws_ = true;
    bool frameClock_ = false;
    std::vector<DrawRecord> current_;
    std::vector<DrawRecord> last_;
    Int frames_ = 0;
    Int acts_ = 0;
    std::vector<std::string> errors_;
    struct Watched {
        std::string path;
        Int current = 0;
        Int last = 0;
    };
    std::vector<Watched> watched_;
};

}  // namespace qm::bot
