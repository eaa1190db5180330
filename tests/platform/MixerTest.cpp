/*
 * Tests the mixer and the sources it plays. A Vorbis tune is encoded once with libsndfile and
 * decoded straight through as a reference; the mixer's output, pulled in 1024-frame pieces as the
 * audio callback pulls it, is compared sample for sample against that reference for looping,
 * position, one-shot ends, the restart guard, volume and removal. Other tests cover opening with
 * no working audio device, WAV conversion to the mixer's rate, Ogg data refused with the file's
 * name, surround mixdown by channel order, empty effects and 64-bit float WAVs. Each MixerTest
 * gets a fresh mixer and voice, but the tune's bytes are shared.
 */
#include "platform/sdl/Mixer.h"
#include "platform/decoding/OggStream.h"
#include "platform/platform.h"
#include "platform/sdl/OggSource.h"
#include "platform/sdl/WavSource.h"

#include "support/SoundFiles.h"
#include "support/TempPath.h"
#include <SDL.h>

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

using namespace qm::platform;

namespace {

constexpr int Rate = Mixer::Rate;
// The tune's length. LoopGoesOnFromTheExactLoopSample asserts that the decoder returns exactly
// this many frames, no padding.
constexpr int Frames = Rate / 2;  // half a second

// A mono Vorbis tune: a tone whose pitch rises, so no two stretches sound alike.
std::shared_ptr<const std::vector<unsigned char>> makeTune() {
    // The static lambda runs once per process, so every test shares one encoding. The file is read
    // back into memory so that sources decode from bytes.
    static std::shared_ptr<const std::vector<unsigned char>> bytes = [] {
        const auto path = tempPath("tune.ogg");
        SF_INFO info{};
        info.samplerate = Rate;
        info.channels = 1;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used inside a lambda
        // that returns a value.
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        std::vector<short> samples(Frames);
        for (int i = 0; i < Frames; ++i) {
            const double t = static_cast<double>(i) / Rate;
            // The instantaneous frequency of sin(2π(200+800t)t) is 200+1600t, rising from 200 Hz
            // to 1000 Hz over the half second. The 12000 peak stays well below 16-bit full scale.
            samples[static_cast<std::size_t>(i)] =
                static_cast<short>(12000 * std::sin(2 * M_PI * (200 + 800 * t) * t));
        }
        sf_write_short(file, samples.data(), Frames);
        sf_close(file);
        return std::make_shared<const std::vector<unsigned char>>(readResource(path.string()));
    }();
    return bytes;
}

// The whole tune decoded straight through, as the reference for the mixer.
std::vector<std::int16_t> decodeAll() {
    OggStream stream("tune", makeTune());
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(stream.totalFrames()));
    // read returns the number of frames it decoded, so a short read shows up here rather than as a
    // mismatch later.
    EXPECT_EQ(stream.read(pcm.data(), static_cast<long>(pcm.size())), stream.totalFrames());
    return pcm;
}

std::vector<std::int16_t> mixFrames(Mixer& mixer, int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    // In device-sized pieces, as the audio callback asks for them.
    for (int done = 0; done < frames; done += 1024) {
        // The last piece takes what is left: 2500 frames go as 1024, 1024 and 452. The output is
        // interleaved stereo, hence the offset of done * 2.
        mixer.mix(out.data() + done * 2, std::min(1024, frames - done));
    }
    return out;
}

class MixerTest : public ::testing::Test {
protected:
    std::shared_ptr<Mixer> mixer = Mixer::manual();
    // Members initialise in declaration order, so the mixer exists before the voice is added to
    // it.
    std::shared_ptr<Mixer::Voice> voice =
        mixer->add(std::make_unique<OggSource>("tune", makeTune()));
    std::vector<std::int16_t> ref = decodeAll();
    std::int64_t total = static_cast<std::int64_t>(ref.size());
};

}  // namespace

TEST_F(MixerTest, LoopGoesOnFromTheExactLoopSample) {
    ASSERT_EQ(total, Frames);
    // 0.25 s is Rate/4 frames into the tune. Once the tune ends, output continues from
    // ref[loopStart].
    const std::int64_t loopStart = Rate / 4;  // 0.25 s
    mixer->playLoop(voice, 0.25, 0);
    const int extra = 3000;
    const auto out = mixFrames(*mixer, static_cast<int>(total) + extra);
    // A spot check of the left channel on the first pass. After the loop point both channels are
    // checked on every frame.
    for (std::int64_t i = 0; i < total; i += 97)
        ASSERT_EQ(out[static_cast<std::size_t>(i * 2)], ref[static_cast<std::size_t>(i)]) << i;
    for (int j = 0; j < extra; ++j) {
        ASSERT_EQ(out[static_cast<std::size_t>((total + j) * 2)],
                  ref[static_cast<std::size_t>(loopStart + j)])
            << j;
        ASSERT_EQ(out[static_cast<std::size_t>((total + j) * 2 + 1)],
                  ref[static_cast<std::size_t>(loopStart + j)])
            << j;
    }
    EXPECT_TRUE(mixer->playing(voice));
    // After total + extra frames the voice sits extra frames past the loop point, so the position
    // is (loopStart + extra) / Rate seconds.
    EXPECT_DOUBLE_EQ(mixer->position(voice), static_cast<double>(loopStart + extra) / Rate);
}

TEST_F(MixerTest, PositionCountsHandedSamples) {
    EXPECT_EQ(mixer->position(voice), 0.0);  // never started
    mixer->playLoop(voice, 0.1, 0);
    double last = 0.0;
    // block * 1024 < total keeps the loop on the first pass, before the wrap to 0.1 s. That way
    // each position is exactly block * 1024 frames.
    for (int block = 1; block * 1024 < total; ++block) {
        mixFrames(*mixer, 1024);
        const double pos = mixer->position(voice);
        ASSERT_DOUBLE_EQ(pos, block * 1024.0 / Rate);
        ASSERT_GT(pos, last);
        last = pos;
    }
    mixer->stop(voice);
    EXPECT_FALSE(mixer->playing(voice));
    // A stop freezes the position rather than resetting it to zero.
    EXPECT_DOUBLE_EQ(mixer->position(voice), last);  // held where it stopped
}

TEST_F(MixerTest, OneShotEndsAndFallsSilent) {
    mixer->play(voice, 0);
    const auto out = mixFrames(*mixer, static_cast<int>(total) + 500);
    EXPECT_FALSE(mixer->playing(voice));
    // After the end, the position stays at the tune's full length instead of falling back to zero.
    EXPECT_DOUBLE_EQ(mixer->position(voice), static_cast<double>(total) / Rate);
    // Only the left channel is checked: the 500 frames mixed past the end are silent.
    for (int j = 0; j < 500; ++j) ASSERT_EQ(out[static_cast<std::size_t>((total + j) * 2)], 0);
    // Playing again starts from the beginning.
    mixer->play(voice, 10);
    EXPECT_TRUE(mixer->playing(voice));
    EXPECT_EQ(mixFrames(*mixer, 64)[0], ref[0]);
}

// The guard's table (RestartGuardTest) counts starts; here the samples show
// that a held request leaves the voice exactly where it was.
TEST_F(MixerTest, PlayWithinAHundredMillisecondsOfTheStartLeavesTheVoiceAsItIs) {
    // 100 ms in frames. The guard counts mixed samples since the start.
    const int guard = Rate / 10;
    mixer->play(voice, 0);
    mixFrames(*mixer, guard - 1);
    mixer->play(voice, 10);  // one sample short of 100 ms: dropped
    // The dropped request leaves the voice running on: the next sample is ref[guard - 1], not
    // ref[0].
    EXPECT_EQ(mixFrames(*mixer, 1)[0], ref[static_cast<std::size_t>(guard - 1)]);
    mixer->play(voice, 20);  // exactly 100 ms: starts again
    // The request at exactly guard frames restarts the voice, so the output matches the reference
    // from ref[0].
    auto out = mixFrames(*mixer, 64);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(out[static_cast<std::size_t>(i * 2)], ref[static_cast<std::size_t>(i)]) << i;
    // A stop clears the guard: the next request starts at once.
    mixer->stop(voice);
    mixer->play(voice, 20);
    EXPECT_TRUE(mixer->playing(voice));
    EXPECT_EQ(mixFrames(*mixer, 1)[0], ref[0]);
    // A looping tune started just now is left alone too, as a one-shot would be.
    mixer->playLoop(voice, 0.0, 30);
    mixFrames(*mixer, 100);
    mixer->play(voice, 40);
    // After 100 looped frames the request is dropped, and the next sample continues at ref[100].
    EXPECT_EQ(mixFrames(*mixer, 1)[0], ref[100]);
}

TEST_F(MixerTest, VolumesScaleSamples) {
    mixer->setVolume(voice, 0.5);
    mixer->setMainVolume(0.5);
    mixer->play(voice, 0);
    const auto out = mixFrames(*mixer, 4096);
    // Voice and main volume multiply: 0.5 × 0.5 = 0.25, so a reference sample of 1000 comes out as
    // 250, rounded by lround.
    for (int i = 0; i < 4096; ++i) {
        ASSERT_EQ(out[static_cast<std::size_t>(i * 2)],
                  std::lround(ref[static_cast<std::size_t>(i)] * 0.25))
            << i;
    }
}

TEST_F(MixerTest, ReleasedVoiceFallsSilent) {
    mixer->play(voice, 0);
    mixer->remove(voice);
    // A voice removed while playing contributes nothing to the very next mix.
    const auto out = mixFrames(*mixer, 1024);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));
}

TEST(MixerDevice, WithoutADevicePlaysSilentlyAndKeepsTime) {
    // An unknown driver makes opening fail. The mixer then reports "dummy" and still advances
    // positions in real time.
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver",
               1);  // opening it fails, as on a machine without sound
    auto mixer = Mixer::open();
    EXPECT_EQ(mixer->driver(), "dummy");
    auto voice = mixer->add(std::make_unique<OggSource>("tune", makeTune()));
    mixer->playLoop(voice, 0.0, 0);
    const auto start = std::chrono::steady_clock::now();
    // Waits up to 5 s for 0.05 s of playback, polling every 10 ms.
    while (mixer->position(voice) < 0.05 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(mixer->position(voice), 0.05);
    EXPECT_TRUE(mixer->playing(voice));
}

TEST(WavSource, EffectsAreConvertedToTheMixerFormat) {
    // 8-bit mono at 22050 Hz: a quarter second rising from silence.
    std::vector<unsigned char> wav;
    // Writes v little-endian, lowest byte first, as RIFF requires.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    const std::uint32_t frames = 22050 / 4;
    for (char c : std::string("RIFF")) wav.push_back(static_cast<unsigned char>(c));
    // The RIFF size is 36 header bytes plus the data. At 8 bits mono the data is one byte per
    // frame.
    put(36 + frames, 4);
    for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<unsigned char>(c));
    // fmt chunk: 16 bytes long, PCM (1), one channel, 22050 Hz, 22050 bytes per second, 1-byte
    // blocks, 8 bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(22050, 4), put(1, 2), put(8, 2);
    for (char c : std::string("data")) wav.push_back(static_cast<unsigned char>(c));
    put(frames, 4);
    // 8-bit WAV samples are unsigned with 128 as silence, so 128 + i % 100 is a ramp repeating
    // from silence.
    for (std::uint32_t i = 0; i < frames; ++i)
        wav.push_back(static_cast<unsigned char>(128 + i % 100));

    WavSource source("res/effect.wav", decodeWav("res/effect.wav", wav), Rate);
    // Resampled to Rate, the effect still lasts a quarter second, within 2 ms.
    EXPECT_NEAR(static_cast<double>(source.totalFrames()) / Rate, 0.25, 0.002);
    std::int16_t left = 0;
    std::int16_t right = 0;
    ASSERT_TRUE(source.frame(source.totalFrames() / 2, left, right));
    EXPECT_EQ(left, right);
    // Asking for the frame one past the last fails instead of returning silence.
    EXPECT_FALSE(source.frame(source.totalFrames(), left, right));
    // 64 zero bytes carry no RIFF header, so decoding throws with the given name.
    EXPECT_THROW(decodeWav("res/broken.wav", std::vector<unsigned char>(64, 0)), ResourceError);
}

TEST(OggStream, UndecodableBytesNameTheFile) {
    auto junk = std::make_shared<const std::vector<unsigned char>>(100, 'x');
    try {
        OggStream stream("res/broken.ogg", junk);
        FAIL();
    } catch (const ResourceError& e) {
        EXPECT_EQ(e.path(), "res/broken.ogg");
    }
}

// Codebooks past what any encoder writes are refused by name before the
// decoder sizes its tables from them; a few more of a sane size play.
TEST(OggStream, CodebooksPastTheLimitsAreRefusedByName) {
    // The same sine goes in every channel. The first argument, the channel, is ignored.
    const auto tone = [](int, int f) { return 0.3f * static_cast<float>(std::sin(f * 0.05)); };
    const auto tune = sound_files::ogg(Rate, 2, Rate / 4, tone);
    const struct {
        int books;
        long entries;
        const char* says;  // null: it plays
    } cases[] = {
        {4, 1024, nullptr},
        {1, MaxCodebookEntries + 1, "65537 entries"},
        {16, 4194305, "4194305 entries"},
        {180, 65536, "codebooks declare"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.books) + " books of " + std::to_string(c.entries));
        auto bytes = std::make_shared<const std::vector<unsigned char>>(
            sound_files::withExtraCodebooks(tune, c.books, c.entries));
        // A case with no message must open and keep its Rate/4 frames despite the extra codebooks.
        if (c.says == nullptr) {
            OggSource source("res/pv.ogg", bytes);
            EXPECT_EQ(source.totalFrames(), Rate / 4);
            continue;
        }
        try {
            OggStream stream("res/pv.ogg", bytes);
            ADD_FAILURE() << "opened";
        } catch (const ResourceError& e) {
            EXPECT_EQ(e.path(), "res/pv.ogg");
            // The message has to carry the case's text, such as the declared entry count.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

namespace {

// Root mean square of one side of a source's frames.
std::array<double, 2> levels(PcmSource& source) {
    // Sums of squares per side, divided by the number of frames the source handed out.
    std::array<double, 2> sum{0, 0};
    std::int16_t left = 0;
    std::int16_t right = 0;
    std::int64_t frames = 0;
    for (; source.frame(frames, left, right); ++frames) {
        sum[0] += static_cast<double>(left) * left;
        sum[1] += static_cast<double>(right) * right;
    }
    // A source with no frames gives zero levels instead of dividing by zero.
    if (frames == 0) return {0, 0};
    return {std::sqrt(sum[0] / static_cast<double>(frames)),
            std::sqrt(sum[1] / static_cast<double>(frames))};
}

}  // namespace

// A tone in one channel of a surround tune comes out where the channel belongs:
// Vorbis orders them left, centre, right, rear left, rear right, LFE (six).
TEST(OggSource, SurroundTunesAreMixedDownByTheirChannelOrder) {
    enum Side { Left, Right, Both, Neither };
    const struct {
        int channels;
        int toned;
        Side heard;
    } cases[] = {
        {1, 0, Both},    {3, 1, Both},  {3, 2, Right},  {4, 2, Left},
        {5, 1, Both},    {6, 1, Both},  {6, 2, Right},  {6, 3, Left},
        {6, 5, Neither}, {8, 6, Right}, {10, 1, Right}, {10, 4, Neither},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, tone in " + std::to_string(c.toned));
        // Only the channel under test carries the 0.5 sine; every other channel is silent.
        const auto bytes = sound_files::ogg(Rate, c.channels, Rate / 4, [&](int ch, int f) {
            return ch == c.toned ? 0.5f * static_cast<float>(std::sin(f * 0.05)) : 0.0f;
        });
        OggSource source("tune", std::make_shared<const std::vector<unsigned char>>(bytes));
        const auto [left, right] = levels(source);
        // loud and quiet leave a gap between them, so a mixdown that leaks part of the tone into
        // the wrong side fails both checks.
        const double loud = 1000.0;  // the tone, mixed down, is several times this
        const double quiet = 100.0;  // what coding leaves in a silent channel
        EXPECT_EQ(left > loud, c.heard == Left || c.heard == Both) << left;
        EXPECT_EQ(right > loud, c.heard == Right || c.heard == Both) << right;
        EXPECT_EQ(left < quiet, c.heard == Right || c.heard == Neither) << left;
        EXPECT_EQ(right < quiet, c.heard == Left || c.heard == Neither) << right;
        if (c.heard == Both) {
            // A tone heard on both sides must be balanced to within 100 of RMS.
            EXPECT_NEAR(left, right, loud / 10);
        }
    }
}

TEST(WavSource, AnEffectWithNoSamplesPlaysAsSilence) {
    const auto empty = sound_files::wav(1, 2, 44100, 16, {});
    auto mixer = Mixer::manual();
    auto voice = mixer->add(
        std::make_unique<WavSource>("res/flag.wav", decodeWav("res/flag.wav", empty), Rate));
    mixer->play(voice, 0);
    auto out = mixFrames(*mixer, 1024);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));
    // The empty voice is finished after one mix and has produced only zeros.
    EXPECT_FALSE(mixer->playing(voice));
    mixer->playLoop(voice, 0.0, 0);
    // Looping an empty source neither advances the position nor produces sound.
    EXPECT_EQ(mixer->position(voice), 0.0);
    out = mixFrames(*mixer, 1024);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));
}

TEST(WavSource, DoubleFloatSamplesPlayAsSingleFloatOnes) {
    std::vector<double> samples;
    // The last 410 samples peak at 1.5, past float full scale, so clipping must match too. 4410
    // samples make 2205 two-channel frames, 0.1 s at 22050 Hz.
    for (int i = 0; i < 4410; ++i) samples.push_back(std::sin(i * 0.01) * (i < 4000 ? 0.9 : 1.5));
    const auto single = decodeWav("res/power.wav", sound_files::floatWav(2, 22050, 32, samples));
    const auto twice = decodeWav("res/power.wav", sound_files::floatWav(2, 22050, 64, samples));
    WavSource expected("res/power.wav", single, Rate);
    WavSource got("res/power.wav", twice, Rate);
    ASSERT_EQ(got.totalFrames(), expected.totalFrames());
    EXPECT_NEAR(static_cast<double>(got.totalFrames()) / Rate, 0.1, 0.001);
    for (std::int64_t i = 0; i < got.totalFrames(); ++i) {
        std::array<std::int16_t, 4> s{};
        ASSERT_TRUE(got.frame(i, s[0], s[1]));
        ASSERT_TRUE(expected.frame(i, s[2], s[3]));
        // Every frame must match exactly: 64-bit samples convert to the same 16-bit values as
        // their 32-bit copies.
        ASSERT_EQ(s[0], s[2]) << i;
        ASSERT_EQ(s[1], s[3]) << i;
    }
}
