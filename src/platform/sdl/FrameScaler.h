// Puts the game's frame (a 1280x960 render target) onto a window of any size.
// The frame keeps its shape, as large as the client area below the menu bar
// holds, black bands filling the rest. Pixel art stays sharp: the frame is
// scaled as if enlarged by whole pixels to the smallest whole factor at or
// above the window's scale and from there reduced smoothly, so an edge blends
// over one pixel at most; a whole factor is exact, a reduction smooth. On the
// software renderer this is done in the window's own pixels (SharpScale),
// elsewhere through an enlarged copy. Owned by the backend, which calls
// release() before its renderer goes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace qm::platform {

class FrameScaler {
public:
    FrameScaler() = default;
    FrameScaler(const FrameScaler&) = delete;
    FrameScaler& operator=(const FrameScaler&) = delete;

    // Where a frame of `frameW`x`frameH` stands on an output of `outW`x`outH`
    // whose top `top` rows the menu bar takes: as large as fits with its
    // shape kept, centred.
    static SDL_Rect letterbox(int frameW, int frameH, int outW, int outH, int top);

    // Shows `frame` on the window (the renderer's default target, made the
    // target here): scaled into its letterbox, the bands around it and the
    // rows under the menu bar black. The rest of the window is not touched.
    void show(SDL_Renderer* renderer, SDL_Texture* frame, int top);
    // Frees the copies; the renderer must still live.
    void release();

private:
    // Into the window's pixels, when the software renderer draws there in a
    // form SharpScale writes; false when it does not.
    bool showInWindowPixels(SDL_Renderer* renderer, SDL_Texture* frame, const SDL_Rect& dst);
    void showThroughRenderer(SDL_Renderer* renderer, SDL_Texture* frame, const SDL_Rect& dst);
    // The frame enlarged `factor` times, made when first needed.
    SDL_Texture* enlarged(SDL_Renderer* renderer, SDL_Texture* frame, int factor);

    SDL_Texture* enlarged_ = nullptr;
    int factor_ = 0;
    std::vector<std::uint32_t> read_;  // the frame read back from the software renderer
};

}  // namespace qm::platform
