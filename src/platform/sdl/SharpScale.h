// Scales pixel art to any size in memory, keeping its edges sharp: as if it
// were enlarged by whole pixels to the smallest whole factor at or above the
// target and from there reduced smoothly, so an edge blends over one pixel at
// most. Whole factors come out exact, reductions smooth (bilinear). The
// software renderer's frames are scaled so into the window's own pixels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qm::platform {

// 32-bit pixels (ARGB or XRGB, each channel mixed alike), rows `pitch` pixels apart.
struct PixelBlock {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t pitch = 0;
};

// Fills the whole of `to` with `from` scaled to its size; the two must not overlap.
void sharpScale(const PixelBlock& from, const PixelBlock& to);

}  // namespace qm::platform
