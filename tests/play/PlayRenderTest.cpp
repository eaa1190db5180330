// Renders a frame from the middle of a run offscreen and keeps the picture under
// test-artifacts/ for a person to look at: board, counts, cursor, explosions,
// head-up texts, the status panel with the cat.
#include "play/Playfield.h"

#include "platform/sdl/SdlBackend.h"
#include "support/ScopedBackend.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qm {
namespace {

using platform::SdlBackend;

class PlayRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::_seedRandom(5);
        platform::_sampler(0);
        std::filesystem::create_directories("test-artifacts");
    }

    // One play frame in the order the play loop draws it.
    void drawFrame(Playfield& play, const platform::TexRef& backdrop) {
        platform::_texDrawScale(backdrop, 0, 0, platform::ScreenWidth, platform::ScreenHeight, 0, 0,
                                640, 480, platform::OpaqueWhite);
        play.drawPlayScreen();
        play.drawShiftFrame();
        play.drawStatusPanel();
        play.stepEvents();
    }

    ScopedBackend backend;
    SdlBackend* const sdl = &backend.sdl();
};

TEST_F(PlayRenderTest, AFrameInTheMiddleOfARun) {
    Playfield play;
    play.setOrigin(64, 64);
    play.applyDifficulty(1);
    play.beginPlay();
    const platform::TexRef backdrop = platform::_makeTex("res/back(1).jpg");
    for (Int i = 0; i < 360; ++i) play.tick();

    // A player who has cleared most of the rows near the top.
    MineBoard& b = *play.board;
    for (Int row = play.cursorRowMin; row < play.cursorRowMin + 9; ++row) {
        for (Int x = b.rowStart(row); x < b.rowStart(row) + b.rowWidth(row); ++x) {
            if (b.state(x, row) != CellState::Closed || (row + x) % 4 == 0) continue;
            play.cursor = {x, row};
            if (b.content(x, row) == CellContent::Bomb)
                play.flagAtCursor();
            else
                play.openAtCursor();
        }
    }
    // Two bombs set off in the rows further down.
    Int setOff = 0;
    for (Int row = play.cursorRowMin + 11; row < play.cursorRowMax && setOff < 2; ++row) {
        for (Int x = 0; x < 10 && setOff < 2; ++x) {
            if (b.content(x, row) != CellContent::Bomb || b.state(x, row) != CellState::Closed) {
                continue;
            }
            play.cursor = {x, row};
            play.openAtCursor();
            ++setOff;
            row += 2;
            break;
        }
    }
    play.cursor = {5, play.cursorRowMin + 4};
    for (int frame = 0; frame < 12; ++frame) {
        drawFrame(play, backdrop);
        if (frame < 11) platform::_render(platform::FrameRate);
    }
    sdl->savePng("test-artifacts/play-midgame.png");

    EXPECT_EQ(setOff, 2);
    EXPECT_GE(play.explosions->count, 2);
    // The masks above and below the view are the dark board colour.
    EXPECT_EQ(sdl->pixel(300, 20), 0xFF163035u);
    EXPECT_EQ(sdl->pixel(300, 900), 0xFF163035u);
    // The talk box background beside the board.
    EXPECT_EQ(sdl->pixel(1200, 780) & 0xFFFFFFu, 0x163035u);
}

}  // namespace
}  // namespace qm
