// Cost of one redraw of the two-chart union view (frmVUZEclipses) with every body ticked:
// 53 natal and 53 transit bodies (33 of them extra bodies drawn by their abbreviations) on
// the plane with its grid, labels and headings, on the window's picture; and the same view
// by house, whose redraw also computes the natal houses.
#include "bench/BenchApplication.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/StartupData.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/GlyphFont.h"
#include "unions/frmVUZEclipses.h"
#include "unions/frmVUZEclipses_houses.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int N = core::Num_Points;

void prepareChart()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    benchsetup::startOffscreenApplication("bench_unions");
    platform::ui::addGlyphFont(QStringLiteral(CALVORIN_BENCH_PROGRAM_DIR "/VeskGeo.ttf"));
    auto& t = core::Tables;
    t.Num_Bodies = N + 1;
    for (int p = 21; p <= N; ++p)
        t.Planet_Names[p] = QStringLiteral("body%1").arg(p);
    engine::Make_Planet_Abbrevs();
    core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('1'));
    std::mt19937 random(5);
    std::uniform_real_distribution<double> lon(0, 360), decl(-28, 28);
    auto& r = chartdata::session().Current.Results;
    for (int p = 1; p <= N; ++p) {
        r.Natal_Geo_Long[p] = lon(random);
        r.Natal_Geo_Decl[p] = decl(random);
        r.Transit_Geo_Long[p] = lon(random);
        r.Transit_Geo_Decl[p] = decl(random);
    }
    auto& in = chartdata::session().Current.Input;
    in.Natal_Year = 1990;
    in.Natal_Month = 3;
    in.Natal_Day = 5;
    in.Natal_Hour = 10.3f;
    in.Natal_AMPM = QStringLiteral("A.M.");
    in.Natal_TZ = 5;
    in.Natal_Longitude = 73.59f;
    in.Natal_EastWest = QStringLiteral("West");
    in.Natal_Latitude = 40.46f;
    in.Natal_NorthSouth = QStringLiteral("North");
}

template <class W> W* tickedWindow()
{
    prepareChart();
    auto* w = new W;
    for (int p = 1; p <= N; ++p) {
        w->chkNatalPlanet[p + 52]->setValue(1);
        w->chkTransitPlanet[p - 1]->setValue(1);
    }
    return w;
}

void BM_TwoChartViewEveryBodyTicked(benchmark::State& state)
{
    static auto* w = tickedWindow<unions::frmVUZEclipses>();
    for (auto _ : state)
        w->Display_VUZ_pictorial();
}
BENCHMARK(BM_TwoChartViewEveryBodyTicked)->Unit(benchmark::kMillisecond);

void BM_TwoChartHouseViewEveryBodyTicked(benchmark::State& state)
{
    static auto* w = tickedWindow<unions::frmVUZEclipses_houses>();
    unions::VUZEclipsesHouses.Window_Number = 5;
    for (auto _ : state)
        w->Display_VUZ_pictorial();
}
BENCHMARK(BM_TwoChartHouseViewEveryBodyTicked)->Unit(benchmark::kMillisecond);

} // namespace
