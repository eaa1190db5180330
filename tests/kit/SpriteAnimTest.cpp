// Sprite animations on the headless backend: which cell each tick shows, the
// square-cell rule, and restarts on the beat.
#include "kit/Animations.h"

#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {
namespace {

using platform::DrawKind;
using platform::DrawRecord;

// What one tick shows: a sheet column moved by (dx, dy), or nothing.
struct Shown {
    // Index of the sheet column shown, counted from 0.
    std::int64_t column;
    // The offsets are added to the draw position in window px, not doubled with the cell.
    std::int64_t dx = 0;
    std::int64_t dy = 0;
};
using Expect = std::function<std::optional<Shown>(std::int64_t tick)>;

// One row of the table: a factory for a fresh animation, its sheet, and its source cell size. Each
// draw fills twice the cell size on screen.
struct AnimCase {
    const char* name;
    std::function<std::unique_ptr<SpriteAnim>()> make;
    const char* sheet;
    std::int64_t cellW;
    std::int64_t cellH;
    std::int64_t heightBeforeFirstDraw;  // 0 for a square cell not yet drawn
    Expect expect;                       // written from the ticks each picture lasts
};

// Lets each table row name a factory as make<A> without writing a lambda.
template <class A>
std::unique_ptr<SpriteAnim> make() {
    return std::make_unique<A>();
}

// A plain column with no offset.
std::optional<Shown> col(std::int64_t c) { return Shown{c}; }

class SpriteAnimTest : public HeadlessFixture {
protected:
    // Draws once on a fresh frame and returns the one blit, if any.
    std::optional<DrawRecord> drawOnce(SpriteAnim& anim, std::int64_t x, std::int64_t y) {
        platform::_render(platform::FrameRate);
        anim.draw(x, y);
        const auto& draws = headless().draws();
        // Each draw makes at most one blit.
        EXPECT_LE(draws.size(), 1u);
        if (draws.empty()) return std::nullopt;
        EXPECT_EQ(draws.front().kind, DrawKind::Tex);
        return draws.front();
    }
};

TEST_F(SpriteAnimTest, EveryAnimationShowsItsCellsTickByTick) {
    const std::vector<AnimCase> cases = {
        {"RankingAnim", make<RankingAnim>, "res/ani_ranking.png", 232, 48, 48,
         [](std::int64_t t) { return col(t % 180 < 75 ? t % 180 / 5 : 0); }},
        {"RankInAnim", make<RankInAnim>, "res/rankin.png", 16, 16, 16,
         [](std::int64_t t) {
             // 12 columns at 3 ticks each, sliding right 2 px a column. Tick 7 gives column 2 and
             // dx 4 - 120 = -116.
             const std::int64_t c = t % 36 / 3;
             return std::optional<Shown>(Shown{c, 2 * c - 120, 0});
         }},
        {"IconBobAnim", make<IconBobAnim>, "res/icons.png", 16, 16, 0,
         [](std::int64_t t) {
             static constexpr std::array<std::int64_t, 6> Down{0, 1, 2, 3, 2, 1};
             // Stays on column 2 and moves down by 5-tick steps. Tick 17 gives 17 % 30 / 5 = 3, so
             // the cell is 3 px down.
             return std::optional<Shown>(Shown{2, 0, Down[static_cast<std::size_t>(t % 30 / 5)]});
         }},
        {"GameOverAnim", make<GameOverAnim>, "res/ani_gameOver.png", 160, 96, 96,
         [](std::int64_t t) { return col(t <= 234 ? t / 5 : 46); }},
        {"ClearAnim1", make<ClearAnim1>, "res/clear-Sheet_1.png", 176, 96, 96,
         [](std::int64_t t) -> std::optional<Shown> {
             // Ticks 0 to 34 step through columns 0 to 6. Column 6 holds until tick 54, and after
             // that nothing is drawn.
             if (t <= 34) return col(t / 5);
             if (t <= 54) return col(6);
             return std::nullopt;
         }},
        {"ClearAnim2", make<ClearAnim2>, "res/clear-Sheet_2.png", 176, 96, 96,
         [](std::int64_t t) -> std::optional<Shown> {
             if (t < 55) return std::nullopt;
             // Nothing is drawn before tick 55. Tick 55 shows column 1, and tick 165 gives (110 /
             // 5 + 1) % 23 = 0.
             return col(((t - 55) / 5 + 1) % 23);  // 1, 2, ..., 22, 0, 1, ...
         }},
        {"HowToPlayAnim", make<HowToPlayAnim>, "res/HowToPlay-Sheet.png", 64, 64, 64,
         [](std::int64_t t) { return col(t % 130 / 5); }},
        {"CursorAnim", make<CursorAnim>, "res/cursor3.png", 48, 48, 0,
         [](std::int64_t t) {
             // Column 2 for ticks 0 to 2, column 1 for ticks 3 to 5, then column 0 for good.
             return col(t <= 2 ? 2 : t <= 5 ? 1 : 0);
         }},
        {"GoalLineAnim", make<GoalLineAnim>, "res/ani_clear.png", 160, 320, 320,
         [](std::int64_t t) { return col(t % 50 / 5); }},
        {"PressAnim", make<PressAnim>, "res/ani_press.png", 176, 96, 96,
         [](std::int64_t t) { return col(t % 150 <= 32 ? t % 150 / 3 : 0); }},
        {"ExplosionAnim", make<ExplosionAnim>, "res/explosion.png", 48, 48, 0,
         [](std::int64_t t) { return col(t <= 39 ? t / 5 : 7); }},
    };
    constexpr std::int64_t AtX = 100;
    constexpr std::int64_t AtY = 200;
    constexpr std::int64_t Ticks = 400;  // at least two cycles of every looping one
    for (const AnimCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto anim = c.make();
        // Square cells report 0 until a picture is drawn; all others report their cell height from
        // the start.
        EXPECT_EQ(anim->frameHeight, c.heightBeforeFirstDraw);
        std::int64_t highestColumn = 0;
        for (std::int64_t t = 0; t < Ticks; ++t) {
            SCOPED_TRACE("tick " + std::to_string(t));
            const std::optional<Shown> want = c.expect(t);
            const std::optional<DrawRecord> got = drawOnce(*anim, AtX, AtY);
            // tick counts every draw, including those that show nothing.
            EXPECT_EQ(anim->tick, t + 1);
            // A fatal mismatch here ends the whole test, so the remaining animations are not
            // checked.
            ASSERT_EQ(got.has_value(), want.has_value());
            if (!got) continue;
            // Tracks the furthest column any tick reaches, which is used for the sheet-size check
            // after the loop.
            highestColumn = std::max(highestColumn, want->column);
            EXPECT_EQ(got->path, c.sheet);
            EXPECT_EQ(got->dstX, static_cast<double>(AtX + want->dx));
            EXPECT_EQ(got->dstY, static_cast<double>(AtY + want->dy));
            EXPECT_EQ(got->dstW, static_cast<double>(2 * c.cellW));
            EXPECT_EQ(got->dstH, static_cast<double>(2 * c.cellH));
            // For example, GameOverAnim at tick 12 is on column 2, so srcX is 160 * 2 = 320.
            EXPECT_EQ(got->srcX, static_cast<double>(c.cellW * want->column));
            EXPECT_EQ(got->srcY, 0.0);
            EXPECT_EQ(got->srcW, static_cast<double>(c.cellW));
            EXPECT_EQ(got->srcH, static_cast<double>(c.cellH));
            EXPECT_EQ(got->colour, platform::OpaqueWhite);
        }
        // After 400 ticks every animation reports its cell height, including the square ones that
        // began at 0.
        EXPECT_EQ(anim->frameHeight, c.cellH);
        // The real sheet holds every cell the map reaches.
        EXPECT_GE(anim->sheet->width, (highestColumn + 1) * c.cellW);
        EXPECT_GE(anim->sheet->height, c.cellH);
    }
}

// A hand-made animation whose first frame shows nothing and whose second
// shows column 2 moved down 3 px, on a square cell of 16.
class ProbeAnim : public SpriteAnim {
public:
    ProbeAnim() {
        sheet = std::make_shared<platform::Texture>();
        sheet->path = "probe";
        // Only the width is set, so frameHeight stays 0 until a picture is drawn.
        frameWidth = 16;
    }
    AnimFrame frame(std::int64_t f) const override {
        // Frame 0 returns column -1, which draws nothing; every later frame is column 2, 3 px
        // down.
        return f == 0 ? AnimFrame{0, 0, -1} : AnimFrame{0, 3, 2};
    }
};

TEST_F(SpriteAnimTest, HiddenFrameCountsItsTickAndSquareCellWaitsForAPicture) {
    ProbeAnim anim;
    // The hidden frame draws nothing but still advances tick to 1, and the square cell's height
    // stays 0.
    EXPECT_FALSE(drawOnce(anim, 160, 288));
    EXPECT_EQ(anim.tick, 1);
    EXPECT_EQ(anim.frameHeight, 0);

    const std::optional<DrawRecord> got = drawOnce(anim, 160, 288);
    ASSERT_TRUE(got);
    EXPECT_EQ(anim.tick, 2);
    EXPECT_EQ(anim.frameHeight, 16);
    // The offset is in window px, not doubled.
    using Rect = std::array<double, 4>;
    // 291 is 288 plus the offset of 3, and 32 is twice the 16 px cell.
    EXPECT_EQ((Rect{got->dstX, got->dstY, got->dstW, got->dstH}), (Rect{160, 291, 32, 32}));
    // srcX 32 is column 2 times 16.
    EXPECT_EQ((Rect{got->srcX, got->srcY, got->srcW, got->srcH}), (Rect{32, 0, 16, 16}));
}

// beatSync restarts the animation whenever the time falls on a different beat from the last one it
// saw. lastBeat then holds the time that was passed in.
TEST_F(SpriteAnimTest, BeatSyncRestartsOnANewBeat) {
    struct Step {
        double t;
        std::int64_t bpm;
        bool restarts;
        double lastBeatAfter;
    };
    // 120 BPM: beats of 0.5 s. Without music the caller passes (-1.0, -1).
    const std::vector<std::pair<const char*, std::vector<Step>>> runs = {
        {"beats at 120",
         {{0.49, 120, false, 0.0},
          {0.5, 120, true, 0.5},
          {0.99, 120, false, 0.5},
          {1.0, 120, true, 1.0}}},
        {"negative t shares beat 0", {{-0.3, 120, false, 0.0}, {-0.49, 120, false, 0.0}}},
        {"music jumps back, then stops",
         {{75.0, 120, true, 75.0},
          {0.2, 120, true, 0.2},
          {75.0, 120, true, 75.0},
          {-1.0, -1, true, -1.0},
          {-1.0, -1, false, -1.0},
          {-1.0, -1, false, -1.0}}},
        {"no music from the start", {{-1.0, -1, false, 0.0}, {-1.0, -1, false, 0.0}}},
    };
    for (const auto& [name, steps] : runs) {
        SCOPED_TRACE(name);
        CursorAnim anim;
        for (const Step& s : steps) {
            SCOPED_TRACE("t " + std::to_string(s.t));
            // Ten draws first make tick non-zero, so a restart to 0 can be seen.
            for (int i = 0; i < 10; ++i) anim.draw(0, 0);
            const std::int64_t before = anim.tick;
            anim.beatSync(s.t, s.bpm);
            // A restart sets tick to 0; otherwise tick is left as it was.
            EXPECT_EQ(anim.tick, s.restarts ? 0 : before);
            EXPECT_EQ(anim.lastBeat, s.lastBeatAfter);
        }
    }
}

}  // namespace
}  // namespace qm
