#include "audio/Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace qm::resgen {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// Splits a pattern at blanks.
std::vector<std::string_view> tokens(std::string_view pattern) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        while (i < pattern.size() && std::isspace(static_cast<unsigned char>(pattern[i]))) {
            ++i;
        }
        const std::size_t from = i;
        while (i < pattern.size() && !std::isspace(static_cast<unsigned char>(pattern[i]))) {
            ++i;
        }
        if (i > from) {
            out.push_back(pattern.substr(from, i - from));
        }
    }
    return out;
}

std::vector<std::string_view> splitPlus(std::string_view token) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= token.size(); ++i) {
        if (i == token.size() || token[i] == '+') {
            out.push_back(token.substr(from, i - from));
            from = i + 1;
        }
    }
    return out;
}

// "c#5" -> 73; the octave follows scientific pitch (c4 is middle C, 60).
}  // namespace

int noteNumber(std::string_view text) {
    static const int Base[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (text.empty()) {
        throw std::runtime_error("empty note");
    }
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (letter < 'a' || letter > 'g') {
        throw std::runtime_error("bad note: " + std::string(text));
    }
    int pitch = Base[letter - 'a'];
    std::size_t i = 1;
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        pitch += text[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
        throw std::runtime_error("note without octave: " + std::string(text));
    }
    const int octave = text[i] - '0';
    return 12 * (octave + 1) + pitch;
}

std::string noteName(int midi) {
    static const char* Names[] = {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};
    return std::string(Names[midi % 12]) + std::to_string(midi / 12 - 1);
}

namespace {

double pan(double p, bool right) {
    // Equal-power pan law.
    const double angle = (p + 1.0) * std::numbers::pi / 4.0;
    return right ? std::sin(angle) : std::cos(angle);
}

// Adds one rendered voice sample at frame `i`, wrapping or dropping past the end.
struct Bus {
    Stereo& main;
    Stereo& send;
    Stereo& roomSend;
    bool circular;

    void add(std::size_t i, double l, double r, double sendShare, double roomShare) {
        const std::size_t n = main.frames();
        if (i >= n) {
            if (!circular) {
                return;
            }
            i %= n;
        }
        main.left[i] += l;
        main.right[i] += r;
        send.left[i] += l * sendShare;
        send.right[i] += r * sendShare;
        roomSend.left[i] += l * roomShare;
        roomSend.right[i] += r * roomShare;
    }
};

// A feedback comb with a darkening low-pass in its loop.
class Comb {
public:
    Comb(std::size_t length, double loopGain, double darkening)
        : buffer(length, 0.0), feedback(loopGain), damping(darkening) {}
    double next(double x) {
        const double out = buffer[at];
        store = out * (1.0 - damping) + store * damping;
        buffer[at] = x + store * feedback;
        at = (at + 1) % buffer.size();
        return out;
    }

private:
    std::vector<double> buffer;
    double feedback;
    double damping;
    double store = 0.0;
    std::size_t at = 0;
};

// A Schroeder all-pass, which smears without colouring.
class AllPass {
public:
    explicit AllPass(std::size_t length) : buffer(length, 0.0) {}
    double next(double x) {
        const double held = buffer[at];
        const double out = held - x;
        buffer[at] = x + held * 0.5;
        at = (at + 1) % buffer.size();
        return out;
    }

private:
    std::vector<double> buffer;
    std::size_t at = 0;
};

// Eight combs and four all-passes per side (the classic tunings at 44.1 kHz),
// the right side's delays a little longer, so the two tails are unrelated.
// Mixed into `main`. In circular mode the room first runs through the end of
// the buffer, so the tail that opens the tune is the one its end leaves.
void applyRoom(Stereo& main, const Stereo& send, const Room& room, bool circular) {
    constexpr std::size_t warmUp = 10 * SampleRate;
    if (room.size <= 0.0 || room.level <= 0.0) {
        return;
    }
    static const std::size_t Combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const std::size_t AllPasses[] = {556, 441, 341, 225};
    const double feedback = 0.7 + 0.28 * room.size;
    const std::size_t n = main.frames();
    for (int side = 0; side < 2; ++side) {
        const std::size_t offset = side == 0 ? 0 : 23;
        std::vector<Comb> combLine;
        for (const std::size_t c : Combs) {
            combLine.emplace_back(c + offset, feedback, room.damping);
        }
        std::vector<AllPass> allPassLine;
        for (const std::size_t a : AllPasses) {
            allPassLine.emplace_back(a + offset);
        }
        auto& out = side == 0 ? main.left : main.right;
        const int passes = circular ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const bool last = pass == passes - 1;
            // Warming up, only the end matters: what went in ten seconds
            // before it has died away hundreds of dB.
            const std::size_t first = last ? 0 : n - std::min(n, warmUp);
            for (std::size_t i = first; i < n; ++i) {
                const double x = (send.left[i] + send.right[i]) * 0.5;
                double v = 0.0;
                for (auto& c : combLine) {
                    v += c.next(x);
                }
                for (auto& a : allPassLine) {
                    v = a.next(v);
                }
                if (last) {
                    out[i] += v * room.level * 0.125;
                }
            }
        }
    }
}

// One drum hit at full strength as a mono signal.
std::vector<double> drumSound(char drum, std::uint64_t seed) {
    Noise noise(seed);
    const auto frames = [](double s) { return static_cast<std::size_t>(s * SampleRate); };
    std::vector<double> out;
    switch (drum) {
    case 'k': {  // a short sine thump falling from 170 Hz to 55 Hz, with a beater's knock
        // Tight and not too deep, so the kick does not pile up the low end and
        // every downbeat's peak with it; the knock carries it on small speakers.
        out.resize(frames(0.3));
        double phase = 0.0;
        Resonator knock(1800.0, 1.5);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            const double f = 55.0 + 115.0 * std::exp(-t * 30.0);
            phase += TwoPi * f / SampleRate;
            const double body = 0.75 * std::sin(phase) * std::exp(-t * 14.0);
            const double click = knock.next(noise.next()) * std::exp(-t * 300.0) * 0.5;
            out[i] = (body + click) * std::min(1.0, t * 2000.0);
        }
        break;
    }
    case 's':
    case 'p': {  // noise through a band with a short tone body; the clap is three quick bursts
        const bool clap = drum == 'p';
        out.resize(frames(0.25));
        HighPass hp(clap ? 900.0 : 1200.0);
        double phase = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            double env = std::exp(-t * (clap ? 16.0 : 20.0));
            if (clap && t < 0.03) {
                env *= 0.6 + 0.4 * std::cos(TwoPi * t / 0.01);
            }
            phase += TwoPi * (clap ? 0.0 : 185.0 - 40.0 * t) / SampleRate;
            const double tone = clap ? 0.0 : std::sin(phase) * std::exp(-t * 30.0) * 0.6;
            out[i] = (hp.next(noise.next()) * env * 0.8 + tone) * std::min(1.0, t * 3000.0);
        }
        break;
    }
    case 'h':
    case 'o':
    case 'c': {  // bright noise; closed, open and crash differ in length
        const double len = drum == 'h' ? 0.06 : drum == 'o' ? 0.3 : 1.4;
        const double rate = drum == 'h' ? 70.0 : drum == 'o' ? 11.0 : 3.0;
        out.resize(frames(len));
        HighPass hp(drum == 'c' ? 4000.0 : 7000.0);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            const double fade = 1.0 - t / len;
            out[i] = hp.next(noise.next()) * std::exp(-t * rate) * fade *
                     std::min(1.0, t * 4000.0) * (drum == 'c' ? 0.8 : 0.55);
        }
        break;
    }
    case 't':
    case 'm': {  // tom: falling sine
        const double top = drum == 't' ? 140.0 : 220.0;
        out.resize(frames(0.3));
        double phase = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            phase += TwoPi * (top * (0.7 + 0.3 * std::exp(-t * 12.0))) / SampleRate;
            out[i] = std::sin(phase) * std::exp(-t * 10.0) * std::min(1.0, t * 2000.0);
        }
        break;
    }
    default:
        throw std::runtime_error(std::string("unknown drum: ") + drum);
    }
    return out;
}

double drumPan(char drum) {
    switch (drum) {
    case 'h':
        return 0.3;
    case 'o':
        return 0.3;
    case 'c':
        return -0.25;
    case 't':
        return -0.3;
    case 'm':
        return 0.3;
    default:
        return 0.0;
    }
}

// Ping-pong echo over the send bus, mixed into `main`. In circular mode the
// delay line runs round the buffer twice so its state at the start is the one
// the end leaves behind.
void applyEcho(Stereo& main, const Stereo& send, std::size_t delay, double feedback,
               bool circular) {
    const std::size_t n = main.frames();
    if (delay == 0 || delay >= n) {
        return;
    }
    Stereo wet(n);
    const int passes = circular ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t j = 0;
            if (i >= delay) {
                j = i - delay;
            } else if (circular) {
                j = i + n - delay;
            } else {
                continue;
            }
            wet.left[i] = send.right[j] + feedback * wet.right[j];
            wet.right[i] = send.left[j] + feedback * wet.left[j];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        main.left[i] += wet.left[i];
        main.right[i] += wet.right[i];
    }
}

// The pitch of a note `t` seconds in, after its slide and with its vibrato.
double pitchAt(const Instrument& inst, double base, double t) {
    double pitch = base;
    if (inst.slideFrom != 0.0 && t < inst.slideTime) {
        pitch += inst.slideFrom * (1.0 - t / inst.slideTime);
    }
    if (inst.vibratoDepth > 0.0 && t > inst.vibratoDelay) {
        const double ramp = std::min(1.0, (t - inst.vibratoDelay) / 0.3);
        pitch +=
            inst.vibratoDepth * ramp * std::sin(TwoPi * inst.vibratoRate * (t - inst.vibratoDelay));
    }
    return pitch;
}

// Renders one note of `inst` frame by frame, handing each stereo frame to `put`.
template <typename Put>
void renderNote(const Instrument& inst, int midi, double velocity, double held, std::size_t count,
                Put put) {
    Oscillator a(inst.wave, inst.duty);
    Oscillator b(inst.wave, inst.duty, 0.37);
    if (inst.cutoff > 0.0) {
        // Four times the filter's widest point is far enough down its slope.
        a.limitHarmonics(4.0 * inst.cutoff * (1.0 + inst.filterSweep));
        b.limitHarmonics(4.0 * inst.cutoff * (1.0 + inst.filterSweep));
    }
    const double open = inst.cutoff > 0.0 ? inst.cutoff : SampleRate;
    LowPass lp1(open);
    LowPass lp2(open);
    LowPass lp3(open);
    LowPass lp4(open);
    const double base = static_cast<double>(midi);
    const double gl = pan(inst.pan, false) * inst.gain * velocity;
    const double gr = pan(inst.pan, true) * inst.gain * velocity;
    const double detune = std::pow(2.0, inst.detuneCents / 1200.0);
    const bool modulated = inst.slideFrom != 0.0 || inst.vibratoDepth > 0.0;
    const bool pair = inst.detuneCents != 0.0;
    const bool fm = inst.wave == Wave::Sine && inst.fmIndex > 0.0;
    const double driveNorm = inst.drive > 0.0 ? 1.0 / std::tanh(inst.drive) : 1.0;
    // With a spread pair, each side hears mostly its own oscillator.
    const double near = 0.5 * (1.0 + inst.spread);
    const double far = 0.5 * (1.0 - inst.spread);
    double f = midiFrequency(base);
    double carrier = 0.0;
    double modulator = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The pitch and the filter move slowly, so they are worked out afresh every 16 frames.
        if (i % 16 == 0) {
            if (modulated) {
                f = midiFrequency(pitchAt(inst, base, t));
            }
            if (inst.cutoff > 0.0 && inst.filterSweep > 0.0) {
                const double c =
                    inst.cutoff * (1.0 + inst.filterSweep * std::exp(-t / inst.filterDecay));
                lp1.setCutoff(c);
                lp2.setCutoff(c);
                lp3.setCutoff(c);
                lp4.setCutoff(c);
            }
        }
        double va = 0.0;
        double vb = 0.0;
        if (fm) {
            modulator += TwoPi * f * inst.fmRatio / SampleRate;
            carrier += TwoPi * f / SampleRate;
            va = std::sin(carrier +
                          inst.fmIndex * std::exp(-t / inst.fmDecay) * std::sin(modulator));
            vb = va;
        } else {
            va = a.next(f);
            vb = pair ? b.next(f * detune) : va;
        }
        double vl = pair ? near * va + far * vb : va;
        double vr = pair ? near * vb + far * va : va;
        if (inst.cutoff > 0.0) {
            // One filter pair serves both sides when they carry the same wave.
            if (pair && inst.spread > 0.0) {
                vl = lp2.next(lp1.next(vl));
                vr = lp4.next(lp3.next(vr));
            } else {
                vl = vr = lp2.next(lp1.next(vl));
            }
        }
        if (inst.drive > 0.0) {
            vl = std::tanh(inst.drive * vl) * driveNorm;
            vr = std::tanh(inst.drive * vr) * driveNorm;
        }
        const double e = inst.env.at(t, held);
        put(i, vl * e * gl, vr * e * gr);
    }
}

}  // namespace

namespace {

// A number in [-1, 1) fixed by `count` and `salt`: the same score always
// slips the same way.
double seeded(std::size_t count, std::uint64_t salt) {
    std::uint64_t z = (count + 1) * 0x9E3779B97F4A7C15ULL ^ salt;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 4503599627370496.0 - 1.0;
}

// How strong a place in the bar is: the downbeat, the half bar, the other
// beats, the eighths between them and the sixteenths.
double metricWeight(double beat) {
    const double inBar = std::fmod(beat, 4.0);
    const auto on = [&](double grid) {
        const double r = std::fmod(inBar, grid);
        return r < 1e-6 || grid - r < 1e-6;
    };
    if (inBar < 1e-6 || 4.0 - inBar < 1e-6) return 1.12;
    if (on(2.0)) return 1.05;
    if (on(1.0)) return 1.0;
    if (on(0.5)) return 0.9;
    return 0.84;
}

}  // namespace

double Score::feel(double beat, double velocity, std::size_t count) const {
    const double phrase = 0.94 + 0.06 * std::sin(std::numbers::pi * std::fmod(beat, 16.0) / 16.0);
    return velocity * metricWeight(beat) * phrase * (1.0 + 0.04 * seeded(count, 0x51ULL));
}

double Score::slip(double beat, std::size_t count, double most) const {
    // Off-beats sit a hair behind the beat, as a player lays them.
    const double behind = metricWeight(beat) < 0.95 ? 0.002 : 0.0;
    return std::max(0.0, beat * beatSeconds() + behind + most * seeded(count, 0x7EULL));
}

double Score::notes(const Instrument& inst, double step, std::string_view pattern, double beat) {
    instruments.push_back(inst);
    const std::size_t index = instruments.size() - 1;
    const double spb = beatSeconds();
    std::vector<std::size_t> sounding;  // events the next '-' lengthens
    for (const auto token : tokens(pattern)) {
        if (token == "-") {
            for (const std::size_t e : sounding) {
                events[e].held += step * spb;
            }
        } else if (token == ".") {
            sounding.clear();
        } else {
            sounding.clear();
            for (auto part : splitPlus(token)) {
                double velocity = 0.8;
                if (!part.empty() && (part.back() == '!' || part.back() == '?')) {
                    velocity = part.back() == '!' ? 1.0 : 0.5;
                    part.remove_suffix(1);
                }
                const std::size_t count = events.size();
                events.push_back({index, slip(beat, count, 0.003), step * spb, noteNumber(part),
                                  feel(beat, velocity, count)});
                sounding.push_back(events.size() - 1);
            }
        }
        beat += step;
    }
    return beat;
}

double Score::drums(double step, std::string_view pattern, double beat, double gain) {
    for (const auto token : tokens(pattern)) {
        if (token != ".") {
            for (const auto part : splitPlus(token)) {
                for (const char c : part) {
                    const bool accent = std::isupper(static_cast<unsigned char>(c)) != 0;
                    const char drum =
                        static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    // Hats and cymbals drift a little; kick and snare hold the grid.
                    const bool loose = drum == 'h' || drum == 'o' || drum == 'c';
                    const std::size_t count = hits.size() + 100000;
                    hits.push_back({drum, slip(beat, count, loose ? 0.003 : 0.0005),
                                    feel(beat, gain * (accent ? 1.0 : 0.75), count)});
                }
            }
        }
        beat += step;
    }
    return beat;
}

Stereo Score::render(std::size_t frames, bool circular, double echoBeats,
                     double echoFeedback) const {
    // A note laid past the end is a slip in the note data, never intended.
    const double seconds = static_cast<double>(frames) / SampleRate;
    for (const Note& note : events) {
        if (note.start >= seconds) {
            throw std::runtime_error("a note starts past the end of the tune at " +
                                     std::to_string(note.start) + " s");
        }
    }
    for (const Hit& hit : hits) {
        if (hit.start >= seconds) {
            throw std::runtime_error("a drum hit lies past the end of the tune at " +
                                     std::to_string(hit.start) + " s");
        }
    }
    Stereo main(frames);
    Stereo send(frames);
    Stereo roomSend(frames);
    Bus bus{main, send, roomSend, circular};

    for (const Note& note : events) {
        const Instrument& inst = instruments[note.instrument];
        const double held = note.held * inst.gate;
        const double length = held + inst.env.release;
        const auto start = static_cast<std::size_t>(std::llround(note.start * SampleRate));
        const auto count = static_cast<std::size_t>(length * SampleRate) + 1;
        renderNote(inst, note.midi, note.velocity, held, count,
                   [&](std::size_t i, double l, double r) {
                       bus.add(start + i, l, r, inst.echo, inst.reverb);
                   });
    }

    // Four takes of each drum, used in turn, so repeated hits are not identical.
    constexpr std::size_t takes = 4;
    std::map<std::pair<char, std::size_t>, std::vector<double>> kit;
    for (std::size_t h = 0; h < hits.size(); ++h) {
        const Hit& hit = hits[h];
        const auto key = std::make_pair(hit.drum, h % takes);
        auto found = kit.find(key);
        if (found == kit.end()) {
            found = kit.emplace(key, drumSound(hit.drum, 1000 + key.second)).first;
        }
        const auto& sound = found->second;
        const auto start = static_cast<std::size_t>(std::llround(hit.start * SampleRate));
        const double gl = pan(drumPan(hit.drum) * drumWidth, false) * 0.5 * hit.velocity;
        const double gr = pan(drumPan(hit.drum) * drumWidth, true) * 0.5 * hit.velocity;
        for (std::size_t i = 0; i < sound.size(); ++i) {
            bus.add(start + i, sound[i] * gl, sound[i] * gr, 0.0, drumReverb);
        }
    }

    const auto delay =
        static_cast<std::size_t>(std::llround(echoBeats * beatSeconds() * SampleRate));
    applyEcho(main, send, delay, echoFeedback, circular);
    applyRoom(main, roomSend, room, circular);
    return main;
}

std::string transpose(std::string_view pattern, int semitones) {
    std::string out;
    for (const auto token : tokens(pattern)) {
        if (!out.empty()) {
            out += ' ';
        }
        if (token == "-" || token == ".") {
            out += token;
            continue;
        }
        bool first = true;
        for (auto part : splitPlus(token)) {
            if (!first) {
                out += '+';
            }
            first = false;
            std::string mark;
            if (!part.empty() && (part.back() == '!' || part.back() == '?')) {
                mark = std::string(1, part.back());
                part.remove_suffix(1);
            }
            out += noteName(noteNumber(part) + semitones) + mark;
        }
    }
    return out;
}

std::string repeat(std::string_view pattern, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += ' ';
        out += pattern;
    }
    return out;
}

}  // namespace qm::resgen
