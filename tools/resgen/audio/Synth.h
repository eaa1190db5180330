// The building blocks every effect and tune is made of: a seeded noise
// source, band-limited oscillators, envelopes and simple filters.
#pragma once

#include <cstdint>

namespace qm::resgen {

// xorshift-style generator with a fixed seed, so every build makes the same files.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    // Uniform in [-1, 1).
    double next();
    // Uniform in [0, 1).
    double unit() { return 0.5 * (next() + 1.0); }

private:
    std::uint64_t state;
};

// Frequency in Hz of a MIDI note number (69 is A4, 440 Hz).
double midiFrequency(double midi);

enum class Wave { Pulse, Triangle, Saw, Sine };

// A phase-accumulating oscillator. Above a couple of hundred hertz it is built
// from its harmonics, each faded out as it nears the top of the hearing range,
// so sweeps and high notes cannot alias; below, pulse and saw are smoothed at
// their steps (polyBLEP), whose aliases there lie far under the harmonics.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double duty = 0.5, double phase = 0.0);
    // The next sample at `freq` Hz, in [-1, 1].
    double next(double freq);
    void setDuty(double d);
    // Harmonics above `hz` are left out (a wave that a filter darkens anyway
    // need not be built up to the top of the hearing range).
    void limitHarmonics(double hz);

private:
    double additive(double freq) const;

    Wave wave;
    double duty;
    double phase;
    double top;            // harmonics fade out towards this frequency...
    double full;           // ...from this one
    double dutyCos = 0.0;  // cos and sin of pi times the duty
    double dutySin = 0.0;
};

// Attack-decay-sustain-release envelope; times in seconds.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;

    // Level at time t after the note started, the note being held for `held` seconds.
    double at(double t, double held) const;
};

// One-pole low-pass filter.
class LowPass {
public:
    explicit LowPass(double cutoffHz) { setCutoff(cutoffHz); }
    void setCutoff(double cutoffHz);
    double next(double x) {
        y += a * (x - y);
        return y;
    }

private:
    double a = 1.0;
    double y = 0.0;
};

// One-pole high-pass filter.
class HighPass {
public:
    explicit HighPass(double cutoffHz) : low(cutoffHz) {}
    void setCutoff(double cutoffHz) { low.setCutoff(cutoffHz); }
    double next(double x) { return x - low.next(x); }

private:
    LowPass low;
};

// Resonant state-variable filter (band-pass and low-pass outputs).
class Resonator {
public:
    Resonator(double cutoffHz, double q) { set(cutoffHz, q); }
    void set(double cutoffHz, double q);
    // Feeds x and returns the band-pass output; low() holds the low-pass one.
    double next(double x);
    double low() const { return lp; }

private:
    double f = 0.1;
    double damp = 1.0;
    double lp = 0.0;
    double bp = 0.0;
};

// Soft saturation that keeps |x| < 1 and is nearly linear for small x.
double softClip(double x);

}  // namespace qm::resgen
