// What the title and option screens show over the board: the press prompt
// and the option labels. Holds no selection; runGame picks the mode each
// frame and Playfield::drawMenu passes it on. Owned by Playfield.
#pragma once

#include "kit/Animations.h"
#include "kit/Fonts.h"

#include <cstdint>
#include <memory>

namespace qm {

class MenuPanel {
public:
    MenuPanel();
    virtual ~MenuPanel() = default;

    // mode 0 title, 1 cursor-speed menu, 2 difficulty menu, 4 difficulty
    // menu with the third entry; any other mode draws nothing.
    virtual void draw(std::int64_t x, std::int64_t y, std::int64_t mode);
    virtual void drawTitle(std::int64_t x, std::int64_t y);
    virtual void drawCursorSpeed(std::int64_t x, std::int64_t y);
    virtual void drawDifficulty(std::int64_t x, std::int64_t y);
    virtual void drawDifficultyUnlocked(std::int64_t x, std::int64_t y);

    std::shared_ptr<CapsFont> font;
    std::shared_ptr<PressAnim> pressAnim;
};

} // namespace qm
