// The board's cell tiles (in the run's palette and the goal's warm one), the
// frame tiles around the board and the talk box, the Shift row frame, and the
// small icons: clock, first-place mark, menu cursor, heart and circle.
#include "pictures/PixelArt.h"

#include <array>
#include <cmath>

namespace qm::resgen {

namespace {

struct CellPalette {
    Argb closed, closedLight, closedLighter, closedDark, closedDarker;
    Argb open, openEdge, openDot;
    Argb flagCloth, flagShade;
    Argb blast, blastLight;
};

// Open cells are a dark glass over the backdrop (the board shows what lies behind it, dimmed),
// so the light numbers keep their contrast whatever the level's picture is.
const CellPalette NightCells{0xFF557494, 0xFF89A8C6, 0xFFB4CCE2, 0xFF344B66,
                             0xFF1E2E42, 0xFF0A1A1E, 0xFF2E5258, 0xFF1C3A40,
                             0xFFE0503C, 0xFF9C2C24, 0xFFD8402C, 0xFFF8B040};
const CellPalette GoalCells{0xFFD2A04A, 0xFFEECB7C, 0xFFFFE8AE, 0xFF9A6A2C, 0xFF6A4420, 0xFF1E0E18,
                            0xFF5A3448, 0xFF3E2232, 0xFFC83C6C, 0xFF7C1C40, 0xFFC8304C, 0xFFFFC860};

// Counts 1 to 10, each its own hue and lightness so a count is known by its
// colour before its shape (blue, green, red, violet, orange, cyan, white,
// yellow, pink, peach: no two closer than 30 in CIE Lab), all light enough for
// the dark open glass.
const std::array<Argb, 10> NumberInk{0xFF6CB4FF, 0xFF6CE070, 0xFFFF7A6A, 0xFFC08CFF, 0xFFFFA830,
                                     0xFF40E8E0, 0xFFF4F4F8, 0xFFF8E048, 0xFFFF86D8, 0xFFFFC0A0};

// Alpha of the open glass: tile 1 is drawn through the game's 0x88 tint, the number tiles
// unchanged, so their glass carries the same 0x88 in its pixels and the open area is one surface.
constexpr int BlankGlass = 0xFF;
constexpr int NumberGlass = 0x88;

// Bold 5x8 digits, two-pixel strokes, so a number reads at a glance.
const std::array<std::vector<std::string>, 10> BoldDigits{{
    {".###.", "##.##", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."},
    {"..##.", ".###.", "..##.", "..##.", "..##.", "..##.", "..##.", ".####"},
    {".###.", "##.##", "...##", "..##.", ".##..", "##...", "##...", "#####"},
    {"####.", "...##", "...##", ".###.", "...##", "...##", "...##", "####."},
    {"...##", "..###", ".####", "##.##", "##.##", "#####", "...##", "...##"},
    {"#####", "##...", "##...", "####.", "...##", "...##", "##.##", ".###."},
    {".###.", "##...", "##...", "####.", "##.##", "##.##", "##.##", ".###."},
    {"#####", "...##", "...##", "..##.", "..##.", ".##..", ".##..", ".##.."},
    {".###.", "##.##", "##.##", ".###.", "##.##", "##.##", "##.##", ".###."},
    {".###.", "##.##", "##.##", "##.##", ".####", "...##", "...##", ".###."},
}};

void closedTile(Canvas& c, int x, const CellPalette& p) {
    c.fill(x, 0, 16, 16, p.closed);
    c.fill(x, 0, 16, 2, p.closedLight);
    c.fill(x, 0, 2, 16, p.closedLight);
    c.fill(x, 0, 15, 1, p.closedLighter);
    c.fill(x, 0, 1, 15, p.closedLighter);
    c.fill(x + 1, 14, 15, 2, p.closedDark);
    c.fill(x + 14, 1, 2, 15, p.closedDark);
    c.fill(x + 1, 15, 15, 1, p.closedDarker);
    c.fill(x + 15, 1, 1, 15, p.closedDarker);
    c.set(x + 1, 14, p.closed);
    c.set(x + 14, 1, p.closed);
}

void openTile(Canvas& c, int x, const CellPalette& p, int glass = BlankGlass) {
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            c.set(x + i, j, withAlpha(i == 0 || j == 0 ? p.openEdge : p.open, glass));
    c.set(x + 15, 15, withAlpha(p.openDot, glass));
}

Argb numberColour(int n) { return NumberInk[static_cast<std::size_t>(n - 1)]; }

// Opaque digits with an opaque dark rim, on the glass.
void digitsOn(Canvas& c, int x, int n, Argb rim) {
    Canvas ink(16, 16);
    auto pen = [n](char) { return numberColour(n); };
    if (n < 10) {
        stamp(ink, 6, 4, BoldDigits[static_cast<std::size_t>(n)], pen);
    } else {
        stamp(ink, 2, 4, BoldDigits[1], pen);
        stamp(ink, 8, 4, BoldDigits[0], pen);
    }
    ink.outline(rim, false);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            if (ink.get(i, j) >> 24) c.set(x + i, j, ink.get(i, j));
}

// A flag that cannot pass for a "1": a wide cloth waving from a short pole
// on a round base, the cloth rimmed dark so it stands off the raised cell.
void flag(Canvas& c, int x, const CellPalette& p) {
    closedTile(c, x, p);
    Canvas cloth(16, 16);
    stamp(
        cloth, 5, 2,
        {"hrrr......", "hrrrrrr...", "hrrrrrrrrr", "rrrrrrrrSS", "rrrrrSSS..", "rSS......."},
        [&p](char ch) {
            return ch == 'r' ? p.flagCloth : ch == 'S' ? p.flagShade : withAlpha(ink::Cream, 0xFF);
        });
    cloth.outline(ink::Outline, false);
    c.draw(cloth, 0, 0, 16, 16, x, 0);
    c.fill(x + 4, 1, 1, 10, ink::Outline);  // the pole
    stamp(c, x + 1, 10, {"..ooo..", ".oOooo.", "ooooooo"},
          [](char ch) { return ch == 'O' ? 0xFF5A6A7Au : ink::Outline; });
}

void bomb(Canvas& c, int x, Argb body, Argb shine) {
    fillCircle(c, x + 8, 8.5, 4.6, body);
    c.fill(x + 7, 1, 2, 15, body);
    c.fill(x + 1, 8, 15, 1, body);
    c.fill(x + 2, 7, 13, 2, body);
    c.fill(x + 7, 2, 2, 13, body);
    c.set(x + 4, 4, body);
    c.set(x + 12, 4, body);
    c.set(x + 4, 12, body);
    c.set(x + 12, 12, body);
    c.fill(x + 5, 5, 2, 2, shine);
}

void explodedTile(Canvas& c, int x, const CellPalette& p) {
    c.fill(x, 0, 16, 16, p.blast);
    c.frame(x, 0, 16, 16, 0xFF7A1010);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + M_PI / 8;
        line(c, x + 8, 8, x + 8 + 6.5 * std::cos(a), 8 + 6.5 * std::sin(a), 1, p.blastLight);
    }
    bomb(c, x, 0xFF101418, ink::White);
}

void questionTile(Canvas& c, int x, const CellPalette& p) {
    closedTile(c, x, p);
    stamp(c, x + 5, 3, {".###.", "##.##", "...##", "..##.", ".##..", ".##..", ".....", ".##.."},
          [](char) { return ink::Outline; });
}

void wrongFlagTile(Canvas& c, int x, const CellPalette& p) {
    openTile(c, x, p);
    bomb(c, x, 0xFF202830, ink::White);
    line(c, x + 3, 3, x + 12, 12, 2, 0xFFD02020);
    line(c, x + 12, 3, x + 3, 12, 2, 0xFFD02020);
}

void paintCells(Canvas& c, const CellPalette& p) {
    closedTile(c, 0, p);     // 0 closed
    openTile(c, 16, p);      // 1 open blank, drawn translucent
    flag(c, 32, p);          // 2 flag
    questionTile(c, 48, p);  // 3 spare: question mark
    openTile(c, 64, p);      // 4 spare: a bomb shown after the run
    bomb(c, 64, 0xFF202830, ink::White);
    wrongFlagTile(c, 80, p);  // 5 spare: a wrong flag
    explodedTile(c, 96, p);   // 6 exploded bomb
    openTile(c, 112, p);      // 7 spare: a pressed cell
    c.fill(113, 1, 15, 2, p.openEdge);
    c.fill(113, 1, 2, 15, p.openEdge);
    for (int n = 1; n <= 10; ++n) {  // 8..15 numbers 1-8; 16, 17 the counts 9, 10
        const int x = 16 * (n + 7);
        openTile(c, x, p, NumberGlass);
        digitsOn(c, x, n, mix(p.open, ink::Outline, 0.5));
    }
}

// Frame tiles: opaque night inside, a cream and slate rim on the outer edge,
// so the boxes join the masks they are drawn over.
void paintFrame(Canvas& c) {
    const Argb rim[3] = {ink::Outline, ink::CreamShade, 0xFF4C6C8C};
    for (int t = 0; t < 9; ++t) {
        const int x = 16 * (t % 3);
        const int y = 16 * (t / 3);
        c.fill(x, y, 16, 16, ink::Night);
        const bool top = t / 3 == 0, bottom = t / 3 == 2, left = t % 3 == 0, right = t % 3 == 2;
        for (int k = 0; k < 3; ++k) {
            if (top) c.fill(x, y + k, 16, 1, rim[k]);
            if (bottom) c.fill(x, y + 15 - k, 16, 1, rim[k]);
            if (left)
                c.fill(x + k, y + (top ? k : 0), 1, 16 - (top ? k : 0) - (bottom ? k : 0), rim[k]);
            if (right)
                c.fill(x + 15 - k, y + (top ? k : 0), 1, 16 - (top ? k : 0) - (bottom ? k : 0),
                       rim[k]);
        }
        if ((top || bottom) && (left || right)) {
            const int cx = left ? x : x + 15;
            const int cy = top ? y : y + 15;
            c.set(cx, cy, 0);  // rounded outer corner
            c.set(left ? cx + 1 : cx - 1, top ? cy + 1 : cy - 1, ink::Outline);
            const int ix = left ? x + 4 : x + 10;  // amber rivet inside the corner
            const int iy = top ? y + 4 : y + 10;
            c.fill(ix, iy, 2, 2, ink::Amber);
            c.set(ix + 1, iy + 1, 0xFFA86A20);
        }
        if (t == 4) c.fill(x + 6, y + 6, 4, 4, 0xFF1E3E44);  // the centre is never drawn
    }
}

void paintShiftFrame(Canvas& c) {
    // 2 px bands above and below the row, caps at both ends; the inner line is lighter.
    c.fill(0, 0, 20, 1, ink::Amber);
    c.fill(0, 1, 20, 1, 0xFFFFE6A0);
    c.fill(0, 18, 20, 1, 0xFFFFE6A0);
    c.fill(0, 19, 20, 1, ink::Amber);
    c.fill(0, 0, 1, 20, ink::Amber);
    c.fill(1, 1, 1, 18, 0xFFFFE6A0);
    c.fill(19, 0, 1, 20, ink::Amber);
    c.fill(18, 1, 1, 18, 0xFFFFE6A0);
    // Small arrow notches in the middle piece hint at the sideways move.
    c.set(9, 2, ink::Amber);
    c.set(10, 2, ink::Amber);
    c.set(9, 17, ink::Amber);
    c.set(10, 17, ink::Amber);
}

void paintIcons(Canvas& c) {
    // 0: clock
    fillCircle(c, 8, 8, 7, ink::Outline);
    fillCircle(c, 8, 8, 6, ink::Cream);
    c.fill(7, 3, 2, 6, ink::Outline);
    c.fill(8, 7, 4, 2, ink::Outline);
    c.set(8, 2, 0xFF8090A0);
    c.set(8, 13, 0xFF8090A0);
    c.set(2, 8, 0xFF8090A0);
    c.set(13, 8, 0xFF8090A0);
    c.fill(4, 1, 2, 2, ink::Coral);
    c.fill(11, 1, 2, 2, ink::Coral);
    // 1: first-place medal behind the place number
    fillCircle(c, 24, 8, 7.5, 0xFF6A4A10);
    fillCircle(c, 24, 8, 6.5, ink::Gold);
    fillCircle(c, 23, 7, 4.5, 0xFFFFE08A);
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        c.set(24 + static_cast<int>(std::lround(6 * std::cos(a))),
              8 + static_cast<int>(std::lround(6 * std::sin(a))), ink::White);
    }
    // 2: menu cursor, an arrow pointing at the labels
    stamp(c, 32, 0,
          {"................", "...oo...........", "...oHoo.........", "...oHAAoo.......",
           "...oHAAAAoo.....", "...oHAAAAAAoo...", "...oHAAAAAAAAo..", "...oAAAAAAAAAo..",
           "...oAAAAAAADoo..", "...oAAAADDoo....", "...oADDoo.......", "...oDoo.........",
           "...oo...........", "................", "................", "................"},
          [](char ch) {
              switch (ch) {
              case 'H':
                  return 0xFFFFE4A8;
              case 'A':
                  return ink::Amber;
              case 'D':
                  return 0xFFB06C20;
              default:
                  return ink::Outline;
              }
          });
}

void paintHeart(Canvas& c) {
    stamp(c, 0, 0,
          {"................", "..oooo....oooo..", ".oWWWWo..oWWWWo.", "oWWwWWWooWWWWLWo",
           "oWwWWWWWWWWWWLWo", "oWWWWWWWWWWWWLWo", "oWWWWWWWWWWWLLWo", ".oWWWWWWWWWWLWo.",
           "..oWWWWWWWWLWo..", "...oWWWWWWLWo...", "....oWWWWLWo....", ".....oWWLWo.....",
           "......oLLo......", ".......oo.......", "................", "................"},
          [](char ch) {
              switch (ch) {
              case 'o':
                  return ink::Outline;
              case 'w':
                  return ink::White;
              case 'L':
                  return 0xFFB0B0B0;
              default:
                  return 0xFFE8E8E8;
              }
          });
}

void paintCircle(Canvas& c) {
    fillCircle(c, 8, 8, 7, ink::Outline);
    fillCircle(c, 8, 8, 6, 0xFFA8A8A8);
    fillCircle(c, 7.5, 7.5, 5, 0xFFE0E0E0);
    fillCircle(c, 6, 6, 2, ink::White);
}

}  // namespace

void paintNightCells(Canvas& c) { paintCells(c, NightCells); }

void addTileArt(ArtBook& book) {
    book["sprites.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintCells(c, NightCells);
    };
    book["sprites_another.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintCells(c, GoalCells);
    };
    book["UI.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) { paintFrame(c); };
    book["shiftFrame2.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) {
        paintShiftFrame(c);
    };
    book["icons.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) { paintIcons(c); };
    book["whiteLife.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) { paintHeart(c); };
    book["circle.png"] = [](Canvas& c, const SheetLayout&, const ArtKit&) { paintCircle(c); };
}

}  // namespace qm::resgen
