// The segment generator: the opening board, the difficulty table, the goal
// segment, the difficulty choice, and the invariants of every laid segment.
#include "BoardInvariants.h"
#include "PlayfieldFixture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::PlayfieldFixture;
using test::ringKeepsItsInvariants;

class SegmentGeneratorTest : public PlayfieldFixture {
protected:
    // Bombs in ring rows first..last of the board.
    Int bombsIn(Int first, Int last) const {
        Int n = 0;
        for (Int y = first; y <= last; ++y) n += play->board->bombsInRow(y);
        return n;
    }
    // Lays segment i as `level` on difficulty d.
    void lay(Int d, Int level, Int i = 1) {
        // generateSegment takes the level from levelCounter and the table column from
        // currentDifficulty, as the table test below confirms through levelCode and bombs.
        play->currentDifficulty = d;
        play->levelCounter = level;
        play->generateSegment(i);
    }
};

TEST_F(SegmentGeneratorTest, AFreshRunStartsOnTheOpeningSegment) {
    EXPECT_EQ(play->lives(), 3);
    EXPECT_EQ(play->defused(), 0);
    EXPECT_EQ(play->difficulty(), 1);
    EXPECT_EQ(play->goal, 32000);
    EXPECT_EQ(play->scroll, 0);
    EXPECT_EQ(play->cursor.x, 4);
    EXPECT_EQ(play->cursor.y, 0);
    EXPECT_EQ(play->segmentIndex, 0);
    EXPECT_EQ(play->levelCounter, 3);

    const MineBoard& b = *play->board;
    // Rows 0 to 2 widen by two cells a row: row 0 covers columns 4 and 5, where the cursor starts.
    // Every row from 3 on spans columns 1 to 8, which is why the index is capped at 3.
    const Int starts[] = {4, 3, 2, 1};
    const Int widths[] = {2, 4, 6, 8};
    for (Int y = 0; y < 20; ++y) {
        EXPECT_EQ(b.rowStart(y), starts[std::min<Int>(y, 3)]) << "row " << y;
        EXPECT_EQ(b.rowWidth(y), widths[std::min<Int>(y, 3)]) << "row " << y;
    }
    // The opening's 5 bombs lie only in rows 5 to 18, which leaves the first five rows and the
    // last row clear.
    EXPECT_EQ(bombsIn(0, 4), 0);
    EXPECT_EQ(bombsIn(5, 18), 5);
    EXPECT_EQ(bombsIn(19, 19), 0);

    for (Int i = 0; i < 3; ++i)
        EXPECT_EQ(play->segments[static_cast<std::size_t>(i)].levelCode, 100 * i);
    // 148 is 2 + 4 + 6 + 17 × 8, the opening's row widths added up.
    EXPECT_EQ(play->segments[0].cells, 148);
    EXPECT_EQ(play->segments[1].cells, 200);
    EXPECT_EQ(play->segments[0].levelCodeEnd, 99);
    EXPECT_EQ(play->currentSegment().bombs, 5);
    EXPECT_EQ(play->speed(), 8);
    // Slots 1 and 2 already hold levels 1 and 2 at difficulty 1, with 20 and 40 bombs, as in the
    // table below.
    EXPECT_EQ(play->nextSegment().bombs, 20);
    EXPECT_EQ(bombsIn(20, 39), 20);
    EXPECT_EQ(bombsIn(40, 59), 40);
}

TEST_F(SegmentGeneratorTest, EffectsAreLoudAt0Point8ButTheShiftSound) {
    headless().clearSounds();
    // A second playfield built after the log is cleared records only its own volume setup: one
    // volume of 0.8 for each effect and none for shift.wav.
    test::RecordingPlayfield fresh;
    for (const char* path :
         {"res/flag.wav", "res/power.wav", "res/pipi.wav", "res/bomb.wav", "res/pi67.wav",
          "res/noise09.wav", "res/prayer1.wav", "res/coin07.wav"}) {
        EXPECT_EQ(soundCount(path, "volume"), 1) << path;
    }
    EXPECT_EQ(soundCount("res/shift.wav", "volume"), 0);
    for (const auto& s : headless().sounds()) {
        EXPECT_EQ(s.op, "volume");
        EXPECT_DOUBLE_EQ(s.value, 0.8) << s.path;
    }
    EXPECT_TRUE(fresh.bgm[0]->streamed);
    EXPECT_FALSE(fresh.sndFlag->streamed);
}

TEST_F(SegmentGeneratorTest, EveryLevelFollowsTheDifficultyTable) {
    struct Case {
        Int level;
        Int bombs[3];
        Int speed[3];
    };
    const Case cases[] = {
        {1, {16, 20, 8}, {8, 16, 192}},
        {2, {32, 40, 16}, {16, 32, 160}},
        {3, {36, 60, 24}, {2, 8, 128}},
        {4, {10, 20, 32}, {4, 16, 32}},
        {5, {30, 40, 30}, {8, 32, 96}},
        {6, {30, 30, 30}, {16, 48, 96}},
        {7, {30, 30, 30}, {32, 64, 128}},
        {8, {0, 0, 0}, {0, 0, 0}},
        {9, {0, 7, 7}, {64, 48, 64}},
        {10, {0, 20, 30}, {64, 48, 64}},
        {11, {0, 26, 30}, {64, 48, 64}},
        {12, {0, 32, 30}, {64, 48, 64}},
        {13, {0, 40, 30}, {64, 48, 64}},
        {57, {0, 40, 30}, {64, 48, 64}},
        {100, {0, 40, 30}, {64, 48, 64}},
        {101, {100, 100, 100}, {256, 256, 256}},
        {250, {100, 100, 100}, {256, 256, 256}},
    };
    // Each level is laid into slot 2, rows 40 to 59, on every difficulty. Levels 57 and 100 check
    // that the level 13 row holds up to 100, and levels 101 and 250 check that anything past it
    // uses 100 bombs at speed 256.
    for (const Case& c : cases) {
        for (Int d = 0; d < 3; ++d) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << " difficulty " << d);
            lay(d, c.level, 2);
            const SegmentRecord& rec = play->segments[2];
            EXPECT_EQ(rec.bombs, c.bombs[d]);
            EXPECT_EQ(rec.speed, c.speed[d]);
            EXPECT_EQ(rec.levelCode, 100 * c.level);
            EXPECT_EQ(rec.cells, 200);
            EXPECT_EQ(bombsIn(40, 59), c.bombs[d]);
            // Level 9 on difficulties 1 and 2 leaves its first five rows, 40 to 44, free of bombs.
            const bool quietStart = c.level == 9 && d != 0;
            if (quietStart) {
                EXPECT_EQ(bombsIn(40, 44), 0);
            }
            EXPECT_EQ(play->board->bombsInRow(59), 0) << "the last row never holds a bomb";
            // Difficulty 0 narrows each row to columns 1 to 8; the other difficulties use all ten
            // columns.
            EXPECT_EQ(play->board->rowStart(45), d == 0 ? 1 : 0);
            EXPECT_EQ(play->board->rowWidth(45), d == 0 ? 8 : 10);
            // Laying slot 2 moves the index to (2 + 1) % 3 = 0 and the counter one level on.
            EXPECT_EQ(play->segmentIndex, 0);
            EXPECT_EQ(play->levelCounter, c.level + 1);
        }
    }
}

TEST_F(SegmentGeneratorTest, TheGoalSegmentPlacesTheGoalTwoSegmentsAhead) {
    for (Int d = 0; d < 3; ++d) {
        // From scroll 1920 (6 × 320), the goal segment puts the goal at 2560, two 320-unit
        // segments further on, with speed 0 and no bombs.
        play->scroll = 1920;
        play->goal = 32000;
        lay(d, 8, 0);
        EXPECT_EQ(play->goal, 2560);
        EXPECT_EQ(play->segments[0].speed, 0);
        EXPECT_EQ(bombsIn(0, 19), 0);
    }
    play->goal = 32000;
    lay(1, 9, 1);
    EXPECT_EQ(play->goal, 32000) << "only level 8 places the goal";
}

TEST_F(SegmentGeneratorTest, GenerateSegmentMovesTheIndexAndTheCounter) {
    // Each slot hands the index on to the next one, with slot 2 wrapping to 0.
    for (Int i : {0, 1, 2}) {
        play->levelCounter = 4;
        play->generateSegment(i);
        EXPECT_EQ(play->segmentIndex, (i + 1) % 3);
        EXPECT_EQ(play->levelCounter, 5);
    }
}

TEST_F(SegmentGeneratorTest, ChoosingADifficultyRelaysTheFirstLevelsAndKeepsTheOpening) {
    struct Case {
        Int d;
        Int start, width, bombs1, bombs2, openingSpeed;
    };
    for (const Case c :
         {Case{0, 1, 8, 16, 32, 4}, Case{1, 0, 10, 20, 40, 8}, Case{2, 0, 10, 8, 16, 256}}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.d);
        test::RecordingPlayfield fresh;
        // Copies of the grids taken before the change; the loops below require rows 0 to 19 of
        // both grids to come through unchanged.
        const auto states = fresh.board->stateGrid;
        const auto contents = fresh.board->contentGrid;
        fresh.applyDifficulty(c.d);
        EXPECT_EQ(fresh.difficulty(), c.d);
        for (Int y = 20; y < 60; ++y) {
            EXPECT_EQ(fresh.board->rowStart(y), c.start);
            EXPECT_EQ(fresh.board->rowWidth(y), c.width);
        }
        EXPECT_EQ(fresh.segments[1].bombs, c.bombs1);
        EXPECT_EQ(fresh.segments[2].bombs, c.bombs2);
        EXPECT_EQ(fresh.segments[1].levelCode, 100);
        EXPECT_EQ(fresh.segments[2].levelCode, 200);
        EXPECT_EQ(fresh.segments[0].speed, c.openingSpeed);
        EXPECT_EQ(fresh.segments[0].bombs, 5);
        EXPECT_EQ(fresh.speed(), c.openingSpeed);
        EXPECT_EQ(fresh.segmentIndex, 0);
        EXPECT_EQ(fresh.levelCounter, 3);
        // The grids are indexed column first, as [x][y].
        for (std::size_t x = 0; x < 10; ++x) {
            for (std::size_t y = 0; y < 20; ++y) {
                ASSERT_EQ(fresh.board->stateGrid[x][y], states[x][y]);
                ASSERT_EQ(fresh.board->contentGrid[x][y], contents[x][y]);
            }
        }
    }
}

TEST_F(SegmentGeneratorTest, EveryLaidSegmentKeepsTheRingInvariants) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        platform::_seedRandom(seed);
        for (Int d = 0; d < 3; ++d) {
            // Twelve seeds, three difficulties and levels 0 to 120 give 4356 laid segments, which
            // cycle through the slots by level % 3.
            for (Int level = 0; level <= 120; ++level) {
                const Int i = level % 3;
                lay(d, level, i);
                ASSERT_TRUE(ringKeepsItsInvariants(*play->board))
                    << "seed " << seed << " difficulty " << d << " level " << level;
                // Slot i covers rows 20 × i to 20 × i + 19; for example, slot 2 covers rows 40 to
                // 59.
                const Int base = 20 * i;
                ASSERT_EQ(bombsIn(base, base + 19),
                          play->segments[static_cast<std::size_t>(i)].bombs);
                ASSERT_EQ(play->board->bombsInRow(base + 19), 0);
                for (Int y = base; y < base + 20; ++y) {
                    // Every row of a freshly laid segment has exactly one NeverBomb cell inside
                    // its span, and none of its cells is opened yet.
                    Int reserved = 0;
                    for (Int x = play->board->rowStart(y);
                         x < play->board->rowStart(y) + play->board->rowWidth(y); ++x) {
                        reserved += play->board->content(x, y) == CellContent::NeverBomb ? 1 : 0;
                        ASSERT_EQ(play->board->state(x, y), CellState::Closed);
                    }
                    ASSERT_EQ(reserved, 1) << "ring row " << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace qm
