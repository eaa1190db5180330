// What the title and option screens show over the board: the press prompt
// and the option labels. Holds no selection; runGame picks the mode each
// frame and Playfield::drawMenu passes it on. Owned by Playfield.
#pragma once

#include "kit/Animations.h"
#include "kit/Fonts.h"

#include <cstdint>
#include <memory>

namespace qm {

// The screen the panel draws for. No screen uses 3; it and any other value
// draw nothing.
enum class MenuPanelMode : std::int64_t {
    Title = 0,
    CursorSpeed = 1,
    Difficulty = 2,          // two difficulties to choose from
    DifficultyUnlocked = 4,  // the third difficulty revealed
};

class MenuPanel {
public:
    MenuPanel();
    virtual ~MenuPanel() = default;

    virtual void draw(std::int64_t x, std::int64_t y, MenuPanelMode mode);
    virtual void drawTitle(std::int64_t x, std::int64_t y);
    virtual void drawCursorSpeed(std::int64_t x, std::int64_t y);
    virtual void drawDifficulty(std::int64_t x, std::int64_t y);
    virtual void drawDifficultyUnlocked(std::int64_t x, std::int64_t y);

    std::shared_ptr<CapsFont> font;
    std::shared_ptr<PressAnim> pressAnim;
};

}  // namespace qm
