#include "audio/Tunes.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "audio/Score.h"

namespace qm::resgen {

namespace {

std::int64_t framesOf(double seconds) { return std::llround(seconds * SampleRate); }

double beats(double count, int bpm) { return count * 60.0 / bpm; }

// ---- Chords and the lines built from them ----------------------------------

struct Chord {
    std::vector<int> tones;  // from the root up, at the octave asked for
    int bass;                // root, or the note after a slash, an octave lower
};

// "Am7" at octave 4 -> a4 c5 e5 g5 over a3; "C/E" puts e3 in the bass.
Chord chordOf(std::string_view symbol, int octave) {
    std::string_view bassName;
    if (const auto slash = symbol.find('/'); slash != std::string_view::npos) {
        bassName = symbol.substr(slash + 1);
        symbol = symbol.substr(0, slash);
    }
    std::size_t len = (symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b')) ? 2 : 1;
    const std::string rootName = std::string(symbol.substr(0, len)) + std::to_string(octave);
    const int root = noteNumber(rootName);
    const std::string_view quality = symbol.substr(len);
    std::vector<int> steps;
    if (quality.empty()) {
        steps = {0, 4, 7};
    } else if (quality == "m") {
        steps = {0, 3, 7};
    } else if (quality == "7") {
        steps = {0, 4, 7, 10};
    } else if (quality == "m7") {
        steps = {0, 3, 7, 10};
    } else if (quality == "maj7") {
        steps = {0, 4, 7, 11};
    } else if (quality == "sus4") {
        steps = {0, 5, 7};
    } else {
        throw std::runtime_error("unknown chord: " + std::string(symbol));
    }
    Chord c;
    for (const int s : steps) {
        c.tones.push_back(root + s);
    }
    c.bass = root - 12;
    if (!bassName.empty()) {
        c.bass = noteNumber(std::string(bassName) + std::to_string(octave - 1));
        if (c.bass > root - 12 + 6) {
            c.bass -= 12;
        }
    }
    return c;
}

std::vector<std::string> words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// Broken chords: each chord lasts `steps` tokens taken in turn from `order`,
// whose digits pick chord tones from the bottom (past the top they go on an
// octave higher); '.' and '-' pass through.
std::string arp(std::string_view chords, int octave, std::string_view order, int steps) {
    const auto picks = words(order);
    std::string out;
    for (const auto& symbol : words(chords)) {
        const Chord c = chordOf(symbol, octave);
        const int size = static_cast<int>(c.tones.size());
        for (int i = 0; i < steps; ++i) {
            const std::string& p = picks[static_cast<std::size_t>(i) % picks.size()];
            out += ' ';
            if (p == "." || p == "-") {
                out += p;
            } else {
                const int d = std::stoi(p);
                out += noteName(c.tones[static_cast<std::size_t>(d % size)] + 12 * (d / size));
            }
        }
    }
    return out;
}

// A bass figure repeated under each chord: R its bass note, O that an octave
// up, F and T the chord's fifth and third just above the bass note, L the
// chord's fifth below its root; '.' and '-' pass through.
std::string bassLine(std::string_view chords, std::string_view figure) {
    std::string out;
    for (const auto& symbol : words(chords)) {
        const Chord c = chordOf(symbol, 3);
        const int root = c.tones[0] - 12;
        const auto above = [&](int note) { return note < c.bass ? note + 12 : note; };
        for (const auto& f : words(figure)) {
            out += ' ';
            if (f == "R") {
                out += noteName(c.bass);
            } else if (f == "O") {
                out += noteName(c.bass + 12);
            } else if (f == "F") {
                out += noteName(above(root + 7));
            } else if (f == "T") {
                out += noteName(above(c.tones[1] - 12));
            } else if (f == "L") {
                out += noteName(root - 5);
            } else {
                out += f;
            }
        }
    }
    return out;
}

// Each chord held whole for `steps` tokens.
std::string pad(std::string_view chords, int octave, int steps) {
    std::string out;
    for (const auto& symbol : words(chords)) {
        const Chord c = chordOf(symbol, octave);
        out += ' ';
        for (std::size_t i = 0; i < c.tones.size(); ++i) {
            out += (i ? "+" : "") + noteName(c.tones[i]);
        }
        out += repeat("-", steps - 1);
    }
    return out;
}

// Stabs on the given steps of each chord: 'x' plays the chord, '.' rests.
std::string stabs(std::string_view chords, int octave, std::string_view rhythm) {
    std::string out;
    for (const auto& symbol : words(chords)) {
        const Chord c = chordOf(symbol, octave);
        std::string chord;
        for (std::size_t i = 0; i < c.tones.size(); ++i) {
            chord += (i ? "+" : "") + noteName(c.tones[i]);
        }
        for (const auto& r : words(rhythm)) {
            out += ' ';
            out += r == "x" ? chord : r;
        }
    }
    return out;
}

// ---- The instruments ---------------------------------------------------------

Instrument leadPulse(double duty, double gain, double pan, double echo) {
    Instrument i;
    i.wave = Wave::Pulse;
    i.duty = duty;
    i.env = {0.006, 0.18, 0.65, 0.08};
    i.gain = gain;
    i.pan = pan;
    i.vibratoDepth = 0.18;
    i.vibratoRate = 5.8;
    i.vibratoDelay = 0.22;
    i.echo = echo;
    i.gate = 0.95;
    return i;
}

Instrument arpPulse(double gain, double pan) {
    Instrument i;
    i.wave = Wave::Pulse;
    i.duty = 0.125;
    i.env = {0.002, 0.09, 0.25, 0.03};
    i.gain = gain;
    i.pan = pan;
    i.echo = 0.3;
    i.gate = 0.8;
    i.cutoff = 7000.0;
    return i;
}

Instrument triangleBass(double gain) {
    Instrument i;
    i.wave = Wave::Triangle;
    i.env = {0.003, 0.12, 0.85, 0.03};
    i.gain = gain;
    i.gate = 0.85;
    return i;
}

Instrument sawBass(double gain, double cutoff) {
    Instrument i;
    i.wave = Wave::Saw;
    i.env = {0.003, 0.1, 0.6, 0.03};
    i.gain = gain;
    i.cutoff = cutoff;
    i.detuneCents = 7.0;
    i.gate = 0.8;
    return i;
}

Instrument sawPad(double gain, double cutoff) {
    Instrument i;
    i.wave = Wave::Saw;
    i.env = {0.12, 0.4, 0.75, 0.35};
    i.gain = gain;
    i.cutoff = cutoff;
    i.detuneCents = 9.0;
    i.echo = 0.15;
    i.gate = 1.0;
    return i;
}

// ---- pv: the play tune, 152 BPM ---------------------------------------------
// A four-bar intro (16 beats), then a body of 64 bars (about 101 s) that
// repeats for ever. The game jumps back to 8.108 s, which lies 4.54 beats
// into the body; so the file runs on past the body's end by the same 1.792 s,
// and that tail is the body's own start again. Every repeat is then a whole
// 256 beats and the beat grid from 0.0 s never breaks.

constexpr int PvBpm = 152;
constexpr double PvLoopStart = 8.108;
constexpr int PvIntroBeats = 16;
constexpr int PvBodyBeats = 256;
const std::int64_t PvBodyStart = framesOf(beats(PvIntroBeats, PvBpm));
const std::int64_t PvBodyFrames = framesOf(beats(PvBodyBeats, PvBpm));
const std::int64_t PvLoopFrame = framesOf(PvLoopStart);
const std::int64_t PvFrames = PvLoopFrame + PvBodyFrames;

const char* PvMelodyA =
    "a4 - c5 e5 - d5 c5 d5   e5 - - c5 - a4 c5 -   d5 - b4 g4 - b4 d5 g5   e5 - - - b4 - - - "
    "a4 - c5 e5 - d5 c5 d5   e5 - f5 g5 - a5 g5 f5  g5 - f5 e5 - d5 - b4   g#4 - b4 - e5 - d5 - ";
const char* PvMelodyB =
    "c6 - a5 - f5 - a5 c6    b5 - g5 - d5 - g5 b5   b5 - g5 e5 - g5 b5 -   c6 - b5 a5 - e5 - - "
    "d5 f5 a5 - d6 - c6 a5   b5 - d6 - b5 g5 - d5   e5 g5 c6 - e6 - d6 c6  b5 - g#5 - e5 - b4 - ";
const char* PvMelodyC =
    "d5 - - - f5 - a5 -      g5 - - - e5 - b4 -     c5 - - - f5 - a5 -     g5 - - - - - d5 - "
    "a5 - - - f5 - d6 -      b5 - - - g5 - e5 -     f5 - a5 - c6 - f6 -    e6 - - - g#5 - b5 - ";

const char* PvChordsA = "Am F G Em Am F G E";
const char* PvChordsB = "F G Em Am Dm G C E";
const char* PvChordsC = "Dm Em F G Dm Em F E";

const char* PvDrive = "k . h . k+s . h . k . h . k+s . h . ";
const char* PvDriveOpen = "k . o . k+s . h . k . o . k+s . h h ";
const char* PvFill = "k . h . k+s . h . s . s s S . S S ";
const char* PvFillToms = "k . h . k+s . h . m . m t . t S S ";
const char* PvHalf = "k . h . h . h . s . h . h . h . ";
const char* PvRoll = "s . s . s . s . s s s s S S S S ";

// `count` bars of a drum bar ending on `last`; a bar's second half changes
// every other bar (a kick pushed, a hat opened, a ghost snare), so no bar is
// heard more than twice running.
std::string bars(const char* bar, int count, const char* last) {
    const auto hits = words(bar);
    std::string out;
    for (int b = 0; b + 1 < count; ++b) {
        std::vector<std::string> one = hits;
        const std::size_t n = one.size();
        if (n == 16 && b % 2 == 1) {
            const int turn = (b / 2) % 3;
            if (turn == 0 && one[11] == ".") one[11] = "k";
            if (turn == 1 && one[14] == "h") one[14] = "o";
            if (turn == 2 && one[13] == ".") one[13] = "s";
        }
        for (const auto& h : one) {
            out += ' ';
            out += h;
        }
    }
    return out + " " + last;
}

// The second half of the body: a new tune (E) over its own chords, the B part
// under a slow counter-line (F), a second breakdown (G) and the new tune an
// octave up to close (H), ending on E to lead back into the A minor of A.
const char* PvMelodyE =
    "d5 - f5 a5 - f5 e5 d5   b4 - d5 g5 - f5 e5 d5   e5 - g5 c6 - b5 a5 g5   a5 - - - e5 - c5 - "
    "f5 - a5 d6 - c6 a5 f5   a5 - c6 f6 - e6 d6 c6   b5 - g#5 e5 - g#5 b5 d6  e6 - - - b5 - g#5 - ";
const char* PvCounterF =
    "a4 - - - c5 - - -   b4 - - - d5 - - -   g4 - - - b4 - - -   c5 - - - e5 - - - "
    "f4 - - - a4 - - -   g4 - - - b4 - d5 -  e5 - - - c5 - - -   b4 - - - g#4 - - - ";
const char* PvMelodyG =
    "e5 - - - - - a5 -   a5 - - - g5 - f5 -   e5 - - - - - c5 -   d5 - - - - - - - "
    "e5 - - - - - a5 -   c6 - - - b5 - a5 -   g#5 - - - - - b5 -  e5 - - - - - - - ";
const char* PvChordsE = "Dm G C Am Dm F E E";
const char* PvChordsG = "Am F C G Am F E E";

// The play tune's voices: driving and bright. A detuned saw lead whose filter
// snaps open on each note, a square an octave under it on the right, saw
// plucks on the left, a biting filtered saw bass over a sine sub, a wide pad.
struct PvBand {
    Instrument lead;
    Instrument lead2;
    Instrument pluck;
    Instrument bass;
    Instrument sub;
    Instrument pad;
};

PvBand pvBand() {
    PvBand b;
    b.lead.wave = Wave::Saw;
    b.lead.env = {0.004, 0.2, 0.7, 0.08};
    b.lead.gain = 0.24;
    b.lead.detuneCents = 11.0;
    b.lead.spread = 0.7;
    b.lead.cutoff = 3600.0;
    b.lead.filterSweep = 1.8;
    b.lead.filterDecay = 0.12;
    b.lead.vibratoDepth = 0.15;
    b.lead.vibratoRate = 5.8;
    b.lead.vibratoDelay = 0.22;
    b.lead.echo = 0.22;
    b.lead.reverb = 0.2;
    b.lead.gate = 0.95;
    b.lead2 = leadPulse(0.5, 0.08, 0.6, 0.15);
    b.lead2.reverb = 0.25;
    b.pluck.wave = Wave::Saw;
    b.pluck.env = {0.002, 0.12, 0.15, 0.05};
    b.pluck.gain = 0.12;
    b.pluck.pan = -0.6;
    b.pluck.detuneCents = 8.0;
    b.pluck.spread = 0.5;
    b.pluck.cutoff = 1300.0;
    b.pluck.filterSweep = 5.0;
    b.pluck.filterDecay = 0.05;
    b.pluck.echo = 0.35;
    b.pluck.reverb = 0.2;
    b.pluck.gate = 0.8;
    b.bass = sawBass(0.18, 1000.0);
    b.bass.filterSweep = 2.5;
    b.bass.filterDecay = 0.07;
    b.sub.wave = Wave::Sine;
    b.sub.env = {0.004, 0.1, 0.9, 0.04};
    b.sub.gain = 0.06;
    b.sub.gate = 0.85;
    b.pad = sawPad(0.07, 1500.0);
    b.pad.spread = 1.0;
    b.pad.detuneCents = 14.0;
    b.pad.reverb = 0.4;
    return b;
}

// The room and the kit's spread, the same for the intro and the body so the
// two join without a change of space.
void pvRoom(Score& s) {
    s.setRoom({0.5, 0.45, 0.45});
    s.setDrumRoom(0.12, 1.6);
}

Stereo pvIntro() {
    Score s(PvBpm);
    pvRoom(s);
    const PvBand band = pvBand();
    Instrument introPluck = band.pluck;
    introPluck.gain = 0.2;
    introPluck.env.sustain = 0.4;
    s.notes(introPluck, 0.25, arp("Am Am F G", 4, "0 1 2 3 2 1 0 1 2 3 4 3 2 1 2 3", 16), 0);
    s.notes(band.pad, 4.0, pad("Am Am", 4, 1), 0);
    s.notes(band.bass, 0.5, bassLine("F G", "R O R O R O R O"), 8);
    s.notes(band.sub, 1.0, bassLine("F G", "R R R R"), 8);
    s.drums(0.25, repeat("h . h . h . h . h . h . h . h . ", 1), 4, 0.7);
    s.drums(0.25, "k . h . k . h . k . h . k . h . ", 8);
    s.drums(0.25, "k . s . k . s . s s s s S S S S ", 12);
    s.notes(band.lead, 0.5, ". . . . . . . .  . . . . e5 d5 c5 b4", 8);
    return s.render(static_cast<std::size_t>(PvBodyStart + framesOf(2.5)), false);
}

// One eight-bar part of the body.
struct PvPart {
    std::string melody;
    std::string second;  // the second voice's line ("" for none)
    const char* chords;
    const char* arpOrder;
    double bassStep;
    const char* bassFigure;
    const char* drive;  // the drum bar, played seven times before the fill
    const char* fill;
};

void pvPart(Score& s, const PvBand& band, const PvPart& part, double at) {
    s.notes(band.lead, 0.5, part.melody, at);
    if (!part.second.empty()) {
        s.notes(band.lead2, 0.5, part.second, at);
    }
    s.notes(band.pluck, 0.25, arp(part.chords, 4, part.arpOrder, 16), at);
    s.notes(band.bass, part.bassStep, bassLine(part.chords, part.bassFigure), at);
    s.notes(band.sub, 1.0, bassLine(part.chords, "R R R R"), at);
    s.drums(0.25, "c+K", at);
    s.drums(0.25, bars(part.drive, 8, part.fill), at);
}

// A breakdown: a slow tune over the pad, sparse plucks and half-time drums.
void pvBreak(Score& s, const PvBand& band, const char* melody, const char* chords, double at) {
    Instrument soft = band.lead;
    soft.gain = 0.15;
    soft.cutoff = 1800.0;
    soft.env = {0.03, 0.3, 0.7, 0.25};
    soft.reverb = 0.4;
    s.notes(soft, 0.5, melody, at);
    s.notes(band.pad, 4.0, pad(chords, 4, 1), at);
    s.notes(band.pluck, 0.25, arp(chords, 5, "0 . 1 . 2 . 1 . 0 . 1 . 2 . 3 .", 16), at);
    s.notes(band.bass, 1.0, bassLine(chords, "R - R O"), at);
    s.notes(band.sub, 2.0, bassLine(chords, "R R"), at);
    s.drums(0.25, "c", at);
    s.drums(0.25, bars(PvHalf, 8, PvRoll), at);
}

Stereo pvBody() {
    Score s(PvBpm);
    pvRoom(s);
    const PvBand band = pvBand();
    // The plucks change their figure with each part: running sixteenths,
    // a syncopated three-against-two, legato eighths, a rising run and a
    // falling one with gaps.
    const char* order = "0 1 2 3 2 1 0 1 2 3 2 1 0 1 2 3";
    const char* orderSkip = "0 . 2 1 . 3 2 . 0 . 2 1 . 3 2 .";
    const char* orderEights = "0 - 2 - 1 - 3 - 0 - 2 - 4 - 3 -";
    const char* orderUp = "0 1 2 3 4 3 2 1 0 1 2 3 4 5 4 3";
    const char* orderDown = "5 4 3 2 . 1 . 2 3 2 1 0 . 1 2 .";
    const char* bassEights = "R O R O R O R O";
    const char* bassSkip = "R . R R O . R R R . R R O . O R";
    // First half: A, B, the breakdown C, and A an octave up over itself.
    pvPart(s, band, {PvMelodyA, "", PvChordsA, order, 0.5, bassEights, PvDrive, PvFill}, 0);
    pvPart(s, band,
           {PvMelodyB, transpose(PvMelodyB, -12), PvChordsB, orderSkip, 0.5, "R - R O - R O R",
            PvDriveOpen, PvFillToms},
           32);
    pvBreak(s, band, PvMelodyC, PvChordsC, 64);
    pvPart(s, band,
           {transpose(PvMelodyA, 12), PvMelodyA, PvChordsA, orderEights, 0.25, bassSkip,
            PvDriveOpen, PvFill},
           96);
    // Second half: the new tune, B under a counter-line, a second breakdown,
    // and the new tune high to close.
    pvPart(s, band, {PvMelodyE, "", PvChordsE, orderUp, 0.5, bassEights, PvDrive, PvFill}, 128);
    pvPart(s, band,
           {PvMelodyB, PvCounterF, PvChordsB, orderDown, 0.25, bassSkip, PvDrive, PvFillToms}, 160);
    pvBreak(s, band, PvMelodyG, PvChordsG, 192);
    pvPart(s, band,
           {transpose(PvMelodyE, 12), PvMelodyE, PvChordsE, order, 0.25, bassSkip, PvDriveOpen,
            PvFill},
           224);
    return s.render(static_cast<std::size_t>(PvBodyFrames), true);
}

Stereo pv() {
    Stereo out(static_cast<std::size_t>(PvFrames));
    const Stereo intro = pvIntro();
    // The intro's tail dies away under the body well before the loop start, so
    // nothing of it is heard at 8.108 s that the end of the body would not bring.
    const double fadeFrom = PvLoopStart - 0.8;
    const double fadeTo = PvLoopStart - 0.1;
    for (std::size_t i = 0; i < intro.frames() && i < out.frames(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double k = t < fadeFrom  ? 1.0
                         : t >= fadeTo ? 0.0
                                       : (fadeTo - t) / (fadeTo - fadeFrom);
        out.left[i] += intro.left[i] * k;
        out.right[i] += intro.right[i] * k;
    }
    const Stereo body = pvBody();
    for (auto i = static_cast<std::size_t>(PvBodyStart); i < out.frames(); ++i) {
        const std::size_t j = (i - static_cast<std::size_t>(PvBodyStart)) % body.frames();
        out.left[i] += body.left[j];
        out.right[i] += body.right[j];
    }
    return out;
}

// ---- satsui: after the goal, 173 BPM, D minor, plays once ------------------

constexpr int SatsuiBpm = 173;
constexpr int SatsuiBars = 92;
const std::int64_t SatsuiFrames = framesOf(beats(SatsuiBars * 4, SatsuiBpm) + 2.0);

const char* SatsuiMelodyA =
    "d5 - a4 d5 - e5 f5 -    e5 d5 c5 - a4 - c5 d5   f5 - d5 f5 - g5 a5 -   g5 f5 e5 - c5 - e5 g5 "
    "a5 - f5 a5 - bb5 a5 g5  f5 - e5 d5 - e5 f5 -    g5 - bb5 - d6 - c6 bb5 a5 - - c#6 - - e6 - ";
const char* SatsuiMelodyB =
    "d6 - - c6 bb5 - a5 -    g5 - e5 - c5 - e5 g5    c6 - - b5 a5 - e5 -    f5 - a5 - d6 - - - "
    "bb5 - a5 g5 - d5 g5 bb5 c6 - bb5 a5 - g5 - e5   f5 - a5 c6 - f6 - c6   c#6 - a5 - e5 - c#5 "
    "e5 ";
const char* SatsuiChordsA = "Dm Dm Bb C Dm Dm Gm A";
const char* SatsuiChordsB = "Bb C Am Dm Gm C F A";
const char* SatsuiMelodyC =
    "g5 - d5 g5 - a5 bb5 -   a5 g5 f5 - d5 - - -     f5 - d5 f5 - g5 a5 -   g5 f5 e5 - d5 - - - "
    "eb5 - g5 bb5 - g5 eb5 - f5 - a5 c6 - a5 f5 -    e5 - a5 c#6 - e6 - -   c#6 - - - a5 - e5 - ";
const char* SatsuiChordsC = "Gm Gm Dm Dm Eb F A A";
const char* SatsuiChordsBreak = "Bb C Dm Dm Bb C A A";

const char* SatsuiDrive = "K . h k S . h . K . h k S . h h ";
const char* SatsuiDriveOpen = "K . o k S . h k K . o k S . h h ";
const char* SatsuiFill = "K . h k S . h . s s S s S S S S ";
const char* SatsuiFillToms = "K . h k S . h . m m m t t t S S ";
const char* SatsuiHalf = "K . h . h . h . S . h . h . h . ";

// The voices of the tune after the goal: intense and hard. An overdriven
// square lead doubled wide, a driven saw an octave under it on the right,
// fast narrow-pulse arpeggios on the left, a growling driven pulse bass (an
// octave up in the tunes, over the triangle sub that keeps the root), in a
// tight room.
Instrument satsuiLead() {
    Instrument i = leadPulse(0.5, 0.15, 0.0, 0.2);
    i.detuneCents = 7.0;
    i.spread = 0.6;
    i.drive = 2.5;
    i.cutoff = 4200.0;
    i.filterSweep = 1.0;
    i.filterDecay = 0.08;
    i.reverb = 0.15;
    return i;
}

Instrument satsuiLead2() {
    Instrument i = leadPulse(0.5, 0.08, 0.55, 0.2);
    i.wave = Wave::Saw;
    i.drive = 1.8;
    i.cutoff = 3000.0;
    i.reverb = 0.15;
    return i;
}

Instrument satsuiArps() {
    Instrument i = arpPulse(0.075, -0.55);
    i.duty = 0.25;
    i.detuneCents = 6.0;
    i.spread = 0.6;
    i.reverb = 0.1;
    return i;
}

Instrument satsuiBass() {
    Instrument i;
    i.wave = Wave::Pulse;
    i.duty = 0.3;
    i.env = {0.002, 0.08, 0.6, 0.03};
    i.gain = 0.22;
    i.cutoff = 1100.0;
    i.filterSweep = 3.0;
    i.filterDecay = 0.05;
    i.drive = 1.6;
    i.gate = 0.8;
    return i;
}

struct SatsuiBand {
    Instrument lead = satsuiLead();
    Instrument lead2 = satsuiLead2();
    Instrument arps = satsuiArps();
    Instrument bass = satsuiBass();
    Instrument sub = triangleBass(0.1);
};

// One eight-bar part: a tune over its chords with its own arpeggio and bass.
struct SatsuiPart {
    const char* melody;
    const char* chords;
    const char* arpOrder;
    double bassStep;
    const char* bassFigure;
};

const SatsuiPart SatsuiA = {SatsuiMelodyA, SatsuiChordsA, "0 1 2 3 0 1 2 3 0 1 2 3 2 1 2 3", 0.5,
                            "R R O R R O R O"};
const SatsuiPart SatsuiB = {SatsuiMelodyB, SatsuiChordsB, "0 2 1 3 0 2 1 3 0 2 1 3 0 2 1 3", 0.25,
                            "R . R R O . R R R . R R O . O R"};
const SatsuiPart SatsuiC = {SatsuiMelodyC, SatsuiChordsC, "0 . 1 2 . 3 2 1 0 . 1 2 . 3 4 3", 0.5,
                            "R R O R R O R O"};

// Lays a part from beat `at`; played high, the tune goes up an octave and the
// second voice takes its first line.
void satsuiPart(Score& s, const SatsuiBand& band, const SatsuiPart& part, double at, bool high) {
    s.notes(band.lead, 0.5, high ? transpose(part.melody, 12) : part.melody, at);
    s.notes(band.lead2, 0.5, transpose(part.melody, high ? 0 : -12), at);
    // Played high, the arpeggio climbs an octave further and turns back.
    s.notes(band.arps, 0.25,
            arp(part.chords, 4, high ? "0 1 2 3 4 5 4 3 2 1 2 3 4 5 6 5" : part.arpOrder, 16), at);
    s.notes(band.bass, part.bassStep, transpose(bassLine(part.chords, part.bassFigure), 12), at);
    s.notes(band.sub, 1.0, bassLine(part.chords, "R R R R"), at);
    s.drums(0.25, "c", at);
    s.drums(0.25, bars(high ? SatsuiDriveOpen : SatsuiDrive, 8, high ? SatsuiFillToms : SatsuiFill),
            at);
}

// Intro, 4 bars: the riff alone, then hats, then kicks under a snare roll.
void satsuiIntro(Score& s, const SatsuiBand& band, double at) {
    s.notes(band.bass, 0.25, bassLine("Dm Dm Dm Dm", "R R O R R O R R O R R O R O R O"), at);
    s.notes(band.sub, 1.0, bassLine("Dm Dm Dm Dm", "R R R R"), at);
    s.drums(0.25, "h h h h h h h h h h h h h h h h K . h . K . h . K . h . K . h . ", at + 8);
    s.drums(0.25, "s . s . s . s . s s s s S S S S ", at + 12);
}

// A four-bar drum break on the riff, then 8 bars of breakdown: pad and
// arpeggio over half-time drums.
void satsuiBreak(Score& s, const SatsuiBand& band, double at) {
    s.notes(band.bass, 0.25, bassLine("Dm Dm Dm A", "R R O R R O R R O R R O R O R O"), at);
    s.drums(0.25, bars("K . s K . s K . S . s . K K S . ", 4, "S s s S s s S s S S S S S S S S "),
            at);
    at += 16;
    s.notes(sawPad(0.08, 1800.0), 4.0, pad(SatsuiChordsBreak, 4, 1), at);
    s.notes(band.arps, 0.25, arp(SatsuiChordsBreak, 5, "0 1 2 1 0 1 2 1 0 1 2 1 0 1 2 1", 16), at);
    s.notes(leadPulse(0.5, 0.13, 0.0, 0.35), 1.0,
            "d5 - f5 - e5 - g5 - f5 - a5 - - - d6 - c6 - bb5 - a5 - g5 - e5 - c#5 - e5 - - - ", at);
    s.notes(band.sub, 2.0, bassLine(SatsuiChordsBreak, "R R"), at);
    s.drums(0.25, bars(SatsuiHalf, 8, "s . s . s . s . s s s s S S S S "), at);
}

// Climax, 16 bars: the first tune high over a running arpeggio lead, then the
// second tune high, whose last bar (A) leads into the closing chord.
void satsuiClimax(Score& s, const SatsuiBand& band, double at) {
    s.notes(band.lead2, 0.5, transpose(SatsuiMelodyA, 12), at);
    s.notes(leadPulse(0.25, 0.12, -0.2, 0.15), 0.25,
            arp(SatsuiChordsA, 5, "0 1 2 3 2 1 0 1 2 3 2 1 0 1 2 3", 16), at);
    s.notes(band.bass, 0.25,
            transpose(bassLine(SatsuiChordsA, "R R O R R O R R O R R O R O R O"), 12), at);
    s.notes(band.sub, 1.0, bassLine(SatsuiChordsA, "R R R R"), at);
    s.drums(0.25, "c", at);
    s.drums(0.25, bars(SatsuiDriveOpen, 8, SatsuiFill), at);
    satsuiPart(s, band, SatsuiB, at + 32, true);
}

// The closing chord: D minor struck with a crash, the tune's keynote held high
// over it, ringing for four bars.
void satsuiCadence(Score& s, const SatsuiBand& band, double at) {
    s.notes(band.lead, 0.5, "d6! - - - - - - - - - - - - - - -", at);
    s.notes(band.lead2, 0.5, "a5 - - - - - - - f5 - - - - - - -", at);
    s.notes(band.sub, 8.0, "d2", at);
    s.drums(0.25, "C+K", at);
    Instrument ring = sawPad(0.09, 2200.0);
    ring.env = {0.005, 0.3, 0.6, 1.6};
    s.notes(ring, 8.0, pad("Dm", 4, 1), at);
}

// The outro, heard under the game's fade: the opening riff comes back softly
// over hats for four bars, then a last D minor lands at bar 86 (119.3 s),
// while the fade still leaves it two thirds of its level, and rings on to the
// end of the file, so the tune never stops dead inside the fade.
constexpr int SatsuiCadenceBar = 80;
constexpr int SatsuiFinalBar = 86;

void satsuiOutro(Score& s, const SatsuiBand& band, double at) {
    Instrument bass = band.bass;
    bass.gain *= 0.7;
    Instrument arps = band.arps;
    arps.gain *= 0.8;
    const char* chords = "Dm Dm Bb C";
    s.notes(bass, 0.25, bassLine(chords, "R . O R . O R . O R . O R . R ."), at + 8);
    s.notes(arps, 0.25, arp(chords, 5, "0 . 1 . 2 . 1 . 0 . 1 . 2 . 3 .", 16), at + 8);
    s.notes(sawPad(0.06, 1400.0), 4.0, pad(chords, 4, 1), at + 8);
    s.notes(band.sub, 4.0, bassLine(chords, "R"), at + 8);
    s.drums(0.25, repeat("h . h . h . h . h . h . h . h . ", 4), at + 8, 0.6);
    s.drums(0.25, repeat("k . . . . . . . k . . . . . . . ", 4), at + 8, 0.5);
    const double last = (SatsuiFinalBar - SatsuiCadenceBar) * 4 + at;
    // Held four bars, then let go over about five seconds.
    Instrument ring = sawPad(0.1, 1800.0);
    ring.env = {0.005, 0.5, 0.6, 5.0};
    s.notes(ring, 4.0, "d4+f4+a4+d5 - - -", last);
    Instrument bell = leadPulse(0.25, 0.06, -0.3, 0.3);
    bell.env = {0.003, 0.8, 0.0, 0.5};
    s.notes(bell, 1.0, "d6 a5 f5 d5 a4 - - - - - - - - - - -", last);
    s.notes(band.sub, 4.0, "d2 - -", last);
    s.drums(0.25, "c+k", last, 0.6);
}

// Intro 4 bars; A, A high, B, B high (32); break and breakdown (12); C, C high
// (16); the climax (16), closing on D minor at bar 80 (111.0 s), before the
// game's fade at 115.5 s; then the outro under the fade.
const double SatsuiCadenceAt = beats(SatsuiCadenceBar * 4, SatsuiBpm);
const double SatsuiFinalChordAt = beats(SatsuiFinalBar * 4, SatsuiBpm);

Stereo satsui() {
    Score s(SatsuiBpm);
    s.setRoom({0.3, 0.5, 0.35});
    s.setDrumRoom(0.1, 1.6);
    const SatsuiBand band;
    satsuiIntro(s, band, 0);
    double b = 16;
    for (const SatsuiPart* part : {&SatsuiA, &SatsuiB}) {
        satsuiPart(s, band, *part, b, false);
        satsuiPart(s, band, *part, b + 32, true);
        b += 64;
    }
    satsuiBreak(s, band, b);
    b += 48;
    satsuiPart(s, band, SatsuiC, b, false);
    satsuiPart(s, band, SatsuiC, b + 32, true);
    b += 64;
    satsuiClimax(s, band, b);
    b += 64;
    satsuiCadence(s, band, b);
    satsuiOutro(s, band, b);
    return s.render(static_cast<std::size_t>(SatsuiFrames), false);
}

// ---- option: the menus, 115 BPM, F major, loops from the start -------------
// It plays through the menus, the ranking and the whole name entry, so it runs
// 64 bars (about 134 s) before it repeats: A, then B, a new tune over its own
// chords, then A and B again with the voices changed round.

constexpr int OptionBpm = 115;
constexpr int OptionBars = 64;
const std::int64_t OptionFrames = framesOf(beats(OptionBars * 4, OptionBpm));

// Two chords a bar.
const char* OptionChords = "Fmaj7 Fmaj7 Em7 A7 Dm7 Dm7 Cm7 F7 Bbmaj7 Bbmaj7 Am7 Am7 Gm7 Gm7 C7 C7 ";
const char* OptionMelody =
    "a5 - - g5 a5 - c6 -   g5 - e5 - c#5 - e5 -   f5 - e5 f5 - - a5 -   g5 - eb5 - f5 - a5 - "
    "d6 - - c6 a5 - f5 -   e5 - g5 - c6 - - -     bb5 - a5 - g5 - f5 -  e5 - g5 - bb5 - - - "
    "a5 - c6 - e6 - - c6   d6 - b5 - c#6 - a5 -   f5 - a5 - c6 - - -    bb5 - g5 - a5 - eb5 - "
    "d5 - f5 - a5 - - -    g5 - e5 - c5 - - -     d5 - f5 - bb5 - a5 -  g5 - - - e5 - c5 - ";
// The second tune: from the subdominant, through the relative minor, back
// home by way of D7 and Gm7, and on C7 into the first again.
const char* OptionChordsB = "Bbmaj7 Bbmaj7 C7 C7 Am7 Am7 Dm7 Dm7 Gm7 Gm7 C7 C7 Fmaj7 Fmaj7 Dm7 D7 "
                            "Gm7 Gm7 Am7 Am7 Bbmaj7 Bbmaj7 Am7 D7 Gm7 Gm7 C7 C7 Fmaj7 Fmaj7 C7 C7 ";
const char* OptionMelodyB =
    "d6 - - - c6 - a5 -    bb5 - - - g5 - e5 -    c6 - - a5 e5 - g5 -    f5 - - - - - a5 - "
    "bb5 - a5 - g5 - d5 -  e5 - g5 - bb5 - c6 -   a5 - - - - - c6 -      d6 - c6 - a5 - f#5 - "
    "g5 - bb5 - d6 - - -   c6 - - a5 - - e5 -     f5 - a5 - d6 - - c6    c6 - a5 - f#5 - a5 - "
    "bb5 - - - a5 - g5 -   e5 - - - g5 - bb5 -    a5 - - - - - - -       g5 - e5 - c5 - e5 - ";

// The option tune's voices: relaxed and round. A soft triangle lead with a
// slow vibrato over a dark detuned saw an octave under it, an electric piano
// (a struck sine tine) on the left, a plucked round bass, small bells on the
// right, a soft kit in a larger room.
struct OptionBand {
    Instrument lead;
    Instrument layer;
    Instrument keys;
    Instrument bass;
    Instrument bells;
};

OptionBand optionBand() {
    OptionBand b;
    b.lead.wave = Wave::Triangle;
    b.lead.env = {0.04, 0.3, 0.75, 0.18};
    b.lead.gain = 0.2;
    b.lead.pan = 0.25;
    b.lead.cutoff = 2600.0;
    b.lead.vibratoDepth = 0.15;
    b.lead.vibratoRate = 5.0;
    b.lead.vibratoDelay = 0.25;
    b.lead.echo = 0.3;
    b.lead.reverb = 0.35;
    b.lead.gate = 0.95;
    b.layer = b.lead;
    b.layer.wave = Wave::Saw;
    b.layer.detuneCents = 10.0;
    b.layer.spread = 0.8;
    b.layer.cutoff = 1400.0;
    b.layer.gain = 0.06;
    b.layer.env = {0.08, 0.4, 0.7, 0.25};
    b.keys.wave = Wave::Sine;
    b.keys.fmRatio = 1.0;
    b.keys.fmIndex = 1.8;
    b.keys.fmDecay = 0.25;
    b.keys.env = {0.003, 0.6, 0.25, 0.3};
    b.keys.gain = 0.09;
    b.keys.pan = -0.6;
    b.keys.reverb = 0.3;
    b.keys.gate = 0.9;
    b.bass.wave = Wave::Sine;
    b.bass.fmRatio = 1.0;
    b.bass.fmIndex = 0.8;
    b.bass.fmDecay = 0.08;
    b.bass.env = {0.005, 0.3, 0.6, 0.08};
    b.bass.gain = 0.24;
    b.bass.gate = 0.7;
    b.bells.wave = Wave::Sine;
    b.bells.fmRatio = 3.5;
    b.bells.fmIndex = 1.2;
    b.bells.fmDecay = 0.1;
    b.bells.env = {0.002, 0.2, 0.2, 0.15};
    b.bells.gain = 0.06;
    b.bells.pan = 0.65;
    b.bells.echo = 0.3;
    b.bells.reverb = 0.3;
    b.bells.gate = 0.8;
    return b;
}

// One 16-bar section: each has its own keys rhythm, bass figure, bell pattern
// and drum bar, and its eighth bar and last bar end in a fill.
struct OptionSection {
    const char* chords;  // 32, two a bar
    std::string melody;
    std::string counter;  // the layer's line ("" for none)
    const char* keys;     // the electric piano's rhythm over each chord
    const char* bass;
    const char* bells;
    const char* groove;  // one bar of drums at eighths
    const char* fill;
};

void optionSection(Score& s, const OptionBand& band, const OptionSection& part, double at) {
    s.notes(band.lead, 0.5, part.melody, at);
    if (!part.counter.empty()) {
        s.notes(band.layer, 0.5, part.counter, at);
    }
    s.notes(band.keys, 0.5, stabs(part.chords, 4, part.keys), at);
    s.notes(band.bass, 0.5, bassLine(part.chords, part.bass), at);
    s.notes(band.bells, 0.25, arp(part.chords, 5, part.bells, 8), at);
    const std::string half = repeat(part.groove, 7) + " " + part.fill;
    s.drums(0.5, half + half, at, 0.45);
    s.drums(0.5, repeat(". . p . . . p . ", 16), at, 0.22);
}

Stereo option() {
    Score s(OptionBpm);
    s.setRoom({0.6, 0.35, 0.65});
    s.setDrumRoom(0.15, 1.5);
    const OptionBand band = optionBand();
    const std::string chordsA = repeat(OptionChords, 2);
    const OptionSection a = {chordsA.c_str(),    OptionMelody,      "",
                             ". . x .",          "R - F -",         "0 . 1 . 2 . 3 . ",
                             "k h . h . k . h ", "k h . h s . s s "};
    const OptionSection b = {OptionChordsB,      OptionMelodyB,     "",
                             "x . . x",          "R - O F",         "3 . 2 . 1 . 0 . ",
                             "k . o . s . h h ", "k . t . m . s s "};
    OptionSection a2 = a;
    a2.counter = transpose(OptionMelody, -12);
    a2.keys = "x - . x";
    a2.bass = "R . F R";
    a2.bells = "0 1 2 3 4 3 2 1 ";
    a2.groove = "k h s h k k s h ";
    OptionSection b2 = b;
    b2.counter = transpose(OptionMelodyB, -12);
    b2.bells = "0 2 1 3 0 2 1 3 ";
    b2.groove = "k h s h k . s o ";
    b2.fill = "k . t t m m S S ";
    double at = 0.0;
    const OptionSection* const order[] = {&a, &b, &a2, &b2};
    for (const OptionSection* part : order) {
        optionSection(s, band, *part, at);
        at += 64.0;
    }
    return s.render(static_cast<std::size_t>(OptionFrames), true, 0.75, 0.3);
}

// ---- ED: the warm ending, 75 BPM, C major, plays once ----------------------

constexpr int EdBpm = 75;
constexpr int EdBars = 28;
const std::int64_t EdFrames = framesOf(beats(EdBars * 4, EdBpm) + 2.4);

const char* EdChordsA = "C G/B Am Em/G F C/E Dm7 G";
const char* EdChordsB = "F G Em Am Dm G C G";
const char* EdMelodyA =
    "e5 - - - d5 - c5 -   d5 - - - g4 - - -   c5 - - - b4 - c5 -   e5 - d5 - b4 - g4 - "
    "a4 - c5 - f5 - - -   e5 - - - c5 - - -   d5 - e5 - f5 - a5 -  g5 - - - - - - - ";
const char* EdMelodyB =
    "a5 - - - g5 - f5 -   g5 - - - d5 - - -   g5 - - - e5 - b4 -   c5 - - - e5 - a5 - "
    "f5 - - - e5 - d5 -   d5 - - - g5 - f5 -  e5 - - - - - c5 -    d5 - f5 - g5 - b4 - ";

// The ending's voices: warm and slow. A soft detuned saw lead like a string
// section's first desk, a triangle line under it on the right, a celesta (a
// sine struck by its octave) on the left, wide slow strings, a round sine
// bass, all in a large warm room.
Stereo ed() {
    Score s(EdBpm);
    s.setRoom({0.8, 0.5, 0.65});
    s.setDrumRoom(0.2, 1.4);
    Instrument lead;
    lead.wave = Wave::Saw;
    lead.detuneCents = 8.0;
    lead.spread = 0.6;
    lead.cutoff = 1700.0;
    lead.env = {0.06, 0.4, 0.8, 0.35};
    lead.vibratoDepth = 0.12;
    lead.vibratoRate = 5.0;
    lead.vibratoDelay = 0.3;
    lead.gain = 0.14;
    lead.echo = 0.25;
    lead.reverb = 0.35;
    lead.gate = 0.95;
    Instrument lead2;
    lead2.wave = Wave::Triangle;
    lead2.env = {0.05, 0.4, 0.75, 0.3};
    lead2.gain = 0.09;
    lead2.pan = 0.55;
    lead2.reverb = 0.35;
    Instrument bell;
    bell.wave = Wave::Sine;
    bell.fmRatio = 2.0;
    bell.fmIndex = 1.0;
    bell.fmDecay = 0.4;
    bell.env = {0.002, 0.6, 0.0, 0.5};
    bell.gain = 0.11;
    bell.pan = -0.55;
    bell.echo = 0.35;
    bell.reverb = 0.3;
    bell.gate = 1.0;
    Instrument pads = sawPad(0.06, 1100.0);
    pads.detuneCents = 14.0;
    pads.spread = 1.0;
    pads.env = {0.5, 0.5, 0.85, 1.0};
    pads.reverb = 0.45;
    Instrument bass;
    bass.wave = Wave::Sine;
    bass.fmRatio = 1.0;
    bass.fmIndex = 0.4;
    bass.fmDecay = 0.15;
    bass.env = {0.01, 0.3, 0.8, 0.2};
    bass.gain = 0.16;
    const std::string bellOrder = "0 1 2 3 4 3 2 1";
    double b = 0;

    // Two bars of bells on the pad.
    s.notes(pads, 4.0, pad("Cmaj7 Fmaj7", 4, 1), b);
    s.notes(bell, 0.5, arp("Cmaj7 Fmaj7", 5, bellOrder, 8), b);
    s.notes(bass, 4.0, bassLine("Cmaj7 Fmaj7", "R"), b);
    b += 8;
    // A, then B with soft drums, then A again an octave up; the bells change
    // their figure each time, and the drums close each section with a fill.
    const auto section = [&](const char* chords, const char* melody, double at, int shift,
                             const char* bells, const char* groove) {
        s.notes(lead, 0.5, transpose(melody, shift), at);
        if (shift != 0) {
            s.notes(lead2, 0.5, melody, at);
        }
        s.notes(pads, 4.0, pad(chords, 4, 1), at);
        s.notes(bell, 0.5, arp(chords, 5, bells, 8), at);
        s.notes(bass, 1.0, bassLine(chords, "R - F O"), at);
        if (groove != nullptr) {
            s.drums(0.5, repeat(groove, 3) + " k . h . s . h h t . m . s s S S ", at, 0.4);
        }
    };
    section(EdChordsA, EdMelodyA, b, 0, bellOrder.c_str(), nullptr);
    section(EdChordsB, EdMelodyB, b + 32, 0, "0 - 2 - 1 - 3 -", "k . h . s . h h k . h k s . h . ");
    section(EdChordsA, EdMelodyA, b + 64, 12, "4 3 2 1 0 1 2 3",
            "k . o . s . h h k . h k s . o . ");
    b += 96;
    // Coda: F, then C held to the end.
    s.notes(lead, 0.5, "a5 - - - g5 - - -  c6 - - - - - - - ", b);
    s.notes(lead2, 0.5, "f5 - - - d5 - - -  e5 - - - - - - - ", b);
    Instrument last = pads;
    last.env.release = 2.2;
    s.notes(last, 4.0, pad("F C", 4, 1), b);
    s.notes(bell, 0.5, arp("F", 5, bellOrder, 8) + " c5+e5+g5+c6", b);
    s.notes(bass, 4.0, "f2 c2", b);
    s.drums(0.5, "k . h . s . h h c", b, 0.4);
    return s.render(static_cast<std::size_t>(EdFrames), false, 1.0, 0.35);
}

}  // namespace

const std::vector<TuneRecipe>& tuneRecipes() {
    static const std::vector<TuneRecipe> recipes = {
        {"pv.ogg", PvBpm, PvLoopStart, PvFrames, -16.0, pv, -1.0, -1.0, -1.0, 0},
        {"satsui.ogg", SatsuiBpm, -1.0, SatsuiFrames, -15.0, satsui, AfterGoalFadeStart,
         SatsuiCadenceAt, SatsuiFinalChordAt, 0},
        {"option.ogg", OptionBpm, 0.0, OptionFrames, -15.5, option, -1.0, -1.0, -1.0, 64},
        {"ED.ogg", EdBpm, -1.0, EdFrames, -16.5, ed, -1.0, -1.0, -1.0, 0},
    };
    return recipes;
}

}  // namespace qm::resgen
