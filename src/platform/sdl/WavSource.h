// A WAV effect held whole in memory, converted once to the mixer's format.
#pragma once

#include "platform/decoding/Decoding.h"
#include "platform/sdl/PcmSource.h"

#include <vector>

namespace qm::platform {

class WavSource : public PcmSource {
public:
    // Converts to 16-bit stereo at `rate`; ResourceError naming `path` on failure.
    WavSource(const std::string& path, const WavData& wav, int rate);

    int rate() const override { return rate_; }
    std::int64_t totalFrames() const override {
        return static_cast<std::int64_t>(samples_.size() / 2);
    }
    bool frame(std::int64_t index, std::int16_t& left, std::int16_t& right) override;

private:
    int rate_;
    std::vector<std::int16_t> samples_;  // interleaved stereo
};

}  // namespace qm::platform
