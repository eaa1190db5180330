// The test backend: no window, no sound device, no real time. A manual clock
// (each _render moves it by one frame, exactly 1000 ms per 60 frames), a pad and
// keyboard scripted by the test, a fixed random seed, and a record of every draw
// and every sound operation. Textures and sounds still load the real files under
// res/, so sizes and lengths are true and a missing file fails as in the game.
#pragma once

#include "platform/BackendBase.h"
#include "platform/DrawRecord.h"

#include <string>
#include <vector>

namespace qm::platform {

struct SoundRecord {
    std::string path;  // empty for "mainVolume"
    std::string op;    // "play", "loop", "stop", "volume", "mainVolume"
    // The loop start (loop), the volume (volume, mainVolume), or for play 1 when
    // the request started the sound and 0 when the restart guard (the real
    // mixer's rule, RestartGuard.h) left it as it was.
    double value = 0;
};

struct NoticeRecord {
    std::u16string text;
    std::u16string caption;
    Int kind = 0;
    Int flags = 0;
};

class HeadlessBackend : public BackendBase {
public:
    // Where the random generator starts.
    static constexpr std::uint64_t Seed = 20261214;

    // ---- What the test scripts ----
    void setClock(Int ms);
    void advanceClock(Int ms);
    // Milliseconds each _render adds; a negative value restores one frame at
    // the rate _render is given.
    void setFrameStep(Int ms);
    // Holds pad-0 button `button` down (or releases it) regardless of its keys.
    void setButton(Int button, bool down);
    // The key with this scan code goes down (or up), as a key event does:
    // buttons bound to it follow at the next _act, and a press counts there
    // even when the key is let go before it.
    void setKey(Int scanCode, bool down);
    void releaseAll();
    // From the next _act on, _act reports the window as gone.
    void closeWindow();

    // ---- What the test reads ----
    const std::vector<DrawRecord>& draws() const { return draws_; }  // since the last _render
    const std::vector<DrawRecord>& lastFrame() const { return lastFrame_; }
    Int framesPresented() const { return framesPresented_; }
    Int actCalls() const { return actCalls_; }
    const std::vector<SoundRecord>& sounds() const { return sounds_; }
    void clearSounds() { sounds_.clear(); }
    const std::vector<NoticeRecord>& notices() const { return notices_; }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<Int>& keysOf(Int button) const { return pad_.keys(button); }
    Int cfgOf(Int button) const { return pad_.cfg(button); }
    Int samplerMode() const { return sampler_; }
    double mainVolume() const { return mainVolume_; }
    const WindowRef& window() const { return window_; }

    // ---- Backend ----
    bool act() override;
    void render(Int fps) override;
    WindowRef makeWnd(const WindowRef& parent, Int kind, Int width, Int height,
                      const std::u16string& caption) override;
    Int msgBox(const WindowRef& window, const std::u16string& text, const std::u16string& caption,
               Int kind, Int flags) override;
    void reportError(const std::string& message) override;

    void rect(double x, double y, double w, double h, Colour colour) override;
    TexRef makeTex(const std::string& path) override;
    void texDrawScale(const TexRef& tex, double dstX, double dstY, double dstW, double dstH,
                      double srcX, double srcY, double srcW, double srcH, Colour colour) override;
    void sampler(Int mode) override;
    FontRef makeFont(const std::u16string& face, Int size, bool bold, bool italic, bool antialias,
                     double spacing) override;
    void fontDraw(const FontRef& font, double x, double y, const std::u16string& text,
                  Colour colour) override;

    bool inputKey(Int code) override;

    SndRef makeSnd(const std::string& path, bool streamed) override;
    void sndPlay(const SndRef& sound) override;
    void sndPlayLoop(const SndRef& sound, double loopStartSeconds) override;
    void sndStop(const SndRef& sound) override;
    bool sndPlaying(const SndRef& sound) override;
    void sndVolume(const SndRef& sound, double volume) override;
    double sndGetPos(const SndRef& sound) override;
    void setMainVolume(double volume) override;
    bool oggInit() override;

    Int sysTime() override;

    RandomSource& random() override { return random_; }

private:
    // The clock counts fractions of a millisecond so that a frame at the
    // game's frame rate is a whole number of ticks.
    static constexpr Int TicksPerMs = FrameRate;
    double nowSeconds() const;
    void settle(Sound& sound) const;

    Int clock_ = 0;
    Int frameStepMs_ = -1;
    std::vector<DrawRecord> draws_;
    std::vector<DrawRecord> lastFrame_;
    Int framesPresented_ = 0;
    Int actCalls_ = 0;
    std::vector<SoundRecord> sounds_;
    std::vector<NoticeRecord> notices_;
    std::vector<std::string> errors_;
    Int sampler_ = 1;
    double mainVolume_ = 1.0;
    RandomSource random_{Seed};
};

}  // namespace qm::platform
