#include "platform/decoding/OggStream.h"

#include "platform/decoding/VorbisSetup.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace qm::platform {

namespace {

// vorbisfile opens a stream cut short as a shorter tune. A whole stream ends
// with a complete page that carries the end-of-stream flag, exactly at the
// file's end: look for it among the last pages.
bool oggEndsWhole(const std::vector<unsigned char>& bytes) {
    constexpr std::size_t HeaderBytes = 27;
    constexpr std::size_t MaxPageBytes = HeaderBytes + 255 + 255 * 255;
    if (bytes.size() < HeaderBytes) return false;
    const std::size_t lowest = bytes.size() > MaxPageBytes ? bytes.size() - MaxPageBytes : 0;
    for (std::size_t at = bytes.size() - HeaderBytes + 1; at-- > lowest;) {
        if (std::memcmp(&bytes[at], "OggS", 4) != 0) continue;
        const std::size_t segments = bytes[at + 26];
        if (at + HeaderBytes + segments > bytes.size()) continue;
        std::size_t size = HeaderBytes + segments;
        for (std::size_t i = 0; i < segments; ++i) size += bytes[at + HeaderBytes + i];
        if (at + size == bytes.size()) return (bytes[at + 5] & 0x04) != 0;
    }
    return false;
}

using Share = std::array<float, 2>;

// Where each channel goes in stereo, in the order Vorbis sets for one to eight
// channels: the front pair as they are, a centre to both sides, the surround
// and rear ones to their side at a little less, the low-frequency one nowhere.
std::vector<Share> stereoShares(int channels) {
    constexpr float Side = 0.7071f;
    const Share l{1, 0}, r{0, 1}, c{Side, Side}, sl{Side, 0}, sr{0, Side}, lfe{0, 0};
    switch (channels) {
    case 1:
        return {{1, 1}};
    case 3:
        return {l, c, r};
    case 4:
        return {l, r, sl, sr};
    case 5:
        return {l, c, r, sl, sr};
    case 6:
        return {l, c, r, sl, sr, lfe};
    case 7:
        return {l, c, r, sl, sr, c, lfe};
    case 8:
        return {l, c, r, sl, sr, sl, sr, lfe};
    default:  // two, or more than eight: no order is set past the first two
        std::vector<Share> shares(static_cast<std::size_t>(channels), Share{0, 0});
        shares[0] = l;
        shares[1] = r;
        return shares;
    }
}

}  // namespace

// vorbisfile's decoder, reading the tune's bytes from memory through its
// callbacks.
struct OggStream::Vorbis {
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    std::size_t pos = 0;
    OggVorbis_File file{};

    static std::size_t read(void* ptr, std::size_t size, std::size_t nmemb, void* source);
    static int seek(void* source, ogg_int64_t offset, int whence);
    static int close(void* source);
    static long tell(void* source);
};

OggStream::OggStream(const std::string& path,
                     std::shared_ptr<const std::vector<unsigned char>> bytes)
    : vorbis_(std::make_unique<Vorbis>()) {
    vorbis_->bytes = std::move(bytes);
    if (vorbis_->bytes->empty()) throw ResourceError(path, "empty file");
    checkVorbisSetup(path, *vorbis_->bytes);
    // With seek and tell given, vorbisfile can seek; close is ours to ignore,
    // since the bytes belong to this object.
    const ov_callbacks callbacks{&Vorbis::read, &Vorbis::seek, &Vorbis::close, &Vorbis::tell};
    OggVorbis_File* const file = &vorbis_->file;
    if (ov_open_callbacks(vorbis_.get(), file, nullptr, 0, callbacks) != 0) {
        throw ResourceError(path, "not an Ogg Vorbis stream");
    }
    if (!oggEndsWhole(*vorbis_->bytes)) {
        ov_clear(file);
        throw ResourceError(path, "the tune is cut short");
    }
    const vorbis_info* info = ov_info(file, -1);
    const ogg_int64_t total = ov_pcm_total(file, -1);
    if (info == nullptr || info->channels < 1 || info->rate < 1 || total < 0) {
        ov_clear(file);
        throw ResourceError(path, "unreadable Ogg Vorbis stream");
    }
    rate_ = static_cast<int>(info->rate);
    channels_ = info->channels;
    totalFrames_ = total;
    checkLinks(path);
    shares_ = stereoShares(channels_);
}

// A chained stream is played at one rate with one channel layout: a chain
// whose links differ in either would play at the wrong pitch and length.
void OggStream::checkLinks(const std::string& path) {
    OggVorbis_File* const file = &vorbis_->file;
    for (long link = 0; link < ov_streams(file); ++link) {
        const vorbis_info* info = ov_info(file, static_cast<int>(link));
        if (info == nullptr || info->rate != rate_ || info->channels != channels_) {
            ov_clear(file);
            throw ResourceError(path, "a chained stream whose parts differ in rate or channels");
        }
    }
}

OggStream::~OggStream() { ov_clear(&vorbis_->file); }

double OggStream::lengthSeconds() const {
    return static_cast<double>(totalFrames_) / static_cast<double>(rate_);
}

long OggStream::read(std::int16_t* out, long frames) {
    // ov_read hands out at most one packet at a time: keep going until full.
    char* dst = reinterpret_cast<char*>(out);
    const long want = frames * channels_ * 2;
    long got = 0;
    while (got < want) {
        int section = 0;
        const long n =
            ov_read(&vorbis_->file, dst + got, static_cast<int>(std::min<long>(want - got, 65536)),
                    0, 2, 1, &section);
        if (n == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
        if (n <= 0) break;
        got += n;
    }
    return got / (channels_ * 2);
}

void OggStream::stereo(const std::int16_t* frame, std::int16_t& left, std::int16_t& right) const {
    if (channels_ <= 2) {
        left = frame[0];
        right = channels_ == 2 ? frame[1] : frame[0];
        return;
    }
    // Each side is the mean of what goes to it, weighted, so it never clips.
    float sum[2] = {0, 0};
    float weight[2] = {0, 0};
    for (std::size_t c = 0; c < shares_.size(); ++c) {
        for (std::size_t side = 0; side < 2; ++side) {
            sum[side] += shares_[c][side] * frame[c];
            weight[side] += shares_[c][side];
        }
    }
    left = static_cast<std::int16_t>(std::lround(sum[0] / weight[0]));
    right = static_cast<std::int16_t>(std::lround(sum[1] / weight[1]));
}

bool OggStream::seekFrame(std::int64_t frame) {
    return ov_pcm_seek(&vorbis_->file, static_cast<ogg_int64_t>(frame)) == 0;
}

std::size_t OggStream::Vorbis::read(void* ptr, std::size_t size, std::size_t nmemb, void* source) {
    auto* self = static_cast<Vorbis*>(source);
    if (size == 0) return 0;
    const std::size_t left = self->bytes->size() - self->pos;
    const std::size_t items = std::min(nmemb, left / size);
    std::memcpy(ptr, self->bytes->data() + self->pos, items * size);
    self->pos += items * size;
    return items;
}

int OggStream::Vorbis::seek(void* source, ogg_int64_t offset, int whence) {
    auto* self = static_cast<Vorbis*>(source);
    const auto size = static_cast<ogg_int64_t>(self->bytes->size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(self->pos);
    else if (whence == SEEK_END)
        base = size;
    else if (whence != SEEK_SET)
        return -1;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > size) return -1;
    self->pos = static_cast<std::size_t>(target);
    return 0;
}

int OggStream::Vorbis::close(void*) { return 0; }

long OggStream::Vorbis::tell(void* source) {
    return static_cast<long>(static_cast<Vorbis*>(source)->pos);
}

}  // namespace qm::platform
