/*
 * Drives the game through the scenario fixture into play and checks, frame by frame, how far the
 * scroll advances, whether input moves anything, and how endings hand their result to the ranking
 * board. Each test calls run with the menu presses that reach play and a callback that is given
 * the 1-based play frame number k before that frame; it uses the callback to step the headless
 * clock, hold buttons, or overwrite the play state in pf and the board's state. The fixture then
 * holds one recorded entry per play frame in frames. Tests that loop over cases call restart()
 * first in each pass, so every case starts from fresh frames, pf and board.
 */
#include "scenario/ScenarioFixture.h"
#include "shell/GameMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace qm {
namespace {

using platform::DrawRecord;
using platform::Int;
using testing::BgmCall;
using testing::BgmStop;
using testing::ScenarioFixture;

class PlayLoop : public ScenarioFixture {
protected:
    // Counts the draw records in one frame whose texture path is exactly `path`; the ending test
    // uses it to require exactly one game-over animation draw per frame.
    static Int draws(const testing::PlayFrame& f, const std::string& path) {
        return std::count_if(f.draws.begin(), f.draws.end(),
                             [&](const DrawRecord& d) { return d.path == path; });
    }

    // Maps the 1-based play frame number to the 0-based frames vector; at() throws if the run
    // recorded fewer frames, so a run that ended early fails rather than reading past the end.
    const testing::PlayFrame& frame(Int k) const {
        return frames.at(static_cast<std::size_t>(k - 1));
    }
};

TEST_F(PlayLoop, TheScrollFollowsRealTimeFromAStillFirstFrame) {
    const Int result = run(toPlay(), [&](Int k) {
        if (k == 62) headless().setFrameStep(0);  // from here the clock moves only when told
        // Advanced inside frame 65's callback, so the two seconds show in frame 66: 2000 ms at 60
        // ticks a second is the 120 checked below.
        if (k == 65) headless().advanceClock(2000);
        if (k == 70) headless().closeWindow();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(frame(1).ticks, 0);
    // Speed 256 at 60 frames a second: one logical pixel a frame (the clock has whole ms).
    Int second = 0;
    // Sixty frames at about 16.7 ms each: rounding to whole milliseconds lets a single frame take
    // 2 ticks and the total come to 59 or 60.
    for (Int k = 2; k <= 61; ++k) {
        EXPECT_LE(frame(k).ticks, 2) << k;
        second += frame(k).ticks;
    }
    EXPECT_GE(second, 59);
    EXPECT_LE(second, 60);
    // A two-second stall is made up at once in the next frame, with no cap.
    EXPECT_EQ(frame(65).ticks, 0);
    EXPECT_EQ(frame(66).ticks, 120);
    // The stall is paid in full by frame 66 and the clock is stopped, so nothing is left for frame
    // 67.
    EXPECT_EQ(frame(67).ticks, 0);
}

TEST_F(PlayLoop, AKeyWaitFromTheConfigMenuIsMadeUpInOneFrame) {
    setUpMainWindow();
    Int waitPolls = 0;
    run(toPlay(), [&](Int k) {
        if (k == 1) headless().setFrameStep(0);  // only the wait moves the clock
        // From this frame the game waits for a key to bind to C; each _act during that wait runs
        // this callback again.
        if (k == 10) headless().queueMenuCommand(MenuCommand::BindC);
        // The wait polls _act: two seconds pass before a key comes.
        if (k > 10 && waitPolls < 20) {
            // Twenty polls of 100 ms add up to the two seconds, and the key goes down only on the
            // last poll.
            headless().advanceClock(100);
            if (++waitPolls == 20) headless().setKey(platform::scan::A, true);
        } else if (k > 10) {
            // Released once it has been taken, so it is not read as held in play afterwards.
            headless().setKey(platform::scan::A, false);
        }
        if (k == 60) headless().closeWindow();
    });
    EXPECT_EQ(headless().keysOf(PadButton::C), (std::vector<Int>{30}));
    std::vector<Int> ticking;
    for (const auto& f : frames) {
        if (f.ticks > 0) ticking.push_back(f.ticks);
    }
    // Only one frame ticks at all, and it carries the whole 2000 ms as 120 ticks.
    EXPECT_EQ(ticking, (std::vector<Int>{120}));
}

TEST_F(PlayLoop, HoldingCAddsFastAdvanceThatTicksTheFrameAfter) {
    run(toPlay(), [&](Int k) {
        if (k == 1) {
            // With the clock stopped and speed 0, the only time step is the one second added
            // below, and ordinary advance turns none of it into ticks.
            headless().setFrameStep(0);
            pf->speedValue = 0;
        }
        if (k == 2) headless().advanceClock(1000);  // frame 3's time step is one second
        if (k == 3) hold(PadButton::C, true);
        if (k == 4) hold(PadButton::C, false);
        if (k == 6) headless().closeWindow();
    });
    // C is held during frame 3, yet its fast advance reaches the ticks only in frame 4: one second
    // at 60 ticks a second gives 60.
    EXPECT_EQ(frame(3).ticks, 0);
    EXPECT_EQ(frame(4).ticks, 60);
    EXPECT_EQ(pf->fastForwards, 1);
}

TEST_F(PlayLoop, ShiftWithRightRotatesOnceAndMovesNoCursor) {
    run(toPlay(), [&](Int k) {
        if (k == 1) hold(PadButton::A, false);  // still down from the difficulty menu
        if (k == 2) hold(PadButton::Shift, true);
        if (k == 3) hold(PadButton::Right, true);
        if (k == 5) hold(PadButton::Up, true);
        if (k == 7) hold(PadButton::A, true);
        if (k == 8) pf->flags = StepFlags{false, false};  // an explosion freeze from frame 9
        if (k == 12) headless().closeWindow();
    });
    // Right while Shift is down rotates once, at frame 3; Up at frame 5 with Shift still held
    // gives no cursor move either.
    EXPECT_EQ(pf->shifts, (std::vector<Int>{1}));
    EXPECT_TRUE(pf->moves.empty());
    EXPECT_EQ(pf->opens, 1);  // A acts on the first frame of its press only
    EXPECT_EQ(frame(3).shifts, 1);
    // The Shift frame is drawn whenever Shift is held, input or not.
    for (Int k = 1; k <= 11; ++k) EXPECT_EQ(frame(k).shiftFrames, k >= 2 ? 1 : 0) << k;
}

TEST_F(PlayLoop, StepFlagsTheRankingBoardAndThePlayStateGateAdvanceAndInput) {
    struct Case {
        const char* what;
        StepFlags flags;
        RankingState boardState;
        PlayState playState;
        bool ticks, moves;
    };
    // Each case states whether ticks and moves are expected once Left is held; input without
    // advance moves nothing, and GoalPassedNoLives still ticks with both flags false.
    const Case cases[] = {
        {"free", {true, true}, RankingState::Idle, PlayState::Playing, true, true},
        {"advance only", {true, false}, RankingState::Idle, PlayState::Playing, true, false},
        {"input without advance",
         {false, true},
         RankingState::Idle,
         PlayState::Playing,
         false,
         false},
        {"board busy", {true, true}, RankingState::Entering, PlayState::Playing, false, false},
        {"goal passed", {true, true}, RankingState::Idle, PlayState::GoalPassed, true, true},
        {"goal passed, no lives",
         {false, false},
         RankingState::Idle,
         PlayState::GoalPassedNoLives,
         true,
         false},
    };
    for (const Case& c : cases) {
        restart();
        run(toPlay(), [&](Int k) {
            if (k == 1) {
                // Set in frame 1's callback, before Left goes down in frame 3.
                pf->flags = c.flags;
                pf->state = c.playState;
                rankingBoard->state = c.boardState;
            }
            if (k == 3) hold(PadButton::Left, true);
            if (k == 20) headless().closeWindow();
        });
        Int ticks = 0;
        // Only frames 3 to 19 are summed: from the frame Left goes down to the last one before the
        // close.
        for (Int k = 3; k <= 19; ++k) ticks += frame(k).ticks;
        EXPECT_EQ(ticks > 0, c.ticks) << c.what;
        EXPECT_EQ(!pf->moves.empty(), c.moves) << c.what;
    }
}

TEST_F(PlayLoop, TheRedTintFollowsTheLives) {
    struct Case {
        Int lives;
        Int alpha;
    };
    for (const Case& c : {Case{0, 240}, Case{1, 128}, Case{2, 64}, Case{3, 0}, Case{-1, 0}}) {
        restart();
        run(toPlay(), [&](Int k) {
            // Set before every frame so nothing the game does changes the lives the tint is read
            // from.
            pf->livesValue = c.lives;
            if (k == 21) headless().closeWindow();
        });
        // Starts at -1, so a frame with no full-width rect fails for every case, including those
        // that expect 0.
        Int alpha = -1;
        for (const auto& d : frame(20).draws) {
            // The tint is picked out as the rect 8000 wide; its alpha is the top byte of the
            // colour.
            if (d.kind == platform::DrawKind::Rect && d.dstW == 8000) alpha = d.colour >> 24;
        }
        EXPECT_EQ(alpha, c.alpha) << "lives " << c.lives;
    }
}

TEST_F(PlayLoop, EndingsRunTheirFramesThenHandTheResultToTheBoard) {
    struct Case {
        PlayState state;
        Int length;  // frames from the start to the hand-off, both included
        bool gameOver;
    };
    for (const Case& c :
         {Case{PlayState::GameOver, 361, true}, Case{PlayState::FinishedNoLives, 361, true},
          Case{PlayState::Cleared, 301, false}}) {
        restart();
        const Int start = 5;
        // GameOver gives 5 + 361 - 1 = 365, Cleared 5 + 301 - 1 = 305.
        const Int handOff = start + c.length - 1;
        run(toPlay(), [&](Int k) {
            if (k == 2) hold(PadButton::Right, true);
            if (k == start) {
                pf->state = c.state;
                pf->defusedValue = 500;
                pf->secondsValue = 123.4;
            }
            if (k == handOff + 2) headless().closeWindow();
        });
        // The close requested in callback handOff + 2 ends the run before that frame is recorded,
        // so exactly handOff + 1 frames exist.
        ASSERT_EQ(static_cast<Int>(frames.size()), handOff + 1) << static_cast<Int>(c.state);
        // Right has been held since frame 2, but after the ending starts no frame ticks or moves.
        for (Int k = start + 1; k <= handOff + 1; ++k) {
            EXPECT_EQ(frame(k).ticks, 0) << k;
            EXPECT_EQ(frame(k).moves, 0) << k;
        }
        for (Int k = start; k <= handOff; ++k) {
            const auto& f = frame(k);
            const bool strike = std::count(f.plays.begin(), f.plays.end(), "res/strike1.wav") > 0;
            // For a game over the strike sound plays only on frame start + 60; the game-over
            // animation is drawn from the next frame up to the hand-off.
            EXPECT_EQ(strike, c.gameOver && k == start + 60) << k;
            EXPECT_EQ(draws(f, "res/ani_gameOver.png"), c.gameOver && k > start + 60 ? 1 : 0) << k;
            EXPECT_EQ(f.statusPanels, k < handOff ? 1 : 0) << k;
            EXPECT_EQ(f.boardState, k < handOff ? RankingState::Idle : RankingState::Entering) << k;
        }
        if (!c.gameOver) {
            EXPECT_EQ(draws(frame(start), "res/clear-Sheet_1.png"), 1);
        }
        // From the hand-off on, the ranking panel with its name entry replaces the status panel.
        EXPECT_EQ(draws(frame(handOff), "res/ani_ranking.png"), 1);
        // The values set in pf at frame 5 arrive in the board's first row, with the difficulty
        // read back from pf.
        EXPECT_EQ(rankingBoard->scores[0], 500);
        EXPECT_EQ(rankingBoard->times[0], 123.4);
        EXPECT_EQ(rankingBoard->difficulties[0], pf->difficulty());
        EXPECT_EQ(std::vector<BgmCall>(pf->bgm.end() - 2, pf->bgm.end()),
                  (std::vector<BgmCall>{BgmStop, BgmTrack::Option}));
    }
}

TEST_F(PlayLoop, RestartTakesOnlyAFreshPressOrAFinishedBoard) {
    struct Case {
        const char* what;
        Int defused;
        Int restartFrom;  // Restart held from this play frame on (0: from the difficulty menu)
        Int restartUntil;
        Int returnsAt;  // the play frame that returns 917
    };
    const Case cases[] = {
        {"fresh press in play", 0, 3, 3, 3},
        {"fresh press during the ending", 500, 100, 100, 100},
        // Held since before play: it never counts, and a result below the
        // table ends the run on the frame after the hand-off.
        {"held from before the play", 0, 0, 1000, 366},
    };
    for (const Case& c : cases) {
        restart();
        auto menus = toPlay();
        // For the held case, Restart is already down in the last menu frame, so play never sees it
        // go down.
        if (c.restartFrom == 0) menus.back().insert(PadButton::Restart);
        const Int result = run(menus, [&](Int k) {
            // Called before every frame, so Restart is down exactly on frames restartFrom to
            // restartUntil.
            hold(PadButton::Restart, k >= c.restartFrom && k <= c.restartUntil);
            if (k == 5) {
                pf->state = PlayState::GameOver;
                pf->defusedValue = c.defused;
            }
        });
        EXPECT_EQ(result, GameRestart) << c.what;
        // The frame that returns GameRestart is not recorded, hence returnsAt - 1; for the held
        // case that is 365, the hand-off frame of a game over started at 5.
        EXPECT_EQ(static_cast<Int>(frames.size()), c.returnsAt - 1) << c.what;
        EXPECT_TRUE(rankingBoard->isIdle()) << c.what;
        // The first name still reads QOX: no name entry was completed in any case.
        EXPECT_EQ(rankingBoard->names[0], u"QOX") << c.what;  // nothing entered
    }
}

TEST_F(PlayLoop, AfterTheNameEntryFinishesTheNextFrameRestarts) {
    const Int handOff = 5 + 360;
    const Int result = run(toPlay(), [&](Int k) {
        if (k == 5) {
            pf->state = PlayState::FinishedNoLives;
            pf->defusedValue = 80;  // ties place 4 on score with a shorter time
        }
        // Each button is down on one frame only, so each is a single fresh press.
        hold(PadButton::Up, k == handOff + 1);  // from A back to the e
        hold(PadButton::A, k == handOff + 3);
    });
    EXPECT_EQ(result, GameRestart);
    // A finishes the entry on frame handOff + 3; the run then returns on the following frame,
    // which is not recorded.
    EXPECT_EQ(static_cast<Int>(frames.size()), handOff + 3);
    EXPECT_EQ(rankingBoard->names[3], u"");
    EXPECT_EQ(rankingBoard->names[4], u"CAT");
}

TEST_F(PlayLoop, ClosingTheWindowEndsTheRunAtTheNextFrameInEveryState) {
    struct Case {
        const char* what;
        std::vector<Buttons> menus;
        Int closeInPlay;  // play frame whose _act finds the window closed (0: after the menus)
        Int endingAt;     // play frame at which the game over starts (0: none)
        Int defused;
    };
    const Case cases[] = {
        {"title", {{}, {}}, 0, 0, 0},
        {"cursor-speed menu", {{PadButton::Enter}, {}}, 0, 0, 0},
        {"difficulty menu", {{PadButton::Enter}, {}, {PadButton::Enter}, {}}, 0, 0, 0},
        {"play", toPlay(), 10, 0, 0},
        {"ending", toPlay(), 100, 2, 0},
        {"name entry", toPlay(), 380, 2, 500},
    };
    for (const Case& c : cases) {
        restart();
        // Menu-only cases pass the number of menu frames as the limit, so the run stops once the
        // scripted menus are used up; play cases get a 5000-frame bound.
        const Int limit = c.closeInPlay == 0 ? static_cast<Int>(c.menus.size()) : 5000;
        const Int result = run(
            c.menus,
            [&](Int k) {
                if (k == c.endingAt) {
                    pf->state = PlayState::GameOver;
                    pf->defusedValue = c.defused;
                }
                if (k == c.closeInPlay) closeNow();
            },
            limit);
        EXPECT_EQ(result, 0) << c.what;
        ASSERT_GE(presentedAtClose, 1) << c.what;
        // No frame may be presented after the close, whatever screen the game was on.
        EXPECT_EQ(headless().framesPresented(), presentedAtClose) << c.what;
        if (c.closeInPlay == 0) {
            EXPECT_TRUE(frames.empty()) << c.what;
        }
        // In the name-entry case the ending starts at frame 2 and reaches its hand-off at 362, so
        // at 380 the board is still taking a name when the window closes.
        if (c.defused > 0) {
            EXPECT_EQ(rankingBoard->state, RankingState::Entering) << c.what;
        }
    }
}

}  // namespace
}  // namespace qm
