// The cursor's moves and the actions of buttons A, B and Shift.
#include "BoardPainter.h"
#include "PlayfieldFixture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::paintRow;
using test::paintRows;
using test::PlayfieldFixture;
using test::rowStates;
using Row = std::vector<CellState>;

// Rows 28 to 32 are the only rows the cursor may enter. SetUp frames them with two no-cell rows on
// each side.
class PlayfieldCursorTest : public PlayfieldFixture {
protected:
    void SetUp() override {
        PlayfieldFixture::SetUp();
        // Rows 28..32 are played on; the rows around them are no-cells so that
        // flood fills stay put.
        for (Int y = 26; y <= 34; ++y) paintRow(*play->board, y, "..........");
        play->cursorRowMin = 28;
        play->cursorRowMax = 32;
    }
    void at(Int x, Int y) { play->cursor = {x, y}; }
    CellState state(Int x, Int y) { return play->board->state(x, y); }
};

// Left and right moves wrap inside the row's range, not across all ten columns: in "....oo....",
// stepping right from 5 lands on 4.
TEST_F(PlayfieldCursorTest, SidewaysMovesWrapWithinTheRowsRange) {
    struct Case {
        const char* row;
        Int from, dx, to;
    };
    const Case cases[] = {
        {".oooooooo.", 1, -1, 8}, {".oooooooo.", 8, +1, 1}, {".oooooooo.", 4, +1, 5},
        {"oooooooooo", 0, -1, 9}, {"oooooooooo", 9, +1, 0}, {"....oo....", 5, +1, 4},
    };
    for (const Case& c : cases) {
        paintRow(*play->board, 30, c.row);
        at(c.from, 30);
        play->moveCursor(c.dx, 0);
        EXPECT_EQ(play->cursor.x, c.to) << c.row << " from " << c.from;
        EXPECT_EQ(play->cursor.y, 30);
    }
}

// Moving up or down clamps the column into the target row's range: row 30 spans columns 3 to 6, so
// 1 becomes 3 and 8 becomes 6. The cursor stops at cursorRowMin and cursorRowMax.
TEST_F(PlayfieldCursorTest, UpAndDownPullTheColumnIntoTheNewRowAndStopAtTheAllowedRows) {
    paintRows(*play->board, 28,
              {".oooooooo.", ".oooooooo.", "...oooo...", "oooooooooo", "oooooooooo"});
    struct Case {
        Int x, y, dy, toX, toY;
    };
    const Case cases[] = {
        {1, 29, +1, 3, 30}, {8, 29, +1, 6, 30}, {5, 29, +1, 5, 30},
        {9, 31, -1, 6, 30}, {4, 28, -1, 4, 28}, {4, 32, +1, 4, 32},
    };
    for (const Case& c : cases) {
        at(c.x, c.y);
        play->moveCursor(0, c.dy);
        EXPECT_EQ(play->cursor.x, c.toX) << "from " << c.x << "," << c.y;
        EXPECT_EQ(play->cursor.y, c.toY) << "from " << c.x << "," << c.y;
    }
}

// A flood that opens three rows still plays pi67.wav only once and costs no life.
TEST_F(PlayfieldCursorTest, ButtonAOpensWithOneSoundHoweverFarTheFloodGoes) {
    paintRows(*play->board, 29, {"oooooooooo", "oooooooooo", "oooooooo*o"});
    at(0, 29);
    play->openAtCursor();
    EXPECT_EQ(soundCount("res/pi67.wav"), 1);
    EXPECT_EQ(state(9, 29), CellState::Blank);
    EXPECT_EQ(play->lives(), 3);
}

// The Explosion talk is recorded while lives is still 3, and the life is taken afterwards. Lives
// are not clamped at zero: two more bombs starting from 0 give −2.
TEST_F(PlayfieldCursorTest, ButtonAOnABombTalksBeforeTheLifeIsTaken) {
    paintRow(*play->board, 30, "oo*ooooooo");
    at(2, 30);
    play->openAtCursor();
    EXPECT_EQ(soundCount("res/pipi.wav"), 1);
    EXPECT_EQ(soundCount("res/pi67.wav"), 0);
    ASSERT_EQ(play->categories(), std::vector<TalkCategory>{TalkCategory::Explosion});
    EXPECT_EQ(play->said[0].lives, 3);
    EXPECT_EQ(play->lives(), 2);
    EXPECT_EQ(play->eventKind, PlayEvent::Explosion);
    EXPECT_EQ(state(2, 30), CellState::Exploded);

    // With the last life already gone, more bombs push the lives below zero.
    play->livesLeft = 0;
    paintRow(*play->board, 31, "*oooooooo*");
    at(0, 31);
    play->openAtCursor();
    at(9, 31);
    play->openAtCursor();
    EXPECT_EQ(play->lives(), -2);
}

// With both flags on bombs, A on the 2 chords and plays power.wav. With one flag misplaced, the
// chord sets off (2, 31) instead, plays pipi.wav without power.wav and takes a life.
TEST_F(PlayfieldCursorTest, ButtonAOnANumberChordsWithThePowerSoundOrSetsABombOff) {
    // A 2 at (1, 30) with bombs at (0, 29) and (2, 31).
    paintRows(*play->board, 29, {"*ooooooooo", "o_oooooooo", "oo*ooooooo"});
    play->board->setState(0, 29, CellState::Flag);
    play->board->setState(2, 31, CellState::Flag);
    at(1, 30);
    play->openAtCursor();
    EXPECT_EQ(soundCount("res/power.wav"), 1);
    EXPECT_NE(state(1, 29), CellState::Closed);
    EXPECT_EQ(play->lives(), 3);

    paintRows(*play->board, 29, {"*ooooooooo", "o_oooooooo", "oo*ooooooo"});
    play->board->setState(0, 29, CellState::Flag);
    play->board->setState(1, 31, CellState::Flag);  // wrong: no bomb there
    headless().clearSounds();
    play->openAtCursor();
    EXPECT_EQ(soundCount("res/power.wav"), 0);
    EXPECT_EQ(soundCount("res/pipi.wav"), 1);
    EXPECT_EQ(play->lives(), 2);
    EXPECT_EQ(state(2, 31), CellState::Exploded);
}

// B on a flag removes it and B again restores it, each time with flag.wav. A on a flag, and A or B
// on an exploded cell, do nothing and stay silent.
TEST_F(PlayfieldCursorTest, FlagsAndExplodedCellsAllowOnlyWhatTheyShould) {
    paintRow(*play->board, 30, "Fxoooooooo");
    at(0, 30);
    play->openAtCursor();
    EXPECT_EQ(state(0, 30), CellState::Flag) << "A on a flag does nothing";
    EXPECT_TRUE(headless().sounds().empty());
    at(1, 30);
    play->openAtCursor();
    play->flagAtCursor();
    EXPECT_EQ(state(1, 30), CellState::Exploded);
    EXPECT_TRUE(headless().sounds().empty()) << "an exploded cell allows nothing";
    at(0, 30);
    play->flagAtCursor();
    EXPECT_EQ(state(0, 30), CellState::Closed);
    EXPECT_EQ(soundCount("res/flag.wav"), 1);
    play->flagAtCursor();
    EXPECT_EQ(state(0, 30), CellState::Flag);
    EXPECT_EQ(soundCount("res/flag.wav"), 2);
}

// B on an open cell calls openRow. With no flag for the row's one bomb, it is silent and opens
// nothing. With the bomb flagged, it opens the row with power.wav. A flag on an empty cell also
// makes the counts match, so the open reaches the bomb and costs a life.
TEST_F(PlayfieldCursorTest, ButtonBOnAnOpenCellOpensTheRowWhenItsFlagsAddUp) {
    paintRow(*play->board, 30, "_o*ooooooo");
    at(0, 30);
    play->flagAtCursor();
    EXPECT_TRUE(headless().sounds().empty()) << "flags and bombs differ";
    EXPECT_EQ(state(1, 30), CellState::Closed);

    play->board->setState(2, 30, CellState::Flag);
    play->flagAtCursor();
    EXPECT_EQ(soundCount("res/power.wav"), 1);
    using enum CellState;
    EXPECT_EQ(rowStates(*play->board, 30),
              (Row{Blank, Number1, Flag, Number1, Blank, Blank, Blank, Blank, Blank, Blank}));

    paintRow(*play->board, 31, "_f*ooooooo");
    at(0, 31);
    headless().clearSounds();
    play->flagAtCursor();
    EXPECT_EQ(soundCount("res/pipi.wav"), 1);
    EXPECT_EQ(play->lives(), 2);
}

// shiftRow turns the cursor row's range, moving the bomb from column 0 to 1, and two left shifts
// then carry it back past column 0 to column 9. Rows 29 and 31 are renumbered to match, and
// cursor.x stays where it was.
TEST_F(PlayfieldCursorTest, ShiftTurnsTheCursorRowAndTheNumbersAroundFollow) {
    paintRows(*play->board, 29, {"__________", "*ooooooooo", "__________"});
    at(3, 30);
    ASSERT_EQ(state(2, 29), CellState::Blank);
    ASSERT_EQ(state(2, 31), CellState::Blank);
    play->shiftRow(+1);
    EXPECT_EQ(play->board->content(1, 30), CellContent::Bomb);
    EXPECT_EQ(play->board->content(0, 30), CellContent::Empty);
    EXPECT_EQ(state(2, 29), CellState::Number1) << "the row above is renumbered";
    EXPECT_EQ(state(2, 31), CellState::Number1) << "the row below is renumbered";
    EXPECT_EQ(play->cursor.x, 3);
    EXPECT_EQ(soundCount("res/shift.wav"), 1);
    EXPECT_EQ(soundCount("res/shift.wav", "volume"), 0);
    play->shiftRow(-1);
    play->shiftRow(-1);
    EXPECT_EQ(play->board->content(9, 30), CellContent::Bomb)
        << "the first cell wraps to the last column";
}

}  // namespace
}  // namespace qm
