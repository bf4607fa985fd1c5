// Aspect classification (tie-break order, folding, inclusive bounds, the orbs of InputD),
// the applying tests (their rules, the hour-later lookups, points that stay put, the
// harmonic) and the shape of the twelve families (pairs, excluded points, order, capacity).
#include "ChartStateFixture.h"
#include "LineMotion.h"
#include "core/AppState.h"
#include "core/Aspects.h"
#include "engine/AspectSearch.h"
#include "engine/ComputationModes.h"
#include "engine/EngineState.h"
#include "engine/PositionLookup.h"
#include "platform/Conversions.h"

#include <QHash>
#include <cmath>

using namespace charttest;

namespace {

const QString OutOfRange = "You have entered a date outside the range of my ephemeris. Please enter another date.";

} // namespace

class AspectSearchTest : public ChartStateTest {
protected:
    void SetUp() override
    {
        ChartStateTest::SetUp();
        setOrbs("3.00", "1.20", "3.00", "0.30");
    }
    // The four orbs of the chart, as typed in the data-entry window's boxes.
    void setOrbs(const QString& gl, const QString& gd, const QString& hl, const QString& hlat)
    {
        chart_.ChartRun.Orbs = { platform::Val(gl), platform::Val(gd), platform::Val(hl), platform::Val(hlat) };
    }
    // An aspect as the search has just classified it.
    static engine::PresentAspect present(int code, double separation, double deviation, double difference)
    {
        return { code, difference, separation, deviation };
    }
    static void selectAll(int first, int last)
    {
        QString opts(2 * core::Num_Points, QLatin1Char('0'));
        for (int k = first; k <= last; ++k) {
            opts[k - 1] = QLatin1Char('1');
            opts[core::Num_Points + k - 1] = QLatin1Char('1');
        }
        core::Settings.Geo_Opts = opts;
    }
};

// ---- Classification

TEST_F(AspectSearchTest, LongitudeClassifierTieBreakFoldAndBounds)
{
    struct Case {
        const char* orb;
        double separation; // raw, 0..360
        int code;
        double deviation;
    };
    const Case cases[] = {
        { "3.00", 147, 11, -3 }, // quincunx and biquintile meet: quincunx wins
        { "3.00", 141, 16, -3 }, // biquintile
        { "6.00", 66, 3, 6 }, // sextile before quintile
        { "20.00", 10, 8, -20 }, // semi-sextile before conjunction
        { "3.00", 183, 6, -3 }, // folded to 177
        { "3.00", 357, 2, 3 }, // folded to 3: conjunction, deviation = s
        { "3.00", 45, 1, 45 }, // no aspect: both values hold s
        { "3.00", 93, 4, 3 }, // upper bound inclusive
        { "3.00", 180, 6, 0 }, { "3.00", 72, 14, 0 },
        { "9.00", 81, 4, -9 }, // quintile and square meet at 81: square is tried first
        { "9.00", 81.5, 4, -8.5 }, { "abc", 90, 4, 0 }, // no number: orb 0, only the exact angle
        { "abc", 90.0001, 1, 90.0001 }, { "-1", 0, 1, 0 }, // a negative orb finds nothing
        { "3.5 deg", 123.5, 5, 3.5 }, // the leading number of the text
    };
    for (const Case& c : cases) {
        setOrbs(c.orb, "1.20", "3.00", "0.30");
        const engine::LongAspectCode k = engine::Get_Long_Aspect_Code(work_, c.separation);
        EXPECT_EQ(k.code, c.code) << "orb " << c.orb << " separation " << c.separation;
        EXPECT_NEAR(k.deviation, c.deviation, 1e-9) << "orb " << c.orb << " separation " << c.separation;
        EXPECT_NEAR(k.separation, std::fabs(c.deviation), 1e-9) << "orb " << c.orb << " separation " << c.separation;
    }
}

// The grids and reports show a code's angle from Aspect_Angles: each longitude code the
// classifier gives is the one it finds at exactly that angle, with no orb.
TEST_F(AspectSearchTest, LongitudeCodesSitAtTheirTableAngles)
{
    using enum core::AspectCode;
    setOrbs("0", "1.20", "0", "0.30");
    for (core::AspectCode code :
        { Conjunction, SemiSextile, Sextile, Quintile, Square, Trine, Biquintile, Quincunx, Opposition }) {
        const double angle = core::Tables.Aspect_Angles[std::size_t(code)];
        EXPECT_EQ(engine::Get_Long_Aspect_Code(work_, angle).code, int(code)) << angle;
        EXPECT_EQ(engine::Get_HLong_Aspect_Code(work_, angle).code, int(code)) << angle;
        EXPECT_EQ(engine::Get_Long_Aspect_Code(work_, 360 - angle).code, int(code)) << 360 - angle;
    }
}

TEST_F(AspectSearchTest, EachClassifierReadsItsOwnOrbBox)
{
    setOrbs("3.00", "1.20", "1.00", "0.30");
    EXPECT_EQ(engine::Get_Long_Aspect_Code(work_, 92).code, 4);
    EXPECT_EQ(engine::Get_HLong_Aspect_Code(work_, 92).code, 1);
    EXPECT_EQ(engine::Get_Decl_Aspect_Code(chart_.ChartRun.Orbs, 0.5, 10, 10.5), 7);
    EXPECT_EQ(engine::Get_HLat_Aspect_Code(chart_.ChartRun.Orbs, 0.5, 1, 1.5), 1);
}

TEST_F(AspectSearchTest, ParallelClassifier)
{
    struct Case {
        double first, second, separation;
        int code;
    };
    const Case cases[] = {
        { 10.5, -10.0, 0.5, 18 }, // opposite sides
        { 0.0, -0.5, 0.5, 18 }, // 0 counts as north
        { 0.0, 0.5, 0.5, 7 }, { -3.0, -3.5, 0.5, 7 }, { 10.0, 11.3, 1.3, 1 }, // beyond 1.20
        { 10.0, -11.3, 1.3, 1 }, { 10.0, 11.2, 1.2, 7 }, // bound inclusive
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Get_Decl_Aspect_Code(chart_.ChartRun.Orbs, c.separation, c.first, c.second), c.code)
            << c.first << " / " << c.second;
}

TEST_F(AspectSearchTest, AspectNumberOfTheReports)
{
    struct Case {
        float orb;
        double separation;
        int number;
    };
    const Case cases[] = {
        { 3, 213, 10 }, // folded to 147: 150 is tried before 144
        { 3, 46, 3 },
        { 3, 100, 0 },
        { 3, 0, 1 },
        { 3, 178, 11 },
        { 3, 70, 5 },
        { 3, 141, 9 },
        { 3, 138, 8 },
        { 3, 360, 1 },
        { 0, 90, 6 },
        { 3, 33, 2 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::Get_Aspect_Number(c.orb, c.separation), c.number) << c.orb << " / " << c.separation;
}

// ---- Applying and separating

TEST_F(AspectSearchTest, LongitudeApplyingRules)
{
    // Point 21 moves; the natal Ascendant (18) keeps its stored value, 100 degrees.
    struct Case {
        const char* what;
        double at, perHour; // point 21
        double separation, deviation, difference; // as classified now (against 100)
        int sign;
    };
    const Case cases[] = {
        { "conjunction passing exact (rule 4)", 100.2, -0.6, 0.2, 0.2, 0.2, 1 },
        { "square widening", 192.0, 0.1, 2.0, 2.0, 92.0, -1 },
        { "square closing (rule 1)", 192.0, -0.1, 2.0, 2.0, 92.0, 1 },
        { "opposition across 180 (rule 5)", 279.9, 0.4, 0.1, -0.1, 179.9, 1 },
        // Leaving the orb below the exact angle: measured from the same square it widens
        // (the later classification alone, no aspect at 86.9, would call it applying).
        { "square leaving its orb inwards", 187.01, -0.11, 2.99, -2.99, 87.01, -1 },
        { "square leaving its orb outwards", 192.99, 0.11, 2.99, 2.99, 92.99, -1 },
    };
    chart_.Results.Natal_Geo_Long[18] = 100;
    for (const Case& c : cases) {
        setMotion(21, c.at, c.perHour);
        // The present code, as the search classifies it.
        const int code = engine::Get_Long_Aspect_Code(work_, std::fabs(c.difference)).code;
        const auto now = present(code, c.separation, c.deviation, c.difference);
        EXPECT_EQ(engine::Set_Long_Applying_Sign(work_, now, 21, 18, engine::NatalWithNatal).sign, c.sign) << c.what;
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(AspectSearchTest, LaterPositionIsMeasuredFromThePresentAspect)
{
    // Orb 15: a trine at 107 (deviation -13) moving to 104.9 enters the square's window
    // (deviation +14.9 there); from the trine it has widened to -15.1: separating.
    setOrbs("15", "1.20", "15", "0.30");
    chart_.Results.Natal_Geo_Long[18] = 100;
    setMotion(21, 207, -2.1);
    const int code = engine::Get_Long_Aspect_Code(work_, 107).code;
    ASSERT_EQ(code, 5);
    const engine::ApplyingSign a
        = engine::Set_Long_Applying_Sign(work_, present(code, 13, -13, 107), 21, 18, engine::NatalWithNatal);
    EXPECT_EQ(a.sign, -1);
    EXPECT_EQ(a.laterCode, 4) << "the later positions classify as a square";
}

TEST_F(AspectSearchTest, BothPointsMoveExceptTheNatalPointOfATransitPair)
{
    // Sextile 21 (100) - 22 (160.5): deviation +0.5.
    setMotion(21, 100, 0.5);
    setMotion(22, 160.5, 0.1);
    const auto sextile = present(3, 0.5, 0.5, -60.5);
    EXPECT_EQ(engine::Set_Long_Applying_Sign(work_, sextile, 21, 22, engine::NatalWithNatal).sign, 1)
        << "21 catches up with 22";
    setMotion(21, 100, 0.1);
    setMotion(22, 160.5, 0.5);
    EXPECT_EQ(engine::Set_Long_Applying_Sign(work_, sextile, 21, 22, engine::TransitWithTransit).sign, -1)
        << "22 runs away";

    // Transit 21 with natal 22: the natal point stays at its stored 160.5 although its day
    // arrays run away from the transit point.
    chart_.Results.Natal_Geo_Long[22] = 160.5;
    setMotion(21, 100, 0.3);
    EXPECT_EQ(engine::Set_Long_Applying_Sign(work_, sextile, 21, 22, engine::TransitWithNatal).sign, 1);
}

TEST_F(AspectSearchTest, LaterLongitudeIsTakenAtTheChartsHarmonic)
{
    // Harmonic 2: point 21 at 100 raw (200 in the chart) moving +0.1 an hour (+0.2 in the
    // chart), against the Ascendant stored at 108: a square at 92 that widens.
    chart_.ChartRun.Natal_Harmonic = 2;
    chart_.Results.Natal_Geo_Long[18] = 108;
    setMotion(21, 100, 0.1);
    EXPECT_EQ(engine::Set_Long_Applying_Sign(work_, present(4, 2, 2, 92), 21, 18, engine::NatalWithNatal).sign, -1);
}

TEST_F(AspectSearchTest, ParallelApplyingRules)
{
    // Declination of the natal MC (19) stored at +10.0; point 21 at +10.5.
    chart_.Results.Natal_Geo_Decl[19] = 10.0;
    struct Case {
        double perHour;
        int sign;
    };
    for (const Case& c : { Case { -0.1, 1 }, Case { 0.1, -1 } }) {
        setMotion(21, 50, 0, 10.5, c.perHour);
        EXPECT_EQ(
            engine::Set_Decl_Applying_Sign(work_, present(7, 0.5, -0.5, -0.5), 19, 21, engine::NatalWithNatal), c.sign)
            << "per hour " << c.perHour;
    }
    // Contra-parallel crossing the equator within the hour: the deviation changes side.
    setMotion(21, 50, 0, -0.05, 0.3); // -0.05 -> +0.25 against 0.1
    chart_.Results.Natal_Geo_Decl[19] = 0.1;
    EXPECT_EQ(engine::Set_Decl_Applying_Sign(work_, present(18, 0.05, 0.05, 0.15), 19, 21, engine::NatalWithNatal), 1);

    // Heliocentric latitudes: both points are looked up.
    setMotion(21, 50, 0, 1.0, 0, true);
    setMotion(22, 60, 0, 1.05, -0.03, true);
    const auto parallel = present(7, 0.05, -0.05, -0.05);
    EXPECT_EQ(engine::Set_HLat_Applying_Sign(work_, parallel, 21, 22, engine::TransitWithTransit), 1);
    setMotion(22, 60, 0, 1.05, 0.03, true);
    EXPECT_EQ(engine::Set_HLat_Applying_Sign(work_, parallel, 21, 22, engine::TransitWithTransit), -1);
}

TEST_F(AspectSearchTest, InTheLastHourOfTheEphemerisTheHourBeforeStandsInForTheHourAfter)
{
    // 1 January 2050, 23.30 UT, the last hour served: an hour later lies outside the
    // ephemeris (which used to end with the range message for a chart the program
    // serves). The motion over the hour before stands in: a square widening or closing
    // is told apart as an hour later would, without a message.
    const double last = 2360234.5 + core::Num_Ephem_Days - 1;
    chart_.Angles.Natal_JD = last + 23.5 / 24;
    ASSERT_TRUE(engine::ephemerisCovers(chart_.Angles.Natal_JD));
    ASSERT_FALSE(engine::ephemerisCovers(chart_.Angles.Natal_JD + 1.0 / 24));
    chart_.Results.Natal_Geo_Long[18] = 100;
    for (const double perDay : { 2.4, -2.4 }) {
        lineMotion(21, 192, perDay, 0, 0, false, chart_.Angles.Natal_JD);
        EXPECT_EQ(engine::Set_Long_Applying_Sign(work_, present(4, 2, 2, 92), 21, 18, engine::NatalWithNatal).sign,
            perDay > 0 ? -1 : 1)
            << perDay;
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// ---- Families

TEST_F(AspectSearchTest, FamiliesPairEachPointOnceInOrderAndSkipTheirExcludedPoints)
{
    openBuildTables();
    selectAll(1, 22);
    // Every point at 0 degrees (conjunctions all round), declinations and latitudes equal.
    for (int k = 1; k <= 22; ++k) {
        chart_.Results.Natal_Geo_Long[k] = chart_.Results.Transit_Geo_Long[k] = 10;
        chart_.Results.Natal_Helio_Long[k] = chart_.Results.Transit_Helio_Long[k] = 10;
        chart_.Results.Natal_Geo_Decl[k] = chart_.Results.Transit_Geo_Decl[k] = 5;
        chart_.Results.Natal_Helio_Lat[k] = chart_.Results.Transit_Helio_Lat[k] = 0.1;
    }
    chart_.Angles.Natal_JD = chart_.Angles.Transit_JD = Noon;
    using Search = void (*)(engine::ChartWork&, const engine::PointSelection&, int, engine::SharedLaterPositions*);
    struct Family {
        const char* name;
        Search search;
        const engine::AspectFamily& family;
        bool transitNatal;
        bool helio;
    };
    const Family families[] = {
        { "NN_Long", engine::Find_NN_Long_Aspects, chart_.Aspects.NN_Long, false, false },
        { "NN_Decl", engine::Find_NN_Decl_Aspects, chart_.Aspects.NN_Decl, false, false },
        { "NN_HLong", engine::Find_NN_HLong_Aspects, chart_.Aspects.NN_HLong, false, true },
        { "NN_HLat", engine::Find_NN_HLat_Aspects, chart_.Aspects.NN_HLat, false, true },
        { "TN_Long", engine::Find_TN_Long_Aspects, chart_.Aspects.TN_Long, true, false },
        { "TN_Decl", engine::Find_TN_Decl_Aspects, chart_.Aspects.TN_Decl, true, false },
        { "TN_HLong", engine::Find_TN_HLong_Aspects, chart_.Aspects.TN_HLong, true, true },
        { "TN_HLat", engine::Find_TN_HLat_Aspects, chart_.Aspects.TN_HLat, true, true },
        { "TT_Long", engine::Find_TT_Long_Aspects, chart_.Aspects.TT_Long, false, false },
        { "TT_Decl", engine::Find_TT_Decl_Aspects, chart_.Aspects.TT_Decl, false, false },
        { "TT_HLong", engine::Find_TT_HLong_Aspects, chart_.Aspects.TT_HLong, false, true },
        { "TT_HLat", engine::Find_TT_HLat_Aspects, chart_.Aspects.TT_HLat, false, true },
    };
    for (const Family& f : families) {
        f.search(work_, selected(), core::Config.Num_Aspects, nullptr);
        // The expected pairs, in search order.
        QList<QPair<int, int>> expected;
        auto excluded
            = [&](int p) { return f.helio ? (p == 1 || p == 4 || p == 13 || p == 18 || p == 19 || p == 20) : p == 11; };
        for (int y = 1; y <= 22; ++y)
            for (int x = f.transitNatal ? 1 : y + 1; x <= 22; ++x)
                if (!excluded(y) && !excluded(x) && !(QLatin1String(f.name) == "TN_HLat" && x == 11 && y == 11))
                    expected.append({ y, x });
        ASSERT_EQ(f.family.Planet1.size(), std::size_t(1501)) << f.name;
        ASSERT_EQ(f.family.count(), expected.size()) << f.name;
        for (int n = 0; n < expected.size(); ++n) {
            EXPECT_EQ(f.family.Planet1[n], expected[n].first) << f.name << " slot " << n;
            EXPECT_EQ(f.family.Planet2[n], expected[n].second) << f.name << " slot " << n;
            EXPECT_EQ(f.family.AspCode[n], QString::fromLatin1(f.name).endsWith(QLatin1String("Long")) ? 2 : 7)
                << f.name << " slot " << n;
        }
        for (std::size_t n = std::size_t(expected.size()); n < f.family.Planet1.size(); ++n) {
            ASSERT_TRUE(f.family.Planet1[n] == 0 && f.family.Planet2[n] == 0 && f.family.AspCode[n] == 0
                && f.family.Orb[n] == 0)
                << f.name << " slot " << n;
        }
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(AspectSearchTest, UnselectedAndMissingSelectionCharactersTakeNoPart)
{
    for (int k = 18; k <= 22; ++k)
        chart_.Results.Natal_Geo_Long[k] = 10;
    QString opts(2 * core::Num_Points, QLatin1Char('0'));
    opts[17] = opts[18] = opts[19] = QLatin1Char('1'); // natal 18, 19, 20
    core::Settings.Geo_Opts = opts;
    engine::Find_NN_Long_Aspects(work_, selected(), core::Config.Num_Aspects);
    EXPECT_EQ(chart_.Aspects.NN_Long.count(), 3); // 18-19, 18-20, 19-20

    core::Settings.Geo_Opts = QString(17, QLatin1Char('0')) + "11"; // too short: 20 missing
    engine::Find_NN_Long_Aspects(work_, selected(), core::Config.Num_Aspects);
    ASSERT_EQ(chart_.Aspects.NN_Long.count(), 1);
    EXPECT_EQ(chart_.Aspects.NN_Long.Planet1[0], 18);
    EXPECT_EQ(chart_.Aspects.NN_Long.Planet2[0], 19);

    core::Settings.Geo_Opts = QString(2 * core::Num_Points, QLatin1Char('0'));
    engine::Find_NN_Long_Aspects(work_, selected(), core::Config.Num_Aspects);
    EXPECT_EQ(chart_.Aspects.NN_Long.count(), 0);
}

TEST_F(AspectSearchTest, SolarArcMakesEveryTransitNatalOrbApplying)
{
    // Transit 21 moving away from natal 18 (a widening square) and from transit 18.
    selectAll(18, 21);
    for (int k = 18; k <= 20; ++k)
        chart_.Results.Natal_Geo_Long[k] = chart_.Results.Transit_Geo_Long[k] = 100;
    chart_.Results.Transit_Geo_Long[21] = chart_.Results.Natal_Geo_Long[21] = 192;
    setMotion(21, 192, 0.1);
    engine::Find_TN_Long_Aspects(work_, selected(), core::Config.Num_Aspects);
    bool separatingTN = false;
    for (int n = 0; n < chart_.Aspects.TN_Long.count(); ++n)
        separatingTN = separatingTN || chart_.Aspects.TN_Long.Orb[n] < 0;
    ASSERT_TRUE(separatingTN);

    work_.modes.solarArc.on = true;
    engine::Find_TN_Long_Aspects(work_, selected(), core::Config.Num_Aspects);
    engine::Find_TT_Long_Aspects(work_, selected(), core::Config.Num_Aspects);
    for (int n = 0; n < chart_.Aspects.TN_Long.count(); ++n)
        EXPECT_GE(chart_.Aspects.TN_Long.Orb[n], 0) << "slot " << n;
    bool separatingTT = false;
    for (int n = 0; n < chart_.Aspects.TT_Long.count(); ++n)
        separatingTT = separatingTT || chart_.Aspects.TT_Long.Orb[n] < 0;
    EXPECT_TRUE(separatingTT) << "transit-transit keeps its signs";
}

TEST_F(AspectSearchTest, AFullFamilyIsCutOnceWithOneMessageAndKeepsItsLastSlotEmpty)
{
    core::Config.Num_Aspects = 2;
    selectAll(18, 20);
    for (int k = 18; k <= 20; ++k)
        chart_.Results.Natal_Geo_Long[k] = chart_.Results.Natal_Geo_Decl[k] = 10;
    chart_.Results.Natal_Geo_Long[20] = 10.5; // 18-19 exact, 18-20 and 19-20 half a degree apart
    engine::Find_NN_Long_Aspects(work_, selected(), core::Config.Num_Aspects); // three conjunctions, room for two
    // The last aspect stored is 18-20, not the one cut (19-20).
    EXPECT_EQ(chart_.Aspects.NN_Long.Planet1[1], 18);
    EXPECT_EQ(chart_.Aspects.NN_Long.Planet2[1], 20);
    EXPECT_EQ(chart_.Aspects.NN_Long.AspCode[1], 2);
    EXPECT_EQ(chart_.Aspects.NN_Long.Orb[1], 0.5); // applying: the angles stay where they are
    engine::Find_NN_Decl_Aspects(work_, selected(), core::Config.Num_Aspects); // three parallels
    ASSERT_EQ(chart_.Aspects.NN_Long.Planet1.size(), std::size_t(3));
    EXPECT_EQ(chart_.Aspects.NN_Long.count(), 2);
    EXPECT_EQ(chart_.Aspects.NN_Long.Planet1[2], 0);
    EXPECT_EQ(chart_.Aspects.NN_Decl.count(), 2);
    // Noted once among the computation's errors, shown by nobody here.
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_.front().title, "Aspect list cut");
    EXPECT_EQ(platform::msgBoxIcon(errors_.front().style), platform::vbExclamation);
    EXPECT_TRUE(errors_.front().text.startsWith(
        "More aspects were found than an aspect list can hold (2). The lists keep the first 2 aspects;"));
}

TEST_F(AspectSearchTest, AShorterListOverAnOldOneIsTheListOfAnEmptyFamily)
{
    openBuildTables();
    selectAll(1, 17);
    chart_.Angles.Natal_JD = chart_.Angles.Transit_JD = Noon;
    // Every point at 10 degrees: conjunctions all round; then all but two far apart.
    for (int k = 1; k <= 17; ++k) {
        chart_.Results.Natal_Geo_Long[k] = 10;
        chart_.Results.Natal_Geo_Decl[k] = 5;
    }
    engine::Find_NN_Long_Aspects(work_, selected(), core::Config.Num_Aspects);
    engine::Find_NN_Decl_Aspects(work_, selected(), core::Config.Num_Aspects);
    ASSERT_GT(chart_.Aspects.NN_Long.count(), 100);
    ASSERT_GT(chart_.Aspects.NN_Decl.count(), 100);
    for (int k = 3; k <= 17; ++k) {
        chart_.Results.Natal_Geo_Long[k] = 10 + 7 * k;
        chart_.Results.Natal_Geo_Decl[k] = -20 + 2.5 * k;
    }
    engine::Find_NN_Long_Aspects(work_, selected(), core::Config.Num_Aspects);
    engine::Find_NN_Decl_Aspects(work_, selected(), core::Config.Num_Aspects);
    const engine::AspectFamily overLong = chart_.Aspects.NN_Long, overDecl = chart_.Aspects.NN_Decl;
    // The same searches into empty families.
    chart_.Aspects.NN_Long = {};
    chart_.Aspects.NN_Decl = {};
    engine::Find_NN_Long_Aspects(work_, selected(), core::Config.Num_Aspects);
    engine::Find_NN_Decl_Aspects(work_, selected(), core::Config.Num_Aspects);
    const std::pair<const engine::AspectFamily*, const engine::AspectFamily*> pairs[]
        = { { &overLong, &chart_.Aspects.NN_Long }, { &overDecl, &chart_.Aspects.NN_Decl } };
    for (const auto& [over, fresh] : pairs) {
        ASSERT_GE(fresh->count(), 1);
        ASSERT_LT(fresh->count(), 100);
        EXPECT_EQ(over->Planet1, fresh->Planet1);
        EXPECT_EQ(over->Planet2, fresh->Planet2);
        EXPECT_EQ(over->AspCode, fresh->AspCode);
        EXPECT_EQ(over->Orb, fresh->Orb);
    }
}

TEST_F(AspectSearchTest, SharedSidesFollowTheSelectionFromOneComputationToTheNext)
{
    openBuildTables();
    chart_.Angles.Natal_JD = chart_.Angles.Transit_JD = Noon;
    // Points a degree apart: conjunctions and parallels among most of them.
    for (int k = 1; k <= 22; ++k) {
        chart_.Results.Natal_Geo_Long[k] = chart_.Results.Natal_Helio_Long[k] = 10 + k;
        chart_.Results.Transit_Geo_Long[k] = chart_.Results.Transit_Helio_Long[k] = 11.5 + k;
        chart_.Results.Natal_Geo_Decl[k] = chart_.Results.Transit_Geo_Decl[k] = 0.3 * k;
        chart_.Results.Natal_Helio_Lat[k] = chart_.Results.Transit_Helio_Lat[k] = 0.05 * k;
    }
    // Natal points first..last, transit points from..to.
    const auto select = [](int first, int last, int from, int to) {
        QString opts(2 * core::Num_Points, QLatin1Char('0'));
        for (int k = first; k <= last; ++k)
            opts[k - 1] = QLatin1Char('1');
        for (int k = from; k <= to; ++k)
            opts[core::Num_Points + k - 1] = QLatin1Char('1');
        core::Settings.Geo_Opts = opts;
    };
    using Search = void (*)(engine::ChartWork&, const engine::PointSelection&, int, engine::SharedLaterPositions*);
    const Search searches[] = { engine::Find_NN_Long_Aspects, engine::Find_TN_HLong_Aspects,
        engine::Find_TT_Decl_Aspects, engine::Find_TN_HLat_Aspects };
    const engine::AspectFamily* const families[]
        = { &chart_.Aspects.NN_Long, &chart_.Aspects.TN_HLong, &chart_.Aspects.TT_Decl, &chart_.Aspects.TN_HLat };
    // Selections changed between computations, one of them back again: each computation
    // sharing its sides gives the families of the searches on their own.
    const int selections[][4]
        = { { 1, 12, 5, 20 }, { 3, 22, 1, 8 }, { 1, 12, 5, 20 }, { 1, 12, 5, 21 }, { 0, -1, 0, -1 } };
    // One kept across the computations, as a chart computation's context keeps it.
    engine::SharedLaterPositions sharing;
    for (const auto& s : selections) {
        select(s[0], s[1], s[2], s[3]);
        std::vector<engine::AspectFamily> shared;
        {
            sharing.startChart();
            for (const Search search : searches)
                search(work_, selected(), core::Config.Num_Aspects, &sharing);
            for (const engine::AspectFamily* family : families)
                shared.push_back(*family);
        }
        for (std::size_t n = 0; n < std::size(searches); ++n) {
            searches[n](work_, selected(), core::Config.Num_Aspects, nullptr);
            const engine::AspectFamily& alone = *families[n];
            EXPECT_EQ(shared[n].Planet1, alone.Planet1) << "selection " << s[0] << " search " << n;
            EXPECT_EQ(shared[n].Planet2, alone.Planet2) << "selection " << s[0] << " search " << n;
            EXPECT_EQ(shared[n].AspCode, alone.AspCode) << "selection " << s[0] << " search " << n;
            EXPECT_EQ(shared[n].Orb, alone.Orb) << "selection " << s[0] << " search " << n;
        }
        if (s[1] >= s[0]) {
            EXPECT_GT(shared[0].count(), 0);
        }
    }
}
