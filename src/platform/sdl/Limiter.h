// The last stage of the mix: the sum of every voice, which goes past what 16
// bits hold when loud effects stack (explosions, a reveal over the menu tune),
// is brought under a ceiling below full scale instead of being clipped.
//
// A peak above the ceiling turns the output down at once, just enough, both
// channels alike (the stereo picture stays); the gain is held a moment, so a
// low tone is not bent cycle by cycle, then comes back smoothly. Loud moments
// stay loud: the gain goes only as low as the highest peak needs, and only
// while it needs to. Anywhere else (a quiet passage, a second after the last
// peak) the sum passes unchanged, sample for sample. Owned by the mixer, used
// inside the audio callback.
#pragma once

#include <cstdint>

namespace qm::platform {

class Limiter {
public:
    // 1 dB below full scale: the output never reaches it.
    static constexpr double Ceiling = 29204.0;
    // How long the gain stays down after a peak, and how quickly it returns.
    static constexpr double HoldSeconds = 0.01;
    static constexpr double ReleaseSeconds = 0.08;

    explicit Limiter(int rate);

    // `frames` stereo frames of the sum (interleaved) into 16-bit samples.
    void process(const std::int32_t* sum, std::int16_t* out, int frames);

private:
    double gain_ = 1.0;
    int hold_ = 0;    // frames left before the gain may rise
    int holdFrames_;  // HoldSeconds in frames
    double release_;  // share of the way back to the target gain per frame
};

}  // namespace qm::platform
