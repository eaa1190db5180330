#include "platform/sdl/MenuBar.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <SDL_keycode.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>

namespace qm::platform {

namespace {

char lowerKey(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool isKeyChar(char16_t c) { return c < 0x80 && std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The access key a key code stands for: a letter or digit, 0 for any other key.
char accessKeyOf(int sym) {
    if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9))
        return static_cast<char>(sym);
    return 0;
}

// The index of the first entry whose access key is `key`, or -1.
int findKey(const Menu& menu, char key) {
    if (key == 0) return -1;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        if (MenuBar::parse(menu.items[i].label).key == key) return static_cast<int>(i);
    }
    return -1;
}

int count(const Menu& menu) { return static_cast<int>(menu.items.size()); }

// Where the text of the next item will start, and the list it is drawn into.
// Taken before the item is drawn: once a menu opens, the current window is its
// popup, no longer the bar.
struct TextSpot {
    ImDrawList* list;
    ImVec2 pos;
};

TextSpot nextTextSpot(float indent) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    return {window->DrawList, ImVec2(window->DC.CursorPos.x + indent,
                                     window->DC.CursorPos.y + window->DC.CurrLineTextBaseOffset)};
}

// Keeps the pointer from the GUI while it lives, then puts it back.
class PointerHidden {
public:
    explicit PointerHidden(bool hide) : saved_(ImGui::GetIO().MousePos), hide_(hide) {
        if (hide_) ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    }
    ~PointerHidden() {
        if (hide_) ImGui::GetIO().MousePos = saved_;
    }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;

private:
    ImVec2 saved_;
    bool hide_;
};

void underline(const MenuBar::Label& label, const TextSpot& spot) {
    if (label.key == 0) return;
    const char* text = label.text.c_str();
    const float before = ImGui::CalcTextSize(text, text + label.keyAt).x;
    const float width = ImGui::CalcTextSize(text + label.keyAt, text + label.keyAt + 1).x;
    const float y = spot.pos.y + ImGui::GetFontSize();
    spot.list->AddLine(ImVec2(spot.pos.x + before, y), ImVec2(spot.pos.x + before + width, y),
                       ImGui::GetColorU32(ImGuiCol_Text));
}

}  // namespace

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
        if (out.key == 0 && isKeyChar(label[i + 1])) {
            out.key = lowerKey(static_cast<char>(label[i + 1]));
            out.keyAt = toUtf8(plain).size();
        }
    }
    // A label that marks no key ("A&") is reached by its first letter or digit,
    // as desktop menus do.
    if (out.key == 0) {
        const auto first = std::find_if(plain.begin(), plain.end(), isKeyChar);
        if (first != plain.end()) {
            out.key = lowerKey(static_cast<char>(*first));
            out.keyAt = toUtf8(std::u16string(plain.begin(), first)).size();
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

bool MenuBar::key(const Menu& bar, int sym, bool alt, bool down, bool repeat) {
    const bool altKey = sym == SDLK_LALT || sym == SDLK_RALT;
    if (!down) {
        // Alt pressed and released alone closes an open menu.
        if (altKey && altAlone_ && isOpen()) close();
        if (altKey) altAlone_ = false;
        return false;
    }
    if (altKey) {
        if (!repeat) altAlone_ = true;
        return isOpen();
    }
    // The repeats of a key held from before are no other key: Alt stays alone.
    if (!repeat) altAlone_ = false;
    if (sym == SDLK_F10 && (!f10IsAButton_ || isOpen())) {
        if (repeat) return true;
        if (isOpen())
            close();
        else
            open(bar, 0);
        return true;
    }
    if (alt && !repeat && menuKey(bar, sym)) return true;
    if (!isOpen()) return false;
    const int menus = count(bar);
    if (open_ >= menus) {  // the window was given another bar meanwhile
        close();
        return false;
    }
    const Menu* popup = bar.items[static_cast<std::size_t>(open_)].popup.get();
    const int items = popup != nullptr ? count(*popup) : 0;
    switch (sym) {
    case SDLK_ESCAPE:
        close();
        break;
    case SDLK_LEFT:
        open(bar, (open_ + menus - 1) % menus);
        break;
    case SDLK_RIGHT:
        open(bar, (open_ + 1) % menus);
        break;
    case SDLK_UP:
        if (items > 0) lit_ = lit_ <= 0 ? items - 1 : lit_ - 1;
        break;
    case SDLK_DOWN:
        if (items > 0) lit_ = (lit_ + 1) % items;
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (!repeat && lit_ >= 0 && lit_ < items) {
            chosen_ = popup->items[static_cast<std::size_t>(lit_)].id;
            close();
        }
        break;
    default:
        if (!repeat) itemKey(bar, sym);
        break;
    }
    return true;  // every other key pressed while a menu is open is the menu's
}

bool MenuBar::menuKey(const Menu& bar, int sym) {
    const int index = findKey(bar, accessKeyOf(sym));
    if (index < 0) return false;
    open(bar, index);
    return true;
}

bool MenuBar::itemKey(const Menu& bar, int sym) {
    const Menu* popup = bar.items[static_cast<std::size_t>(open_)].popup.get();
    const int index = popup != nullptr ? findKey(*popup, accessKeyOf(sym)) : -1;
    if (index < 0) return false;
    chosen_ = popup->items[static_cast<std::size_t>(index)].id;
    close();
    return true;
}

void MenuBar::open(const Menu& bar, int index) {
    if (index < 0 || index >= count(bar)) return;
    open_ = index;
    const Menu* popup = bar.items[static_cast<std::size_t>(index)].popup.get();
    lit_ = popup != nullptr && !popup->items.empty()
               ? 0
               : -1;  // opened from the keyboard: the first item is lit
    toGui_ = true;
    pointerAtRest_ = true;
}

void MenuBar::close() {
    open_ = -1;
    lit_ = -1;
    toGui_ = true;
    pointerAtRest_ = true;
}

Int MenuBar::takeChosen() {
    const Int id = chosen_;
    chosen_ = 0;
    return id;
}

Int MenuBar::draw(const Menu& bar) {
    // What the keyboard changed since the last frame is put to the GUI first.
    const bool fromKeys = toGui_;
    toGui_ = false;
    if (fromKeys && ImGui::GetCurrentContext()->OpenPopupStack.Size > 0)
        ImGui::ClosePopupToLevel(0, true);
    const ImGuiIO& io = ImGui::GetIO();
    if (io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f || ImGui::IsAnyMouseDown())
        pointerAtRest_ = false;
    const PointerHidden hidden(pointerAtRest_);
    if (!ImGui::BeginMainMenuBar()) return 0;
    Int clicked = 0;
    int shown = -1;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    for (std::size_t i = 0; i < bar.items.size(); ++i) {
        const Menu::Item& item = bar.items[i];
        const Label label = parse(item.label);
        const bool mine = static_cast<int>(i) == open_;
        ImGui::PushID(static_cast<int>(i));
        if (fromKeys && mine) ImGui::OpenPopup(label.text.c_str());
        const TextSpot spot = nextTextSpot(std::floor(spacing * 0.5f));
        const bool opened = ImGui::BeginMenu(label.text.c_str());
        underline(label, spot);
        if (opened) {
            if (shown < 0) shown = static_cast<int>(i);
            if (item.popup) clicked = std::max(clicked, drawPopup(*item.popup, mine));
            ImGui::EndMenu();
        }
        ImGui::PopID();
    }
    ImGui::EndMainMenuBar();
    // The mouse opened, switched or closed a menu. (A change the keyboard made
    // this frame shows from the next one.)
    if (!fromKeys && shown != open_) {
        open_ = shown;
        lit_ = -1;
    }
    if (clicked != 0) close();
    return clicked;
}

Int MenuBar::drawPopup(const Menu& popup, bool lit) {
    Int chosen = 0;
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouseMoved = io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f;
    for (std::size_t i = 0; i < popup.items.size(); ++i) {
        const Menu::Item& item = popup.items[i];
        const Label label = parse(item.label);
        const bool isLit = lit && static_cast<int>(i) == lit_;
        ImGui::PushID(static_cast<int>(i));
        const TextSpot spot = nextTextSpot(0.0f);
        // The lit item looks like one under the mouse.
        if (isLit)
            ImGui::PushStyleColor(ImGuiCol_Header,
                                  ImGui::GetStyleColorVec4(ImGuiCol_HeaderHovered));
        const bool picked = ImGui::Selectable(label.text.c_str(), isLit,
                                              ImGuiSelectableFlags_SelectOnRelease |
                                                  ImGuiSelectableFlags_SetNavIdOnHover);
        if (isLit) ImGui::PopStyleColor();
        underline(label, spot);
        // The mouse lights what it moves over; resting, it leaves the keys be.
        if (lit && mouseMoved && ImGui::IsItemHovered()) lit_ = static_cast<int>(i);
        if (picked && chosen == 0) chosen = item.id;
        ImGui::PopID();
    }
    return chosen;
}

}  // namespace qm::platform
