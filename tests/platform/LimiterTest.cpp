// The mixer's output stage: loud effects stacked far past what 16 bits hold
// come out below full scale and still loud, and a quiet passage comes out
// exactly as it went in, before a loud moment and once it has passed.
#include "platform/sdl/Limiter.h"
#include "platform/sdl/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace qm::platform;

namespace {

constexpr int Rate = Mixer::Rate;

// A sine held in memory, the same on both channels.
class Tone : public PcmSource {
public:
    Tone(double hz, double peak, double seconds) {
        const auto frames = static_cast<std::size_t>(seconds * Rate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / Rate;
            samples_.push_back(
                static_cast<std::int16_t>(std::lround(peak * std::sin(2 * M_PI * hz * t))));
        }
    }
    int rate() const override { return Rate; }
    std::int64_t totalFrames() const override { return static_cast<std::int64_t>(samples_.size()); }
    bool frame(std::int64_t index, std::int16_t& left, std::int16_t& right) override {
        if (index < 0 || index >= totalFrames()) return false;
        left = right = samples_[static_cast<std::size_t>(index)];
        return true;
    }
    std::int16_t at(std::size_t i) const { return samples_[i]; }

private:
    std::vector<std::int16_t> samples_;
};

// Interleaved stereo, pulled in the pieces the audio callback asks for.
std::vector<std::int16_t> mixSeconds(Mixer& mixer, double seconds) {
    const auto frames = static_cast<int>(seconds * Rate);
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    for (int done = 0; done < frames; done += 1024)
        mixer.mix(out.data() + done * 2, std::min(1024, frames - done));
    return out;
}

int atFullScale(const std::vector<std::int16_t>& out) {
    return static_cast<int>(std::count_if(
        out.begin(), out.end(), [](std::int16_t s) { return s >= 32767 || s <= -32767; }));
}

double rms(const std::vector<std::int16_t>& out) {
    double sum = 0;
    for (std::int16_t s : out) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(out.size()));
}

// Whether the left channel of `out` is the quiet tone's samples from `first` on.
bool passedUnchanged(const std::vector<std::int16_t>& out, const Tone& quiet, std::size_t first) {
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
        if (out[i * 2] != quiet.at(first + i) || out[i * 2 + 1] != quiet.at(first + i))
            return false;
    }
    return true;
}

}  // namespace

TEST(MixerLimiter, StackedLoudEffectsStayBelowFullScaleAndLoudWhileQuietOnesPassUnchanged) {
    auto mixer = Mixer::manual();
    auto quietTone = std::make_unique<Tone>(440.0, 6000.0, 3.0);
    const Tone& quiet = *quietTone;
    auto tune = mixer->add(std::move(quietTone));
    // Six full-scale low tones, as explosions stacking over the play tune,
    // all starting in phase: their sum peaks at almost seven times full scale.
    std::vector<std::unique_ptr<Tone>> tones;
    for (int i = 0; i < 6; ++i)
        tones.push_back(std::make_unique<Tone>(55.0 + 23.0 * i, 32767.0, 0.5));
    std::vector<double> sum(static_cast<std::size_t>(Rate / 2));
    for (std::size_t i = 0; i < sum.size(); ++i) {
        sum[i] = quiet.at(static_cast<std::size_t>(Rate / 2) + i);
        for (const auto& tone : tones) sum[i] += tone->at(i);
    }
    std::vector<std::shared_ptr<Mixer::Voice>> blasts;
    for (auto& tone : tones) blasts.push_back(mixer->add(std::move(tone)));

    mixer->play(tune, 0);
    const auto before = mixSeconds(*mixer, 0.5);
    for (const auto& blast : blasts) mixer->play(blast, 30);
    const auto loud = mixSeconds(*mixer, 0.5);
    const auto settling = mixSeconds(*mixer, 1.5);
    const auto after = mixSeconds(*mixer, 0.5);

    EXPECT_EQ(atFullScale(loud), 0);
    EXPECT_EQ(atFullScale(settling), 0);
    const auto [low, high] = std::minmax_element(loud.begin(), loud.end());
    EXPECT_LE(std::max(-*low, static_cast<int>(*high)), Limiter::Ceiling);
    // Loud stays loud: up at the ceiling, and louder than the whole burst
    // turned down just enough to fit (what a fixed headroom would give).
    EXPECT_GE(*high, Limiter::Ceiling - 1);
    double sumSquares = 0;
    double sumPeak = 0;
    for (double s : sum) {
        sumSquares += s * s;
        sumPeak = std::max(sumPeak, std::abs(s));
    }
    const double fitted =
        std::sqrt(sumSquares / static_cast<double>(sum.size())) * Limiter::Ceiling / sumPeak;
    EXPECT_GT(rms(loud), fitted * 1.25);  // 2 dB louder
    EXPECT_TRUE(passedUnchanged(before, quiet, 0));
    EXPECT_TRUE(passedUnchanged(after, quiet, static_cast<std::size_t>(2.5 * Rate)));
}
