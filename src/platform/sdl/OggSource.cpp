#include "platform/sdl/OggSource.h"

#include "platform/platform.h"

namespace qm::platform {

OggSource::OggSource(const std::string& path,
                     std::shared_ptr<const std::vector<unsigned char>> bytes)
    : stream_(path, std::move(bytes)),
      chunk_(static_cast<std::size_t>(ChunkFrames * stream_.channels())) {
    // The decoder builds its tables at the first samples it decodes: here, on
    // load, so a tune that fails there stops the game as it loads, not later
    // in the audio thread.
    if (totalFrames() > 0 && !fill(0)) throw ResourceError(path, "cannot decode the tune");
}

bool OggSource::fill(std::int64_t index) {
    if (index != decoderAt_) {
        if (!stream_.seekFrame(index)) return false;
        decoderAt_ = index;
    }
    chunkStart_ = decoderAt_;
    chunkFrames_ = stream_.read(chunk_.data(), ChunkFrames);
    decoderAt_ += chunkFrames_;
    return chunkFrames_ > 0;
}

bool OggSource::frame(std::int64_t index, std::int16_t& left, std::int16_t& right) {
    if (index < 0 || index >= totalFrames()) return false;
    if (index < chunkStart_ || index >= chunkStart_ + chunkFrames_) {
        if (!fill(index)) return false;
    }
    const auto at = static_cast<std::size_t>((index - chunkStart_) * stream_.channels());
    stream_.stereo(&chunk_[at], left, right);
    return true;
}

}  // namespace qm::platform
