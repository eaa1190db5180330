// The rule for a play request on an effect started a moment ago, kept alike by
// the real mixer and the test backend: one table of request patterns, run
// against both.
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/Mixer.h"
#include "support/HeadlessFixture.h"
#include "support/SoundFiles.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using namespace qm::platform;

namespace {

// One play request to replay: time moves on by msBefore, then the effect is asked to play in the
// given frame.
struct Request {
    Int frame;     // the game frame the request is made in
    Int msBefore;  // sound time since the request before
};

struct GuardCase {
    const char* what;
    Int lengthMs;  // of the effect
    std::vector<Request> requests;
    // One entry per request, in order; the test compares it whole with what each backend reports.
    std::vector<bool> starts;  // which requests start the effect from the beginning
};

// A cue on `count` consecutive frames, 17 ms apart, the second after `stallMs`.
std::vector<Request> consecutive(int count, Int stallMs = 17) {
    // The first request comes at frame 0 with no time before it. For example, consecutive(3, 186)
    // gives {0,0}, {1,186}, {2,17}.
    std::vector<Request> r{{0, 0}};
    for (Int f = 1; f < count; ++f) r.push_back({f, f == 1 ? stallMs : 17});
    return r;
}

// Only every period-th request is marked as a start. For example, startsEvery(13, 6) is true at 0,
// 6 and 12 and false elsewhere.
std::vector<bool> startsEvery(int count, int period) {
    std::vector<bool> s;
    for (int i = 0; i < count; ++i) s.push_back(i % period == 0);
    return s;
}

// Built once, on the first call, and shared by both backends' runs.
const std::vector<GuardCase>& cases() {
    static const std::vector<GuardCase> table{
        {"two opens 67 ms apart, the 50 ms click has ended", 50, {{0, 0}, {4, 67}}, {true, true}},
        {"two opens 67 ms apart, the effect still plays", 1000, {{0, 0}, {4, 67}}, {true, false}},
        {"still playing: dropped before 100 ms, started at 100 ms",
         1000,
         {{0, 0}, {6, 99}, {7, 1}},
         {true, false, true}},
        {"bombs of one long frame", 1000, {{0, 0}, {0, 5}, {0, 5}}, {true, false, false}},
        {"a cue on five frames, a 50 ms click", 50, consecutive(5), startsEvery(5, 5)},
        {"a cue on five frames, one stalled 186 ms", 1000, consecutive(5, 186), startsEvery(5, 5)},
        {"a cue on five frames, a 50 ms click, one frame stalled 186 ms", 50, consecutive(5, 186),
         startsEvery(5, 5)},
        {"a cue held on past six frames starts again every six", 1000, consecutive(13),
         startsEvery(13, 6)},
    };
    return table;
}

// The effect's samples at the mixer's rate, none silent.
class ConstantSource : public PcmSource {
public:
    // The length in sample frames is ms scaled by the mixer's rate, truncated.
    explicit ConstantSource(Int ms) : frames_(ms * Mixer::Rate / 1000) {}
    int rate() const override { return Mixer::Rate; }
    std::int64_t totalFrames() const override { return frames_; }
    bool frame(std::int64_t index, std::int16_t& left, std::int16_t& right) override {
        if (index < 0 || index >= frames_) return false;
        // A constant non-zero value, so the effect's samples are never silent.
        left = right = 1000;
        return true;
    }

private:
    std::int64_t frames_;
};

// Milliseconds to samples at 44.1 per ms, rounded to nearest. For example, 17 ms gives (7497+5)/10
// = 750, and 67 ms gives 2955.
int samplesIn(Int ms) { return static_cast<int>((ms * 441 + 5) / 10); }

std::vector<bool> startsOnTheMixer(const GuardCase& c) {
    auto mixer = Mixer::manual();
    auto voice = mixer->add(std::make_unique<ConstantSource>(c.lengthMs));
    std::vector<bool> starts;
    for (const Request& r : c.requests) {
        // Two channels per sample, plus one spare pair, so msBefore 0 still gets a buffer of two
        // values.
        std::vector<std::int16_t> out(static_cast<std::size_t>(samplesIn(r.msBefore)) * 2 + 2);
        // Mixing is what moves the manual mixer's time forward before the request.
        mixer->mix(out.data(), samplesIn(r.msBefore));
        mixer->play(voice, r.frame);
        // Only a playing voice back at position 0 counts as started. A dropped request leaves the
        // position where mixing had left it.
        starts.push_back(mixer->playing(voice) && mixer->position(voice) == 0.0);
    }
    return starts;
}

// A silent mono WAV lasting `ms` at 8000 Hz.
std::string writeWav(Int ms) {
    const auto path = tempPath("guard-" + std::to_string(ms) + ".wav");
    const auto bytes = sound_files::wav(
        1, 1, 8000, 16, std::vector<unsigned char>(static_cast<std::size_t>(ms) * 16));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

class RestartGuardTable : public HeadlessFixture {
protected:
    std::vector<bool> startsOnTheTestBackend(const GuardCase& c) {
        SndRef effect = _makeSnd(writeWav(c.lengthMs), false);
        headless().setFrameStep(0);
        Int frame = 0;
        for (const Request& r : c.requests) {
            // frame persists across requests, so requests sharing a frame render nothing between
            // them.
            for (; frame < r.frame; ++frame) _render(FrameRate);
            headless().advanceClock(r.msBefore);
            _sndPlay(effect);
        }
        std::vector<bool> starts;
        // A sound record with value 1.0 is read as a start from the beginning.
        for (const SoundRecord& s : headless().sounds()) starts.push_back(s.value == 1.0);
        return starts;
    }
};

}  // namespace

TEST_F(RestartGuardTable, BothBackendsStartAnEffectAlike) {
    for (const GuardCase& c : cases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(startsOnTheMixer(c), c.starts) << "the mixer";
        // Clears what earlier cases recorded, so the comparison sees only this case's sounds.
        headless().clearSounds();
        EXPECT_EQ(startsOnTheTestBackend(c), c.starts) << "the test backend";
    }
}

TEST(RestartGuard, AStopLetsTheNextRequestStartAtOnce) {
    // A fresh guard holds nothing, holds once started, and lets go again after a stop.
    RestartGuard guard;
    EXPECT_FALSE(guard.holds(0, false, 0.0));
    guard.started(0);
    EXPECT_TRUE(guard.holds(0, true, 0.0));
    guard.stopped();
    EXPECT_FALSE(guard.holds(0, false, 0.0));
}
