// The explosion list fed from the board's queue, and the board dimmer.
#include "support/HeadlessFixture.h"

#include "play/BoardDimmer.h"
#include "play/ExplosionList.h"
#include "play/MineBoard.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using platform::DrawKind;
using platform::DrawRecord;

// Filters the draws the headless backend recorded. The tests expect each runFrames call to leave
// only the draws made after it, so each lookup sees just the latest frame.
class ExplosionsAndDimmerTest : public HeadlessFixture {
protected:
    std::vector<DrawRecord> drawsOf(const std::string& path) {
        std::vector<DrawRecord> out;
        for (const auto& d : headless().draws()) {
            if (d.kind == DrawKind::Tex && d.path == path) out.push_back(d);
        }
        return out;
    }
    std::vector<DrawRecord> rects() {
        std::vector<DrawRecord> out;
        for (const auto& d : headless().draws()) {
            if (d.kind == DrawKind::Rect) out.push_back(d);
        }
        return out;
    }
};

// The queue starts with one marker entry whose x is negative. A drain takes entries up to and
// including the marker, then appends the marker again. Bombs opened after a drain therefore wait
// behind the marker: [marker, (5,70), (3,70)] gives nothing on frame N and both explosions on
// frame N + 1, leaving only the marker.
TEST_F(ExplosionsAndDimmerTest, ABombStartsItsExplosionOnTheNextDrain) {
    MineBoard board;
    board.layRows(0, 59, 0, 9);
    board.setContent(3, 70, CellContent::Bomb);
    board.setContent(5, 70, CellContent::Bomb);
    ExplosionList list;

    list.drain(board.explosionQueue);  // frame N - 1
    ASSERT_EQ(board.open(5, 70), 3);   // frame N: two bombs in one frame
    ASSERT_EQ(board.open(3, 70), 3);
    list.drain(board.explosionQueue);
    EXPECT_EQ(list.count, 0) << "frame N's drain finds only the marker";
    list.drain(board.explosionQueue);  // frame N + 1
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.columns[0], 5);
    EXPECT_EQ(list.columns[1], 3);
    EXPECT_EQ(list.rows[0], 70) << "rows are absolute";
    ASSERT_EQ(board.explosionQueue.size(), 1u);
    EXPECT_LT(board.explosionQueue.front().x, 0) << "the marker is put back";
    list.drain(board.explosionQueue);
    EXPECT_EQ(list.count, 2);
}

// Expected positions follow 2 × (origin + 16 × cell − 16): cell (0, 0) gives 2 × (64 − 16) = 96,
// and row 10 gives 2 × (64 + 160 − 16). The last draw argument moves every explosion up by that
// many units. Each picture is 96 wide, twice the 48-unit source frame.
TEST_F(ExplosionsAndDimmerTest, ExplosionsAreDrawnOnTheirCellsAndRiseWithTheBoard) {
    ExplosionList list;
    list.add(0, 0);
    list.add(2, 10);
    list.draw(Point{64, 64}, 0);
    auto drawn = drawsOf("res/explosion.png");
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].dstX, 96);
    EXPECT_EQ(drawn[0].dstY, 96);
    EXPECT_EQ(drawn[0].dstW, 96);
    EXPECT_EQ(drawn[0].dstH, 96);
    EXPECT_EQ(drawn[0].srcX, 0);
    EXPECT_EQ(drawn[1].dstX, 2 * (64 + 32 - 16));
    EXPECT_EQ(drawn[1].dstY, 2 * (64 + 160 - 16));
    // Starts a new frame so that drawn[1] below is the second explosion of the second draw, not of
    // the first.
    runFrames(1);
    list.draw(Point{64, 64}, 100);
    drawn = drawsOf("res/explosion.png");
    EXPECT_EQ(drawn[1].dstY, 2 * (64 + 160 - 16 - 100));
}

// The picture index is srcX / 48, and it advances once every five draws. Draws 1 to 5 show picture
// 0, and draws 36 to 45 all show picture 7, the last of the eight.
TEST_F(ExplosionsAndDimmerTest, AnExplosionPlaysItsEightPicturesThenHoldsTheLast) {
    ExplosionList list;
    list.add(4, 4);
    std::vector<double> columns;
    for (int i = 0; i < 45; ++i) {
        list.draw(Point{0, 0}, 0);
        columns.push_back(drawsOf("res/explosion.png").back().srcX / 48);
        runFrames(1);
    }
    for (int draw = 1; draw <= 45; ++draw) {
        EXPECT_EQ(columns[static_cast<std::size_t>(draw - 1)], std::min((draw - 1) / 5, 7))
            << "draw " << draw;
    }
}

// The list has 500 places used as a ring. Once it is full, each new explosion overwrites the
// oldest place in turn (place 0, then place 1), count stays 500, and the reused place gets a fresh
// animation.
TEST_F(ExplosionsAndDimmerTest, TheFiveHundredAndFirstExplosionReusesTheFirstPlace) {
    ExplosionList list;
    for (Int i = 0; i < 500; ++i) list.add(i % 10, i);
    EXPECT_EQ(list.count, 500);
    EXPECT_EQ(list.rows[499], 499);
    const auto oldest = list.anims[0];
    list.add(7, 1000);
    EXPECT_EQ(list.count, 500);
    EXPECT_EQ(list.columns[0], 7);
    EXPECT_EQ(list.rows[0], 1000);
    EXPECT_NE(list.anims[0], oldest);
    EXPECT_EQ(list.rows[1], 1);
    list.add(8, 1001);
    EXPECT_EQ(list.rows[1], 1001);
    list.draw(Point{64, 64}, 0);
    EXPECT_EQ(drawsOf("res/explosion.png").size(), 500u);
}

// Before enable nothing is drawn. After it, each draw raises alpha by 2 and then draws one black
// rectangle, with alpha in the top byte of colour. Alpha climbs to the target: the 96th draw
// reaches 192, and later draws hold there.
TEST_F(ExplosionsAndDimmerTest, TheDimmerDarkensByTwoPerFrameOnceEnabled) {
    BoardDimmer dimmer;
    dimmer.draw(128, 128, 448, 640, 192);
    EXPECT_TRUE(rects().empty());
    EXPECT_EQ(dimmer.alpha, 0);
    dimmer.enable();
    std::vector<Int> alphas;
    for (int frame = 1; frame <= 100; ++frame) {
        runFrames(1);
        dimmer.draw(128, 128, 448, 640, 192);
        const auto r = rects();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].dstX, 128);
        EXPECT_EQ(r[0].dstH, 640);
        alphas.push_back(static_cast<Int>(r[0].colour >> 24));
        EXPECT_EQ(r[0].colour & 0xFFFFFFu, 0u) << "black";
    }
    EXPECT_EQ(alphas[0], 2);
    EXPECT_EQ(alphas[1], 4);
    EXPECT_EQ(alphas[94], 190);
    EXPECT_EQ(alphas[95], 192);
    EXPECT_EQ(alphas[99], 192);
}

// Each target is floored to a multiple of 16 (200 → 192, 15 → 0), and alpha moves toward it from
// 100 in either direction. Two hundred draws are enough for the 50 steps of 2 down to 0.
TEST_F(ExplosionsAndDimmerTest, TheDimmerTargetIsRoundedDownToSixteens) {
    for (auto [target, settles] : {std::pair<Int, Int>{200, 192}, {15, 0}, {16, 16}}) {
        BoardDimmer dimmer;
        dimmer.enable();
        dimmer.alpha = 100;
        for (int i = 0; i < 200; ++i) dimmer.draw(0, 0, 1, 1, target);
        EXPECT_EQ(dimmer.alpha, settles) << "target " << target;
    }
}

}  // namespace
}  // namespace qm
