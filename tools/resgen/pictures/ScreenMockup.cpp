/*
 * Builds review pictures of the title and play screens from the sheets under resDir. Each is drawn
 * on a 640 x 480 logical canvas, then doubled into a 1280 x 960 window picture. put is the one
 * drawing step: it copies a source rectangle through a per-channel tint. hud and glyphs turn text
 * into cell positions in glyph sheets and call put for each cell. Every sheet is loaded by name on
 * each call, so the pictures show whatever files are in resDir at that moment.
 */
#include "pictures/ScreenMockup.h"

#include "pictures/PixelArt.h"

namespace qm::resgen {

namespace {

// Draws a source rectangle at logical (x, y), multiplied by an ARGB colour
// (white leaves it unchanged, as the game's tint does).
void put(Canvas& dst, const Canvas& src, int sx, int sy, int w, int h, int x, int y,
         Argb tint = 0xFFFFFFFF) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const Argb p = src.get(sx + i, sy + j);
            // Fully transparent source pixels are skipped, so cell backgrounds never cover what is
            // already drawn.
            if ((p >> 24) == 0) continue;
            Argb out = 0;
            // All four channels, alpha included, are multiplied by the tint's and rounded: alpha
            // 0xFF under a 0x88 tint gives (255 * 136 + 127) / 255 = 136, so a 0x88FFFFFF tint
            // draws at about half opacity.
            for (int s = 0; s < 32; s += 8)
                out |= static_cast<Argb>((((p >> s) & 0xFF) * ((tint >> s) & 0xFF) + 127) / 255)
                       << s;
            dst.blend(x + i, y + j, out);
        }
}

// Two-letter pairs found in `pairs` come from the 16-pixel-wide strip; every other character is
// one 8-pixel glyph of `digits`, and characters in neither leave an 8-pixel gap.
void hud(Canvas& c, const Canvas& strip, const Canvas& digits, const std::string& text, int x,
         int y) {
    const std::string pairs = "NOW*NEXTBOMBSPD*CELL__";
    const std::string singles = "/:.0123456789+_";
    for (std::size_t i = 0; i < text.size();) {
        // The last character has no partner, so it never starts a pair.
        const std::size_t at =
            i + 1 < text.size() ? pairs.find(text.substr(i, 2)) : std::string::npos;
        // A pair counts only at an even offset, where it covers two whole 8-pixel strip cells: in
        // "NOW*", "NO" is found at 0 (strip x 0) and "W*" at 2 (strip x 16), while a match at an
        // odd offset falls through to single glyphs.
        if (at != std::string::npos && at % 2 == 0) {
            put(c, strip, 8 * static_cast<int>(at), 0, 16, 16, x, y);
            x += 16;
            i += 2;
            continue;
        }
        // In "CELL:3", after the pairs "CE" (strip x 128) and "LL" (x 144), ':' is glyph 1 (x 8)
        // and '3' is glyph 6 (x 48).
        const std::size_t k = singles.find(text[i]);
        if (k != std::string::npos) put(c, digits, 8 * static_cast<int>(k), 0, 8, 16, x, y);
        x += 8;
        ++i;
    }
}

// Text in a one-row glyph sheet of equal cells, left-aligned; returns the end x.
int glyphs(Canvas& c, const Canvas& sheet, const std::string& charset, int cellW,
           const std::string& text, int x, int y) {
    for (const char ch : text) {
        const std::size_t k = charset.find(ch);
        // A character missing from charset still advances x by one cell, leaving a blank.
        if (k != std::string::npos) put(c, sheet, cellW * static_cast<int>(k), 0, cellW, 16, x, y);
        x += cellW;
    }
    return x;
}

}  // namespace

Canvas titleScreenMockup(const std::string& resDir) {
    auto load = [&](const std::string& name) { return Canvas::loadPng(resDir + "/" + name); };
    const Canvas cells = load("sprites.png"), frame = load("UI.png"), caps = load("font_bc.png"),
                 tags = load("rankingtag.png"), white = load("font_wn.png"),
                 blue = load("font_bn.png"), icons = load("icons.png"), circle = load("circle.png"),
                 header = load("ranking_normal.png"), press = load("ani_press.png"),
                 card = load("HowToPlay-Sheet.png");
    Canvas s(640, 480);
    paintBackdrop(s, 0);
    // Ten columns by twenty rows of tile 0 fill the board at logical x 64..223, y 64..383.
    for (int r = 0; r < 20; ++r)
        for (int col = 0; col < 10; ++col) put(s, cells, 0, 0, 16, 16, 64 + 16 * col, 64 + 16 * r);
    // The night plates above and below the board are 224 wide, so they reach under the frame
    // pieces laid next.
    s.fill(64, 0, 224, 64, ink::Night);
    s.fill(64, 384, 224, 96, ink::Night);
    // UI.png is a 3 by 3 grid of 16-pixel pieces; (16, 32) is the middle of its bottom row, (16,
    // 0) the middle of its top row.
    for (int i = 1; i <= 12; ++i) {
        put(s, frame, 16, 32, 16, 16, 64 + 16 * i, 48);
        put(s, frame, 16, 0, 16, 16, 64 + 16 * i, 384);
    }
    // Cell 14 of the how-to-play strip, at the left edge.
    put(s, card, 64 * 14, 0, 64, 64, 0, 64);
    put(s, press, 0, 0, 176, 96, 64, 176);
    // The ranking panel, straight over the backdrop.
    const std::string capsSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789de_";
    const std::string numberSet = "0123456789._";
    put(s, header, 0, 0, 232, 48, 320, 0);
    put(s, tags, 48, 0, 48, 16, 368, 64);
    put(s, tags, 96, 0, 48, 16, 432, 64);
    put(s, tags, 144, 0, 48, 16, 480, 64);
    put(s, icons, 0, 0, 16, 16, 512, 64);
    const char* names[10] = {"NEK", "MOR", "QBL", "AAA", "ZZZ", "CAT", "BOM", "FLG", "RNG", "END"};
    const Argb circles[3] = {0xFF0ED600, 0xFFFFBB00, 0xFFDB4D00};
    for (int i = 0; i < 10; ++i) {
        const int y = 96 + 24 * i;
        if (i == 0) put(s, icons, 16, 0, 16, 16, 320, y);
        glyphs(s, caps, capsSet, 16, std::to_string(i + 1), 320, y);
        glyphs(s, caps, capsSet, 16, names[i], 368, y);
        const std::string score = std::to_string(200 - 17 * i);
        // The score is right-aligned to end at x 464: "200" for i = 0 is three 8-pixel glyphs
        // starting at 440. The seconds end at 512, and the fraction starts there as "." plus two
        // digits of 10 + 7i, e.g. ".31" for i = 3.
        glyphs(s, white, numberSet, 8, score, 464 - 8 * static_cast<int>(score.size()), y);
        const std::string secs = std::to_string(120 + 31 * i);
        glyphs(s, blue, numberSet, 8, secs, 512 - 8 * static_cast<int>(secs.size()), y);
        glyphs(s, blue, numberSet, 8, "." + std::to_string(10 + 7 * i).substr(0, 2), 512, y);
        // First place gets circles[2], second circles[1], every other row circles[0], each a tint
        // over the same circle.
        put(s, circle, 0, 0, 16, 16, 544, y, circles[i == 0 ? 2 : i == 1 ? 1 : 0]);
    }
    Canvas window(1280, 960);
    // Scale 2 fills the 1280 x 960 window exactly.
    window.drawScaled(s, 0, 0, 2);
    return window;
}

Canvas playScreenMockup(const std::string& resDir) {
    auto load = [&](const std::string& name) { return Canvas::loadPng(resDir + "/" + name); };
    const Canvas cells = load("sprites.png"), frame = load("UI.png"), cursor = load("cursor3.png"),
                 boom = load("explosion.png"), strip = load("font_gt.png"),
                 digits = load("font_gn.png"), tags = load("rankingtag.png"),
                 icons = load("icons.png"), heart = load("whiteLife.png"),
                 kana = load("font_hr.png"), card = load("HowToPlay-Sheet.png");
    Canvas s(640, 480);
    paintBackdrop(s, 3);
    Dice dice(5);
    for (int r = 0; r < 20; ++r)
        for (int col = 0; col < 10; ++col) {
            int t = 0;
            // Rows 0 to 8 are dug: u below 0.5 gives the open tile 1, below 0.85 a number tile
            // from 8 on, otherwise a flag (tile 2). Lower rows stay closed, with a flag one time
            // in ten.
            if (r < 9) {
                const double u = dice.real();
                t = u < 0.5 ? 1 : u < 0.85 ? 8 + dice.range(0, 2) : 2;
            } else if (dice.real() < 0.1) {
                t = 2;
            }
            // Forced to the exploded tile, under the explosion frame drawn later.
            if (r == 7 && col == 6) t = 6;
            // Open tiles go through the 0x88 tint; all others are drawn unchanged.
            const Argb tint = t == 1 ? 0x88FFFFFF : 0xFFFFFFFF;
            put(s, cells, 16 * t, 0, 16, 16, 64 + 16 * col, 64 + 16 * r, tint);
        }
    for (int r = 0; r < 20; ++r) {
        // Each row gets a bomb count and a flag count in the columns at x 256 and 272. A count n
        // uses tile n + 7 (1 is tile 8), and 0 shows the tinted open tile. For rows 0..8 flags
        // equals bombs, so each of those rows also gets the pale yellow band across the board.
        const int bombs = r < 9 ? dice.range(0, 4) : dice.range(1, 6);
        const int flags = r < 9 ? bombs : dice.range(0, 2);
        put(s, cells, 16 * (bombs ? bombs + 7 : 1), 0, 16, 16, 64 + 16 * 12, 64 + 16 * r,
            bombs ? 0xFFFFFFFF : 0x88FFFFFF);
        put(s, cells, 16 * (flags ? flags + 7 : 1), 0, 16, 16, 64 + 16 * 13, 64 + 16 * r,
            flags ? 0xFFFFFFFF : 0x88FFFFFF);
        if (r < 9 && bombs == flags) s.fill(64, 64 + 16 * r, 224, 16, 0x1AFFFF00);
    }
    // The 48-pixel frames are moved up and left by 16, so their centres land on 16-pixel cells:
    // explosion frame 7 sits on row 7, column 6, and the cursor on row 10, column 4.
    put(s, boom, 48 * 7, 0, 48, 48, 64 + 16 * 6 - 16, 64 + 16 * 7 - 16);
    put(s, cursor, 0, 0, 48, 48, 64 + 16 * 4 - 16, 64 + 16 * 10 - 16);
    s.fill(64, 0, 224, 64, ink::Night);
    for (int i = 1; i <= 12; ++i) put(s, frame, 16, 32, 16, 16, 64 + 16 * i, 48);
    // The corner pieces (0, 32) and (32, 32) close the top box at x 64 and 272; the side pieces
    // below run up y 0..47.
    put(s, frame, 0, 32, 16, 16, 64, 48);
    put(s, frame, 32, 32, 16, 16, 64 + 208, 48);
    for (int i = 0; i < 3; ++i) {
        put(s, frame, 0, 16, 16, 16, 64, 16 * i);
        put(s, frame, 32, 16, 16, 16, 64 + 208, 16 * i);
    }
    s.fill(64, 384, 224, 96, ink::Night);
    for (int i = 1; i <= 12; ++i) put(s, frame, 16, 0, 16, 16, 64 + 16 * i, 384);
    put(s, frame, 0, 0, 16, 16, 64, 384);
    put(s, frame, 32, 0, 16, 16, 64 + 208, 384);
    // Side pieces for rows 25 to 29 run down y 400..479 beside the lower box.
    for (int i = 25; i < 30; ++i) {
        put(s, frame, 0, 16, 16, 16, 64, 16 * i);
        put(s, frame, 32, 16, 16, 16, 64 + 208, 16 * i);
    }
    hud(s, strip, digits, "NOW*", 80, 16);
    hud(s, strip, digits, "CELL:3", 128, 16);
    hud(s, strip, digits, "BOMB:60/200__SPD*:96", 80, 32);
    hud(s, strip, digits, "NEXT", 80, 400);
    hud(s, strip, digits, "CELL:4", 128, 400);
    hud(s, strip, digits, "BOMB:80/200__SPD*:128", 80, 416);
    put(s, card, 0, 0, 64, 64, 0, 64);
    // Status panel: score, time, lives, the cat and the talk box.
    s.fill(304, 16, 176, 48, 0x90000000);
    put(s, tags, 96, 0, 48, 16, 304, 16);
    // hud does not right-align, so x is 384 less the three 8-pixel glyphs of "128".
    hud(s, strip, digits, "128", 384 - 24, 16);
    put(s, icons, 0, 0, 16, 16, 304, 48);
    hud(s, strip, digits, "93.25", 320, 48);
    s.fill(304, 80, 16, 80, 0x90000000);
    const Argb hearts[3] = {0xFFE38980, 0xFFE4BC6D, 0xFF99E49D};
    for (int i = 0; i < 3; ++i) put(s, heart, 0, 0, 16, 16, 304, 80 + 16 * i, hearts[i]);
    const Canvas cat = composeCat(3, 0, 7, 2, 0);
    put(s, cat, 0, 0, 256, 256, 336, 112);
    s.fill(352, 368, 288, 48, ink::Night);
    put(s, frame, 0, 0, 16, 16, 304 + 64, 288 + 64);
    for (int x = 320; x <= 560; x += 16) put(s, frame, 16, 0, 16, 16, x + 64, 288 + 64);
    // Each entry is {x, y, piece} along the talk box's stepped edge. Piece p is UI.png cell (16 *
    // (p % 3), 16 * (p / 3)), so 8 is the corner at (32, 32), and every position is shifted by 64
    // on both axes like the rest of the box.
    const int stairs[][3] = {{288, 304, 0}, {304, 304, 8}, {272, 320, 0}, {288, 320, 8},
                             {256, 336, 0}, {272, 336, 8}, {256, 352, 6}};
    for (const auto& t : stairs)
        put(s, frame, 16 * (t[2] % 3), 16 * (t[2] / 3), 16, 16, t[0] + 64, t[1] + 64);
    for (int x = 272; x <= 560; x += 16) put(s, frame, 16, 32, 16, 16, x + 64, 352 + 64);
    const int line1[] = {47, 5,  47, 20, 1,  86, 61,
                         61, 92, 2,  28, 47, 84};  // some glyphs of the talk font
    // Thirteen font_hr cells picked by index, laid 16 pixels apart along y 368.
    for (int i = 0; i < 13; ++i) put(s, kana, 16 * line1[i], 0, 16, 16, 400 + 16 * i, 368);
    Canvas window(1280, 960);
    window.drawScaled(s, 0, 0, 2);
    return window;
}

}  // namespace qm::resgen
