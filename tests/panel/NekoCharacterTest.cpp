/*
 * Tests the cat built from parts. setExpression turns a digit code and a lives count into ids for
 * the body strip, brows, eyes and mouth, and starts all four at the same time. draw blinks the
 * eyes on a random timer and stacks nine sheets back to front, all moved by one shared bob. Times
 * are in ms and are passed in by the caller. Each test gets a fresh NekoCharacter.
 */
#include "panel/NekoCharacter.h"

#include "PanelDraws.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

namespace {

class NekoCharacterTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        cat = std::make_unique<qm::NekoCharacter>();
    }

    std::unique_ptr<qm::NekoCharacter> cat;
};

TEST_F(NekoCharacterTest, ExpressionSetsStripRowAndFace) {
    struct Case {
        std::u16string code;
        std::int64_t lives;
        std::int64_t strip, brows, eyes, mouth;
    };
    // In these cases the strip row follows lives: 4 or more gives 0, 3 gives 2, 2 gives 4, and 1
    // or less gives 6. Codes 8 and 9 add 1 to that row, so 8 with 5 lives gives 1. The empty code,
    // A and 88 leave the face at 0.
    const Case cases[] = {
        {u"0", 4, 0, 0, 0, 0},  {u"1", 3, 2, 1, 9, 7}, {u"2", 2, 4, 3, 7, 0},
        {u"3", 1, 6, 4, 0, 5},  {u"4", 0, 6, 0, 2, 1}, {u"5", 5, 0, 1, 0, 7},
        {u"6", -2, 6, 0, 0, 3}, {u"7", 9, 0, 0, 0, 2}, {u"8", 5, 1, 6, 3, 1},
        {u"9", 1, 7, 6, 3, 7},  {u"", 2, 4, 0, 0, 0},  {u"A", 3, 2, 0, 0, 0},
        {u"88", 4, 0, 0, 0, 0},
    };
    std::int64_t now = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(qm::platform::toUtf8(c.code) + " lives " + std::to_string(c.lives));
        // Each case uses a time 37 ms later than the last, so the animStart check cannot pass on a
        // value left over from an earlier case.
        now += 37;
        cat->setExpression(c.code, c.lives, now);
        EXPECT_EQ(cat->bodyPi->anim, c.strip);
        EXPECT_EQ(cat->brows->anim, c.brows);
        EXPECT_EQ(cat->eyes->anim, c.eyes);
        EXPECT_EQ(cat->mouth->anim, c.mouth);
        for (const qm::NekoPart* part : {static_cast<qm::NekoPart*>(cat->bodyPi.get()),
                                         static_cast<qm::NekoPart*>(cat->brows.get()),
                                         static_cast<qm::NekoPart*>(cat->eyes.get()),
                                         static_cast<qm::NekoPart*>(cat->mouth.get())}) {
            EXPECT_EQ(part->animStart, now);
        }
    }
}

TEST_F(NekoCharacterTest, BlinksStrictlyAfterTheTimer) {
    cat->draw(0, 0, 1000);
    EXPECT_EQ(cat->eyes->anim, 10) << "the first draw blinks at once";
    EXPECT_EQ(cat->eyes->animStart, 1000);
    const std::int64_t next = cat->nextBlink;
    // The next blink falls between 1900 and 5400 ms after the blink that set it.
    EXPECT_GE(next, 1000 + 1900);
    EXPECT_LE(next, 1000 + 5400);

    cat->draw(0, 0, 1400);  // the draw that sees the blink's last cell opens the eyes
    EXPECT_EQ(cat->eyes->anim, 0);
    // At exactly nextBlink nothing happens; only a later time starts a blink.
    cat->draw(0, 0, next);
    EXPECT_EQ(cat->eyes->anim, 0);
    EXPECT_EQ(cat->nextBlink, next);
    cat->draw(0, 0, next + 1);
    // The blink restarts the eyes with id 10 at this draw's time and sets a new timer from it.
    EXPECT_EQ(cat->eyes->anim, 10);
    EXPECT_EQ(cat->eyes->animStart, next + 1);
    EXPECT_GE(cat->nextBlink, next + 1 + 1900);
    EXPECT_LE(cat->nextBlink, next + 1 + 5400);
}

TEST_F(NekoCharacterTest, TimerFiresButClosedEyesDoNotBlink) {
    // Code 1 sets the eyes to 9. The first draw's timer still fires and moves nextBlink past 600,
    // but the eyes stay on 9.
    cat->setExpression(u"1", 3, 500);
    cat->draw(0, 0, 600);
    EXPECT_EQ(cat->eyes->anim, 9);
    EXPECT_GT(cat->nextBlink, 600);
}

TEST_F(NekoCharacterTest, PartsDrawBackToFrontAtTheirPlacesAndBobTogether) {
    struct Place {
        std::string path;
        double x, y, w, h;
    };
    // For the cat at (672, 224) and a bob of 0.
    const std::vector<Place> places = {
        {"res/neko/ring_back_2.png", 672, 224, 512, 512},
        {"res/neko/body_22.png", 672, 224, 512, 512},
        {"res/neko/body_light_3.png", 672, 226, 512, 512},
        {"res/neko/body_pi.png", 908, 354, 128, 64},
        {"res/neko/body_head.png", 920, 224, 160, 160},
        {"res/neko/face_mayu.png", 944, 262, 96, 32},
        {"res/neko/face_f_1_16.png", 944, 262, 96, 96},
        {"res/neko/face_mouth.png", 944, 326, 96, 32},
        {"res/neko/ring_front_2.png", 672, 224, 512, 512},
    };
    const std::int64_t t = 10000;
    cat->setExpression(u"0", 4, t);
    for (auto [dt, bob] :
         std::vector<std::pair<std::int64_t, double>>{{0, 0}, {100, 6}, {300, -6}, {450, 4}}) {
        SCOPED_TRACE("at t + " + std::to_string(dt));
        const std::size_t before = headless().draws().size();
        cat->draw(672, 224, t + dt);
        const std::vector<qm::platform::DrawRecord> drawn(
            headless().draws().begin() + static_cast<long>(before), headless().draws().end());
        ASSERT_EQ(drawn.size(), places.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(drawn[i].path, places[i].path);
            EXPECT_EQ(drawn[i].dstX, places[i].x);
            EXPECT_EQ(drawn[i].dstY, places[i].y + bob);
            EXPECT_EQ(drawn[i].dstW, places[i].w);
            EXPECT_EQ(drawn[i].dstH, places[i].h);
        }
    }
}

TEST_F(NekoCharacterTest, StripOneShotEndingInTheBobDrawsItsLastCell) {
    const std::int64_t t = 20000;
    // Code 8 with 5 lives puts the strip on its one-shot row 1. At 350 ms the strip reaches column
    // 7 and hands over to id 0.
    cat->setExpression(u"8", 5, t);
    cat->draw(0, 0, t + 350);
    EXPECT_EQ(cat->bodyPi->anim, 0);
    const auto pi = panel_test::drawsOf(headless().draws(), "res/neko/body_pi.png");
    ASSERT_EQ(pi.size(), 1u);
    // The draw still shows the last cell of the one-shot, at 64 px per column.
    EXPECT_EQ(pi[0].srcX, 7 * 64);
    EXPECT_EQ(pi[0].srcY, 0);
    // The strip's place is 130 below the cat's origin, lifted by the bob of -4 that column 7
    // gives.
    EXPECT_EQ(pi[0].dstY, 130 - 4);
}

}  // namespace
