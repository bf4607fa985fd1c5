// The packing of a small wheel's ring as numbers: entries keep their wanted angles where
// they leave each other room, a crowded run spreads about its middle, the run that spans
// 0 degrees spreads across it, fixed entries (the sign glyphs the texts reach) stay and
// push the others aside, and a ring too full to hold them gives nothing.
#include "wheels/RingLayout.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using wheels::AngularExtent;

// Every entry at least its extents and the gap from its neighbour round the circle.
void expectApart(const std::vector<double>& theta, const std::vector<AngularExtent>& e, double gap)
{
    std::vector<std::size_t> order(theta.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return theta[a] < theta[b]; });
    for (std::size_t s = 0; s < order.size(); ++s) {
        const std::size_t a = order[s], b = order[(s + 1) % order.size()];
        double d = theta[b] - theta[a];
        if (d <= 0)
            d += 360;
        EXPECT_GE(d + 1e-9, e[a].hi - e[b].lo + gap) << "entries " << a << " and " << b;
    }
}

TEST(RingLayout, PacksCrowdedRunsAboutTheirMiddleAndKeepsTheRest)
{
    const std::vector<AngularExtent> four(4, AngularExtent { -2, 2 });
    const std::vector<bool> free4(4, false);
    // Room enough: nothing moves.
    EXPECT_EQ(wheels::packRing({ 10, 100, 200, 300 }, four, free4, 1), (std::vector<double> { 10, 100, 200, 300 }));

    // Three entries on one angle spread 5 degrees apart about it; the fourth stays.
    const std::vector<double> run = wheels::packRing({ 50, 50, 50, 200 }, four, free4, 1);
    ASSERT_EQ(run.size(), 4u);
    EXPECT_NEAR(run[0], 45, 1e-9);
    EXPECT_NEAR(run[1], 50, 1e-9);
    EXPECT_NEAR(run[2], 55, 1e-9);
    EXPECT_NEAR(run[3], 200, 1e-9);

    // A run across 0 degrees spreads across it, the order kept.
    const std::vector<double> across = wheels::packRing({ 359, 1, 0, 180 }, four, free4, 1);
    ASSERT_EQ(across.size(), 4u);
    expectApart(across, four, 1);
    EXPECT_NEAR(across[2], 0, 1e-9) << "the middle entry stays";
    EXPECT_NEAR(across[0], 355, 1e-9);
    EXPECT_NEAR(across[1], 5, 1e-9);

    // Extents that lean: an entry whose text reaches 6 degrees on needs the room after it.
    const std::vector<AngularExtent> leaning { { -1, 6 }, { -1, 1 } };
    const std::vector<double> lean = wheels::packRing({ 20, 22 }, leaning, { false, false }, 1);
    ASSERT_EQ(lean.size(), 2u);
    expectApart(lean, leaning, 1);
    EXPECT_NEAR(lean[1] - lean[0], 8, 1e-9);
}

TEST(RingLayout, FixedEntriesStayAndAFullRingGivesNothing)
{
    // A sign glyph fixed at 30: the two entries wanted on it go to either side, the nearer
    // to each.
    const std::vector<AngularExtent> e { { -2, 2 }, { -2, 2 }, { -3, 3 } };
    const std::vector<double> around = wheels::packRing({ 29, 31, 30 }, e, { false, false, true }, 1);
    ASSERT_EQ(around.size(), 3u);
    EXPECT_NEAR(around[2], 30, 1e-9);
    expectApart(around, e, 1);
    EXPECT_LT(around[0], 30);
    EXPECT_GT(around[1], 30);

    // Two fixed entries with too little room between them for a third: nothing (the
    // order round the ring is kept).
    EXPECT_TRUE(
        wheels::packRing({ 10, 12, 14 }, { { -1, 1 }, { -3, 3 }, { -1, 1 } }, { true, false, true }, 0.5).empty());
    EXPECT_EQ(
        wheels::packRing({ 10, 12, 24 }, { { -1, 1 }, { -3, 3 }, { -1, 1 } }, { true, false, true }, 0.5).size(), 3u)
        << "with room enough it stays between them";

    // Seventy entries of 6 degrees each do not fit in a turn.
    const std::vector<AngularExtent> wide(70, AngularExtent { -3, 3 });
    EXPECT_TRUE(wheels::packRing(std::vector<double>(70, 100), wide, std::vector<bool>(70, false), 0.5).empty());
    // Fifty do, spread evenly round the circle.
    const std::vector<AngularExtent> fifty(50, AngularExtent { -3, 3 });
    const std::vector<double> full
        = wheels::packRing(std::vector<double>(50, 100), fifty, std::vector<bool>(50, false), 0.5);
    ASSERT_EQ(full.size(), 50u);
    expectApart(full, fifty, 0.5);
}

TEST(RingLayout, TheAngularExtentOfABox)
{
    // A box to the right of the centre, 10 units high at 100 units: about 5.7 degrees.
    const AngularExtent e = wheels::angularExtent(QRectF(100, -5, 10, 10), 0);
    EXPECT_NEAR(e.lo, -std::atan2(5, 100) * 180 / M_PI, 1e-9);
    EXPECT_NEAR(e.hi, std::atan2(5, 100) * 180 / M_PI, 1e-9);
    // Seen from an angle of its own the offsets follow: on the left, across 180 degrees.
    const AngularExtent left = wheels::angularExtent(QRectF(-110, -5, 10, 10), 180);
    EXPECT_NEAR(left.lo, -std::atan2(5, 100) * 180 / M_PI, 1e-9);
    EXPECT_NEAR(left.hi, std::atan2(5, 100) * 180 / M_PI, 1e-9);
}

} // namespace
