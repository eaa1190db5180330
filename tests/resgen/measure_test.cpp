// The measures the sound generator checks its files by, on signals whose
// answer is known: a loudness meter reading the reference tone right, a
// speaker band that drops the lows, clicks found in a quiet tail after a loud
// crack and not in clean tones, a crack told from a wall by its crest, and the
// width of a stereo image.
#include "audio/Measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using namespace qm::resgen;

constexpr double TwoPi = 2.0 * std::numbers::pi;

Stereo make(double seconds, const std::function<double(double)>& left,
            const std::function<double(double)>& right = nullptr) {
    Stereo s(static_cast<std::size_t>(seconds * SampleRate));
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        s.left[i] = left(t);
        s.right[i] = right ? right(t) : s.left[i];
    }
    return s;
}

Stereo sine(double hz, double level, double seconds = 2.0) {
    return make(seconds, [=](double t) { return level * std::sin(TwoPi * hz * t); });
}

TEST(GeneratorMeasures, LoudnessReadsTheReferenceToneAndItsWindow) {
    // A 1 kHz tone at -23 dBFS in both channels reads -23 LUFS.
    const double level = std::pow(10.0, -23.0 / 20.0);
    EXPECT_NEAR(integratedLoudness(sine(997.0, level)), -23.0, 0.2);
    EXPECT_NEAR(loudestWindow(sine(997.0, level), 0.1), -23.0, 0.2);
    // A 100 ms burst in a second of silence: its own window reads it whole,
    // the 400 ms one averages it with silence (6 dB down).
    const Stereo burst = make(1.0, [=](double t) {
        return t >= 0.4 && t < 0.5 ? level * std::sin(TwoPi * 997.0 * t) : 0.0;
    });
    EXPECT_NEAR(loudestWindow(burst, 0.1), -23.0, 0.5);
    EXPECT_NEAR(loudestWindow(burst, 0.4), -29.0, 0.5);
    EXPECT_NEAR(decibels(0.5), -6.02, 0.01);
}

TEST(GeneratorMeasures, TheSpeakerBandDropsTheLowsAndKeepsTheMids) {
    const double at50 = loudestWindow(highPassed(sine(50.0, 0.5), 150.0), 0.4) -
                        loudestWindow(sine(50.0, 0.5), 0.4);
    const double at800 = loudestWindow(highPassed(sine(800.0, 0.5), 150.0), 0.4) -
                         loudestWindow(sine(800.0, 0.5), 0.4);
    EXPECT_LT(at50, -15.0);
    EXPECT_NEAR(at800, 0.0, 0.5);
}

// A loud crack, then a low ring dying away, as the strike is made.
double strike(double t) {
    const double crack =
        t < 0.03 ? std::sin(TwoPi * 3100.0 * t) * std::sin(TwoPi * 4700.0 * t) : 0.0;
    return crack * 0.9 + 0.6 * std::sin(TwoPi * 98.0 * t) * std::exp(-3.0 * t);
}

TEST(GeneratorMeasures, ACutTailClicksAndAFadedOneDoesNot) {
    // Cut at 1.3 s, where the ring is still about 0.01.
    const Stereo cut = make(1.5, [](double t) { return t < 1.3 ? strike(t) : 0.0; });
    const Stereo faded = make(
        1.5, [](double t) { return strike(t) * std::max(0.0, std::min(1.0, (1.3 - t) / 0.2)); });
    // The generator calls more than 10 dB a click.
    const SpikeReport atCut = trebleSpike(cut);
    EXPECT_GT(atCut.decibels, 15.0);
    EXPECT_NEAR(static_cast<double>(atCut.frame) / SampleRate, 1.3, 0.011);
    EXPECT_LT(trebleSpike(faded).decibels, 5.0);
    // A tone with steps of its own (a low square) is no click.
    const Stereo square =
        make(1.0, [](double t) { return std::sin(TwoPi * 55.0 * t) >= 0.0 ? 0.3 : -0.3; });
    EXPECT_LT(trebleSpike(square).decibels, 5.0);
    // The step measure sees a jump in a smooth tone at once.
    const Stereo jump = make(
        1.0, [](double t) { return 0.5 * std::sin(TwoPi * 200.0 * t) + (t >= 0.5 ? 0.2 : 0.0); });
    const StepReport step = largestStep(jump);
    EXPECT_NEAR(static_cast<double>(step.frame) / SampleRate, 0.5, 0.001);
    EXPECT_GT(step.ratio, 5.0);
    EXPECT_LT(largestStep(sine(200.0, 0.5)).ratio, 1.1);
}

TEST(GeneratorMeasures, CrestTellsACrackFromAWall) {
    // A plain tone peaks 3 dB over its mean level.
    EXPECT_NEAR(crestFactor(sine(440.0, 0.5), 0.4), 3.01, 0.05);
    // The strike's crack stands far over its ring; the same made a flat wall does not.
    EXPECT_GT(crestFactor(make(1.0, strike), 0.4), 10.0);
    const Stereo wall = make(1.0, [](double t) { return std::tanh(8.0 * strike(t)); });
    EXPECT_LT(crestFactor(wall, 0.4), 5.0);
    // Only the first stretch counts: a crack after it is not seen.
    const Stereo late = make(1.0, [](double t) { return t < 0.5 ? 0.3 : strike(t - 0.5); });
    EXPECT_NEAR(crestFactor(late, 0.4), 0.0, 0.01);
}

TEST(GeneratorMeasures, BodyCrestLooksOnlyAtItsSpan) {
    // A crack in the first 50 ms is left out of the body after it.
    const Stereo cracked =
        make(1.0, [](double t) { return t < 0.01 ? 0.9 : 0.3 * std::sin(TwoPi * 300.0 * t); });
    EXPECT_GT(crestFactor(cracked, 0.4), 10.0);
    EXPECT_NEAR(crestBetween(cracked, 0.05, 0.4), 3.01, 0.05);
}

TEST(GeneratorMeasures, LowShareAndSilenceInsideATune) {
    EXPECT_GT(lowEnergyShare(sine(50.0, 1.0), 150.0), 0.85);
    EXPECT_LT(lowEnergyShare(sine(1000.0, 1.0), 150.0), 0.01);
    const Stereo both = make(
        1.0, [](double t) { return std::sin(TwoPi * 50.0 * t) + std::sin(TwoPi * 1000.0 * t); });
    EXPECT_NEAR(lowEnergyShare(both, 150.0), 0.5, 0.1);
    // A tone with 300 ms of nothing in it; a soft tail at -50 dBFS is no gap.
    const Stereo gap = make(2.0, [](double t) {
        const double level = t >= 1.0 && t < 1.3 ? 0.0 : t >= 1.3 ? 0.003 : 0.5;
        return level * std::sin(TwoPi * 440.0 * t);
    });
    EXPECT_NEAR(longestQuiet(gap, 0.0, 2.0, -60.0), 0.3, 0.011);
    EXPECT_DOUBLE_EQ(longestQuiet(gap, 1.3, 2.0, -60.0), 0.0);
}

TEST(GeneratorMeasures, StereoCorrelationTellsMonoFromWide) {
    EXPECT_NEAR(stereoCorrelation(sine(440.0, 0.5)), 1.0, 1e-9);
    const Stereo opposite = make(
        1.0, [](double t) { return std::sin(TwoPi * 440.0 * t); },
        [](double t) { return -std::sin(TwoPi * 440.0 * t); });
    EXPECT_NEAR(stereoCorrelation(opposite), -1.0, 1e-9);
    // Two tones an octave apart share nothing.
    const Stereo apart = make(
        1.0, [](double t) { return std::sin(TwoPi * 440.0 * t); },
        [](double t) { return std::sin(TwoPi * 880.0 * t); });
    EXPECT_NEAR(stereoCorrelation(apart), 0.0, 0.01);
}

}  // namespace
