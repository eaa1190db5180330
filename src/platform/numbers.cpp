// Random numbers and a little maths. The installed backend's one generator
// serves _rnd and _shuffle, so a single seed fixes every random choice of a run.
#include "platform/backend.h"
#include "platform/platform.h"

#include <cmath>

namespace qm::platform {

void _seedRandom(std::uint64_t seed) { backend().random().seed(seed); }

Int _rnd(Int min, Int max) { return backend().random().uniform(min, max); }

Int _clampInt(Int v, Int min, Int max) { return v < min ? min : (v > max ? max : v); }

double _clampFloat(double v, double min, double max) { return v < min ? min : (v > max ? max : v); }

double _sin(double radians) { return std::sin(radians); }

double _mod(double a, double b) { return std::fmod(a, b); }

}  // namespace qm::platform
