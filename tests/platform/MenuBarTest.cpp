// The menu bar drawn in a GUI context of its own, with the pointer and its
// button set by the test, so what the mouse leaves on the bar shows frame by
// frame (the window tests run on SDL's dummy video driver, which has no
// pointer).
#include "platform/sdl/MenuBar.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <imgui.h>

using namespace qm::platform;

namespace {

class MenuBarFrames : public ::testing::Test {
protected:
    MenuBarFrames() {
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 960);
        io.DeltaTime = 1.0f / 60;
        MenuBar::height();  // builds the font atlas
        auto system = std::make_shared<Menu>();
        system->items.push_back({1, u"E&xit", nullptr});
        bar_.items.push_back({0, u"S&ystem", system});
        auto config = std::make_shared<Menu>();
        config->items.push_back({4097, u"A&", nullptr});
        bar_.items.push_back({0, u"C&onfig", config});
    }
    ~MenuBarFrames() override { ImGui::DestroyContext(context_); }

    // One frame with the pointer at (x, y); true when a label on the bar was
    // drawn lit (hovered, held or open).
    bool frame(float x, float y, bool down = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(x, y);
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        menuBar_.draw(bar_);
        ImGui::Render();
        const ImDrawList* barList = ImGui::GetDrawData()->CmdLists[0];  // drawn first
        for (const ImGuiCol lit :
             {ImGuiCol_Header, ImGuiCol_HeaderHovered, ImGuiCol_HeaderActive}) {
            const ImU32 colour = ImGui::GetColorU32(lit);
            for (const ImDrawVert& v : barList->VtxBuffer) {
                if (v.col == colour) return true;
            }
        }
        return false;
    }

    void press(int sym) { menuBar_.key(bar_, sym, false, true, false); }

    // Over "System" on the bar, and somewhere over the game.
    static constexpr float LabelX = 20;
    static constexpr float LabelY = 8;
    static constexpr float GameX = 600;
    static constexpr float GameY = 500;

    ImGuiContext* context_ = ImGui::CreateContext();
    Menu bar_;
    MenuBar menuBar_;
};

}  // namespace

TEST_F(MenuBarFrames, AMenuClosedWithEscLeavesNoLabelLitUnderTheRestingPointer) {
    EXPECT_FALSE(frame(GameX, GameY));
    EXPECT_TRUE(frame(LabelX, LabelY)) << "a label lights under the pointer";
    frame(LabelX, LabelY, true);  // clicked: the menu opens
    frame(LabelX, LabelY);
    ASSERT_TRUE(menuBar_.isOpen());
    press(SDLK_ESCAPE);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(frame(LabelX, LabelY)) << "frame " << i;
    EXPECT_FALSE(menuBar_.isOpen());
    // The pointer moves on the label: it lights again, as any hovered label does.
    EXPECT_TRUE(frame(LabelX + 2, LabelY));
    EXPECT_FALSE(frame(GameX, GameY));
    // Opened from the keyboard and closed with Esc over a resting pointer: no light either.
    frame(LabelX, LabelY);
    press(SDLK_F10);
    frame(LabelX, LabelY);
    ASSERT_TRUE(menuBar_.isOpen());
    press(SDLK_ESCAPE);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(frame(LabelX, LabelY)) << "frame " << i;
}
