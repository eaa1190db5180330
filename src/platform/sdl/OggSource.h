// An Ogg Vorbis tune decoded piece by piece as the mixer asks for it. Seeks are
// sample-exact, so a loop resumes at exactly its loop-start sample.
#pragma once

#include "platform/decoding/OggStream.h"
#include "platform/sdl/PcmSource.h"

#include <vector>

namespace qm::platform {

class OggSource : public PcmSource {
public:
    OggSource(const std::string& path, std::shared_ptr<const std::vector<unsigned char>> bytes);

    int rate() const override { return stream_.rate(); }
    std::int64_t totalFrames() const override { return stream_.totalFrames(); }
    bool frame(std::int64_t index, std::int16_t& left, std::int16_t& right) override;

private:
    static constexpr long ChunkFrames = 4096;
    bool fill(std::int64_t index);

    OggStream stream_;
    std::vector<std::int16_t> chunk_;
    std::int64_t chunkStart_ = 0;
    std::int64_t chunkFrames_ = 0;
    std::int64_t decoderAt_ = 0;  // the frame the decoder produces next
};

}  // namespace qm::platform
