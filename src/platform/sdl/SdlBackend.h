// The real backend: an SDL window with a menu bar, a renderer drawing the
// game's 1280x960 picture, the keyboard read as PC set-1 scan codes, the mixer
// and the system font.
//
// Offscreen mode draws the same way into a 1280x960 software surface, needs no
// display (any video driver, dummy included, or none) and can save the picture
// as PNG; there, modal notices are recorded instead of shown, so nothing blocks,
// and _render does not pace (tools and tests run as fast as they can).
//
// The values the game passes whose meaning is this platform's:
//   _makeWnd kind 2        a normal top-level window (caption, close box,
//                          resizable); every kind is treated alike.
//   _makeDraw 2, 2, false  the surface stretches with the window on both axes
//                          (2 = fill, letterboxed to keep 4:3); false = no
//                          vertical sync, frames are paced by the clock.
//   _setCfg 5 and 7        stored per button; they change nothing here.
//   _sampler(0)            nearest-neighbour sampling (1: linear).
#pragma once

#include "platform/BackendBase.h"
#include "platform/DrawRecord.h"
#include "platform/FramePacer.h"
#include "platform/WorkQueue.h"
#include "platform/sdl/DrawLog.h"
#include "platform/sdl/DrawnNotice.h"
#include "platform/sdl/FrameScaler.h"
#include "platform/sdl/MenuBar.h"
#include "platform/sdl/PictureCache.h"

#include <SDL.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::platform {

class Mixer;
class SoundCache;

class SdlBackend : public BackendBase {
public:
    enum class Mode { Window, Offscreen };

    explicit SdlBackend(Mode mode = Mode::Window);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Offscreen: the picture drawn so far, as a PNG file / one ARGB pixel.
    void savePng(const std::string& path) const;
    Colour pixel(int x, int y) const;
    // Notices and error reports recorded in offscreen mode.
    const std::vector<std::u16string>& notices() const { return notices_; }
    Int framesPresented() const { return frames_; }
    // The audio driver in use ("dummy" when playing silently); opens the mixer.
    std::string audioDriver();
    // For measurements: runs right after each frame reaches the window.
    std::function<void()> onPresent;
    // The window's renderer (null before the window opens).
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The system's message box, as SDL_ShowSimpleMessageBox (0 when shown).
    // When it cannot open, the notice is drawn in the window instead.
    std::function<int(Uint32, const char*, const char*, SDL_Window*)> systemNotice =
        SDL_ShowSimpleMessageBox;
    // Whether a notice the system cannot show is drawn in the window: not on a
    // video driver that shows no one anything (dummy, offscreen).
    bool drawnNotices = false;

    bool act() override;
    void render(Int fps) override;
    WindowRef makeWnd(const WindowRef& parent, Int kind, Int width, Int height,
                      const std::u16string& caption) override;
    void wndClose(const WindowRef& window) override;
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
    void openWindow(int width, int height, const std::string& caption);
    void beginFrame();
    void presentWindow(Int fps);
    void redraw(const DrawRecord& draw);
    // Whether this draw goes into the frame's record (a window's frames only).
    bool recording() const { return sdlWindow_ != nullptr && !drawLog_.replaying(); }
    void handleEvent(const SDL_Event& event);
    bool menuKey(const SDL_KeyboardEvent& key);
    void choose(Int id);
    void holdWhileMenuOpen();
    void dropKeys();
    void showNotice(Uint32 flags, const std::string& caption, const std::string& text);
    void setTextureModes(SdlPicture& picture, Colour colour);
    Mixer& mixer();
    static bool outside(double x, double y, double w, double h);

    Mode mode_;
    bool video_ = false;
    SDL_Window* sdlWindow_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;  // the game's picture, when the window shows it scaled
    FrameScaler scaler_;             // ...and how it is scaled onto the window
    SDL_Surface* canvas_ = nullptr;  // the game's picture, offscreen
    bool gui_ = false;
    int barHeight_ = 0;
    MenuBar menuBar_;
    // Textures and fonts hold this weakly and free themselves only while it lives.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    // A frame starts (is cleared) at its first draw or at its present.
    bool frameBegun_ = false;
    bool frameBlack_ = false;    // nothing drawn on the frame since it was cleared
    bool softwareFill_ = false;  // the renderer is SDL's own software one
    // This frame is drawn straight to the window (it shows the game at 1:1).
    bool direct_ = false;
    // Background work: the font list and the opening's next strip (two
    // threads), the pictures decoded ahead (two more). Before the pictures,
    // which queue work on it; each worker gives back SDL's error text as it ends.
    WorkQueue work_{2, 2, SDL_TLSCleanup};
    PictureCache pictures_{alive_, work_};
    bool loaded_ = false;  // pictures or sounds were loaded since the last present
    DrawLog drawLog_;      // the draws of this frame and the last, and the sampling
    std::shared_ptr<Mixer> mixer_;
    std::unique_ptr<SoundCache> sounds_;  // decoded once per path, after the mixer opens
    std::vector<std::u16string> notices_;
    NoticeBox noticeBox_;           // a notice up in the window until closed
    std::future<void> fontLookup_;  // the font list read ahead
    Int frames_ = 0;
    Int framesAtLastAct_ = -1;  // to tell a loop that polls _act without presenting
    Int actsUnpresented_ = 0;   // _act calls since the last frame, less one
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    FramePacer pacer_;
    Int pacedFps_ = 0;  // the rate of the last frame rendered, to start the next one by
    // Every run of the game deals new boards.
    RandomSource random_{RandomSource::entropySeed()};
};

}  // namespace qm::platform
