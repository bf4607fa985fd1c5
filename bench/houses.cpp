// Cost of one chart's angles plus its cusps in each of the 13 house systems, as the house
// wheel and the union-by-house windows compute them.
#include "engine/ChartAngles.h"
#include "engine/EngineState.h"
#include "engine/HouseSystems.h"

#include <benchmark/benchmark.h>

namespace {

const char* const Systems[] = { "Vesk Astro", "Placidus", "Koch", "Campanus", "Porphyry", "Equal Ascendant", "Equal MC",
    "Meridian", "Morinus", "Arabic", "Natural", "Solar", "Regiomontanus" };

void setChart()
{
    auto& in = engine::Input;
    in.Natal_Year = 2000;
    in.Natal_Month = 1;
    in.Natal_Day = 1;
    in.Natal_Hour = 12.00f;
    in.Natal_AMPM = QStringLiteral("P.M.");
    in.Natal_TZ = 0;
    in.Natal_Longitude = 0;
    in.Natal_Latitude = 51.30f;
    in.Natal_NorthSouth = QStringLiteral("North");
    engine::Results.Natal_Geo_Long[1] = 280.4;
}

} // namespace

static void BM_AnglesAndAllHouseSystems(benchmark::State& state)
{
    setChart();
    for (auto _ : state) {
        engine::Calc_Chart_Angles(0);
        for (const char* system : Systems) {
            engine::Houses.House_System = QString::fromLatin1(system);
            engine::Calc_House_Cusps();
        }
        benchmark::DoNotOptimize(engine::Houses.House_Cusps.data());
    }
}
BENCHMARK(BM_AnglesAndAllHouseSystems);

static void BM_PlacidusCusps(benchmark::State& state)
{
    setChart();
    engine::Houses.House_System = QStringLiteral("Placidus");
    for (auto _ : state) {
        engine::Calc_House_Cusps();
        benchmark::DoNotOptimize(engine::Houses.House_Cusps.data());
    }
}
BENCHMARK(BM_PlacidusCusps);
