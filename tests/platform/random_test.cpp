#include "platform/Random.h"

#include <gtest/gtest.h>
#include <set>

using namespace platform;

TEST(Random, UniformInUnitIntervalAndRepeatableFromASeed)
{
    resetRandom();
    Randomize(12345.0);
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(Rnd());
    resetRandom();
    Randomize(12345.0);
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(Rnd(), first[std::size_t(i)]) << i;

    // Every value in [0, 1); the 24-bit generator has a full period, so 4096 draws are distinct
    // and cover the interval (each tenth holds roughly a tenth).
    resetRandom();
    std::set<double> seen;
    int tenths[10] = {};
    for (int i = 0; i < 4096; ++i) {
        const double r = Rnd();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        seen.insert(r);
        ++tenths[int(r * 10)];
    }
    EXPECT_EQ(seen.size(), 4096u);
    for (int t = 0; t < 10; ++t)
        EXPECT_NEAR(tenths[t], 410, 80) << "tenth " << t;

    resetRandom();
    Randomize(1.0);
    const double a = Rnd();
    resetRandom();
    Randomize(2.0);
    EXPECT_NE(Rnd(), a);
    resetRandom();
}
