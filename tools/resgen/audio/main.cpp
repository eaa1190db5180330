// Generates the effects, the tunes and the staff list under the resource
// folder, then reads every file back to prove it decodes at the right length.
//   resgen_audio <resDir> <previewDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <numbers>
#include <stdexcept>
#include <string>

#include "audio/AudioFile.h"
#include "audio/Effects.h"
#include "audio/LevelChecks.h"
#include "audio/Mastering.h"
#include "audio/Measure.h"
#include "audio/Preview.h"
#include "audio/StaffList.h"
#include "audio/Synth.h"
#include "audio/Tunes.h"

namespace {

using namespace qm::resgen;

constexpr double TuneQuality = 0.4;
// Nothing may reach full scale: a clipped sample is a click of its own.
constexpr double PeakCeiling = 0.97;
// Where an explosion's crack peaks.
constexpr double CrackPeak = 0.95;
// Vorbis rounds a waveform off its own way, and the decoded peaks stand above
// the written ones (by up to 2 dB on a hard downbeat). Every tune is checked
// once decoded, as the game plays it, against this ceiling in dBFS...
constexpr double DecodedPeakLimit = -1.0;
// ...and the written tune is held this far under full scale (-3.1 dBFS),
// which leaves the encoder its room.
constexpr double TuneCeiling = 0.7;
// A closing chord needs this many seconds before a fade to be heard landing;
// the outro under the fade lies at least this many LU under the whole tune.
constexpr double CadenceHeard = 2.0;
constexpr double OutroDrop = 3.0;
// A step this many times the sound's own 99th-percentile step is a click.
constexpr double ClickRatio = 12.0;
// ...and a burst of treble this many dB over the 20 ms either side of it.
constexpr double ClickSpike = 10.0;
// The tunes play at volume 1.0 under the main volume 0.8.
constexpr double TuneGameGain = 0.8;
// A tune keeps some sound going from its first note to its end: no stretch
// this long under this level (a tune that plays once may close with a fade
// of this length).
constexpr double LongestGap = 0.1;
constexpr double GapFloor = -60.0;
constexpr double ClosingFade = 0.3;
// An outro's last chord, as the game's fade leaves it, is heard: its loudest
// 400 ms at most this many LU under the tune as a whole.
constexpr double FinalChordUnder = 12.0;
// At most this share of a tune's energy lies under 150 Hz, so its bass
// does not swamp the voices over it.
constexpr double LowShareMost = 0.35;
// Sections a long loop is made of, in bars; one of them is new material,
// this far (relative difference) from the first.
constexpr int SectionBars = 16;
constexpr double NewMaterial = 1.0;

double fromDecibels(double db) { return std::pow(10.0, db / 20.0); }

void scale(Stereo& audio, double k) {
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        audio.left[i] *= k;
        audio.right[i] *= k;
    }
}

void checkClicks(const Stereo& audio, const std::string& path) {
    const StepReport step = largestStep(audio);
    check(step.ratio <= ClickRatio,
          path + format(": clicks: a step of %.4f at %.3f s is %.1f times its 99th-percentile step",
                        step.largest, static_cast<double>(step.frame) / SampleRate, step.ratio));
    // A loud onset sets the percentile high, so a cut in a quiet tail is
    // caught by the treble it throws up instead.
    const SpikeReport spike = trebleSpike(audio);
    check(spike.decibels <= ClickSpike,
          path + format(": clicks: a burst of treble %.1f dB over its surroundings at "
                        "%.3f s",
                        spike.decibels, static_cast<double>(spike.frame) / SampleRate));
}

// Each effect is scaled so that its loudest 100 ms, at the volume the game
// plays it, lands on its tier's loudness; an explosion, built to a crest, so
// that its crack peaks at `CrackPeak`.
std::vector<EffectLevel> makeEffects(const std::string& resDir) {
    std::vector<EffectLevel> levels;
    for (const auto& recipe : effectRecipes()) {
        const std::string path = resDir + "/" + recipe.file;
        Stereo audio = recipe.make();
        const double gain = decibels(recipe.gameGain);
        if (recipe.cracked) {
            scale(audio, CrackPeak / audio.peak());
        } else {
            scale(audio,
                  fromDecibels(tierLoudness(recipe.tier) - loudestWindow(audio, 0.1) - gain));
        }
        check(audio.peak() <= PeakCeiling,
              path + format(": too dense to reach its loudness without clipping (peak %.3f)",
                            audio.peak()));
        checkClicks(audio, path);
        writeWav(path, audio);
        Stereo decoded;
        const FileInfo info = readBack(path, &decoded);
        check(info.frames == static_cast<std::int64_t>(audio.frames()) && info.rate == SampleRate,
              path + ": wrong length or rate after writing");
        levels.push_back({recipe.file, recipe.tier, recipe.opening, recipe.cracked, recipe.gameGain,
                          loudestWindow(decoded, 0.1) + gain, loudestWindow(decoded, 0.4) + gain,
                          loudestWindow(highPassed(decoded, 150.0), 0.4) + gain,
                          crestFactor(decoded, 0.4), crestBetween(decoded, 0.05, 0.4)});
    }
    return levels;
}

// A tune that plays once ends in silence, whatever its room still holds.
void fadeEnd(Stereo& audio, double seconds) {
    const std::size_t n = audio.frames();
    const auto span = std::min(n, static_cast<std::size_t>(seconds * SampleRate));
    for (std::size_t i = 0; i < span; ++i) {
        const double k = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) /
                                              static_cast<double>(span));
        audio.left[n - 1 - i] *= k;
        audio.right[n - 1 - i] *= k;
    }
}

// How far the `span` frames before `a` stray from those before `b`, as the
// root mean square of their difference over that of the signal (0 for the
// same material, about 1.4 for unrelated material).
double seamGap(const Stereo& audio, std::size_t a, std::size_t b, std::size_t span) {
    double diff = 0.0;
    double level = 1e-12;
    for (std::size_t k = 1; k <= span; ++k) {
        const double dl = audio.left[a - k] - audio.left[b - k];
        const double dr = audio.right[a - k] - audio.right[b - k];
        diff += dl * dl + dr * dr;
        level += audio.left[b - k] * audio.left[b - k] + audio.right[b - k] * audio.right[b - k];
    }
    return std::sqrt(diff / level);
}

// A looping tune must run from its end into its loop start as if it went on:
// what comes just before the end is what comes just before the loop start
// (for a loop from 0.0, the end must land where the start begins).
// `tolerance` is for the relative gap; the jump of a loop from 0.0 may be a
// little larger, as the waveform moves on by itself from one frame to the next.
void checkLoop(const TuneRecipe& recipe, const Stereo& decoded, const std::string& path,
               double tolerance) {
    if (recipe.loopStart < 0.0) {
        return;
    }
    const auto loopFrame = static_cast<std::size_t>(std::llround(recipe.loopStart * SampleRate));
    const std::size_t end = decoded.frames();
    constexpr std::size_t span = 4096;
    if (loopFrame >= span) {
        const double gap = seamGap(decoded, end, loopFrame, span);
        check(gap < tolerance, path + ": the end does not flow into the loop start (gap " +
                                   std::to_string(gap) + ")");
    } else {
        const double jump = std::max(std::abs(decoded.left[end - 1] - decoded.left[loopFrame]),
                                     std::abs(decoded.right[end - 1] - decoded.right[loopFrame]));
        check(jump < tolerance + 0.05, path + ": the loop jumps by " + std::to_string(jump));
    }
    // A whole number of beats from the loop start to the end keeps the beat grid.
    const double loopBeats =
        (static_cast<double>(end) / SampleRate - recipe.loopStart) * recipe.bpm / 60.0;
    check(std::abs(loopBeats - std::round(loopBeats)) * 60.0 / recipe.bpm < 2.0 / SampleRate,
          path + ": the loop is not a whole number of beats");
}

// A tune the game fades out at a fixed moment must close before it: its last
// chord lands early enough to be heard settling, and what follows is an outro,
// clearly softer than the tune, not a climax cut off by the fade.
void checkCadence(const TuneRecipe& recipe, const Stereo& decoded, const std::string& path) {
    if (recipe.fadeStart < 0.0) {
        return;
    }
    check(recipe.cadence >= 0.0 && recipe.cadence + CadenceHeard <= recipe.fadeStart,
          path + format(": the closing chord lands at %.1f s, too near the game's fade at %.1f s",
                        recipe.cadence, recipe.fadeStart));
    Stereo outro;
    const auto from = static_cast<std::size_t>(recipe.fadeStart * SampleRate);
    outro.left.assign(decoded.left.begin() + static_cast<std::ptrdiff_t>(from), decoded.left.end());
    outro.right.assign(decoded.right.begin() + static_cast<std::ptrdiff_t>(from),
                       decoded.right.end());
    const double drop = integratedLoudness(decoded) - integratedLoudness(outro);
    check(drop >= OutroDrop, path + format(": past the fade only %.1f LU under the whole", drop));
}

// No gap of silence between the first note and the end (for a tune that plays
// once, its closing fade), and the bass in its share of the whole, which it
// returns.
double checkFilled(const TuneRecipe& recipe, const Stereo& decoded, const std::string& path) {
    const double seconds = static_cast<double>(decoded.frames()) / SampleRate;
    const double end = recipe.loopStart < 0.0 ? seconds - ClosingFade : seconds;
    const double gap = longestQuiet(decoded, 0.0, end, GapFloor);
    check(gap < LongestGap,
          path + format(": %.2f s of silence inside the tune (under %.0f dBFS)", gap, GapFloor));
    const double low = lowEnergyShare(decoded, 150.0);
    check(low <= LowShareMost, path + format(": %.0f%% of its energy under 150 Hz, over %.0f%%",
                                             100.0 * low, 100.0 * LowShareMost));
    return low;
}

// The outro's last chord sounds while the game's fade still leaves it
// audible, not after the fade has taken it away.
void checkFinalChord(const TuneRecipe& recipe, const Stereo& decoded, const std::string& path) {
    if (recipe.finalChord < 0.0 || recipe.fadeStart < 0.0) {
        return;
    }
    const auto from = static_cast<std::size_t>(recipe.finalChord * SampleRate);
    const auto to = std::min(decoded.frames(), from + static_cast<std::size_t>(2 * SampleRate));
    Stereo heard(to - from);
    for (std::size_t i = 0; i < heard.frames(); ++i) {
        const double t = static_cast<double>(from + i) / SampleRate;
        const double fade =
            std::clamp(1.0 - (t - recipe.fadeStart) / AfterGoalFadeSeconds, 0.0, 1.0);
        heard.left[i] = decoded.left[from + i] * fade;
        heard.right[i] = decoded.right[from + i] * fade;
    }
    const double under = integratedLoudness(decoded) - loudestWindow(heard, 0.4);
    check(under <= FinalChordUnder,
          path + format(": the last chord at %.1f s is heard %.1f LU under the tune through "
                        "the game's fade",
                        recipe.finalChord, under));
}

// A long loop runs to its length in bars, and is not one section repeated:
// some 16 bars of it differ from its first 16.
void checkSections(const TuneRecipe& recipe, const Stereo& decoded, const std::string& path) {
    if (recipe.leastBars <= 0) {
        return;
    }
    const double barSeconds = 4.0 * 60.0 / recipe.bpm;
    const double bars = static_cast<double>(decoded.frames()) / SampleRate / barSeconds;
    check(bars + 1e-6 >= recipe.leastBars,
          path + format(": loops every %.1f bars, under %.0f", bars, recipe.leastBars));
    const auto span = static_cast<std::size_t>(SectionBars * barSeconds * SampleRate);
    double furthest = 0.0;
    for (std::size_t at = 2 * span; at <= decoded.frames(); at += span) {
        furthest = std::max(furthest, seamGap(decoded, at, span, span));
    }
    check(furthest >= NewMaterial,
          path + format(": no 16 bars differ from its first (at most %.2f apart)", furthest));
}

// Listening copies: the seam of a looping tune as the game plays it (the last
// four seconds, then four from the loop start) and the opening of each tune.
void writePreviews(const TuneRecipe& recipe, const Stereo& decoded, const std::string& previewDir) {
    const std::string stem = recipe.file.substr(0, recipe.file.find('.'));
    const auto four = static_cast<std::size_t>(4 * SampleRate);
    Stereo opening(std::min(decoded.frames(), 3 * four));
    for (std::size_t i = 0; i < opening.frames(); ++i) {
        opening.left[i] = decoded.left[i];
        opening.right[i] = decoded.right[i];
    }
    writeWav(previewDir + "/" + stem + "-opening.wav", opening);
    if (recipe.loopStart < 0.0) {
        return;
    }
    const auto loopFrame = static_cast<std::size_t>(std::llround(recipe.loopStart * SampleRate));
    Stereo seam(2 * four);
    for (std::size_t i = 0; i < four; ++i) {
        const std::size_t from = decoded.frames() - four + i;
        seam.left[i] = decoded.left[from];
        seam.right[i] = decoded.right[from];
        seam.left[four + i] = decoded.left[loopFrame + i];
        seam.right[four + i] = decoded.right[loopFrame + i];
    }
    writeWav(previewDir + "/" + stem + "-loop.wav", seam);
}

// Renders, masters, writes and checks one tune.
TuneLevel makeTune(const TuneRecipe& recipe, const std::string& resDir,
                   const std::string& previewDir) {
    Stereo audio = recipe.make();
    master(audio, recipe.loudness, TuneCeiling, recipe.loopStart);
    if (recipe.loopStart < 0.0) {
        fadeEnd(audio, 0.3);
    }
    checkLoop(recipe, audio, recipe.file + " before encoding", 1e-6);
    check(static_cast<std::int64_t>(audio.frames()) == recipe.frames,
          recipe.file + ": rendered at the wrong length");
    const std::string path = resDir + "/" + recipe.file;
    writeOgg(path, audio, TuneQuality);
    Stereo decoded;
    const FileInfo info = readBack(path, &decoded);
    check(info.frames == recipe.frames && info.rate == SampleRate && info.channels == 2,
          path + ": decodes to " + std::to_string(info.frames) + " frames, expected " +
              std::to_string(recipe.frames));
    // The encoder's own error stays well under 0.3; a misplaced loop is near 1.
    checkLoop(recipe, decoded, path, 0.3);
    const double peak = decibels(decoded.peak());
    check(peak <= DecodedPeakLimit,
          path +
              format(": decodes to a peak of %+.2f dBFS, over %.0f dBFS", peak, DecodedPeakLimit));
    checkCadence(recipe, decoded, path);
    checkFinalChord(recipe, decoded, path);
    const double low = checkFilled(recipe, decoded, path);
    checkSections(recipe, decoded, path);
    writePreviews(recipe, decoded, previewDir);
    const double loudness = integratedLoudness(decoded);
    return {recipe.file, loudness, loudness + decibels(TuneGameGain), stereoCorrelation(decoded),
            peak,        low};
}

// The tunes are independent of each other, so each is made on its own thread;
// every one is still made the same way each time, so the files do not change.
std::vector<TuneLevel> makeTunes(const std::string& resDir, const std::string& previewDir) {
    std::vector<std::future<TuneLevel>> pending;
    for (const auto& recipe : tuneRecipes()) {
        pending.push_back(
            std::async(std::launch::async, makeTune, std::cref(recipe), resDir, previewDir));
    }
    std::vector<TuneLevel> levels;
    for (std::size_t k = 0; k < pending.size(); ++k) {
        levels.push_back(pending[k].get());
        const TuneRecipe& recipe = tuneRecipes()[k];
        std::printf("%s/%s: %.3f s at %d BPM%s, %.1f LUFS, decoded peak %+.2f dBFS, L/R "
                    "correlation %.2f, %.0f%% of its energy under 150 Hz\n",
                    resDir.c_str(), recipe.file.c_str(),
                    static_cast<double>(recipe.frames) / SampleRate, recipe.bpm,
                    recipe.loopStart >= 0.0 ? ", loops seamlessly" : "", levels.back().loudness,
                    levels.back().peak, levels.back().correlation, 100.0 * levels.back().lowShare);
    }
    return levels;
}

// Listening copies at the game's volumes: every effect in turn, loudest tier
// first; and the explosions over a stretch of the play tune, as heard in full
// and as a laptop speaker (150 Hz high-pass) gives it.
void writeMixPreviews(const std::string& resDir, const std::string& previewDir) {
    Stereo line;
    for (const Tier tier : {Tier::Blast, Tier::Alert, Tier::Soft}) {
        for (const auto& recipe : effectRecipes()) {
            if (recipe.tier == tier) {
                Stereo one;
                readBack(resDir + "/" + recipe.file, &one);
                line.mixIn(one, line.frames(), recipe.gameGain);
                line.resize(line.frames() + SampleRate / 2);
            }
        }
    }
    writeWav(previewDir + "/effects-in-order.wav", line);

    Stereo play;
    readBack(resDir + "/pv.ogg", &play);
    Stereo mix(static_cast<std::size_t>(9 * SampleRate));
    const auto from = static_cast<std::size_t>(20 * SampleRate);
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        mix.left[i] = play.left[from + i] * TuneGameGain;
        mix.right[i] = play.right[from + i] * TuneGameGain;
    }
    const std::pair<const char*, double> blasts[] = {
        {"bomb.wav", 1.0}, {"strike1.wav", 3.5}, {"bomb1.wav", 6.0}};
    for (const auto& [file, at] : blasts) {
        Stereo one;
        readBack(resDir + "/" + file, &one);
        mix.mixIn(one, static_cast<std::size_t>(at * SampleRate), PlayEffectGain);
    }
    mix.resize(static_cast<std::size_t>(9 * SampleRate));
    writeWav(previewDir + "/blasts-over-play.wav", mix);
    writeWav(previewDir + "/blasts-over-play-speaker.wav", highPassed(mix, 150.0));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: resgen_audio <resDir> <previewDir>\n");
        return 2;
    }
    const std::string resDir = argv[1];
    const std::string previewDir = argv[2];
    try {
        std::filesystem::create_directories(resDir);
        std::filesystem::create_directories(previewDir);
        const auto effects = makeEffects(resDir);
        const auto tunes = makeTunes(resDir, previewDir);
        writeLevelChart(previewDir + "/levels.png", effects, tunes);
        writeMixPreviews(resDir, previewDir);
        checkEffectLevels(effects, tune(tunes, "pv.ogg").gameLoudness);
        checkTuneLevels(tunes);
        writeStaffList(resDir + "/staffs.txt");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "resgen_audio: %s\n", e.what());
        return 1;
    }
    return 0;
}
