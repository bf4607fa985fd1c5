#pragma once
// Shared state of the union arithmetic tests, saved before and restored after each test:
// the settings (the point selection Geo_Opts) and the point tables; points 1 to 20 selected
// in both halves, and charts set straight into the results of a chart pair of the test's
// own (no ephemeris needed). The window tests of tests/unions build on it, setting the
// windows' current chart instead.
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"

#include <QString>
#include <gtest/gtest.h>

namespace uniontest {

inline constexpr int N = core::Num_Points;

class UnionCalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings_ = core::Settings;
        tables_ = core::Tables;
        core::Tables = {};
        core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('0'));
        for (int p = 1; p <= 20; ++p)
            select(p);
        results() = {};
    }
    void TearDown() override
    {
        core::Settings = settings_;
        core::Tables = tables_;
    }

    // The results natal() and transit() set: the test's own pair's.
    virtual engine::ChartResults& results() { return chart_.Results; }

    // Point p selected (natal half of Geo_Opts, and the transit half too).
    static void select(int p, bool on = true)
    {
        const QChar c = on ? QLatin1Char('1') : QLatin1Char('0');
        core::Settings.Geo_Opts[p - 1] = c;
        core::Settings.Geo_Opts[N + p - 1] = c;
    }
    void natal(int p, double lon, double decl, double helioLon = 0, double helioLat = 0)
    {
        auto& r = results();
        r.Natal_Geo_Long[p] = lon;
        r.Natal_Geo_Decl[p] = decl;
        r.Natal_Helio_Long[p] = helioLon;
        r.Natal_Helio_Lat[p] = helioLat;
    }
    void transit(int p, double lon, double decl, double helioLon = 0, double helioLat = 0)
    {
        auto& r = results();
        r.Transit_Geo_Long[p] = lon;
        r.Transit_Geo_Decl[p] = decl;
        r.Transit_Helio_Long[p] = helioLon;
        r.Transit_Helio_Lat[p] = helioLat;
    }

    // A chart pair of the test's own, and the points counted as computed (every one, as
    // the test sets them).
    engine::ChartPair chart_;
    engine::ComputedPoints computed_ = engine::everyPointComputed();

private:
    core::SettingsValues settings_;
    core::PointTables tables_;
};

} // namespace uniontest
