#include "pictures/OpeningPace.h"

#include "pictures/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace qm::resgen {

namespace {

constexpr int W = 640, H = 480, Pictures = 159;

bool moved(Argb a, Argb b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 24)
            return true;
    return false;
}

// The film's pictures, read once; they are opaque, so their pixels are read
// straight from the surfaces.
class Film {
public:
    explicit Film(const std::string& resDir) {
        for (int s = 0; s < 16; ++s)
            sheets_.push_back(Canvas::loadPng(resDir + "/op" + std::to_string(s) + ".png"));
    }
    Argb operator()(int picture, int x, int y) const {
        cairo_surface_t* surface = sheets_[static_cast<std::size_t>(picture / 10)].surface();
        const unsigned char* row =
            cairo_image_surface_get_data(surface) +
            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const Argb*>(row)[W * (picture % 10) + x];
    }

private:
    std::vector<Canvas> sheets_;
};

// The film under resDir, read once for both measures.
const Film& film(const std::string& resDir) {
    static std::unique_ptr<Film> read;
    static std::string readFrom;
    if (!read || readFrom != resDir) {
        read = std::make_unique<Film>(resDir);
        readFrom = resDir;
    }
    return *read;
}

// Whether the 16 x 16 patch at (x0, y0) of a picture reads as art enlarged: edges
// at `ScaleBoundaries` boundaries or more across and down, and nearly all of each on
// boundaries of one parity. (Counting boundaries, not edge pixels, keeps the long
// straight edge of a frame or a grid from reading as enlarged art.)
bool enlarged(const Film& pixel, int p, int x0, int y0) {
    int across[16] = {}, down[16] = {};
    for (int y = y0; y < y0 + 16; ++y)
        for (int x = x0; x < x0 + 16; ++x) {
            if (x > 0 && moved(pixel(p, x, y), pixel(p, x - 1, y))) ++across[x - x0];
            if (y > 0 && moved(pixel(p, x, y), pixel(p, x, y - 1))) ++down[y - y0];
        }
    const auto oneSided = [](const int(&edges)[16]) {
        int boundaries[2] = {0, 0}, pixels[2] = {0, 0};
        for (int k = 0; k < 16; ++k) {
            pixels[k % 2] += edges[k];
            if (edges[k] >= 2) ++boundaries[k % 2];
        }
        const int all = pixels[0] + pixels[1];
        return boundaries[0] + boundaries[1] >= ScaleBoundaries && all > 0 &&
               std::max(pixels[0], pixels[1]) >= ScaleShare * all;
    };
    return oneSided(across) && oneSided(down);
}

}  // namespace

OpeningScale measureOpeningScale(const std::string& resDir) {
    const Film& pixel = film(resDir);
    OpeningScale scale;
    for (int p = 0; p < Pictures; ++p) {
        int count = 0;
        for (int y = 0; y < H; y += 16)
            for (int x = 0; x < W; x += 16) count += enlarged(pixel, p, x, y);
        if (count > scale.mostEnlarged) scale = {count, p};
    }
    return scale;
}

OpeningPace measureOpeningPace(const std::string& resDir) {
    const Film& pixel = film(resDir);
    OpeningPace pace;
    int run = 0;
    for (int p = 1; p < Pictures; ++p) {
        long changed = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) changed += moved(pixel(p, x, y), pixel(p - 1, x, y));
        const bool still = changed < StillChange * W * H;
        pace.stillChanges += still;
        const bool counted = still && p >= PaceFrom && p <= PaceTo;
        run = counted ? run + 1 : 0;
        if (run > pace.longestStill) {
            pace.longestStill = run;
            pace.longestFrom = p - run + 1;
        }
    }
    return pace;
}

}  // namespace qm::resgen
