#include "kit/Fonts.h"

namespace qm {

namespace {

// Fonts with one set only leave sheet2 and charset2 empty and the secondary
// group length and width at 0.
void setPrimary(BitmapFont& font, const char* path, const char16_t* chars, Int groupLen,
                Int cellWidth) {
    font.sheet = platform::_makeTex(path);
    font.charset = chars;
    font.groupLen = groupLen;
    font.cellWidth = cellWidth;
}

}  // namespace

CapsFont::CapsFont() {
    setPrimary(*this, "res/font_bc.png", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789de_", 1, 16);
}

RankTagFont::RankTagFont() { setPrimary(*this, "res/rankingtag.png", u"RNST_", 1, 48); }

NumberFontB::NumberFontB() { setPrimary(*this, "res/font_bn.png", u"0123456789._", 1, 8); }

NumberFontW::NumberFontW() { setPrimary(*this, "res/font_wn.png", u"0123456789._", 1, 8); }

HudFont::HudFont() {
    // The strip holds 8 px characters; pairs are cut 16 px wide from the
    // first character of the pair.
    setPrimary(*this, "res/font_gt.png", u"NOW*NEXTBOMBSPD*CELL__", 2, 16);
    sheet2 = platform::_makeTex("res/font_gn.png");
    charset2 = u"/:.0123456789+_";
    groupLen2 = 1;
    cellWidth2 = 8;
}

KanaFont::KanaFont() {
    // Glyph 94 is U+3000, the full-width space that pads the talk rows.
    setPrimary(*this, "res/font_hr.png",
               u"あいうえおかきくけこさしすせそたちつてとなにぬね"  // plain hiragana 0-47
               u"のはひふへほまみむめもやゐゆゑよらりるれろわをん"
               u"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ"  // voiced 48-72
               u"ぁぃぅぇぉっゃゅょ"                                  // small 73-81
               u"・０、。！？「」ー～"                                // signs 82-91
               u"ムギ"                                                // katakana 92-93
               u"\u3000",                                             // full-width space 94
               1, 16);
}

}  // namespace qm
