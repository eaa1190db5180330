// The title prompt and the option menus' labels.
#include "panel/MenuPanel.h"

namespace qm {

MenuPanel::MenuPanel()
    : font(std::make_shared<CapsFont>()), pressAnim(std::make_shared<PressAnim>()) {}

void MenuPanel::draw(Int x, Int y, MenuPanelMode mode) {
    switch (mode) {
    case MenuPanelMode::Title:
        drawTitle(x, y + 224);
        break;
    case MenuPanelMode::CursorSpeed:
        drawCursorSpeed(x, y);
        break;
    case MenuPanelMode::Difficulty:
        drawDifficulty(x, y);
        break;
    case MenuPanelMode::DifficultyUnlocked:
        drawDifficultyUnlocked(x, y);
        break;
    default:
        break;  // 3 is no screen's mode; nothing else is either
    }
}

void MenuPanel::drawTitle(Int x, Int y) { pressAnim->draw(x, y); }

// Option k of a menu stands at y + 160 + 64 k, where runGame puts its cursor.
void MenuPanel::drawCursorSpeed(Int x, Int y) {
    font->draw(u"CURSOR_SPEED", x + 32, y + 96);
    font->draw(u"OSOI", x + 64, y + 160);
    font->draw(u"FUTSU", x + 64, y + 224);
    font->draw(u"HAYAI", x + 64, y + 288);
}

void MenuPanel::drawDifficulty(Int x, Int y) {
    font->draw(u"DIFFICULTY", x + 32, y + 96);
    font->draw(u"MUZUI", x + 64, y + 160);
    font->draw(u"MURI", x + 64, y + 224);
}

void MenuPanel::drawDifficultyUnlocked(Int x, Int y) {
    drawDifficulty(x, y);
    font->draw(u"YABAI", x + 64, y + 288);
}

}  // namespace qm
