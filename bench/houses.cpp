// Cost of one chart's angles plus its cusps in each of the 13 house systems, as the house
// wheel and the union-by-house windows compute them, and of the house labels of a chart's
// points in each; each in a chart pair and a context of the benchmark's own.
#include "engine/ChartAngles.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/HouseRoutines.h"
#include "engine/HouseSystems.h"

#include <array>
#include <benchmark/benchmark.h>
#include <random>

namespace {

const char* const Systems[] = { "Vesk Astro", "Placidus", "Koch", "Campanus", "Porphyry", "Equal Ascendant", "Equal MC",
    "Meridian", "Morinus", "Arabic", "Natural", "Solar", "Regiomontanus" };

// The natal chart of 1 January 2000, 12.00 P.M. at 51.30 North, in `chart`.
void setChart(engine::ChartPair& chart)
{
    auto& in = chart.Input;
    in.Natal_Year = 2000;
    in.Natal_Month = 1;
    in.Natal_Day = 1;
    in.Natal_Hour = 12.00f;
    in.Natal_AMPM = QStringLiteral("P.M.");
    in.Natal_TZ = 0;
    in.Natal_Longitude = 0;
    in.Natal_Latitude = 51.30f;
    in.Natal_NorthSouth = QStringLiteral("North");
    chart.Results.Natal_Geo_Long[1] = 280.4;
}

} // namespace

static void BM_AnglesAndAllHouseSystems(benchmark::State& state)
{
    engine::ChartPair chart;
    setChart(chart);
    engine::Context context;
    for (auto _ : state) {
        engine::Calc_Chart_Angles(context, engine::Zodiac {}, 0, chart.Input, chart.Angles);
        for (const char* system : Systems) {
            chart.Houses.House_System = QString::fromLatin1(system);
            engine::Calc_House_Cusps(context, engine::Zodiac {}, chart);
        }
        benchmark::DoNotOptimize(chart.Houses.House_Cusps.data());
    }
}
BENCHMARK(BM_AnglesAndAllHouseSystems);

// The cusps alone, of the chart's angles computed once before.
static void BM_PlacidusCusps(benchmark::State& state)
{
    engine::ChartPair chart;
    setChart(chart);
    engine::Context context;
    engine::Calc_Chart_Angles(context, engine::Zodiac {}, 0, chart.Input, chart.Angles);
    chart.Houses.House_System = QStringLiteral("Placidus");
    for (auto _ : state) {
        engine::Calc_House_Cusps(context, engine::Zodiac {}, chart);
        benchmark::DoNotOptimize(chart.Houses.House_Cusps.data());
    }
}
BENCHMARK(BM_PlacidusCusps);

// The house labels of 21 points in each of the 13 systems, at a new place and moment every
// iteration (from pole to pole, where some systems' cusps fall out of order), as the house
// wheel places a chart's points. Callgrind counts the labelling alone with
// --toggle-collect='engine::houseLabels*'.
static void BM_HouseLabelsEverySystem(benchmark::State& state)
{
    std::mt19937 random(1750u);
    std::uniform_real_distribution<double> degrees(0, 360);
    QString selection(2 * core::Num_Points, QLatin1Char('0'));
    for (int k = 1; k <= 21; ++k)
        selection[k - 1] = QLatin1Char('1');
    std::array<double, core::Num_Points + 1> longitudes {};
    const float latitudes[] = { 51.30f, -33.55f, 66.40f, 70.15f, -75.0f, 84.30f, 12.5f, 0.0f };
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::ChartPlace place { 2000, std::int16_t(1 + next % 12), std::int16_t(1 + next % 28),
            float(1 + next % 12) + 0.17f, next % 2 ? QStringLiteral("P.M.") : QStringLiteral("A.M."), 0,
            float(next % 180) - 90.25f, latitudes[next % 8],
            latitudes[next % 8] < 0 ? QStringLiteral("South") : QStringLiteral("North") };
        ++next;
        const engine::AngleValues natal = engine::chartAngles(place, {});
        for (double& l : longitudes)
            l = degrees(random);
        std::array<std::array<double, 14>, 13> cusps;
        for (int s = 0; s < 13; ++s)
            cusps[std::size_t(s)] = engine::houseCusps(engine::HouseSystem(s), natal, longitudes[1]).wheel;
        state.ResumeTiming();
        for (const auto& wheel : cusps)
            benchmark::DoNotOptimize(engine::houseLabels(wheel, longitudes, selection, core::Tables.House_Names_Text));
    }
}
BENCHMARK(BM_HouseLabelsEverySystem)->Iterations(2000);
