// Renders the side panel with the cat offscreen and keeps the pictures under
// test-artifacts/ for a person to look at.
#include "panel/StatusPanel.h"

#include "platform/sdl/SdlBackend.h"
#include "support/ScopedBackend.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using qm::platform::Colour;
using qm::platform::SdlBackend;

constexpr Colour Backdrop = 0xFF2A4A6Au;

class PanelRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        qm::platform::_sampler(0);
        std::filesystem::create_directories("test-artifacts");
    }

    // One panel frame with the line fully typed and the cat at `now`.
    void drawPanel(qm::StatusPanel& panel, std::int64_t lives) {
        qm::platform::_rect(0, 0, qm::platform::ScreenWidth, qm::platform::ScreenHeight, Backdrop);
        panel.cat->draw(672, 224, panel.cat->bodyPi->animStart);
        panel.talkFrames = 89;  // the next draw shows the whole line
        panel.draw(128, 128, 1234, 3600, 61.25, lives);
    }

    ScopedBackend backend;
    SdlBackend* const sdl = &backend.sdl();
};

TEST_F(PanelRenderTest, PanelWithTheCat) {
    qm::StatusPanel panel;
    panel.say(qm::TalkCategory::Idle, 3);
    panel.line = panel.talkTable->lines[0][3];
    panel.splitLine();
    panel.cat->setExpression(u"2", 3, 10000);
    panel.cat->nextBlink = 1 << 30;  // keep the eyes on the expression's own cell
    drawPanel(panel, 3);
    sdl->savePng("test-artifacts/panel-cat.png");

    // The shaded blocks, the hearts and the typed rows are where the panel puts them.
    EXPECT_NE(sdl->pixel(1000, 40), sdl->pixel(700, 60)) << "score block shade";
    EXPECT_NE(sdl->pixel(624, 176), sdl->pixel(624, 272)) << "heart 0 over the empty column";
    bool typed = false;
    for (int x = 800; x < 832 && !typed; ++x) {
        for (int y = 736; y < 768 && !typed; ++y) typed = sdl->pixel(x, y) != Backdrop;
    }
    EXPECT_TRUE(typed) << "first kana of row 0";
    // The cat covers its 512 x 512 cell around the head's place.
    EXPECT_NE(sdl->pixel(1000, 300), Backdrop);
}

TEST_F(PanelRenderTest, CatExpressions) {
    qm::StatusPanel panel;
    struct Face {
        const char16_t* code;
        std::int64_t lives;
        const char* file;
    };
    for (const Face& f : {Face{u"9", 1, "test-artifacts/cat-face-9-lives-1.png"},
                          Face{u"4", 5, "test-artifacts/cat-face-4-lives-5.png"},
                          Face{u"1", 2, "test-artifacts/cat-face-1-lives-2.png"}}) {
        panel.say(qm::TalkCategory::Progress, f.lives);
        panel.cat->setExpression(f.code, f.lives, 20000);
        panel.cat->nextBlink = 1 << 30;
        drawPanel(panel, f.lives);
        sdl->savePng(f.file);
        EXPECT_TRUE(std::filesystem::exists(f.file));
    }
}

}  // namespace
