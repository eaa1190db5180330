#include "platform/sdl/FrameScaler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace qm::platform {

void FrameScaler::copy(SDL_Renderer* renderer, SDL_Texture* frame, const SDL_Rect& dst) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(frame, nullptr, nullptr, &width, &height);
    const int factor = std::min(dst.w / width, dst.h / height);
    if (factor >= 1 && dst.w == factor * width && dst.h == factor * height) {
        SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer, frame, nullptr, &dst);
        return;
    }
    SDL_Texture* source = factor >= 2 ? enlarged(renderer, frame, factor) : frame;
    SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer, source, nullptr, &dst);
}

SDL_Texture* FrameScaler::enlarged(SDL_Renderer* renderer, SDL_Texture* frame, int factor) {
    int width = 0;
    int height = 0;
    SDL_QueryTexture(frame, nullptr, nullptr, &width, &height);
    if (factor != factor_) {
        release();
        enlarged_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      width * factor, height * factor);
        if (enlarged_ == nullptr)
            throw std::runtime_error(std::string("cannot enlarge the frame: ") + SDL_GetError());
        factor_ = factor;
    }
    SDL_Texture* const window = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, enlarged_);
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, frame, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, window);
    return enlarged_;
}

void FrameScaler::release() {
    if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
    enlarged_ = nullptr;
    factor_ = 0;
}

}  // namespace qm::platform
