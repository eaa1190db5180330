// The column to the right of the board during play: score with its rising
// popup, time with the lag figure, the lives as hearts, and the cat's talk
// typed out in three rows. Owns the cat and the talk table; created and fed
// by Playfield, which hands over every value it shows as arguments.
#pragma once

#include "kit/Fonts.h"
#include "panel/NekoCharacter.h"
#include "panel/NekoTalkTable.h"
#include "platform/platform.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

class StatusPanel {
public:
    StatusPanel();

    // Draws the cat for this frame; with (128, 128) its origin is (672, 224).
    void drawCat(Int x, Int y);
    // Starts the "+n" popup beside the score.
    void popup(Int n);
    // Draws score, popup, time, lives and the typed rows, and advances the
    // typewriter; says an idle line once a line has stood for 1800 draws.
    void draw(Int x, Int y, Int defused, Int frames, double seconds, Int lives);
    // lineFields = line split at "・": three rows and the expression digit.
    void splitLine();
    // Picks a new line of `category`, sets the cat's face from it and from
    // `lives`, and restarts the typewriter.
    void say(TalkCategory category, Int lives);

    platform::TexRef iconSheet;  // its 16x16 cell at (0, 0) is the time icon
    std::shared_ptr<RankTagFont> tagFont;
    std::shared_ptr<HudFont> hudFont;
    std::shared_ptr<KanaFont> kanaFont;
    platform::TexRef lifeSheet;  // its 16x16 cell at (0, 0) is the heart
    std::u16string line;
    std::vector<std::u16string> lineFields;
    Int talkFrames = 0;  // panel draws since the last say
    std::shared_ptr<NekoCharacter> cat;
    std::shared_ptr<NekoTalkTable> talkTable;
    // How long a popup shows, in ms of the clock.
    static constexpr Int PopupLifeMs = 500;
    // ms; a whole popup life before the clock starts, so that nothing shows
    // before the first popup even in the clock's first 500 ms.
    Int popupStart = -PopupLifeMs;
    Int popupValue = 0;
    Int popupPhase = 0;  // 0 to 4; shown while (phase / 2) % 2 == 1
    Int popupRise = 0;   // window px, 2 less per draw
};

}  // namespace qm
