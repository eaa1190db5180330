#include "shell/Opening.h"
#include "scenario/ScriptedHeadless.h"
#include "shell/GameConstants.h"

#include "platform/decoding/Decoding.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/WavSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

using platform::DrawKind;
using platform::Int;

class OpeningTest : public testing::ScriptedFixture {
protected:
    // Runs the opening with A pressed at the _act numbered `skipAt` (0: never),
    // noting on which tick (presented frame, from 0) each sound operation came.
    void play(Int skipAt = 0) {
        headless().script = [this, skipAt](Int act) {
            headless().setButton(PadButton::A, act == skipAt);
            stampSounds(act - 1);
        };
        playOpening();
        stampSounds(headless().framesPresented() - 1);
    }

    void stampSounds(Int tick) {
        const auto& sounds = headless().sounds();
        for (; stamped < sounds.size(); ++stamped) {
            const auto& s = sounds[stamped];
            if (s.op == "play") plays[s.path].push_back(tick);
            if (s.op == "play" && s.value == 1.0) starts[s.path].push_back(tick);
            if (s.op == "mainVolume") volumes.emplace_back(tick, s.value);
            ops.push_back({tick, s});
        }
    }

    std::vector<Int> playsOf(const std::string& name) { return plays["res/" + name]; }

    // The picture the last presented frame showed, or -1 for another frame.
    Int lastPicture() {
        for (const auto& d : headless().lastFrame()) {
            if (d.kind == DrawKind::Tex && d.path.rfind("res/op", 0) == 0) {
                const Int sheet = std::stoll(d.path.substr(6));
                return sheet * 10 + static_cast<Int>(d.srcX) / 640;
            }
        }
        return -1;
    }

    // After a skip the hold's picture is drawn, not presented, under the black fill.
    void expectLoadingFrame() {
        const auto& frame = headless().lastFrame();
        ASSERT_GE(frame.size(), 2u);
        const auto& fill = frame[frame.size() - 2];
        EXPECT_EQ(fill.kind, DrawKind::Rect);
        EXPECT_EQ(fill.colour, 0xFF000000u);
        EXPECT_EQ(fill.dstW, 1280);
        EXPECT_EQ(frame.back().kind, DrawKind::Text);
        EXPECT_EQ(frame.back().text, u"Now loading...");
    }

    struct StampedOp {
        Int tick;
        platform::SoundRecord record;
    };
    std::size_t stamped = 0;
    std::vector<StampedOp> ops;
    std::map<std::string, std::vector<Int>> plays;
    std::map<std::string, std::vector<Int>> starts;  // plays that (re)started the sound
    std::vector<std::pair<Int, double>> volumes;
};

TEST_F(OpeningTest, WithoutInputPlaysEveryPictureHoldsASecondThenShowsTheLoadingFrame) {
    Int lastShown = -1;
    Int pictureAt795 = -1;
    headless().script = [&](Int act) {
        stampSounds(act - 1);
        if (act == 796) pictureAt795 = lastPicture();
        lastShown = lastPicture();
    };
    playOpening();
    EXPECT_EQ(headless().framesPresented(), 855 + 1);
    EXPECT_EQ(pictureAt795, 158);
    EXPECT_EQ(lastShown, 158);
    expectLoadingFrame();
    // Each cue is issued on all five ticks of its picture.
    EXPECT_EQ(playsOf("pi67.wav"), (std::vector<Int>{15, 16, 17, 18, 19, 50, 51, 52, 53, 54}));
    EXPECT_EQ(playsOf("sword.wav"), (std::vector<Int>{720, 721, 722, 723, 724}));
    EXPECT_EQ(playsOf("shift.wav").size(), 13u * 5);
    EXPECT_EQ(playsOf("noise.wav").front(), 350);
    EXPECT_EQ(playsOf("bobobo-bo.bo-bobo.wav").size(), 5u);
    ASSERT_GE(volumes.size(), 3u);
    EXPECT_EQ(volumes.front(), std::make_pair(Int{0}, 0.64));
    EXPECT_EQ(volumes[1], std::make_pair(Int{720}, 1.0));
    EXPECT_EQ(volumes.back(), std::make_pair(Int{795}, 0.8));
}

// The opening's sound as the real mixer makes it: the recorded operations
// applied tick by tick, each tick followed by the samples of its frame's time.
std::vector<std::int16_t> mixOpening(const std::vector<std::pair<Int, platform::SoundRecord>>& ops,
                                     Int ticks, Int samplesPerTick) {
    using platform::Mixer;
    auto mixer = Mixer::manual();
    std::map<std::string, std::shared_ptr<Mixer::Voice>> voices;
    std::vector<std::int16_t> out(static_cast<std::size_t>(ticks * samplesPerTick * 2));
    std::size_t next = 0;
    for (Int tick = 0; tick < ticks; ++tick) {
        for (; next < ops.size() && ops[next].first == tick; ++next) {
            const auto& r = ops[next].second;
            if (r.op == "mainVolume") mixer->setMainVolume(r.value);
            if (r.op != "play") continue;
            auto& voice = voices[r.path];
            if (!voice) {
                auto source = std::make_unique<platform::WavSource>(
                    r.path, platform::loadWav(r.path), Mixer::Rate);
                voice = mixer->add(std::move(source));
            }
            mixer->play(voice, tick);
        }
        mixer->mix(out.data() + tick * samplesPerTick * 2, static_cast<int>(samplesPerTick));
    }
    return out;
}

// Milliseconds each frame of the opening takes: on time (-1: 1/60 s), or each
// stalled as on a busy machine.
class OpeningFrameTimes : public OpeningTest, public ::testing::WithParamInterface<Int> {};

TEST_P(OpeningFrameTimes, EachCueIsHeardOnceThoughItIsIssuedOnFiveTicks) {
    const Int frameMs = GetParam();
    headless().setFrameStep(frameMs);
    play();
    // The record says which requests started a sound: the first of each
    // picture's five (pi67.wav, shorter than those five frames, included).
    EXPECT_EQ(starts["res/pi67.wav"], (std::vector<Int>{15, 50}));
    EXPECT_EQ(starts["res/power.wav"], (std::vector<Int>{85, 95}));
    EXPECT_EQ(starts["res/sword.wav"], (std::vector<Int>{720}));
    EXPECT_EQ(starts["res/shift.wav"].size(), 13u);

    // The captured output of every request is the output of one request per
    // picture, sample for sample: no restarts, so no 60 Hz buzz.
    std::vector<std::pair<Int, platform::SoundRecord>> all;
    std::vector<std::pair<Int, platform::SoundRecord>> once;
    std::map<std::string, Int> lastPlay;
    for (const auto& op : ops) {
        all.emplace_back(op.tick, op.record);
        const bool repeat = op.record.op == "play" && lastPlay.count(op.record.path) != 0 &&
                            lastPlay[op.record.path] == op.tick - 1;
        if (op.record.op == "play") lastPlay[op.record.path] = op.tick;
        if (!repeat) once.emplace_back(op.tick, op.record);
    }
    const Int ticks = headless().framesPresented();
    const Int samplesPerTick =
        frameMs < 0 ? platform::Mixer::Rate / platform::FrameRate : frameMs * 441 / 10;
    const auto heard = mixOpening(all, ticks, samplesPerTick);
    const auto meant = mixOpening(once, ticks, samplesPerTick);
    ASSERT_EQ(heard.size(), meant.size());
    const auto firstDiff = std::mismatch(heard.begin(), heard.end(), meant.begin());
    EXPECT_EQ(firstDiff.first, heard.end())
        << "differs at frame " << (firstDiff.first - heard.begin()) / 2;
    // ...and it is sound, not silence, from the sword on.
    const auto sword = heard.begin() + 720 * samplesPerTick * 2;
    EXPECT_GT(*std::max_element(sword, sword + platform::Mixer::Rate), 10000);
}

// 186 ms: a frame stall seen on a busy machine.
INSTANTIATE_TEST_SUITE_P(OnTimeAndStalled, OpeningFrameTimes, ::testing::Values(-1, 186),
                         [](const ::testing::TestParamInfo<Int>& step) {
                             return step.param < 0 ? std::string("OnTime")
                                                   : "Stalled" + std::to_string(step.param) + "ms";
                         });

TEST_F(OpeningTest, AOnTheFirstFrameGoesStraightToTheLoadingFrame) {
    play(1);
    EXPECT_EQ(headless().framesPresented(), 2);
    EXPECT_TRUE(plays.empty());
    EXPECT_EQ(headless().mainVolume(), 0.8);
    expectLoadingFrame();
}

TEST_F(OpeningTest, ASkipAtPicture140SkipsTheHoldTheSwordAndTheLoudPart) {
    play(701);  // the _act after tick 700, the first tick of picture 140
    EXPECT_EQ(headless().framesPresented(), 701 + 1);
    EXPECT_TRUE(playsOf("sword.wav").empty());
    const std::vector<std::pair<Int, double>> expected{{0, 0.64}, {701, 0.8}};
    EXPECT_EQ(volumes, expected);
    expectLoadingFrame();
}

TEST_F(OpeningTest, ClosingTheWindowEndsItWithoutTheLoadingFrame) {
    headless().script = [&](Int act) {
        if (act == 100) headless().closeWindow();
    };
    playOpening();
    EXPECT_EQ(headless().framesPresented(), 100);
    for (const auto& d : headless().lastFrame()) EXPECT_NE(d.kind, DrawKind::Text);
    EXPECT_EQ(headless().mainVolume(), 0.64);
}

}  // namespace
}  // namespace qm
