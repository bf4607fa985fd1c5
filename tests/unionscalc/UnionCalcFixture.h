#pragma once
// Shared state of the union arithmetic tests, saved before and restored after each test:
// the settings (the point selection Geo_Opts), the point tables and the chart results;
// points 1 to 20 selected in both halves, and charts set straight into the engine's
// results (no ephemeris needed). The window tests of tests/unions build on it.
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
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
        results_ = chartdata::Current.Results;
        core::Tables = {};
        core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('0'));
        for (int p = 1; p <= 20; ++p)
            select(p);
        chartdata::Current.Results = {};
    }
    void TearDown() override
    {
        core::Settings = settings_;
        core::Tables = tables_;
        chartdata::Current.Results = results_;
    }

    // Point p selected (natal half of Geo_Opts, and the transit half too).
    static void select(int p, bool on = true)
    {
        const QChar c = on ? QLatin1Char('1') : QLatin1Char('0');
        core::Settings.Geo_Opts[p - 1] = c;
        core::Settings.Geo_Opts[N + p - 1] = c;
    }
    static void natal(int p, double lon, double decl, double helioLon = 0, double helioLat = 0)
    {
        auto& r = chartdata::Current.Results;
        r.Natal_Geo_Long[p] = lon;
        r.Natal_Geo_Decl[p] = decl;
        r.Natal_Helio_Long[p] = helioLon;
        r.Natal_Helio_Lat[p] = helioLat;
    }
    static void transit(int p, double lon, double decl, double helioLon = 0, double helioLat = 0)
    {
        auto& r = chartdata::Current.Results;
        r.Transit_Geo_Long[p] = lon;
        r.Transit_Geo_Decl[p] = decl;
        r.Transit_Helio_Long[p] = helioLon;
        r.Transit_Helio_Lat[p] = helioLat;
    }

private:
    core::SettingsValues settings_;
    core::PointTables tables_;
    engine::ChartResults results_;
};

} // namespace uniontest
