// Motion and station readout: the texts of the daily motion and of the previous and next
// station or declination turn, on the build's ephemeris tables against the Swiss
// Ephemeris library (stations found by our own search on its speeds), on extra bodies
// with known motion, and the range messages of a search that leaves the loaded days.
#include "ChartStateFixture.h"
#include "engine/EngineState.h"
#include "engine/MotionReadout.h"
#include "engine/PositionLookup.h"
#include "platform/Conversions.h"
#include "tools/ephemtables/SweSource.h"

#include <QDate>
#include <cmath>
#include <functional>
#include <optional>
#include <swephexp.h>

using namespace charttest;

namespace {

const QString CRLF = "\r\n";

// The number after `label` in a readout text, nothing when the label is missing.
std::optional<double> numberAfter(const QString& text, const QString& label)
{
    const qsizetype at = text.indexOf(label);
    if (at < 0)
        return std::nullopt;
    return platform::Val(text.mid(at + label.size()));
}

} // namespace

class MotionReadoutTest : public ChartStateTest {
protected:
    void SetUp() override
    {
        ChartStateTest::SetUp();
        openBuildTables();
        // Natal chart 1 January 2000 noon UT; transit chart 14 December 2026 15:30 UT.
        auto& in = chart_.Input;
        in.Natal_Year = 2000;
        in.Natal_Month = 1;
        in.Natal_Day = 1;
        in.Transit_Year = 2026;
        in.Transit_Month = 12;
        in.Transit_Day = 14;
        chart_.Angles.Natal_JD = Noon;
        chart_.Angles.Transit_JD = 2461389.5 + 15.5 / 24;
    }
    void TearDown() override
    {
        EXPECT_TRUE(errors_.empty()) << errors_.front().text.toStdString();
        ChartStateTest::TearDown();
    }

    // The chart's own positions of a point, as the chart computation leaves them.
    void fillChart(int point, bool transit)
    {
        const double jd = transit ? chart_.Angles.Transit_JD : chart_.Angles.Natal_JD;
        auto& r = chart_.Results;
        engine::Get_Positions(context_, engine::Zodiac {}, jd, engine::Centre::Geo,
            engine::onePoint(std::int16_t(point)), engine::LookupTarget::into(chart_.Positions));
        (transit ? r.Transit_Geo_Long : r.Natal_Geo_Long)[point] = chart_.Positions.Planet_Long[point];
        (transit ? r.Transit_Geo_Decl : r.Natal_Geo_Decl)[point] = chart_.Positions.Planet_Decl[point];
        engine::Get_Positions(context_, engine::Zodiac {}, jd, engine::Centre::Helio,
            engine::onePoint(std::int16_t(point)), engine::LookupTarget::into(chart_.Positions));
        (transit ? r.Transit_Helio_Long : r.Natal_Helio_Long)[point] = chart_.Positions.Planet_Long[point];
        (transit ? r.Transit_Helio_Lat : r.Natal_Helio_Lat)[point] = chart_.Positions.Planet_Decl[point];
    }

    // The library's next (dir 1) or previous (dir -1) instant at which a body's longitude
    // (or declination) turns, from `jd`: where the derivative of its positions (0.005 day
    // either side) changes sign. The library's own speed of Pluto differs from that
    // derivative by up to 7e-6 degree a day, minutes at a station of Pluto.
    double libraryTurn(int body, double jd, int dir, bool declination) const
    {
        const auto speed = [&](double t) {
            if (declination)
                return library_.referenceDeclination(body, t + 0.005) - library_.referenceDeclination(body, t - 0.005);
            return std::remainder(
                library_.referenceLongitude(body, t + 0.005) - library_.referenceLongitude(body, t - 0.005), 360.0);
        };
        return signChange(speed, jd, dir, 800);
    }

    // The first instant within `days` days from `jd` (forward for dir 1, backward for -1)
    // at which `speed` changes sign: hour steps, then bisection; 0 when there is none.
    static double signChange(const std::function<double(double)>& speed, double jd, int dir, int days)
    {
        double a = jd, sa = speed(a);
        for (int i = 0; i < 24 * days; ++i) {
            const double b = a + dir / 24.0;
            const double sb = speed(b);
            if ((sa < 0) != (sb < 0)) {
                double lo = std::min(a, b), hi = std::max(a, b);
                const bool loNegative = speed(lo) < 0;
                while (hi - lo > 1e-6) {
                    const double m = (lo + hi) / 2;
                    ((speed(m) < 0) == loNegative ? lo : hi) = m;
                }
                return lo;
            }
            a = b;
            sa = sb;
        }
        return 0;
    }

    engine::Frame frame_ = engine::Frame::Geocentric;
    // The readout's view of the test's pair: its station work tables and last date.
    engine::StationTables stations_;
    engine::DateConversion lastDate_;
    engine::ReadoutChart readout_ { chart_, stations_, lastDate_ };
    ephemtables::SweSession library_;
};

TEST_F(MotionReadoutTest, DailyDeltaDaysPerDegreeAndPositionInThirtyDays)
{
    const std::pair<int, int> bodies[] = { { 1, SE_SUN }, { 4, SE_MOON }, { 5, SE_MARS }, { 7, SE_SATURN } };
    for (auto [point, swe] : bodies) {
        for (bool transit : { false, true }) {
            fillChart(point, transit);
            const double jd = transit ? chart_.Angles.Transit_JD : Noon;
            const QString text = engine::Get_Daily_Delta_Text(context_, readout_, engine::Zodiac {},
                std::int16_t(transit ? core::Num_Points + point : point), 0, frame_, errors_);
            const double expected = std::remainder(
                library_.referenceLongitude(swe, jd + 1) - library_.referenceLongitude(swe, jd), 360.0);
            const auto delta = numberAfter(text, " daily delta = ");
            ASSERT_TRUE(delta) << text.toStdString();
            EXPECT_NEAR(*delta, expected, 0.0005) << "point " << point << " transit " << transit;
            const double perDegree = 1 / std::fabs(*delta);
            EXPECT_NEAR(numberAfter(text, " days per degree = ").value_or(NAN), perDegree, 0.01 * perDegree);
            EXPECT_TRUE(text.startsWith(CRLF + " daily delta = ")) << text.toStdString();
            EXPECT_FALSE(text.endsWith(CRLF)) << "geocentric: no line break at the end";

            // Position in 30 days: degrees in the sign to the minute and the sign's letters.
            const double in30 = library_.referenceLongitude(swe, jd + 30);
            const int sign = int(in30 / 30);
            const double inSign = in30 - 30 * sign;
            const auto shown = numberAfter(text, " position in 30 days = ");
            ASSERT_TRUE(shown);
            EXPECT_NEAR(*shown, std::floor(inSign) + std::floor((inSign - std::floor(inSign)) * 60 + 0.5) / 60, 0.0171)
                << text.toStdString();
            // The sign's three letters of Sign_Abbrevs, lower-cased ("cpr" for Capricorn).
            EXPECT_TRUE(text.endsWith(QStringLiteral(" ") + core::Tables.Sign_Abbrevs.mid(3 * sign, 3).toLower()))
                << text.toStdString();
        }
    }

    // Declination: "12.3456N" / "S", not multiplied.
    fillChart(4, false);
    const QString decl = engine::Get_Daily_Delta_Text(context_, readout_, engine::Zodiac {}, 4, 1, frame_, errors_);
    const double d30 = library_.referenceDeclination(SE_MOON, Noon + 30);
    EXPECT_TRUE(decl.endsWith(d30 < 0 ? "S" : "N")) << decl.toStdString();
    EXPECT_NEAR(numberAfter(decl, " position in 30 days = ").value_or(NAN), std::fabs(d30), 1.0 / 60 + 1e-3);

    // Heliocentric: the text ends with a line break.
    frame_ = engine::Frame::Heliocentric;
    fillChart(5, false);
    const QString helio = engine::Get_Daily_Delta_Text(context_, readout_, engine::Zodiac {}, 5, 0, frame_, errors_);
    EXPECT_TRUE(helio.endsWith(CRLF));
    EXPECT_NEAR(numberAfter(helio, " daily delta = ").value_or(NAN),
        std::remainder(
            library_.referenceHelioLongitude(SE_MARS, Noon + 1) - library_.referenceHelioLongitude(SE_MARS, Noon),
            360.0),
        0.0005);
}

TEST_F(MotionReadoutTest, DailyDeltaAcrossZeroAndAPointThatDoesNotMove)
{
    setMotion(21, 359.5, 1.0 / 24); // 359.5 at noon, 0.5 a day later
    chart_.Results.Natal_Geo_Long[21] = 359.5;
    QString text = engine::Get_Daily_Delta_Text(context_, readout_, engine::Zodiac {}, 21, 0, frame_, errors_);
    EXPECT_TRUE(text.startsWith(CRLF + " daily delta = 1.0000" + CRLF + " days per degree = 1.0000" + CRLF))
        << text.toStdString();

    // No motion: no days per degree, and the position is the one a day later.
    setMotion(22, 45.25, 0);
    chart_.Results.Natal_Geo_Long[22] = 45.25;
    text = engine::Get_Daily_Delta_Text(context_, readout_, engine::Zodiac {}, 22, 0, frame_, errors_);
    EXPECT_EQ(text, CRLF + " daily delta = 0.0000" + CRLF + " position in 30 days = 15.2500 tau");
}

TEST_F(MotionReadoutTest, APositionPastTheEphemerisIsAnErrorReturnedNotShown)
{
    // Ten days before the ephemeris ends (1 January 2050): the lookup a day on is served,
    // the one 30 days on is refused, and the readout says so through its errors only.
    chart_.Angles.Natal_JD = 2469807.5 - 10;
    fillChart(1, false);
    engine::Get_Daily_Delta_Text(context_, readout_, engine::Zodiac {}, 1, 0, frame_, errors_);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].text, "You have entered a date outside the range of my ephemeris. Please enter another date.");
    EXPECT_EQ(errors_[0].title, "Error - Some Data Produced Is Inaccurate");
    EXPECT_EQ(platform::msgBoxIcon(errors_[0].style), platform::vbCritical);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    errors_.clear();
}

TEST_F(MotionReadoutTest, PointsWithoutStationsGiveNoText)
{
    const std::pair<int, int> none[] = { { 11, 0 }, { 11, 1 }, { 18, 0 }, { 19, 1 }, { 20, 0 }, { 20, 1 }, { 1, 0 },
        { 4, 0 }, { 13, 0 }, { core::Num_Points + 1, 0 } };
    for (auto [point, coordinate] : none) {
        stations_.Station_Text = "untouched";
        EXPECT_EQ(engine::Get_Next_Station_Text(
                      context_, readout_, engine::Zodiac {}, std::int16_t(point), std::int16_t(coordinate), frame_),
            "")
            << point;
        EXPECT_EQ(engine::Get_Previous_Station_Text(
                      context_, readout_, engine::Zodiac {}, std::int16_t(point), std::int16_t(coordinate), frame_),
            "")
            << point;
        EXPECT_EQ(stations_.Station_Text, "untouched") << "no search for " << point;
    }
}

TEST_F(MotionReadoutTest, StationsAgreeWithTheLibrary)
{
    struct Case {
        int point, swe;
        bool declination;
    };
    // Slow planets stand still for days, and their positions with them: the turns are
    // timed from the motion, to within five minutes.
    const Case cases[] = {
        { 2, SE_MERCURY, false },
        { 3, SE_VENUS, false },
        { 5, SE_MARS, false },
        { 6, SE_JUPITER, false },
        { 7, SE_SATURN, false },
        { 9, SE_NEPTUNE, false },
        { 10, SE_PLUTO, false },
        { 4, SE_MOON, true },
        { 1, SE_SUN, true },
        { 2, SE_MERCURY, true },
    };
    const double tolerance = 5.0 / 1440;
    for (const Case& c : cases) {
        const std::int16_t coordinate = c.declination ? 1 : 0;
        const QString next = engine::Get_Next_Station_Text(
            context_, readout_, engine::Zodiac {}, std::int16_t(c.point), coordinate, frame_);
        const QString previous = engine::Get_Previous_Station_Text(
            context_, readout_, engine::Zodiac {}, std::int16_t(c.point), coordinate, frame_);
        const std::string what = "point " + std::to_string(c.point) + (c.declination ? " declination" : " longitude");

        const auto days = numberAfter(next, " days to next station = ");
        ASSERT_TRUE(days) << what << ": " << next.toStdString();
        EXPECT_TRUE(next.startsWith(CRLF + " days to next station = ")) << next.toStdString();
        const double expected = libraryTurn(c.swe, Noon - 0.5, 1, c.declination) - Noon;
        EXPECT_NEAR(*days, expected, tolerance) << what << ": " << next.toStdString();

        const auto back = numberAfter(previous, " days from previous station = ");
        ASSERT_TRUE(back) << what << ": " << previous.toStdString();
        EXPECT_LT(*back, 0);
        EXPECT_TRUE(previous.startsWith(CRLF + " days from previous station = ")) << previous.toStdString();
        EXPECT_TRUE(previous.endsWith(CRLF)) << previous.toStdString();
        const double expectedBack = libraryTurn(c.swe, Noon + 0.5, -1, c.declination) - Noon;
        EXPECT_NEAR(*back, expectedBack, tolerance) << what << ": " << previous.toStdString();

        // The date in brackets is the station's date.
        const double ts = Noon + *days;
        const QString date = next.section(" (", 1).section(")", 0, 0);
        const QDate expectedDate = QDate::fromJulianDay(qint64(std::floor(ts + 0.5)));
        EXPECT_EQ(date, expectedDate.toString("dd MMM yyyy")) << what;
        EXPECT_TRUE(next.contains(CRLF + " position at next station = ")) << next.toStdString();
    }
}

TEST_F(MotionReadoutTest, APreviousStationInTheFirstHoursOfADayIsFound)
{
    // Uranus turned direct on 16 October 1950 about 3h UT. Its hourly positions are
    // flat for hours round the station, so the backward scan puts the candidate on the day
    // before; the confirmation then looked at 0h of the station's own day (still
    // retrograde) and rejected it, and the readout named the station of 10 March 1950.
    // Dates and places of previous and next stations found that way, against the library.
    struct Case {
        int year, month, day;
        int point, swe;
    };
    const Case cases[] = {
        { 1951, 1, 1, 8, SE_URANUS },
        { 1968, 11, 3, 9, SE_NEPTUNE },
        { 2021, 3, 2, 9, SE_NEPTUNE },
    };
    auto& in = chart_.Input;
    for (const Case& c : cases) {
        in.Natal_Year = std::int16_t(c.year);
        in.Natal_Month = std::int16_t(c.month);
        in.Natal_Day = std::int16_t(c.day);
        const double jd = double(QDate(c.year, c.month, c.day).toJulianDay()); // noon UT
        chart_.Angles.Natal_JD = jd;
        const std::string what = std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day)
            + " point " + std::to_string(c.point);
        const QString previous = engine::Get_Previous_Station_Text(
            context_, readout_, engine::Zodiac {}, std::int16_t(c.point), 0, frame_);
        const auto back = numberAfter(previous, " days from previous station = ");
        ASSERT_TRUE(back) << what << ": " << previous.toStdString();
        EXPECT_NEAR(*back, libraryTurn(c.swe, jd + 0.5, -1, false) - jd, 5.0 / 1440)
            << what << ": " << previous.toStdString();
        const QString next
            = engine::Get_Next_Station_Text(context_, readout_, engine::Zodiac {}, std::int16_t(c.point), 0, frame_);
        const auto ahead = numberAfter(next, " days to next station = ");
        ASSERT_TRUE(ahead) << what << ": " << next.toStdString();
        EXPECT_NEAR(*ahead, libraryTurn(c.swe, jd - 0.5, 1, false) - jd, 5.0 / 1440)
            << what << ": " << next.toStdString();
    }
}

TEST_F(MotionReadoutTest, ARetrogradeStartLooksForTheTurnToDirect)
{
    // Three days after Mercury's first station of 2000 it is retrograde: the next station
    // is its turn to direct.
    const double retrograde = libraryTurn(SE_MERCURY, Noon, 1, false);
    const QDate date = QDate::fromJulianDay(qint64(std::floor(retrograde + 0.5)) + 3);
    auto& in = chart_.Input;
    in.Natal_Year = std::int16_t(date.year());
    in.Natal_Month = std::int16_t(date.month());
    in.Natal_Day = std::int16_t(date.day());
    const double jd = double(date.toJulianDay()); // noon UT of that date
    chart_.Angles.Natal_JD = jd;
    double speed = 0;
    library_.referenceLongitude(SE_MERCURY, jd - 0.5, &speed);
    ASSERT_LT(speed, 0);
    const QString next = engine::Get_Next_Station_Text(context_, readout_, engine::Zodiac {}, 2, 0, frame_);
    EXPECT_EQ(stations_.Station_Count[2], 0);
    const auto days = numberAfter(next, " days to next station = ");
    ASSERT_TRUE(days) << next.toStdString();
    library_.referenceLongitude(SE_MERCURY, jd + *days + 0.5, &speed);
    EXPECT_GT(speed, 0) << "direct after the station";
    EXPECT_NEAR(*days, libraryTurn(SE_MERCURY, jd - 0.5, 1, false) - jd, 5.0 / 1440);

    // The transit point of the same number works on the transit chart's date.
    in.Transit_Year = in.Natal_Year;
    in.Transit_Month = in.Natal_Month;
    in.Transit_Day = in.Natal_Day;
    chart_.Angles.Transit_JD = jd;
    EXPECT_EQ(
        engine::Get_Next_Station_Text(context_, readout_, engine::Zodiac {}, core::Num_Points + 2, 0, frame_), next);
}

TEST_F(MotionReadoutTest, ASearchThatLeavesTheLoadedDaysEndsWithTheRangeMessage)
{
    // An extra body that never turns, charted 60 days after 1 January 1900 (1750 set not
    // loaded) and 60 days before the end of 2049.
    auto& in = chart_.Input;
    const auto straight = [](double centre) {
        auto& days = engine::Loaded.EphemDays;
        for (int d = int(centre - days.Ephem_First_Day) - 200; d <= int(centre - days.Ephem_First_Day) + 200; ++d)
            if (d >= 0 && d < core::Num_Ephem_Days) {
                days.Ephem_Geo_Long(d, 21) = float(std::fmod(0.5 * d, 360.0));
                days.Ephem_Geo_Decl(d, 21) = float(5 + 0.001 * d);
            }
    };
    in.Natal_Year = 1900;
    in.Natal_Month = 3;
    in.Natal_Day = 1;
    chart_.Angles.Natal_JD = 2415080.0;
    straight(2415080.0);
    EXPECT_EQ(engine::Get_Previous_Station_Text(context_, readout_, engine::Zodiac {}, 21, 0, frame_),
        CRLF + " the previous station occurs earlier than January 1, 1900");
    EXPECT_EQ(engine::Get_Previous_Station_Text(context_, readout_, engine::Zodiac {}, 21, 1, frame_),
        CRLF + " the previous station occurs earlier than January 1, 1900");

    in.Natal_Year = 2049;
    in.Natal_Month = 11;
    in.Natal_Day = 1;
    chart_.Angles.Natal_JD = 2469746.5 + 0.5;
    straight(2469747.0);
    EXPECT_EQ(engine::Get_Next_Station_Text(context_, readout_, engine::Zodiac {}, 21, 0, frame_),
        CRLF + " the next station occurs later than December 31, 2049");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(MotionReadoutTest, ARejectedCandidateHourIsNeverReported)
{
    // An extra body moving 0.5 degrees a day from 2 January 1900 (1750 set loaded), whose
    // day values turn back for a few hours on day 3: the hour scan finds a candidate there,
    // and the confirmation rejects it (direct the day before and the day after). No other
    // turn follows within the 37000 days searched, so the search ends with no text; a kept
    // candidate would be returned as a bare hour.
    engine::Loaded.Ephem_1750_Loaded = 1;
    auto& in = chart_.Input;
    in.Natal_Year = 1900;
    in.Natal_Month = 1;
    in.Natal_Day = 2;
    const double start = 2415021.5;
    chart_.Angles.Natal_JD = start + 0.5;
    auto& days = engine::Loaded.EphemDays;
    const int first = int(start - days.Ephem_First_Day);
    for (int d = first - 3; d <= first + 37003; ++d)
        days.Ephem_Geo_Long(d, 21) = float(std::fmod(0.5 * (d - first + 10), 360.0));
    days.Ephem_Geo_Long(first + 4, 21) = float(0.5 * (3 + 10) - 0.2);

    // The candidate and its rejection on their own.
    stations_.Station_Count[21] = 1;
    for (int h = 0; h <= 24; ++h) {
        engine::Get_Positions(context_, engine::Zodiac {}, start + 3 + h / 24.0, engine::Centre::Geo,
            engine::onePoint(21), engine::LookupTarget::into(chart_.Positions));
        stations_.Station_Table[21][h] = chart_.Positions.Planet_Long[21];
    }
    stations_.Station_Text.clear();
    engine::Scan_Station_Hours_Forward(stations_, 21, 0);
    ASSERT_FALSE(stations_.Station_Text.isEmpty()) << "the day holds a candidate";
    EXPECT_EQ(engine::Confirm_Station_Day(context_, readout_, engine::Zodiac {}, start + 3, 21, 0, frame_), 0)
        << "and it is rejected";

    EXPECT_EQ(engine::Get_Next_Station_Text(context_, readout_, engine::Zodiac {}, 21, 0, frame_), "");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(MotionReadoutTest, HeliocentricLatitudeTurnsAgreeWithTheLibrary)
{
    frame_ = engine::Frame::Heliocentric;
    const auto latitudeTurn = [&](double jd, int dir) {
        const auto speed = [&](double t) {
            double s = 0;
            library_.referenceHelioLatitude(SE_MERCURY, t, &s);
            return s;
        };
        return signChange(speed, jd, dir, 200);
    };
    const QString next = engine::Get_Next_Station_Text(context_, readout_, engine::Zodiac {}, 2, 1, frame_);
    const QString previous = engine::Get_Previous_Station_Text(context_, readout_, engine::Zodiac {}, 2, 1, frame_);
    // Heliocentric: the next-station text starts without a line break (the daily delta
    // text before it ends with one); the previous-station text keeps its own.
    EXPECT_TRUE(next.startsWith(" days to next station = ")) << next.toStdString();
    EXPECT_TRUE(previous.startsWith(CRLF + " days from previous station = ")) << previous.toStdString();
    EXPECT_NEAR(
        numberAfter(next, " days to next station = ").value_or(NAN), latitudeTurn(Noon - 0.5, 1) - Noon, 5.0 / 1440);
    EXPECT_NEAR(numberAfter(previous, " days from previous station = ").value_or(NAN),
        latitudeTurn(Noon + 0.5, -1) - Noon, 5.0 / 1440);
    // The longitude has no confirmation by retrograde marks heliocentrically, and a planet
    // never turns back in heliocentric longitude: the search runs to the end of the tables.
    EXPECT_EQ(engine::Get_Next_Station_Text(context_, readout_, engine::Zodiac {}, 2, 0, frame_),
        CRLF + " the next station occurs later than December 31, 2049");
}
