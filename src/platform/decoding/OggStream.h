// One Ogg Vorbis tune decoded from memory into signed 16-bit interleaved PCM,
// with sample-exact seeking, and each frame mixed down to stereo on demand. The mixer streams from
// it; the headless backend reads only its length.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm::platform {

class OggStream {
public:
    // Throws ResourceError naming `path` when the bytes are no Vorbis stream.
    OggStream(const std::string& path, std::shared_ptr<const std::vector<unsigned char>> bytes);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    std::int64_t totalFrames() const { return totalFrames_; }
    double lengthSeconds() const;

    // Fills up to `frames` frames; fewer only at the end of the stream.
    long read(std::int16_t* out, long frames);
    // One frame as read, mixed down to a stereo pair by the format's channel
    // order (mono goes to both sides; more than eight channels have no set
    // order, and their first two are taken as left and right).
    void stereo(const std::int16_t* frame, std::int16_t& left, std::int16_t& right) const;
    // Moves to the exact sample frame; false when the stream refuses.
    bool seekFrame(std::int64_t frame);

private:
    // The decoder over the bytes, kept out of this header.
    struct Vorbis;
    void checkLinks(const std::string& path);

    std::unique_ptr<Vorbis> vorbis_;

    int rate_ = 0;
    int channels_ = 0;
    std::vector<std::array<float, 2>> shares_;  // each channel's share of left and right
    std::int64_t totalFrames_ = 0;
};

}  // namespace qm::platform
