/*
 * Tests single cat parts. Each part maps its animation id and the ms since animStart to a sheet
 * cell (column, row), and draws that cell at twice its size. One-shot ids switch to a follow-on id
 * at their last cell. blink stands in for a looping eye id for a while, then hands it back. The
 * body strip's column also sets a vertical bob. cellAt reads the cell back from the source
 * rectangle, and play walks a timeline of expected cells and ids.
 */
#include "panel/NekoParts.h"

#include "PanelDraws.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

using Cell = std::pair<std::int64_t, std::int64_t>;  // column, row

class NekoPartsTest : public HeadlessFixture {
protected:
    // Draws `part` at `now` and returns the sheet cell it took, if any.
    std::optional<Cell> cellAt(qm::NekoPart& part, std::int64_t now) {
        const std::size_t before = headless().draws().size();
        part.draw(10, 20, now);
        const auto& draws = headless().draws();
        // No new record means this id drew nothing at this time.
        if (draws.size() == before) return std::nullopt;
        const auto& d = draws.back();
        EXPECT_EQ(d.dstX, 10);
        EXPECT_EQ(d.dstY, 20);
        EXPECT_EQ(d.dstW, 2.0 * static_cast<double>(part.cellWidth));
        EXPECT_EQ(d.dstH, 2.0 * static_cast<double>(part.cellHeight));
        EXPECT_EQ(d.colour, qm::platform::OpaqueWhite);
        // Dividing the source x and y by the cell size gives column and row; for example, srcX 448
        // on 64-wide cells is column 7.
        return Cell{static_cast<std::int64_t>(d.srcX) / part.cellWidth,
                    static_cast<std::int64_t>(d.srcY) / part.cellHeight};
    }

    struct Step {
        std::int64_t at;  // ms after the start
        Cell cell;
        std::int64_t animAfter;  // the id once the draw is done
    };

    void play(qm::NekoPart& part, std::int64_t start, const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            SCOPED_TRACE("at start + " + std::to_string(s.at));
            EXPECT_EQ(cellAt(part, start + s.at), s.cell);
            EXPECT_EQ(part.anim, s.animAfter);
            EXPECT_EQ(part.animStart, start) << "a one-shot keeps its start";
        }
    }
};

// Parts whose id was never set take their cell from the absolute time. The head is on column 2 at
// 840 ms, and the ring goes from (1, 1) at 450 ms to (0, 0) at 840 ms.
TEST_F(NekoPartsTest, PartsNeverGivenAnIdFollowTheClock) {
    qm::NekoHead head;
    qm::NekoRingBack ring;
    qm::NekoBodyLight light;
    qm::NekoBody body;
    EXPECT_EQ(cellAt(head, 840), Cell(2, 0));
    EXPECT_EQ(cellAt(ring, 450), Cell(1, 1));
    EXPECT_EQ(cellAt(ring, 840), Cell(0, 0));
    EXPECT_EQ(cellAt(light, 750), Cell(7, 1));
    EXPECT_EQ(cellAt(body, 12345), Cell(0, 0));
}

// Id 3 steps along row 2 at 80 ms a column: 0 to 79 ms shows column 0, and 80 ms shows column 1.
// At 560 ms column 7 is drawn and the id becomes 0, so the draw at 570 ms shows the open eye.
TEST_F(NekoPartsTest, EyesOneShotEndsInTheOpenEye) {
    qm::NekoEyes eyes;
    const std::int64_t t = 1000;
    eyes.setAnim(3, t);
    play(eyes, t,
         {{0, {0, 2}, 3},
          {79, {0, 2}, 3},
          {80, {1, 2}, 3},
          {559, {6, 2}, 3},
          {560, {7, 2}, 0},
          {570, {0, 0}, 0}});
}

// A blink over looping id 2 switches to id 12 and counts from the blink's time. Columns 0 to 4 of
// row 0 pass by 399 ms. At 400 ms, column 5 hands back to id 2, which goes on along row 1 from
// column 5 and wraps to 0 at 640 ms.
TEST_F(NekoPartsTest, BlinkHandsBackToTheIdItInterrupted) {
    const std::int64_t t = 2000;
    qm::NekoEyes overLoop;
    overLoop.setAnim(2, t - 777);
    overLoop.blink(t);
    EXPECT_EQ(overLoop.anim, 12);
    play(overLoop, t,
         {{0, {0, 0}, 12},
          {399, {4, 0}, 12},
          {400, {5, 0}, 2},
          {410, {5, 1}, 2},
          {480, {6, 1}, 2},
          {560, {7, 1}, 2},
          {640, {0, 1}, 2}});

    // Over the one-shot, the one-shot goes on at index 5 and still ends in 0.
    qm::NekoEyes overOneShot;
    // Here the blink interrupts id 3, so after the blink row 2 resumes at column 5 and ends in id
    // 0 at 560 ms as before.
    overOneShot.setAnim(3, t);
    overOneShot.blink(t);
    play(
        overOneShot, t,
        {{400, {5, 0}, 3}, {410, {5, 2}, 3}, {480, {6, 2}, 3}, {560, {7, 2}, 0}, {561, {0, 0}, 0}});
}

TEST_F(NekoPartsTest, BlinkLeavesStillAndBlinkingEyesAlone) {
    // blink must leave each of these ids and its animStart unchanged.
    for (std::int64_t id : {7, 9, 10, 12, 19}) {
        qm::NekoEyes eyes;
        eyes.setAnim(id, 100);
        eyes.blink(500);
        EXPECT_EQ(eyes.anim, id);
        EXPECT_EQ(eyes.animStart, 100);
    }
    qm::NekoEyes eyes;
    eyes.setAnim(7, 0);
    // Ids 7 and 9 are still cells whatever the time: (0, 7) and (3, 7).
    EXPECT_EQ(cellAt(eyes, 5000), Cell(0, 7));
    eyes.setAnim(9, 0);
    EXPECT_EQ(cellAt(eyes, 5000), Cell(3, 7));
}

TEST_F(NekoPartsTest, StripOneShotGoesOnLoopingItsRow) {
    qm::NekoBodyPi pi;
    const std::int64_t t = 3000;
    pi.setAnim(5, t);
    // Id 5 steps along row 2 at 50 ms a column and becomes 4 at its last column, 350 ms. Id 4
    // keeps looping the same row: 400 ms is 8 columns in, which wraps to 0, and 750 ms is 15,
    // which wraps to 7.
    play(pi, t,
         {{0, {0, 2}, 5},
          {50, {1, 2}, 5},
          {349, {6, 2}, 5},
          {350, {7, 2}, 4},
          {400, {0, 2}, 4},
          {750, {7, 2}, 4}});
}

TEST_F(NekoPartsTest, BobFollowsTheStripColumns) {
    qm::NekoBodyPi pi;
    const std::int64_t t = 5000;
    pi.setAnim(0, t);
    // One bob value per column at 50 ms each: 0, 4, 6, 4, 0, -4, -6, -4, then it repeats from
    // column 8.
    const std::int64_t expected[] = {0, 4, 6, 4, 0, -4, -6, -4, 0, 4};
    for (std::int64_t k = 0; k < 10; ++k) {
        EXPECT_EQ(pi.bob(t + 50 * k), expected[k]) << "frame " << k;
    }
    pi.setAnim(0, t + 120);
    EXPECT_EQ(pi.bob(t + 120), 0) << "setting the id again restarts the bob";
    // The bob's own call ends a one-shot.
    pi.setAnim(3, t);
    // At 350 ms id 3 is on column 7, giving -4. That same bob call ends the one-shot and leaves
    // the id at 2.
    EXPECT_EQ(pi.bob(t + 350), -4);
    EXPECT_EQ(pi.anim, 2);
}

TEST_F(NekoPartsTest, StillFacesAndUnknownIds) {
    qm::NekoBrows brows;
    brows.setAnim(6, 0);
    for (std::int64_t now : {0, 1, 77, 100000}) EXPECT_EQ(cellAt(brows, now), Cell(6, 0));
    qm::NekoMouth mouth;
    mouth.setAnim(7, 0);
    EXPECT_EQ(cellAt(mouth, 42), Cell(7, 0));

    // An id outside a part's map draws nothing and does not bob.
    qm::NekoBodyPi pi;
    // Id 8 lies outside the strip's map, so the strip neither draws nor bobs.
    pi.setAnim(8, 0);
    EXPECT_EQ(cellAt(pi, 100), std::nullopt);
    EXPECT_EQ(pi.bob(100), 0);
    qm::NekoEyes eyes;
    eyes.setAnim(5, 0);
    EXPECT_EQ(cellAt(eyes, 100), std::nullopt);
    qm::NekoBodyLight light;
    light.setAnim(1, 0);
    EXPECT_EQ(cellAt(light, 100), std::nullopt);
    brows.setAnim(7, 0);
    EXPECT_EQ(cellAt(brows, 100), std::nullopt);
}

}  // namespace
