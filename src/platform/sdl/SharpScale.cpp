#include "platform/sdl/SharpScale.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qm::platform {

namespace {

// Where one target pixel reads: `weight` 256ths of `next`, the rest of `from`.
struct Tap {
    int from = 0;
    int next = 0;
    std::uint32_t weight = 0;
    bool operator==(const Tap&) const = default;
};

// The taps along one axis. The centre of target pixel i lies at
// (i + 0.5) * enlarged / target - 0.5 in the picture enlarged by whole pixels;
// it mixes two of those, which are one source pixel unless it sits on a seam.
std::vector<Tap> tapsAlong(int source, int target) {
    const std::int64_t factor = target > source ? (target + source - 1) / source : 1;
    const std::int64_t enlarged = source * factor;
    std::vector<Tap> taps(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        // In 65536ths of an enlarged pixel.
        std::int64_t at = (2 * i + 1) * enlarged * 65536 / (2 * std::int64_t{target}) - 32768;
        at = std::clamp<std::int64_t>(at, 0, (enlarged - 1) * 65536);
        const std::int64_t pixel = at >> 16;
        Tap& tap = taps[static_cast<std::size_t>(i)];
        tap.from = static_cast<int>(pixel / factor);
        tap.next = static_cast<int>(std::min(pixel + 1, enlarged - 1) / factor);
        const auto weight = static_cast<std::uint32_t>(((at & 0xFFFF) + 128) >> 8);
        if (tap.next == tap.from || weight == 0)
            tap.next = tap.from;
        else if (weight >= 256)
            tap.from = tap.next;
        else
            tap.weight = weight;
    }
    return taps;
}

// `weight` 256ths of b, the rest of a, each of the four channels.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t rb = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const std::uint32_t ag =
        (((a >> 8) & 0xFF00FFu) * keep + ((b >> 8) & 0xFF00FFu) * weight) & 0xFF00FF00u;
    return rb | ag;
}

const std::uint32_t* rowOf(const PixelBlock& block, int y) {
    return block.pixels + static_cast<std::ptrdiff_t>(y) * block.pitch;
}

// One target row from one source row (already mixed from two if need be).
void scaleRow(const std::uint32_t* line, const std::vector<Tap>& taps, int sourceWidth,
              std::uint32_t* out) {
    const auto width = static_cast<int>(taps.size());
    if (width % sourceWidth == 0) {  // a whole factor: each pixel repeated
        const int factor = width / sourceWidth;
        for (int x = 0; x < sourceWidth; ++x)
            for (int k = 0; k < factor; ++k) *out++ = line[x];
        return;
    }
    for (const Tap& tap : taps)
        *out++ = tap.weight == 0 ? line[tap.from] : mix(line[tap.from], line[tap.next], tap.weight);
}

}  // namespace

void sharpScale(const PixelBlock& from, const PixelBlock& to) {
    if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) return;
    const std::vector<Tap> columns = tapsAlong(from.width, to.width);
    const std::vector<Tap> rows = tapsAlong(from.height, to.height);
    std::vector<std::uint32_t> mixed(static_cast<std::size_t>(from.width));
    const std::size_t rowBytes = static_cast<std::size_t>(to.width) * sizeof(std::uint32_t);
    for (int y = 0; y < to.height; ++y) {
        std::uint32_t* out = to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch;
        const Tap& tap = rows[static_cast<std::size_t>(y)];
        // Rows that read the same source rows alike are the same: copied.
        if (y > 0 && tap == rows[static_cast<std::size_t>(y) - 1]) {
            std::memcpy(out, out - to.pitch, rowBytes);
            continue;
        }
        const std::uint32_t* line = rowOf(from, tap.from);
        if (tap.weight != 0) {
            const std::uint32_t* next = rowOf(from, tap.next);
            for (int x = 0; x < from.width; ++x)
                mixed[static_cast<std::size_t>(x)] = mix(line[x], next[x], tap.weight);
            line = mixed.data();
        }
        scaleRow(line, columns, from.width, out);
    }
}

}  // namespace qm::platform
