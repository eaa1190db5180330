/*
 * Measures stereo sounds, each call independent of the others. The loudness measures build a
 * libebur128 meter per call through makeMeter, hand it frames interleaved through feed, and pass
 * its reading through lufsOrFloor. The click, treble, crest, quiet and correlation measures loop
 * over the samples directly. highPassed is shared: trebleSpike runs it twice in a row, and
 * lowEnergyShare once. No state is kept between calls.
 */
#include "audio/Measure.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace qm::resgen {

namespace {

// Any reading under this, or one that is not finite, is reported as this value, so callers always
// compare finite numbers.
constexpr double FloorLufs = -70.0;

struct MeterDeleter {
    // ebur128_destroy takes the address of the state pointer; the local copy of `st` serves for
    // that.
    void operator()(ebur128_state* st) const { ebur128_destroy(&st); }
};
using Meter = std::unique_ptr<ebur128_state, MeterDeleter>;

Meter makeMeter(int mode) {
    // Two channels at the sound's own rate; `mode` picks which measures the meter keeps, so each
    // caller asks for the one it reads.
    Meter m(ebur128_init(2, SampleRate, mode));
    if (!m) {
        throw std::runtime_error("cannot start the loudness meter");
    }
    return m;
}

// Feeds frames [from, to) of `audio` to the meter, interleaved.
void feed(ebur128_state* st, const Stereo& audio, std::size_t from, std::size_t to) {
    // Left and right alternate per frame, so frames 10 to 13 make a buffer of 6 values.
    std::vector<double> buf(2 * (to - from));
    for (std::size_t i = from; i < to; ++i) {
        buf[2 * (i - from)] = audio.left[i];
        buf[2 * (i - from) + 1] = audio.right[i];
    }
    if (ebur128_add_frames_double(st, buf.data(), to - from) != EBUR128_SUCCESS) {
        throw std::runtime_error("the loudness meter refused its input");
    }
}

// For example, -inf gives -70, -82.3 gives -70, and -12.4 stays -12.4.
double lufsOrFloor(double v) { return std::isfinite(v) ? std::max(v, FloorLufs) : FloorLufs; }

}  // namespace

double loudestWindow(const Stereo& audio, double windowSeconds) {
    Meter m = makeMeter(EBUR128_MODE_M);
    const auto windowMs = static_cast<unsigned long>(std::lround(windowSeconds * 1000.0));
    // The window may never be set under 400 ms. A 0.1 s request still sets 400 here, while the
    // reading below uses 100 ms. An unchanged setting is not an error.
    const int set = ebur128_set_max_window(m.get(), std::max(windowMs, 400UL));
    if (set != EBUR128_SUCCESS && set != EBUR128_ERROR_NO_CHANGE) {
        throw std::runtime_error("cannot set the loudness window");
    }
    // Reading after every 10 ms fed is what makes a window end every 10 ms.
    constexpr std::size_t hop = SampleRate / 100;
    double loudest = FloorLufs;
    // The sound runs on into a window of silence, so its end is measured whole too.
    Stereo padded = audio;
    padded.resize(audio.frames() + static_cast<std::size_t>(windowSeconds * SampleRate));
    for (std::size_t at = 0; at < padded.frames(); at += hop) {
        feed(m.get(), padded, at, std::min(padded.frames(), at + hop));
        double v = 0.0;
        // Readings the meter cannot give are skipped, so the result stays -70 if none arrive.
        if (ebur128_loudness_window(m.get(), windowMs, &v) == EBUR128_SUCCESS) {
            loudest = std::max(loudest, lufsOrFloor(v));
        }
    }
    return loudest;
}

double integratedLoudness(const Stereo& audio) {
    Meter m = makeMeter(EBUR128_MODE_I);
    // Feeding in blocks of this many frames bounds the interleaved buffer each call builds.
    constexpr std::size_t block = 65536;
    for (std::size_t at = 0; at < audio.frames(); at += block) {
        feed(m.get(), audio, at, std::min(audio.frames(), at + block));
    }
    double v = 0.0;
    if (ebur128_loudness_global(m.get(), &v) != EBUR128_SUCCESS) {
        throw std::runtime_error("the loudness meter gave no result");
    }
    return lufsOrFloor(v);
}

// A gain of 0.64 gives about -3.9 dB and 0.8 about -1.9 dB; a gain of 0 gives -inf.
double decibels(double gain) { return 20.0 * std::log10(gain); }

Stereo highPassed(const Stereo& audio, double hz) {
    // Butterworth biquad (Q = 1/sqrt 2) in direct form I.
    const double w = 2.0 * std::numbers::pi * hz / SampleRate;
    const double alpha = std::sin(w) / std::numbers::sqrt2;
    const double c = std::cos(w);
    // Every coefficient is divided by a0, so the recursion below needs no division.
    const double a0 = 1.0 + alpha;
    const double b0 = (1.0 + c) / 2.0 / a0;
    const double b1 = -(1.0 + c) / a0;
    const double b2 = b0;
    const double a1 = -2.0 * c / a0;
    const double a2 = (1.0 - alpha) / a0;
    Stereo out(audio.frames());
    for (int ch = 0; ch < 2; ++ch) {
        const auto& x = ch == 0 ? audio.left : audio.right;
        auto& y = ch == 0 ? out.left : out.right;
        // Each channel's filter memory starts at zero, so the two channels never mix.
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double v = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x[i];
            y2 = y1;
            y1 = v;
            y[i] = v;
        }
    }
    return out;
}

StepReport largestStep(const Stereo& audio) {
    StepReport r;
    // With under two frames there is no step, and every field stays zero.
    if (audio.frames() < 2) {
        return r;
    }
    std::vector<double> steps;
    steps.reserve(2 * audio.frames());
    // Each frame adds two steps, one per channel. `frame` is the later sample of the largest step.
    for (std::size_t i = 1; i < audio.frames(); ++i) {
        const double l = std::abs(audio.left[i] - audio.left[i - 1]);
        const double rr = std::abs(audio.right[i] - audio.right[i - 1]);
        steps.push_back(l);
        steps.push_back(rr);
        if (std::max(l, rr) > r.largest) {
            r.largest = std::max(l, rr);
            r.frame = i;
        }
    }
    // With 1001 frames there are 2000 steps and k is 1980. nth_element puts the value of that rank
    // there without a full sort.
    const auto k = static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), steps.begin() + k, steps.end());
    // The 1e-9 floor keeps a silent sound from dividing by zero.
    r.ratio = r.largest / std::max(steps[static_cast<std::size_t>(k)], 1e-9);
    return r;
}

SpikeReport trebleSpike(const Stereo& audio) {
    // Filtering twice doubles the slope under 5 kHz.
    const Stereo treble = highPassed(highPassed(audio, 5000.0), 5000.0);
    constexpr std::size_t span = SampleRate / 100;
    // Treble energy per 10 ms, with a floor far under anything audible.
    std::vector<double> energy;
    for (std::size_t at = 0; at < treble.frames(); at += span) {
        // Starting from a tiny energy keeps the ratio below finite when blocks are silent.
        double e = 1e-9 * span;
        for (std::size_t i = at; i < std::min(treble.frames(), at + span); ++i) {
            e += treble.left[i] * treble.left[i] + treble.right[i] * treble.right[i];
        }
        energy.push_back(e);
    }
    SpikeReport r;
    for (std::size_t k = 0; k < energy.size(); ++k) {
        double around = 0.0;
        // The neighbours are up to two blocks (20 ms) on each side, cut short at the ends. A
        // single block has none, so it reads 0 dB.
        for (std::size_t j = k >= 2 ? k - 2 : 0; j <= std::min(energy.size() - 1, k + 2); ++j) {
            if (j != k) {
                around = std::max(around, energy[j]);
            }
        }
        const double db = around > 0.0 ? 10.0 * std::log10(energy[k] / around) : 0.0;
        if (db > r.decibels) {
            r.decibels = db;
            r.frame = k * span;
        }
    }
    return r;
}

double crestFactor(const Stereo& audio, double seconds) {
    return crestBetween(audio, 0.0, seconds);
}

// A range whose end falls before its start is measured as empty. With no samples, rms is about
// 7.07e-16 and the peak floor is 1e-15, so the result is about 3 dB.
double crestBetween(const Stereo& audio, double from, double to) {
    const auto frameAt = [&](double s) {
        return std::min(audio.frames(), static_cast<std::size_t>(std::llround(s * SampleRate)));
    };
    const std::size_t a = frameAt(from);
    const std::size_t b = std::max(a, frameAt(to));
    double peak = 0.0;
    double power = 1e-30;
    for (std::size_t i = a; i < b; ++i) {
        peak = std::max({peak, std::abs(audio.left[i]), std::abs(audio.right[i])});
        power += audio.left[i] * audio.left[i] + audio.right[i] * audio.right[i];
    }
    const double rms = std::sqrt(power / static_cast<double>(2 * std::max<std::size_t>(b - a, 1)));
    return 20.0 * std::log10(std::max(peak, 1e-15) / rms);
}

namespace {

double energy(const Stereo& audio) {
    double e = 0.0;
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        e += audio.left[i] * audio.left[i] + audio.right[i] * audio.right[i];
    }
    return e;
}

}  // namespace

double lowEnergyShare(const Stereo& audio, double hz) {
    const double whole = energy(audio);
    // A silent sound reads 0. The share is never below 0.
    return whole > 0.0 ? std::max(0.0, 1.0 - energy(highPassed(audio, hz)) / whole) : 0.0;
}

double longestQuiet(const Stereo& audio, double from, double to, double floorDb) {
    constexpr std::size_t block = SampleRate / 100;
    const auto frameAt = [&](double s) {
        // Seconds are truncated to frames, not rounded, and negative seconds count as 0.
        return std::min(audio.frames(), static_cast<std::size_t>(std::max(0.0, s) * SampleRate));
    };
    // -60 dBFS is a mean square of 1e-6.
    const double floorPower = std::pow(10.0, floorDb / 10.0);
    std::size_t run = 0;
    std::size_t longest = 0;
    // Only whole blocks inside the range are measured; a partial last block is left out.
    for (std::size_t at = frameAt(from); at + block <= frameAt(to); at += block) {
        double power = 0.0;
        for (std::size_t i = at; i < at + block; ++i) {
            power += audio.left[i] * audio.left[i] + audio.right[i] * audio.right[i];
        }
        // A block's mean square over both channels under the floor lengthens the run; any louder
        // block ends it.
        run = power / (2.0 * block) < floorPower ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // For example, 25 quiet blocks in a row give 0.25 s.
    return static_cast<double>(longest * block) / SampleRate;
}

double stereoCorrelation(const Stereo& audio) {
    double ll = 0.0, rr = 0.0, lr = 0.0, sl = 0.0, sr = 0.0;
    const auto n = static_cast<double>(audio.frames());
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        sl += audio.left[i];
        sr += audio.right[i];
    }
    const double ml = sl / n;
    const double mr = sr / n;
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        const double l = audio.left[i] - ml;
        const double r = audio.right[i] - mr;
        ll += l * l;
        rr += r * r;
        lr += l * r;
    }
    // The floor keeps a channel of constant value from dividing by zero; the correlation then
    // reads 0.
    return lr / std::sqrt(std::max(ll * rr, 1e-30));
}

}  // namespace qm::resgen
