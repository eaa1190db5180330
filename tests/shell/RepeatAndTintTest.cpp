/*
 * Tests keyRepeat, CursorRepeat's per-level delays, and ScreenTint's red overlay fade. The repeat
 * tests call pure functions with held-frame counts. The tint fixture calls fadeAndDraw once per
 * presented frame and reads the alpha from the last draw.
 */
#include "scenario/ScriptedHeadless.h"
#include "shell/CursorRepeat.h"
#include "shell/KeyRepeat.h"
#include "shell/ScreenTint.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

using platform::DrawKind;

// A held count of 0 never fires, and 1 always does. With delay 12 and interval 2, counts 12, 14
// and 16 fire while 11, 13 and 15 do not.
TEST(KeyRepeat, FiresOnFirstFrameThenAtDelayAndEveryInterval) {
    struct Case {
        std::int64_t held, delay, interval;
        bool fires;
    };
    const std::vector<Case> cases{
        {0, 1, 2, false},   {0, 20, 10, false},  {1, 20, 2, true},   {1, 100, 10, true},
        {2, 12, 2, false},  {11, 12, 2, false},  {12, 12, 2, true},  {13, 12, 2, false},
        {14, 12, 2, true},  {15, 12, 2, false},  {16, 12, 2, true},  {19, 20, 10, false},
        {20, 20, 10, true}, {29, 20, 10, false}, {30, 20, 10, true}, {40, 20, 10, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyRepeat(c.held, c.delay, c.interval), c.fires)
            << "held " << c.held << " delay " << c.delay << " interval " << c.interval;
    }
}

// Level 0 waits until 20, level 1 until 12 and level 2 until 9, each then firing every 2 frames.
// Levels 3 and -1 never fire, not even on frame 1.
TEST(CursorRepeat, EachSpeedHasItsOwnFirstDelay) {
    struct Case {
        std::int64_t level;
        std::vector<std::int64_t> firing;  // held counts from 1 to 24 that move the cursor
    };
    const std::vector<Case> cases{
        {0, {1, 20, 22, 24}},
        {1, {1, 12, 14, 16, 18, 20, 22, 24}},
        {2, {1, 9, 11, 13, 15, 17, 19, 21, 23}},
        {3, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        CursorRepeat repeat;
        repeat.setLevel(c.level);
        std::vector<std::int64_t> firing;
        for (std::int64_t held = 1; held <= 24; ++held) {
            if (repeat.shouldMove(held)) firing.push_back(held);
        }
        EXPECT_EQ(firing, c.firing) << "level " << c.level;
    }
}

class ScreenTintTest : public testing::ScriptedFixture {
protected:
    // The alphas of the red fills drawn over `frames` calls with `target`.
    std::vector<std::int64_t> run(ScreenTint& tint, std::int64_t target, int frames) {
        std::vector<std::int64_t> alphas;
        for (int i = 0; i < frames; ++i) {
            tint.fadeAndDraw(target);
            // The fill must be the frame's last draw: a red 8000 by 6000 rectangle, with alpha in
            // the top byte of the colour.
            const auto& draw = headless().draws().back();
            EXPECT_EQ(draw.kind, DrawKind::Rect);
            EXPECT_EQ(draw.dstW, 8000);
            EXPECT_EQ(draw.dstH, 6000);
            EXPECT_EQ(draw.colour & 0xFFFFFFu, 0xFF0000u);
            alphas.push_back(draw.colour >> 24);
            platform::_render(platform::FrameRate);
        }
        return alphas;
    }
};

// Alpha climbs 16 a frame and stops on the target rounded down to a multiple of 16. For 255 that
// is 16, 32, … 240, reached on frame 15. For 128 it is reached on frame 8. Going back to 0, it
// drops 16 a frame to 0, and a zero-alpha fill is still drawn.
TEST_F(ScreenTintTest, StepsBy16AndSettlesOnTheTargetRoundedDown) {
    struct Case {
        std::int64_t target;
        int framesToSettle;
        std::int64_t settled;
    };
    for (const Case& c : {Case{255, 15, 240}, Case{128, 8, 128}, Case{64, 4, 64}}) {
        ScreenTint tint;
        const auto up = run(tint, c.target, c.framesToSettle + 3);
        EXPECT_EQ(up.front(), 16);
        EXPECT_EQ(up[static_cast<std::size_t>(c.framesToSettle) - 2], c.settled - 16);
        EXPECT_EQ(up[static_cast<std::size_t>(c.framesToSettle) - 1], c.settled);
        EXPECT_EQ(up.back(), c.settled) << "target " << c.target;
        // Back to no danger: down by 16 a frame, and the clear fill is still drawn.
        const auto down = run(tint, 0, c.framesToSettle + 2);
        EXPECT_EQ(down.front(), c.settled - 16);
        EXPECT_EQ(down.back(), 0);
        EXPECT_EQ(tint.alpha, 0);
    }
}

}  // namespace
}  // namespace qm
