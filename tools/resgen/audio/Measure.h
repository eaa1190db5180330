// Measurements the generator checks its sounds by: loudness as EBU R 128
// measures it (through libebur128), a small speaker's band, clicks and the
// width of the stereo image.
#pragma once

#include <cstddef>

#include "audio/AudioFile.h"

namespace qm::resgen {

// Loudness in LUFS of the loudest `windowSeconds` of the sound (windows start
// every 10 ms); quieter than -70 LUFS reads as -70.
double loudestWindow(const Stereo& audio, double windowSeconds);
// Integrated (gated) loudness in LUFS of the whole sound.
double integratedLoudness(const Stereo& audio);
// Decibels of a linear gain, so a level measured at the file's scale can be
// told at the volume the game plays it.
double decibels(double gain);

// The sound through a second-order high-pass at `hz`: what a laptop speaker,
// which gives nothing much below about 150 Hz, lets through.
Stereo highPassed(const Stereo& audio, double hz);

// A click is a step from one sample to the next far larger than the sound's
// own steps: the largest step, the frame it lands on, and its ratio to the
// 99th percentile of all steps (a smooth sound keeps the ratio low; a cut or
// a jump in a quiet tail stands far out).
struct StepReport {
    double largest = 0.0;
    std::size_t frame = 0;
    double ratio = 0.0;
};
StepReport largestStep(const Stereo& audio);

// The same fault seen by ear: a burst of treble that stands out of the 10 ms
// around it on both sides. A tone's own edges recur in every 10 ms and an
// onset fades on into the next, so only a jump (a cut tail, a slip) stands
// out. Reports the loudest such burst in dB over its neighbours' treble and
// the frame where it lies.
struct SpikeReport {
    double decibels = 0.0;
    std::size_t frame = 0;
};
SpikeReport trebleSpike(const Stereo& audio);

// Crest factor in dB of the first `seconds` of the sound: its highest sample
// over the root mean square of both channels. A sound that opens with a short
// crack over a body reads high; a wall of saturated noise reads low.
double crestFactor(const Stereo& audio, double seconds);
// The same between `from` and `to` seconds: the body after a crack.
double crestBetween(const Stereo& audio, double from, double to);

// The share (0 to 1) of the sound's energy that lies under `hz`: what the
// high-pass at `hz` takes away, against the whole.
double lowEnergyShare(const Stereo& audio, double hz);

// The longest stretch, in seconds, between `from` and `to` seconds in which
// every 10 ms block stays under `floorDb` dBFS (root mean square): a gap of
// silence inside a tune.
double longestQuiet(const Stereo& audio, double from, double to, double floorDb);

// Correlation of left and right over the whole sound: 1 for mono, near 0 for
// unrelated channels.
double stereoCorrelation(const Stereo& audio);

}  // namespace qm::resgen
