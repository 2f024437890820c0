// The seeded random source: a seed gives the same draws on every build and standard library.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Random.h"

namespace {

using engine::Random;

// Exact draws for one seed. They must never change: recorded runs and robot behaviour replay
// from a seed on every platform. The wide odd range rejects about a quarter of its raw draws,
// so its values also pin how a rejected draw is replaced.
TEST(Random, ASeedGivesTheSameDrawsEverywhere) {
    Random r(20240611);
    std::vector<int> percent, small, full, wide;
    for (int i = 0; i < 8; ++i) percent.push_back(r.range(0, 100));
    for (int i = 0; i < 6; ++i) small.push_back(r.range(-5, 3));
    for (int i = 0; i < 4; ++i) full.push_back(r.range(INT_MIN, INT_MAX));
    for (int i = 0; i < 4; ++i) wide.push_back(r.range(0, (1 << 30) + (1 << 29) + 1));
    EXPECT_EQ(percent, (std::vector<int>{86, 85, 86, 6, 62, 76, 27, 31}));
    EXPECT_EQ(small, (std::vector<int>{-4, -1, -5, -2, 1, -3}));
    EXPECT_EQ(full, (std::vector<int>{1219720721, 1396614635, 2028612106, -824155479}));
    EXPECT_EQ(wide, (std::vector<int>{329106444, 525757885, 81675059, 539971775}));

    // Floats follow on the same stream; each is one exactly rounded value.
    const float pauses[] = {0.529197872f, 0.259116799f, 0.586664796f, 0.551874816f};
    for (float expected : pauses) EXPECT_EQ(r.range(0.2f, 0.6f), expected);
    const float units[] = {0.297624201f, 0.726646721f, 0.341982692f, 0.322954983f};
    for (float expected : units) EXPECT_EQ(r.value(), expected);
}

TEST(Random, ReseedingReplaysTheSameStream) {
    Random a(99), b(5);
    b.seed(99);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000)) << i;
}

TEST(Random, DrawsStayInsideTheirRanges) {
    Random r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(2, 32);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 32);
        sawLow |= v == 2;
        sawHigh |= v == 31;
        float f = r.range(2.f, 5.f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 5.f);
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends of the integer range are reachable";
}

TEST(Random, EmptyRangesGiveTheirMinimumWithoutADraw) {
    Random r(3), untouched(3);
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(9, 2), 9);
    EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(r.range(4.f, -1.f), 4.f);
    EXPECT_EQ(r.range(0, 1000), untouched.range(0, 1000));
    EXPECT_EQ(r.range(7, 8), 7);  // a range of one value
}

}  // namespace
