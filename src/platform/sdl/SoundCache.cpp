#include "platform/sdl/SoundCache.h"

#include "platform/decoding/MediaFiles.h"
#include "platform/sdl/OggSource.h"
#include "platform/sdl/WavSource.h"

#include <algorithm>

namespace qm::platform {

// A tune's bytes and its idle decoders. Voices give theirs back as they go,
// from whichever thread lets the voice go, hence the lock.
struct SoundCache::Tune {
    std::string path;
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    std::mutex lock;
    std::vector<std::unique_ptr<OggSource>> idle;

    std::unique_ptr<OggSource> take() {
        {
            const std::lock_guard<std::mutex> held(lock);
            if (!idle.empty()) {
                auto decoder = std::move(idle.back());
                idle.pop_back();
                return decoder;
            }
        }
        return std::make_unique<OggSource>(path, bytes);
    }
    void giveBack(std::unique_ptr<OggSource> decoder) {
        const std::lock_guard<std::mutex> held(lock);
        idle.push_back(std::move(decoder));
    }
};

// One voice's view of an effect's samples: reading them changes nothing, so
// every voice of the effect reads the same.
class SoundCache::SharedEffect : public PcmSource {
public:
    explicit SharedEffect(std::shared_ptr<PcmSource> samples) : samples_(std::move(samples)) {}
    int rate() const override { return samples_->rate(); }
    std::int64_t totalFrames() const override { return samples_->totalFrames(); }
    bool frame(std::int64_t index, std::int16_t& left, std::int16_t& right) override {
        return samples_->frame(index, left, right);
    }

private:
    std::shared_ptr<PcmSource> samples_;
};

// A decoder lent to one voice; it goes back to its tune with the voice. A
// seek to the start is all the next voice needs of it.
class SoundCache::LentTune : public PcmSource {
public:
    explicit LentTune(std::shared_ptr<Tune> tune)
        : tune_(std::move(tune)), decoder_(tune_->take()) {}
    ~LentTune() override { tune_->giveBack(std::move(decoder_)); }
    LentTune(const LentTune&) = delete;
    LentTune& operator=(const LentTune&) = delete;
    int rate() const override { return decoder_->rate(); }
    std::int64_t totalFrames() const override { return decoder_->totalFrames(); }
    bool frame(std::int64_t index, std::int16_t& left, std::int16_t& right) override {
        return decoder_->frame(index, left, right);
    }

private:
    std::shared_ptr<Tune> tune_;
    std::unique_ptr<OggSource> decoder_;
};

SoundCache::SoundCache(int rate) : rate_(rate) {}

SoundCache::~SoundCache() = default;

bool SoundCache::holds(const std::string& path) const {
    return effects_.count(path) != 0 || tunes_.count(path) != 0;
}

std::unique_ptr<PcmSource> SoundCache::source(const std::string& path) {
    if (auto effect = effects_.find(path); effect != effects_.end())
        return std::make_unique<SharedEffect>(effect->second);
    if (auto tune = tunes_.find(path); tune != tunes_.end())
        return std::make_unique<LentTune>(tune->second);
    auto bytes = std::make_shared<const std::vector<unsigned char>>(readResource(path));
    const bool ogg = bytes->size() >= 4 && std::equal(bytes->begin(), bytes->begin() + 4, "OggS");
    if (!ogg) {
        std::shared_ptr<PcmSource> samples =
            std::make_shared<WavSource>(path, decodeWav(path, *bytes), rate_);
        effects_.emplace(path, samples);
        return std::make_unique<SharedEffect>(std::move(samples));
    }
    auto tune = std::make_shared<Tune>();
    tune->path = path;
    tune->bytes = std::move(bytes);
    // Opened here, so a file that is no tune fails before it is kept.
    auto first = std::make_unique<LentTune>(tune);
    tunes_.emplace(path, std::move(tune));
    return first;
}

}  // namespace qm::platform
