// The play screen: ring rows on the screen, tiles and their colours, the counts
// and highlights, masks and frames, head-up texts, the marker, the Shift frame.
#include "BoardPainter.h"
#include "PlayfieldFixture.h"

#include "kit/Fonts.h"
#include "panel/MenuPanel.h"

#include <gtest/gtest.h>

#include <tuple>

namespace qm {
namespace {

using platform::DrawKind;
using platform::DrawRecord;
using test::paintRow;
using test::PlayfieldFixture;

// Tint the tests expect on the blank tile 1, whether it is drawn alone or as a zero count. Every
// other tile is expected in platform::OpaqueWhite.
constexpr platform::Colour Translucent = 0x88FFFFFF;

// Keeps the texts and positions the play screen writes instead of drawing glyphs.
class RecordingHudFont : public HudFont {
public:
    // Mutable because draw is const. Each call appends the text with its window x and y, so a test
    // can compare the whole ordered list at once.
    mutable std::vector<std::tuple<std::u16string, Int, Int>> texts;
    void draw(const std::u16string& text, std::int64_t x, std::int64_t y) const override {
        texts.emplace_back(text, x, y);
    }
};

// Records where, and in which mode, the play screen asks the menu panel to draw, in place of
// drawing it.
class RecordingMenuPanel : public MenuPanel {
public:
    std::vector<std::tuple<Int, Int, MenuPanelMode>> calls;
    void draw(std::int64_t x, std::int64_t y, MenuPanelMode mode) override {
        calls.emplace_back(x, y, mode);
    }
};

class PlayfieldDrawTest : public PlayfieldFixture {
protected:
    // Window coordinates are twice the logical ones. With origin (64, 64), a logical point (x, y)
    // lands at (2*(64+x), 2*(64+y)); for example, logical x 48 becomes window x 224.
    void SetUp() override {
        PlayfieldFixture::SetUp();
        play->setOrigin(64, 64);
        runFrames(1);  // start from an empty draw record
    }
    // Returns the textured draws from one image, in draw order, out of the current frame's record.
    // Tests call runFrames(1) first so that only their own draws are in it.
    std::vector<DrawRecord> texDraws(const std::string& path) {
        std::vector<DrawRecord> out;
        for (const auto& d : headless().draws()) {
            if (d.kind == DrawKind::Tex && d.path == path) out.push_back(d);
        }
        return out;
    }
    // The colour must match exactly, so a rectangle drawn in any other tint is not counted.
    std::vector<DrawRecord> rectsOf(platform::Colour colour) {
        std::vector<DrawRecord> out;
        for (const auto& d : headless().draws()) {
            if (d.kind == DrawKind::Rect && d.colour == colour) out.push_back(d);
        }
        return out;
    }
    // Cell-sheet draws at one window position.
    std::vector<DrawRecord> tilesAt(double x, double y) {
        std::vector<DrawRecord> out;
        // Exact comparison of doubles is enough here because every expected position is a whole
        // number.
        for (const auto& d : texDraws("res/sprites.png")) {
            if (d.dstX == x && d.dstY == y) out.push_back(d);
        }
        return out;
    }
    // Frame tiles as (logical x, logical y, tile) from the origin (64, 64).
    std::vector<std::tuple<Int, Int, Int>> frameTiles() {
        std::vector<std::tuple<Int, Int, Int>> out;
        for (const auto& d : texDraws("res/UI.png")) {
            // Each frame tile is 16 source pixels scaled up to 32 window pixels.
            EXPECT_EQ(d.dstW, 32);
            // The UI sheet is read as three 16-pixel tiles per row, so tile = column + 3*row. For
            // example, srcX 32 and srcY 16 give 2 + 3 = 5, and the expected tiles 0 to 8 form a
            // 3x3 box: 0 1 2 on top, 3 and 5 at the sides, 6 7 8 at the bottom.
            const auto tile = static_cast<Int>(d.srcX / 16 + 3 * (d.srcY / 16));
            // Undoes the doubling and the origin, so window x 128 becomes 128/2 - 64 = 0.
            out.emplace_back(static_cast<Int>(d.dstX) / 2 - 64, static_cast<Int>(d.dstY) / 2 - 64,
                             tile);
        }
        return out;
    }
};

TEST_F(PlayfieldDrawTest, RingRowsLieWhereTheScrollPutsThem) {
    struct Case {
        Int scroll, ringRow, windowY;
    };
    // Window y is 2*(64 + 16*row - scroll), and results lying too far above the top move 960
    // logical pixels down. At scroll 1000, row 2 gives -8 and stays (112), while row 0 gives -40
    // and becomes 920. At scroll 319, row 19 keeps -15, but row 18 turns -31 into 929.
    for (const Case c : {Case{0, 0, 128}, Case{0, 59, 2 * (64 + 944)}, Case{1000, 2, 112},
                         Case{1000, 3, 144}, Case{1000, 0, 2 * (64 + 920)}, Case{319, 19, 98},
                         Case{319, 20, 130}, Case{319, 18, 2 * (64 + 929)}}) {
        play->scroll = c.scroll;
        // Clears the previous case's draw so that texDraws finds exactly one sprite.
        runFrames(1);
        play->drawCellSprite(3, c.ringRow, 0);
        const auto d = texDraws("res/sprites.png");
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].dstY, c.windowY) << "scroll " << c.scroll << " ring row " << c.ringRow;
        // Column 3 stays at logical x 48 whatever the scroll.
        EXPECT_EQ(d[0].dstX, 2 * (64 + 48));
    }
}

TEST_F(PlayfieldDrawTest, TilesComeFromTheCellSheetWithTheBlankTranslucent) {
    // Tile -1 is expected to draw nothing. Any other tile is cut from a 16-pixel strip of the cell
    // sheet at srcX 16*tile.
    for (Int tile : {-1, 0, 1, 2, 6, 8, 15}) {
        runFrames(1);
        play->drawSprite(16, 32, tile);
        const auto d = texDraws("res/sprites.png");
        if (tile == -1) {
            EXPECT_TRUE(d.empty());
            continue;
        }
        ASSERT_EQ(d.size(), 1u);
        // Logical (16, 32) plus the origin, doubled, gives 2*(64+16) = 160 and 2*(64+32) = 192.
        EXPECT_EQ(d[0].dstX, 160);
        EXPECT_EQ(d[0].dstY, 192);
        EXPECT_EQ(d[0].dstW, 32);
        EXPECT_EQ(d[0].srcX, 16 * tile);
        EXPECT_EQ(d[0].srcW, 16);
        EXPECT_EQ(d[0].colour, tile == 1 ? Translucent : platform::OpaqueWhite) << "tile " << tile;
    }
}

TEST_F(PlayfieldDrawTest, RowsShowTheirCountsAndSettledRowsAreHighlighted) {
    struct Case {
        const char* row;
        Int bombTile, flagTile;
        bool highlighted;
    };
    // A nonzero count n shows as tile 7+n (2 gives 9, 3 gives 10, 10 gives 17), and a zero count
    // shows as the translucent blank tile 1. A row is lit when its flags equal its bombs, or when
    // its bombs are its only closed cells. Three flags against two bombs leave it unlit, and so do
    // three unflagged bombs among other closed cells.
    const Case cases[] = {
        {"o***oooooo", 10, 1, false},  // 3 bombs, no flags
        {"ffffffffff", 1, 17, false},  // 10 flags, no bombs
        {"FF________", 9, 9, true},    // 2 bombs, 2 flags
        {"FFf_______", 9, 10, false},  // 2 bombs, 3 flags
        {"**________", 9, 1, true},    // 2 bombs, only they are closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        paintRow(*play->board, 5, c.row);
        runFrames(1);
        play->drawBoard();
        // Row 5 lies at logical y 80 at scroll 0. The bomb count sits at x 192 (column 12) and the
        // flag count at x 208 (column 13).
        const double y = 2 * (64 + 80);
        const auto bombs = tilesAt(2 * (64 + 192), y);
        const auto flags = tilesAt(2 * (64 + 208), y);
        ASSERT_EQ(bombs.size(), 1u);
        ASSERT_EQ(flags.size(), 1u);
        EXPECT_EQ(bombs[0].srcX, 16 * c.bombTile);
        EXPECT_EQ(flags[0].srcX, 16 * c.flagTile);
        EXPECT_EQ(bombs[0].colour, c.bombTile == 1 ? Translucent : platform::OpaqueWhite);
        bool lit = false;
        // The highlight starts at logical x 0 and is 224 logical pixels wide and one 16-pixel row
        // tall. It is matched to the row by window y alone.
        for (const auto& r : rectsOf(0x1AFFFF00)) {
            if (r.dstY == y) {
                lit = true;
                EXPECT_EQ(r.dstX, 128);
                EXPECT_EQ(r.dstW, 448);
                EXPECT_EQ(r.dstH, 32);
            }
        }
        EXPECT_EQ(lit, c.highlighted);
    }
    // No-cells leave the backdrop visible.
    paintRow(*play->board, 5, "..oooooo..");
    runFrames(1);
    play->drawBoard();
    // Column 0 (window x 128) is a no-cell here, so no cell sprite lands on it.
    EXPECT_TRUE(tilesAt(128, 2 * (64 + 80)).empty());
}

TEST_F(PlayfieldDrawTest, TheMarkerBlinksOnThePlatformClockAtTheNextSegmentsTop) {
    struct Case {
        Int clockMs, scroll;
        bool shown;
        double y;
    };
    // The platform clock alone decides whether the marker shows: 1500 ms and 2400 ms hide it,
    // while 1501 ms and 2101 ms show it. Its logical y is the next multiple of 320 above the
    // scroll, minus the scroll. Scroll 0 and scroll 320 both give 320 (window 768), and scroll 319
    // gives 1 (window 130).
    for (const Case c :
         {Case{1500, 0, false, 0}, Case{1501, 0, true, 768}, Case{1501, 320, true, 768},
          Case{2101, 319, true, 130}, Case{2400, 5, false, 0}}) {
        headless().setClock(c.clockMs);
        play->scroll = c.scroll;
        play->drawPlayScreen();
        const auto marker = rectsOf(0xFFFFFF00);
        ASSERT_EQ(marker.size(), c.shown ? 1u : 0u) << "clock " << c.clockMs;
        if (c.shown) {
            EXPECT_EQ(marker[0].dstX, 128);
            EXPECT_EQ(marker[0].dstY, c.y) << "scroll " << c.scroll;
            EXPECT_EQ(marker[0].dstW, 320);
            EXPECT_EQ(marker[0].dstH, 2);
        }
        // Clears the record so that the next case counts only its own marker.
        runFrames(1);
    }
}

TEST_F(PlayfieldDrawTest, TheHeadUpTextsNameTheCurrentAndTheNextSegment) {
    auto font = std::make_shared<RecordingHudFont>();
    play->hudFont = font;
    // The texts for segments[0] stand at logical y -48 and -32, above the view, and those for
    // segments[1] at 336 and 352, below it. Each third line prints the record's first three fields
    // as BOMB:a/b and SPD*:c.
    play->segments[0] = SegmentRecord{30, 200, 64, 900, 999};
    play->segments[1] = SegmentRecord{40, 200, 48, 1000, 1099};
    play->drawPlayScreen();
    using T = std::tuple<std::u16string, Int, Int>;
    EXPECT_EQ(font->texts, (std::vector<T>{
                               {u"NOW*", 160, 32},
                               {u"CELL:9", 256, 32},
                               {u"BOMB:30/200__SPD*:64", 160, 64},
                               {u"NEXT", 160, 800},
                               {u"CELL:10", 256, 800},
                               {u"BOMB:40/200__SPD*:48", 160, 832},
                           }));
    // A four-digit speed must be printed in full, not cut to the width of the earlier value.
    play->segments[0].speed = 4096;
    font->texts.clear();
    play->drawPlayScreen();
    EXPECT_EQ(std::get<0>(font->texts[2]), u"BOMB:30/200__SPD*:4096");
}

TEST_F(PlayfieldDrawTest, MasksAndFrameBoxesCloseTheViewAboveAndBelow) {
    play->drawPlayScreen();
    // Two masks hide the ring outside the view. The first covers logical y -320 to 0 across 224
    // logical pixels, and the second starts at logical y 320, where the view ends.
    const auto masks = rectsOf(0xFF163035);
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_EQ(std::tie(masks[0].dstX, masks[0].dstY, masks[0].dstW, masks[0].dstH),
              std::make_tuple(128.0, -512.0, 448.0, 640.0));
    EXPECT_EQ(masks[1].dstY, 768);
    // The box above the view has sides (tiles 3 and 5) at x 0 and 208 from y -80 to -32, and
    // closes with its bottom edge (6, 7, 8) at y -16. The box below opens with its top edge (0, 1,
    // 2) at y 320 and has sides from y 336 to 416. The list is compared in order, so the draw
    // order matters too.
    std::vector<std::tuple<Int, Int, Int>> expected;
    for (Int i = -5; i <= -2; ++i) {
        expected.emplace_back(0, 16 * i, 3);
        expected.emplace_back(208, 16 * i, 5);
    }
    for (Int i = 1; i <= 12; ++i) expected.emplace_back(16 * i, -16, 7);
    expected.emplace_back(0, -16, 6);
    expected.emplace_back(208, -16, 8);
    for (Int i = 21; i <= 26; ++i) {
        expected.emplace_back(0, 16 * i, 3);
        expected.emplace_back(208, 16 * i, 5);
    }
    for (Int i = 1; i <= 12; ++i) expected.emplace_back(16 * i, 320, 1);
    expected.emplace_back(0, 320, 0);
    expected.emplace_back(208, 320, 2);
    EXPECT_EQ(frameTiles(), expected);
}

TEST_F(PlayfieldDrawTest, TheTalkBoxFrameIsAStaircaseOpenToTheRight) {
    play->drawStatusPanel();
    const auto box = rectsOf(0xFF163035);
    ASSERT_EQ(box.size(), 1u);
    // The talk box backdrop covers logical x 288 to 575 and y 304 to 351, which is window (704,
    // 736), 576 by 96.
    EXPECT_EQ(std::tie(box[0].dstX, box[0].dstY, box[0].dstW, box[0].dstH),
              std::make_tuple(704.0, 736.0, 576.0, 96.0));
    // The top edge starts with tile 0 at x 304 and runs on to 560. Each of the rows 304, 320 and
    // 336 starts 16 further left with tile 0, followed by tile 8. The bottom edge runs from 256 to
    // 560. No tiles are drawn on the right-hand side, so the frame stays open there.
    std::vector<std::tuple<Int, Int, Int>> expected{{304, 288, 0}};
    for (Int x = 320; x <= 560; x += 16) expected.emplace_back(x, 288, 1);
    for (auto t : {std::tuple<Int, Int, Int>{288, 304, 0},
                   {304, 304, 8},
                   {272, 320, 0},
                   {288, 320, 8},
                   {256, 336, 0},
                   {272, 336, 8},
                   {256, 352, 6}}) {
        expected.push_back(t);
    }
    for (Int x = 272; x <= 560; x += 16) expected.emplace_back(x, 352, 7);
    EXPECT_EQ(frameTiles(), expected);
}

TEST_F(PlayfieldDrawTest, TheShiftFrameWrapsTheCursorRow) {
    // Row 3 has cells only in columns 1 to 8, so the frame must span those eight cells and not the
    // whole row.
    paintRow(*play->board, 3, ".oooooooo.");
    play->cursor = {5, 3};
    play->drawShiftFrame();
    const auto pieces = texDraws("res/shiftFrame2.png");
    ASSERT_EQ(pieces.size(), 10u);
    // Left cap at logical x 14, two pixels before column 1, and y 46, two above row 3. It is 2
    // logical pixels wide and 20 tall: the 16-pixel row plus 2 on each side.
    EXPECT_EQ(std::tie(pieces[0].dstX, pieces[0].dstY, pieces[0].dstW, pieces[0].dstH),
              std::make_tuple(156.0, 220.0, 4.0, 40.0));
    EXPECT_EQ(pieces[0].srcW, 2);
    // One middle piece per cell, at logical x 16 to 128, each cut from source x 2.
    for (int c = 1; c <= 8; ++c) {
        const DrawRecord& piece = pieces[static_cast<std::size_t>(c)];
        EXPECT_EQ(piece.dstX, 160 + 32 * (c - 1));
        EXPECT_EQ(piece.dstW, 32);
        EXPECT_EQ(piece.srcX, 2);
        EXPECT_EQ(piece.srcW, 16);
    }
    // Right cap at logical x 144, just after column 8, cut from source x 18.
    EXPECT_EQ(pieces[9].dstX, 416);
    EXPECT_EQ(pieces[9].srcX, 18);
    const auto cursor = texDraws("res/cursor3.png");
    ASSERT_EQ(cursor.size(), 1u);
    // The cursor sprite is drawn 16 logical pixels up and left of its cell: column 5 at x 80, row
    // 3 at y 48.
    EXPECT_EQ(cursor[0].dstX, 2 * (64 + 80 - 16));
    EXPECT_EQ(cursor[0].dstY, 2 * (64 + 48 - 16));
}

TEST_F(PlayfieldDrawTest, TheGoalLineAndTheStaffRollRiseWithTheBoard) {
    play->scroll = 100;
    play->drawPlayScreen();
    auto goalLine = texDraws("res/ani_clear.png");
    ASSERT_EQ(goalLine.size(), 1u);
    EXPECT_EQ(goalLine[0].dstX, 128);
    // With goal at its starting value, the line lies 32000 logical pixels below the board top,
    // less the scroll of 100.
    EXPECT_EQ(goalLine[0].dstY, 2 * (64 + 32000 - 100));

    runFrames(1);
    play->goal = 2560;
    play->scroll = 2560;
    play->goalReached = true;
    play->drawPlayScreen();
    goalLine = texDraws("res/ani_clear.png");
    // Once the scroll equals the goal, the line sits at the top of the view, logical y 0.
    EXPECT_EQ(goalLine[0].dstY, 128);
    bool rollStart = false;
    for (const auto& d : headless().draws()) {
        // The first staff-roll entry is recognised by its tint and its logical position (0, 336)
        // alone.
        rollStart = rollStart || (d.colour == 0xA0FFFFFF && d.dstX == 128 && d.dstY == 800);
    }
    EXPECT_TRUE(rollStart) << "the staff roll's first entry at (128, 800)";
}

TEST_F(PlayfieldDrawTest, TheDimmerStartsTheFrameAfterTheRunIsLost) {
    // The frame that first sees zero lives only switches the dimmer on. The dim rectangle appears
    // from the next frame.
    play->livesLeft = 0;
    play->drawPlayScreen();
    EXPECT_TRUE(rectsOf(0x02000000).empty());
    EXPECT_TRUE(play->dimmer->enabled);
    runFrames(1);
    play->drawPlayScreen();
    EXPECT_EQ(rectsOf(0x02000000).size(), 1u);

    // Straight from GoalPassed to FinishedNoLives the dimmer never comes on.
    test::RecordingPlayfield other;
    other.currentDifficulty = 1;
    other.goal = 2560;
    other.goalReached = true;
    other.livesLeft = 1;
    other.drawPlayScreen();
    other.livesLeft = 0;
    // 3841 is 1281 past the goal of 2560, one beyond four 320-pixel segments, which is where a
    // lifeless run past the goal finishes.
    other.scroll = 3841;
    other.drawPlayScreen();
    EXPECT_EQ(other.playState(), PlayState::FinishedNoLives);
    EXPECT_FALSE(other.dimmer->enabled);
}

TEST_F(PlayfieldDrawTest, ABombSetOffInAFrameExplodesOnScreenFromTheNextFrame) {
    // The bomb in column 2 of row 6 is under the cursor, so openAtCursor sets it off during frame
    // N.
    paintRow(*play->board, 6, "oo*ooooooo");
    play->cursor = {2, 6};
    play->openAtCursor();
    play->drawPlayScreen();  // frame N
    EXPECT_TRUE(texDraws("res/explosion.png").empty());
    runFrames(1);
    play->drawPlayScreen();  // frame N + 1
    const auto boom = texDraws("res/explosion.png");
    ASSERT_EQ(boom.size(), 1u);
    EXPECT_EQ(boom[0].srcX, 0) << "at its first tick";
    // Placed like the cursor, 16 logical pixels up and left of the cell: column 2 at x 32, row 6
    // at y 96.
    EXPECT_EQ(boom[0].dstX, 2 * (64 + 32 - 16));
    EXPECT_EQ(boom[0].dstY, 2 * (64 + 96 - 16));
}

TEST_F(PlayfieldDrawTest, TheBoardIsDrawnFromTheOrigin) {
    // A Playfield built outside the fixture still draws into the same headless record that
    // texDraws reads.
    test::RecordingPlayfield fresh;
    EXPECT_EQ(fresh.origin.x, 0);
    EXPECT_EQ(fresh.origin.y, 0);
    // At origin (0, 0), column 4 is logical x 64 (window 128) and row 0 is window y 0. After
    // setOrigin(64, 64), both coordinates move by 128 window pixels.
    fresh.drawCellSprite(4, 0, 0);
    fresh.setOrigin(64, 64);
    fresh.drawCellSprite(4, 0, 0);
    const auto d = texDraws("res/sprites.png");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(std::tie(d[0].dstX, d[0].dstY), std::make_tuple(128.0, 0.0));
    EXPECT_EQ(std::tie(d[1].dstX, d[1].dstY), std::make_tuple(256.0, 128.0));
}

TEST_F(PlayfieldDrawTest, TheMenuAndTheCursorAreDrawnFromTheOrigin) {
    auto menu = std::make_shared<RecordingMenuPanel>();
    play->menuPanel = menu;
    // The panel receives the origin's window position, 2*64 = 128 on each axis.
    play->drawMenu(MenuPanelMode::Difficulty);
    EXPECT_EQ(menu->calls, (std::vector<std::tuple<Int, Int, MenuPanelMode>>{
                               {128, 128, MenuPanelMode::Difficulty}}));
    play->scroll = 40;
    play->cursor = {4, 3};
    play->drawPlayScreen();
    const auto cursor = texDraws("res/cursor3.png");
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].dstX, 2 * (64 + 64 - 16));
    // The cursor rises with the scroll, like the board: row 3 at y 48 moves up by 40.
    EXPECT_EQ(cursor[0].dstY, 2 * (64 + 48 - 16 - 40));
}

}  // namespace
}  // namespace qm
