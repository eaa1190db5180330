// The game's mixer: every playing effect and tune summed in the audio device's
// callback, with room above 16 bits, and brought into 16-bit stereo by the
// limiter, so stacked loud effects never clip. Game-thread calls take the
// device lock, so they never see a voice half-updated. Tunes decode inside the
// callback, piece by piece, so loading and playing never wait for a decoder.
//
// A voice's position counts the samples handed to the device (not how far the
// decoder has read ahead) and, between two callbacks, rises with the real time
// since the last one, so a beat read from it moves smoothly.
#pragma once

#include "platform/RestartGuard.h"
#include "platform/sdl/Limiter.h"
#include "platform/sdl/PcmSource.h"

#include <SDL_audio.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm::platform {

class Mixer {
public:
    static constexpr int Rate = 44100;

    struct Voice;

    // Opens the default audio device; without one (no sound card, CI) SDL's
    // dummy driver, which plays nothing but keeps time.
    static std::shared_ptr<Mixer> open();
    // A mixer without a device: the owner pulls samples with mix().
    static std::shared_ptr<Mixer> manual(int rate = Rate);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int rate() const { return rate_; }
    const std::string& driver() const { return driver_; }

    std::shared_ptr<Voice> add(std::unique_ptr<PcmSource> source);
    // The voice falls silent and is forgotten (its holder is gone).
    void remove(const std::shared_ptr<Voice>& voice);

    // Starts from the beginning, unless the voice's RestartGuard holds it (the
    // request came in game frame `frame`; the time since the start is counted
    // in mixed device frames): then it goes on as it is.
    void play(const std::shared_ptr<Voice>& voice, Int frame);
    // Starts from the beginning; at each end goes on from `loopStartSeconds`.
    void playLoop(const std::shared_ptr<Voice>& voice, double loopStartSeconds, Int frame);
    void stop(const std::shared_ptr<Voice>& voice);
    bool playing(const std::shared_ptr<Voice>& voice);
    void setVolume(const std::shared_ptr<Voice>& voice, double volume);
    // Seconds from the start of the sound; 0 before the first play.
    double position(const std::shared_ptr<Voice>& voice);
    void setMainVolume(double volume);

    // Fills `frames` stereo frames (the audio callback, or the owner of a manual mixer).
    void mix(std::int16_t* out, int frames);

private:
    explicit Mixer(int rate);
    bool openDevice();
    static void callback(void* self, Uint8* stream, int len);
    double positionLocked(const Voice& voice) const;
    void mixVoice(Voice& voice, int frames);
    void start(const std::shared_ptr<Voice>& voice, bool looping, double loopStartSeconds,
               Int frame);

    class Lock;

    int rate_;
    SDL_AudioDeviceID device_ = 0;
    bool audioInit_ = false;
    std::string driver_ = "none";
    double mainVolume_ = 1.0;
    std::vector<std::shared_ptr<Voice>> active_;
    std::vector<std::int32_t> accumulator_;  // the sum, with room above 16 bits
    Limiter limiter_{rate_};
    std::uint64_t lastMix_ = 0;     // performance counter at the last callback
    std::int64_t mixedFrames_ = 0;  // device frames mixed since the mixer opened
};

}  // namespace qm::platform
