/*
 * Checks that a seed fixes the random sequence and that ranges keep their bounds: ints leave out
 * the second bound, floats may reach it.
 */
#include "platform/random/Random.hpp"

#include <gtest/gtest.h>

#include <set>

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<std::uint32_t> a;
    for (int i = 0; i < 8; ++i) a.push_back(Random::NextUInt());
    Random::InitState(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::NextUInt(), a[static_cast<std::size_t>(i)]);
    Random::InitState(43);
    EXPECT_NE(Random::NextUInt(), a[0]);
}

TEST(Random, IntRangesExcludeTheTopFloatRangesStayInside) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    // Staying in range is not enough: in 2000 draws 0, 1 and 2 must each turn up.
    EXPECT_EQ(seen.size(), 3u);
    // An empty range returns its bound instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 6), 5);
    for (int i = 0; i < 200; ++i) {
        const int v = Random::Range(5, 2);  // reversed: (2, 5]
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
}
