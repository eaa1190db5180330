// A line of each font drawn by the real renderer into an offscreen picture,
// saved under test-artifacts/ and read back: every glyph cell must be exactly
// its sheet cell at twice the size, at the place the font's pitch gives it.
#include "kit/Fonts.h"

#include "platform/backend.h"
#include "platform/sdl/SdlBackend.h"
#include "support/ScopedBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

using platform::Colour;
using platform::SdlBackend;
using platform::TexRef;

constexpr Colour Background = 0xFF203040;

// A glyph cell the line should hold: srcW by 16 of `sheet` from srcX, drawn
// 2 srcW by 32 at dstX.
struct Cell {
    TexRef sheet;
    std::int64_t dstX;
    std::int64_t srcX;
    std::int64_t srcW;
    bool blank = false;  // the picture may be empty (a space)
};

struct Line {
    std::string name;
    std::vector<Cell> cells;
};

bool sameColour(Colour a, Colour b) {
    for (int shift : {0, 8, 16}) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > 2) return false;
    }
    return true;
}

// The cells of a line that shows `chars` (groups of n, listed in sheet order
// from group `first` on): one cell per group at pitch 2w. "_" and the
// full-width space are blanks, whose picture may be empty.
std::vector<Cell> cellsInOrder(const TexRef& sheet, std::int64_t x, const std::u16string& chars,
                               std::int64_t n, std::int64_t first, std::int64_t w) {
    std::vector<Cell> cells;
    for (std::int64_t k = 0; k * n < static_cast<std::int64_t>(chars.size()); ++k) {
        const char16_t c = chars[static_cast<std::size_t>(k * n)];
        cells.push_back({sheet, x + 2 * w * k, w * (first + k), w, c == u'_' || c == u'\u3000'});
    }
    return cells;
}

class FontRender : public ::testing::Test {
protected:
    void SetUp() override {
        platform::_sampler(0);
        platform::_rect(0, 0, platform::ScreenWidth, platform::ScreenHeight, Background);
    }

    ScopedBackend backend;
    SdlBackend* const sdl = &backend.sdl();
};

TEST_F(FontRender, GlyphCellsMatchTheirSheetCellsAtTwiceTheSize) {
    const CapsFont caps;
    const RankTagFont tags;
    const NumberFontB numB;
    const NumberFontW numW;
    const HudFont hud;
    const KanaFont kana;

    // Each line is drawn at y and the sheet cells it should show are copied
    // unscaled just below it, at y + 34, for the read-back and for the eye.
    constexpr std::int64_t Pitch = 60;
    std::vector<Line> lines;
    std::int64_t y = 8;
    auto add = [&](std::string name, std::vector<Cell> cells, auto drawLine) {
        drawLine(y);
        lines.push_back({std::move(name), std::move(cells)});
        y += Pitch;
    };
    add("CapsFont", cellsInOrder(caps.sheet, 16, caps.charset, 1, 0, 16),
        [&](std::int64_t at) { caps.draw(caps.charset, 16, at); });
    add("RankTagFont", cellsInOrder(tags.sheet, 16, tags.charset, 1, 0, 48),
        [&](std::int64_t at) { tags.draw(tags.charset, 16, at); });
    add("NumberFontB", cellsInOrder(numB.sheet, 16, numB.charset, 1, 0, 8),
        [&](std::int64_t at) { numB.draw(numB.charset, 16, at); });
    add("NumberFontW right-aligned", cellsInOrder(numW.sheet, 16, numW.charset, 1, 0, 8),
        [&](std::int64_t at) { numW.drawRight(numW.charset, 16 + 16 * 12, at); });
    // The strip's eleven pairs: pair k is 16 px from strip character 2k.
    add("HudFont pairs", cellsInOrder(hud.sheet, 16, hud.charset, 2, 0, 16),
        [&](std::int64_t at) { hud.draw(hud.charset, 16, at); });
    add("HudFont signs", cellsInOrder(hud.sheet2, 16, hud.charset2, 1, 0, 8),
        [&](std::int64_t at) { hud.drawSecondary(hud.charset2, 16, at); });
    {
        // The bomb line of the play screen: pairs and signs interleaved.
        const TexRef& s = hud.sheet;
        const TexRef& g = hud.sheet2;
        add("HudFont bomb line",
            {{s, 16, 64, 16},
             {s, 48, 80, 16},
             {g, 80, 8, 8},
             {g, 96, 80, 8},
             {g, 112, 0, 8},
             {g, 128, 40, 8},
             {g, 144, 24, 8},
             {g, 160, 24, 8},
             {s, 176, 160, 16, true},
             {s, 208, 96, 16},
             {s, 240, 112, 16},
             {g, 272, 8, 8},
             {g, 288, 48, 8}},
            [&](std::int64_t at) { hud.draw(u"BOMB:7/200__SPD*:3", 16, at); });
    }
    // 95 kana at 32 px take three lines of up to 39.
    for (std::int64_t first = 0; first < 95; first += 39) {
        const std::int64_t count = std::min<std::int64_t>(39, 95 - first);
        const std::u16string part = platform::_sub(kana.charset, first, count);
        add("KanaFont from " + std::to_string(first),
            cellsInOrder(kana.sheet, 16, part, 1, first, 16),
            [&](std::int64_t at) { kana.draw(part, 16, at); });
    }

    // The unscaled copies of the expected sheet cells.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto lineY = static_cast<double>(8 + Pitch * static_cast<std::int64_t>(l));
        for (const Cell& c : lines[l].cells) {
            platform::_texDrawScale(c.sheet, static_cast<double>(c.dstX), lineY + 34,
                                    static_cast<double>(c.srcW), 16, static_cast<double>(c.srcX), 0,
                                    static_cast<double>(c.srcW), 16, platform::OpaqueWhite);
        }
    }
    std::filesystem::create_directories("test-artifacts");
    sdl->savePng("test-artifacts/kit-font-lines.png");

    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        SCOPED_TRACE(line.name);
        const int top = 8 + static_cast<int>(Pitch) * static_cast<int>(l);
        int end = 16;
        for (std::size_t k = 0; k < line.cells.size(); ++k) {
            const Cell& c = line.cells[k];
            const int x0 = static_cast<int>(c.dstX);
            const int w2 = 2 * static_cast<int>(c.srcW);
            int mismatches = 0;
            bool ink = false;
            for (int j = 0; j < 32; ++j) {
                for (int i = 0; i < w2; ++i) {
                    const Colour got = sdl->pixel(x0 + i, top + j);
                    const Colour want = sdl->pixel(x0 + i / 2, top + 34 + j / 2);
                    mismatches += sameColour(got, want) ? 0 : 1;
                    ink = ink || !sameColour(got, Background);
                }
            }
            EXPECT_EQ(mismatches, 0) << "cell " << k << " at x " << x0;
            if (!c.blank) {
                EXPECT_TRUE(ink) << "cell " << k << " at x " << x0 << " is empty";
            }
            end = x0 + w2;
        }
        // Nothing is drawn past the line's end, nor in the rows around it.
        for (int x = 0; x < 1280; ++x) {
            EXPECT_TRUE(sameColour(sdl->pixel(x, top - 1), Background)) << "above, x " << x;
            EXPECT_TRUE(sameColour(sdl->pixel(x, top + 32), Background)) << "below, x " << x;
            if (x < 16 || x >= end) {
                for (int j = 0; j < 32; j += 4) {
                    EXPECT_TRUE(sameColour(sdl->pixel(x, top + j), Background))
                        << "outside the line at " << x << "," << top + j;
                }
            }
        }
    }
}

}  // namespace
}  // namespace qm
