// Puts the game's frame (a 1280x960 render target) onto a window of any size.
// Pixel art stays sharp: a whole-number enlargement is drawn with nearest
// sampling; any other enlargement is drawn nearest to the largest whole factor
// that fits and from there smoothly to the window, so only the seams between
// the enlarged pixels are blended; a reduction is smooth. Owned by the
// backend, which calls release() before its renderer goes.
#pragma once

#include <SDL.h>

namespace qm::platform {

class FrameScaler {
public:
    FrameScaler() = default;
    FrameScaler(const FrameScaler&) = delete;
    FrameScaler& operator=(const FrameScaler&) = delete;

    // Copies `frame` into `dst` on the window (the renderer's default target).
    void copy(SDL_Renderer* renderer, SDL_Texture* frame, const SDL_Rect& dst);
    // Frees the enlarged copy; the renderer must still live.
    void release();

private:
    // The frame enlarged `factor` times, made when first needed.
    SDL_Texture* enlarged(SDL_Renderer* renderer, SDL_Texture* frame, int factor);

    SDL_Texture* enlarged_ = nullptr;
    int factor_ = 0;
};

}  // namespace qm::platform
