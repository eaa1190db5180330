// Generates the effects, the tunes and the staff list under the resource
// folder, then reads every file back to prove it decodes at the right length.
//   resgen_audio <resDir> <previewDir>
#include <cstdio>
#include <exception>
#include <filesystem>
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

void makeTunes(const std::string& resDir) {
    for (const auto& recipe : tuneRecipes()) {
        Stereo audio = recipe.make();
        master(audio);
        check(static_cast<std::int64_t>(audio.frames()) == recipe.frames, recipe.file + ": rendered at the wrong length");
        const std::string path = resDir + "/" + recipe.file;
        writeOgg(path, audio, tuneQuality);
        const FileInfo info = readBack(path);
        check(info.frames == recipe.frames && info.rate == sampleRate && info.channels == 2,
              path + ": decodes to " + std::to_string(info.frames) + " frames, expected " +
                  std::to_string(recipe.frames));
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
        makeTunes(resDir);
        writeStaffList(resDir + "/staffs.txt");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "resgen_audio: %s\n", e.what());
        return 1;
    }
    return 0;
}
