// Whole runs on every difficulty with a scripted player that mostly plays well
// and sometimes blunders: the ring keeps its rules throughout and nothing throws.
#include "BoardInvariants.h"
#include "PlayfieldFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace qm {
namespace {

using test::PlayfieldFixture;
using test::RecordingPlayfield;
using test::ringKeepsItsInvariants;

struct RunResult {
    Int ticks = 0;
    PlayState finalState = PlayState::Playing;
    Int explosions = 0;
};

class PlayfieldLongRunTest : public PlayfieldFixture {
protected:
    // Plays one run the way the play loop drives it, until it ends or `tickCap`.
    RunResult playRun(Int difficulty, std::uint32_t seed, Int tickCap) {
        std::mt19937 player(seed);
        auto chance = [&](int percent) {
            return std::uniform_int_distribution<int>(0, 99)(player) < percent;
        };
        auto pick = [&](Int lo, Int hi) {
            return std::uniform_int_distribution<Int>(lo, hi)(player);
        };

        RecordingPlayfield run;
        run.setOrigin(64, 64);
        run.applyDifficulty(difficulty);
        run.stopBgm();
        run.playBgmLoop(BgmTrack::Play);
        run.beginPlay();
        RunResult result;
        StepFlags flags;
        Int accumulator = 0;
        PlayState state = PlayState::Playing;
        Int frame = 0;
        while (result.ticks < tickCap) {
            state = run.playState();
            if (state == PlayState::GameOver || state == PlayState::FinishedNoLives ||
                state == PlayState::Cleared) {
                break;
            }
            const bool fast = chance(90);
            if (flags.advance) {
                run.countFrame();
                accumulator += run.speed() + (fast ? 256 : 0);
                if (fast) run.noteFastForward(Playfield::FastAdvanceHeld);
                while (accumulator >= 256) {
                    accumulator -= 256;
                    run.tick();
                    ++result.ticks;
                }
            }
            const bool input = flags.input && state != PlayState::GoalPassedNoLives;
            const bool shift = input && chance(3);
            if (input) act(run, chance, pick, shift);

            // Recording every draw is what costs here, so the whole screen is drawn
            // on one frame in 32; the others still drain the explosion queue.
            if (frame++ % 32 == 0) {
                run.drawPlayScreen();
                if (shift) run.drawShiftFrame();
                run.drawStatusPanel();
            } else {
                run.explosions->drain(run.board->explosionQueue);
                run.stepBgmFade();
            }
            flags = run.stepEvents();
            runFrames(1);

            EXPECT_TRUE(ringKeepsItsInvariants(*run.board)) << "after tick " << result.ticks;
            if (HasFailure()) break;
            EXPECT_GE(run.lives(), -2);
            EXPECT_GE(run.cursor.y, run.cursorRowMin);
            EXPECT_LE(run.cursor.y, run.cursorRowMax);
        }
        result.finalState = run.playState();
        result.explosions = run.explosions->count;
        return result;
    }

    // One frame of player input: mostly a sure move on the highest row that
    // still has closed cells, sometimes a cursor move, now and then a blind action.
    template <class Chance, class Pick>
    void act(RecordingPlayfield& run, Chance& chance, Pick& pick, bool shift) {
        if (shift) {
            run.shiftRow(chance(50) ? +1 : -1);
            return;
        }
        if (chance(20)) {
            const Int dir = pick(0, 3);
            run.moveCursor(dir == 0 ? -1 : dir == 1 ? 1 : 0, dir == 2 ? -1 : dir == 3 ? 1 : 0);
            return;
        }
        const MineBoard& b = *run.board;
        const bool blind = chance(2);
        for (Int row = run.cursorRowMin; row <= run.cursorRowMax; ++row) {
            std::vector<Int> closed;
            for (Int x = b.rowStart(row); x < b.rowStart(row) + b.rowWidth(row); ++x) {
                if (b.state(x, row) == CellState::Closed) closed.push_back(x);
            }
            if (closed.empty()) continue;
            // Stand where the arrows could have taken the cursor, then act.
            run.cursor = {closed[static_cast<std::size_t>(pick(0, Int(closed.size()) - 1))], row};
            if (b.content(run.cursor.x, row) == CellContent::Bomb && !blind)
                run.flagAtCursor();
            else
                run.openAtCursor();
            return;
        }
    }
};

// One test per difficulty, so they can run side by side.
class PlayfieldLongRunByDifficulty : public PlayfieldLongRunTest,
                                     public ::testing::WithParamInterface<Int> {};

TEST_P(PlayfieldLongRunByDifficulty, RunsKeepTheBoardSoundOverTensOfThousandsOfTicks) {
    const Int difficulty = GetParam();
    Int total = 0;
    Int explosions = 0;
    for (Int r = 0; r < 6 && total < 20000; ++r) {
        SCOPED_TRACE(testing::Message() << "run " << r);
        platform::_seedRandom(static_cast<std::uint64_t>(100 + 10 * difficulty + r));
        const RunResult result = playRun(difficulty, static_cast<std::uint32_t>(7 + r), 20000);
        ASSERT_FALSE(HasFailure());
        total += result.ticks;
        explosions += result.explosions;
        EXPECT_GT(result.ticks, 2560) << "a careful player reaches the goal";
    }
    EXPECT_GE(total, 20000);
    EXPECT_GT(explosions, 0) << "the blind moves set bombs off";
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, PlayfieldLongRunByDifficulty, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace qm
