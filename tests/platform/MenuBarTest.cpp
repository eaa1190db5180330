// The menu bar drawn in a GUI context of its own, with the pointer and its
// button set by the test, so what the mouse leaves on the bar shows frame by
// frame (the window tests run on SDL's dummy video driver, which has no
// pointer).
#include "platform/sdl/MenuBar.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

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
        for (const auto& [key, sym] : {std::pair{ImGuiKey_Escape, SDLK_ESCAPE},
                                       {ImGuiKey_Enter, SDLK_RETURN},
                                       {ImGuiKey_LeftArrow, SDLK_LEFT},
                                       {ImGuiKey_RightArrow, SDLK_RIGHT},
                                       {ImGuiKey_UpArrow, SDLK_UP},
                                       {ImGuiKey_DownArrow, SDLK_DOWN}})
            io.KeyMap[key] = sym & 0x1FF;
        MenuBar::height();  // builds the font atlas
        auto system = std::make_shared<Menu>();
        system->items.push_back({1, u"E&xit", nullptr});
        bar_.items.push_back({0, u"S&ystem", system});
        auto config = std::make_shared<Menu>();
        config->items.push_back({4097, u"A&", nullptr});
        config->items.push_back({4098, u"B&", nullptr});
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

    // A key pressed and let go, with a frame between, as the window passes it
    // both to the bar and to the GUI.
    void press(int sym, bool alt = false) {
        ImGuiIO& io = ImGui::GetIO();
        const int code = sym & 0x1FF;
        io.KeyAlt = alt;
        menuBar_.key(bar_, sym, alt, true, false);
        io.KeysDown[code] = true;
        frame(io.MousePos.x, io.MousePos.y);
        menuBar_.key(bar_, sym, alt, false, false);
        io.KeysDown[code] = false;
        io.KeyAlt = false;
    }

    // What the GUI showed in the last frame: the label drawn lit and the menu
    // drawn open (0 System, 1 Config, -1 none), told apart by where they lie.
    struct Shown {
        int lit = -1;
        int open = -1;
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& s, std::ostream* os) {
            *os << "label lit " << s.lit << ", menu open " << s.open;
        }
    };
    Shown shown() const {
        const ImDrawData* data = ImGui::GetDrawData();
        // Config's label and menu start to the right of System's label.
        const float split = systemWidth();
        const auto side = [split](float x) { return x < split ? 0 : 1; };
        Shown s;
        float litFrom = 1e6f;  // the left edge of what is drawn lit on the bar
        for (const ImGuiCol lit :
             {ImGuiCol_Header, ImGuiCol_HeaderHovered, ImGuiCol_HeaderActive}) {
            for (const ImDrawVert& v : data->CmdLists[0]->VtxBuffer) {
                if (v.col == ImGui::GetColorU32(lit)) litFrom = std::min(litFrom, v.pos.x);
            }
        }
        if (litFrom < 1e6f) s.lit = side(litFrom);
        if (data->CmdListsCount > 1 && data->CmdLists[1]->VtxBuffer.Size > 0)
            s.open = side(data->CmdLists[1]->VtxBuffer[0].pos.x);
        return s;
    }
    // The width of "System" on the bar: past it lies Config.
    static float systemWidth() {
        const ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
        return font->CalcTextSizeA(font->FontSize, 1e6f, 0, "System").x;
    }
    void click(float x, float y) {
        frame(x, y);
        frame(x, y, true);
        frame(x, y);
    }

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

// Whatever the mouse did on the bar before, the keys open the menu they name
// and light its label, and the items they then reach are that menu's.
TEST_F(MenuBarFrames, KeysOpenTheirOwnMenuAfterTheMouseWorkedTheBar) {
    const auto alt = [this](int sym) { return [this, sym] { press(sym, true); }; };
    const auto key = [this](int sym) { return [this, sym] { press(sym); }; };
    const float configX = systemWidth() + 20;
    const struct {
        const char* what;
        float clickX;
        bool escAfterClick;
        std::vector<std::function<void()>> keys;
        Shown expected;
    } cases[] = {
        {"System clicked, Esc, Alt+O", LabelX, true, {alt(SDLK_o)}, {1, 1}},
        {"Config clicked, Alt+Y", configX, false, {alt(SDLK_y)}, {0, 0}},
        {"Config clicked, Esc, Alt+Y", configX, true, {alt(SDLK_y)}, {0, 0}},
        {"Config clicked, Esc, F10", configX, true, {key(SDLK_F10)}, {0, 0}},
        {"Config clicked, Esc, F10, Right",
         configX,
         true,
         {key(SDLK_F10), key(SDLK_RIGHT)},
         {1, 1}},
        {"System clicked, Right", LabelX, false, {key(SDLK_RIGHT)}, {1, 1}},
        {"Config clicked, Left", configX, false, {key(SDLK_LEFT)}, {0, 0}},
        {"System clicked, Esc, Alt+O, Left", LabelX, true, {alt(SDLK_o), key(SDLK_LEFT)}, {0, 0}},
    };
    for (const auto& c : cases) {
        // The pointer moves into the game, or rests on the label it clicked.
        for (const bool rests : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (rests ? ", pointer resting" : ", pointer away"));
            const float x = rests ? c.clickX : GameX;
            const float y = rests ? LabelY : GameY;
            click(c.clickX, LabelY);
            ASSERT_TRUE(menuBar_.isOpen());
            if (c.escAfterClick) press(SDLK_ESCAPE);
            frame(x, y);
            for (const auto& k : c.keys) {
                k();
                frame(x, y);
            }
            for (int i = 0; i < 3; ++i) {
                frame(x, y);
                EXPECT_EQ(shown(), c.expected) << "frame " << i;
            }
            // Down and Return choose the second item of the menu shown.
            press(SDLK_DOWN);
            frame(x, y);
            press(SDLK_RETURN);
            EXPECT_EQ(menuBar_.takeChosen(), c.expected.open == 0 ? 1 : 4098);
            for (int i = 0; i < 2; ++i) frame(GameX, GameY);
            EXPECT_EQ(shown(), Shown{}) << "closed again";
            frame(GameX + 5, GameY);
        }
    }
}
