// The scroll tick: cursor push, reachable rows, the goal rules, segment
// boundaries and the judging of each row that leaves the top of the view.
#include "BoardPainter.h"
#include "PlayfieldFixture.h"

#include "panel/StatusPanel.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::paintRow;
using test::PlayfieldFixture;

class PlayfieldTickTest : public PlayfieldFixture {
protected:
    // Runs the tick that moves the scroll from `from` to from + 1.
    void tickFrom(Int from) {
        // Writing scroll directly skips the ticks in between, so only the one step under test
        // runs: the tick from 48 judges row 3, and the tick from 319 reaches the first segment
        // boundary at 320.
        play->scroll = from;
        play->tick();
    }
    // Subtracts one for the {-1, -1} entry that the judging test seeds the queue with, so the
    // result counts only the cells this tick queued to go off.
    Int queuedCells() const { return static_cast<Int>(play->board->explosionQueue.size()) - 1; }
};

TEST_F(PlayfieldTickTest, NothingMovesOnceTheRunIsOverOrLost) {
    struct Case {
        bool goalReached;
        Int lives;
        bool finished;
        PlayState state;
    };
    using enum PlayState;
    // Covers both ways of running out of lives and a cleared run; the last case shows that
    // negative lives count as game over, just as zero does.
    for (const Case c : {Case{false, 0, false, GameOver}, Case{true, 0, true, FinishedNoLives},
                         Case{true, 2, true, Cleared}, Case{false, -2, false, GameOver}}) {
        play->goalReached = c.goalReached;
        play->livesLeft = c.lives;
        play->finished = c.finished;
        play->scroll = 100;
        // The grid is copied before the tick, so the comparison after it catches any cell the tick
        // changes.
        const auto states = play->board->stateGrid;
        ASSERT_EQ(play->playState(), c.state);
        play->tick();
        EXPECT_EQ(play->scroll, 100) << "state " << testing::PrintToString(c.state);
        EXPECT_EQ(play->board->stateGrid, states);
        EXPECT_EQ(play->livesLeft, c.lives);
    }
}

TEST_F(PlayfieldTickTest, TheCursorIsPushedDownAsItsRowLeavesTheView) {
    // The cursor sits on row 3, the row judged by the tick from scroll 48 (48 = 16 × 3), so that
    // tick must move it to row 4 and raise the lower bound with it.
    play->cursor = {4, 3};
    play->cursorRowMin = 3;
    play->cursorRowMax = 22;
    tickFrom(48);
    EXPECT_EQ(play->cursor.y, 4);
    EXPECT_EQ(play->cursorRowMin, 4);
    for (Int x = play->board->rowStart(3); x < play->board->rowStart(3) + 8; ++x) {
        EXPECT_NE(play->board->state(x, 3), CellState::Closed)
            << "row 3 was judged and opened, column " << x;
    }
}

TEST_F(PlayfieldTickTest, TheReachableRowsFollowTheScroll) {
    struct Case {
        Int scroll, rowMin, rowMax;
    };
    // Each pair of neighbouring cases pins one step: the upper bound rises between scrolls 7 and
    // 8, 23 and 24, and 39 and 40, and the lower bound rises between 16 and 23 and between 24 and
    // 39.
    for (const Case c : {Case{7, 1, 19}, Case{8, 1, 20}, Case{16, 1, 20}, Case{23, 2, 20},
                         Case{24, 2, 21}, Case{39, 3, 21}, Case{40, 3, 22}}) {
        // Row 10 lies inside every range in the table, so the cursor is never pushed and only the
        // bounds are measured.
        play->cursor = {4, 10};
        tickFrom(c.scroll - 1);
        EXPECT_EQ(play->cursorRowMin, c.rowMin) << "scroll " << c.scroll;
        EXPECT_EQ(play->cursorRowMax, c.rowMax) << "scroll " << c.scroll;
    }
}

TEST_F(PlayfieldTickTest, JudgingARowScoresItsBombsAndChargesItsMistakes) {
    struct Case {
        const char* name;
        const char* row;
        Int lives;
        Int score;
        Int wentOff;
        bool explosionEvent;
        bool invalid;
    };
    const Case cases[] = {
        {"every unopened cell a bomb", "_F*_______", 3, 2, 0, false, false},
        {"one bomb left closed", "F*oooooooo", 2, 1, 1, true, false},
        {"two bombs left closed", "F**ooooooo", 2, 1, 2, true, false},
        {"a flag on an empty cell", "Ffoooooooo", 2, 1, 0, false, true},
        {"nothing in the row", "oooooooooo", 3, 0, 0, false, false},
    };
    // Each case takes a fresh row two further down (23, 25 and on to 31), so no painted row is
    // judged twice.
    Int row = 21;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row += 2;
        play->livesLeft = 3;
        play->score = 0;
        play->eventKind = PlayEvent::None;
        play->said.clear();
        // One placeholder entry, which queuedCells discounts, so the count starts from zero for
        // each case.
        play->board->explosionQueue = {CellPos{-1, -1}};
        headless().clearSounds();
        paintRow(*play->board, row, c.row);
        // The tick from 16 × row judges that row; for row 23 it runs from 368 to 369.
        tickFrom(16 * row);
        EXPECT_EQ(play->lives(), c.lives);
        EXPECT_EQ(play->defused(), c.score);
        EXPECT_EQ(queuedCells(), c.wentOff);
        EXPECT_EQ(play->eventKind, c.explosionEvent ? PlayEvent::Explosion : PlayEvent::None);
        EXPECT_EQ(soundCount("res/pipi.wav"), c.explosionEvent ? 1 : 0);
        EXPECT_EQ(soundCount("res/noise09.wav"), c.invalid ? 1 : 0);
        // Whatever the outcome, judging opens all ten columns of the row.
        for (Int x = 0; x < 10; ++x) {
            EXPECT_NE(play->board->state(x, row), CellState::Closed) << "column " << x;
        }
        if (c.explosionEvent) {
            ASSERT_FALSE(play->said.empty());
            EXPECT_EQ(play->said.back().category, TalkCategory::Explosion);
            // The talk entry records lives after the loss, so for a row that explodes it shows 2
            // rather than 3.
            EXPECT_EQ(play->said.back().lives, c.lives) << "the life goes first";
        }
        if (c.invalid) {
            EXPECT_EQ(play->categories(), std::vector<TalkCategory>{TalkCategory::Invalid});
        }
    }
}

TEST_F(PlayfieldTickTest, BombsDefusedAfterTheGoalScoreDoubleOrFourfold) {
    // The three F cells of row 45 earn 6 on difficulties 0 and 1 and 12 on difficulty 2, twice or
    // four times three, so the score goes from 10 to 16 or 22.
    for (auto [d, amount] : {std::pair<Int, Int>{0, 6}, {1, 6}, {2, 12}}) {
        play->currentDifficulty = d;
        play->goalReached = true;
        play->goal = 0;
        play->score = 10;
        paintRow(*play->board, 45, "FFFo______");
        tickFrom(16 * 45);
        EXPECT_EQ(play->defused(), 10 + amount) << "difficulty " << d;
        EXPECT_EQ(play->statusPanel->popupValue, amount);
    }
}

TEST_F(PlayfieldTickTest, SegmentBoundariesRefillLivesAndLayTheNextLevel) {
    struct Case {
        Int boundary;
        Int livesBefore;
        Int livesAfter;
        bool coin;
    };
    // Boundaries fall every 320 scroll units, so boundary 1 is reached by the tick from 319. The
    // third case shows that a refill from 5 to 5 still plays the coin.
    for (const Case c : {Case{1, 2, 5, true}, Case{7, 1, 5, true}, Case{4, 5, 5, true}}) {
        SCOPED_TRACE(testing::Message() << "boundary " << c.boundary);
        play->livesLeft = c.livesBefore;
        play->levelCounter = c.boundary + 2;
        headless().clearSounds();
        tickFrom(320 * c.boundary - 1);
        EXPECT_EQ(play->livesLeft, c.livesAfter);
        EXPECT_EQ(soundCount("res/coin07.wav"), c.coin ? 1 : 0);
        // With the counter at boundary + 2, the new level lands in slot (boundary + 2) % 3. For
        // boundary 7 that is slot 0 with level code 900; the index moves to 1 and the counter to
        // 10.
        const Int laid = (c.boundary + 2) % 3;
        EXPECT_EQ(play->segments[static_cast<std::size_t>(laid)].levelCode, 100 * (c.boundary + 2));
        EXPECT_EQ(play->segmentIndex, c.boundary % 3);
        EXPECT_EQ(play->levelCounter, c.boundary + 3);
    }
}

TEST_F(PlayfieldTickTest, TheGoalStopsTheMusicAndStartsTheGoalEvent) {
    // 2560 is boundary 8 (8 × 320), so the tick from 2559 reaches the goal and crosses a segment
    // boundary at once.
    play->goal = 2560;
    play->livesLeft = 2;
    play->levelCounter = 10;
    play->playBgmLoop(BgmTrack::Play);
    headless().clearSounds();
    tickFrom(2559);
    EXPECT_TRUE(play->goalReached);
    EXPECT_EQ(play->eventKind, PlayEvent::Goal);
    EXPECT_EQ(play->eventCounter, 300);
    EXPECT_EQ(play->cellSheet->path, "res/sprites_another.png");
    EXPECT_EQ(soundCount("res/prayer1.wav"), 1);
    for (const char* tune : {"res/pv.ogg", "res/satsui.ogg", "res/option.ogg", "res/ED.ogg"}) {
        EXPECT_EQ(soundCount(tune, "stop"), 1) << tune;
    }
    EXPECT_EQ(play->categories(), std::vector<TalkCategory>{TalkCategory::GoalReached});
    EXPECT_EQ(play->livesLeft, 5) << "the goal boundary refills";
    EXPECT_EQ(soundCount("res/coin07.wav"), 0) << "but plays no coin";
    EXPECT_EQ(play->playState(), PlayState::GoalPassed);
}

TEST_F(PlayfieldTickTest, TheRunGoesOnWithoutJudgingWhenNoLivesAreLeftPastTheGoal) {
    play->goal = 2560;
    play->goalReached = true;
    play->livesLeft = 0;
    play->levelCounter = 11;
    paintRow(*play->board, 180, "*ooooooooo");
    // The tick from 2879 reaches 2880, boundary 9 and the first boundary past a goal at 2560; with
    // no lives left it neither refills nor plays the coin.
    tickFrom(2879);  // boundary 9
    EXPECT_EQ(play->livesLeft, 0);
    EXPECT_EQ(soundCount("res/coin07.wav"), 0);
    // Row 180 is judged at 2880 (16 × 180); here the scroll still advances, but the row stays
    // closed.
    tickFrom(16 * 180);
    EXPECT_EQ(play->scroll, 16 * 180 + 1);
    EXPECT_EQ(play->board->state(0, 180), CellState::Closed)
        << "row 180 is not judged without lives past the goal";
}

TEST_F(PlayfieldTickTest, TheGoalApproachFadesTheMusicAndTheLineAfterItTalks) {
    play->goal = 2560;
    // Scroll 2400 is 160 units short of the 2560 goal, and this tick starts the music fade.
    tickFrom(2399);
    EXPECT_TRUE(play->fadeActive);
    EXPECT_DOUBLE_EQ(play->fadeSeconds, 15.0);
    using enum TalkCategory;
    for (auto [d, category] :
         {std::pair<Int, TalkCategory>{0, StaffRollStart}, {1, ExtraStart}, {2, YabaiStart}}) {
        play->said.clear();
        play->currentDifficulty = d;
        play->goalReached = true;
        play->levelCounter = 11;
        // Boundary 9, one segment past the goal, brings the line for the current difficulty.
        tickFrom(2879);
        EXPECT_EQ(play->categories(), std::vector<TalkCategory>{category}) << "difficulty " << d;
    }
}

TEST_F(PlayfieldTickTest, TheTickThatCrossesTheFinishLineFinishesTheRun) {
    play->currentDifficulty = 0;
    play->goal = 2560;
    play->goalReached = true;
    // The tick from 3840, four 320-unit segments past the 2560 goal, finishes a difficulty-0 run
    // with its closing line.
    tickFrom(3840);
    EXPECT_TRUE(play->finished);
    EXPECT_EQ(play->categories(), std::vector<TalkCategory>{TalkCategory::MuzuiEnd});
    const Int scroll = play->scroll;
    play->tick();
    EXPECT_EQ(play->scroll, scroll) << "a cleared run no longer scrolls";
}

TEST_F(PlayfieldTickTest, TheBackgroundFollowsTheLevel) {
    // The current slot's level code is 100 × level. Levels 0 to 9 pick the background of the same
    // number, levels 10 to 100 stay on 9, and from 101 on the index goes back to 0.
    for (auto [level, index] :
         {std::pair<Int, Int>{0, 0}, {4, 4}, {9, 9}, {10, 9}, {100, 9}, {101, 0}, {300, 0}}) {
        play->segments[static_cast<std::size_t>(play->segmentIndex)].levelCode = 100 * level;
        EXPECT_EQ(play->backgroundIndex(), index) << "level " << level;
    }
}

}  // namespace
}  // namespace qm
