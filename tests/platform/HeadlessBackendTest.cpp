#include "platform/PadState.h"
#include "shell/GameConstants.h"
#include "support/HeadlessFixture.h"

#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace qm::platform;
namespace MenuCommand = qm::MenuCommand;

namespace {

// A silent mono 16-bit WAV of `frames` samples at 8000 Hz.
std::string writeWav(const std::string& name, std::uint32_t frames) {
    const auto path = tempPath("headless-" + name);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    out << "data";
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) u16(0);
    return path.string();
}

}  // namespace

TEST_F(HeadlessFixture, ClockMovesExactlyOneSecondPerSixtyFrames) {
    headless().setClock(1000);
    runFrames(60);
    EXPECT_EQ(_sysTime(), 2000);
    runFrames(1);
    EXPECT_EQ(_sysTime(), 2016);
    headless().setFrameStep(100);
    runFrames(2);
    EXPECT_EQ(_sysTime(), 2216);
    headless().setFrameStep(-1);
    headless().advanceClock(4);
    runFrames(3);
    EXPECT_EQ(_sysTime(), 2270);
    EXPECT_EQ(headless().framesPresented(), 66);
}

TEST_F(HeadlessFixture, RecordsDrawsPerFrame) {
    _rect(1, 2, 3, 4, 0x80FF0000);
    _fontDraw(_makeFont(u"gothic", 16, false, false, true, 0.0), 5, 6, u"Now loading...",
              OpaqueWhite);
    ASSERT_EQ(headless().draws().size(), 2u);
    EXPECT_EQ(headless().draws()[0].kind, DrawKind::Rect);
    EXPECT_EQ(headless().draws()[0].colour, 0x80FF0000u);
    EXPECT_EQ(headless().draws()[1].text, u"Now loading...");
    _render(FrameRate);
    EXPECT_TRUE(headless().draws().empty());
    EXPECT_EQ(headless().lastFrame().size(), 2u);
}

TEST_F(HeadlessFixture, PadHeldCountsFollowKeysAtAct) {
    headless().setKey(scan::Z, true);  // Z drives A by default
    EXPECT_EQ(_pad(0, 0), 0);          // nothing moves before _act
    std::vector<Int> counts;
    for (int i = 0; i < 3; ++i) {
        _act();
        counts.push_back(_pad(0, 0));
    }
    headless().setKey(scan::Z, false);
    _act();
    counts.push_back(_pad(0, 0));
    EXPECT_EQ(counts, (std::vector<Int>{1, 2, 3, 0}));

    _setCfgKey(0, 0, {scan::R});  // rebinding replaces the whole list
    headless().setKey(scan::Z, true);
    _act();
    EXPECT_EQ(_pad(0, 0), 0);
    headless().setButton(0, true);
    _act();
    EXPECT_EQ(_pad(0, 0), 1);
}

// Key events between two frames, as a busy machine leaves them: "z+" Z goes
// down, "z-" up ("l"/"r" the two Shift keys); each string is what happens
// before one _act. Every press counts once, one per frame, none lost.
TEST_F(HeadlessFixture, EveryPressBetweenTwoFramesCountsOnce) {
    const struct {
        const char* what;
        Int button;
        std::vector<std::string> events;
        std::vector<Int> held;
    } cases[] = {
        {"a tap inside one frame", 0, {"z+ z-", ""}, {1, 0}},
        {"let go and pressed again", 0, {"z+", "", "z- z+", "", "z-"}, {1, 2, 1, 2, 0}},
        {"three taps in a stalled frame", 0, {"z+ z- z+ z- z+ z-", "", "", ""}, {1, 1, 1, 0}},
        {"two taps, then held", 0, {"z+ z- z+ z- z+", "", "", "", "z-"}, {1, 1, 1, 2, 0}},
        {"a tap while the last is still shown", 0, {"z+ z- z+ z-", "z+ z-", "", ""}, {1, 1, 1, 0}},
        {"the keyboard's repeat is no press", 0, {"z+", "z+ z+", "z+"}, {1, 2, 3}},
        {"a second key of a held button", 10, {"l+", "r+ l-", "r-"}, {1, 2, 0}},
        {"either key of a button, tapped in turn", 10, {"l+ l- r+ r-", "", ""}, {1, 1, 0}},
    };
    const std::map<char, Int> codes{
        {'z', scan::Z}, {'l', scan::LeftShift}, {'r', scan::RightShift}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Int> held;
        for (const std::string& frame : c.events) {
            std::istringstream words(frame);
            for (std::string w; words >> w;) headless().setKey(codes.at(w[0]), w[1] == '+');
            headless().advanceClock(200);  // the frame stalls
            _act();
            held.push_back(_pad(0, c.button));
            _render(FrameRate);
        }
        EXPECT_EQ(held, c.held);
        headless().releaseAll();
        runFrames(3);
    }
}

// A tap between two frames is down for whoever asks after the next _act (the
// wait for a key to bind), and no longer after the one after.
TEST_F(HeadlessFixture, ATapShorterThanAFrameIsSeenByTheKeyWait) {
    headless().setKey(scan::Q, true);
    headless().setKey(scan::Q, false);
    EXPECT_TRUE(_inputKey(scan::Q));
    _act();
    EXPECT_TRUE(_inputKey(scan::Q));
    _act();
    EXPECT_FALSE(_inputKey(scan::Q));
}

TEST_F(HeadlessFixture, MenuCommandRunsInsideActAndMayLoopOnAct) {
    WindowRef wnd = _makeWnd(nullptr, 2, ScreenWidth, ScreenHeight, u"Quibblemoor");
    std::vector<Int> seen;
    Int nestedActs = 0;
    wnd->menuHandler = [&](Window&, Int id) {
        seen.push_back(id);
        // A key wait: loop on _act until a key is down, presenting nothing.
        while (_act() && !_inputKey(scan::X)) {
            if (++nestedActs == 3) headless().setKey(scan::X, true);
        }
    };
    headless().queueMenuCommand(MenuCommand::BindB);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(_act());
    EXPECT_EQ(seen, (std::vector<Int>{MenuCommand::BindB}));
    EXPECT_EQ(nestedActs, 3);
    EXPECT_EQ(headless().framesPresented(), 0);

    // A command queued behind the one that closes the window goes with it: it
    // never reaches the next window's handler.
    wnd->menuHandler = [&](Window& w, Int) {
        _wndClose(std::shared_ptr<Window>(&w, [](Window*) {}));
    };
    headless().queueMenuCommand(MenuCommand::Exit);
    headless().queueMenuCommand(MenuCommand::BindB);
    EXPECT_FALSE(_act());
    WindowRef next = _makeWnd(nullptr, 2, ScreenWidth, ScreenHeight, u"Quibblemoor");
    next->menuHandler = [&](Window&, Int id) { seen.push_back(id); };
    EXPECT_TRUE(_act());
    EXPECT_EQ(seen, (std::vector<Int>{MenuCommand::BindB}));
}

TEST_F(HeadlessFixture, SoundsFollowTheManualClock) {
    SndRef shot = _makeSnd(writeWav("shot.wav", 8000), false);  // 1 s
    EXPECT_DOUBLE_EQ(shot->lengthSeconds, 1.0);
    EXPECT_EQ(_sndGetPos(shot), 0.0);
    _sndPlay(shot);
    headless().advanceClock(500);
    EXPECT_TRUE(_sndPlaying(shot));
    EXPECT_DOUBLE_EQ(_sndGetPos(shot), 0.5);
    headless().advanceClock(600);
    EXPECT_FALSE(_sndPlaying(shot));

    SndRef tune = _makeSnd(writeWav("tune.wav", 16000), true);  // 2 s, loop from 0.5 s
    _sndPlayLoop(tune, 0.5);
    headless().advanceClock(2000 + 1500 + 250);
    EXPECT_TRUE(_sndPlaying(tune));
    EXPECT_NEAR(_sndGetPos(tune), 0.75, 1e-9);
    _sndVolume(tune, 0.8);
    _sndStop(tune);
    EXPECT_FALSE(_sndPlaying(tune));
    _setMainVolume(0.8);

    const auto& ops = headless().sounds();
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[0].op, "play");
    EXPECT_EQ(ops[1].op, "loop");
    EXPECT_DOUBLE_EQ(ops[1].value, 0.5);
    EXPECT_EQ(ops[2].op, "volume");
    EXPECT_EQ(ops[3].op, "stop");
    EXPECT_EQ(ops[4].op, "mainVolume");
}

TEST_F(HeadlessFixture, PlayWithinAHundredMillisecondsOfTheStartIsRecordedAndDropped) {
    SndRef shot = _makeSnd(writeWav("guard.wav", 8000), false);  // 1 s
    headless().setFrameStep(0);  // requests ten frames apart, the clock set by hand
    _sndPlay(shot);
    runFrames(10);
    headless().advanceClock(99);
    _sndPlay(shot);  // dropped: the position goes on
    EXPECT_NEAR(_sndGetPos(shot), 0.099, 1e-9);
    runFrames(10);
    headless().advanceClock(1);
    _sndPlay(shot);  // 100 ms: starts again
    EXPECT_EQ(_sndGetPos(shot), 0.0);
    _sndStop(shot);
    _sndPlay(shot);  // a stop clears the guard
    const auto& ops = headless().sounds();
    ASSERT_EQ(ops.size(), 5u);
    const double started[] = {1.0, 0.0, 1.0, 0.0, 1.0};
    for (std::size_t i = 0; i < 5; ++i) {
        if (ops[i].op == "play") {
            EXPECT_EQ(ops[i].value, started[i]) << i;
        }
    }
    EXPECT_EQ(ops[3].op, "stop");
}

// As in the mixer, an effect has ended once its last sample frame is out,
// counted in whole frames: a tenth of a second is over at exactly 100 ms,
// wherever the clock stood at its start, and a request then starts it again.
TEST_F(HeadlessFixture, AnEffectEndsAtItsLastWholeSampleFrame) {
    SndRef shot = _makeSnd(writeWav("tenth.wav", 800), false);  // 0.1 s at 8000 Hz
    headless().setFrameStep(0);
    for (const Int start : {0, 3, 7, 19, 1234}) {
        SCOPED_TRACE(start);
        headless().setClock(start);
        _sndStop(shot);
        _sndPlay(shot);
        runFrames(10);
        headless().advanceClock(99);
        EXPECT_TRUE(_sndPlaying(shot));
        headless().advanceClock(1);
        EXPECT_FALSE(_sndPlaying(shot));
        _sndPlay(shot);
        EXPECT_EQ(headless().sounds().back().value, 1.0);
    }
}

TEST_F(HeadlessFixture, MissingOrBrokenResourcesNameTheFile) {
    EXPECT_THROW(_makeTex("res/nothing-here.png"), ResourceError);
    EXPECT_THROW(_makeSnd("res/nothing-here.wav", false), ResourceError);
    const auto junk = tempPath("junk.png");
    std::ofstream(junk) << "not a picture";
    try {
        _makeTex(junk.string());
        FAIL();
    } catch (const ResourceError& e) {
        EXPECT_EQ(e.path(), junk.string());
    }
}
