#include "platform/sdl/FrameScaler.h"

#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SharpScale.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace qm::platform {

namespace {

// What lies around `dst` on an output `outW`x`outH`: above (the menu bar's
// rows included), below, left and right of it.
std::array<SDL_Rect, 4> bandsAround(const SDL_Rect& dst, int outW, int outH) {
    return {SDL_Rect{0, 0, outW, dst.y}, SDL_Rect{0, dst.y + dst.h, outW, outH - dst.y - dst.h},
            SDL_Rect{0, dst.y, dst.x, dst.h},
            SDL_Rect{dst.x + dst.w, dst.y, outW - dst.x - dst.w, dst.h}};
}

// Pixels SharpScale writes as they stand: 32 bits, red, green and blue in
// the ARGB places (the alpha, if any, mixes alike).
bool argbLike(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
}

}  // namespace

SDL_Rect FrameScaler::letterbox(int frameW, int frameH, int outW, int outH, int top) {
    const int areaH = std::max(outH - top, 1);
    const double scale =
        std::min(static_cast<double>(outW) / frameW, static_cast<double>(areaH) / frameH);
    SDL_Rect dst;
    dst.w = std::max(static_cast<int>(frameW * scale), 1);
    dst.h = std::max(static_cast<int>(frameH * scale), 1);
    dst.x = (outW - dst.w) / 2;
    dst.y = top + (areaH - dst.h) / 2;
    return dst;
}

void FrameScaler::show(SDL_Renderer* renderer, SDL_Texture* frame, int top) {
    int frameW = 0;
    int frameH = 0;
    SDL_QueryTexture(frame, nullptr, nullptr, &frameW, &frameH);
    SDL_SetRenderTarget(renderer, nullptr);
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const SDL_Rect dst = letterbox(frameW, frameH, outW, outH, top);
    if (!showInWindowPixels(renderer, frame, dst)) showThroughRenderer(renderer, frame, dst);
}

// The software renderer scales through SDL's generic blitters, pixel by pixel
// (a 3x window's stretch and clear took 15 ms); written here a whole-factor
// row is each pixel repeated and the rows that repeat are copied.
bool FrameScaler::showInWindowPixels(SDL_Renderer* renderer, SDL_Texture* frame,
                                     const SDL_Rect& dst) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (window == nullptr || !isSoftwareRenderer(renderer)) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || !argbLike(surface) || SDL_MUSTLOCK(surface)) return false;
    int frameW = 0;
    int frameH = 0;
    SDL_QueryTexture(frame, nullptr, nullptr, &frameW, &frameH);
    if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > surface->w || dst.y + dst.h > surface->h)
        return false;
    read_.resize(static_cast<std::size_t>(frameW) * static_cast<std::size_t>(frameH));
    // Reading the frame draws out what is queued for it; the window's own
    // queue is empty since its target was set.
    SDL_SetRenderTarget(renderer, frame);
    const int read =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read_.data(), frameW * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    if (read != 0) return false;
    const std::ptrdiff_t pitch = surface->pitch / 4;
    auto* origin = static_cast<std::uint32_t*>(surface->pixels) + dst.y * pitch + dst.x;
    sharpScale({read_.data(), frameW, frameH, frameW}, {origin, dst.w, dst.h, pitch});
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    for (const SDL_Rect& band : bandsAround(dst, surface->w, surface->h))
        if (band.w > 0 && band.h > 0) SDL_FillRect(surface, &band, black);
    return true;
}

void FrameScaler::showThroughRenderer(SDL_Renderer* renderer, SDL_Texture* frame,
                                      const SDL_Rect& dst) {
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const auto bands = bandsAround(dst, outW, outH);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderFillRects(renderer, bands.data(), static_cast<int>(bands.size()));
    int width = 0;
    int height = 0;
    SDL_QueryTexture(frame, nullptr, nullptr, &width, &height);
    // The smallest whole factor at or above the scale.
    const int factor = std::max((dst.w + width - 1) / width, 1);
    if (dst.w == factor * width && dst.h == factor * height) {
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
