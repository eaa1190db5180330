/*
 * Tests RankingBoard on the scripted headless backend. They cover the order in which results go
 * into the table, the drawn panel, how times are shown, name entry with the pad, held-arrow
 * repeat, and results that miss the table. Each test gets a board filled with its default table.
 * frame() presses only the listed buttons, runs _act, updates the board, and copies the recorded
 * draws into `last` before presenting. Checks therefore read what the most recent frame drew.
 * tap() spends two frames so the board sees a press and then a release.
 */
#include "shell/RankingBoard.h"
#include "scenario/ScriptedHeadless.h"
#include "shell/GameConstants.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace qm {
namespace {

using platform::DrawKind;
using platform::DrawRecord;

class RankingBoardTest : public testing::ScriptedFixture {
protected:
    void SetUp() override {
        ScriptedFixture::SetUp();
        board = std::make_unique<RankingBoard>();
        // setDefaults fills the ten-row table that every test starts from; the insert test spells
        // out its names in order.
        board->setDefaults();
    }

    // One frame with `buttons` held (released otherwise): _act, the panel, present.
    void frame(std::initializer_list<std::int64_t> buttons = {}) {
        // Every frame starts with all buttons released, so nothing stays held from the frame
        // before; tap() relies on this for its release frame.
        headless().releaseAll();
        for (std::int64_t b : buttons) headless().setButton(b, true);
        platform::_act();
        board->update();
        // The copy is taken after update and before _render, so `last` holds this frame's panel
        // draws.
        last = headless().draws();
        platform::_render(platform::FrameRate);
    }

    // Taps `button` (pressed one frame, released the next).
    void tap(std::int64_t button) {
        frame({button});
        frame();
    }

    // Keeps draw order, so index 0 is the first image of that path drawn in the frame.
    std::vector<DrawRecord> drawsOf(const std::string& path) const {
        std::vector<DrawRecord> found;
        for (const auto& d : last) {
            if (d.path == path) found.push_back(d);
        }
        return found;
    }

    std::unique_ptr<RankingBoard> board;
    std::vector<DrawRecord> last;
};

// Each case inserts into a fresh default table with difficulty 2. A score of 60 with 300.4 s lands
// at row 4, above the default row 4 (WEF), and pushes it to row 5. The same score with 300.5 s
// lands below WEF, at row 5. The last two cases leave the table as it was and set entryRow to 10.
TEST_F(RankingBoardTest, InsertKeepsScoreThenTimeOrder) {
    struct Case {
        std::int64_t score;
        double seconds;
        std::int64_t place;  // row taken, 10 when below the table
        std::vector<std::u16string> namesAfter;
    };
    const std::vector<std::u16string> defaults{u"QOX", u"ZUB", u"NYA", u"CAT", u"WEF",
                                               u"ZEK", u"LIN", u"EAR", u"DOG", u"ODG"};
    const std::vector<Case> cases{
        // Equal score: the shorter time goes above, an equal or longer one below.
        {60,
         300.5,
         5,
         {u"QOX", u"ZUB", u"NYA", u"CAT", u"WEF", u"", u"ZEK", u"LIN", u"EAR", u"DOG"}},
        {60,
         300.4,
         4,
         {u"QOX", u"ZUB", u"NYA", u"CAT", u"", u"WEF", u"ZEK", u"LIN", u"EAR", u"DOG"}},
        {401,
         9999.0,
         0,
         {u"", u"QOX", u"ZUB", u"NYA", u"CAT", u"WEF", u"ZEK", u"LIN", u"EAR", u"DOG"}},
        // Beating only place 10 replaces it without moving anything.
        {2, 1.0, 9, {u"QOX", u"ZUB", u"NYA", u"CAT", u"WEF", u"ZEK", u"LIN", u"EAR", u"DOG", u""}},
        {1,
         499.9,
         9,
         {u"QOX", u"ZUB", u"NYA", u"CAT", u"WEF", u"ZEK", u"LIN", u"EAR", u"DOG", u""}},
        {1, 500.0, 10, defaults},
        {0, 1.0, 10, defaults},
    };
    for (const Case& c : cases) {
        RankingBoard b;
        b.setDefaults();
        // Row 4 is captured before the insert, so the row-4 case can check that the pushed-down
        // entry kept its score, time and difficulty together.
        const auto oldPlace5 = std::make_tuple(b.scores[4], b.times[4], b.difficulties[4]);
        b.insert(c.score, c.seconds, 2);
        EXPECT_EQ(b.entryRow, c.place) << c.score << " " << c.seconds;
        // Name entry starts only when a row was taken; a result below the table finishes at once.
        EXPECT_EQ(b.state, c.place < 10 ? RankingState::Entering : RankingState::Finished);
        EXPECT_EQ(std::vector<std::u16string>(b.names.begin(), b.names.end()), c.namesAfter)
            << c.score << " " << c.seconds;
        if (c.place < 10) {
            const auto r = static_cast<std::size_t>(c.place);
            EXPECT_EQ(b.scores[r], c.score);
            EXPECT_EQ(b.times[r], c.seconds);
            EXPECT_EQ(b.difficulties[r], 2);
        }
        if (c.place == 4) {
            EXPECT_EQ(std::make_tuple(b.scores[5], b.times[5], b.difficulties[5]), oldPlace5);
        }
    }
}

// With nothing inserted, the panel draws ten place circles 48 px apart from y 192. It draws one
// header and no name-entry images.
TEST_F(RankingBoardTest, PanelShowsTheDefaultTable) {
    frame();
    const auto circles = drawsOf("res/circle.png");
    ASSERT_EQ(circles.size(), 10u);
    for (std::size_t i = 0; i < circles.size(); ++i) {
        // Row 0 has one colour, row 1 another, and rows 2 to 9 share a third.
        const platform::Colour expected = i == 0 ? 0xFFDB4D00 : i == 1 ? 0xFFFFBB00 : 0xFF0ED600;
        EXPECT_EQ(circles[i].colour, expected) << i;
        EXPECT_EQ(circles[i].dstX, 1088);
        EXPECT_EQ(circles[i].dstY, 192 + 48 * static_cast<double>(i));
    }
    const auto header = drawsOf("res/ranking_normal.png");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].dstW, 464);
    // The first-place mark lies under the place number 1.
    const auto icons = drawsOf("res/icons.png");
    // The second icon draw is the first-place mark, at row 0's y of 192.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[1].srcX, 16);
    EXPECT_EQ(icons[1].dstX, 640);
    EXPECT_EQ(icons[1].dstY, 192);
    EXPECT_TRUE(drawsOf("res/ani_ranking.png").empty());
    EXPECT_TRUE(drawsOf("res/rankin.png").empty());
}

TEST_F(RankingBoardTest, TimesShowWholeSecondsAndAtMostTwoCutFractionDigits) {
    const std::pair<double, std::u16string> cases[] = {
        {95.4567, u"45"}, {610.1, u"1"},  {380.4, u"4"},       {61.3, u"3"},  {300.5, u"5"},
        {500.0, u"0"},    {0.999, u"99"}, {123.456789, u"45"}, {0.05, u"05"},
    };
    for (const auto& [seconds, digits] : cases) {
        EXPECT_EQ(RankingBoard::fractionDigits(seconds), digits) << seconds;
    }
    board->insert(500, 95.4567, 0);
    frame();
    // Row 0 in the time column: "95" ends at x 1024, then ".45" from x 1024, 16 px a glyph.
    std::vector<std::pair<double, double>> glyphs;  // (dstX, srcX / 8 = glyph index)
    for (const auto& d : drawsOf("res/font_bn.png")) {
        // Only row 0's glyphs are kept; font_bn glyphs are 8 px apart in the source, so srcX / 8
        // is the glyph index.
        if (d.dstY == 192) glyphs.emplace_back(d.dstX, d.srcX / 8);
    }
    const std::vector<std::pair<double, double>> expected{
        {1008, 5}, {992, 9}, {1024, 10}, {1040, 4}, {1056, 5}};
    EXPECT_EQ(glyphs, expected);
}

// The glyph index of the offered letter and its x, from the last CapsFont draw.
std::pair<double, double> offered(const std::vector<DrawRecord>& draws) {
    // The search runs from the end so the last font_bc draw wins; (-1, -1) means none was drawn.
    for (auto it = draws.rbegin(); it != draws.rend(); ++it) {
        if (it->path == "res/font_bc.png") return {it->dstX, it->srcX / 16};
    }
    return {-1, -1};
}

// A takes the letter under the cursor (A at 0), and Down moves to B. Two more A presses give
// "ABB". The third letter sends the cursor to 37, the end mark. Arrows are ignored while three
// letters are in, and A on the end mark finishes. reset() returns to idle but keeps the entered
// name.
TEST_F(RankingBoardTest, ThreeLettersThenTheEndMarkFinishes) {
    board->insert(500, 10.0, 1);
    tap(PadButton::A);     // A
    tap(PadButton::Down);  // B
    tap(PadButton::A);
    tap(PadButton::A);
    EXPECT_EQ(board->names[0], u"ABB");
    EXPECT_EQ(board->letterPos, 3);
    EXPECT_EQ(offered(last), std::make_pair(832.0, 37.0));  // the e right after the letters
    tap(PadButton::Down);
    tap(PadButton::Up);
    EXPECT_EQ(board->cursor, 37);  // the arrows do nothing with three letters in
    EXPECT_FALSE(drawsOf("res/ani_ranking.png").empty());
    EXPECT_FALSE(drawsOf("res/rankin.png").empty());
    frame({PadButton::A});
    EXPECT_TRUE(board->isFinished());
    EXPECT_EQ(board->names[0], u"ABB");
    board->reset();
    EXPECT_TRUE(board->isIdle());
    EXPECT_EQ(board->names[0], u"ABB");
}

// Cursor positions wrap around 0..37: Up from A reaches 37, the end mark, then 36, the delete
// mark. Down from 36 goes to 37 and then round to 0. B or the delete mark with no letters leaves
// the name empty.
TEST_F(RankingBoardTest, BAndTheDeleteMarkRemoveOneLetterAndNothingWhenEmpty) {
    board->insert(500, 10.0, 1);
    tap(PadButton::B);
    tap(PadButton::Up);  // the e
    tap(PadButton::Up);  // the d
    EXPECT_EQ(board->cursor, 36);
    tap(PadButton::A);
    EXPECT_EQ(board->names[0], u"");
    EXPECT_EQ(board->letterPos, 0);
    tap(PadButton::Down);  // back to the e, then round to A
    tap(PadButton::Down);
    EXPECT_EQ(board->cursor, 0);
    tap(PadButton::A);
    tap(PadButton::A);
    EXPECT_EQ(board->names[0], u"AA");
    // A third letter goes in and the cursor jumps to the e; B in the same frame
    // takes that one letter out again.
    frame({PadButton::A, PadButton::B});
    EXPECT_EQ(board->names[0], u"AA");
    EXPECT_EQ(board->letterPos, 2);
    EXPECT_EQ(board->cursor, 37);
    // Releases A and B, so the following B is a fresh press.
    frame();
    tap(PadButton::B);
    EXPECT_EQ(board->names[0], u"A");
    tap(PadButton::Up);  // the d
    tap(PadButton::A);
    EXPECT_EQ(board->names[0], u"");
    EXPECT_EQ(board->letterPos, 0);
    tap(PadButton::Down);
    tap(PadButton::A);  // the e with no letter: an empty name
    EXPECT_TRUE(board->isFinished());
    EXPECT_EQ(board->names[0], u"");
}

// A on the end mark finishes and B in that same frame still removes a letter, leaving "AA".
TEST_F(RankingBoardTest, BInTheFinishingFrameRemovesTheLastLetter) {
    board->insert(500, 10.0, 1);
    tap(PadButton::A);
    tap(PadButton::A);
    tap(PadButton::A);
    frame({PadButton::A, PadButton::B});
    EXPECT_TRUE(board->isFinished());
    EXPECT_EQ(board->names[0], u"AA");
}

// Down held for 41 frames moves the cursor on frames 1, 20, 30 and 40: a first move, a delay of
// 20, then every 10.
TEST_F(RankingBoardTest, HeldArrowRepeatsOnFrames1_20_30_40) {
    board->insert(500, 10.0, 1);
    std::vector<int> moves;
    std::int64_t cursor = board->cursor;
    for (int held = 1; held <= 41; ++held) {
        frame({PadButton::Down});
        if (board->cursor != cursor) moves.push_back(held);
        cursor = board->cursor;
    }
    EXPECT_EQ(moves, (std::vector<int>{1, 20, 30, 40}));
    board->cursor = 25;  // Z
    // Releasing first makes the Right press count as held frame 1, so it moves at once.
    frame();
    frame({PadButton::Right});
    // Right moves forward like Down: from Z at 25 to the 0 at 26.
    EXPECT_EQ(board->cursor, 26);  // the 0
}

// A score of 0 misses the table. Pressing A then draws no entry marker, and the header is still
// drawn once.
TEST_F(RankingBoardTest, AResultBelowTheTableDrawsNoEntry) {
    board->insert(0, 5.0, 0);
    EXPECT_TRUE(board->isFinished());
    EXPECT_EQ(board->entryRow, 10);
    frame({PadButton::A});
    EXPECT_TRUE(drawsOf("res/rankin.png").empty());
    EXPECT_EQ(drawsOf("res/ranking_normal.png").size(), 1u);
}

}  // namespace
}  // namespace qm
