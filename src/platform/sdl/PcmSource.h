// Where a mixer voice takes its samples from: signed 16-bit frames at the
// source's own rate, fetched by frame index so a loop can jump back exactly.
#pragma once

#include <cstdint>

namespace qm::platform {

class PcmSource {
public:
    virtual ~PcmSource() = default;
    virtual int rate() const = 0;
    virtual std::int64_t totalFrames() const = 0;
    // The stereo frame at `index`; false past the end of the data. Called
    // mostly with rising indices; any other index costs a seek.
    virtual bool frame(std::int64_t index, std::int16_t& left, std::int16_t& right) = 0;
};

}  // namespace qm::platform
