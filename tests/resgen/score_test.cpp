// The score's feel on a plain line whose answer is known: eighth notes of one
// pitch come out strongest on the downbeat, softer off the beat, and each
// repeat a little different in level.
#include "audio/Score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

using namespace qm::resgen;

// The highest sample in the 100 ms from `beat` on.
double peakAt(const Stereo& s, int bpm, double beat) {
    const auto from = static_cast<std::size_t>(beat * 60.0 / bpm * SampleRate);
    const auto to = std::min(s.frames(), from + static_cast<std::size_t>(0.1 * SampleRate));
    double peak = 0.0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(s.left[i]));
    return peak;
}

TEST(ScoreFeel, DownbeatsLeadAndNoTwoNotesAreAlike) {
    constexpr int bpm = 120;
    Score score(bpm);
    Instrument sine;
    sine.wave = Wave::Sine;
    sine.env = {0.002, 0.05, 1.0, 0.01};
    sine.gate = 0.8;
    score.notes(sine, 0.5, repeat("a4 ", 32), 0.0);
    const Stereo s = score.render(static_cast<std::size_t>(17.0 * 60.0 / bpm * SampleRate), false);
    std::vector<double> peaks;
    for (int k = 0; k < 32; ++k) peaks.push_back(peakAt(s, bpm, 0.5 * k));
    // Each bar's downbeat stands over its off-beats.
    for (int bar = 0; bar < 4; ++bar) {
        const double down = peaks[static_cast<std::size_t>(8 * bar)];
        for (int k = 1; k < 8; k += 2)
            EXPECT_GT(down, peaks[static_cast<std::size_t>(8 * bar + k)]);
    }
    // No note is a copy of the one before.
    for (std::size_t k = 1; k < peaks.size(); ++k) EXPECT_NE(peaks[k], peaks[k - 1]) << k;
}

}  // namespace
