// Bitmap fonts on the headless backend: which glyph of which sheet lands where.
#include "kit/Fonts.h"

#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

using platform::Colour;
using platform::DrawKind;
using platform::DrawRecord;
using platform::OpaqueWhite;

// The colour the faint operations are expected to put on every blit they make, compared whole
// against each DrawRecord's colour.
constexpr Colour Faint = 0xA0FFFFFF;

// Sheet paths as the fonts load them; each expected glyph names one, and it must equal the
// recorded path exactly.
constexpr const char* Caps = "res/font_bc.png";
constexpr const char* Tags = "res/rankingtag.png";
constexpr const char* NumB = "res/font_bn.png";
constexpr const char* NumW = "res/font_wn.png";
constexpr const char* Strip = "res/font_gt.png";
constexpr const char* HudSigns = "res/font_gn.png";
constexpr const char* Kana = "res/font_hr.png";

using FontMaker = std::function<std::unique_ptr<BitmapFont>()>;
// Returns a factory rather than a font, so each case and each loop builds its own fresh font of
// type F.
template <class F>
FontMaker make() {
    // The lambda captures nothing; the font type is fixed by the template argument alone.
    return [] { return std::make_unique<F>(); };
}

using DrawOp = void (BitmapFont::*)(const std::u16string&, std::int64_t, std::int64_t) const;

// One expected blit: source cells are srcW by 16 at source y 0, drawn 2 srcW by 32.
struct Glyph {
    // No destination y here: every glyph of a case is expected at the case's own y.
    const char* sheet;
    double dstX;
    double srcX;
    double srcW;
};

// One call of one drawing operation on a freshly made font; glyphs lists the expected texture
// blits in the order they are recorded, and colour is expected on each of them.
struct FontCase {
    const char* name;
    FontMaker font;
    DrawOp op;
    std::u16string text;
    std::int64_t x;
    std::int64_t y;
    Colour colour;
    std::vector<Glyph> glyphs;
};

// The headless backend records each draw of the frame, so a case can be checked blit by blit.
class BitmapFontTest : public HeadlessFixture {
protected:
    // Keeps only texture blits, in recorded order, so any other kind of draw does not upset the
    // per-glyph comparison.
    std::vector<DrawRecord> texDraws() {
        std::vector<DrawRecord> out;
        for (const DrawRecord& d : headless().draws())
            if (d.kind == DrawKind::Tex) out.push_back(d);
        return out;
    }
};

// Pitch is 16 px per character: a strip pair is 16 source px drawn 32 wide for two characters, a
// sign 8 source px drawn 16 wide for one. For "CELL:5" at 256, "CE" lands at 256, "LL" at 288, ":"
// at 320 and "5" at 336.
TEST_F(BitmapFontTest, DrawsTheGlyphsEachOperationPicks) {
    // Two makers used by many cases; each call of them still yields a new font.
    const FontMaker hud = make<HudFont>();
    const FontMaker caps = make<CapsFont>();
    const std::vector<FontCase> cases = {
        {"level label: pairs from the strip, colon and digit from the signs",
         hud,
         &BitmapFont::draw,
         u"CELL:5",
         256,
         32,
         OpaqueWhite,
         {{Strip, 256, 128, 16},
          {Strip, 288, 144, 16},
          {HudSigns, 320, 8, 8},
          {HudSigns, 336, 64, 8}}},
        {"two-digit level: the last digit is a left-over",
         hud,
         &BitmapFont::draw,
         u"CELL:12",
         256,
         32,
         OpaqueWhite,
         {{Strip, 256, 128, 16},
          {Strip, 288, 144, 16},
          {HudSigns, 320, 8, 8},
          {HudSigns, 336, 32, 8},
          {HudSigns, 352, 40, 8}}},
        {"NOW*",
         hud,
         &BitmapFont::draw,
         u"NOW*",
         160,
         32,
         OpaqueWhite,
         {{Strip, 160, 0, 16}, {Strip, 192, 16, 16}}},
        {"a pair is found at an odd strip index too",
         hud,
         &BitmapFont::draw,
         u"OW",
         0,
         0,
         OpaqueWhite,
         {{Strip, 0, 8, 16}}},
        {"bomb line: pairs resume after single signs",
         hud,
         &BitmapFont::draw,
         u"BOMB:7/200__SPD*:3",
         160,
         64,
         OpaqueWhite,
         {{Strip, 160, 64, 16},
          {Strip, 192, 80, 16},
          {HudSigns, 224, 8, 8},
          {HudSigns, 240, 80, 8},
          {HudSigns, 256, 0, 8},
          {HudSigns, 272, 40, 8},
          {HudSigns, 288, 24, 8},
          {HudSigns, 304, 24, 8},
          {Strip, 320, 160, 16},
          {Strip, 352, 96, 16},
          {Strip, 384, 112, 16},
          {HudSigns, 416, 8, 8},
          {HudSigns, 432, 48, 8}}},
        {"plus and digits find no pair",
         hud,
         &BitmapFont::draw,
         u"+12",
         768,
         64,
         OpaqueWhite,
         {{HudSigns, 768, 104, 8}, {HudSigns, 784, 32, 8}, {HudSigns, 800, 40, 8}}},
        {"score popup is faint",
         hud,
         &BitmapFont::drawSecondaryFaint,
         u"+12",
         768,
         70,
         Faint,
         {{HudSigns, 768, 104, 8}, {HudSigns, 784, 32, 8}, {HudSigns, 800, 40, 8}}},
        {"minus of a lag figure leaves a 16 px blank",
         hud,
         &BitmapFont::draw,
         u"-1.5",
         832,
         96,
         OpaqueWhite,
         {{HudSigns, 848, 32, 8}, {HudSigns, 864, 16, 8}, {HudSigns, 880, 64, 8}}},
        {"defused count ends at x",
         hud,
         &BitmapFont::drawRightBySecondary,
         u"123",
         768,
         32,
         OpaqueWhite,
         {{HudSigns, 720, 32, 8}, {HudSigns, 736, 40, 8}, {HudSigns, 752, 48, 8}}},
        {"score right-aligned, last digit first",
         make<NumberFontW>(),
         &BitmapFont::drawRight,
         u"1234",
         928,
         240,
         OpaqueWhite,
         {{NumW, 912, 32, 8}, {NumW, 896, 24, 8}, {NumW, 880, 16, 8}, {NumW, 864, 8, 8}}},
        {"right alignment keeps the place of a missing digit",
         make<NumberFontB>(),
         &BitmapFont::drawRight,
         u"1-2",
         1024,
         240,
         OpaqueWhite,
         {{NumB, 1008, 16, 8}, {NumB, 976, 8, 8}}},
        {"seconds' decimals from the point on",
         make<NumberFontB>(),
         &BitmapFont::draw,
         u".05",
         1024,
         240,
         OpaqueWhite,
         {{NumB, 1024, 80, 8}, {NumB, 1040, 0, 8}, {NumB, 1056, 40, 8}}},
        {"full-width space and katakana mu",
         make<KanaFont>(),
         &BitmapFont::draw,
         u"\u3000ム",
         800,
         736,
         OpaqueWhite,
         {{Kana, 800, 1504, 16}, {Kana, 832, 1472, 16}}},
        {"two-digit place number",
         caps,
         &BitmapFont::draw,
         u"10",
         640,
         672,
         OpaqueWhite,
         {{Caps, 640, 432, 16}, {Caps, 672, 416, 16}}},
        {"lower-case d and e follow the digits",
         caps,
         &BitmapFont::draw,
         u"de_",
         736,
         192,
         OpaqueWhite,
         {{Caps, 736, 576, 16}, {Caps, 768, 592, 16}, {Caps, 800, 608, 16}}},
        {"tags side by side",
         make<RankTagFont>(),
         &BitmapFont::draw,
         u"ST",
         864,
         128,
         OpaqueWhite,
         {{Tags, 864, 96, 48}, {Tags, 960, 144, 48}}},
        {"staff entry: faint, unknown characters leave blanks",
         caps,
         &BitmapFont::drawFaint,
         u"A?b",
         128,
         800,
         Faint,
         {{Caps, 128, 0, 16}}},
        {"missing glyph keeps the following positions",
         caps,
         &BitmapFont::draw,
         u"A B",
         96,
         40,
         OpaqueWhite,
         {{Caps, 96, 0, 16}, {Caps, 160, 16, 16}}},
        {"no secondary set: secondary operations draw nothing",
         caps,
         &BitmapFont::drawSecondary,
         u"AB",
         0,
         0,
         OpaqueWhite,
         {}},
        {"no secondary set: faint secondary draws nothing",
         caps,
         &BitmapFont::drawSecondaryFaint,
         u"AB",
         0,
         0,
         Faint,
         {}},
    };
    // Cases run one after another on the same backend, each after a frame render.
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh frame: draws() holds only this case's blits.
        qm::platform::_render(qm::platform::FrameRate);
        // Built inside the loop, so no state of one case's font reaches the next.
        const auto font = c.font();
        (font.get()->*c.op)(c.text, c.x, c.y);
        const std::vector<DrawRecord> got = texDraws();
        // A count mismatch ends the whole test, so the cases after a failing one are not checked.
        ASSERT_EQ(got.size(), c.glyphs.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            SCOPED_TRACE("glyph " + std::to_string(k));
            const Glyph& g = c.glyphs[k];
            const DrawRecord& d = got[k];
            EXPECT_EQ(d.path, g.sheet);
            EXPECT_EQ(d.dstX, g.dstX);
            // All glyphs of a line share the call's y.
            EXPECT_EQ(d.dstY, static_cast<double>(c.y));
            // Every glyph is drawn at twice its source width and, below, twice its 16 px source
            // height.
            EXPECT_EQ(d.dstW, 2 * g.srcW);
            EXPECT_EQ(d.dstH, 32.0);
            EXPECT_EQ(d.srcX, g.srcX);
            // All sheets are one row of cells, each cell cut from source y 0.
            EXPECT_EQ(d.srcY, 0.0);
            EXPECT_EQ(d.srcW, g.srcW);
            EXPECT_EQ(d.srcH, 16.0);
            EXPECT_EQ(d.colour, c.colour);
        }
    }
}

// Covers all six fonts with all six operations, including the secondary ones on fonts that have no
// secondary set.
TEST_F(BitmapFontTest, EmptyTextDrawsNothing) {
    const std::vector<FontMaker> fonts = {make<CapsFont>(),    make<RankTagFont>(),
                                          make<NumberFontB>(), make<NumberFontW>(),
                                          make<HudFont>(),     make<KanaFont>()};
    const std::vector<DrawOp> ops = {&BitmapFont::draw,      &BitmapFont::drawSecondary,
                                     &BitmapFont::drawFaint, &BitmapFont::drawSecondaryFaint,
                                     &BitmapFont::drawRight, &BitmapFont::drawRightBySecondary};
    for (const FontMaker& maker : fonts) {
        const auto font = maker();
        for (DrawOp op : ops) (font.get()->*op)(u"", 100, 100);
    }
    // No render is called here, so this checks that nothing at all was recorded, not only texture
    // blits.
    EXPECT_TRUE(headless().draws().empty());
}

// Every HUD text and every non-negative number leaves no gap: the 16 px cells
// follow one another from x to x + 16 per character.
TEST_F(BitmapFontTest, HudTextsAndNumbersHaveNoMissingGlyph) {
    // Texts of the play screen; a leading minus is left out because it leaves a 16 px blank with
    // no blit.
    std::vector<std::u16string> texts = {u"NOW*", u"NEXT", u"BOMB:0/200__SPD*:256",
                                         u"BOMB:123/200__SPD*:1024"};
    // Level labels from 0 to 10, so both one- and two-digit levels are covered.
    for (int level = 0; level <= 10; ++level) texts.push_back(u"CELL:" + platform::_toStr(level));
    for (std::int64_t n : {0, 7, 42, 400, 12345}) texts.push_back(platform::_toStr(n));
    // Reals go through _toStr, so the decimal point and whatever decimals it writes are drawn too.
    for (double s : {0.0, 1.5, 12.25, 123.456, 3599.99}) texts.push_back(platform::_toStr(s));
    const HudFont font;
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(platform::toUtf8(text));
        // The same text is checked drawn from the left and right-aligned by the secondary set.
        for (bool byRight : {false, true}) {
            qm::platform::_render(qm::platform::FrameRate);
            const std::int64_t len = static_cast<std::int64_t>(text.size());
            // Right-aligned text ends at 768: "NOW*" has four characters, so it must start at 768
            // - 64 = 704.
            const std::int64_t start = byRight ? 768 - 16 * len : 640;
            if (byRight)
                font.drawRightBySecondary(text, 768, 32);
            else
                font.draw(text, 640, 96);
            // Right alignment records the last character first, so blits are sorted by x before
            // their run is walked.
            std::vector<DrawRecord> got = texDraws();
            std::sort(got.begin(), got.end(),
                      [](const DrawRecord& a, const DrawRecord& b) { return a.dstX < b.dstX; });
            // Each blit must begin where the one before it ended, whether it is a 32 px pair or a
            // 16 px sign.
            double at = static_cast<double>(start);
            for (const DrawRecord& d : got) {
                EXPECT_EQ(d.dstX, at);
                at += d.dstW;
            }
            // The run must end 16 px per character after its start, so no character at the end is
            // left without a glyph.
            EXPECT_EQ(at, static_cast<double>(start + 16 * len));
        }
    }
}

// The whole kana set drawn as one line: each character finds its own glyph.
TEST_F(BitmapFontTest, KanaSetMapsEachCharacterToItsOwnGlyph) {
    const KanaFont font;
    // The set must hold 95 characters, as the sheet has one 16 px cell per character.
    ASSERT_EQ(font.charset.size(), 95u);
    // Spot checks that these indexes hold these characters, so the draw below covers them at known
    // cells.
    EXPECT_EQ(font.charset[36], u'ゐ');
    EXPECT_EQ(font.charset[38], u'ゑ');
    EXPECT_EQ(font.charset[48], u'が');
    EXPECT_EQ(font.charset[82], u'\u30FB');
    EXPECT_EQ(font.charset[91], u'\uFF5E');
    // The whole set as one line at x 0: character k must be cut from source x 16k and drawn at
    // 32k, e.g. index 48 from 768 to 1536.
    font.draw(font.charset, 0, 736);
    const std::vector<DrawRecord> got = texDraws();
    // One blit per character: any character not found in the set would leave a gap and lower the
    // count.
    ASSERT_EQ(got.size(), 95u);
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].srcX, 16.0 * static_cast<double>(k));
        EXPECT_EQ(got[k].dstX, 32.0 * static_cast<double>(k));
    }
}

// The real sheets hold every cell their sets can address, so no lookup ever
// cuts a glyph from outside its sheet.
TEST_F(BitmapFontTest, SheetsHoldEveryGlyphOfTheirSets) {
    const std::vector<FontMaker> fonts = {make<CapsFont>(),    make<RankTagFont>(),
                                          make<NumberFontB>(), make<NumberFontW>(),
                                          make<HudFont>(),     make<KanaFont>()};
    for (const FontMaker& maker : fonts) {
        const auto font = maker();
        // The trace names the sheet, so a failing font is identified by its path.
        SCOPED_TRACE(font->sheet->path);
        // The size is cast so it multiplies with the int64 cell width without mixing signedness.
        const auto chars = static_cast<std::int64_t>(font->charset.size());
        // Width needed is cell width times the number of groups: the kana set needs 16 × 95 =
        // 1520, and its last glyph is cut from 1504 to 1520.
        EXPECT_GE(font->sheet->width, font->cellWidth * chars / font->groupLen);
        // Every blit reads rows 0 to 16 of its sheet.
        EXPECT_GE(font->sheet->height, 16);
        // A second sheet is checked only when the font has a secondary set, marked by a group
        // length above zero.
        if (font->groupLen2 > 0) {
            const auto chars2 = static_cast<std::int64_t>(font->charset2.size());
            EXPECT_GE(font->sheet2->width, font->cellWidth2 * chars2 / font->groupLen2);
            EXPECT_GE(font->sheet2->height, 16);
        }
    }
}

}  // namespace
}  // namespace qm
