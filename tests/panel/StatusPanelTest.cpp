/*
 * Tests qm::StatusPanel by drawing it headless and checking the draw records it leaves. The
 * fixture fixes the clock and builds a fresh panel for each test. drawFrame advances one frame and
 * draws the panel at 128, 128 with the given score, frame count, seconds and lives. The helpers
 * then pick glyphs out of those records by sheet, row and colour. Most tests call say first so the
 * panel has a line and a face before anything is drawn.
 */
#include "panel/StatusPanel.h"

#include "PanelDraws.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using panel_test::drawsOf;
using panel_test::textOnRow;
using qm::TalkCategory;
using qm::platform::DrawRecord;

// Draws are told apart by sheet path: typed line text comes from this sheet, while the score,
// time, lag and popup figures come from DigitSheet.
const std::string KanaSheet = "res/font_hr.png";
const std::string DigitSheet = "res/font_gn.png";

class StatusPanelTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // A fixed starting clock makes the popup timings and the face animation start times
        // repeatable; the clock-zero test rebuilds the panel after setting it to 0.
        headless().setClock(100000);
        panel = std::make_unique<qm::StatusPanel>();
    }

    // One play frame's panel draw, with only this frame's records kept.
    const std::vector<DrawRecord>& drawFrame(std::int64_t defused = 0, std::int64_t frames = 60,
                                             double seconds = 1.0, std::int64_t lives = 3) {
        // Starts a fresh record and moves the clock one frame.
        qm::platform::_render(qm::platform::FrameRate);
        // This must come after _render, which clears the record; draws() then holds only this
        // call's records, and the reference stays valid only until the next drawFrame.
        panel->draw(128, 128, defused, frames, seconds, lives);
        return headless().draws();
    }

    std::u16string typedRow(const std::vector<DrawRecord>& draws, int row) {
        // Typed rows sit 32 px apart from y 736, so row 2 is read at y 800.
        return textOnRow(draws, KanaSheet, panel->kanaFont->charset, 16, 736 + 32 * row);
    }

    // The faint "+n" glyphs of the score popup.
    static std::vector<DrawRecord> popupDraws(const std::vector<DrawRecord>& draws) {
        std::vector<DrawRecord> out;
        for (const DrawRecord& d : drawsOf(draws, DigitSheet)) {
            // Score and time digits share DigitSheet with the popup, so only this colour separates
            // the popup glyphs from them.
            if (d.colour == 0xA0FFFFFFu) out.push_back(d);
        }
        return out;
    }

    std::unique_ptr<qm::StatusPanel> panel;
};

TEST_F(StatusPanelTest, TypewriterShowsOneCharacterEveryTwoDraws) {
    panel->say(TalkCategory::ExtraFail, 2);
    // The line is split into four fields; the cases below check the first three.
    const auto rows = panel->lineFields;
    ASSERT_EQ(rows.size(), 4u);
    struct Case {
        int draw;
        int row0, row1, row2;
    };
    // The numbers follow floor((draw − start) / 2) with row starts at draws 0, 32 and 64, capped
    // at 13 characters. For example, draw 25 shows 12 characters of row 0, row 1 shows nothing
    // until draw 34, and draw 89 gives (89 − 64) / 2 = 12 on row 2.
    const Case cases[] = {{1, 0, 0, 0},    {2, 1, 0, 0},     {25, 12, 0, 0},   {26, 13, 0, 0},
                          {33, 13, 0, 0},  {34, 13, 1, 0},   {58, 13, 13, 0},  {65, 13, 13, 0},
                          {66, 13, 13, 1}, {89, 13, 13, 12}, {90, 13, 13, 13}, {400, 13, 13, 13}};
    int drawn = 0;
    for (const Case& c : cases) {
        const std::vector<DrawRecord>* draws = nullptr;
        // `drawn` carries over between cases, so the cases must ascend by draw. The first case,
        // draw 1, makes sure `draws` is set before it is read.
        while (drawn < c.draw) {
            draws = &drawFrame();
            ++drawn;
        }
        SCOPED_TRACE("draw " + std::to_string(c.draw));
        const int expected[] = {c.row0, c.row1, c.row2};
        for (int r = 0; r < 3; ++r) {
            const auto k = static_cast<std::size_t>(r);
            EXPECT_EQ(typedRow(*draws, r), rows[k].substr(0, static_cast<std::size_t>(expected[k])))
                << "row " << r;
        }
        // Every glyph is 32 px wide from x 800.
        for (const DrawRecord& d : drawsOf(*draws, KanaSheet)) {
            EXPECT_EQ(static_cast<std::int64_t>(d.dstX - 800) % 32, 0);
            EXPECT_EQ(d.dstW, 32);
        }
    }
}

TEST_F(StatusPanelTest, SayRestartsTheTypewriterAndSetsTheFace) {
    panel->say(TalkCategory::Explosion, 1);
    for (int i = 0; i < 20; ++i) drawFrame();
    const std::int64_t now = qm::platform::_sysTime();
    panel->say(TalkCategory::Progress, 4);
    // The Progress category's first line is entry 0 of row 10 of the talk table.
    EXPECT_EQ(panel->line, panel->talkTable->lines[10][0]);
    EXPECT_EQ(panel->talkFrames, 0);
    EXPECT_EQ(panel->cat->brows->anim, 3) << "the Progress line's face is 2";
    EXPECT_EQ(panel->cat->eyes->anim, 7);
    EXPECT_EQ(panel->cat->bodyPi->anim, 0) << "four lives";
    EXPECT_EQ(panel->cat->eyes->animStart, now);
    // A restarted typewriter shows nothing on its first draw and one character on its second, as
    // it does in the first test.
    EXPECT_EQ(typedRow(drawFrame(), 0), u"");
    EXPECT_EQ(typedRow(drawFrame(), 0), u"ち");
}

TEST_F(StatusPanelTest, IdleLineAfter1800Draws) {
    panel->say(TalkCategory::Progress, 3);
    const std::u16string progress = panel->line;
    // For 1800 draws the line stays and talkFrames counts every draw.
    for (int i = 0; i < 1800; ++i) drawFrame();
    EXPECT_EQ(panel->line, progress);
    EXPECT_EQ(panel->talkFrames, 1800);

    // Draw 1801 still shows the old line in full, then switches to an idle line and resets
    // talkFrames to 0.
    const auto& last = drawFrame(0, 60, 1.0, 3);
    EXPECT_EQ(typedRow(last, 0), panel->talkTable->lines[10][0].substr(0, 13))
        << "draw 1801 still shows the old line in full";
    EXPECT_EQ(panel->talkFrames, 0);
    const auto& idle = panel->talkTable->lines[0];
    EXPECT_NE(std::find(idle.begin(), idle.end(), panel->line), idle.end());
    // With three lives the body takes anim 2; four lives in the test above gave 0.
    EXPECT_EQ(panel->cat->bodyPi->anim, 2) << "the idle line takes the lives passed to the draw";
}

TEST_F(StatusPanelTest, PopupBlinksRisesAndStopsAfter500Ms) {
    panel->say(TalkCategory::PlayStart, 3);
    panel->popup(3);
    // Expected top y of "+3" for draws 1 to 8; 0 = hidden.
    const double ys[] = {0, 62, 60, 0, 0, 54, 52, 0};
    for (double y : ys) {
        const auto shown = popupDraws(drawFrame());
        if (y == 0) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 2u);
        // "+" is drawn at 768 and the digit 16 px further right.
        EXPECT_EQ(shown[0].dstX, 768);
        EXPECT_EQ(shown[1].dstX, 784);
        EXPECT_EQ(shown[0].dstY, y);
        EXPECT_EQ(shown[1].srcX, 8 * 6) << "the digit 3 of the secondary sheet";
    }

    // A second popup restarts phase, rise and clock at once.
    panel->popup(3);
    // Right after the second popup, the first draw is hidden and the second is back at 62, like
    // draws 1 and 2 above.
    EXPECT_TRUE(popupDraws(drawFrame()).empty());
    const auto again = popupDraws(drawFrame());
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].dstY, 62);

    // Cut off at 500 ms: the last moment still advances, then nothing moves.
    panel->popup(7);
    const std::int64_t start = panel->popupStart;
    // Setting the clock directly places this draw 1 ms before the 500 ms cutoff.
    headless().setClock(start + 499);
    panel->draw(128, 128, 0, 60, 1.0, 3);
    EXPECT_EQ(panel->popupPhase, 3);
    EXPECT_EQ(panel->popupRise, -2);
    qm::platform::_render(qm::platform::FrameRate);
    // _render moves the clock one frame, so the clock is set after it to land exactly on the
    // cutoff.
    headless().setClock(start + 500);
    panel->draw(128, 128, 0, 60, 1.0, 3);
    // At 500 ms nothing is drawn, and the phase and rise keep the values from 499 ms.
    EXPECT_TRUE(popupDraws(headless().draws()).empty());
    EXPECT_EQ(panel->popupPhase, 3);
    EXPECT_EQ(panel->popupRise, -2);
}

TEST_F(StatusPanelTest, NoPopupBeforeTheFirstOneEvenWhenTheClockHasJustStarted) {
    headless().setClock(0);
    panel = std::make_unique<qm::StatusPanel>();
    panel->say(TalkCategory::PlayStart, 3);
    // The loop runs frames until the clock passes 600 ms, which covers the whole 500 ms window
    // that a popup started at clock zero would fall in.
    while (qm::platform::_sysTime() < 600) {
        EXPECT_TRUE(popupDraws(drawFrame()).empty()) << "at " << qm::platform::_sysTime() << " ms";
    }
}

TEST_F(StatusPanelTest, HeartsByLives) {
    panel->say(TalkCategory::PlayStart, 3);
    struct Case {
        std::int64_t lives;
        std::vector<std::uint32_t> colours;  // top heart first, at y 160, 192, ...
    };
    // Lives of −1 and 0 both draw no hearts. Five hearts shows that the top two take their own
    // colours and the rest share one.
    const Case cases[] = {
        {-1, {}},
        {0, {}},
        {1, {0xFFE38980u}},
        {5, {0xFFE38980u, 0xFFE4BC6Du, 0xFF99E49Du, 0xFF99E49Du, 0xFF99E49Du}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lives " + std::to_string(c.lives));
        const auto& draws = drawFrame(0, 60, 1.0, c.lives);
        int shades = 0;
        for (const DrawRecord& d : draws) {
            if (d.kind == qm::platform::DrawKind::Rect && d.dstX == 608 && d.dstY == 160 &&
                d.dstW == 32 && d.dstH == 160 && d.colour == 0x90000000u) {
                ++shades;
            }
        }
        EXPECT_EQ(shades, 1);
        const auto hearts = drawsOf(draws, "res/whiteLife.png");
        ASSERT_EQ(hearts.size(), c.colours.size());
        for (std::size_t i = 0; i < hearts.size(); ++i) {
            EXPECT_EQ(hearts[i].dstX, 608);
            // Hearts stack downwards in 32 px steps, each a 16 px source drawn at 32 px.
            EXPECT_EQ(hearts[i].dstY, 160 + 32.0 * static_cast<double>(i));
            EXPECT_EQ(hearts[i].dstW, 32);
            EXPECT_EQ(hearts[i].srcW, 16);
            EXPECT_EQ(hearts[i].colour, c.colours[i]);
        }
    }
}

TEST_F(StatusPanelTest, ScoreEndsAt768AndTimeRowHoldsSecondsAndLag) {
    panel->say(TalkCategory::PlayStart, 3);
    struct Case {
        std::int64_t defused;
        double firstScoreX;
        double seconds;
        std::int64_t frames;
        double firstLagX;  // a minus sign leaves a 16 px blank
    };
    // Score digits are 16 px wide and right-aligned to end at 768: 1234 has four digits, so it
    // starts at 752 − 3·16 = 704. The lag for 2.0 s over 60 frames is positive and starts at 832.
    // The lag for 0.5 s over 60 frames is negative, so its digits start 16 px later at 848.
    const Case cases[] = {
        {0, 752, 2.0, 60, 832}, {1234, 704, 1.5, 90, 832}, {56, 736, 0.5, 60, 848}};
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.defused));
        const auto& draws = drawFrame(c.defused, c.frames, c.seconds, 3);
        std::vector<double> scoreXs;
        // 10000 is beyond any x on screen, so min picks the first glyph; if no glyph is found the
        // value stays 10000 and the checks fail.
        double lagX = 10000;
        double secondsX = 10000;
        for (const DrawRecord& d : drawsOf(draws, DigitSheet)) {
            if (d.dstY == 32) scoreXs.push_back(d.dstX);
            // The time row at y 96 is split at x 832: seconds to the left, the lag figure to the
            // right.
            if (d.dstY == 96 && d.dstX >= 832) lagX = std::min(lagX, d.dstX);
            if (d.dstY == 96 && d.dstX < 832) secondsX = std::min(secondsX, d.dstX);
        }
        ASSERT_FALSE(scoreXs.empty());
        EXPECT_EQ(scoreXs.front(), c.firstScoreX);
        EXPECT_EQ(scoreXs.back(), 752) << "the last digit ends at 768";
        EXPECT_EQ(secondsX, 640);
        EXPECT_EQ(lagX, c.firstLagX);
        const auto tags = drawsOf(draws, "res/rankingtag.png");
        ASSERT_EQ(tags.size(), 1u);
        EXPECT_EQ(tags[0].dstX, 608);
        EXPECT_EQ(tags[0].srcX, 96) << "the S tag";
        const auto icon = drawsOf(draws, "res/icons.png");
        ASSERT_EQ(icon.size(), 1u);
        EXPECT_EQ(icon[0].dstX, 608);
        EXPECT_EQ(icon[0].dstY, 96);
    }
}

TEST_F(StatusPanelTest, LagFigureStaysInsideItsShadedBlock) {
    panel->say(TalkCategory::PlayStart, 3);
    // The figures commented on the cases equal seconds × 60 / frames − 1. For example, 2.037 × 60
    // = 122.22, and 122.22 / 122 − 1 ≈ 0.0018.
    const struct {
        double seconds;
        std::int64_t frames;
    } cases[] = {
        {1.0016, 60},        // lag 0.0016000000000000458
        {2.037, 122},        // 0.0018032786885...
        {0.999, 60},         // negative: -0.0010000000000000009
        {3599.999, 215999},  // an hour in: 0.0000043518...
        {65.432, 1},         // frozen at the very start: 3924.92
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, " + std::to_string(c.frames) + " frames");
        double right = 0;
        int glyphs = 0;
        for (const DrawRecord& d : drawsOf(drawFrame(0, c.frames, c.seconds, 3), DigitSheet)) {
            if (d.dstY != 96 || d.dstX < 832) continue;
            right = std::max(right, d.dstX + d.dstW);
            ++glyphs;
        }
        EXPECT_GT(glyphs, 0);
        // The right edge is the furthest dstX + dstW of any lag glyph, for both the tiny and the
        // four-digit figures.
        EXPECT_LE(right, 960) << "the block of the score and time rows ends at x 960";
    }
}

TEST_F(StatusPanelTest, DrawBeforeAnyLineTypesNothing) {
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(drawsOf(drawFrame(), KanaSheet).empty());
    }
    // talkFrames counts draws even when no line has been said.
    EXPECT_EQ(panel->talkFrames, 40);
}

TEST_F(StatusPanelTest, CatStandsAtItsOrigin) {
    panel->say(TalkCategory::PlayStart, 3);
    panel->drawCat(128, 128);
    const auto ring = drawsOf(headless().draws(), "res/neko/ring_back_2.png");
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring[0].dstX, 672);
    // No frame is rendered between say and drawCat, so the clock has not moved since the cat's
    // strips started.
    EXPECT_EQ(ring[0].dstY, 224) << "the strip started this very millisecond: no bob";
}

}  // namespace
