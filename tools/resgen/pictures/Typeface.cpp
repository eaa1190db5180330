/*
 * Turns a fixed table of 7-row pixel drawings into glyph masks 16 pixels high. drawn parses a
 * drawing into rows of booleans, tall and large derive the other two cuts from those rows, and cut
 * chooses among them. place ORs a cut's set pixels into a mask, dropping any that fall outside it.
 * typeGlyph places one character; typeLine sets a string left to right in the small cut. A
 * character missing from the table yields empty rows, so it draws nothing and measures 0 wide.
 */
#include "pictures/Typeface.h"

#include <array>
#include <map>

namespace qm::resgen {

namespace {

using Design = std::array<const char*, 7>;

// Built once, on the first call. Every design has 7 rows, and all rows of one design are the same
// width, but widths differ between characters: 5 for most, 3 for 'I' and '1', 2 for '.' and ':'.
const std::map<char, Design>& designs() {
    static const std::map<char, Design> table = {
        {'A', {"..#..", ".#.#.", "#...#", "#...#", "#####", "#...#", "#...#"}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
        {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
        {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
        {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
        {'.', {"..", "..", "..", "..", "..", "##", "##"}},
        {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
        {':', {"..", "##", "##", "..", "##", "##", ".."}},
        {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    };
    return table;
}

// A glyph as rows of set pixels.
using Bits = std::vector<std::vector<bool>>;

// Returns empty rows for a character not in the table, including lowercase letters. Each row
// string is read up to its terminator; '#' becomes set and any other character clear, so 'I' gives
// 7 rows of 3.
Bits drawn(char ch) {
    const auto found = designs().find(ch);
    if (found == designs().end()) return {};
    Bits b;
    for (const char* row : found->second) {
        b.emplace_back();
        for (const char* p = row; *p; ++p) b.back().push_back(*p == '#');
    }
    return b;
}

// Out-of-range coordinates read as clear, so neighbour tests at the edges (x - 1 == -1, y + 1 ==
// 7) need no special cases. Each row's own length is checked.
bool at(const Bits& b, int x, int y) {
    return y >= 0 && y < static_cast<int>(b.size()) && x >= 0 &&
           x < static_cast<int>(b[static_cast<std::size_t>(y)].size()) &&
           b[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

// The tall cut: the rows between the top, middle and bottom strokes doubled, and
// every stroke thickened a pixel to the right, save where that would close a
// one-pixel gap before the next stroke (the middle of M and W).
Bits tall(const Bits& b) {
    // Rows 0, 3 and 6 are emitted once and the rest twice, so 3 + 4 × 2 = 11 rows. Each row is one
    // column wider than its source.
    Bits out;
    for (int y = 0; y < static_cast<int>(b.size()); ++y)
        for (int k = 0; k < (y == 0 || y == 3 || y == 6 ? 1 : 2); ++k) {
            const int w = static_cast<int>(b[static_cast<std::size_t>(y)].size()) + 1;
            std::vector<bool> row(static_cast<std::size_t>(w));
            for (int x = 0; x < w; ++x)
                row[static_cast<std::size_t>(x)] =
                    at(b, x, y) || (at(b, x - 1, y) && !at(b, x + 1, y));
            out.push_back(row);
        }
    return out;
}

// The large cut: each pixel becomes four, and where two strokes meet on a diagonal
// the corner between them is filled (the pixel-art doubling that keeps diagonals
// smooth instead of stepping them two pixels at a time).
Bits large(const Bits& b) {
    // Width comes from row 0, so an empty input gives an empty output. A 5 × 7 drawing becomes 10
    // × 14.
    const int h = static_cast<int>(b.size());
    const int w = h ? static_cast<int>(b[0].size()) : 0;
    Bits out(static_cast<std::size_t>(2 * h), std::vector<bool>(static_cast<std::size_t>(2 * w)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool p = at(b, x, y), up = at(b, x, y - 1), down = at(b, x, y + 1),
                       left = at(b, x - 1, y), right = at(b, x + 1, y);
            // Each quadrant starts as the source pixel. A quadrant takes its two neighbours'
            // shared value only when those two agree and each differs from the neighbour opposite
            // it. So a clear pixel with set up and left neighbours, and clear down and right ones,
            // gets its top-left quadrant filled. Mirrored, a set pixel with clear up and left
            // neighbours loses its top-left quadrant.
            std::array<bool, 4> q{p, p, p, p};  // top-left, top-right, bottom-left, bottom-right
            if (left == up && left != down && up != right) q[0] = up;
            if (up == right && up != left && right != down) q[1] = right;
            if (down == left && down != right && left != up) q[2] = left;
            if (right == down && right != up && down != left) q[3] = down;
            // k / 2 selects the output row and k % 2 the column, so k = 0..3 follows q's top-left,
            // top-right, bottom-left, bottom-right order.
            for (int k = 0; k < 4; ++k)
                out[static_cast<std::size_t>(2 * y + k / 2)]
                   [static_cast<std::size_t>(2 * x + k % 2)] = q[static_cast<std::size_t>(k)];
        }
    return out;
}

Bits cut(char ch, Cut c) {
    const Bits b = drawn(ch);
    // The small cut is the drawing unchanged.
    return c == Cut::Small ? b : c == Cut::Tall ? tall(b) : large(b);
}

// Only set pixels are written, so earlier pixels in the mask stay set. Pixels outside the mask are
// skipped. The mask is stored row by row, at index (top + y) × width + left + x.
void place(GlyphMask& m, const Bits& b, int left, int top) {
    for (int y = 0; y < static_cast<int>(b.size()); ++y)
        for (int x = 0; x < static_cast<int>(b[static_cast<std::size_t>(y)].size()); ++x)
            if (at(b, x, y) && left + x >= 0 && left + x < m.width && top + y >= 0 &&
                top + y < m.height)
                m.on[static_cast<std::size_t>((top + y) * m.width + left + x)] = 1;
}

// The height is always 16, whatever the cut, and every pixel starts clear.
GlyphMask blank(int width) {
    GlyphMask m;
    m.width = width;
    m.height = 16;
    m.on.assign(static_cast<std::size_t>(width * 16), 0);
    return m;
}

}  // namespace

int typeWidth(char ch, Cut c) {
    const Bits b = cut(ch, c);
    // Builds the whole cut just to read the width of its first row: 5 in small, 6 in tall and 10
    // in large for 'A', and 0 for a missing character.
    return b.empty() ? 0 : static_cast<int>(b[0].size());
}

GlyphMask typeGlyph(char ch, Cut c, int width, int left, int top) {
    GlyphMask m = blank(width);
    place(m, cut(ch, c), left, top);
    return m;
}

// Each character is placed with drawn, which matches Cut::Small. The pen then moves by that width
// plus one, so in "AB" B starts at x = 6. A missing character still moves the pen by 1. Anything
// past `width` is clipped by place.
GlyphMask typeLine(const std::string& text, int width, int top) {
    GlyphMask m = blank(width);
    int x = 0;
    for (const char ch : text) {
        place(m, drawn(ch), x, top);
        x += typeWidth(ch, Cut::Small) + 1;
    }
    return m;
}

}  // namespace qm::resgen
