/*
 * Turns the mixer's 32-bit stereo sum into 16-bit samples one frame at a time. Each frame, one
 * gain is applied to both channels. The gain drops to the new target whenever a peak calls for
 * less. It then stays put for the hold and afterwards rises a fixed share of the remaining way
 * each frame.
 */
#include "platform/sdl/Limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qm::platform {

Limiter::Limiter(int rate)
    : holdFrames_(static_cast<int>(std::lround(HoldSeconds * rate))),
      release_(1.0 - std::exp(-1.0 / (ReleaseSeconds * rate))) {}

void Limiter::process(const std::int32_t* sum, std::int16_t* out, int frames) {
    for (int k = 0; k < frames; ++k) {
        const std::int32_t left = sum[2 * k];
        const std::int32_t right = sum[2 * k + 1];
        const double peak =
            std::max(std::abs(static_cast<double>(left)), std::abs(static_cast<double>(right)));
        // A peak of 40000 gives a target of 29204 / 40000 ≈ 0.73, so that frame comes out at about
        // 29204, under the ceiling.
        const double target = peak > Ceiling ? Ceiling / peak : 1.0;
        // A falling target takes effect on this very frame and restarts the hold. A rising one
        // waits until the hold has counted down.
        if (target < gain_) {
            gain_ = target;
            hold_ = holdFrames_;
        } else if (hold_ > 0) {
            --hold_;
        } else if (gain_ < target) {
            gain_ += (target - gain_) * release_;
            // Back within rounding of 1: exactly 1, so quiet samples pass unchanged.
            if (target == 1.0 && 1.0 - gain_ < 1e-5) gain_ = 1.0;
        }
        out[2 * k] = static_cast<std::int16_t>(std::lround(left * gain_));
        out[2 * k + 1] = static_cast<std::int16_t>(std::lround(right * gain_));
    }
}

}  // namespace qm::platform
