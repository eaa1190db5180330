#include "audio/Effects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "audio/Measure.h"
#include "audio/Synth.h"

namespace qm::resgen {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// Renders `seconds` of sound, calling `sample` with the time of each frame.
Stereo render(double seconds, const std::function<double(double)>& sample) {
    const auto n = static_cast<std::size_t>(seconds * SampleRate);
    Stereo out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double v = sample(static_cast<double>(i) / SampleRate);
        out.left[i] = v;
        out.right[i] = v;
    }
    return out;
}

// Every effect starts from silence and ends in it, so nothing clicks.
Stereo edged(Stereo s, double fadeIn = 0.002, double fadeOut = 0.01) {
    const std::size_t n = s.frames();
    const auto in = static_cast<std::size_t>(fadeIn * SampleRate);
    const auto out = std::min(n, static_cast<std::size_t>(fadeOut * SampleRate));
    for (std::size_t i = 0; i < std::min(in, n); ++i) {
        const double k = static_cast<double>(i) / static_cast<double>(in);
        s.left[i] *= k;
        s.right[i] *= k;
    }
    for (std::size_t i = 0; i < out; ++i) {
        const double k = static_cast<double>(i) / static_cast<double>(out);
        s.left[n - 1 - i] *= k;
        s.right[n - 1 - i] *= k;
    }
    return s;
}

// A short stereo echo (the right channel later than the left) to give space.
// The dry sound is faded to nothing over its last 30 ms first, and the buffer
// grows until the echoes have died 40 dB down (the last fade takes the rest),
// so neither is ever cut off.
Stereo roomy(Stereo s, double delaySeconds, double level) {
    const auto d = static_cast<std::size_t>(delaySeconds * SampleRate);
    const std::size_t n = s.frames();
    const std::size_t fade = std::min(n, static_cast<std::size_t>(0.03 * SampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const double k = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) /
                                              static_cast<double>(fade));
        s.left[n - 1 - i] *= k;
        s.right[n - 1 - i] *= k;
    }
    // A round trip, left to right and back, takes three delays and costs level^2.
    const double roundTrips = std::ceil(std::log(0.01) / std::log(level) / 2.0);
    s.resize(n + static_cast<std::size_t>((3.0 * roundTrips + 1.0) * static_cast<double>(d)));
    for (std::size_t i = d; i < s.frames(); ++i) {
        s.left[i] += level * s.right[i - d];
        if (i >= 2 * d) {
            s.right[i] += level * s.left[i - 2 * d];
        }
    }
    return s;
}

double expDecay(double t, double rate) { return std::exp(-t * rate); }

// A blast's first 400 ms peak this far over their mean level, in dB: the
// crack stands out, and the body is as full as that leaves room for.
constexpr double BlastCrest = 10.3;
// How much of the body is the roar, against its thump and boom; and how loud
// the strike's clang rings over its body.
constexpr double RoarShare = 0.5;
constexpr double ClangShare = 0.18;
double rise(double t, double time) { return std::min(1.0, t / time); }

// A short soft pop: a sine dropping in pitch, gone in 90 ms.
Stereo flag() {
    double phase = 0.0;
    LowPass lp(3000.0);
    Noise noise(1);
    return edged(render(0.09, [&](double t) {
        phase += TwoPi * (320.0 + 700.0 * expDecay(t, 90.0)) / SampleRate;
        const double click = lp.next(noise.next()) * expDecay(t, 100.0) * 0.15;
        return (std::sin(phase) * expDecay(t, 40.0) + click) * rise(t, 0.002);
    }));
}

// A bright rising sweep: two pulses a fifth apart gliding up over a shimmer.
Stereo power() {
    Oscillator a(Wave::Pulse, 0.25);
    Oscillator b(Wave::Pulse, 0.125);
    Oscillator c(Wave::Triangle);
    LowPass lp(9000.0);
    const double len = 0.45;
    return edged(roomy(render(len,
                              [&](double t) {
                                  const double f =
                                      380.0 * std::pow(2.0, 2.6 * std::min(1.0, t / 0.3));
                                  const double shimmer =
                                      1.0 + 0.5 * (std::fmod(t * 40.0, 1.0) < 0.5 ? 1.0 : 0.0);
                                  const double v = 0.5 * a.next(f) + 0.3 * b.next(f * 1.5) +
                                                   0.3 * c.next(f * 2.0 * shimmer);
                                  return lp.next(v) * rise(t, 0.006) * (1.0 - t / len);
                              }),
                       0.06, 0.3));
}

// A quick whoosh: noise through a band that sweeps up and falls back.
Stereo shift() {
    Noise noise(3);
    Resonator band(800.0, 2.0);
    const double len = 0.22;
    return edged(render(len,
                        [&](double t) {
                            const double x = t / len;
                            const double centre = 700.0 + 3800.0 * std::sin(std::numbers::pi *
                                                                            std::min(1.0, x * 1.2));
                            band.set(centre, 2.5);
                            const double env =
                                std::sin(std::numbers::pi * x) * std::sin(std::numbers::pi * x);
                            return band.next(noise.next()) * env * 1.5;
                        }),
                 0.004, 0.02);
}

// A two-tone alarm: "pi" low, "pi" high, two short square beeps.
Stereo pipi() {
    Oscillator osc(Wave::Pulse, 0.5);
    LowPass lp(6000.0);
    return edged(render(0.26, [&](double t) {
        const bool first = t < 0.09;
        const bool second = t >= 0.13 && t < 0.24;
        if (!first && !second) {
            return lp.next(0.0);
        }
        const double local = first ? t : t - 0.13;
        const double len = first ? 0.09 : 0.11;
        const double env = rise(local, 0.003) * std::min(1.0, (len - local) / 0.004);
        return lp.next(osc.next(first ? 1568.0 : 2093.0) * env * 0.6);
    }));
}

// Debris: short grains of noise through a band, scattered left and right,
// coming further apart as the sound settles.
Stereo debris(double len, std::uint64_t seed) {
    Noise grains(seed);
    Resonator band(1100.0, 2.0);
    double left = 0.0;  // frames left of the current grain
    double length = 1.0;
    double level = 0.0;
    double pan = 0.0;
    double next = 0.02;
    Stereo out(static_cast<std::size_t>(len * SampleRate));
    for (std::size_t i = 0; i < out.frames(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        if (t >= next && left <= 0.0) {
            left = (0.006 + 0.02 * grains.unit()) * SampleRate;
            length = left;
            level = (0.4 + 0.6 * grains.unit()) * expDecay(t, 3.0 / len);
            pan = grains.next();
            next = t + 0.015 + 0.07 * grains.unit() * (1.0 + 2.0 * t / len);
        }
        // Each grain swells in and out over 1 ms and the band rings on after
        // it, so no grain starts or stops with a click.
        double x = 0.0;
        if (left > 0.0) {
            x = grains.next() * level * std::min({1.0, left / 44.0, (length - left) / 44.0});
            left -= 1.0;
        }
        const double v = band.next(x);
        out.left[i] = v * (1.0 - pan);
        out.right[i] = v * (1.0 + pan);
    }
    return out;
}

// The crack that opens a blast: a few milliseconds of hard broadband noise
// with a snap at its front, gone in about 12 ms, each side its own noise so
// it is wide. It stands 8 to 10 dB over the body that follows, which gives
// the blast its punch without pushing the whole sound into saturation.
Stereo crack(std::uint64_t seed) {
    Noise left(seed);
    Noise right(seed + 1);
    HighPass hpLeft(700.0);
    HighPass hpRight(700.0);
    double phase = 0.0;
    Stereo out(static_cast<std::size_t>(0.03 * SampleRate));
    for (std::size_t i = 0; i < out.frames(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double env = rise(t, 0.0004) * expDecay(t, 260.0);
        phase += TwoPi * 1400.0 / SampleRate;
        const double snap = t < 1.0 / 1400.0 ? std::sin(phase) * 0.8 : 0.0;
        out.left[i] = (hpLeft.next(left.next()) + snap) * env;
        out.right[i] = (hpRight.next(right.next()) + snap) * env;
    }
    return out;
}

// A roaring band of noise that keeps an even level: one sine whose pitch is
// thrown about at random around `centre`. Its spectrum is a noise band, but
// unlike filtered noise it never throws up a peak four times its level, so a
// roar made of these can be loud with nothing clipped or held flat.
class Roar {
public:
    explicit Roar(std::uint64_t seed) : noise(seed) {}
    double next(double centre, double spread) {
        // Two one-pole low-passes at 400 Hz leave noise of about unit spread;
        // its rare far swings are rounded off under two spreads, so the band
        // never chirps up into the treble.
        const double wobble = 2.0 * std::tanh(lpB.next(lpA.next(noise.next())) * 7.0);
        phase += TwoPi * std::max(20.0, centre + spread * wobble) / SampleRate;
        return std::sin(phase);
    }

private:
    Noise noise;
    LowPass lpA{400.0};
    LowPass lpB{400.0};
    double phase = 0.0;
};

// The body of an explosion, mostly in the band a small speaker plays, left to
// die away as a real one does: a thump falling an octave, a roar in three
// bands that darkens as it dies, a soft low boom under it, and
// debris grains scattered left and right, with a sizzle of treble carrying the
// crack on. The roar swells in over 10 ms behind the crack; nothing is
// clipped or held flat.
Stereo blastBody(double len, double boomTop, double boomLow, double darken, std::uint64_t seed) {
    Roar low(seed);
    Roar mid(seed + 1);
    Roar high(seed + 2);
    Noise hiss(seed + 3);
    HighPass bright(3000.0);
    double thumpPhase = 0.0;
    double boomPhase = 0.0;
    // The roar dies slowly through its first 350 ms, then away to nothing.
    const double dying = 1.2 / std::max(len, 1.0);
    const double tail = 3.5 / (len - 0.35);
    Stereo s = render(len, [&](double t) {
        const double fall = 0.45 + 0.55 * expDecay(t, darken);  // the roar darkens as it dies
        const double dies =
            rise(t, 0.01) * expDecay(t, dying) * expDecay(std::max(0.0, t - 0.35), tail);
        const double roar =
            (low.next(190.0 * fall, 110.0) * 0.2 + mid.next(1100.0 * fall, 900.0 * fall) +
             high.next(2600.0 * fall, 1500.0 * fall) * 0.5 * fall) *
            dies;
        thumpPhase += TwoPi * (60.0 + 120.0 * expDecay(t, 22.0)) / SampleRate;
        const double thump = std::sin(thumpPhase) * rise(t, 0.03) * expDecay(t, 7.0);
        boomPhase += TwoPi * (boomLow + (boomTop - boomLow) * expDecay(t, 8.0)) / SampleRate;
        const double boom = std::sin(boomPhase) * rise(t, 0.05) * expDecay(t, 2.5 / len);
        // A sizzle carries the crack's treble on, then hisses softly under
        // the roar as it dies.
        const double sizzle =
            bright.next(hiss.next()) * (0.2 * expDecay(t, 30.0) + 0.05 * fall * dies);
        return roar * RoarShare + thump * 0.22 + boom * 0.1 + sizzle;
    });
    s.mixIn(debris(len, seed + 50), 0, 0.08);
    // The tail fades to nothing over its last 150 ms.
    for (std::size_t i = 0; i < s.frames(); ++i) {
        const double k = std::min(1.0, (len - static_cast<double>(i) / SampleRate) / 0.15);
        s.left[i] *= k;
        s.right[i] *= k;
    }
    return s;
}

// A blast: the crack, then the body, the body set so that the first 400 ms
// peak `BlastCrest` over their mean level (the more body, the lower the crest).
Stereo withCrack(const Stereo& body, std::uint64_t seed) {
    const Stereo front = crack(seed);
    const auto mixed = [&](double k) {
        Stereo s = body;
        for (std::size_t i = 0; i < s.frames(); ++i) {
            s.left[i] *= k;
            s.right[i] *= k;
        }
        s.mixIn(front, 0);
        return s;
    };
    double lo = 0.0;
    double hi = 4.0 * front.peak() / body.peak();
    for (int step = 0; step < 30; ++step) {
        const double k = 0.5 * (lo + hi);
        (crestFactor(mixed(k), 0.4) > BlastCrest ? lo : hi) = k;
    }
    return mixed(lo);
}

// The explosion: the crack, then the body.
Stereo bombWith(double len, double boomTop, double boomLow, double darken, std::uint64_t seed) {
    return edged(withCrack(blastBody(len, boomTop, boomLow, darken, seed), seed + 200), 0.0002);
}

Stereo bomb() { return bombWith(0.9, 110.0, 38.0, 9.0, 5); }
Stereo bomb1() { return bombWith(1.8, 80.0, 26.0, 4.0, 11); }

// A short high blip.
Stereo pi67() {
    Oscillator osc(Wave::Pulse, 0.5);
    LowPass lp(7000.0);
    return edged(render(0.05,
                        [&](double t) {
                            return lp.next(osc.next(t < 0.012 ? 2349.0 : 2637.0)) *
                                   expDecay(t, 45.0) * 0.8;
                        }),
                 0.002, 0.006);
}

// A harsh buzz: detuned low saws and a square, chopped and overdriven.
Stereo noise09() {
    Oscillator a(Wave::Saw);
    Oscillator b(Wave::Saw, 0.5, 0.3);
    Oscillator c(Wave::Pulse, 0.3);
    Noise noise(9);
    const double len = 0.42;
    return edged(render(len,
                        [&](double t) {
                            const double chop =
                                0.65 + 0.35 * (std::fmod(t * 28.0, 1.0) < 0.5 ? 1.0 : -1.0);
                            const double v = a.next(110.0) + b.next(113.0) + 0.7 * c.next(55.0) +
                                             0.3 * noise.next();
                            return softClip(2.5 * v) * chop * std::min(1.0, (len - t) / 0.06) *
                                   rise(t, 0.004);
                        }),
                 0.003, 0.02);
}

// A choir-like swell: detuned saws on a major chord through "ah" formants.
Stereo prayer1() {
    const double notes[] = {261.63, 329.63, 392.0, 523.25, 587.33};
    std::vector<Oscillator> oscs;
    for (int v = 0; v < 10; ++v) {
        oscs.emplace_back(Wave::Saw, 0.5, 0.1 * v);
    }
    Resonator f1(750.0, 4.0);
    Resonator f2(1200.0, 5.0);
    Resonator f3(2600.0, 6.0);
    const double len = 2.0;
    Stereo s = render(len, [&](double t) {
        double v = 0.0;
        for (int k = 0; k < 10; ++k) {
            const double detune =
                (k % 2 == 0 ? 1.0 : 1.004) * (1.0 + 0.003 * std::sin(TwoPi * (4.7 + k * 0.3) * t));
            v += oscs[static_cast<std::size_t>(k)].next(notes[k / 2] * detune);
        }
        v *= 0.1;
        const double voice = f1.next(v) * 1.0 + f2.next(v) * 0.6 + f3.next(v) * 0.3;
        const double env = std::pow(rise(t, 0.7), 2.0) * std::min(1.0, (len - t) / 0.9);
        return voice * env;
    });
    return edged(roomy(s, 0.09, 0.35), 0.002, 0.05);
}

// A coin: a short high square then a higher one that rings out.
Stereo coin07() {
    Oscillator osc(Wave::Pulse, 0.5);
    LowPass lp(8000.0);
    return edged(roomy(render(0.5,
                              [&](double t) {
                                  const bool first = t < 0.07;
                                  const double env = first ? 1.0 : expDecay(t - 0.07, 7.0);
                                  return lp.next(osc.next(first ? 987.77 : 1318.51)) * env * 0.7;
                              }),
                       0.07, 0.25));
}

// Confirm: two quick rising notes.
Stereo decision21() {
    Oscillator osc(Wave::Pulse, 0.25);
    Oscillator sub(Wave::Triangle);
    LowPass lp(7000.0);
    return edged(roomy(render(0.26,
                              [&](double t) {
                                  const bool first = t < 0.055;
                                  const double f = first ? 1046.5 : 1567.98;
                                  const double env = first ? 1.0 : expDecay(t - 0.055, 14.0);
                                  return lp.next(osc.next(f) * 0.6 + sub.next(f / 2.0) * 0.4) * env;
                              }),
                       0.05, 0.25));
}

// A bell: inharmonic partials, each dying at its own rate.
Stereo chime00() {
    const double base = 880.0;
    const double ratios[] = {1.0, 2.0, 2.76, 4.1, 5.4, 8.93};
    const double levels[] = {1.0, 0.5, 0.6, 0.25, 0.3, 0.12};
    const double rates[] = {2.2, 3.0, 4.0, 6.0, 7.5, 12.0};
    double phase[6] = {};
    return edged(roomy(render(1.8,
                              [&](double t) {
                                  double v = 0.0;
                                  for (int k = 0; k < 6; ++k) {
                                      phase[k] += TwoPi * base * ratios[k] / SampleRate;
                                      v += std::sin(phase[k]) * levels[k] * expDecay(t, rates[k]);
                                  }
                                  return v * rise(t, 0.002);
                              }),
                       0.11, 0.3),
                 0.002, 0.05);
}

// A heavy strike: a hard crack, then a metallic clang over the body of an
// explosion, all of it dying away before the echo.
Stereo strike1() {
    const double ratios[] = {1.0, 1.47, 2.09, 2.56, 3.98};
    // Staggered starting phases, so the partials never all crest together.
    double phase[5] = {0.0, 2.1, 4.4, 1.3, 5.6};
    const double len = 1.6;
    Stereo s = render(len, [&](double t) {
        double clang = 0.0;
        for (int k = 0; k < 5; ++k) {
            phase[k] += TwoPi * 147.0 * ratios[k] / SampleRate;
            clang += std::sin(phase[k]) * expDecay(t, 3.0 + k * 1.5) / (1.0 + 0.4 * k);
        }
        return ClangShare * clang * rise(t, 0.02) * expDecay(t, 1.5);
    });
    s.mixIn(blastBody(len, 100.0, 35.0, 6.0, 29), 0);
    return edged(roomy(withCrack(s, 213), 0.13, 0.2), 0.0002, 0.05);
}

// Static: held random levels that change at random rates, gated on and off.
Stereo staticBurst() {
    Noise noise(17);
    double held = 0.0;
    double gate = 1.0;
    int count = 0;
    HighPass hp(300.0);
    return edged(render(0.38,
                        [&](double t) {
                            if (count-- <= 0) {
                                held = noise.next();
                                count = static_cast<int>(noise.unit() * 6.0);
                                if (noise.unit() < 0.004) {
                                    gate = gate > 0.5 ? 0.15 : 1.0;
                                }
                            }
                            return hp.next(held) * gate * std::min(1.0, (0.38 - t) / 0.05);
                        }),
                 0.002, 0.02);
}

// "bo-bo-bo - bo . bo - bo-bo": round tones in the rhythm of the name.
Stereo bobobo() {
    struct Bo {
        double at;
        double freq;
    };
    // An octave above a low voice, so a small speaker carries the call.
    const Bo syllables[] = {
        {0.00, 196.0},  {0.13, 196.0},  {0.26, 220.0},  // bo bo bo
        {0.46, 196.0},                                  // - bo
        {0.82, 174.61},                                 // . bo
        {1.02, 196.0},  {1.15, 146.83},                 // - bo bo
    };
    Stereo out(static_cast<std::size_t>(1.4 * SampleRate));
    for (const Bo& bo : syllables) {
        Oscillator osc(Wave::Pulse, 0.4);
        LowPass lp1(1200.0);
        LowPass lp2(1200.0);
        const double len = 0.12;
        const Stereo one = render(len, [&](double t) {
            const double f = bo.freq * (1.0 + 0.12 * expDecay(t, 30.0));
            lp1.setCutoff(700.0 + 1800.0 * expDecay(t, 25.0));
            const double env = rise(t, 0.006) * std::min(1.0, (len - t) / 0.03);
            return lp2.next(lp1.next(osc.next(f))) * env;
        });
        out.mixIn(one, static_cast<std::size_t>(bo.at * SampleRate));
    }
    return edged(out);
}

// A swish ending in a ring: a falling band of noise, then a blade's tone.
Stereo sword() {
    Noise noise(19);
    Resonator band(6000.0, 3.0);
    const double ratios[] = {1.0, 2.41, 3.9, 5.2};
    double phase[4] = {};
    return edged(roomy(render(1.5,
                              [&](double t) {
                                  const double swishT = std::min(1.0, t / 0.2);
                                  band.set(7000.0 * std::pow(0.2, swishT), 3.0);
                                  const double swish =
                                      t < 0.25
                                          ? band.next(noise.next()) *
                                                std::sin(std::numbers::pi * std::min(1.0, t / 0.25))
                                          : 0.0;
                                  double ring = 0.0;
                                  if (t > 0.16) {
                                      const double r = t - 0.16;
                                      for (int k = 0; k < 4; ++k) {
                                          phase[k] += TwoPi * 1318.5 * ratios[k] *
                                                      (1.0 + 0.0015 * std::sin(TwoPi * 3.0 * r)) /
                                                      SampleRate;
                                          ring += std::sin(phase[k]) * expDecay(r, 2.5 + 2.0 * k) /
                                                  (1.0 + k);
                                      }
                                      ring *= rise(r, 0.003) * 0.5;
                                  }
                                  return swish * 1.2 + ring;
                              }),
                       0.1, 0.25),
                 0.002, 0.05);
}

}  // namespace

double tierLoudness(Tier tier) {
    switch (tier) {
    case Tier::Blast:
        return -8.0;
    case Tier::Alert:
        return -13.0;
    case Tier::Soft:
        return -17.0;
    }
    return -17.0;
}

// Each at the volume of its main use: the row shift keeps voice volume 1.0
// under the main volume 0.8; the sword plays at main volume 1.0.
const std::vector<EffectRecipe>& effectRecipes() {
    constexpr double play = PlayEffectGain;
    constexpr double opening = OpeningEffectGain;
    static const std::vector<EffectRecipe> recipes = {
        {"flag.wav", flag, Tier::Soft, play, false},
        {"power.wav", power, Tier::Alert, play, true},
        {"shift.wav", shift, Tier::Soft, 0.8, true},
        {"pipi.wav", pipi, Tier::Alert, play, true},
        {"bomb.wav", bomb, Tier::Blast, play, false, true},
        {"pi67.wav", pi67, Tier::Soft, play, true},
        {"noise09.wav", noise09, Tier::Alert, play, false},
        {"prayer1.wav", prayer1, Tier::Alert, play, false},
        {"coin07.wav", coin07, Tier::Alert, play, false},
        {"decision21.wav", decision21, Tier::Soft, play, false},
        {"bomb1.wav", bomb1, Tier::Blast, play, false, true},
        {"chime00.wav", chime00, Tier::Alert, play, false},
        {"strike1.wav", strike1, Tier::Blast, play, false, true},
        {"noise.wav", staticBurst, Tier::Alert, opening, true},
        {"bobobo-bo.bo-bobo.wav", bobobo, Tier::Alert, opening, true},
        {"sword.wav", sword, Tier::Blast, 1.0, true},
    };
    return recipes;
}

}  // namespace qm::resgen
