// The six fonts the game draws all its text with. Each only loads its
// sheet(s) and sets the fields of BitmapFont.
#pragma once

#include "kit/BitmapFont.h"

namespace qm {

// Capitals, digits, "d", "e" and "_" at 16 px: ranking rows, menu labels, staff roll.
class CapsFont : public BitmapFont {
public:
    CapsFont();
};

// The ranking board's tags "R", "N", "S", "T", "_", 48 sheet px each.
class RankTagFont : public BitmapFont {
public:
    RankTagFont();
};

// Narrow digits, point and "_" (black sheet): the ranking's seconds.
class NumberFontB : public BitmapFont {
public:
    NumberFontB();
};

// Narrow digits, point and "_" (white sheet): the ranking's scores.
class NumberFontW : public BitmapFont {
public:
    NumberFontW();
};

// The play screen's HUD: word pairs from one strip, digits and signs from a
// secondary sheet.
class HudFont : public BitmapFont {
public:
    HudFont();
};

// Full-width hiragana and signs of the cat's talk lines.
class KanaFont : public BitmapFont {
public:
    KanaFont();
};

}  // namespace qm
