#pragma once
// Fixture of the chart computation and aspect tests: the day-array fixture (temporary
// program folder, recorded message boxes, a chart pair and a context of the test's own),
// with the pair's work for the procedures run alone, the settings they read saved and
// restored, and helpers that give an extra-body point a straight-line motion round 1
// January 2000 so that the lookups an hour later are known in advance.
#include "EngineDaysFixture.h"
#include "engine/AspectSearch.h"
#include "engine/ChartComputation.h"
#include "engine/ChartRequest.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/PointSelection.h"

#include <memory>

namespace charttest {

// Noon UT, 1 January 2000, and the day index of its 0h in the day arrays.
inline constexpr double Noon = 2451545.0;
inline constexpr int NoonDay = int(2451544.5 - 2360234.5);

// A chart moment as the data-entry fields would give it (West and North positive).
inline engine::ChartMoment chartMoment(int year, int month, int day, float hour, const char* ampm, float zone,
    float longitude, float latitude, const QString& name = QString())
{
    engine::ChartMoment m;
    m.name = name;
    m.year = std::int16_t(year);
    m.month = std::int16_t(month);
    m.day = std::int16_t(day);
    m.hour = hour;
    m.ampm = QString::fromLatin1(ampm);
    m.zone = zone;
    m.longitude = longitude;
    m.latitude = latitude;
    m.eastWest = longitude < 0 ? QStringLiteral("East") : QStringLiteral("West");
    m.northSouth = latitude < 0 ? QStringLiteral("South") : QStringLiteral("North");
    m.dateText = QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(year);
    return m;
}

// The pair of `request` computed in `chart` (from the chart before it) in `context`, its
// natal chart placed for display as the data-entry window places it.
inline engine::ChartOutcome computePair(
    const engine::ChartRequest& request, engine::Context& context, engine::ChartPair& chart)
{
    const engine::ChartOutcome outcome = engine::computeChartPair(request, context, chart);
    if (outcome.natalComputed)
        engine::placeDisplayedNatalChart(chart, request.helio, context.selections.of(request.pointSelection));
    return outcome;
}

// The points Geo_Opts selects as it stands: what the tests hand the engine's procedures
// run alone.
inline engine::PointSelection selected()
{
    return engine::selectionOf(core::Settings.Geo_Opts);
}

class ChartStateTest : public daytest::DayArraysTest {
protected:
    void SetUp() override
    {
        DayArraysTest::SetUp();
        saved_ = std::make_unique<Saved>(Saved { core::Config, core::Display });
        savedReader_ = std::move(engine::Loaded.EphemTables.Ephemeris_Object);
        core::Config.Num_Aspects = 1500;
        chart_.Angles.Natal_JD = Noon;
        chart_.Angles.Transit_JD = Noon;
    }
    void TearDown() override
    {
        core::Config = saved_->config;
        core::Display = saved_->display;
        engine::Loaded.EphemTables.Ephemeris_Object = std::move(savedReader_);
        DayArraysTest::TearDown();
    }

    // Point p's geocentric (or heliocentric) longitude and declination (latitude) move in
    // straight lines through the given values at noon of 1 January 2000.
    static void setMotion(
        int point, double longitude, double longPerHour, double decl = 0, double declPerHour = 0, bool helio = false)
    {
        auto& days = engine::Loaded.EphemDays;
        auto& longs = helio ? days.Ephem_Helio_Long : days.Ephem_Geo_Long;
        auto& decls = helio ? days.Ephem_Helio_Lat : days.Ephem_Geo_Decl;
        for (int d = NoonDay - 3; d <= NoonDay + 3; ++d) {
            const double hours = (d - NoonDay - 0.5) * 24;
            longs(d, point) = float(longitude + longPerHour * hours);
            decls(d, point) = float(decl + declPerHour * hours);
        }
    }

    // The pair of `request` computed in the test's pair and context (from the pair before
    // it), placed for display.
    engine::ChartOutcome computePair(const engine::ChartRequest& request)
    {
        return charttest::computePair(request, context_, chart_);
    }

    // The ephemeris tables the build generated, opened from this test's program folder.
    void openBuildTables()
    {
        ASSERT_TRUE(
            QFile::link(kit::buildProgramFolder() + "/veskeph/ephem000.dat", folder_.file("veskeph/ephem000.dat")));
        engine::Open_Ephem_Files();
        ASSERT_EQ(context_.reader().loadedFileCount(), 1);
    }

    // The errors the test's procedures meet, and their work on the test's pair (both charts'
    // moments at Noon to start with) in its context: tropical, unless a test sets other
    // modes.
    engine::Errors errors_;
    engine::ChartWork work_ { chart_, errors_, context_, {} };

private:
    struct Saved {
        core::GlobalDefaults config;
        core::DisplayState display;
    };
    std::unique_ptr<Saved> saved_;
    std::unique_ptr<engine::Ephemeris> savedReader_;
};

} // namespace charttest
