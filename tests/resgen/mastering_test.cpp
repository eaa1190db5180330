// The tune mastering on signals whose answer is known: a few loud peaks are
// turned down to the ceiling without touching the rest, and a looping tune's
// gain near its end follows the loop start, so the seam stays seamless.
#include "audio/Mastering.h"
#include "audio/Measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using namespace qm::resgen;

constexpr double TwoPi = 2.0 * std::numbers::pi;

Stereo make(double seconds, const std::function<double(double)>& wave) {
    Stereo s(static_cast<std::size_t>(std::llround(seconds * SampleRate)));
    for (std::size_t i = 0; i < s.frames(); ++i) {
        s.left[i] = wave(static_cast<double>(i) / SampleRate);
        s.right[i] = 0.8 * s.left[i];
    }
    return s;
}

// A steady tone with a short loud knock every `period` seconds, from `first` on.
double knocked(double t, double period, double first) {
    const double since = std::fmod(t - first + 10.0 * period, period);
    const double knock = since < 0.004 ? 3.0 * std::sin(TwoPi * 250.0 * since) : 0.0;
    return 0.2 * std::sin(TwoPi * 220.0 * t) + knock;
}

TEST(TuneMastering, LoudPeaksMeetTheCeilingAndTheRestIsOnlyLevelled) {
    const Stereo raw = make(3.0, [](double t) { return knocked(t, 1.0, 0.5); });
    Stereo tune = raw;
    master(tune, -20.0, 0.75, -1.0);
    EXPECT_LE(tune.peak(), 0.75 + 1e-9);
    // Between the knocks the tone is the raw one times the levelling gain: nothing clipped.
    const double gain = std::pow(10.0, (-20.0 - integratedLoudness(raw)) / 20.0);
    const std::size_t quiet = SampleRate / 4;  // 0.25 s, far from any knock
    for (std::size_t i = quiet; i < quiet + 1000; ++i) {
        ASSERT_NEAR(tune.left[i], raw.left[i] * gain, 1e-9);
    }
    // ...and the gain only dips within about 10 ms either side of a knock.
    const std::size_t before = SampleRate / 2 - SampleRate / 50;
    EXPECT_NEAR(tune.left[before] / raw.left[before], gain, 1e-9);
}

TEST(TuneMastering, ALoopingTunesGainAtTheEndFollowsTheLoopStart) {
    // Repeats every second and loops from 0.5 s, so the end runs on into the
    // loop start; a knock lands 2 ms after the loop start, within reach of the end.
    const double loopStart = 0.5;
    Stereo tune = make(1.5, [](double t) { return knocked(t, 1.0, 0.502); });
    master(tune, -20.0, 0.75, loopStart);
    const auto loopFrame = static_cast<std::size_t>(loopStart * SampleRate);
    for (std::size_t k = 1; k <= 400; ++k) {
        ASSERT_NEAR(tune.left[tune.frames() - k], tune.left[loopFrame - k], 1e-9) << k;
    }
    // Without the loop the end would be left at full gain: the knock's dip shows.
    Stereo once = make(1.5, [](double t) { return knocked(t, 1.0, 0.502); });
    master(once, -20.0, 0.75, -1.0);
    EXPECT_GT(std::abs(once.left[once.frames() - 50] - once.left[loopFrame - 50]), 1e-4);
}

}  // namespace
