// BitmapFont: draws a line of text from glyph sheets (one row of glyphs, 16
// sheet px high) at twice their size. A font has a primary glyph set and may
// have a secondary one that stands in for what the primary set lacks. The
// concrete fonts (Fonts.h) only set the fields; every screen object that draws
// text owns its fonts, which load their sheets when created.
#pragma once

#include "platform/platform.h"

#include <string>

namespace qm {

class BitmapFont {
public:
    virtual ~BitmapFont() = default;

    // Text hook of draw, drawFaint and drawRight; returns the text unchanged.
    virtual std::u16string mapPrimary(const std::u16string& text) const;
    // Text hook of drawSecondary and drawSecondaryFaint; returns the text unchanged.
    virtual std::u16string mapSecondary(const std::u16string& text) const;
    // Left-aligned at (x, y), opaque, primary set with fallback to the secondary set.
    virtual void draw(const std::u16string& text, Int x, Int y) const;
    // Left-aligned, opaque, secondary set only (nothing on a font without one).
    virtual void drawSecondary(const std::u16string& text, Int x, Int y) const;
    // Left-aligned, faint (0xA0FFFFFF), primary set only.
    virtual void drawFaint(const std::u16string& text, Int x, Int y) const;
    // Left-aligned, faint, secondary set only.
    virtual void drawSecondaryFaint(const std::u16string& text, Int x, Int y) const;
    // Right-aligned so that the text ends at x, opaque, primary set.
    virtual void drawRight(const std::u16string& text, Int x, Int y) const;
    // draw shifted left by the text's width at the secondary pitch, so a text
    // drawn wholly from the secondary set ends at x.
    virtual void drawRightBySecondary(const std::u16string& text, Int x, Int y) const;

    // Set once by the concrete font's constructor; a font never changes after.
    platform::TexRef sheet;   // primary glyph sheet
    std::u16string charset;   // primary characters in sheet order
    Int groupLen = 0;         // characters looked up and drawn together (1, or 2)
    Int cellWidth = 0;        // sheet px of one group's source rectangle
    platform::TexRef sheet2;  // secondary glyph sheet, or none
    std::u16string charset2;  // secondary characters, or empty
    Int groupLen2 = 0;        // 0 when the font has no secondary set
    Int cellWidth2 = 0;       // 0 when the font has no secondary set

protected:
    // Sets no field: the concrete font's constructor sets them all.
    BitmapFont() = default;
};

}  // namespace qm
