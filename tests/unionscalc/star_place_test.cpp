// Where a star stands at an instant, from the two longitudes of its line.
#include "unionscalc/FixedStars.h"

#include <gtest/gtest.h>

// A star whose line brings it back to 0 Aries lies at 0, not at 360 (the file's longitudes
// 60.30405 in 1900 and 0 in 2000, read a century on).
TEST(StarPlace, AStarBackAtTheStartOfAriesLiesAt0)
{
    unionscalc::FixedStar star;
    star.Long_1900 = 60.30405;
    star.Long_2000 = 0;
    double longitude = -1, declination = -1;
    unionscalc::Star_Place(star, 36525, longitude, declination);
    EXPECT_EQ(longitude, 0.0);
}
