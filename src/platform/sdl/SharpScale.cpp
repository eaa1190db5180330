#include "platform/sdl/SharpScale.h"

#include <algorithm>
#include <array>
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

// Source rows scaled across, two at a time: a row between two source rows is
// mixed from theirs, which the rows before and after it often show as they stand.
class ScaledRows {
public:
    ScaledRows(const PixelBlock& from, int width)
        : from_(from), columns_(tapsAlong(from.width, width)) {
        for (auto& row : spare_) row.resize(static_cast<std::size_t>(width));
    }
    // Source row `y` scaled across into `out` (a row of the target, which
    // keeps it from then on).
    void scaleInto(int y, std::uint32_t* out) {
        Held& held = held_[static_cast<std::size_t>(y & 1)];
        if (held.y == y) {
            std::memcpy(out, held.pixels, columns_.size() * sizeof(std::uint32_t));
        } else {
            scaleRow(rowOf(from_, y), columns_, from_.width, out);
            held = {y, out};
        }
    }
    // Source row `y` scaled across, kept until the next row of its parity.
    const std::uint32_t* scaled(int y) {
        const auto slot = static_cast<std::size_t>(y & 1);
        if (held_[slot].y != y) {
            scaleRow(rowOf(from_, y), columns_, from_.width, spare_[slot].data());
            held_[slot] = {y, spare_[slot].data()};
        }
        return held_[slot].pixels;
    }

private:
    struct Held {
        int y = -1;
        const std::uint32_t* pixels = nullptr;
    };
    const PixelBlock& from_;
    std::vector<Tap> columns_;
    std::array<std::vector<std::uint32_t>, 2> spare_;
    std::array<Held, 2> held_;  // by the row's parity
};

}  // namespace

void sharpScale(const PixelBlock& from, const PixelBlock& to) {
    if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0) return;
    const std::vector<Tap> rows = tapsAlong(from.height, to.height);
    ScaledRows across(from, to.width);
    const std::size_t rowBytes = static_cast<std::size_t>(to.width) * sizeof(std::uint32_t);
    for (int y = 0; y < to.height; ++y) {
        std::uint32_t* out = to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch;
        const Tap& tap = rows[static_cast<std::size_t>(y)];
        if (y > 0 && tap == rows[static_cast<std::size_t>(y) - 1]) {
            std::memcpy(out, out - to.pitch, rowBytes);
        } else if (tap.weight == 0) {
            across.scaleInto(tap.from, out);
        } else {
            const std::uint32_t* upper = across.scaled(tap.from);
            const std::uint32_t* lower = across.scaled(tap.next);
            for (int x = 0; x < to.width; ++x) out[x] = mix(upper[x], lower[x], tap.weight);
        }
    }
}

}  // namespace qm::platform
