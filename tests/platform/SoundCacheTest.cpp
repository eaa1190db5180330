#include "platform/sdl/SoundCache.h"
#include "platform/platform.h"
#include "platform/sdl/Mixer.h"

#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace qm::platform;

namespace {

// The first frames of a source, both channels.
std::vector<std::int16_t> opening(PcmSource& source, int frames) {
    std::vector<std::int16_t> out;
    for (int i = 0; i < frames; ++i) {
        std::int16_t left = 0;
        std::int16_t right = 0;
        if (!source.frame(i, left, right)) break;
        out.push_back(left);
        out.push_back(right);
    }
    return out;
}

// One of the game's own sounds, copied where the test may take it away.
std::string copyOfResource(const std::string& path) {
    const auto copy = tempPath(std::filesystem::path(path).filename().string());
    std::filesystem::copy_file(resolveResource(path), copy,
                               std::filesystem::copy_options::overwrite_existing);
    return copy.string();
}

}  // namespace

// A sound made again (a restart makes all its sounds anew) reads and decodes
// no file: its file may be gone by then. Two voices of one sound play alike
// at once, and a tune's decoder, given back by the voice before, plays the
// next voice from the start.
TEST(SoundCache, MakesASoundAgainWithoutReadingItsFile) {
    SoundCache cache(Mixer::Rate);
    for (const std::string& path : {copyOfResource("res/pi67.wav"), copyOfResource("res/ED.ogg")}) {
        auto first = cache.source(path);
        const auto heard = opening(*first, 2000);
        ASSERT_EQ(heard.size(), 4000U) << path;
        std::filesystem::remove(path);
        EXPECT_TRUE(cache.holds(path));
        auto second = cache.source(path);
        EXPECT_EQ(opening(*second, 2000), heard) << path;
        EXPECT_EQ(second->totalFrames(), first->totalFrames()) << path;
        first.reset();
        second.reset();
        auto third = cache.source(path);
        EXPECT_EQ(opening(*third, 2000), heard) << path;
    }
}

// A file that is no sound is kept nowhere: it fails again the next time.
TEST(SoundCache, KeepsNoFileThatFails) {
    const auto path = tempPath("noise.ogg").string();
    std::ofstream(path, std::ios::binary) << "OggS and then nothing a decoder could use";
    SoundCache cache(Mixer::Rate);
    for (int i = 0; i < 2; ++i) EXPECT_THROW(cache.source(path), ResourceError);
    EXPECT_FALSE(cache.holds(path));
}
