// Play state with the finish rules, the explosion and goal events, fast advance.
#include "PlayfieldFixture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::PlayfieldFixture;
using Talk = std::vector<TalkCategory>;

// Each test drives the fixture's single playfield against the headless platform clock.
class PlayfieldEventsTest : public PlayfieldFixture {
protected:
    // One frame of the play loop as far as events go: step, then present.
    StepFlags frame() {
        // Events are stepped before runFrames presents the frame, in the same order the play loop
        // uses.
        const StepFlags f = play->stepEvents();
        runFrames(1);
        return f;
    }
    // Sets the state as if the goal at 2560 had been passed on difficulty d with the given lives,
    // without scrolling there.
    void passGoal(Int d, Int lives) {
        play->currentDifficulty = d;
        play->goal = 2560;
        play->goalReached = true;
        play->livesLeft = lives;
    }
};

TEST_F(PlayfieldEventsTest, WithNoEventEveryFrameMayAdvanceAndTakeInput) {
    const StepFlags f = play->stepEvents();
    EXPECT_TRUE(f.advance);
    EXPECT_TRUE(f.input);
    EXPECT_EQ(play->eventKind, PlayEvent::None);
    EXPECT_EQ(play->eventCounter, 0);
}

TEST_F(PlayfieldEventsTest, AnExplosionFreezesThenBangsThenLetsTheBoardMove) {
    for (Int d : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << d);
        play->currentDifficulty = d;
        headless().clearSounds();
        play->startExplosion();
        EXPECT_EQ(soundCount("res/pipi.wav"), 1);
        // The counter starts at 60 and reads 59 after the first frame. Frames 2 to 29 stay frozen
        // and silent, and the 30th plays bomb.wav.
        StepFlags f = frame();
        EXPECT_FALSE(f.advance || f.input);
        EXPECT_EQ(play->eventCounter, 59);
        for (int i = 2; i <= 29; ++i) {
            f = frame();
            ASSERT_FALSE(f.advance || f.input) << "call " << i;
        }
        EXPECT_EQ(soundCount("res/bomb.wav"), 0);
        f = frame();  // the counter stands at 31
        EXPECT_FALSE(f.advance || f.input);
        EXPECT_EQ(soundCount("res/bomb.wav"), 1);
        // The later phase lasts until half a second has passed since the start.
        int laterCalls = 0;
        // In the later phase the board moves again, but input comes back early only on difficulty
        // 2.
        while (play->eventCounter > 1) {
            f = frame();
            EXPECT_TRUE(f.advance);
            EXPECT_EQ(f.input, d == 2);
            ASSERT_LT(++laterCalls, 40);
        }
        // Half a second is 30 frames; whole milliseconds decide between one and two.
        EXPECT_GE(laterCalls, 1);
        EXPECT_LE(laterCalls, 2);
        // The counter reaches 0 on this call with both flags free. The event kind is cleared only
        // on the call after.
        f = frame();
        EXPECT_TRUE(f.advance && f.input);
        EXPECT_EQ(play->eventCounter, 0);
        f = frame();
        EXPECT_TRUE(f.advance && f.input);
        EXPECT_EQ(play->eventKind, PlayEvent::None);
    }
}

TEST_F(PlayfieldEventsTest, TheExplosionFreezeIsCutShortByTheClock) {
    play->startExplosion();
    // 501 ms after the start, one step jumps the counter straight to 31, and the next step plays
    // the bomb sound without the frozen frames.
    advanceMs(501);
    play->stepEvents();
    EXPECT_EQ(play->eventCounter, 31);
    headless().clearSounds();
    play->stepEvents();
    EXPECT_EQ(soundCount("res/bomb.wav"), 1);
    play->startExplosion();
    EXPECT_EQ(play->eventCounter, 60) << "a second explosion starts the event again";
}

TEST_F(PlayfieldEventsTest, TheGoalEventHoldsThreeHundredFramesThenStartsTheAfterGoalTune) {
    for (auto [d, tune] : {std::pair<Int, const char*>{0, "res/ED.ogg"},
                           {1, "res/satsui.ogg"},
                           {2, "res/satsui.ogg"}}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << d);
        play->currentDifficulty = d;
        // Setting the current segment's speed to 0 makes its change to 4096 at the end of the
        // event visible.
        play->segments[static_cast<std::size_t>(play->segmentIndex)].speed = 0;
        play->eventKind = PlayEvent::Goal;
        play->eventCounter = 300;
        play->eventTime = play->realSeconds();
        headless().clearSounds();
        // Calls 1 to 299 keep everything frozen and silent. The 300th sets the speed to 4096 and
        // starts the tune once: ED.ogg on difficulty 0, satsui.ogg on 1 and 2.
        for (int i = 1; i <= 299; ++i) {
            const StepFlags f = frame();
            ASSERT_FALSE(f.advance || f.input) << "call " << i;
        }
        EXPECT_EQ(play->speed(), 0);
        EXPECT_EQ(soundCount(tune), 0);
        const StepFlags last = frame();
        EXPECT_FALSE(last.advance || last.input);
        EXPECT_EQ(play->speed(), 4096);
        EXPECT_EQ(soundCount(tune), 1);
        const StepFlags after = frame();
        EXPECT_TRUE(after.advance && after.input);
        EXPECT_EQ(play->eventKind, PlayEvent::None);
        // Stopped so that the next difficulty starts its tune from silence.
        play->stopBgm();
    }
}

TEST_F(PlayfieldEventsTest, TheGoalEventIsCutShortAfterFiveSeconds) {
    play->eventKind = PlayEvent::Goal;
    play->eventCounter = 300;
    play->eventTime = play->realSeconds();
    // Past five seconds, one step drops the counter from 300 to 1, so the next step ends the event
    // as the 300th frame would.
    advanceMs(5001);
    play->stepEvents();
    EXPECT_EQ(play->eventCounter, 1);
    play->stepEvents();
    EXPECT_EQ(play->speed(), 4096);
}

TEST_F(PlayfieldEventsTest, TheStateFollowsGoalLivesAndFinish) {
    struct Case {
        bool goalReached;
        Int lives;
        bool finished;
        PlayState state;
    };
    using enum PlayState;
    // Without the goal, zero or fewer lives mean GameOver. With the goal, finished chooses between
    // FinishedNoLives and Cleared by the lives. Reading the state in these cases says no line and
    // starts no fade.
    const Case cases[] = {
        {false, 3, false, Playing},
        {false, 0, false, GameOver},
        {false, -1, false, GameOver},
        {true, 1, false, GoalPassed},
        {true, 0, false, GoalPassedNoLives},
        {true, -2, true, FinishedNoLives},
        {true, 5, true, Cleared},
    };
    for (const Case& c : cases) {
        play->goalReached = c.goalReached;
        play->livesLeft = c.lives;
        play->finished = c.finished;
        EXPECT_EQ(play->playState(), c.state);
    }
    EXPECT_TRUE(play->said.empty());
    EXPECT_FALSE(play->fadeActive);
}

TEST_F(PlayfieldEventsTest, TheEasyRunFinishesFourSegmentsPastTheGoal) {
    passGoal(0, 2);
    // Four 320-pixel segments past the goal is scroll 3840, which is still GoalPassed. 3841
    // finishes the easy run.
    play->scroll = 2560 + 1280;
    EXPECT_EQ(play->playState(), PlayState::GoalPassed);
    play->scroll += 1;
    EXPECT_EQ(play->playState(), PlayState::Cleared);
    EXPECT_EQ(play->categories(), Talk{TalkCategory::MuzuiEnd});
    EXPECT_TRUE(play->fadeActive);
    // Finishing also starts a 10-second fade.
    EXPECT_DOUBLE_EQ(play->fadeSeconds, 10.0);
    EXPECT_EQ(play->playState(), PlayState::Cleared);
    EXPECT_EQ(play->categories(), Talk{TalkCategory::MuzuiEnd}) << "said once";
}

TEST_F(PlayfieldEventsTest, TheHarderRunsFinishWhenTheAfterGoalTunePassesItsMark) {
    struct Case {
        Int d;
        Int lives;
        PlayState state;
        Talk said;
    };
    using enum TalkCategory;
    const Case cases[] = {
        {1, 2, PlayState::Cleared, {ExtraClear}},
        {2, 2, PlayState::Cleared, {ExtraClear, YabaiClear}},
        {2, 0, PlayState::FinishedNoLives, {ExtraClear, YabaiClear}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.d << " lives " << c.lives);
        play->finished = false;
        play->said.clear();
        passGoal(c.d, c.lives);
        // Scroll 2600 is far short of 3841, so only the after-goal tune's position can end these
        // runs.
        play->scroll = 2600;
        play->playBgmOnce(BgmTrack::Extra);
        // At 115.5 s the tune is not yet past its mark; one more millisecond finishes the run. On
        // difficulty 2 the difficulty-1 line is said before its own.
        advanceMs(115500);
        EXPECT_EQ(play->playState(),
                  c.lives > 0 ? PlayState::GoalPassed : PlayState::GoalPassedNoLives)
            << "not beyond 115.5 s yet";
        advanceMs(1);
        EXPECT_EQ(play->playState(), c.state);
        EXPECT_EQ(play->categories(), c.said);
        EXPECT_TRUE(play->fadeActive);
        play->stopBgm();
    }
}

TEST_F(PlayfieldEventsTest, TheHarderRunsFailWithoutLivesFourSegmentsPastTheGoal) {
    using enum TalkCategory;
    for (auto [d, said] : {std::pair<Int, Talk>{1, {ExtraFail}}, {2, {ExtraFail, YabaiFail}}}) {
        play->finished = false;
        play->said.clear();
        passGoal(d, 0);
        // With no lives left, the harder runs finish at 3841 like the easy one, but say the fail
        // lines.
        play->scroll = 3840;
        EXPECT_EQ(play->playState(), PlayState::GoalPassedNoLives);
        play->scroll = 3841;
        EXPECT_EQ(play->playState(), PlayState::FinishedNoLives);
        EXPECT_EQ(play->categories(), said);
    }
}

TEST_F(PlayfieldEventsTest, FastAdvanceTalksOnEveryThreeHundredAndTwentyFirstFrame) {
    // 320 held frames are counted without a line, and any other code neither counts nor resets.
    for (int i = 0; i < 320; ++i) play->noteFastForward(Playfield::FastAdvanceHeld);
    play->noteFastForward(3);  // any other code is not counted
    EXPECT_TRUE(play->said.empty());
    EXPECT_EQ(play->fastForwardFrames, 320);
    // The 321st held frame says the line and resets the count to 0.
    play->noteFastForward(Playfield::FastAdvanceHeld);
    EXPECT_EQ(play->categories(), Talk{TalkCategory::FastForward});
    EXPECT_EQ(play->fastForwardFrames, 0);
}

TEST_F(PlayfieldEventsTest, AnInvalidRowBeepsAndTalksButStartsNoEvent) {
    play->reportInvalid();
    EXPECT_EQ(soundCount("res/noise09.wav"), 1);
    EXPECT_EQ(play->categories(), Talk{TalkCategory::Invalid});
    EXPECT_EQ(play->eventKind, PlayEvent::None);
}

TEST_F(PlayfieldEventsTest, BeginPlayRestartsTheClockAndSaysTheFirstLine) {
    advanceMs(90000);
    // realSeconds follows the platform clock until beginPlay takes the current clock as its new
    // zero.
    EXPECT_NEAR(play->realSeconds(), 90.0, 1e-9);
    play->beginPlay();
    EXPECT_DOUBLE_EQ(play->realSeconds(), 0.0);
    EXPECT_EQ(play->categories(), Talk{TalkCategory::PlayStart});
    // The line is recorded with the lives at that moment, 3 at the start of play.
    EXPECT_EQ(play->said[0].lives, 3);
    advanceMs(1500);
    EXPECT_DOUBLE_EQ(play->realSeconds(), 1.5);
}

TEST_F(PlayfieldEventsTest, FramesCountOnlyWhileLivesRemain) {
    // countFrame adds one only while lives are above zero, so 0 and -2 leave framesPlayed
    // unchanged.
    for (auto [lives, counted] : {std::pair<Int, Int>{3, 1}, {1, 1}, {0, 0}, {-2, 0}}) {
        play->livesLeft = lives;
        const Int before = play->framesPlayed;
        play->countFrame();
        EXPECT_EQ(play->framesPlayed - before, counted) << "lives " << lives;
    }
}

}  // namespace
}  // namespace qm
