/*
 * Tests the menu panel on the headless backend. The option modes' labels are read back from
 * font_bc glyph draws into a map keyed by each row's top-left corner. The title mode is checked
 * for its press prompt's place and size, and for the prompt advancing only when the title is
 * drawn. Each test gets a fresh MenuPanel in SetUp, after the fixture's own setup has run.
 */
#include "panel/MenuPanel.h"

#include "PanelDraws.h"
#include "support/CodePrinting.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using qm::MenuPanelMode;
using qm::platform::DrawRecord;

class MenuPanelTest : public HeadlessFixture {
protected:
    // Every label drawn, by its top-left corner, read back from the glyphs.
    std::map<std::pair<double, double>, std::u16string> labels(MenuPanelMode mode) {
        // Starts a fresh frame so that draws() holds only the records of the draw below.
        qm::platform::_render(qm::platform::FrameRate);
        menu->draw(128, 128, mode);
        std::map<double, std::vector<DrawRecord>> rows;
        for (const DrawRecord& d : panel_test::drawsOf(headless().draws(), "res/font_bc.png")) {
            // Glyphs are grouped by their top y, and each group becomes one label keyed by its
            // first glyph's x.
            rows[d.dstY].push_back(d);
        }
        std::map<std::pair<double, double>, std::u16string> out;
        for (auto& [y, glyphs] : rows) {
            const double x = glyphs.front().dstX;
            out[{x, y}] =
                panel_test::textOnRow(glyphs, "res/font_bc.png", menu->font->charset, 16, y);
            // The glyphs of a label must sit 32 px apart with no gaps, which is twice the 16 px
            // source cell. For example, the 10 glyphs of DIFFICULTY from x 160 end at 160 + 32 * 9
            // = 448.
            EXPECT_EQ(glyphs.back().dstX, x + 32.0 * static_cast<double>(glyphs.size() - 1));
        }
        return out;
    }

    void SetUp() override {
        HeadlessFixture::SetUp();
        menu = std::make_unique<qm::MenuPanel>();
    }

    std::unique_ptr<qm::MenuPanel> menu;
};

TEST_F(MenuPanelTest, OptionScreensDrawTheirLabels) {
    using Labels = std::map<std::pair<double, double>, std::u16string>;
    const Labels difficulty = {
        {{160, 224}, u"DIFFICULTY"}, {{192, 288}, u"MUZUI"}, {{192, 352}, u"MURI"}};
    // The unlocked list adds a fourth row 64 px below MURI, at the same step as the rows above it.
    Labels unlocked = difficulty;
    unlocked[{192, 416}] = u"YABAI";
    EXPECT_EQ(labels(MenuPanelMode::CursorSpeed), (Labels{{{160, 224}, u"CURSOR_SPEED"},
                                                          {{192, 288}, u"OSOI"},
                                                          {{192, 352}, u"FUTSU"},
                                                          {{192, 416}, u"HAYAI"}}));
    EXPECT_EQ(labels(MenuPanelMode::Difficulty), difficulty);
    EXPECT_EQ(labels(MenuPanelMode::DifficultyUnlocked), unlocked);
    // Three option draws leave the prompt's tick at 0.
    EXPECT_EQ(menu->pressAnim->tick, 0) << "the prompt moves only on the title";
}

TEST_F(MenuPanelTest, TitleDrawsThePromptAndOtherModesNothing) {
    // No screen passes these.
    for (std::int64_t code : {3, 5, -1}) {
        qm::platform::_render(qm::platform::FrameRate);
        menu->draw(128, 128, static_cast<MenuPanelMode>(code));
        EXPECT_TRUE(headless().draws().empty()) << "mode " << code;
    }
    EXPECT_EQ(menu->pressAnim->tick, 0);

    // Forty title draws, then two non-title draws that must not count. The last title draw brings
    // the tick to 41.
    for (int i = 0; i < 40; ++i) menu->draw(128, 128, MenuPanelMode::Title);
    menu->draw(128, 128, MenuPanelMode::CursorSpeed);
    menu->draw(128, 128, static_cast<MenuPanelMode>(3));
    qm::platform::_render(qm::platform::FrameRate);
    menu->draw(128, 128, MenuPanelMode::Title);
    EXPECT_EQ(menu->pressAnim->tick, 41);
    const auto prompt = panel_test::drawsOf(headless().draws(), "res/ani_press.png");
    ASSERT_EQ(prompt.size(), 1u);
    EXPECT_EQ(prompt[0].dstX, 128);
    // Relative to the panel origin (128, 128), the prompt sits 224 px down.
    EXPECT_EQ(prompt[0].dstY, 352);
    // 352 x 192 is twice the 176 x 96 cell of res/ani_press.png.
    EXPECT_EQ(prompt[0].dstW, 352);
    EXPECT_EQ(prompt[0].dstH, 192);
}

}  // namespace
