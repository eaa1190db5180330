#include "platform/sdl/SdlBackend.h"

#include "platform/decoding/Decoding.h"
#include "platform/sdl/DisplayLink.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/PictureMemory.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/ScanCodes.h"
#include "platform/sdl/SdlFont.h"
#include "platform/sdl/SoundCache.h"
#include "platform/sdl/SystemFont.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <malloc.h>

#include <algorithm>
#include <stdexcept>

namespace qm::platform {

namespace {

struct SdlTexture : Texture {
    std::shared_ptr<SdlPicture> picture;
};

struct SdlSound : Sound {
    std::weak_ptr<Mixer> mixer;
    std::shared_ptr<Mixer::Voice> voice;
    // A released sound falls silent.
    ~SdlSound() override {
        if (auto m = mixer.lock()) m->remove(voice);
    }
};

SdlSound& asSdl(const SndRef& sound) { return static_cast<SdlSound&>(*sound); }

// The game's picture in SDL's pixel units.
constexpr int PictureWidth = static_cast<int>(ScreenWidth);
constexpr int PictureHeight = static_cast<int>(ScreenHeight);

Uint8 channel(Colour c, int shift) { return static_cast<Uint8>((c >> shift) & 0xFF); }

}  // namespace

SdlBackend::SdlBackend(Mode mode) : mode_(mode) {
    // Before any other thread or SDL allocation is made.
    setUpPictureMemory();
    // Events serve both modes: offscreen, a tool or test may push key events.
    const Uint32 systems =
        mode == Mode::Window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(systems) != 0) {
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
    video_ = mode == Mode::Window;
    if (video_) {
        requireDisplay();
        endWhenDisplayLost();
    }
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // The system's font list takes a while to read: read it meanwhile, so the
    // first text (the loading screen's) is not kept waiting for it.
    if (mode == Mode::Window)
        fontLookup_ = work_.run(WorkQueue::Priority::Soon, [] { findSystemFont("sans-serif"); });
    if (mode == Mode::Offscreen) {
        canvas_ = SDL_CreateRGBSurfaceWithFormat(0, PictureWidth, PictureHeight, 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        renderer_ = canvas_ != nullptr ? SDL_CreateSoftwareRenderer(canvas_) : nullptr;
        if (renderer_ == nullptr) {
            throw std::runtime_error(std::string("cannot create the offscreen surface: ") +
                                     SDL_GetError());
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        softwareFill_ = true;
        pictures_.useRenderer(renderer_);
    }
}

SdlBackend::~SdlBackend() {
    // Closing never waits for work in the background (a long decode ends by itself).
    work_.stop();
    mixer_.reset();
    sounds_.reset();
    pictures_.clear();  // their textures go while the renderer lives
    drawLog_.clear();   // and the fonts and pictures the log holds
    alive_.reset();     // textures and fonts still held by the game are left to the renderer's end
    if (gui_) {
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    scaler_.release();
    if (target_ != nullptr) SDL_DestroyTexture(target_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (sdlWindow_ != nullptr) SDL_DestroyWindow(sdlWindow_);
    if (canvas_ != nullptr) SDL_FreeSurface(canvas_);
    TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(video_ ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : SDL_INIT_EVENTS);
}

// ---- Offscreen -----------------------------------------------------------------

void SdlBackend::savePng(const std::string& path) const {
    if (canvas_ == nullptr) throw std::logic_error("savePng needs offscreen mode");
    SDL_RenderFlush(renderer_);
    if (IMG_SavePNG(canvas_, path.c_str()) != 0) {
        throw std::runtime_error("cannot save " + path + ": " + IMG_GetError());
    }
}

Colour SdlBackend::pixel(int x, int y) const {
    if (canvas_ == nullptr || x < 0 || y < 0 || x >= PictureWidth || y >= PictureHeight) return 0;
    SDL_RenderFlush(renderer_);
    const auto* row = static_cast<const Uint8*>(canvas_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * canvas_->pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
}

// ---- Window and frame loop ---------------------------------------------------

void SdlBackend::handleEvent(const SDL_Event& event) {
    if (gui_) ImGui_ImplSDL2_ProcessEvent(&event);
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        // Keys released while another window has the focus never report it.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pad_.releaseKeys();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const Int code = toSet1(event.key.keysym.scancode);
        const bool down = event.type == SDL_KEYDOWN;
        // The bar takes the keys that work it, and every key pressed while a
        // menu is open; releases always reach the pad.
        if (menuKey(event.key)) break;
        // A held key's repeats never bring it back once the pad has let it go
        // (a menu command, a notice, the focus lost): only a new press does.
        if (!down || event.key.repeat == 0) pad_.keyEvent(code, down);
        break;
    }
    default:
        break;
    }
}

bool SdlBackend::menuKey(const SDL_KeyboardEvent& key) {
    if (!gui_ || !window_ || !window_->menu) return false;
    // While a command runs (the wait for a key to bind) every key pressed is
    // the command's, F10 and Alt+letters too: the bar opens no menu then.
    if (inMenuCommand() && key.type == SDL_KEYDOWN) return false;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    menuBar_.setF10IsAButton(pad_.isBound(scan::F10));
    const bool taken =
        menuBar_.key(*window_->menu, key.keysym.sym, alt, key.type == SDL_KEYDOWN, key.repeat != 0);
    if (const Int chosen = menuBar_.takeChosen(); chosen != 0) choose(chosen);
    return taken;
}

// Keys down as a menu item is chosen belong to that gesture (the Alt of Alt+O
// held on through the item's letter, a key held from before): the command,
// such as the wait for a key to bind, sees them up until they are pressed
// anew. Keys pressed after the choice, even within the same frame, count.
void SdlBackend::choose(Int id) {
    pad_.forgetKeys();
    queueMenuCommand(id);
}

// A menu open on the bar holds the game where it stands, as the wait for a key
// to bind does: _act returns only once the menu has closed, and meanwhile the
// window shows the game's last picture under the menu. Nothing of the game
// advances, and its next time step takes in the whole time the menu was open.
void SdlBackend::holdWhileMenuOpen() {
    while (menuBar_.isOpen() && sdlWindow_ != nullptr && window_ && window_->menu &&
           !windowGone()) {
        presentWindow(FrameRate);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) handleEvent(event);
    }
}

bool SdlBackend::act() {
    // A loop that polls _act without presenting (the wait for a key to bind)
    // sleeps until the next event, briefly, instead of spinning a core; one
    // more _act before the next frame is a screen changing (a restart), which
    // waits for nothing. A frame loop waits here for its frame's start, so
    // the keys read next are the newest its deadline allows.
    actsUnpresented_ = frames_ == framesAtLastAct_ ? actsUnpresented_ + 1 : 0;
    framesAtLastAct_ = frames_;
    if (mode_ == Mode::Window && actsUnpresented_ >= 2)
        SDL_WaitEventTimeout(nullptr, 5);
    else if (mode_ == Mode::Window && actsUnpresented_ == 0)
        pacer_.startFrame(pacedFps_);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handleEvent(event);
    holdWhileMenuOpen();
    pad_.advance();
    runMenuCommands();
    return !windowGone();
}

void SdlBackend::render(Int fps) {
    ++frames_;
    beginFrame();  // a frame without draws still shows as cleared
    const bool presenting = sdlWindow_ != nullptr && !windowGone();
    pacedFps_ = mode_ == Mode::Window ? fps : 0;
    if (presenting) presentWindow(pacedFps_);
    frameBegun_ = false;
    drawLog_.endFrame();
    pictures_.forgetStreamed();
    pictures_.endFrame();
    // Loading (a restart, the first run) leaves freed scraps in the heap:
    // they go back to the system once its first frame is out.
    if (loaded_) {
        loaded_ = false;
        malloc_trim(0);
    }
    if (mode_ == Mode::Window && !presenting) pacer_.pace(fps);
}

// Every frame starts from black, so nothing of the last one shows through
// what is drawn translucent (the backdrop's cross-fade). When the window shows
// the game at its natural size the frame is drawn straight into it, below the
// menu bar; otherwise into the frame texture, which is scaled at present.
void SdlBackend::beginFrame() {
    if (frameBegun_ || renderer_ == nullptr) return;
    frameBegun_ = true;
    if (sdlWindow_ != nullptr) {
        int outW = 0;
        int outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        direct_ = outW == PictureWidth && outH == PictureHeight + barHeight_;
        // The frame texture is made the first time the window is not 1:1.
        if (!direct_ && target_ == nullptr) {
            target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, PictureWidth, PictureHeight);
            if (target_ == nullptr)
                throw std::runtime_error(std::string("cannot create the frame: ") + SDL_GetError());
        }
        SDL_SetRenderTarget(renderer_, direct_ ? nullptr : target_);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    frameBlack_ = true;
    if (direct_) {
        const SDL_Rect game{0, barHeight_, PictureWidth, PictureHeight};
        SDL_RenderSetViewport(renderer_, &game);
    }
}

// Makes a draw from the log again.
void SdlBackend::redraw(const DrawRecord& d) {
    switch (d.kind) {
    case DrawKind::Rect:
        rect(d.dstX, d.dstY, d.dstW, d.dstH, d.colour);
        break;
    case DrawKind::Tex:
        texDrawScale(d.tex, d.dstX, d.dstY, d.dstW, d.dstH, d.srcX, d.srcY, d.srcW, d.srcH,
                     d.colour);
        break;
    case DrawKind::Text:
        fontDraw(d.font, d.dstX, d.dstY, d.text, d.colour);
        break;
    }
}

// The frame is drawn out (the software renderer does its filling at the
// flush) and then held until its deadline, so frames reach the screen one
// period apart however long each took to draw, as with a vertical sync. The
// frame was started (its keys read) as late as that allows: see _act.
void SdlBackend::presentWindow(Int fps) {
    // Presenting with no frame drawn (a menu holds the game): the last again.
    const DrawLog::Drawer redrawing = [this](const DrawRecord& d) { redraw(d); };
    if (!frameBegun_) {
        beginFrame();
        drawLog_.drawLastFrameAgain(redrawing);
    }
    if (drawLog_.holding()) drawLog_.drawHeldBack(redrawing);
    if (direct_) {
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        scaler_.show(renderer_, target_, barHeight_);
    }

    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (window_ && window_->menu) {
        const Int chosen = menuBar_.draw(*window_->menu);
        if (chosen != 0) choose(chosen);
    }
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    noticeBox_.draw(size.x, size.y);
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderFlush(renderer_);
    // A frame that loaded files is no guide to how long the next ones take.
    pacer_.pace(fps, !loaded_);
    SDL_RenderPresent(renderer_);
    frameBegun_ = false;
    if (onPresent) onPresent();
}

void SdlBackend::openWindow(int width, int height, const std::string& caption) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    gui_ = true;
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    barHeight_ = MenuBar::height();

    // Scale down, keeping 4:3, when the desktop cannot hold the full window.
    int clientW = width;
    int clientH = height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const int frame = 48;  // room for the desktop's title bar and borders
        const double fit = std::min(static_cast<double>(usable.w) / width,
                                    static_cast<double>(usable.h - frame - barHeight_) / height);
        if (fit < 1.0 && fit > 0.0) {
            clientW = static_cast<int>(width * fit);
            clientH = static_cast<int>(height * fit);
        }
    }
    sdlWindow_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  clientW, clientH + barHeight_, SDL_WINDOW_RESIZABLE);
    if (sdlWindow_ == nullptr)
        throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    renderer_ = createWindowRenderer(sdlWindow_);
    if (renderer_ == nullptr)
        throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    softwareFill_ = isSoftwareRenderer(renderer_);
    pictures_.useRenderer(renderer_);
    ImGui_ImplSDL2_InitForSDLRenderer(sdlWindow_);
    ImGui_ImplSDLRenderer_Init(renderer_);
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    drawnNotices = driver != "dummy" && driver != "offscreen";
    frameBegun_ = false;  // the first frame picks its target
}

WindowRef SdlBackend::makeWnd(const WindowRef&, Int, Int width, Int height,
                              const std::u16string& caption) {
    auto window = std::make_shared<Window>();
    window->caption = caption;
    window->width = width;
    window->height = height;
    if (mode_ == Mode::Window && sdlWindow_ == nullptr) {
        openWindow(static_cast<int>(width), static_cast<int>(height), toUtf8(caption));
    } else if (sdlWindow_ != nullptr) {
        SDL_SetWindowTitle(sdlWindow_, toUtf8(caption).c_str());
    }
    window_ = window;
    return window;
}

void SdlBackend::wndClose(const WindowRef& window) {
    BackendBase::wndClose(window);
    if (window && window == window_ && sdlWindow_ != nullptr) SDL_HideWindow(sdlWindow_);
}

void SdlBackend::dropKeys() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    pad_.forgetKeys();
    pacer_.restart();  // the time spent in the box is no frame to catch up
}

Int SdlBackend::msgBox(const WindowRef&, const std::u16string& text, const std::u16string& caption,
                       Int kind, Int) {
    if (mode_ == Mode::Offscreen) {
        notices_.push_back(caption + u": " + text);
        return 1;
    }
    // A notice for a window that is gone has nothing left to inform about.
    if (windowGone()) return 0;
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    if ((kind & 0xF0) == 16)
        flags = SDL_MESSAGEBOX_ERROR;
    else if ((kind & 0xF0) == 48)
        flags = SDL_MESSAGEBOX_WARNING;
    showNotice(flags, toUtf8(caption), toUtf8(text));
    dropKeys();
    return 1;
}

void SdlBackend::reportError(const std::string& message) {
    if (mode_ == Mode::Offscreen) {
        notices_.push_back(fromUtf8(message));
        return;
    }
    if (sdlWindow_ != nullptr) showNotice(SDL_MESSAGEBOX_ERROR, "Quibblemoor", message);
}

// The system's box where it opens; where it cannot (an X server without core
// fonts has no message system), the same notice drawn in the game's window.
void SdlBackend::showNotice(Uint32 flags, const std::string& caption, const std::string& text) {
    SDL_Window* parent = windowGone() ? nullptr : sdlWindow_;
    if (systemNotice(flags, caption.c_str(), text.c_str(), parent) == 0) return;
    if (!drawnNotices || !gui_ || windowGone()) return;
    // The game's last picture stays under the box.
    noticeBox_.wait(
        {caption, text, (flags & SDL_MESSAGEBOX_ERROR) != 0}, quit_,
        [this] { return windowGone(); }, [this] { presentWindow(FrameRate); });
}

// ---- Drawing -----------------------------------------------------------------

bool SdlBackend::outside(double x, double y, double w, double h) {
    return w <= 0 || h <= 0 || x + w <= 0 || y + h <= 0 || x >= PictureWidth || y >= PictureHeight;
}

void SdlBackend::rect(double x, double y, double w, double h, Colour colour) {
    const Uint8 alpha = channel(colour, 24);
    if (renderer_ == nullptr) return;
    beginFrame();
    if (recording()) {
        drawLog_.record(DrawRecord::rect(x, y, w, h, colour));
    }
    if (drawLog_.holding() || alpha == 0 || outside(x, y, w, h)) return;
    frameBlack_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(colour, 16), channel(colour, 8), channel(colour, 0),
                           alpha);
    const SDL_FRect r{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                      static_cast<float>(h)};
    SDL_RenderFillRectF(renderer_, &r);
}

TexRef SdlBackend::makeTex(const std::string& path) {
    if (renderer_ == nullptr) throw std::logic_error("textures need a window or offscreen mode");
    auto tex = std::make_shared<SdlTexture>();
    tex->path = path;
    tex->picture = pictures_.find(path);
    if (!tex->picture) {
        loaded_ = true;
        tex->picture = pictures_.load(path);
    }
    tex->width = tex->picture->width;
    tex->height = tex->picture->height;
    return tex;
}

void SdlBackend::texDrawScale(const TexRef& tex, double dstX, double dstY, double dstW, double dstH,
                              double srcX, double srcY, double srcW, double srcH, Colour colour) {
    if (renderer_ == nullptr) return;
    beginFrame();
    if (recording()) {
        drawLog_
            .record(
                DrawRecord::texture(tex, dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH, colour))
            .tex = tex;
    }
    const Uint8 alpha = channel(colour, 24);
    if (!tex || alpha == 0 || outside(dstX, dstY, dstW, dstH)) return;
    if (srcW <= 0 || srcH <= 0) return;
    const auto& held = static_cast<SdlTexture&>(*tex).picture;
    if (drawLog_.holding() || !held || held->alive.expired()) return;
    SdlPicture& p = *held;
    // A picture not yet decoded waits for the present, with every draw after
    // it: the frame may yet cover it (the opening skipped on its last picture).
    if (p.streamed && p.texture == nullptr && sdlWindow_ != nullptr && !drawLog_.replaying()) {
        drawLog_.holdFromLast();
        return;
    }
    if (p.streamed) pictures_.makeResident(p);
    setTextureModes(p, colour);
    // The software renderer copies a picture drawn plain at twice its size
    // fastest from a copy at that size.
    const bool plain = softwareFill_ && colour == 0xFFFFFFFF;
    p.copy(renderer_, dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH, drawLog_.sampler() == 0,
           plain ? std::function<SDL_Texture*()>([this, &held] { return pictures_.doubled(held); })
                 : nullptr);
}

// How a picture is blended, sampled and tinted for the draw about to be made.
void SdlBackend::setTextureModes(SdlPicture& p, Colour colour) {
    SDL_Texture* const texture = p.texture;
    const Uint8 alpha = channel(colour, 24);
    // Blending an opaque picture at full alpha changes nothing and costs most of a frame.
    // Drawn first on the cleared frame, an opaque picture blended in white at
    // alpha a gives each channel v*a/255: in the software renderer, exactly
    // what a plain copy with its colour scaled by a gives, which skips reading
    // and blending the frame (a fifth of a backdrop fade frame's time).
    const bool white = (colour & 0xFFFFFF) == 0xFFFFFF;
    const bool overBlack =
        softwareFill_ && frameBlack_ && p.opaque && white && drawLog_.sampler() == 0;
    frameBlack_ = false;
    SDL_SetTextureBlendMode(texture, p.opaque && (alpha == 255 || overBlack) ? SDL_BLENDMODE_NONE
                                                                             : SDL_BLENDMODE_BLEND);
    // Setting the scale mode makes the GL renderer rebind the texture: only on
    // a change. The mode is the texture's, not the queued draw's, so the draws
    // queued so far go out first.
    const int scale = drawLog_.sampler() == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (p.scaleMode != scale) {
        if (p.scaleMode != -1) SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(texture, static_cast<SDL_ScaleMode>(scale));
        p.scaleMode = scale;
    }
    if (overBlack && alpha != 255) {
        SDL_SetTextureColorMod(texture, alpha, alpha, alpha);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        SDL_SetTextureColorMod(texture, channel(colour, 16), channel(colour, 8),
                               channel(colour, 0));
        SDL_SetTextureAlphaMod(texture, alpha);
    }
}

void SdlBackend::sampler(Int mode) { drawLog_.setSampler(mode); }

// The spacing (extra room between characters) is left out: the game asks for none.
FontRef SdlBackend::makeFont(const std::u16string& face, Int size, bool bold, bool italic,
                             bool antialias, double) {
    // Never fails: without any usable face the font simply draws nothing. The
    // spacing (extra room between characters) is left out: the game asks for none.
    if (fontLookup_.valid()) fontLookup_.wait();
    return SdlFont::open(face, size, bold, italic, antialias, alive_);
}

void SdlBackend::fontDraw(const FontRef& font, double x, double y, const std::u16string& text,
                          Colour colour) {
    if (renderer_ == nullptr) return;
    beginFrame();
    if (recording()) {
        drawLog_.record(DrawRecord::line(x, y, text, colour)).font = font;
    }
    if (drawLog_.holding() || !font || text.empty()) return;
    const auto& f = static_cast<const SdlFont&>(*font);
    if (f.font == nullptr || f.alive.expired()) return;
    frameBlack_ = false;
    f.draw(renderer_, x, y, text, colour);
}

// ---- Input -------------------------------------------------------------------

bool SdlBackend::inputKey(Int code) { return pad_.keyDown(code); }

// ---- Sound -------------------------------------------------------------------

Mixer& SdlBackend::mixer() {
    if (!mixer_) mixer_ = Mixer::open();
    return *mixer_;
}

std::string SdlBackend::audioDriver() { return mixer().driver(); }

SndRef SdlBackend::makeSnd(const std::string& path, bool streamed) {
    if (!sounds_) sounds_ = std::make_unique<SoundCache>(mixer().rate());
    if (!sounds_->holds(path)) loaded_ = true;
    std::unique_ptr<PcmSource> source = sounds_->source(path);
    auto sound = std::make_shared<SdlSound>();
    sound->path = path;
    sound->streamed = streamed;
    sound->lengthSeconds = static_cast<double>(source->totalFrames()) / source->rate();
    sound->voice = mixer().add(std::move(source));
    sound->mixer = mixer_;
    return sound;
}

void SdlBackend::sndPlay(const SndRef& sound) {
    if (sound) mixer().play(asSdl(sound).voice, frames_);
}

void SdlBackend::sndPlayLoop(const SndRef& sound, double loopStartSeconds) {
    if (sound) mixer().playLoop(asSdl(sound).voice, loopStartSeconds, frames_);
}

void SdlBackend::sndStop(const SndRef& sound) {
    if (sound) mixer().stop(asSdl(sound).voice);
}

bool SdlBackend::sndPlaying(const SndRef& sound) {
    return sound && mixer().playing(asSdl(sound).voice);
}

void SdlBackend::sndVolume(const SndRef& sound, double volume) {
    if (sound) mixer().setVolume(asSdl(sound).voice, volume);
}

double SdlBackend::sndGetPos(const SndRef& sound) {
    return sound ? mixer().position(asSdl(sound).voice) : 0.0;
}

void SdlBackend::setMainVolume(double volume) { mixer().setMainVolume(volume); }

// vorbisfile needs no set-up of its own; opening the mixer early keeps the
// first tune from waiting for the audio device.
bool SdlBackend::oggInit() {
    mixer();
    return true;
}

Int SdlBackend::sysTime() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

}  // namespace qm::platform
