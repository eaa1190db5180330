// What the title and option screens show over the board: the press prompt
// and the option labels. Holds no selection; runGame picks the mode each
// frame and Playfield::drawMenu passes it on. Owned by Playfield.
#pragma once

#include "kit/Animations.h"
#include "kit/Fonts.h"

#include <memory>

namespace qm {

// The screen the panel draws for. No screen uses 3; it and any other value
// draw nothing.
enum class MenuPanelMode : Int {
    Title = 0,
    CursorSpeed = 1,
    Difficulty = 2,          // two difficulties to choose from
    DifficultyUnlocked = 4,  // the third difficulty revealed
};

class MenuPanel {
public:
    MenuPanel();
    virtual ~MenuPanel() = default;

    virtual void draw(Int x, Int y, MenuPanelMode mode);
    virtual void drawTitle(Int x, Int y);
    virtual void drawCursorSpeed(Int x, Int y);
    virtual void drawDifficulty(Int x, Int y);
    virtual void drawDifficultyUnlocked(Int x, Int y);

    std::shared_ptr<CapsFont> font;
    std::shared_ptr<PressAnim> pressAnim;
};

}  // namespace qm
