// Note data for a tune and its rendering. A tune is laid out as patterns of
// tokens, one token per step:
//   notes:  "a4" "c#5" "eb3" (a chord joins notes with '+': "a3+c4+e4"),
//           '.' rest, '-' holds the note before one more step; a trailing '!'
//           accents a note, a trailing '?' plays it softly.
//   drums:  k kick, s snare, h closed hat, o open hat, c crash, t low tom,
//           m high tom, p clap; join with '+', capital letters accent; '.' rest.
// Every note and hit is played with a player's feel: the bar's strong beats
// a little louder than its off-beats, each four-bar phrase swelling to its
// middle, and small seeded slips of level and time, so no two are alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioFile.h"
#include "audio/Synth.h"

namespace qm::resgen {

// How one melodic voice sounds.
struct Instrument {
    Wave wave = Wave::Pulse;
    double duty = 0.5;
    Envelope env;
    double gain = 0.25;
    double pan = 0.0;            // -1 left to 1 right
    double detuneCents = 0.0;    // a second oscillator this far above; 0 for one
    double vibratoDepth = 0.0;   // semitones
    double vibratoRate = 5.5;    // Hz
    double vibratoDelay = 0.25;  // seconds before the vibrato sets in
    double slideFrom = 0.0;      // semitones the note starts away from its pitch
    double slideTime = 0.03;     // seconds the slide takes
    double cutoff = 0.0;         // low-pass in Hz; 0 leaves it open
    double echo = 0.0;           // share sent to the echo
    double gate = 0.92;          // share of its steps a note is held before release
    double spread = 0.0;  // with a detuned pair, how far apart (0 to 1) they sit left and right
    double filterSweep = 0.0;  // the low-pass opens this many times wider at the note's start...
    double filterDecay = 0.1;  // ...and closes back over about this many seconds
    double drive = 0.0;        // saturation before the envelope; 0 leaves the wave clean
    double fmRatio = 0.0;      // sine only: a modulator at this ratio of the pitch...
    double fmIndex = 0.0;      // ...this deep at the note's start...
    double fmDecay = 0.3;      // ...fading over about this many seconds (a struck tine)
    double reverb = 0.0;       // share sent to the room
};

// The room every tune is played in: a stereo reverb with its own tunings on
// each side, so its tail widens the image.
struct Room {
    double size = 0.0;     // 0 to 1: how long the tail is; 0 for no room
    double damping = 0.4;  // 0 to 1: how fast the tail darkens
    double level = 0.0;    // how loud the tail comes back
};

class Score {
public:
    explicit Score(int tempo) : bpm(tempo) {}

    double beatSeconds() const { return 60.0 / bpm; }

    // Lays `pattern` for `inst`, each token `step` beats long, from `beat` on.
    // Returns the beat just after the pattern.
    double notes(const Instrument& inst, double step, std::string_view pattern, double beat);

    // The room the tune plays in (none until set).
    void setRoom(const Room& r) { room = r; }
    // How much of each drum goes to the room, and how wide the kit is spread.
    void setDrumRoom(double share, double width) {
        drumReverb = share;
        drumWidth = width;
    }

    // Lays a drum pattern the same way, every hit scaled by `gain`.
    double drums(double step, std::string_view pattern, double beat, double gain = 1.0);

    // Renders into exactly `frames` frames. With `circular` set, whatever still
    // sounds past the end (releases, echoes) wraps round to the start, so the
    // result repeats without a seam; otherwise it is cut at the end.
    // The echo repeats every `echoBeats` beats, each time `echoFeedback` as loud.
    Stereo render(std::size_t frames, bool circular, double echoBeats = 0.75,
                  double echoFeedback = 0.35) const;

private:
    struct Note {
        std::size_t instrument;
        double start;  // seconds
        double held;   // seconds
        int midi;
        double velocity;
    };
    struct Hit {
        char drum;  // lower-case drum letter
        double start;
        double velocity;
    };

    // The level a note or hit at `beat` is played at, and how many seconds
    // off the grid it lands, for the `count`-th event laid.
    double feel(double beat, double velocity, std::size_t count) const;
    double slip(double beat, std::size_t count, double most) const;

    int bpm;
    Room room;
    double drumReverb = 0.0;
    double drumWidth = 1.0;
    std::vector<Instrument> instruments;
    std::vector<Note> events;
    std::vector<Hit> hits;
};

// Transposes every note of a pattern by `semitones`.
std::string transpose(std::string_view pattern, int semitones);

// MIDI number of a note name ("c#5" is 73; c4 is middle C) and back.
int noteNumber(std::string_view name);
std::string noteName(int midi);

// Repeats a pattern `times` times.
std::string repeat(std::string_view pattern, int times);

}  // namespace qm::resgen
