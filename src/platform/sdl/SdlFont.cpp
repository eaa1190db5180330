/*
 * Opens a system font face through SDL_ttf and draws one line of text with it. open looks the face
 * up with findSystemFont and opens that file's face index, then sets bold and italic; with no file
 * found the font stays null. draw renders the text as UTF-8 to a surface, makes a texture of it
 * and copies it at its own size. The weak alive handle decides whether the destructor may still
 * close the font.
 */
#include "platform/sdl/SdlFont.h"

#include "platform/sdl/SystemFont.h"

#include <algorithm>
#include <utility>

namespace qm::platform {

namespace {

// Picks one byte of a packed colour, e.g. shift 8 of 0x80FF4020 gives 0x40.
Uint8 channel(Colour c, int shift) { return static_cast<Uint8>((c >> shift) & 0xFF); }

}  // namespace

SdlFont::~SdlFont() {
    if (font != nullptr && !alive.expired()) TTF_CloseFont(font);
}

std::shared_ptr<SdlFont> SdlFont::open(const std::u16string& face, Int size, bool bold, bool italic,
                                       bool antialias, std::weak_ptr<int> alive) {
    auto font = std::make_shared<SdlFont>();
    font->face = face;
    font->size = size;
    font->antialias = antialias;
    font->alive = std::move(alive);
    const FontFile file = findSystemFont(toUtf8(face));
    if (!file.path.empty()) {
        // A size of 0 or below is opened as 1.
        font->font = TTF_OpenFontIndex(file.path.c_str(), static_cast<int>(std::max<Int>(size, 1)),
                                       file.index);
    }
    if (font->font != nullptr) {
        TTF_SetFontStyle(font->font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    }
    return font;
}

void SdlFont::draw(SDL_Renderer* renderer, double x, double y, const std::u16string& text,
                   Colour colour) const {
    // Alpha stays 255 here; the colour's top byte is applied to the texture below instead.
    const SDL_Color c{channel(colour, 16), channel(colour, 8), channel(colour, 0), 255};
    const std::string utf8 = toUtf8(text);
    SDL_Surface* surface = antialias ? TTF_RenderUTF8_Blended(font, utf8.c_str(), c)
                                     : TTF_RenderUTF8_Solid(font, utf8.c_str(), c);
    // Rendering can fail, and then nothing is drawn.
    if (surface == nullptr) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, channel(colour, 24));
        const SDL_FRect dst{static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(surface->w), static_cast<float>(surface->h)};
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
}

}  // namespace qm::platform
