// Copies of pictures at twice their size, for SDL's software renderer. The
// game's art is drawn at twice its size, and a scaled copy goes through the
// renderer's generic blitter, pixel by pixel, where a copy at the frame's own
// size goes through its fast ones (bench/README.md has the figures). A copy
// is made by the renderer itself (its nearest sampling at exactly twice the
// size, the very pixels a scaled draw puts on screen) after a frame that drew
// the picture so, in the time that frame waits for its deadline, and kept
// within a budget while it is drawn: the least recently drawn go first to
// make room, and any not drawn for two seconds go.
#pragma once

#include "platform/sdl/SdlPicture.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qm::platform {

class DoubledPictures {
public:
    static constexpr std::size_t Budget = 24u << 20;
    // Frames a copy is kept without being drawn.
    static constexpr std::uint64_t Unused = 120;
    // Pictures larger than this at twice their size (the opening's strips,
    // the clear and game-over sheets) are not doubled: only part of one
    // shows at a time.
    static constexpr std::uint64_t LargestPixels =
        static_cast<std::uint64_t>(ScreenWidth) * static_cast<std::uint64_t>(ScreenHeight);

    explicit DoubledPictures(std::size_t budget = Budget) : budget_(budget) {}

    // The picture at twice its size, or null when there is no copy yet (one
    // is wanted then, if the picture is to be doubled) and the draw scales
    // the picture itself.
    SDL_Texture* of(const std::shared_ptr<SdlPicture>& picture);
    // The frame under way is out: copies not drawn for a while go, and the
    // first picture wanted in it is doubled, if it fits the budget. An opaque
    // picture is doubled into the pixel format the renderer draws into, so
    // it is copied as it stands. The renderer is left drawing where it was.
    void endFrame(SDL_Renderer* renderer);
    // The bytes the copies kept hold.
    std::size_t bytes() const;

private:
    bool makeRoom(std::size_t bytes);

    std::size_t budget_;
    std::uint64_t frame_ = 1;
    std::vector<std::weak_ptr<SdlPicture>> kept_;
    std::vector<std::weak_ptr<SdlPicture>> wanted_;  // in the frame under way, in order
};

}  // namespace qm::platform
