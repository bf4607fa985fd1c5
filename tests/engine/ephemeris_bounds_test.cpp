// The bounds on how the chart points' places move and bend (engine/EphemerisBounds.h,
// written by tools/ephembounds) hold on the build's ephemeris tables with the margins they
// name: at the instants where the tool found each largest figure, and over a sample of
// every hour the tables serve (every hour of every 53rd day, 1750-2049) and of their
// seams. A bound too tight lets the aspectarian's screens and searches drop or move an
// event without a word; a table regenerated with faster bodies or rougher seams fails
// here until the tool writes the bounds again. (A quick check on a sample: the long test
// tests/aspectariancalc/bound_uses_long_test.cpp measures every hour and every seam
// against what each use of the bounds needs.)
#include "ChartStateFixture.h"
#include "engine/EphemerisBounds.h"
#include "engine/StationTiming.h"
#include "tools/ephembounds/BoundMeasures.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace charttest;

namespace {

namespace bounds = engine::bounds;

constexpr int Points = core::Juno_Point;

using ephembounds::Coordinate;
using ephembounds::Coordinates;

class EphemerisBoundsTest : public ChartStateTest {
protected:
    void SetUp() override
    {
        ChartStateTest::SetUp();
        openBuildTables();
        // Every day the tables serve, 1750 on.
        engine::Loaded.Ephem_1750_Loaded = 1;
    }

    std::optional<double> motion(int p, const Coordinate& c, double jd)
    {
        return engine::Coordinate_At(
            context_, engine::Zodiac {}, jd, p, c.centre, c.component, engine::Quantity::Motion);
    }
    // The change of the motion from the hour before jd, times 24.
    std::optional<double> change(int p, const Coordinate& c, double jd)
    {
        const auto m0 = motion(p, c, jd - 1.0 / 24), m1 = motion(p, c, jd);
        return m0 && m1 ? std::optional<double>(std::fabs(*m1 - *m0) * 24) : std::nullopt;
    }
    // Checks the hours 0h to 24h of point p's day from jd: its speed and its motion's change
    // from each hour to the next within their bounds.
    void checkDay(int p, const Coordinate& c, double day)
    {
        const double speedBound = bounds::Speed[p].*c.field, changeBound = bounds::Motion_Change[p].*c.field;
        std::optional<double> before;
        for (int hour = 0; hour <= 24; ++hour) {
            const double jd = day + hour / 24.0;
            const auto m = motion(p, c, jd);
            if (m) {
                ASSERT_GT(speedBound, 0) << "no bound for a coordinate with a motion, JD " << std::fixed << jd;
                ASSERT_GT(changeBound, 0) << "no bound for a coordinate with a motion, JD " << std::fixed << jd;
                EXPECT_LE(std::fabs(*m) * bounds::Speed_Margin, speedBound)
                    << "motion " << *m << " at JD " << std::fixed << jd;
                if (before)
                    EXPECT_LE(std::fabs(*m - *before) * 24 * bounds::Change_Margin, changeBound)
                        << "change " << std::fabs(*m - *before) * 24 << " to JD " << std::fixed << jd;
            }
            before = m;
        }
    }
};

TEST_F(EphemerisBoundsTest, EveryBoundHoldsWhereItsFigureWasLargest)
{
    for (int p = 1; p <= Points; ++p)
        for (const Coordinate& c : Coordinates) {
            const double fastest = bounds::Fastest_At[p].*c.field, largest = bounds::Largest_Change_At[p].*c.field;
            SCOPED_TRACE(testing::Message() << "point " << p << ", " << c.name << ", fastest at JD " << std::fixed
                                            << fastest << ", largest change at JD " << largest);
            if (fastest != 0) {
                const auto m = motion(p, c, fastest);
                ASSERT_TRUE(m);
                EXPECT_LE(std::fabs(*m) * bounds::Speed_Margin, bounds::Speed[p].*c.field);
            }
            if (largest != 0) {
                const auto d = change(p, c, largest);
                ASSERT_TRUE(d);
                EXPECT_LE(*d * bounds::Change_Margin, bounds::Motion_Change[p].*c.field);
            }
        }
    for (int p = 1; p <= Points; ++p) {
        const double s = bounds::Largest_Seam_At[p];
        SCOPED_TRACE(testing::Message() << "point " << p << ", seam at JD " << std::fixed << s);
        ASSERT_NE(s, 0);
        double step = 0;
        for (const Coordinate& c : Coordinates)
            step = std::max(step, ephembounds::seamStep(context_, p, c.centre, c.component, s).value_or(0));
        EXPECT_GT(step, 0);
        EXPECT_LE(step * bounds::Seam_Margin, bounds::Seam_Step[p]);
    }
}

TEST_F(EphemerisBoundsTest, EveryBoundHoldsOverTheTablesHoursAndSeams)
{
    const double first = engine::Loaded.EphemDays.Ephem_First_Day;
    for (int p = 1; p <= Points; ++p)
        for (const Coordinate& c : Coordinates)
            for (int day = 0; day < core::Num_Ephem_Days; day += 53) {
                SCOPED_TRACE(testing::Message() << "point " << p << ", " << c.name);
                checkDay(p, c, first + day);
                if (HasFatalFailure())
                    return;
            }
    // A table's seams for the points whose body it is (the Moon's tables serve the Node,
    // the Sun's the Earth too); a seam of a table a coordinate does not read shows no step.
    for (const engine::EphemTableHeader& t : context_.reader().tables()) {
        if (t.Body < 0 || !(t.Step > 0))
            continue;
        for (std::int32_t n = 3; n + 4 < t.Sample_Count; n += 97) {
            const std::optional<double> seam = ephembounds::seamInstant(t, n);
            if (!seam)
                continue;
            const double s = *seam;
            for (int p = 1; p <= Points; ++p) {
                const int body = engine::Ephem_Body_Of_Point(p);
                if (body != t.Body && !(t.Body == 0 && p == core::Earth_Point))
                    continue;
                for (const Coordinate& c : Coordinates)
                    if (const auto step = ephembounds::seamStep(context_, p, c.centre, c.component, s))
                        EXPECT_LE(*step * bounds::Seam_Margin, bounds::Seam_Step[p])
                            << "point " << p << ", " << c.name << ", seam at JD " << std::fixed << s << " of table "
                            << t.Code.toStdString() << " " << t.Quantity << ": step " << *step;
            }
        }
    }
}

// The bounds as the station test and the minute searches take them: the geocentric
// longitude's for every point with stations, none for the Sun, the Moon and the Earth.
TEST_F(EphemerisBoundsTest, TheStationTestTakesTheLongitudesBound)
{
    for (int p = 1; p <= Points; ++p) {
        const bool stations = p != core::Sun_Point && p != core::Moon_Point && p != core::Earth_Point;
        EXPECT_EQ(engine::Longitude_Motion_Change_Bound(p), stations ? bounds::Motion_Change[p].geoLongitude : 0) << p;
    }
    EXPECT_EQ(engine::Longitude_Motion_Change_Bound(18), 0);
}

} // namespace
