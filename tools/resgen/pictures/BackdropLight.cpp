/*
 * Loads each level's backdrop, back(0).jpg to back(9).jpg under the resource directory, and
 * averages CIE L* over its top third, giving one sky lightness per level.
 */
#include "pictures/BackdropLight.h"

#include "pictures/Canvas.h"

#include <cmath>

namespace qm::resgen {

namespace {

double lightness(Argb c) {
    auto lin = [](int v) {
        const double u = v / 255.0;
        return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
    };
    const double y =
        0.2126 * lin((c >> 16) & 0xFF) + 0.7152 * lin((c >> 8) & 0xFF) + 0.0722 * lin(c & 0xFF);
    // Above 0.008856 L* follows the cube root of Y, below it a straight line; pure white has Y 1,
    // so L* is 116 - 16 = 100.
    return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
}

}  // namespace

std::array<double, 10> measureSkyLight(const std::string& resDir) {
    std::array<double, 10> light{};
    for (int level = 0; level < 10; ++level) {
        const Canvas back = Canvas::loadJpeg(resDir + "/back(" + std::to_string(level) + ").jpg");
        double sum = 0;
        // Integer third of the height: a 480-row backdrop averages rows 0 to 159.
        const int rows = back.height() / 3;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < back.width(); ++x) sum += lightness(back.get(x, y));
        light[static_cast<std::size_t>(level)] = sum / (rows * back.width());
    }
    return light;
}

}  // namespace qm::resgen
