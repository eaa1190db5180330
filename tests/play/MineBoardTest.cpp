// The minefield ring: bounds, the ring seam, row laying, counts and tests,
// bomb placement, opening, the power opens, flags, rotation and the explosion queue.
#include "BoardPainter.h"

#include "platform/platform.h"
#include "play/MineBoard.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace qm {
namespace {

using test::paintRow;
using test::paintRows;
using test::rowContents;
using test::rowStates;
using States = std::vector<CellState>;
using Contents = std::vector<CellContent>;
using enum CellState;
using enum CellContent;

// Every test starts from a fixed random seed and a ring whose rows all have no cells, so only the
// rows a test paints take part.
class MineBoardTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();  // the board draws from the backend's generator
        // A fixed seed makes layRows and placeBombs repeat the same choices on every run.
        platform::_seedRandom(1234);
        // Start from a ring of no-cells, so flood fills stop at the painted rows.
        for (Int y = 0; y < MineBoard::RingRows; ++y) paintRow(board, y, "..........");
    }
    MineBoard board;
};

// A row whose range is its first two columns.
States rowOfTwo(CellState a, CellState b) {
    States row(MineBoard::Columns, NoCell);
    row[0] = a;
    row[1] = b;
    return row;
}

// Copies the explosion queue from front to back. Index 0 is the marker, which stays in front while
// nothing has been drained.
std::vector<CellPos> queued(const MineBoard& board) {
    return {board.explosionQueue.begin(), board.explosionQueue.end()};
}

// Out-of-range cells read as NoCell and NeverBomb, and writes there leave both whole grids
// unchanged. A negative row counts as outside, even though rows past the end fold into the ring.
TEST_F(MineBoardTest, ReadsOutsideTheBoardGiveMinusOneAndWritesThereDoNothing) {
    board.layRows(0, 59, 0, 9);
    const auto before = board.stateGrid;
    const auto contentsBefore = board.contentGrid;
    for (auto [x, y] : {std::pair<Int, Int>{-1, 5}, {10, 5}, {3, -1}, {-1, -1}}) {
        SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
        EXPECT_EQ(board.state(x, y), NoCell);
        EXPECT_EQ(board.content(x, y), NeverBomb);
        board.setState(x, y, Flag);
        board.setContent(x, y, Bomb);
    }
    EXPECT_EQ(board.stateGrid, before);
    EXPECT_EQ(board.contentGrid, contentsBefore);
}

// Absolute rows fold modulo 60: rows 60 and 119 read ring rows 0 and 59, and row 125 writes ring
// row 5. rowStart and rowWidth fold the same way.
TEST_F(MineBoardTest, AbsoluteRowsFoldIntoTheRing) {
    board.setState(3, 0, Flag);
    board.setState(3, 59, Number1);
    EXPECT_EQ(board.state(3, 60), Flag);
    EXPECT_EQ(board.state(3, 119), Number1);
    board.setContent(7, 125, Bomb);  // ring row 5
    EXPECT_EQ(board.contentGrid[7][5], Bomb);
    board.rowStarts[0] = 2;
    board.rowWidths[0] = 6;
    EXPECT_EQ(board.rowStart(120), 2);
    EXPECT_EQ(board.rowWidth(60), 6);
}

// layRows(7, 7, 4, 5) lays row 7 over columns 4 to 5 inclusive. Both cells are closed; one holds
// NeverBomb as the reserved cell and the other is Empty, and everything outside the range stays
// NoCell. Across forty seeds, each column must be picked at least once.
TEST_F(MineBoardTest, LaysANarrowRowWithOneReservedCell) {
    std::set<Int> reservedSeen;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        platform::_seedRandom(seed);
        board.layRows(7, 7, 4, 5);
        EXPECT_EQ(board.rowWidth(7), 2);
        EXPECT_EQ(board.rowStart(7), 4);
        for (Int x : {0, 1, 2, 3, 6, 7, 8, 9}) {
            EXPECT_EQ(board.state(x, 7), NoCell);
            EXPECT_EQ(board.content(x, 7), NeverBomb);
        }
        EXPECT_EQ(board.state(4, 7), Closed);
        EXPECT_EQ(board.state(5, 7), Closed);
        ASSERT_EQ((std::set{board.content(4, 7), board.content(5, 7)}),
                  (std::set{NeverBomb, Empty}))
            << "one reserved, one empty";
        reservedSeen.insert(board.content(4, 7) == NeverBomb ? 4 : 5);
    }
    EXPECT_EQ(reservedSeen.size(), 2u) << "either column can be the reserved one";
}

// Each of the twenty rows must hold exactly one reserved cell. On at least one seed their columns
// must differ, so a single column shared by every row would fail the test.
TEST_F(MineBoardTest, EveryRowLaidInOneCallGetsItsOwnReservedCell) {
    bool differed = false;
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        platform::_seedRandom(seed);
        board.layRows(20, 39, 0, 9);
        std::vector<Int> reserved;
        for (Int y = 20; y <= 39; ++y) {
            Int count = 0;
            for (Int x = 0; x < 10; ++x) {
                if (board.content(x, y) == NeverBomb) {
                    ++count;
                    reserved.push_back(x);
                }
                EXPECT_EQ(board.state(x, y), Closed);
            }
            ASSERT_EQ(count, 1) << "row " << y;
        }
        differed = differed || std::set<Int>(reserved.begin(), reserved.end()).size() > 1;
    }
    EXPECT_TRUE(differed) << "rows of one call draw their reserved cells separately";
}

// neighbourBombs counts bombs in the 3 × 3 block including the cell itself: (2, 12) sees (1, 11),
// (3, 11) and itself. An exploded cell is not a bomb, so (8, 11) finds none and gets −6 rather
// than 0.
TEST_F(MineBoardTest, NeighbourBombsCountsTheBlockAndGivesMinusSixForNone) {
    paintRows(board, 10,
              {
                  "oooooooooo",
                  "o*o*oooooo",
                  "oo*oooooxo",
                  "oooooooooo",
              });
    EXPECT_EQ(board.neighbourBombs(2, 11), 3);  // itself and two around
    EXPECT_EQ(board.neighbourBombs(2, 12), 3);
    EXPECT_EQ(board.neighbourBombs(6, 10), -6);
    EXPECT_EQ(board.neighbourBombs(8, 11), -6) << "a bomb that went off is not counted";
    EXPECT_EQ(board.neighbourBombs(0, 13), -6);
}

// Below ring row 59 lies ring row 0, so (5, 59) counts the bomb at (4, 60). Absolute row 0 has no
// row above it, so (3, 0) counts only (4, 0) and not the bomb in ring row 59.
TEST_F(MineBoardTest, NeighboursReachAcrossTheRingSeam) {
    paintRow(board, 59, "oooooooooo");
    paintRow(board, 60, "oooo*ooooo");  // ring row 0
    EXPECT_EQ(board.neighbourBombs(5, 59), 1) << "row 59 sees ring row 0 below it";
    paintRow(board, 59, "ooo*oooooo");
    EXPECT_EQ(board.neighbourBombs(3, 60), 2) << "absolute row 60 sees ring row 59 above it";
    EXPECT_EQ(board.neighbourBombs(3, 0), 1) << "nothing lies above absolute row 0";
}

// Bombs count whether flagged or not, and flags count over bombs and empty cells alike. Setting
// AsClosed on column 7 keeps that cell out of the unopened count and out of flagAllInRow, which
// flags only closed cells.
TEST_F(MineBoardTest, RowCountsAndFlaggingAll) {
    paintRow(board, 4, ".Ff*o_xrg.");
    board.setState(7, 4, AsClosed);
    EXPECT_EQ(board.bombsInRow(4), 2);
    EXPECT_EQ(board.flagsInRow(4), 3);
    EXPECT_EQ(board.unopenedInRow(4), 5) << "closed or flagged, AsClosed not counted";
    board.flagAllInRow(4);
    EXPECT_EQ(rowStates(board, 4),
              (States{NoCell, Flag, Flag, Flag, Flag, Blank, Exploded, AsClosed, Flag, NoCell}));
}

TEST_F(MineBoardTest, RowSettledFollowsBombsFlagsAndUnopenedCells) {
    struct Case {
        const char* row;
        bool settled;
    };
    const Case cases[] = {
        {"***ffff___", false},  // 3 bombs, 4 flags
        {"FFF_______", true},   // 3 and 3
        {"FFFo______", true},   // 3 bombs, 3 flags, one empty closed: flags match bombs
        {"F**_______", true},   // 3 bombs, 1 flag, 3 unopened
        {"F**o______", false},  // 3 bombs, 1 flag, 4 unopened
        {"__________", true},   // nothing at all
    };
    // The cases fit this rule: a row is settled when its flags equal its bombs, or when its
    // unopened cells equal its bombs. An empty row has 0 of each.
    for (const Case& c : cases) {
        paintRow(board, 2, c.row);
        EXPECT_EQ(board.rowSettled(2), c.settled) << c.row;
    }
}

TEST_F(MineBoardTest, RowCorrectOnlyFailsOnAClosedBombOrAFlagOverAnEmptyCell) {
    struct Case {
        const char* row;
        bool correct;
    };
    const Case cases[] = {
        {"FFoooooooo", true},   // bombs flagged, empty cells still closed
        {"FFoofooooo", false},  // one empty cell flagged
        {"F*oooooooo", false},  // a closed bomb
        {"Fxr___ooo.", true},   // exploded and open cells never count
        {"Fg________", true},   // a flag on the reserved cell is not wrong here
    };
    for (const Case& c : cases) {
        paintRow(board, 30, c.row);
        EXPECT_EQ(board.rowCorrect(30), c.correct) << c.row;
    }
}

// The candidates are closed or flagged cells that are neither reserved nor already bombs: (1, 0),
// (2, 0), (1, 1) and (3, 1). Asking for exactly four fills them all, so the result does not depend
// on the seed, and the existing bomb at (2, 1) stays.
TEST_F(MineBoardTest, PlaceBombsFillsExactlyTheCandidatesItIsAskedFor) {
    paintRows(board, 0, {".oor......", ".o*o......", ".........."});
    board.setState(1, 1, Flag);  // a flagged empty cell is still a candidate
    board.placeBombs(0, 2, 4);
    EXPECT_EQ(rowContents(board, 0),
              (Contents{NeverBomb, Bomb, Bomb, NeverBomb, NeverBomb, NeverBomb, NeverBomb,
                        NeverBomb, NeverBomb, NeverBomb}));
    EXPECT_EQ(rowContents(board, 1), (Contents{NeverBomb, Bomb, Bomb, Bomb, NeverBomb, NeverBomb,
                                               NeverBomb, NeverBomb, NeverBomb, NeverBomb}));
    EXPECT_EQ(board.state(1, 1), Flag) << "states do not change";

    // With n = 0, nothing is laid even though candidates exist.
    paintRow(board, 0, "oooooooooo");
    board.placeBombs(0, 0, 0);
    EXPECT_EQ(board.bombsInRow(0), 0);
}

// Row 0 has three candidates for four bombs. Row 1 has none, and that throws code 1 even for n =
// 0, unlike the n = 0 call above, which had candidates.
TEST_F(MineBoardTest, PlaceBombsFailsWithCodeOneWhenTooFewCells) {
    paintRows(board, 0, {"ooo*......", "rx........"});
    struct Case {
        Int y0, y1, n;
    };
    for (const Case c : {Case{0, 0, 4}, Case{1, 1, 0}, Case{1, 1, 1}}) {
        try {
            board.placeBombs(c.y0, c.y1, c.n);
            ADD_FAILURE() << "no error for rows " << c.y0 << "-" << c.y1 << " n " << c.n;
        } catch (const GameError& e) {
            EXPECT_EQ(e.code(), 1);
        }
    }
}

// Out-of-range columns, flags, open cells, exploded cells and no-cells all return NothingOpened.
// They change no state and queue nothing, leaving the queue with its single marker.
TEST_F(MineBoardTest, OpeningLeavesNonClosedCellsAlone) {
    paintRow(board, 5, "Ff_x.ooooo");
    const auto states = rowStates(board, 5);
    for (Int x : {-1, 0, 1, 2, 3, 4, 10}) {
        EXPECT_EQ(board.open(x, 5), MineBoard::NothingOpened) << x;
    }
    EXPECT_EQ(rowStates(board, 5), states);
    EXPECT_EQ(queued(board).size(), 1u);
}

// Opening (0, 0) floods the connected blank cells and opens each numbered cell that borders them,
// but the flood never goes past a number. Cells seen only by numbers stay closed.
TEST_F(MineBoardTest, FloodFillOpensTheBlankRegionAndItsBorder) {
    paintRows(board, 0,
              {
                  "oooooo*ooo",
                  "oooooooooo",
                  "oooooo****",
                  "o*oooooooo",
                  "oooooooooo",
              });
    EXPECT_EQ(board.open(0, 0), MineBoard::SafeOpened);
    EXPECT_EQ(rowStates(board, 0),
              (States{Blank, Blank, Blank, Blank, Blank, Number1, Closed, Closed, Closed, Closed}));
    EXPECT_EQ(rowStates(board, 1),
              (States{Blank, Blank, Blank, Blank, Blank, Number2, Closed, Closed, Closed, Closed}));
    EXPECT_EQ(rowStates(board, 2), (States{Number1, Number1, Number1, Blank, Blank, Number1, Closed,
                                           Closed, Closed, Closed}));
    EXPECT_EQ(rowStates(board, 3), (States{Closed, Closed, Number1, Blank, Blank, Number1, Number2,
                                           Number3, Number3, Number2}));
    EXPECT_EQ(rowStates(board, 4),
              (States{Closed, Closed, Number1, Blank, Blank, Blank, Blank, Blank, Blank, Blank}));

    // Cell 0 of row 9 touches a bomb, so it opens as a number and nothing spreads from it. Rows 8
    // and 10 are no-cells.
    paintRow(board, 9, "o*oooooooo");
    EXPECT_EQ(board.open(0, 9), MineBoard::SafeOpened) << "a number opens alone";
    EXPECT_EQ(rowStates(board, 9), (States{Number1, Closed, Closed, Closed, Closed, Closed, Closed,
                                           Closed, Closed, Closed}));
}

// A bomb that goes off becomes Exploded, its content is set to NeverBomb, and the numbers around
// it are recalculated: the 1 at (0, 21) loses its only bomb. The cell is queued behind the marker.
// Opening the AsClosed cell afterwards adds nothing to the queue.
TEST_F(MineBoardTest, OpeningABombSetsItOffRenumbersAndQueuesIt) {
    paintRows(board, 20,
              {
                  "_*o_______",
                  "__________",
              });
    ASSERT_EQ(board.state(0, 21), Number1);
    board.setState(3, 20, AsClosed);  // opens like a closed cell
    EXPECT_EQ(board.open(1, 20), MineBoard::BombWentOff);
    EXPECT_EQ(board.state(1, 20), Exploded);
    EXPECT_EQ(board.content(1, 20), NeverBomb);
    EXPECT_EQ(board.state(0, 21), Blank) << "the 1 turns blank";
    EXPECT_EQ(board.state(2, 20), Closed) << "nothing opens";
    EXPECT_EQ(board.open(3, 20), MineBoard::SafeOpened);
    const auto q = queued(board);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].x, -1) << "the marker stays in front";
    EXPECT_EQ(q[1].x, 1);
    EXPECT_EQ(q[1].y, 20);
}

// openAround on a 2 whose two flags sit on its two bombs opens every other cell of the 3 × 3
// block. It floods on from blanks, leaves the flags in place and sets nothing off.
TEST_F(MineBoardTest, ChordOpensTheBlockWhenFlagsMatch) {
    paintRows(board, 0,
              {
                  "Fooo......",
                  "o_oo......",
                  "oFoo......",
                  "oooo......",
              });
    ASSERT_EQ(board.state(1, 1), Number2);  // a 2 with two flags on its bombs
    EXPECT_GT(board.openAround(1, 1), MineBoard::NothingOpened);
    for (Int x = 0; x <= 2; ++x) {
        for (Int y = 0; y <= 2; ++y) {
            const CellState s = board.state(x, y);
            EXPECT_TRUE(s == Flag || isOpen(s))
                << x << "," << y << " state " << testing::PrintToString(s);
        }
    }
    EXPECT_EQ(board.state(0, 0), Flag);
    EXPECT_EQ(board.state(1, 2), Flag);
    EXPECT_EQ(queued(board).size(), 1u) << "nothing went off";
}

TEST_F(MineBoardTest, ChordStopsAtTheFirstBombInBlockOrder) {
    // A 2 at (1, 1) with bombs at (0, 2) and (2, 0).
    paintRows(board, 0, {"oo*o......", "f_oo......", "*ooo......"});
    board.setState(1, 1, Number2);
    EXPECT_EQ(board.openAround(1, 1), MineBoard::NothingOpened) << "one flag for a 2";
    board.setState(2, 2, Flag);  // second flag, on an empty cell
    // The flags now match the 2, so the chord runs even though one flag is wrong, and it stops at
    // the first bomb it reaches.
    EXPECT_EQ(board.openAround(1, 1), MineBoard::ChordHitBomb);
    // Block order: column 0 rows 0..2, reaching the bomb at (0, 2); then columns 1, 2.
    EXPECT_EQ(board.state(0, 0), Blank) << "opened before the bomb";
    EXPECT_EQ(board.state(0, 2), Exploded);
    EXPECT_EQ(board.state(1, 2), Closed) << "not opened after the bomb";
    EXPECT_EQ(board.state(2, 1), Closed);
    EXPECT_EQ(board.state(2, 0), Closed);
}

// A blank cell chords only when its block holds zero flags, so the one flag at (0, 0) blocks it.
// Once the area is open, further chords find nothing closed and return NothingOpened.
TEST_F(MineBoardTest, ChordOnABlankCellNeedsNoFlagAround) {
    paintRows(board, 0, {"oooo......", "o_oo......", "oooo......"});
    board.setState(0, 0, Flag);
    EXPECT_EQ(board.openAround(1, 1), MineBoard::NothingOpened);
    EXPECT_EQ(board.state(2, 1), Closed);
    board.setState(0, 0, Closed);
    EXPECT_GT(board.openAround(1, 1), MineBoard::NothingOpened);
    EXPECT_EQ(board.state(2, 1), Blank);
    EXPECT_EQ(board.openAround(0, 0), MineBoard::NothingOpened)
        << "nothing around an open area is closed any more";
}

// openRow runs only when the row's flags equal its bombs, then opens from left to right, skipping
// flags. Row 1 has two flags and two bombs, so (0, 1) opens and (3, 1) explodes, which ends the
// pass. Row 20 has one flag for two bombs and opens nothing.
TEST_F(MineBoardTest, OpenRowStopsAtTheFirstUnflaggedBomb) {
    paintRows(board, 1, {"off*o*oooo"});
    EXPECT_EQ(board.openRow(1), MineBoard::ChordHitBomb);
    EXPECT_EQ(rowStates(board, 1), (States{Blank, Flag, Flag, Exploded, Closed, Closed, Closed,
                                           Closed, Closed, Closed}));

    paintRows(board, 11, {"oFoooooooo"});
    EXPECT_GT(board.openRow(11), MineBoard::NothingOpened);
    EXPECT_EQ(rowStates(board, 11),
              (States{Number1, Flag, Number1, Blank, Blank, Blank, Blank, Blank, Blank, Blank}));
    paintRows(board, 20, {"oFo*oooooo"});
    EXPECT_EQ(board.openRow(20), MineBoard::NothingOpened) << "flags and bombs differ";
    EXPECT_EQ(board.state(0, 20), Closed);
}

// Only Closed and Flag swap with each other. Open, exploded and AsClosed cells and no-cells keep
// their states.
TEST_F(MineBoardTest, ToggleFlagOnlyFlipsClosedAndFlagged) {
    paintRow(board, 0, "of_x......");
    board.setState(4, 0, AsClosed);
    for (Int x = 0; x < 5; ++x) board.toggleFlag(x, 0);
    EXPECT_EQ(rowStates(board, 0), (States{Flag, Closed, Blank, Exploded, AsClosed, NoCell, NoCell,
                                           NoCell, NoCell, NoCell}));
}

// rotateRow moves the cells of the row's range one place, to the right for d > 0, and the end cell
// wraps to the other end of the range. Cells outside the range, rowStart and empty rows stay put.
// Rows 40 and 42 are renumbered against the moved bombs.
TEST_F(MineBoardTest, RotateRowTurnsTheRangeAndCarriesContents) {
    struct Case {
        const char* row;
        Int d;
        const char* expected;
    };
    // Letters stand for distinct states; content follows the state (bomb under 'F').
    const Case cases[] = {
        {".FoxrFgo_.", +1, "._FoxrFgo."}, {".FoxrFgo_.", -1, ".oxrFgo_F."},
        {"Foxo*rgo_o", +1, "oFoxo*rgo_"}, {"Foxo*rgo_o", -1, "oxo*rgo_oF"},
        {"..........", +1, ".........."},  // a row of width 0 stays as it is
        {"..........", -1, ".........."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + (c.d > 0 ? " right" : " left"));
        MineBoard expectedBoard;
        paintRows(board, 40, {"__________", c.row, "__________"});
        paintRows(expectedBoard, 40, {"__________", c.expected, "__________"});
        board.rotateRow(c.d, 41);
        EXPECT_EQ(rowStates(board, 41), rowStates(expectedBoard, 41));
        EXPECT_EQ(rowContents(board, 41), rowContents(expectedBoard, 41));
        EXPECT_EQ(board.rowStart(41), expectedBoard.rowStart(41));
        EXPECT_EQ(rowStates(board, 40), rowStates(expectedBoard, 40)) << "row above renumbered";
        EXPECT_EQ(rowStates(board, 42), rowStates(expectedBoard, 42)) << "row below renumbered";
    }
}

// renumberRowAndSpread(19) recomputes row 19's numbers, then opens around each of its blank cells
// whose block holds no flag. The flood carries on from there into rows 20 and 21.
TEST_F(MineBoardTest, RenumberRowAndSpreadRenumbersThenOpensAroundFlagFreeBlanks) {
    struct Case {
        const char* name;
        bool bombBelow;  // a bomb laid under (1, 20) after row 19 was numbered
        bool flagBelow;  // a flag at (0, 20)
        States row19;
        States row20;
    };
    const Case cases[] = {
        {"new bomb renumbers, nothing spreads", true, false, rowOfTwo(Number1, Number1),
         rowOfTwo(Closed, Closed)},
        {"a flag around stops the spread", false, true, rowOfTwo(Blank, Blank),
         rowOfTwo(Flag, Closed)},
        {"blanks spread into the row below", false, false, rowOfTwo(Blank, Blank),
         rowOfTwo(Blank, Blank)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paintRows(board, 19, {"__........"});
        paintRows(board, 20, {"oo........", "oo........"});
        // The bomb is set after row 19 was painted, so only the renumbering turns row 19 into 1s,
        // and numbered cells spread nothing.
        if (c.bombBelow) board.setContent(1, 20, Bomb);
        if (c.flagBelow) board.setState(0, 20, Flag);
        board.renumberRowAndSpread(19);
        EXPECT_EQ(rowStates(board, 19), c.row19);
        EXPECT_EQ(rowStates(board, 20), c.row20);
    }
    // The flood fill goes on beyond the next row.
    paintRows(board, 19, {"__........"});
    paintRows(board, 20, {"oo........", "oo........"});
    board.renumberRowAndSpread(19);
    EXPECT_EQ(board.state(0, 21), Blank);
}

}  // namespace
}  // namespace qm
