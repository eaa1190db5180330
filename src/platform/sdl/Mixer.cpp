/*
 * Mixes PCM voices in SDL's audio callback. add makes a voice, play and playLoop put it into
 * active_, and each callback sums every active voice into a 32-bit accumulator that the limiter
 * turns into 16-bit output. Every call from the game locks the device, so voices, active_,
 * mixedFrames_ and lastMix_ are never changed in the middle of a callback. Positions come from the
 * source frames handed out, moved forward with real time since the last callback.
 */
#include "platform/sdl/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace qm::platform {

struct Mixer::Voice {
    std::unique_ptr<PcmSource> source;
    double step = 1.0;  // source frames per device frame
    bool started = false;
    bool playing = false;
    bool looping = false;
    std::int64_t loopStart = 0;
    double pos = 0.0;          // next source frame to mix
    double handed = 0.0;       // source frames handed out since the start
    double handedAtMix = 0.0;  // ... when the last buffer began
    double heldPos = 0.0;      // seconds, once stopped or ended
    RestartGuard guard;
    std::int64_t startedAt = 0;  // the mixer's frame count at the last start
    double volume = 1.0;
};

// Holds the audio device lock for its scope. When device_ is 0 there is nothing to lock, and it
// does nothing.
class Mixer::Lock {
public:
    explicit Lock(SDL_AudioDeviceID device) : device_(device) {
        if (device_ != 0) SDL_LockAudioDevice(device_);
    }
    ~Lock() {
        if (device_ != 0) SDL_UnlockAudioDevice(device_);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

Mixer::Mixer(int rate) : rate_(rate) {}

// Opens no device, so device_ stays 0 and the locks do nothing. Positions then follow only the
// frames actually mixed.
std::shared_ptr<Mixer> Mixer::manual(int rate) { return std::shared_ptr<Mixer>(new Mixer(rate)); }

std::shared_ptr<Mixer> Mixer::open() {
    std::shared_ptr<Mixer> mixer(new Mixer(Rate));
    if (mixer->openDevice()) return mixer;
    // No usable device: play silently on the dummy driver so tune positions
    // still advance in real time and music-timed rules still happen.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!mixer->openDevice())
        SDL_Log("No audio output, not even the dummy driver: %s", SDL_GetError());
    return mixer;
}

bool Mixer::openDevice() {
    // The subsystem is quit again on any failure, so open can set the dummy driver and call this a
    // second time from a clean state.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Mixer::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to the device
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audioInit_ = true;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name != nullptr ? name : "unknown";
    // Unpausing starts the callbacks. The mixer must already be ready here, since mix can run from
    // this point on.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

Mixer::~Mixer() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::callback(void* self, Uint8* stream, int len) {
    // Each frame is 4 bytes, two 16-bit channels, so len / 4 frames are asked for.
    static_cast<Mixer*>(self)->mix(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

std::shared_ptr<Mixer::Voice> Mixer::add(std::unique_ptr<PcmSource> source) {
    auto voice = std::make_shared<Voice>();
    // A 22050 Hz source on a 44100 Hz mixer has a step of 0.5, so each source frame fills two
    // device frames.
    voice->step = static_cast<double>(source->rate()) / rate_;
    voice->source = std::move(source);
    return voice;
}

void Mixer::remove(const std::shared_ptr<Voice>& voice) {
    Lock lock(device_);
    voice->playing = false;
    voice->guard.stopped();
    active_.erase(std::remove(active_.begin(), active_.end(), voice), active_.end());
}

// Called with the device locked.
void Mixer::start(const std::shared_ptr<Voice>& voice, bool looping, double loopStartSeconds,
                  Int frame) {
    Voice& v = *voice;
    v.started = v.playing = true;
    v.looping = looping;
    const std::int64_t total = v.source->totalFrames();
    // For example, 1.5 s at 22050 Hz gives frame 33075, clamped into the source's frames so that
    // the loop point always exists.
    v.loopStart = std::clamp<std::int64_t>(std::llround(loopStartSeconds * v.source->rate()), 0,
                                           std::max<std::int64_t>(total - 1, 0));
    v.pos = v.handed = v.handedAtMix = 0.0;
    v.guard.started(frame);
    v.startedAt = mixedFrames_;
    // A voice that is restarted while still in active_ is not added twice, so it is never mixed
    // twice in one buffer.
    if (std::find(active_.begin(), active_.end(), voice) == active_.end()) active_.push_back(voice);
}

void Mixer::play(const std::shared_ptr<Voice>& voice, Int frame) {
    Lock lock(device_);
    const double since = static_cast<double>(mixedFrames_ - voice->startedAt) / rate_;
    // The guard may refuse a restart. It gets the time since the last start, counted in mixed
    // frames, not wall time.
    if (voice->guard.holds(frame, voice->playing, since)) return;
    start(voice, false, 0.0, frame);
}

void Mixer::playLoop(const std::shared_ptr<Voice>& voice, double loopStartSeconds, Int frame) {
    Lock lock(device_);
    start(voice, true, loopStartSeconds, frame);
}

void Mixer::stop(const std::shared_ptr<Voice>& voice) {
    Lock lock(device_);
    // The position is saved before playing is cleared, because once a voice is stopped
    // positionLocked returns heldPos.
    if (voice->playing) voice->heldPos = positionLocked(*voice);
    voice->playing = false;
    voice->guard.stopped();
    active_.erase(std::remove(active_.begin(), active_.end(), voice), active_.end());
}

bool Mixer::playing(const std::shared_ptr<Voice>& voice) {
    Lock lock(device_);
    return voice->playing;
}

void Mixer::setVolume(const std::shared_ptr<Voice>& voice, double volume) {
    Lock lock(device_);
    voice->volume = std::clamp(volume, 0.0, 1.0);
}

void Mixer::setMainVolume(double volume) {
    Lock lock(device_);
    mainVolume_ = std::clamp(volume, 0.0, 1.0);
}

double Mixer::position(const std::shared_ptr<Voice>& voice) {
    Lock lock(device_);
    return positionLocked(*voice);
}

double Mixer::positionLocked(const Voice& v) const {
    if (!v.started) return 0.0;
    if (!v.playing) return v.heldPos;
    double handed = v.handed;
    // lastMix_ is 0 before the first callback and on a manual mixer, and then the handed count
    // stands as it is.
    if (device_ != 0 && lastMix_ != 0) {
        // From the start of the last buffer, rising with real time, never past its end.
        const double since = static_cast<double>(SDL_GetPerformanceCounter() - lastMix_) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        // With handedAtMix 1000, 0.01 s since the buffer began, 44100 Hz and step 0.5, this gives
        // 1000 + 220.5 = 1220.5, capped at handed.
        handed = std::min(v.handed, v.handedAtMix + since * rate_ * v.step);
    }
    const auto total = static_cast<double>(v.source->totalFrames());
    const double rate = v.source->rate();
    if (handed < total) return handed / rate;
    if (!v.looping || total == 0.0) return total / rate;
    const double span = total - static_cast<double>(v.loopStart);
    // With total 1000, loopStart 200 and handed 1300, the span is 800, so this gives (200 + 300) /
    // rate.
    return (static_cast<double>(v.loopStart) + std::fmod(handed - total, span)) / rate;
}

// Adds the voice's next `frames` frames to the sum. A one-shot ends as its
// last sample is handed out, so a request right after finds it ended.
void Mixer::mixVoice(Voice& v, int frames) {
    v.handedAtMix = v.handed;
    const double gain = v.volume * mainVolume_;
    const std::int64_t total = v.source->totalFrames();
    bool ended = false;
    for (int k = 0; k < frames && !ended; ++k) {
        auto index = static_cast<std::int64_t>(v.pos);
        std::int16_t left = 0;
        std::int16_t right = 0;
        bool ok = index < total && v.source->frame(index, left, right);
        if (!ok && v.looping) {
            // The end: go on from the loop start, exactly at that sample.
            v.pos = static_cast<double>(v.loopStart) + (v.pos - static_cast<double>(index));
            index = v.loopStart;
            ok = v.source->frame(index, left, right);
        }
        if (!ok) {
            ended = true;
            break;
        }
        accumulator_[static_cast<std::size_t>(k) * 2] +=
            static_cast<std::int32_t>(std::lround(left * gain));
        accumulator_[static_cast<std::size_t>(k) * 2 + 1] +=
            static_cast<std::int32_t>(std::lround(right * gain));
        v.pos += v.step;
        v.handed += v.step;
        // A one-shot ends as soon as pos reaches total, not one request later.
        ended = !v.looping && static_cast<std::int64_t>(v.pos) >= total;
    }
    if (ended) {
        v.playing = false;
        v.heldPos = static_cast<double>(total) / v.source->rate();
    }
}

void Mixer::mix(std::int16_t* out, int frames) {
    lastMix_ = device_ != 0 ? SDL_GetPerformanceCounter() : 0;
    // Sums are kept in 32 bits so that stacked voices do not wrap before the limiter scales them
    // down.
    accumulator_.assign(static_cast<std::size_t>(frames) * 2, 0);
    for (const auto& voice : active_) mixVoice(*voice, frames);
    // Ended voices are dropped only after the loop, because erasing from active_ while going
    // through it would break the iteration.
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [](const std::shared_ptr<Voice>& v) { return !v->playing; }),
                  active_.end());
    // startedAt and play's guard both count time in these mixed frames.
    mixedFrames_ += frames;
    limiter_.process(accumulator_.data(), out, frames);
}

}  // namespace qm::platform
