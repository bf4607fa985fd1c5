// Cost of filling the aspect list windows' grids at full capacity (Num_Aspects = 1500):
// one single-coordinate list of 1500 rows, and the combined list of two full families
// (3002 entries) with its exchange sort by the signed orb.
#include "aspectgrids/AspectGridRows.h"
#include "aspectgrids/AspectGridsState.h"
#include "bench/BenchApplication.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// A full family of aspects between the twenty standard points with random codes and orbs.
void fillFamily(engine::AspectFamily& f, bool declination, unsigned seed)
{
    const std::size_t rows = std::size_t(core::Config.Num_Aspects) + 1;
    for (auto* c : { &f.Planet1, &f.Planet2, &f.AspCode, &f.Orb })
        c->assign(rows, 0.0);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> point(1, 20);
    std::uniform_real_distribution<double> orb(-3, 3);
    const int longCodes[] = { 2, 3, 4, 5, 6, 8, 11 };
    for (std::size_t k = 0; k + 1 < rows; ++k) {
        f.Planet1[k] = point(random);
        f.Planet2[k] = point(random);
        f.AspCode[k] = declination ? (k % 2 ? 7 : 18) : longCodes[k % 7];
        f.Orb[k] = orb(random);
    }
    f.stored = int(rows) - 1;
}

void prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    benchsetup::startOffscreenApplication("bench_aspect_grids");
    core::Config.Num_Aspects = 1500;
    fillFamily(chartdata::session().Current.Aspects.NN_Long, false, 1);
    fillFamily(chartdata::session().Current.Aspects.NN_HLong, false, 2);
}

void BM_SingleCoordinateList(benchmark::State& state)
{
    prepare();
    platform::ui::FlexGrid grid;
    for (auto _ : state)
        aspectgrids::fillAspectGrid(grid, nullptr, aspectgrids::GridCoordinate::Long, false);
    state.counters["rows"] = grid.Rows() - 1;
}
BENCHMARK(BM_SingleCoordinateList)->Unit(benchmark::kMillisecond);

void BM_CombinedListSortedByOrb(benchmark::State& state)
{
    prepare();
    platform::ui::FlexGrid grid;
    for (auto _ : state) {
        aspectgrids::Combine_Long_Aspects(1);
        aspectgrids::fillCombinedAspectGrid(grid, 0, 1, 5);
    }
    state.counters["rows"] = grid.Rows() - 1;
}
BENCHMARK(BM_CombinedListSortedByOrb)->Unit(benchmark::kMillisecond);

} // namespace
