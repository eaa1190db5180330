// The generated sounds and staff list: every tune streams through the platform's
// decoder at its length, a looping tune runs from its end into its loop start
// without a seam and on the beat grid, every tune is stereo and decodes at
// least 1 dB under full scale, the tune after the goal closes before the game
// fades it out and sounds on under the fade, no tune is mostly bass,
// explosions crack and stand over the play tune as warnings do,
// every effect loads
// as the game loads it (16-bit, 44.1 kHz, clean edges, no clipping), and the
// staff list fits the roll. Loudness is checked where it is set, in the generator.
#include "audio/Measure.h"
#include "platform/decoding/Decoding.h"
#include "platform/decoding/OggStream.h"
#include "platform/platform.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qm::platform;

class GeneratedSounds : public ::HeadlessFixture {};

constexpr int Rate = 44100;

struct Tune {
    const char* path;
    int bpm;
    double loopStart;  // negative: plays once
    double minSeconds;
    double maxSeconds;
};

// Lengths as the game needs them: the play tune's repeating body at least
// 96 s, so a run of 5 to 10 minutes hears it only a few times; the tune after
// the goal outlasts the finish at 115.5 s and its 10 s fade; the menu tune,
// heard through the menus, the ranking and the whole name entry, 64 bars
// (134 s); the ending about a minute and a half.
const Tune Tunes[] = {
    {"res/pv.ogg", 152, 8.108, 8.108 + 96.0, 8.108 + 110.0},
    {"res/satsui.ogg", 173, -1.0, 126.0, 140.0},
    {"res/option.ogg", 115, 0.0, 130.0, 140.0},
    {"res/ED.ogg", 75, -1.0, 85.0, 95.0},
};

std::unique_ptr<OggStream> openTune(const char* path) {
    return std::make_unique<OggStream>(
        path, std::make_shared<const std::vector<unsigned char>>(readResource(path)));
}

// `count` stereo frames from `first` on, through a sample-exact seek.
std::vector<std::int16_t> framesAt(OggStream& stream, std::int64_t first, long count) {
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(count) * 2);
    EXPECT_TRUE(stream.seekFrame(first));
    EXPECT_EQ(stream.read(pcm.data(), count), count);
    return pcm;
}

// Root mean square of the difference of two stretches over that of the second:
// near 0 for the same material, about 1.4 for unrelated material.
double relativeGap(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
    double diff = 0.0;
    double level = 1e-9;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double d = static_cast<double>(a[i]) - b[i];
        diff += d * d;
        level += static_cast<double>(b[i]) * b[i];
    }
    return std::sqrt(diff / level);
}

TEST_F(GeneratedSounds, EveryTuneStreamsWholeAtItsLength) {
    for (const Tune& tune : Tunes) {
        SCOPED_TRACE(tune.path);
        const SndRef sound = _makeSnd(tune.path, true);
        ASSERT_TRUE(sound);
        EXPECT_GE(sound->lengthSeconds, tune.minSeconds);
        EXPECT_LE(sound->lengthSeconds, tune.maxSeconds);

        auto stream = openTune(tune.path);
        EXPECT_EQ(stream->rate(), Rate);
        EXPECT_EQ(stream->channels(), 2);
        EXPECT_DOUBLE_EQ(stream->lengthSeconds(), sound->lengthSeconds);
        // Decoding straight through yields exactly the frames the stream announces.
        std::vector<std::int16_t> block(4096 * 2);
        std::int64_t decoded = 0;
        for (long got = 1; got > 0; decoded += got) {
            got = stream->read(block.data(), 4096);
        }
        EXPECT_EQ(decoded, stream->totalFrames());
    }
}

TEST_F(GeneratedSounds, LoopingTunesRunFromTheirEndIntoTheLoopStartOnTheBeat) {
    constexpr long Span = 4096;
    for (const Tune& tune : Tunes) {
        if (tune.loopStart < 0.0) {
            continue;
        }
        SCOPED_TRACE(tune.path);
        auto stream = openTune(tune.path);
        const std::int64_t total = stream->totalFrames();
        const std::int64_t loopFrame = std::llround(tune.loopStart * Rate);

        // Each repeat is a whole number of beats, so the beat grid from 0.0 s holds.
        const double repeatBeats =
            (static_cast<double>(total - loopFrame) / Rate) * tune.bpm / 60.0;
        EXPECT_NEAR(repeatBeats, std::round(repeatBeats), 2.0 * tune.bpm / 60.0 / Rate);

        const auto end = framesAt(*stream, total - Span, Span);
        if (loopFrame >= Span) {
            // What plays just before the end is what plays just before the loop
            // start, so the jump lands where the music would have gone on.
            EXPECT_LT(relativeGap(end, framesAt(*stream, loopFrame - Span, Span)), 0.3);
            // The measure tells a loop a quarter beat off from a true one.
            const std::int64_t off = std::llround(15.0 / tune.bpm * Rate);
            EXPECT_GT(relativeGap(end, framesAt(*stream, loopFrame - Span + off, Span)), 0.5);
        } else {
            // Looping from the very start: the last frame leads straight into the first.
            const auto start = framesAt(*stream, loopFrame, 1);
            EXPECT_LT(std::abs(end[end.size() - 2] - start[0]), 3000);
            EXPECT_LT(std::abs(end[end.size() - 1] - start[1]), 3000);
        }
    }
}

TEST_F(GeneratedSounds, EveryTuneIsStereo) {
    for (const Tune& tune : Tunes) {
        SCOPED_TRACE(tune.path);
        auto stream = openTune(tune.path);
        std::vector<std::int16_t> pcm(static_cast<std::size_t>(stream->totalFrames()) * 2);
        ASSERT_EQ(stream->read(pcm.data(), static_cast<long>(stream->totalFrames())),
                  stream->totalFrames());
        double ll = 0.0, rr = 0.0, lr = 0.0;
        for (std::size_t i = 0; i + 1 < pcm.size(); i += 2) {
            ll += static_cast<double>(pcm[i]) * pcm[i];
            rr += static_cast<double>(pcm[i + 1]) * pcm[i + 1];
            lr += static_cast<double>(pcm[i]) * pcm[i + 1];
        }
        // Left and right differ enough to be heard as width, not as mono.
        EXPECT_LE(lr / std::sqrt(ll * rr), 0.9);
    }
}

// The whole tune as the game's decoder gives it, in [-1, 1].
qm::resgen::Stereo decodeTune(const char* path) {
    auto stream = openTune(path);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(stream->totalFrames()) * 2);
    EXPECT_EQ(stream->read(pcm.data(), static_cast<long>(stream->totalFrames())),
              stream->totalFrames());
    qm::resgen::Stereo out(pcm.size() / 2);
    for (std::size_t i = 0; i < out.frames(); ++i) {
        out.left[i] = pcm[2 * i] / 32768.0;
        out.right[i] = pcm[2 * i + 1] / 32768.0;
    }
    return out;
}

qm::resgen::Stereo stretch(const qm::resgen::Stereo& audio, double from, double to) {
    const auto a = static_cast<std::size_t>(from * Rate);
    const auto b = std::min(audio.frames(), static_cast<std::size_t>(to * Rate));
    qm::resgen::Stereo out(b - a);
    std::copy(audio.left.begin() + static_cast<std::ptrdiff_t>(a),
              audio.left.begin() + static_cast<std::ptrdiff_t>(b), out.left.begin());
    std::copy(audio.right.begin() + static_cast<std::ptrdiff_t>(a),
              audio.right.begin() + static_cast<std::ptrdiff_t>(b), out.right.begin());
    return out;
}

TEST_F(GeneratedSounds, EveryTuneDecodesAtLeastOneDecibelUnderFullScale) {
    for (const Tune& tune : Tunes) {
        SCOPED_TRACE(tune.path);
        EXPECT_LE(qm::resgen::decibels(decodeTune(tune.path).peak()), -1.0);
    }
}

// On difficulties 1 and 2 the game fades the tune after the goal out from
// 115.5 s on: the tune closes before that and only a soft outro is faded.
// Its outro then keeps sounding through the fade: no second of it falls
// silent before the fade has taken it to nothing (at 125.5 s).
TEST_F(GeneratedSounds, TheTuneAfterTheGoalClosesBeforeTheGameFadesIt) {
    const qm::resgen::Stereo satsui = decodeTune("res/satsui.ogg");
    const double climax = qm::resgen::integratedLoudness(stretch(satsui, 95.0, 111.0));
    const double underFade = qm::resgen::integratedLoudness(stretch(satsui, 115.5, 125.5));
    EXPECT_LE(underFade, climax - 3.0);
    for (double at = 115.5; at < 125.0; at += 0.5) {
        SCOPED_TRACE(at);
        EXPECT_GT(qm::resgen::loudestWindow(stretch(satsui, at, at + 0.5), 0.4), -45.0);
    }
}

// The bass leaves room for the voices over it in every tune.
TEST_F(GeneratedSounds, NoTuneHasMoreThanAThirdOfItsEnergyUnder150Hz) {
    for (const Tune& tune : Tunes) {
        SCOPED_TRACE(tune.path);
        EXPECT_LE(qm::resgen::lowEnergyShare(decodeTune(tune.path), 150.0), 0.35);
    }
}

TEST_F(GeneratedSounds, EveryEffectLoadsWithCleanEdgesAndNoClipping) {
    const char* effects[] = {
        "res/flag.wav",       "res/power.wav",   "res/shift.wav",
        "res/pipi.wav",       "res/bomb.wav",    "res/pi67.wav",
        "res/noise09.wav",    "res/prayer1.wav", "res/coin07.wav",
        "res/decision21.wav", "res/bomb1.wav",   "res/chime00.wav",
        "res/strike1.wav",    "res/noise.wav",   "res/bobobo-bo.bo-bobo.wav",
        "res/sword.wav",
    };
    for (const char* path : effects) {
        SCOPED_TRACE(path);
        const SndRef sound = _makeSnd(path, false);
        ASSERT_TRUE(sound);
        EXPECT_GT(sound->lengthSeconds, 0.03);
        EXPECT_LT(sound->lengthSeconds, 3.0);

        const WavData wav = loadWav(path);
        EXPECT_EQ(wav.spec.freq, Rate);
        EXPECT_EQ(wav.spec.format, AUDIO_S16LSB);
        ASSERT_GE(wav.pcm.size(), 4u);
        std::vector<std::int16_t> pcm(wav.pcm.size() / 2);
        std::copy(wav.pcm.begin(), wav.pcm.begin() + static_cast<std::ptrdiff_t>(pcm.size() * 2),
                  reinterpret_cast<unsigned char*>(pcm.data()));
        int peak = 0;
        for (const std::int16_t s : pcm) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        // Levelled by loudness, not peak: audible, and never at full scale.
        EXPECT_GT(peak, 0.05 * 32767);
        EXPECT_LE(peak, 0.97 * 32767);
        // Starts and ends in silence, so it never clicks.
        EXPECT_LT(std::abs(static_cast<int>(pcm.front())), 300);
        EXPECT_LT(std::abs(static_cast<int>(pcm.back())), 300);
    }
}

// An effect as the game loads it (16-bit stereo), in [-1, 1].
qm::resgen::Stereo decodeEffect(const std::string& path) {
    const WavData wav = loadWav(path);
    const std::size_t frames = wav.pcm.size() / 4;
    qm::resgen::Stereo out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        std::int16_t lr[2];
        std::copy(wav.pcm.begin() + static_cast<std::ptrdiff_t>(4 * i),
                  wav.pcm.begin() + static_cast<std::ptrdiff_t>(4 * i + 4),
                  reinterpret_cast<unsigned char*>(lr));
        out.left[i] = lr[0] / 32768.0;
        out.right[i] = lr[1] / 32768.0;
    }
    return out;
}

// At the game's volumes (effects 0.64, tunes 0.8) an explosion opens with a
// crack over a body that dies away and stands 6 LU over the play tune over its
// loudest 400 ms; a warning
// stands 4 LU over it over its loudest 100 ms; the opening's boot call keeps
// its loudness through a small speaker.
TEST_F(GeneratedSounds, ExplosionsCrackAndWarningsStandOverThePlayTune) {
    using namespace qm::resgen;
    const double effectGain = decibels(0.64);
    const double playTune = integratedLoudness(decodeTune("res/pv.ogg")) + decibels(0.8);
    for (const char* path : {"res/bomb.wav", "res/bomb1.wav", "res/strike1.wav"}) {
        SCOPED_TRACE(path);
        const Stereo blast = decodeEffect(path);
        EXPECT_GE(crestFactor(blast, 0.4), 10.0);
        // After the crack the body dies away rather than holding a flat peak.
        EXPECT_GE(crestBetween(blast, 0.05, 0.4), 7.0);
        EXPECT_GE(loudestWindow(blast, 0.4) + effectGain, playTune + 6.0);
    }
    for (const char* path : {"res/pipi.wav", "res/coin07.wav", "res/power.wav"}) {
        SCOPED_TRACE(path);
        EXPECT_GE(loudestWindow(decodeEffect(path), 0.1) + effectGain, playTune + 4.0);
    }
    const Stereo call = decodeEffect("res/bobobo-bo.bo-bobo.wav");
    EXPECT_GE(loudestWindow(highPassed(call, 150.0), 0.4), loudestWindow(call, 0.4) - 3.0);
}

TEST_F(GeneratedSounds, StaffListFitsTheRollAndCreditsTheGame) {
    const ReaderRef reader = _makeReader("res/staffs.txt");
    _readerDelimiter(reader, u"\n,");
    std::vector<std::u16string> entries;
    while (!_readerTerm(reader)) {
        entries.push_back(_readerReadStr(reader));
    }
    ASSERT_FALSE(entries.empty());
    EXPECT_LE(entries.size(), 100u);
    EXPECT_EQ(entries.front(), u"QUIBBLEMOOR");
    // The roles come first, each credited to the team, then what it is built with.
    const auto at = [&](const std::u16string& entry) {
        return std::find(entries.begin(), entries.end(), entry) - entries.begin();
    };
    const auto builtWith = at(u"BUILT_WITH");
    ASSERT_LT(builtWith, static_cast<std::ptrdiff_t>(entries.size()));
    for (const std::u16string role : {u"PROGRAM", u"ART", u"MUSIC"}) {
        const auto r = static_cast<std::size_t>(at(role));
        ASSERT_LT(r + 2, entries.size());
        EXPECT_LT(static_cast<std::ptrdiff_t>(r), builtWith);
        EXPECT_EQ(entries[r + 1], u"QUIBBLEMOOR");
        EXPECT_EQ(entries[r + 2], u"TEAM");
    }
    EXPECT_GT(at(u"SDL2"), builtWith);
    for (const std::u16string& entry : entries) {
        EXPECT_FALSE(entry.empty());
        EXPECT_LE(entry.size(), 14u) << toUtf8(entry);
        for (const char16_t c : entry) {
            const bool capsFont = (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                                  c == u'd' || c == u'e' || c == u'_';
            EXPECT_TRUE(capsFont) << "character " << static_cast<int>(c);
        }
    }
}

}  // namespace
