#include "platform/RandomSource.h"

#include <limits>
#include <utility>

namespace qm::platform {

namespace {

using U64 = std::uint64_t;

// The 128-bit product of a and b, as its high and low halves.
struct Wide {
    U64 high;
    U64 low;
};

Wide multiply(U64 a, U64 b) {
    const U64 mask = 0xFFFFFFFFULL;
    const U64 aLo = a & mask, aHi = a >> 32;
    const U64 bLo = b & mask, bHi = b >> 32;
    const U64 lolo = aLo * bLo;
    const U64 hilo = aHi * bLo;
    const U64 lohi = aLo * bHi;
    const U64 hihi = aHi * bHi;
    const U64 middle = (lolo >> 32) + (hilo & mask) + (lohi & mask);
    return {hihi + (hilo >> 32) + (lohi >> 32) + (middle >> 32), (middle << 32) | (lolo & mask)};
}

}  // namespace

RandomSource::RandomSource(std::uint64_t seed) : engine_(seed) {}

void RandomSource::seed(std::uint64_t seed) { engine_.seed(seed); }

// Scales a 64-bit draw x onto n values as the high half of x * n, rejecting
// the few draws that would make some values more likely than others (the low
// half below 2^64 mod n). Unbiased, and usually one draw with no division.
Int RandomSource::uniform(Int min, Int max) {
    static_assert(std::mt19937_64::min() == 0 &&
                  std::mt19937_64::max() == std::numeric_limits<U64>::max());
    if (max < min) std::swap(min, max);
    const U64 base = static_cast<U64>(min);
    const U64 span = static_cast<U64>(max) - base;  // the count of values less one
    if (span == std::numeric_limits<U64>::max()) return static_cast<Int>(base + engine_());

    const U64 count = span + 1;
    Wide product = multiply(engine_(), count);
    if (product.low < count) {
        const U64 threshold = (U64{0} - count) % count;  // 2^64 mod count
        while (product.low < threshold) product = multiply(engine_(), count);
    }
    return static_cast<Int>(base + product.high);
}

std::uint64_t RandomSource::entropySeed() {
    std::random_device entropy;
    const U64 high = entropy();
    return (high << 32) ^ entropy();
}

}  // namespace qm::platform
