#include "kit/BitmapFont.h"

namespace qm {

namespace {

constexpr platform::Colour Faint = 0xA0FFFFFF;

// One glyph set of a font: sheet, characters, group length and group width.
struct GlyphSet {
    const platform::TexRef& sheet;
    const std::u16string& chars;
    Int n;
    Int w;
};

Int length(const std::u16string& text) { return static_cast<Int>(text.size()); }

// Window x of the group that starts at character i, with the product formed
// before the division so odd positions of a pair set land on whole pitches.
Int groupX(Int x, Int w, Int i, Int n) { return x + (2 * w * i) / n; }

// Looks the group up and, when the set holds it, draws it 2w by 32 at dstX.
// Returns whether it was found; a missing group draws nothing.
bool blitGroup(const GlyphSet& set, const std::u16string& group, Int dstX, Int y,
               platform::Colour colour) {
    const Int idx = platform::_findStr(set.chars, group);
    if (idx < 0) return false;
    platform::_texDrawScale(set.sheet, static_cast<double>(dstX), static_cast<double>(y),
                            static_cast<double>(2 * set.w), 32.0,
                            static_cast<double>((set.w * idx) / set.n), 0.0,
                            static_cast<double>(set.w), 16.0, colour);
    return true;
}

// The plain loop on one set, no fallback: a missing group leaves its place
// blank and a left-over shorter than a group is not drawn.
void drawSet(const GlyphSet& set, const std::u16string& text, Int x, Int y,
             platform::Colour colour) {
    if (set.n <= 0) return;  // no such set on this font
    const Int len = length(text);
    for (Int i = 0; i + set.n <= len; i += set.n) {
        blitGroup(set, platform::_sub(text, i, set.n), groupX(x, set.w, i, set.n), y, colour);
    }
}

}  // namespace

std::u16string BitmapFont::mapPrimary(const std::u16string& text) const { return text; }

std::u16string BitmapFont::mapSecondary(const std::u16string& text) const { return text; }

void BitmapFont::draw(const std::u16string& raw, Int x, Int y) const {
    if (groupLen <= 0) return;
    const std::u16string text = mapPrimary(raw);
    const GlyphSet primary{sheet, charset, groupLen, cellWidth};
    const bool hasSecondary = groupLen2 > 0;
    const Int len = length(text);
    Int i = 0;
    while (i + groupLen <= len) {
        const std::u16string group = platform::_sub(text, i, groupLen);
        const Int dstX = groupX(x, cellWidth, i, groupLen);
        if (blitGroup(primary, group, dstX, y, platform::OpaqueWhite)) {
            i += groupLen;
        } else if (hasSecondary) {
            // Only the first character(s) fall back; the pair lookup starts
            // again right after them.
            drawSecondary(platform::_sub(group, 0, groupLen2), dstX, y);
            i += groupLen2;
        } else {
            i += groupLen;
        }
    }
    if (i < len && hasSecondary) {
        drawSecondary(platform::_sub(text, i, len - i), groupX(x, cellWidth, i, groupLen), y);
    }
}

void BitmapFont::drawSecondary(const std::u16string& text, Int x, Int y) const {
    drawSet({sheet2, charset2, groupLen2, cellWidth2}, mapSecondary(text), x, y,
            platform::OpaqueWhite);
}

void BitmapFont::drawFaint(const std::u16string& text, Int x, Int y) const {
    drawSet({sheet, charset, groupLen, cellWidth}, mapPrimary(text), x, y, Faint);
}

void BitmapFont::drawSecondaryFaint(const std::u16string& text, Int x, Int y) const {
    drawSet({sheet2, charset2, groupLen2, cellWidth2}, mapSecondary(text), x, y, Faint);
}

void BitmapFont::drawRight(const std::u16string& raw, Int x, Int y) const {
    if (groupLen <= 0) return;
    const std::u16string text = mapPrimary(raw);
    const GlyphSet primary{sheet, charset, groupLen, cellWidth};
    const Int len = length(text);
    // Last group first, each one group width further left.
    for (Int k = 0; (k + 1) * groupLen <= len; ++k) {
        const std::u16string group = platform::_sub(text, len - (k + 1) * groupLen, groupLen);
        blitGroup(primary, group, x - 2 * cellWidth * (k + 1), y, platform::OpaqueWhite);
    }
}

void BitmapFont::drawRightBySecondary(const std::u16string& text, Int x, Int y) const {
    // A font without a secondary set has no secondary pitch: its text is
    // drawn unshifted rather than dividing by a group length of 0.
    const Int shift = groupLen2 > 0 ? 2 * cellWidth2 * (length(text) / groupLen2) : 0;
    draw(text, x - shift, y);
}

}  // namespace qm
