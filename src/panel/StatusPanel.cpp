// The side panel of the play screen: score and popup, time and lag, hearts,
// and the typewriter that types the cat's line out.
#include "panel/StatusPanel.h"

#include <array>

namespace qm {

namespace {

constexpr platform::Colour PanelShade = 0x90000000u;
// Heart 0 (the top one) is light red, heart 1 amber, the rest light green.
constexpr std::array<platform::Colour, 3> HeartColours{0xFFE38980u, 0xFFE4BC6Du, 0xFF99E49Du};

constexpr Int IdleAfterDraws = 1800;

}  // namespace

StatusPanel::StatusPanel() {
    iconSheet = platform::_makeTex("res/icons.png");
    tagFont = std::make_shared<RankTagFont>();
    hudFont = std::make_shared<HudFont>();
    kanaFont = std::make_shared<KanaFont>();
    lifeSheet = platform::_makeTex("res/whiteLife.png");
    cat = std::make_shared<NekoCharacter>();
    talkTable = std::make_shared<NekoTalkTable>();
}

void StatusPanel::drawCat(Int x, Int y) { cat->draw(x + 544, y + 96, platform::_sysTime()); }

void StatusPanel::popup(Int n) {
    popupStart = platform::_sysTime();
    popupValue = n;
    popupPhase = 4;
    popupRise = 0;
}

void StatusPanel::draw(Int x, Int y, Int defused, Int frames, double seconds, Int lives) {
    using platform::_toStr;

    // Score block.
    platform::_rect(static_cast<double>(x + 480), static_cast<double>(y - 96), 352, 96, PanelShade);
    tagFont->draw(u"S", x + 480, y - 96);
    hudFont->drawRightBySecondary(_toStr(defused), x + 640, y - 96);

    // Popup: two draws shown, two hidden, rising 2 px a draw, for 500 ms.
    if (platform::_sysTime() - popupStart < PopupLifeMs) {
        if ((popupPhase / 2) % 2 == 1) {
            hudFont->drawSecondaryFaint(u"+" + _toStr(popupValue), x + 640, y - 64 + popupRise);
        }
        popupPhase = (popupPhase + 3) % 4;
        popupRise = popupRise - 2;
    }

    // Time row: seconds, then how far the real time runs ahead of the frames played.
    platform::_texDrawScale(iconSheet, static_cast<double>(x + 480), static_cast<double>(y - 32),
                            32, 32, 0, 0, 16, 16, platform::OpaqueWhite);
    hudFont->draw(_toStr(seconds), x + 512, y - 32);
    const double lag =
        seconds / (static_cast<double>(frames) / static_cast<double>(platform::FrameRate)) - 1.0;
    hudFont->draw(_toStr(lag), x + 704, y - 32);

    // Lives column.
    platform::_rect(static_cast<double>(x + 480), static_cast<double>(y + 32), 32, 160, PanelShade);
    for (Int i = 0; i < lives; ++i) {
        const platform::Colour colour = HeartColours[static_cast<std::size_t>(i < 2 ? i : 2)];
        platform::_texDrawScale(lifeSheet, static_cast<double>(x + 480),
                                static_cast<double>(y + 32 + 32 * i), 32, 32, 0, 0, 16, 16, colour);
    }

    // Typewriter: one character per two draws, each row 32 draws after the one
    // above. The rows sit in the talk box at fixed window positions.
    talkFrames = talkFrames + 1;
    const Int v = talkFrames / 2;
    for (Int i = 0; i < 3; ++i) {
        const std::u16string row = i < static_cast<Int>(lineFields.size())
                                       ? lineFields[static_cast<std::size_t>(i)]
                                       : std::u16string();
        kanaFont->draw(platform::_sub(row, 0, platform::_clampInt(v - 16 * i, 0, 13)), 800,
                       736 + 32 * i);
    }

    if (talkFrames > IdleAfterDraws) say(TalkCategory::Idle, lives);
}

void StatusPanel::splitLine() { lineFields = platform::_split(line, u"・"); }

void StatusPanel::say(TalkCategory category, Int lives) {
    line = talkTable->getLine(category);
    splitLine();
    const std::u16string code = lineFields.size() > 3 ? lineFields[3] : std::u16string();
    cat->setExpression(code, lives, platform::_sysTime());
    talkFrames = 0;
}

}  // namespace qm
