// The position lookups for the extra bodies and the angle slots: reference day and
// fraction, the range test with its message, the ends of the day arrays, the marks and
// the sidereal shift.
#include "EngineDaysFixture.h"
#include "engine/ChartAngles.h"
#include "engine/EngineError.h"
#include "engine/Ephemeris.h"
#include "engine/Formatting.h"
#include "engine/PositionLookup.h"

#include <cmath>

using namespace daytest;

namespace {

// The expected wording is spelled out here instead of taken from the engine, so a change to the
// engine's text fails the range test.
const QString OutOfRange = "You have entered a date outside the range of my ephemeris. Please enter another date.";
const QString OutOfRangeTitle = "Error - Some Data Produced Is Inaccurate";

// Test bodies: ]sedna moves forward half a degree a day, its declination rises 0.001 a
// day; ]orcus moves backward half a degree a day, its declination falls.
double sednaLong(double k)
{
    // k counts days from the first day of the 1900 set, and a full turn takes 720 days. For k =
    // 36524.5 the product is 18262.25, and taking off 50 turns leaves 262.25.
    return std::fmod(k * 0.5, 360.0);
}
// Linear in k, so interpolation between two days should return the formula's own value: -20 at k =
// 0 and 16.5245 at k = 36524.5.
double sednaDecl(double k)
{
    return -20 + 0.001 * k;
}
double orcusLong(double k)
{
    // The mirror of sednaLong. Subtracting from 720 keeps the value positive, and the outer fmod
    // brings it back below 360: k = 36524.5 gives 720 - 262.25 = 457.75, hence 97.75, while k = 0
    // gives 0 and not 720.
    return std::fmod(720 - std::fmod(k * 0.5, 360.0), 360.0);
}

} // namespace

class PositionLookupTest : public DayArraysTest {
protected:
    // The day files and the selection of slots 21 and 22 must be in place before the load, since
    // the tests read those slots from the loaded days. The marks are blanked last, so each test
    // starts from spaces.
    void SetUp() override
    {
        DayArraysTest::SetUp();
        installBodies({ "]sedna", "]orcus" });
        // A record holds the declination plus 100, then the longitude. The lookups are expected to
        // hand back the declination without the 100, so a stored 80 means -20.
        writeDayFile("]sedna1900geo.eph", Days1900, [](int k) {
            return Record { float(100 + sednaDecl(k)), float(sednaLong(k)) };
        });
        // The heliocentric second value falls from 1 while the geocentric one rises from -20, so a
        // lookup that read the wrong centre's file would show in both the value and the mark.
        writeDayFile("]sedna1900helio.eph", Days1900, [](int k) {
            return Record { float(100 + 1 - 0.0001 * k), float(sednaLong(k)) };
        });
        // The 1750 files hold a constant 100 and 0, a declination and longitude of 0. Tests that
        // switch the 1750 set on check whether a day is accepted or a value is finite, not which
        // place it gives.
        writeDayFile("]sedna1750geo.eph", Days1750, [](int) { return Record { 100, 0 }; });
        writeDayFile("]sedna1750helio.eph", Days1750, [](int) { return Record { 100, 0 }; });
        // The geocentric declination starts at 0 and falls 0.001 a day while the longitude runs
        // backward, so this body gives the opposite of both ]sedna marks.
        writeDayFile("]orcus1900geo.eph", Days1900, [](int k) {
            return Record { float(100 - 0.001 * k), float(orcusLong(k)) };
        });
        writeDayFile("]orcus1900helio.eph", Days1900, [](int k) {
            return Record { float(100 + 0.0001 * k), float(orcusLong(k)) };
        });
        writeDayFile("]orcus1750geo.eph", Days1750, [](int) { return Record { 100, 0 }; });
        writeDayFile("]orcus1750helio.eph", Days1750, [](int) { return Record { 100, 0 }; });
        select(21, true);
        select(22, true);
        engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
        blankMarks();
    }
    // Each string gets one character per point. The full length matters, because natalMark and
    // transitMark index into it and a shorter string would put the later points out of range.
    void blankMarks()
    {
        chart_.Positions.Natal_House_Text = QString(core::Num_Points, QLatin1Char(' '));
        chart_.Positions.Transit_House_Text = QString(core::Num_Points, QLatin1Char(' '));
    }
    // Points count from 1 and the string from 0, so p must lie in 1 to Num_Points. After a lookup
    // this string carries the direction of motion, with R for backward and a space for forward.
    QChar natalMark(int p) const { return chart_.Positions.Natal_House_Text.at(p - 1); }
    // After a lookup this string carries the trend of the declination, r for rising and f for
    // falling, despite the name of the field.
    QChar transitMark(int p) const { return chart_.Positions.Transit_House_Text.at(p - 1); }

    // The zodiac the caller holds beside its chart (as the windows hold the sidereal
    // window's setting); the lookups are handed theirs.
    engine::SiderealMode sidereal_;
};

// A civil day begins where the Julian date ends in .5, so the reference is the last such value not
// after jd. For 2451544.75 that is 2451544.5, with 0.25 of a day left over.
TEST_F(PositionLookupTest, ReferenceDayAndFractionOfTheInstant)
{
    struct Case {
        double jd;
        double reference; // 0h UT of the civil day
        // Fraction of the day elapsed since the reference, from 0 up to but not including 1.
        double t;
    };
    const Case cases[] = {
        { 2451545.0, 2451544.5, 0.5 }, // noon, 1 January 2000
        { 2451545.5, 2451545.5, 0.0 }, // 0h, 2 January 2000
        { 2451544.75, 2451544.5, 0.25 }, // 6h, 1 January 2000
        { 2451545.25, 2451544.5, 0.75 }, // 18h, 1 January 2000
        { 2415020.5, 2415020.5, 0.0 }, // 0h, 1 January 1900
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(engine::Get_Positions(context_, engine::Zodiac {}, c.jd, engine::Centre::Geo, engine::onePoint(21),
            engine::LookupTarget::into(chart_.Positions)))
            << "jd " << c.jd;
        // Day index into the 1900 set. For the first case it is 2451544.5 - 2415020.5 = 36524, and
        // adding t = 0.5 gives an expected longitude of 262.25.
        const double k = c.reference - 2415020.5;
        EXPECT_NEAR(chart_.Positions.Planet_Long[21], sednaLong(k + c.t), 1e-4) << "jd " << c.jd;
        EXPECT_NEAR(chart_.Positions.Planet_Decl[21], sednaDecl(k + c.t), 2e-4) << "jd " << c.jd;
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// Both lookups run before the first check, so the marks of point 21 must also survive the lookup
// of point 22, which writes into the same two strings.
TEST_F(PositionLookupTest, GeocentricMarksOfTheExtraBodies)
{
    engine::Get_Positions(context_, engine::Zodiac {}, 2451545.0, engine::Centre::Geo, engine::onePoint(21),
        engine::LookupTarget::into(chart_.Positions));
    engine::Get_Positions(context_, engine::Zodiac {}, 2451545.0, engine::Centre::Geo, engine::onePoint(22),
        engine::LookupTarget::into(chart_.Positions));
    EXPECT_EQ(natalMark(21), QLatin1Char(' '));
    EXPECT_EQ(transitMark(21), QLatin1Char('r'));
    EXPECT_EQ(natalMark(22), QLatin1Char('R'));
    EXPECT_EQ(transitMark(22), QLatin1Char('f'));
    // The day index is 36524.5, so the backward body is expected at 97.75 degrees.
    EXPECT_NEAR(chart_.Positions.Planet_Long[22], orcusLong(2451544.5 - 2415020.5 + 0.5), 1e-4);
}

TEST_F(PositionLookupTest, RangeTestAtTheStartOfThe1900Set)
{
    // The 1750 set not loaded: 0h 1 January 1900 passes, a moment of 31 December
    // 1899 is refused (unsaid: the caller says outsideEphemerisError()); with the 1750 set
    // loaded both pass.
    const engine::Error outside = engine::outsideEphemerisError();
    EXPECT_EQ(outside.text, OutOfRange);
    EXPECT_EQ(outside.title, OutOfRangeTitle);
    EXPECT_EQ(platform::msgBoxIcon(outside.style), platform::vbCritical);
    // Recognisable values that the formulas do not give near this day. If a refused lookup wrote
    // anything, the comparisons below would no longer hold exactly.
    chart_.Positions.Planet_Long[21] = 123.0;
    chart_.Positions.Planet_Decl[21] = -4.5;
    // 2415020.4 lies a tenth of a day before the first loaded moment, so the fraction alone
    // decides the refusal. A test on whole days rounded to the nearest would let it through.
    EXPECT_FALSE(engine::Get_Positions(context_, engine::Zodiac {}, 2415020.4, engine::Centre::Geo,
        engine::onePoint(21), engine::LookupTarget::into(chart_.Positions)));
    EXPECT_EQ(chart_.Positions.Planet_Long[21], 123.0);
    EXPECT_EQ(chart_.Positions.Planet_Decl[21], -4.5);
    EXPECT_EQ(chart_.Positions.Transit_House_Text, QString(core::Num_Points, QLatin1Char(' ')));

    // The refusal has to hold for either centre and for each kind of selection: one extra body,
    // every point, and below a mix of an ordinary point with an extra body.
    EXPECT_FALSE(engine::Get_Positions(context_, engine::Zodiac {}, 2415020.4, engine::Centre::Helio,
        engine::everyPoint(), engine::LookupTarget::into(chart_.Positions)));
    engine::PointMask some {};
    some[2] = some[21] = true;
    EXPECT_FALSE(engine::Get_Positions(context_, engine::Zodiac {}, 2415020.4, engine::Centre::Geo, some,
        engine::LookupTarget::into(chart_.Positions)));
    EXPECT_FALSE(engine::Get_Positions(context_, engine::Zodiac {}, 2415020.4, engine::Centre::Helio, some,
        engine::LookupTarget::into(chart_.Positions)));
    // Get_Positions reports a refused day through its return value alone. Showing the error is
    // left to the caller, so several refusals in a row must leave the message log empty.
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(chart_.Positions.Planet_Long[21], 123.0);

    ui_.clear();
    EXPECT_TRUE(engine::Get_Positions(context_, engine::Zodiac {}, 2415020.5, engine::Centre::Geo, engine::onePoint(21),
        engine::LookupTarget::into(chart_.Positions)));
    EXPECT_TRUE(engine::Get_Positions(context_, engine::Zodiac {}, 2415020.5, engine::Centre::Helio, some,
        engine::LookupTarget::into(chart_.Positions)));
    EXPECT_TRUE(ui_.messages().isEmpty());

    // Loading fills the day arrays, and the flag set next is what lets the range test accept days
    // before the 1900 set. The same instant that was refused above must now pass.
    engine::Load_1750_Ephemerides(core::Settings.Geo_Opts);
    engine::Loaded.Ephem_1750_Loaded = 1;
    EXPECT_TRUE(engine::Get_Positions(context_, engine::Zodiac {}, 2415020.4, engine::Centre::Geo, engine::onePoint(21),
        engine::LookupTarget::into(chart_.Positions)));
    EXPECT_TRUE(ui_.messages().isEmpty());
    // The 1750 set also needs the ephemeris folder.
    engine::Loaded.Ephem_Folder_Found = 0;
    // The 1750 flag is still 1 here, so only the missing folder can cause this refusal. The 1900
    // set does not depend on the folder flag, as the next check shows.
    EXPECT_FALSE(engine::ephemerisCovers(2415020.4));
    EXPECT_TRUE(engine::ephemerisCovers(2415020.5));
}

TEST_F(PositionLookupTest, TheLoadedDaysAreServedToTheirEnds)
{
    struct Case {
        bool with1750;
        double jd;
        bool accepted;
    };
    // First days of the two sets and last day of the 1900 set, each at 0h. The 1900 set runs from
    // index 0 to 2469807.5 - 2415020.5 = 54787.
    const double first1750 = 2360234.5, first1900 = 2415020.5, last1900 = 2469807.5;
    const Case cases[] = {
        { false, first1900, true },
        { false, first1900 - 0.01, false },
        { false, last1900, true },
        { false, last1900 - 0.01, true },
        { false, last1900 + 1, false },
        { true, first1750, true },
        { true, first1750 - 0.5, false },
        { true, first1900 - 1, true },
    };
    for (const Case& c : cases) {
        // Only the flag is switched, without loading any files, which is enough because
        // ephemerisCovers is asked about the day and no place is read.
        engine::Loaded.Ephem_1750_Loaded = c.with1750 ? 1 : 0;
        EXPECT_EQ(engine::ephemerisCovers(c.jd), c.accepted)
            << (c.with1750 ? "with" : "without") << " 1750, jd " << c.jd;
    }
    // The first and the last loaded days are served whole, by the parabola through the three
    // days at that end of the loaded days (they used to be refused, or read the
    // never-written index after the last day as 0).
    engine::Loaded.Ephem_1750_Loaded = 0;
    // The last day is probed at its start, middle and close to its end, where no following day
    // exists to interpolate towards. At last1900 + 0.5 the index is 54787.5 and the expected
    // longitude 33.75.
    for (const double jd : { last1900, last1900 + 0.5, last1900 + 0.99, first1900, first1900 + 0.5 }) {
        // None of the expected values is -1, so a lookup that returned true without writing could
        // not pass on the result of the previous instant.
        chart_.Positions.Planet_Long[21] = chart_.Positions.Planet_Decl[21] = -1;
        EXPECT_TRUE(engine::Get_Positions(context_, engine::Zodiac {}, jd, engine::Centre::Geo, engine::onePoint(21),
            engine::LookupTarget::into(chart_.Positions)))
            << jd;
        // The difference is taken around the circle. A result of 359.99995 against an expected 0
        // counts as -0.00005 and passes, where a plain subtraction would fail by nearly 360.
        EXPECT_NEAR(std::remainder(chart_.Positions.Planet_Long[21] - sednaLong(jd - first1900), 360.0), 0, 1e-4) << jd;
        EXPECT_NEAR(chart_.Positions.Planet_Decl[21], sednaDecl(jd - first1900), 1e-4) << jd;
        engine::Get_Positions(context_, engine::Zodiac {}, jd, engine::Centre::Helio, engine::onePoint(22),
            engine::LookupTarget::into(chart_.Positions));
        EXPECT_NEAR(std::remainder(chart_.Positions.Planet_Long[22] - orcusLong(jd - first1900), 360.0), 0, 1e-4) << jd;
    }
    // The loop has already left r for point 21. Without blanking, the check below would pass even
    // if the lookup on the last day wrote no mark.
    blankMarks();
    engine::Get_Positions(context_, engine::Zodiac {}, last1900 + 0.5, engine::Centre::Geo, engine::onePoint(21),
        engine::LookupTarget::into(chart_.Positions));
    EXPECT_EQ(transitMark(21), QLatin1Char('r')) << "the declination rises into the last day";
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    // With the 1750 set loaded the 1900 set's first day sits inside the window as usual,
    // and the first day of 1750 is served from the days after it.
    engine::Loaded.Ephem_1750_Loaded = 1;
    EXPECT_TRUE(engine::Get_Positions(context_, engine::Zodiac {}, first1750 + 0.25, engine::Centre::Geo,
        engine::everyPoint(), engine::LookupTarget::into(chart_.Positions)));
    // Only finiteness is asked, since a value computed from an index before the first day is the
    // concern here and not the place itself.
    EXPECT_TRUE(std::isfinite(chart_.Positions.Planet_Decl[21]));
}

TEST_F(PositionLookupTest, HeliocentricAngleSlotsAndNodeHaveNoValue)
{
    // Values other than the expected results, so each slot has to be overwritten by the lookup to
    // pass.
    for (int p : { 13, 18, 19, 20 }) {
        chart_.Positions.Planet_Long[p] = 77;
        chart_.Positions.Planet_Decl[p] = 7;
    }
    // Index 17 is point 18. The stale R must be cleared to a space, which shows that the lookup
    // writes the mark even where there is no motion to report.
    chart_.Positions.Natal_House_Text[17] = QLatin1Char('R');
    for (int p : { 13, 18, 19, 20 })
        engine::Get_Positions(context_, engine::Zodiac {}, 2451545.0, engine::Centre::Helio,
            engine::onePoint(std::int16_t(p)), engine::LookupTarget::into(chart_.Positions));
    for (int p : { 18, 19, 20 }) {
        // The angle slots come back as a plain 0 with the rising mark, whereas the Node gets
        // No_Value and two blank marks. Code reading these slots has to tell the two cases apart.
        EXPECT_EQ(chart_.Positions.Planet_Long[p], 0.0) << p;
        EXPECT_EQ(chart_.Positions.Planet_Decl[p], 0.0) << p;
        EXPECT_EQ(natalMark(p), QLatin1Char(' ')) << p;
        EXPECT_EQ(transitMark(p), QLatin1Char('r')) << p;
    }
    EXPECT_EQ(chart_.Positions.Planet_Long[13], engine::No_Value) << "the Node has no value, it is not 0";
    EXPECT_EQ(chart_.Positions.Planet_Decl[13], engine::No_Value);
    EXPECT_EQ(natalMark(13), QLatin1Char(' '));
    EXPECT_EQ(transitMark(13), QLatin1Char(' '));

    engine::Get_Positions(context_, engine::Zodiac {}, 2451545.0, engine::Centre::Helio, engine::onePoint(21),
        engine::LookupTarget::into(chart_.Positions));
    // The longitude formula is shared by both centres, so the declination and the mark are what
    // prove the heliocentric file was read: 1 - 3.65245 = -2.65245, and falling.
    EXPECT_NEAR(chart_.Positions.Planet_Long[21], sednaLong(2451544.5 - 2415020.5 + 0.5), 1e-4);
    EXPECT_NEAR(chart_.Positions.Planet_Decl[21], 1 - 0.0001 * (2451544.5 - 2415020.5 + 0.5), 2e-4);
    EXPECT_EQ(transitMark(21), QLatin1Char('f'));
}

TEST_F(PositionLookupTest, GeocentricAnglesAreNotReadAndAllPointsAreServed)
{
    // The caller owns slots 18 to 20 in a geocentric lookup. They get 180, 190 and 200 here and
    // must come back exactly so, even when every point is asked for.
    for (int p = 18; p <= 20; ++p)
        chart_.Positions.Planet_Long[p] = 10.0 * p;
    chart_.Positions.Planet_Long[23] = 55; // an unloaded extra body reads 0
    EXPECT_TRUE(engine::Get_Positions(context_, engine::Zodiac {}, 2451545.0, engine::Centre::Geo, engine::everyPoint(),
        engine::LookupTarget::into(chart_.Positions)));
    for (int p = 18; p <= 20; ++p)
        EXPECT_EQ(chart_.Positions.Planet_Long[p], 10.0 * p) << p;
    EXPECT_NEAR(chart_.Positions.Planet_Long[21], sednaLong(36524.5), 1e-4);
    EXPECT_NEAR(chart_.Positions.Planet_Long[22], orcusLong(36524.5), 1e-4);
    EXPECT_EQ(chart_.Positions.Planet_Long[23], 0.0);
    EXPECT_EQ(chart_.Positions.Planet_Long[53], 0.0);
}

// The lookup shifts what it finds in an angle slot, so asking twice for the same slot would shift
// it twice. The slots are therefore set again on each pass.
TEST_F(PositionLookupTest, SiderealShiftOfEveryLookedUpPoint)
{
    for (bool svp : { true, false }) {
        // Any non-zero first field is meant as on, here -1. The second field chooses between
        // adding the SVP offset and subtracting the true ayanamsa.
        const engine::Zodiac sidereal { -1, svp };
        chart_.Positions.Planet_Long[19] = 100;
        chart_.Positions.Planet_Long[20] = engine::No_Value;
        engine::Get_Positions(context_, sidereal, 2451545.0, engine::Centre::Geo, engine::onePoint(19),
            engine::LookupTarget::into(chart_.Positions));
        engine::Get_Positions(context_, sidereal, 2451545.0, engine::Centre::Geo, engine::onePoint(20),
            engine::LookupTarget::into(chart_.Positions));
        engine::Get_Positions(context_, sidereal, 2451545.0, engine::Centre::Geo, engine::onePoint(21),
            engine::LookupTarget::into(chart_.Positions));
        const engine::SiderealOffsets offsets = engine::Calc_Sidereal_Offsets(2451545.0);
        const double offset = svp ? offsets.svpOffset : -offsets.trueAyanamsa;
        // With an offset of 0 the shifted and unshifted places would agree and the checks below
        // would prove nothing.
        EXPECT_NE(offset, 0.0);
        // The angle was set to exactly 100 and not interpolated from floats, so the tolerance can
        // be far tighter than the one for point 21.
        EXPECT_NEAR(chart_.Positions.Planet_Long[19], engine::Reduce_To_360(100 + offset), 1e-9) << "svp " << svp;
        EXPECT_NEAR(chart_.Positions.Planet_Long[21], engine::Reduce_To_360(sednaLong(36524.5) + offset), 1e-4)
            << "svp " << svp;
        EXPECT_EQ(chart_.Positions.Planet_Long[20], engine::No_Value) << "no value is never shifted";
    }
    // Tropical: nothing shifted, the offsets untouched.
    chart_.Angles.SVP_Offset = 1234;
    chart_.Angles.True_Ayanamsa = 4321;
    chart_.Positions.Planet_Long[19] = 100;
    engine::Get_Positions(context_, engine::Zodiac {}, 2451545.0, engine::Centre::Geo, engine::onePoint(19),
        engine::LookupTarget::into(chart_.Positions));
    EXPECT_EQ(chart_.Positions.Planet_Long[19], 100.0);
    EXPECT_EQ(chart_.Angles.SVP_Offset, 1234.0);
    EXPECT_EQ(chart_.Angles.True_Ayanamsa, 4321.0);
}

// A sidereal lookup at the instant of a chart whose angles the context keeps takes the offsets
// found with them; at any other instant (the other chart's among them) those of its own:
// the places are those of a context that keeps no angles.
TEST_F(PositionLookupTest, SiderealOffsetsAreTheInstantsOwn)
{
    auto& in = chart_.Input;
    in.Natal_Year = 2000, in.Natal_Month = 1, in.Natal_Day = 1, in.Natal_Hour = 3.3f, in.Natal_AMPM = "P.M.";
    in.Transit_Year = 2024, in.Transit_Month = 7, in.Transit_Day = 9, in.Transit_Hour = 9.15f, in.Transit_AMPM = "A.M.";
    for (const bool svp : { true, false }) {
        const engine::Zodiac sidereal { -1, svp };
        // Besides giving the Julian date, each call leaves the chart's angles in context_. Both
        // calls must come before the lookups, or there would be no kept offsets to compare.
        const double natalJD = engine::inputChartAngles(context_, sidereal, 0, in).chartJD;
        const double transitJD = engine::inputChartAngles(context_, sidereal, 1, in).chartJD;
        // The first two instants match a chart with kept angles. The others, six hours and three
        // days away, must not pick up the offsets of the nearest chart.
        for (const double jd : { natalJD, transitJD, natalJD + 0.25, transitJD - 3 }) {
            for (const engine::Centre centre : { engine::Centre::Geo, engine::Centre::Helio }) {
                SCOPED_TRACE(testing::Message() << "svp " << svp << " jd " << jd << " helio " << int(centre));
                // Made anew for each lookup, so nothing kept from an earlier instant or zodiac can
                // reach the reference result.
                engine::Context fresh;
                engine::PointPositions kept, own;
                ASSERT_TRUE(engine::Get_Positions(
                    context_, sidereal, jd, centre, engine::everyPoint(), engine::LookupTarget::into(kept)));
                ASSERT_TRUE(engine::Get_Positions(
                    fresh, sidereal, jd, centre, engine::everyPoint(), engine::LookupTarget::into(own)));
                // Exact equality over the whole array: offsets reused from the context must equal
                // freshly computed ones to the last bit.
                EXPECT_EQ(kept.Planet_Long, own.Planet_Long);
                // Two unshifted results would also agree with each other, so this makes sure the
                // sidereal shift took place at all.
                EXPECT_NE(kept.Planet_Long[21], sednaLong(jd - 2415020.5)) << "shifted";
            }
        }
    }
}

// Outside a chart computation a lookup computes in the zodiac its caller passes: the sidereal
// setting the caller holds beside its chart does not reach it.
TEST_F(PositionLookupTest, OutsideAComputationTheZodiacIsTheCallers)
{
    const double jd = 2451545.0;
    // Every call goes through the same context and the same chart, so anything a lookup kept from
    // the zodiac before would show in the next result.
    const auto sedna = [this, jd](const engine::Zodiac& zodiac) {
        EXPECT_TRUE(engine::Get_Positions(context_, zodiac, jd, engine::Centre::Geo, engine::onePoint(21),
            engine::LookupTarget::into(chart_.Positions)));
        return chart_.Positions.Planet_Long[21];
    };
    const double tropical = sedna({});
    EXPECT_NEAR(tropical, sednaLong(36524.5), 1e-4);
    const engine::SiderealOffsets offsets = engine::Calc_Sidereal_Offsets(jd);
    const double bySvp = engine::Reduce_To_360(tropical + offsets.svpOffset);
    const double byAyanamsa = engine::Reduce_To_360(tropical - offsets.trueAyanamsa);
    // Stops the test unless the shift is large enough that a tropical and a sidereal place cannot
    // be mistaken for each other.
    ASSERT_GT(std::fabs(bySvp - tropical), 20);

    // Set on the fixture's own object only, after the tropical place was taken. The next lookup
    // must repeat that place exactly.
    sidereal_.Sidereal_On = -1;
    EXPECT_EQ(sedna({}), tropical) << "the setting held beside the chart alone";
    EXPECT_DOUBLE_EQ(sedna({ -1, true }), bySvp);
    EXPECT_DOUBLE_EQ(sedna({ -1, false }), byAyanamsa);
    EXPECT_EQ(sedna({}), tropical) << "nothing kept from the call before";
}
