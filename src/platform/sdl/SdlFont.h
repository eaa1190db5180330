// A system font opened through SDL_ttf for the game's menus and notices, and
// the drawing of one line with it. Made by the backend, held by the game.
#pragma once

#include "platform/platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

namespace qm::platform {

struct SdlFont : Font {
    TTF_Font* font = nullptr;  // null when no font is installed at all: draws nothing
    bool antialias = true;
    std::weak_ptr<int> alive;  // SDL_ttf's life: the font closes only while it lives
    ~SdlFont() override;

    // Never fails: without any usable face the font simply draws nothing.
    static std::shared_ptr<SdlFont> open(const std::u16string& face, Int size, bool bold,
                                         bool italic, bool antialias, std::weak_ptr<int> alive);
    // Draws `text` with its top left at x, y.
    void draw(SDL_Renderer* renderer, double x, double y, const std::u16string& text,
              Colour colour) const;
};

}  // namespace qm::platform
