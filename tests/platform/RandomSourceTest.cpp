#include "platform/RandomSource.h"
#include "platform/backend.h"
#include "platform/sdl/SdlBackend.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

using namespace qm::platform;

namespace {

constexpr Int IntMin = std::numeric_limits<Int>::min();
constexpr Int IntMax = std::numeric_limits<Int>::max();

std::vector<Int> draws(RandomSource& random, Int min, Int max, int count) {
    std::vector<Int> out;
    for (int i = 0; i < count; ++i) out.push_back(random.uniform(min, max));
    return out;
}

}  // namespace

// The expected values come from a separate implementation of the 64-bit
// Mersenne Twister and of the mapping (high half of draw * count, rejecting a
// low half under 2^64 mod count), not from this code, so they hold on any
// standard library.
TEST(RandomSource, GivesTheSameDrawsForASeedOnAnyLibrary) {
    const struct {
        std::uint64_t seed;
        Int min, max;
        std::vector<Int> expected;
    } cases[] = {
        {HeadlessBackend::Seed, 1, 6, {6, 6, 5, 2, 4, 5, 6, 5}},
        {HeadlessBackend::Seed, 0, 9, {9, 9, 8, 1, 5, 8, 9, 7}},
        {HeadlessBackend::Seed, 6, 1, {6, 6, 5, 2}},  // bounds swapped
        // The whole range: the engine's own output, as a signed number.
        {7, IntMin, IntMax, {4692580601820535207, 8288144301770457442, -7057460844012410930}},
        // One value short of the whole range: the count still fits 64 bits.
        {7,
         IntMin,
         IntMax - 1,
         {4692580601820535206, 8288144301770457441, -7057460844012410931, 7229522069929557237}},
        // 2^63 + 1 values: about half the draws are rejected (10 for these 6).
        {7,
         -1,
         IntMax,
         {8755758169312616624, 8226447053392166522, 1303000185656569709, 8307587821880615458,
          2371864540489427439, 6621511216890701169}},
    };
    for (const auto& c : cases) {
        RandomSource random(c.seed);
        EXPECT_EQ(draws(random, c.min, c.max, static_cast<int>(c.expected.size())), c.expected)
            << c.seed << ": " << c.min << ".." << c.max;
    }

    // The rejected draws are used up, not put back: after the six above comes
    // the engine's eleventh output.
    RandomSource random(7);
    draws(random, -1, IntMax, 6);
    EXPECT_EQ(random.uniform(IntMin, IntMax), 4717663203972523838);

    random.seed(7);
    EXPECT_EQ(random.uniform(IntMin, IntMax), 4692580601820535207);
}

TEST(RandomSource, ReachesBothEndsAndNothingBeyond) {
    RandomSource random(3);
    const struct {
        Int min, max;
    } ranges[] = {{-3, 3}, {IntMax - 1, IntMax}, {IntMin, IntMin + 1}, {0, 1}};
    for (const auto& r : ranges) {
        bool sawMin = false, sawMax = false;
        for (int i = 0; i < 200; ++i) {
            const Int v = random.uniform(r.min, r.max);
            ASSERT_GE(v, r.min);
            ASSERT_LE(v, r.max);
            sawMin = sawMin || v == r.min;
            sawMax = sawMax || v == r.max;
        }
        EXPECT_TRUE(sawMin && sawMax) << r.min << ".." << r.max;
    }
    EXPECT_EQ(random.uniform(5, 5), 5);
    EXPECT_EQ(random.uniform(IntMin, IntMin), IntMin);
    EXPECT_EQ(random.uniform(IntMax, IntMax), IntMax);
}

TEST_F(HeadlessFixture, RandomOperationsUseTheBackendsGenerator) {
    const std::vector<Int> fromSeed{6, 6, 5, 2, 4, 5, 6, 5};
    std::vector<Int> got;
    for (int i = 0; i < 8; ++i) got.push_back(_rnd(1, 6));
    EXPECT_EQ(got, fromSeed);

    _seedRandom(HeadlessBackend::Seed);
    EXPECT_EQ(_rnd(1, 6), 6);
    EXPECT_EQ(headless().random().uniform(1, 6), 6);  // the same generator

    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    _shuffle(items);
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(RandomSource, TheGameBackendSeedsItselfFromEntropy) {
    // Two game backends in a row draw different runs (equal by chance once in 2^64).
    Int a = 0;
    {
        SdlBackend first(SdlBackend::Mode::Offscreen);
        a = first.random().uniform(IntMin, IntMax);
    }
    SdlBackend second(SdlBackend::Mode::Offscreen);
    EXPECT_NE(a, second.random().uniform(IntMin, IntMax));
}
