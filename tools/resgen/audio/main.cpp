// Generates the effects, the tunes and the staff list under the resource
// folder, then reads every file back to prove it decodes at the right length.
//   resgen_audio <resDir> <previewDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "audio/AudioFile.h"
#include "audio/Effects.h"
#include "audio/StaffList.h"
#include "audio/Synth.h"
#include "audio/Tunes.h"

namespace {

using namespace qm::resgen;

// Effects peak a little under full scale (about -3 dBFS).
constexpr double effectPeak = 0.7;
constexpr double tuneQuality = 0.4;
constexpr double tunePeak = 0.85;

// Levels a mixed tune: loud peaks are rounded off, then the whole is scaled to
// a common peak. Both steps work sample by sample, so a loop stays seamless.
void master(Stereo& audio) {
    audio.normalise(1.2);
    for (std::size_t i = 0; i < audio.frames(); ++i) {
        audio.left[i] = softClip(audio.left[i]);
        audio.right[i] = softClip(audio.right[i]);
    }
    audio.normalise(tunePeak);
}

void check(bool ok, const std::string& what) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

void makeEffects(const std::string& resDir) {
    for (const auto& recipe : effectRecipes()) {
        Stereo audio = recipe.make();
        audio.normalise(effectPeak);
        const std::string path = resDir + "/" + recipe.file;
        writeWav(path, audio);
        const FileInfo info = readBack(path);
        check(info.frames == static_cast<std::int64_t>(audio.frames()) && info.rate == sampleRate,
              path + ": wrong length or rate after writing");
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
void checkLoop(const TuneRecipe& recipe, const Stereo& decoded, const std::string& path, double tolerance) {
    if (recipe.loopStart < 0.0) {
        return;
    }
    const auto loopFrame = static_cast<std::size_t>(std::llround(recipe.loopStart * sampleRate));
    const std::size_t end = decoded.frames();
    constexpr std::size_t span = 4096;
    if (loopFrame >= span) {
        const double gap = seamGap(decoded, end, loopFrame, span);
        check(gap < tolerance, path + ": the end does not flow into the loop start (gap " + std::to_string(gap) + ")");
    } else {
        const double jump = std::max(std::abs(decoded.left[end - 1] - decoded.left[loopFrame]),
                                     std::abs(decoded.right[end - 1] - decoded.right[loopFrame]));
        check(jump < tolerance + 0.05, path + ": the loop jumps by " + std::to_string(jump));
    }
    // A whole number of beats from the loop start to the end keeps the beat grid.
    const double loopBeats = (static_cast<double>(end) / sampleRate - recipe.loopStart) * recipe.bpm / 60.0;
    check(std::abs(loopBeats - std::round(loopBeats)) * 60.0 / recipe.bpm < 2.0 / sampleRate,
          path + ": the loop is not a whole number of beats");
}

// Listening copies: the seam of a looping tune as the game plays it (the last
// four seconds, then four from the loop start) and the opening of each tune.
void writePreviews(const TuneRecipe& recipe, const Stereo& decoded, const std::string& previewDir) {
    const std::string stem = recipe.file.substr(0, recipe.file.find('.'));
    const auto four = static_cast<std::size_t>(4 * sampleRate);
    Stereo opening(std::min(decoded.frames(), 3 * four));
    for (std::size_t i = 0; i < opening.frames(); ++i) {
        opening.left[i] = decoded.left[i];
        opening.right[i] = decoded.right[i];
    }
    writeWav(previewDir + "/" + stem + "-opening.wav", opening);
    if (recipe.loopStart < 0.0) {
        return;
    }
    const auto loopFrame = static_cast<std::size_t>(std::llround(recipe.loopStart * sampleRate));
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

void makeTunes(const std::string& resDir, const std::string& previewDir) {
    for (const auto& recipe : tuneRecipes()) {
        Stereo audio = recipe.make();
        master(audio);
        checkLoop(recipe, audio, recipe.file + " before encoding", 1e-6);
        check(static_cast<std::int64_t>(audio.frames()) == recipe.frames, recipe.file + ": rendered at the wrong length");
        const std::string path = resDir + "/" + recipe.file;
        writeOgg(path, audio, tuneQuality);
        Stereo decoded;
        const FileInfo info = readBack(path, &decoded);
        check(info.frames == recipe.frames && info.rate == sampleRate && info.channels == 2,
              path + ": decodes to " + std::to_string(info.frames) + " frames, expected " +
                  std::to_string(recipe.frames));
        // The encoder's own error stays well under 0.3; a misplaced loop is near 1.
        checkLoop(recipe, decoded, path, 0.3);
        std::printf("%s: %.3f s at %d BPM%s\n", path.c_str(), static_cast<double>(info.frames) / sampleRate,
                    recipe.bpm, recipe.loopStart >= 0.0 ? ", loops seamlessly" : "");
        writePreviews(recipe, decoded, previewDir);
    }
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
        makeEffects(resDir);
        makeTunes(resDir, previewDir);
        writeStaffList(resDir + "/staffs.txt");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "resgen_audio: %s\n", e.what());
        return 1;
    }
    return 0;
}
