#include "audio/LevelChecks.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "audio/Measure.h"

namespace qm::resgen {

namespace {

// An explosion opens with a crack: its first 400 ms peak at least this many
// dB over their mean level...
constexpr double ExplosionCrest = 10.0;
// ...and the body after the crack (50 to 400 ms) dies away on its own, not
// held flat against a ceiling: its own peak stands this far over its level.
constexpr double ExplosionBodyCrest = 7.0;
// ...and, over the same 400 ms, it is at least this many LU louder than the
// play tune at the game's volumes, and louder than any alert by this much.
constexpr double ExplosionOverPlay = 6.0;
constexpr double ExplosionOverAlerts = 2.0;
// A warning's loudest 100 ms stands this many LU over the play tune.
constexpr double AlertOverPlay = 4.0;
// A call or warning keeps its loudness through a small speaker: it loses at
// most this much (loudest 400 ms, 150 Hz high-pass against the whole).
constexpr double AlertSpeakerLoss = 3.0;

const char* const Explosions[] = {"bomb.wav", "bomb1.wav", "strike1.wav"};
// The cues that warn of a coming explosion, give a life back or power up.
const char* const Warnings[] = {"pipi.wav", "coin07.wav", "power.wav"};

const EffectLevel& effect(const std::vector<EffectLevel>& effects, const std::string& file) {
    for (const auto& e : effects) {
        if (e.file == file) {
            return e;
        }
    }
    throw std::runtime_error("no effect " + file);
}

void checkExplosions(const std::vector<EffectLevel>& effects, double playTune) {
    for (const char* file : Explosions) {
        const EffectLevel& e = effect(effects, file);
        check(e.cracked, e.file + ": an explosion not built to its crest");
        check(e.crest >= ExplosionCrest,
              e.file + format(": crest %.1f dB over its first 400 ms, under %.0f (no crack)",
                              e.crest, ExplosionCrest));
        check(e.bodyCrest >= ExplosionBodyCrest,
              e.file +
                  format(": the body after the crack has a crest of only %.1f dB (under %.0f): "
                         "a block, not a blast dying away",
                         e.bodyCrest, ExplosionBodyCrest));
        check(e.momentary >= playTune + ExplosionOverPlay,
              e.file + format(": loudest 400 ms %.1f LUFS, not %.0f LU over the play tune's %.1f",
                              e.momentary, ExplosionOverPlay, playTune));
        check(e.loudness >= tierLoudness(Tier::Alert) + ExplosionOverAlerts,
              e.file + format(": %.1f LUFS, hardly over the alerts' %.1f", e.loudness,
                              tierLoudness(Tier::Alert)));
        // Through a laptop's speaker the explosions still stand over the play tune.
        check(e.speakerBand >= playTune,
              e.file + format(": above 150 Hz only %.1f LUFS, under the play tune's %.1f",
                              e.speakerBand, playTune));
    }
}

void checkAlerts(const std::vector<EffectLevel>& effects, double playTune) {
    for (const char* file : Warnings) {
        const EffectLevel& e = effect(effects, file);
        check(e.loudness >= playTune + AlertOverPlay,
              e.file + format(": %.1f LUFS, not %.0f LU over the play tune's %.1f", e.loudness,
                              AlertOverPlay, playTune));
    }
    for (const auto& e : effects) {
        if (e.tier == Tier::Alert) {
            check(e.momentary - e.speakerBand <= AlertSpeakerLoss,
                  e.file + format(": loses %.1f dB through a small speaker",
                                  e.momentary - e.speakerBand));
        }
    }
}

// The sword slash is the opening's loudest cue.
void checkSword(const std::vector<EffectLevel>& effects) {
    const EffectLevel& sword = effect(effects, "sword.wav");
    for (const auto& e : effects) {
        if (e.opening && e.file != sword.file) {
            const double inOpening =
                e.loudness - decibels(e.gameGain) + decibels(OpeningEffectGain);
            check(inOpening + 3.0 <= sword.loudness,
                  e.file + format(": %.1f LUFS in the opening, against the sword's %.1f", inOpening,
                                  sword.loudness));
        }
    }
}

}  // namespace

void check(bool ok, const std::string& what) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

std::string format(const char* pattern, double a, double b, double c) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

const TuneLevel& tune(const std::vector<TuneLevel>& tunes, const std::string& file) {
    for (const auto& t : tunes) {
        if (t.file == file) {
            return t;
        }
    }
    throw std::runtime_error("no tune " + file);
}

// The order the levels were set for, measured again on the files as written.
void checkEffectLevels(const std::vector<EffectLevel>& effects, double playTune) {
    std::printf("play tune at the game's volume: %.1f LUFS\n", playTune);
    for (const auto& e : effects) {
        std::printf("%-24s %5.1f LUFS loudest 100 ms (%+.1f LU over the play tune), %5.1f "
                    "loudest 400 ms (%+.1f), %5.1f above 150 Hz, crest %4.1f dB (body %4.1f)\n",
                    e.file.c_str(), e.loudness, e.loudness - playTune, e.momentary,
                    e.momentary - playTune, e.speakerBand, e.crest, e.bodyCrest);
        check(e.cracked || std::abs(e.loudness - tierLoudness(e.tier)) < 0.5,
              e.file + format(": %.1f LUFS, meant %.1f", e.loudness, tierLoudness(e.tier)));
    }
    checkExplosions(effects, playTune);
    checkAlerts(effects, playTune);
    checkSword(effects);
}

void checkTuneLevels(const std::vector<TuneLevel>& tunes) {

    for (const auto& t : tunes) {
        check(t.loudness >= -17.0 && t.loudness <= -14.0,
              t.file + format(": %.1f LUFS, outside -17 to -14", t.loudness));
        check(t.correlation <= 0.9,
              t.file + format(": nearly mono (L/R correlation %.2f)", t.correlation));
    }
    const double afterGoal = tune(tunes, "satsui.ogg").loudness;
    const double ending = tune(tunes, "ED.ogg").loudness;
    for (const auto& t : tunes) {
        check(t.file == "satsui.ogg" || t.loudness < afterGoal,
              t.file + ": as loud as the tune after the goal");
        check(t.file == "ED.ogg" || t.loudness > ending, t.file + ": as soft as the ending");
    }
}

}  // namespace qm::resgen
