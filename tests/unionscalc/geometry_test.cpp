// The arithmetic of the union views apart from the windows: the longitude offset with its
// wrap and parking, the range test, the house window, the sign texts and the union limits.
#include "unionscalc/UnionGeometry.h"

#include <gtest/gtest.h>

namespace {

// The single-precision 23.45f, widened to double, makes E about 35.1750011, a hair above 35.175.
// That slack lets bodies set at 35.175 count as inside despite rounding.
constexpr double E = 1.5 * double(23.45f);

TEST(UnionGeometry, LongitudeOffsetTakesTheShorterArc)
{
    // The expected offset is reference minus longitude, folded by 360 only beyond 200: 10 - 215 =
    // -205 becomes 155. From 180 to 200 the size stays unfolded but the sign is turned to the
    // shorter side, so 100 - 290 = -190 is expected as 190.
    const struct {
        double reference, longitude, offset;
    } cases[] = {
        { 355, 5, -10 },
        { 5, 355, 10 },
        { 100, 90, 10 },
        { 100, 110, -10 },
        { 0, 0, 0 },
        { 280, 100, -180 },
        { 100, 280, 180 }, // exactly opposite: the sign decides the edge
        { 100, 260, -160 },
        { 260, 100, 160 },
        { 100, 290, 190 },
        { 290, 100, -190 }, // between 180 and 200 the sign tells the side
        { 10, 200, 190 },
        { 200, 10, -190 },
        { 10, 215, 155 },
        { 215, 10, -155 }, // beyond 200 folded
        { 359.9, 0.1, -0.2 },
        { 0.1, 359.9, 0.2 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(unionscalc::Longitude_Offset(c.reference, c.longitude), c.offset, 1e-9)
            << c.reference << " / " << c.longitude;
}

TEST(UnionGeometry, PlaneParksBeyondTheFrameAndClampsHeights)
{
    const double x0 = 5;
    EXPECT_NEAR(unionscalc::Plane_X(100, 100 + 35.175, x0), x0 - 35.175, 1e-9);
    EXPECT_NEAR(unionscalc::Plane_X(100, 100 - 35.175, x0), x0 + 35.175, 1e-9);
    // 135.2 lies 35.2 ahead, just over E, so the point is parked 3 units outside the edge on its
    // own side.
    EXPECT_DOUBLE_EQ(unionscalc::Plane_X(100, 135.2, x0), x0 - E - 3);
    EXPECT_DOUBLE_EQ(unionscalc::Plane_X(100, 64.8, x0), x0 + E + 3);
    // The offset here is 190, not -190, so the body parks on the positive side, where its shorter
    // arc of 170 lies.
    EXPECT_DOUBLE_EQ(unionscalc::Plane_X(10, 200, x0), x0 + E + 3);
    EXPECT_DOUBLE_EQ(unionscalc::Plane_X(200, 10, x0), x0 - E - 3);
    // Heights stop exactly at E, without the extra 3 units used for parked longitudes.
    EXPECT_DOUBLE_EQ(unionscalc::Plane_Y(40), E);
    EXPECT_DOUBLE_EQ(unionscalc::Plane_Y(-40), -E);
    EXPECT_DOUBLE_EQ(unionscalc::Plane_Y(35), 35);
    EXPECT_NEAR(E, 35.1750011, 1e-7);
}

TEST(UnionGeometry, WithinRangeIncludesBothLimits)
{
    // Rows near 0 Aries need the fold: 330 - 5 = 325 becomes -35 and is in, while 0 - 324.82
    // becomes 35.18 and is out.
    const struct {
        double centre, longitude;
        bool within;
    } cases[] = {
        { 10, 10 + 35.175, true },
        { 10, 10 + 35.176, false },
        { 10, 350, true },
        { 330, 5, true },
        { 330, 290, false },
        { 0, 324.825, true },
        { 0, 324.82, false },
        { 45.175, 10, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(unionscalc::Within_Range(c.centre, c.longitude), c.within) << c.centre << " / " << c.longitude;
}

TEST(UnionGeometry, HouseWindowFromTheCusps)
{
    // For cusps 340 and 15 the plain mean, 177.5, is on the wrong side of the circle; the centre
    // is the opposite point, 357.5, and the width 15 - 340 + 360 = 35.
    const struct {
        int house;
        double from, to;
        double centre, width;
    } cases[] = {
        { 3, 80, 110, 95, 30 }, { 12, 340, 15, 357.5, 35 }, // house 12 ends at the first cusp, across 0 Aries
        { 5, 350, 20, 5, 30 }, { 5, 100, 280, 190, 180 }, // exactly 180 apart is not taken across 0 Aries
        { 5, 100, 290, 15, 190 }, // more than 180 apart is, whatever the cusps
    };
    for (const auto& c : cases) {
        std::array<double, 14> cusps {};
        cusps[c.house] = c.from;
        cusps[c.house == 12 ? 1 : c.house + 1] = c.to;
        const unionscalc::HouseWindow w = unionscalc::Derive_House_Window(cusps, c.house);
        EXPECT_DOUBLE_EQ(w.Start, c.from);
        EXPECT_DOUBLE_EQ(w.End, c.to);
        EXPECT_DOUBLE_EQ(w.Centre, c.centre) << c.house;
        EXPECT_DOUBLE_EQ(w.Width, c.width) << c.house;
        // The call itself fills entry 13 with the first cusp. Only the house 12 row proves it,
        // since elsewhere both entries are zero.
        EXPECT_DOUBLE_EQ(cusps[13], cusps[1]);
    }
}

TEST(UnionGeometry, SignTexts)
{
    // 123.456 is 3.456 degrees into the fifth sign, whose glyph is 182 + 4 = 186.
    EXPECT_EQ(unionscalc::Sign_Degrees_Text(123.456), QStringLiteral("3.46 "));
    EXPECT_EQ(unionscalc::Sign_Glyph(123.456), QChar(186));
    EXPECT_EQ(unionscalc::Sign_Degrees_Text(30), QStringLiteral("0.00 "));
    EXPECT_EQ(unionscalc::Sign_Glyph(30), QChar(183));
    EXPECT_EQ(unionscalc::Sign_Glyph(359.99), QChar(193));
    // 360 (a tiny negative angle reduced) is 0 Aries, not a thirteenth sign.
    EXPECT_EQ(unionscalc::Sign_Glyph(360), QChar(182));
    EXPECT_EQ(unionscalc::Sign_Degrees_Text(360), QStringLiteral("0.00 "));
}

TEST(UnionGeometry, UnionLimitsCompareInSinglePrecision)
{
    // A longitude distance near 360 is folded: 345.86 gives 14.14, just on the limit. The folded
    // value is read only for unions, so the zeros in rejected rows are never compared.
    const struct {
        double dlon, dy;
        float limit;
        bool union_;
        double folded;
    } cases[] = {
        { 14.14, 7.77, 7.77f, true, 14.14 },
        { 14.15, 0, 7.77f, false, 0 },
        { 0, 7.78, 7.77f, false, 0 },
        { 345.86, 0, 7.77f, true, 14.14 },
        { 345.85, 0, 7.77f, false, 0 },
        { 359.2, 2, 7.77f, true, 0.8 },
        { 3, 1.414, 1.414f, true, 3 },
        { 3, 1.415, 1.414f, false, 0 },
    };
    for (const auto& c : cases) {
        // No distance is negative, so -1 exposes a union that leaves the output unwritten.
        double folded = -1;
        EXPECT_EQ(unionscalc::Is_Union(c.dlon, c.dy, c.limit, &folded), c.union_) << c.dlon << " / " << c.dy;
        if (c.union_) {
            EXPECT_NEAR(folded, c.folded, 1e-9) << c.dlon;
        }
    }
}

} // namespace
