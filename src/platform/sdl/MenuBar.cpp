#include "platform/sdl/MenuBar.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <SDL_scancode.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace qm::platform {

namespace {

char lowerKey(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool letterPressed(char key) {
    if (key >= 'a' && key <= 'z') return ImGui::IsKeyPressed(SDL_SCANCODE_A + (key - 'a'), false);
    if (key >= '1' && key <= '9') return ImGui::IsKeyPressed(SDL_SCANCODE_1 + (key - '1'), false);
    return false;
}

// Where the text of the next item will start, and the list it is drawn into.
// Taken before the item is drawn: once a menu opens, the current window is its
// popup, no longer the bar.
struct TextSpot {
    ImDrawList* list;
    ImVec2 pos;
};

TextSpot nextTextSpot(float indent) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    return {window->DrawList,
            ImVec2(window->DC.CursorPos.x + indent, window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset)};
}

void underline(const MenuBar::Label& label, const TextSpot& spot) {
    if (label.key == 0) return;
    const char* text = label.text.c_str();
    const float before = ImGui::CalcTextSize(text, text + label.keyAt).x;
    const float width = ImGui::CalcTextSize(text + label.keyAt, text + label.keyAt + 1).x;
    const float y = spot.pos.y + ImGui::GetFontSize();
    spot.list->AddLine(ImVec2(spot.pos.x + before, y), ImVec2(spot.pos.x + before + width, y),
                       ImGui::GetColorU32(ImGuiCol_Text));
}

} // namespace

MenuBar::Label MenuBar::parse(const std::u16string& label) {
    Label out;
    std::u16string plain;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] != u'&') {
            plain.push_back(label[i]);
            continue;
        }
        if (i + 1 == label.size()) continue;  // a trailing "&" marks nothing
        if (label[i + 1] == u'&') {           // "&&" is a literal "&"
            plain.push_back(u'&');
            ++i;
            continue;
        }
        if (out.key == 0 && label[i + 1] < 0x80) {
            out.key = lowerKey(static_cast<char>(label[i + 1]));
            out.keyAt = toUtf8(plain).size();
        }
    }
    out.text = toUtf8(plain);
    return out;
}

int MenuBar::height() {
    ImGuiIO& io = ImGui::GetIO();
    if (!io.Fonts->IsBuilt()) {
        unsigned char* pixels = nullptr;
        int w = 0;
        int h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    const ImGuiStyle& style = ImGui::GetStyle();
    const float font = io.Fonts->Fonts.empty() ? 13.0f : io.Fonts->Fonts[0]->FontSize;
    const float offset = std::max(style.DisplaySafeAreaPadding.y - style.FramePadding.y, 0.0f);
    return static_cast<int>(std::ceil(font + style.FramePadding.y * 2.0f + offset));
}

Int MenuBar::draw(const Menu& bar) {
    Int chosen = 0;
    open_ = false;
    if (!ImGui::BeginMainMenuBar()) return 0;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    for (std::size_t i = 0; i < bar.items.size(); ++i) {
        const Menu::Item& item = bar.items[i];
        const Label label = parse(item.label);
        ImGui::PushID(static_cast<int>(i));
        if (openRequest_ != 0 && label.key == openRequest_) ImGui::OpenPopup(label.text.c_str());
        const TextSpot spot = nextTextSpot(std::floor(spacing * 0.5f));
        const bool opened = ImGui::BeginMenu(label.text.c_str());
        underline(label, spot);
        if (opened) {
            open_ = true;
            if (item.popup) chosen = std::max(chosen, drawPopup(*item.popup));
            ImGui::EndMenu();
        }
        ImGui::PopID();
    }
    openRequest_ = 0;
    ImGui::EndMainMenuBar();
    // A choice closes the menu: the handler that runs next (a key wait, say)
    // must get the keys.
    if (chosen != 0) open_ = false;
    return chosen;
}

Int MenuBar::drawPopup(const Menu& popup) {
    Int chosen = 0;
    for (std::size_t i = 0; i < popup.items.size(); ++i) {
        const Menu::Item& item = popup.items[i];
        const Label label = parse(item.label);
        ImGui::PushID(static_cast<int>(i));
        const TextSpot spot = nextTextSpot(0.0f);
        bool picked = ImGui::MenuItem(label.text.c_str());
        underline(label, spot);
        if (!picked && label.key != 0 && letterPressed(label.key)) {
            picked = true;
            ImGui::CloseCurrentPopup();
        }
        if (picked && chosen == 0) chosen = item.id;
        ImGui::PopID();
    }
    return chosen;
}

} // namespace qm::platform
