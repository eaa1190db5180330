#include "pictures/OpeningPace.h"

#include "pictures/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace qm::resgen {

namespace {

constexpr int W = 640, H = 480, pictures = 159;

bool moved(Argb a, Argb b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 24)
            return true;
    return false;
}

}  // namespace

OpeningPace measureOpeningPace(const std::string& resDir) {
    // The pictures are opaque, so their pixels are read straight from the surfaces.
    std::vector<Canvas> sheets;
    for (int s = 0; s < 16; ++s)
        sheets.push_back(Canvas::loadPng(resDir + "/op" + std::to_string(s) + ".png"));
    const auto pixel = [&](int picture, int x, int y) {
        cairo_surface_t* surface = sheets[static_cast<std::size_t>(picture / 10)].surface();
        const unsigned char* row =
            cairo_image_surface_get_data(surface) +
            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const Argb*>(row)[W * (picture % 10) + x];
    };
    OpeningPace pace;
    int run = 0;
    for (int p = 1; p < pictures; ++p) {
        long changed = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) changed += moved(pixel(p, x, y), pixel(p - 1, x, y));
        const bool still = changed < stillChange * W * H;
        pace.stillChanges += still;
        const bool counted = still && p >= paceFrom && p <= paceTo;
        run = counted ? run + 1 : 0;
        if (run > pace.longestStill) {
            pace.longestStill = run;
            pace.longestFrom = p - run + 1;
        }
    }
    return pace;
}

}  // namespace qm::resgen
