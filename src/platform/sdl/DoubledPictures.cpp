#include "platform/sdl/DoubledPictures.h"

#include <algorithm>

namespace qm::platform {

namespace {

std::size_t doubledBytes(const SdlPicture& picture) {
    return static_cast<std::size_t>(picture.width) * 2 * static_cast<std::size_t>(picture.height) *
           2 * 4;
}

// The pixel format of what the renderer draws into now.
Uint32 frameFormat(SDL_Renderer* renderer) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
    } else if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
        format = SDL_GetWindowPixelFormat(window);
    }
    return SDL_BYTESPERPIXEL(format) == 4 ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

// The picture copied at twice its size into a new texture, with the
// renderer left drawing where it was and the picture's modes as they were.
SDL_Texture* makeDoubled(SDL_Renderer* renderer, SdlPicture& picture) {
    const Uint32 format =
        picture.opaque ? frameFormat(renderer) : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* doubled = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET,
                                             picture.width * 2, picture.height * 2);
    if (doubled == nullptr) return nullptr;
    SDL_Texture* const source = picture.texture;
    SDL_Texture* const target = SDL_GetRenderTarget(renderer);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureScaleMode(source, &scale);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);

    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const bool made = SDL_SetRenderTarget(renderer, doubled) == 0 &&
                      SDL_RenderCopy(renderer, source, nullptr, nullptr) == 0 &&
                      SDL_RenderFlush(renderer) == 0;
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureScaleMode(source, scale);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    if (!made) {
        SDL_DestroyTexture(doubled);
        return nullptr;
    }
    // Drawn as the picture is at full alpha in white: opaque ones unblended.
    SDL_SetTextureBlendMode(doubled, picture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(doubled, SDL_ScaleModeNearest);
    return doubled;
}

}  // namespace

SDL_Texture* DoubledPictures::of(const std::shared_ptr<SdlPicture>& picture) {
    SdlPicture& p = *picture;
    if (p.doubled != nullptr) {
        p.doubledUsed = frame_;
        return p.doubled;
    }
    const bool fits =
        static_cast<std::uint64_t>(p.width) * 2 * static_cast<std::uint64_t>(p.height) * 2 <=
        LargestPixels;
    if (!p.streamed && p.texture != nullptr && fits && p.doubledWanted != frame_) {
        p.doubledWanted = frame_;
        wanted_.push_back(picture);
    }
    return nullptr;
}

void DoubledPictures::endFrame(SDL_Renderer* renderer) {
    // Copies not drawn for a while go: the screen or level they served is over.
    for (const auto& weak : kept_) {
        const auto picture = weak.lock();
        if (picture && picture->doubledUsed + Unused < frame_) picture->dropDoubled();
    }
    std::erase_if(kept_, [](const auto& weak) {
        const auto picture = weak.lock();
        return !picture || picture->doubled == nullptr;
    });
    // One copy at most is made between two frames, the first one wanted
    // that there is room for, so the time it takes comes out of the wait for
    // the next frame.
    for (const auto& weak : wanted_) {
        const auto picture = weak.lock();
        if (!picture || picture->doubled != nullptr || picture->texture == nullptr ||
            !makeRoom(doubledBytes(*picture)))
            continue;
        picture->doubled = makeDoubled(renderer, *picture);
        if (picture->doubled != nullptr) {
            picture->doubledUsed = frame_;
            kept_.push_back(picture);
        }
        break;
    }
    wanted_.clear();
    ++frame_;
}

std::size_t DoubledPictures::bytes() const {
    std::size_t total = 0;
    for (const auto& weak : kept_) {
        if (auto picture = weak.lock(); picture && picture->doubled != nullptr)
            total += doubledBytes(*picture);
    }
    return total;
}

bool DoubledPictures::makeRoom(std::size_t bytes) {
    if (bytes > budget_) return false;
    std::size_t held = this->bytes();
    while (held + bytes > budget_) {
        auto oldest = kept_.end();
        std::uint64_t oldestUse = frame_;
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            const auto picture = it->lock();
            if (picture && picture->doubledUsed < oldestUse) {
                oldestUse = picture->doubledUsed;
                oldest = it;
            }
        }
        if (oldest == kept_.end()) return false;  // all drawn in the last frame
        const auto picture = oldest->lock();
        held -= doubledBytes(*picture);
        picture->dropDoubled();
        kept_.erase(oldest);
    }
    return true;
}

}  // namespace qm::platform
