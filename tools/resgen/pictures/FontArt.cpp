// The glyph sheets: capitals, ranking tags, the two number fonts, the green
// head-up readout and the kana of the cat's talk. The Latin sheets are set in the
// game's own type (Typeface.h), one design in the cut each cell size wants; the
// kana come from Unifont's 16-pixel bitmaps. All are drawn light with a dark
// one-pixel rim.
#include "pictures/PixelArt.h"
#include "pictures/Typeface.h"

#include <array>

namespace qm::resgen {

namespace {

// Decodes the next UTF-8 character of s from i (advancing i).
std::string nextChar(const std::string& s, std::size_t& i) {
    const unsigned char lead = static_cast<unsigned char>(s[i]);
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::string out = s.substr(i, n);
    i += n;
    return out;
}

std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) out.push_back(nextChar(s, i));
    return out;
}

std::function<Argb(int)> gradient(Argb top, Argb bottom, int from, int to) {
    return [=](int row) {
        return mix(top, bottom, static_cast<double>(row - from) / std::max(1, to - from));
    };
}

// One glyph in its cell: mask scaled sx across, recoloured by row, rimmed.
void glyphCell(Canvas& c, const GlyphMask& m, int x, int cellW, int sx,
               const std::function<Argb(int)>& colour, Argb rim) {
    const int inkW = m.right() < 0 ? 0 : (m.right() - m.left() + 1) * sx;
    const int offset = m.right() < 0 ? 0 : (cellW - inkW) / 2 - m.left() * sx;
    drawMask(c, m, x + offset, 0, sx, 1, colour);
    c.outline(rim, false, x, 0, cellW, 16);
}

void paintCaps(Canvas& c) {
    const auto cream = gradient(0xFFFFFBEE, 0xFFE6C88C, 2, 14);
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (std::size_t i = 0; i < letters.size(); ++i)
        glyphCell(c, typeGlyph(letters[i], Cut::Large, 16, 0, 1), 16 * static_cast<int>(i), 16, 1,
                  cream, ink::Outline);
    auto pen = [](char ch) {
        switch (ch) {
        case 'o':
            return ink::Outline;
        case 'c':
            return 0xFFF6E6C0;
        case 'r':
            return ink::Coral;
        default:
            return ink::Amber;
        }
    };
    // d: delete the last letter, a backspace key with a cross.
    stamp(c, 16 * 36, 0,
          {"................", "................", "....ooooooooooo.", "...occccccccccco",
           "..occcccccccccco", ".occccccccccccco", "occcccccccccccco", "occcccccccccccco",
           ".occccccccccccco", "..occcccccccccco", "...occccccccccco", "....ooooooooooo.",
           "................", "................", "................", "................"},
          pen);
    // A deep red cross, so it reads on the light key as letters do on the backdrop.
    line(c, 16 * 36 + 6, 4.5, 16 * 36 + 11, 9.5, 1.6, 0xFF9A2A24);
    line(c, 16 * 36 + 11, 4.5, 16 * 36 + 6, 9.5, 1.6, 0xFF9A2A24);
    // e: end the entry, a return arrow.
    stamp(c, 16 * 37, 0,
          {"................", "................", "...........ooo..", "...........oao..",
           "...........oao..", "....o......oao..", "...oao.....oao..", "..oaaoooooooao..",
           ".oaaaaaaaaaaao..", "..oaaoooooooo...", "...oao..........", "....o...........",
           "................", "................", "................", "................"},
          pen);
    // _: left blank. The game's texts write their spaces as '_' ("CURSOR_SPEED", the staff
    // list), so a drawn bar would read as a typo and a line of them as a rule.
}

void paintRankingTags(Canvas& c) {
    const std::array<std::pair<const char*, Argb>, 4> tags{
        {{"RANK", 0xFFB07A2A}, {"NAME", 0xFF3E6A92}, {"SCORE", 0xFFB04A3A}, {"TIME", 0xFF2A7C74}}};
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const int x = 48 * static_cast<int>(i);
        // The plate is deepened from its hue so its cream letters read on it at 4.5:1 or better.
        const Argb body = mix(tags[i].second, ink::Outline, 0.4);
        fillRoundRect(c, x + 0.5, 1.5, 47, 13, 3, ink::Outline);
        fillRoundRect(c, x + 1.5, 2.5, 45, 11, 2, body);
        c.fill(x + 3, 3, 42, 1, mix(body, ink::White, 0.12));
        const GlyphMask m = typeLine(tags[i].first, 48, 5);
        const int w = m.right() - m.left() + 1;
        // The time tag keeps its last 16 px free: the ranking panel sets the clock icon there.
        const int room = i == 3 ? 32 : 48;
        drawMask(c, m, x + (room - w) / 2 - m.left(), 0, 1, 1, [](int) { return ink::Cream; });
        if (i == 3) fillCircle(c, x + 40, 8, 6, mix(tags[i].second, ink::Outline, 0.7));
    }
    // The fifth tag, "_", is the blank one: left empty.
}

// Digits and point; the last cell, '_', stays blank because it pads the numbers as a space.
void paintNumbers(Canvas& c, Argb top, Argb bottom) {
    const std::string chars = "0123456789.";
    for (std::size_t i = 0; i < chars.size(); ++i)
        glyphCell(c, typeGlyph(chars[i], Cut::Tall, 8, 0, 3), 8 * static_cast<int>(i), 8, 1,
                  gradient(top, bottom, 3, 13), ink::Outline);
}

// The '*' of "NOW*" and "SPD*:" as a small five-pointed star, which reads as a marker where
// the font's asterisk reads as a typo. Centred on the text's middle line.
void readoutStar(Canvas& c, int x, const std::function<Argb(int)>& colour) {
    stamp(c, x + 1, 6, {"..#..", "..#..", "#####", ".###.", ".#.#."},
          [&](char) { return colour(8); });
    c.outline(0xFF04160C, false, x, 0, 8, 16);
}

// The head-up readout: green glyphs, one strip; '_' stays blank (it spaces the texts).
void paintReadout(Canvas& c, const std::string& chars) {
    const auto green = gradient(0xFFD8FFD0, 0xFF3CCB62, 3, 13);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == '_') continue;
        if (chars[i] == '*') {
            readoutStar(c, 8 * static_cast<int>(i), green);
            continue;
        }
        glyphCell(c, typeGlyph(chars[i], Cut::Tall, 8, 0, 3), 8 * static_cast<int>(i), 8, 1, green,
                  0xFF04160C);
    }
}

const char* const Kana = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもや"
                         "ゐゆゑよらりるれろわをんがぎぐげござじずぜぞだぢ"
                         "づでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょ・０、。！？「」ー～ムギ　";

void paintKana(Canvas& c, const ArtKit& kit) {
    const auto cream = gradient(0xFFFFFCF2, 0xFFE8D4A8, 1, 15);
    const std::vector<std::string> glyphs = characters(Kana);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphMask m = glyphMask(kit.unifont, glyphs[i], 16);
        drawMask(c, m, 16 * static_cast<int>(i), 0, 1, 1, cream);
        c.outline(ink::Outline, false, 16 * static_cast<int>(i), 0, 16, 16);
    }
}

}  // namespace

void addFontArt(ArtBook& book) {
    book["font_bc.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) { paintCaps(c); };
    book["rankingtag.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintRankingTags(c);
    };
    book["font_wn.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintNumbers(c, 0xFFFFFFFF, 0xFFD0D4DC);
    };
    book["font_bn.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintNumbers(c, 0xFFD8F0FF, 0xFF84C0F4);
    };
    book["font_gt.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintReadout(c, "NOW*NEXTBOMBSPD*CELL__");
    };
    book["font_gn.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintReadout(c, "/:.0123456789+_");
    };
    book["font_hr.png"] = [](Canvas& c, const SheetLayout&, const ArtKit& kit) {
        paintKana(c, kit);
    };
}

}  // namespace qm::resgen
