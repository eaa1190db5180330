/*
 * Implements the test backend on a manual tick clock. The test's setters move the clock and the
 * pad; render moves the collected draw records into the last frame and advances the clock by one
 * frame step; every sound call appends a SoundRecord. Texture and sound loads read the real files
 * once per resolved path and keep their sizes and lengths in process-wide maps, so later backends
 * skip the decode. Sound state never updates on its own: settle brings a one-shot up to the clock
 * whenever sndPlay, sndPlaying or sndGetPos looks at it, ending it once all its whole frames have
 * played at its own rate.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/RestartGuard.h"
#include "platform/decoding/Decoding.h"
#include "platform/decoding/MediaFiles.h"
#include "platform/decoding/OggStream.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace qm::platform {

namespace {

// Adds nothing to Texture; makeTex needs a concrete type to create and fill.
struct HeadlessTexture : Texture {};

// A sound's play state, driven by the manual clock.
struct HeadlessSound : Sound {
    // Stays true after a stop, so sndGetPos answers heldPos rather than 0 for a sound that has
    // played at least once.
    bool started = false;
    bool playing = false;
    bool looping = false;
    double loopStart = 0.0;
    // In clock ticks, not milliseconds; TicksPerMs of them make one millisecond.
    Int startTicks = 0;  // clock when play began
    Int frames = 0;      // the sound's length in sample frames ...
    // Defaults to 1, and makeSnd clamps a WAV's rate to at least 1, so the divisions by rate in
    // makeSnd and settle never divide by zero for a WAV.
    Int rate = 1;        // ... at its own rate
    RestartGuard guard;
    double heldPos = 0.0;  // position once stopped or ended
    double volume = 1.0;
};

// The static cast assumes every SndRef handed to this backend came from its own makeSnd.
HeadlessSound& asHeadless(const SndRef& sound) { return static_cast<HeadlessSound&>(*sound); }

// What the files under res/ hold does not change while the tests run, so one
// decode per process serves every backend the tests make.
std::map<std::string, PictureSize>& pictureSizes() {
    // Keyed by the resolved path, so two given paths that resolve to the same place share one
    // decode.
    static std::map<std::string, PictureSize> sizes;
    return sizes;
}

// A sound's length in whole sample frames at its own rate.
struct SoundLength {
    Int frames = 0;
    Int rate = 1;
};

std::map<std::string, SoundLength>& soundLengths() {
    static std::map<std::string, SoundLength> lengths;
    return lengths;
}

// Stops at the magic's terminating NUL; a byte vector shorter than the magic fails instead of
// being read past its end.
bool startsWith(const std::vector<unsigned char>& bytes, const char* magic) {
    for (std::size_t i = 0; magic[i] != '\0'; ++i) {
        if (i >= bytes.size() || bytes[i] != static_cast<unsigned char>(magic[i])) return false;
    }
    return true;
}

}  // namespace

// ---- Script ------------------------------------------------------------------

void HeadlessBackend::setClock(Int ms) { clock_ = ms * TicksPerMs; }
// Whole milliseconds scaled to ticks, so a scripted step of 5 ms adds 5 * TicksPerMs ticks.
void HeadlessBackend::advanceClock(Int ms) { clock_ += ms * TicksPerMs; }
void HeadlessBackend::setFrameStep(Int ms) { frameStepMs_ = ms; }

void HeadlessBackend::setButton(Int button, bool down) { pad_.force(button, down); }

void HeadlessBackend::setKey(Int scanCode, bool down) { pad_.keyEvent(scanCode, down); }

// Lifts both layers: key state held by setKey and buttons forced by setButton.
void HeadlessBackend::releaseAll() {
    pad_.releaseKeys();
    for (Int b = 0; b < PadState::ButtonCount; ++b) pad_.force(b, false);
}

void HeadlessBackend::closeWindow() {
    // quit_ also makes any window created later by makeWnd start out closed.
    quit_ = true;
    if (window_) window_->closed = true;
}

// ---- Window and frame loop ---------------------------------------------------

bool HeadlessBackend::act() {
    // The pad advances before menu commands run, so a key set since the last act counts as pressed
    // in this one.
    ++actCalls_;
    pad_.advance();
    runMenuCommands();
    return !windowGone();
}

void HeadlessBackend::render(Int fps) {
    // clear after the move leaves draws_ surely empty, whatever the moved-from vector holds.
    lastFrame_ = std::move(draws_);
    draws_.clear();
    ++framesPresented_;
    // A scripted step wins; a step of 0 freezes the clock. Otherwise, at fps equal to FrameRate
    // the clock gains exactly 1000 ticks, which is 1000 / FrameRate ms, with no rounding drift.
    if (frameStepMs_ >= 0)
        clock_ += frameStepMs_ * TicksPerMs;
    else if (fps > 0)
        clock_ += 1000 * TicksPerMs / fps;
}

WindowRef HeadlessBackend::makeWnd(const WindowRef&, Int, Int width, Int height,
                                   const std::u16string& caption) {
    auto window = std::make_shared<Window>();
    window->caption = caption;
    window->width = width;
    window->height = height;
    // A window made after closeWindow starts out closed.
    window->closed = quit_;
    window_ = window;
    return window;
}

Int HeadlessBackend::msgBox(const WindowRef&, const std::u16string& text,
                            const std::u16string& caption, Int kind, Int flags) {
    notices_.push_back(NoticeRecord{text, caption, kind, flags});
    // Every box is answered with 1, as if the first button were chosen.
    return 1;
}

void HeadlessBackend::reportError(const std::string& message) { errors_.push_back(message); }

// ---- Drawing -----------------------------------------------------------------

void HeadlessBackend::rect(double x, double y, double w, double h, Colour colour) {
    draws_.push_back(DrawRecord::rect(x, y, w, h, colour));
}

TexRef HeadlessBackend::makeTex(const std::string& path) {
    const std::string where = resolveResource(path);
    auto known = pictureSizes().find(where);
    if (known == pictureSizes().end()) {
        // Decoded with the caller's path so that any ResourceError names what the game asked for;
        // only a successful decode is cached.
        known = pictureSizes().emplace(where, pictureSize(path)).first;
    }
    auto tex = std::make_shared<HeadlessTexture>();
    tex->path = path;
    tex->width = known->second.width;
    tex->height = known->second.height;
    return tex;
}

void HeadlessBackend::texDrawScale(const TexRef& tex, double dstX, double dstY, double dstW,
                                   double dstH, double srcX, double srcY, double srcW, double srcH,
                                   Colour colour) {
    draws_.push_back(
        DrawRecord::texture(tex, dstX, dstY, dstW, dstH, srcX, srcY, srcW, srcH, colour));
}

void HeadlessBackend::sampler(Int mode) { sampler_ = mode; }

// The style flags and spacing are ignored; only face and size are kept.
FontRef HeadlessBackend::makeFont(const std::u16string& face, Int size, bool, bool, bool, double) {
    auto font = std::make_shared<Font>();
    font->face = face;
    font->size = size;
    return font;
}

void HeadlessBackend::fontDraw(const FontRef&, double x, double y, const std::u16string& text,
                               Colour colour) {
    draws_.push_back(DrawRecord::line(x, y, text, colour));
}

// ---- Input -------------------------------------------------------------------

bool HeadlessBackend::inputKey(Int code) { return pad_.keyDown(code); }

// ---- Sound -------------------------------------------------------------------

SndRef HeadlessBackend::makeSnd(const std::string& path, bool streamed) {
    const std::string where = resolveResource(path);
    auto known = soundLengths().find(where);
    if (known == soundLengths().end()) {
        auto bytes = std::make_shared<const std::vector<unsigned char>>(readResource(path));
        SoundLength length;
        // Bytes starting with "OggS" are measured as an Ogg stream; anything else must decode as
        // WAV or throw.
        if (startsWith(*bytes, "OggS")) {
            const OggStream stream(path, bytes);
            length = {stream.totalFrames(), stream.rate()};
        } else {
            const WavData wav = decodeWav(path, *bytes);
            length = {wav.frames(), std::max(wav.spec.freq, 1)};
        }
        known = soundLengths().emplace(where, length).first;
    }
    auto sound = std::make_shared<HeadlessSound>();
    sound->path = path;
    sound->streamed = streamed;
    sound->frames = known->second.frames;
    sound->rate = known->second.rate;
    // Derived from whole frames: 66150 frames at 44100 give exactly 1.5 s.
    sound->lengthSeconds = static_cast<double>(sound->frames) / static_cast<double>(sound->rate);
    return sound;
}

double HeadlessBackend::nowSeconds() const {
    return static_cast<double>(clock_) / (1000.0 * TicksPerMs);
}

// Brings a playing sound's state up to the clock: a one-shot that has run its
// length ends there; a loop goes on from its loop start. As in the mixer, a
// one-shot has ended once all its sample frames are out, counted whole.
void HeadlessBackend::settle(Sound& base) const {
    auto& s = static_cast<HeadlessSound&>(base);
    // A loop never ends here; sndGetPos wraps its position instead.
    if (!s.playing || s.looping) return;
    constexpr Int TicksPerSecond = 1000 * TicksPerMs;
    const Int ticks = clock_ - s.startTicks;
    // Splitting whole seconds from the remainder keeps ticks * rate from overflowing on long runs.
    // Were TicksPerSecond 60000, 90000 ticks at 44100 Hz give 1 * 44100 + 30000 * 44100 / 60000 =
    // 66150 frames, truncated to whole frames.
    const Int played =
        ticks / TicksPerSecond * s.rate + ticks % TicksPerSecond * s.rate / TicksPerSecond;
    if (played >= s.frames) {
        s.playing = false;
        s.heldPos = s.lengthSeconds;
    }
}

void HeadlessBackend::sndPlay(const SndRef& sound) {
    if (!sound) return;
    auto& s = asHeadless(sound);
    // As the real mixer does: the restart guard may leave the sound as it is;
    // otherwise it starts again from the beginning.
    settle(s);
    // Seconds since this sound last started, which the guard weighs along with the frame count and
    // whether the sound is still playing.
    const double sinceStart =
        nowSeconds() - static_cast<double>(s.startTicks) / (1000.0 * TicksPerMs);
    // A held request is still recorded, with value 0, and changes neither the start time nor the
    // playing state.
    if (s.guard.holds(framesPresented_, s.playing, sinceStart)) {
        sounds_.push_back(SoundRecord{s.path, "play", 0.0});
        return;
    }
    s.started = s.playing = true;
    // A plain play ends any loop; the sound then settles as a one-shot.
    s.looping = false;
    s.startTicks = clock_;
    s.guard.started(framesPresented_);
    sounds_.push_back(SoundRecord{s.path, "play", 1.0});
}

void HeadlessBackend::sndPlayLoop(const SndRef& sound, double loopStartSeconds) {
    if (!sound) return;
    auto& s = asHeadless(sound);
    // Unlike sndPlay, a loop request never consults the guard and always restarts from the clock
    // now.
    s.started = s.playing = s.looping = true;
    s.loopStart = loopStartSeconds;
    s.startTicks = clock_;
    s.guard.started(framesPresented_);
    sounds_.push_back(SoundRecord{s.path, "loop", loopStartSeconds});
}

void HeadlessBackend::sndStop(const SndRef& sound) {
    if (!sound) return;
    auto& s = asHeadless(sound);
    // The position is taken before playing is cleared, since sndGetPos computes from the clock
    // only while the sound plays.
    if (s.playing) s.heldPos = sndGetPos(sound);
    s.playing = false;
    s.guard.stopped();
    sounds_.push_back(SoundRecord{s.path, "stop", 0.0});
}

bool HeadlessBackend::sndPlaying(const SndRef& sound) {
    if (!sound) return false;
    // Settling first lets a one-shot that has run its length report false without any stop call.
    settle(*sound);
    return asHeadless(sound).playing;
}

void HeadlessBackend::sndVolume(const SndRef& sound, double volume) {
    if (!sound) return;
    asHeadless(sound).volume = volume;
    sounds_.push_back(SoundRecord{sound->path, "volume", volume});
}

double HeadlessBackend::sndGetPos(const SndRef& sound) {
    if (!sound) return 0.0;
    auto& s = asHeadless(sound);
    settle(s);
    if (!s.started) return 0.0;
    if (!s.playing) return s.heldPos;
    const double elapsed = nowSeconds() - static_cast<double>(s.startTicks) / (1000.0 * TicksPerMs);
    // Before the first pass ends, a loop reports plain elapsed time; afterwards it wraps into the
    // span from loopStart to the end. Length 10 s, loopStart 4 s, elapsed 15 s gives 4 + fmod(5,
    // 6) = 9 s.
    if (!s.looping || elapsed < s.lengthSeconds) return elapsed;
    const double span = s.lengthSeconds - s.loopStart;
    // A loop start at or past the end leaves no span to wrap in, so the position stays pinned at
    // the loop start.
    if (span <= 0.0) return s.loopStart;
    return s.loopStart + std::fmod(elapsed - s.lengthSeconds, span);
}

void HeadlessBackend::setMainVolume(double volume) {
    mainVolume_ = volume;
    // Recorded with an empty path, since it belongs to no sound.
    sounds_.push_back(SoundRecord{"", "mainVolume", volume});
}

// No device to open, so the test backend always reports success.
bool HeadlessBackend::oggInit() { return true; }

// Integer division truncates to whole milliseconds, so 1.5 ms of ticks reads as 1.
Int HeadlessBackend::sysTime() { return clock_ / TicksPerMs; }

}  // namespace qm::platform
