/*
 * Shows a notice as a centred ImGui modal popup with one OK button. drawNotice lays the box out
 * for one frame and reports a click; NoticeBox::draw drops the held notice once clicked, and
 * NoticeBox::wait holds a notice, pumps SDL events and calls present until it is dismissed or
 * gone() turns true.
 */
#include "platform/sdl/DrawnNotice.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

namespace qm::platform {

bool drawNotice(const DrawnNotice& notice, float width, float height) {
    // The fixed id keeps one box however the caption reads.
    const std::string title = notice.caption + "###notice";
    ImGui::OpenPopup(title.c_str());
    ImGui::SetNextWindowPos(ImVec2(width * 0.5f, height * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    // With the auto-resize flag, the box is at least 240 pixels wide and at most 80% of the area:
    // 1024 by 768 on a 1280 by 960 window.
    ImGui::SetNextWindowSizeConstraints(ImVec2(240.0f, 0.0f), ImVec2(width * 0.8f, height * 0.8f));
    bool clicked = false;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse;
    if (ImGui::BeginPopupModal(title.c_str(), nullptr, flags)) {
        ImGui::PushTextWrapPos(width * 0.75f);
        if (notice.error) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.75f, 0.7f, 1.0f));
        ImGui::TextUnformatted(notice.text.c_str());
        if (notice.error) ImGui::PopStyleColor();
        ImGui::PopTextWrapPos();
        ImGui::Spacing();
        const float button = 96.0f;
        // Centres the button: in a 400-pixel box it starts at x 152.
        ImGui::SetCursorPosX((ImGui::GetWindowWidth() - button) * 0.5f);
        clicked = ImGui::Button("OK", ImVec2(button, 0.0f));
        ImGui::EndPopup();
    }
    return clicked;
}

void NoticeBox::draw(float width, float height) {
    if (notice_ && drawNotice(*notice_, width, height)) notice_.reset();
}

void NoticeBox::wait(DrawnNotice notice, bool& quit, const std::function<bool()>& gone,
                     const std::function<void()>& present) {
    notice_ = std::move(notice);
    while (notice_ && !gone()) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            ImGui_ImplSDL2_ProcessEvent(&event);
            // A close only sets quit; the loop goes on until the notice is dismissed or gone()
            // turns true.
            if (event.type == SDL_QUIT ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
                quit = true;
            // Only a fresh press of Enter, Escape or Space dismisses the notice, not a key repeat.
            const SDL_Keycode sym = event.key.keysym.sym;
            if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                (sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_ESCAPE ||
                 sym == SDLK_SPACE))
                notice_.reset();
        }
        if (notice_) present();
    }
    notice_.reset();
}

}  // namespace qm::platform
