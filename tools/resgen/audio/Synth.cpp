#include "audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/AudioFile.h"

namespace qm::resgen {

double Noise::next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 52) - 1.0;
}

double midiFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

namespace {

// Correction around a step of the waveform at phase 0 (t is the phase, dt its increment).
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

namespace {

// Harmonics are whole up to here and gone by HarmonicTop.
constexpr double HarmonicFull = 14000.0;
constexpr double HarmonicTop = 18000.0;
// From this fundamental up the oscillator sums harmonics (at most 90 of them).
constexpr double AdditiveFrom = 200.0;

}  // namespace

Oscillator::Oscillator(Wave shape, double pulseDuty, double startPhase)
    : wave(shape), duty(pulseDuty), phase(startPhase), top(HarmonicTop), full(HarmonicFull) {
    setDuty(pulseDuty);
}

void Oscillator::setDuty(double d) {
    duty = d;
    dutyCos = std::cos(std::numbers::pi * d);
    dutySin = std::sin(std::numbers::pi * d);
}

void Oscillator::limitHarmonics(double hz) {
    top = std::clamp(hz, 1000.0, HarmonicTop);
    full = top * (HarmonicFull / HarmonicTop);
}

// The waveform at the current phase as a sum of its harmonics. The cosines
// and sines of the harmonics come from the first by repeated rotation.
double Oscillator::additive(double freq) const {
    const double pi = std::numbers::pi;
    if (wave == Wave::Sine) {
        return std::sin(2.0 * pi * phase);
    }
    // A centred pulse is sum (4 / k pi) sin(k pi d) cos(k (theta - pi d)).
    const double theta = 2.0 * pi * phase - (wave == Wave::Pulse ? pi * duty : 0.0);
    const double c1 = std::cos(theta);
    const double s1 = std::sin(theta);
    const double dc1 = dutyCos;
    const double ds1 = dutySin;
    double ck = c1;
    double sk = s1;
    double dsk = ds1;  // sin(k pi d)
    double dck = dc1;
    double v = 0.0;
    const int count = static_cast<int>(top / freq);
    const double fadeFrom = full / freq;
    const double fadeWidth = (top - full) / freq;
    for (int k = 1; k <= count; ++k) {
        const double kd = static_cast<double>(k);
        const double weight = kd <= fadeFrom ? 1.0 : (fadeFrom + fadeWidth - kd) / fadeWidth;
        double term = 0.0;
        if (wave == Wave::Pulse) {
            term = 4.0 / (kd * pi) * dsk * ck;
            const double dc = dck * dc1 - dsk * ds1;
            dsk = dsk * dc1 + dck * ds1;
            dck = dc;
        } else if (wave == Wave::Saw) {
            term = -2.0 / (kd * pi) * sk;
        } else if ((k & 1) == 1) {
            term = -8.0 / (pi * pi * kd * kd) * ck;
        }
        v += weight * term;
        const double c = ck * c1 - sk * s1;
        sk = sk * c1 + ck * s1;
        ck = c;
    }
    return v;
}

double Oscillator::next(double freq) {
    const double dt = std::min(0.5, freq / SampleRate);
    double v = 0.0;
    if (freq >= AdditiveFrom && wave != Wave::Sine) {
        v = additive(freq);
        phase += dt;
        phase -= std::floor(phase);
        return v;
    }
    switch (wave) {
    case Wave::Pulse: {
        v = phase < duty ? 1.0 : -1.0;
        v += polyBlep(phase, dt);
        double shifted = phase + (1.0 - duty);
        shifted -= std::floor(shifted);
        v -= polyBlep(shifted, dt);
        // Centre narrow pulses so they carry no offset.
        v -= 2.0 * duty - 1.0;
        break;
    }
    case Wave::Triangle:
        v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        break;
    case Wave::Saw:
        v = 2.0 * phase - 1.0 - polyBlep(phase, dt);
        break;
    case Wave::Sine:
        v = std::sin(2.0 * std::numbers::pi * phase);
        break;
    }
    phase += dt;
    phase -= std::floor(phase);
    return v;
}

double Envelope::at(double t, double held) const {
    auto sustained = [this](double s) {
        if (s < attack) {
            return s / attack;
        }
        const double d = s - attack;
        return d < decay ? 1.0 + (sustain - 1.0) * (d / decay) : sustain;
    };
    if (t < 0.0) {
        return 0.0;
    }
    if (t < held) {
        return sustained(t);
    }
    const double from = sustained(held);
    const double r = t - held;
    return r < release ? from * (1.0 - r / release) : 0.0;
}

void LowPass::setCutoff(double cutoffHz) {
    const double c = std::clamp(cutoffHz, 1.0, SampleRate * 0.49);
    a = 1.0 - std::exp(-2.0 * std::numbers::pi * c / SampleRate);
}

void Resonator::set(double cutoffHz, double q) {
    f = 2.0 *
        std::sin(std::numbers::pi * std::clamp(cutoffHz, 10.0, SampleRate / 6.0) / SampleRate);
    damp = 1.0 / std::max(0.5, q);
}

double Resonator::next(double x) {
    lp += f * bp;
    const double hp = x - lp - damp * bp;
    bp += f * hp;
    return bp;
}

double softClip(double x) { return std::tanh(x); }

}  // namespace qm::resgen
