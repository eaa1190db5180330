// Random numbers and a little maths. One generator serves _rnd and _shuffle so
// a single seed fixes every random choice of a run.
#include "platform/platform.h"

#include <cmath>
#include <random>

namespace qm::platform {

namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 engine{0x5eedULL};
    return engine;
}

} // namespace

void _seedRandom(std::uint64_t seed) { generator().seed(seed); }

Int _rnd(Int min, Int max) {
    if (max < min) std::swap(min, max);
    std::uniform_int_distribution<Int> pick(min, max);
    return pick(generator());
}

Int _clampInt(Int v, Int min, Int max) { return v < min ? min : (v > max ? max : v); }

double _clampFloat(double v, double min, double max) {
    return v < min ? min : (v > max ? max : v);
}

double _sin(double radians) { return std::sin(radians); }

double _mod(double a, double b) { return std::fmod(a, b); }

} // namespace qm::platform
