// Cost of the per-paint wheel painters at full size: the declination hexagon's placement of
// a combined wheel with all 106 point codes shown (sort, groups, thinning, drawing), and
// the longitude and declination aspect lines of full result lists (1500 rows each,
// combined and natal passes).
#include "bench/BenchApplication.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/LineLists.h"
#include "wheels/WheelPainters.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int N = core::Num_Points;

void fillFamily(engine::AspectFamily& f, bool declination, unsigned seed)
{
    const std::size_t rows = std::size_t(core::Config.Num_Aspects) + 1;
    for (auto* c : { &f.Planet1, &f.Planet2, &f.AspCode, &f.Orb })
        c->assign(rows, 0.0);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> point(1, N);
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

wheels::Wheels* prepare()
{
    static wheels::Wheels* window = nullptr;
    if (window)
        return window;
    benchsetup::startOffscreenApplication("bench_wheel_painters");
    core::Config.Num_Aspects = 1500;
    // The overflow list is kept but no window shows it: no page file, no window.
    wheels::InfoHooks.writeOverflowLine
        = [](const QString& text) { engine::appendOverflowLine(chartdata::session().Current.LineLists, text); };
    core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('1'));
    core::Display.VUZ_Mode = 1;
    core::Display.Chart_Kind_Name = QStringLiteral("NatalTransit");
    core::Display.Show_Natal_Aspect_Lines = 1;
    core::Options.Options_Values[17] = 1;
    core::Options.Options_Values[43] = 0;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> decl(-28, 28), lon(0, 360);
    auto& d = wheels::Draw;
    auto& pl = wheels::Placement;
    d.Wheel_Decl_Marks.clear();
    for (int code = 1; code <= 2 * N; ++code) {
        d.Wheel_Decl[code] = decl(random);
        d.Wheel_Decl_Marks += code % 3 ? QLatin1Char('r') : QLatin1Char('f');
        pl.Point_Glyph_Angle[code] = lon(random);
    }
    pl.Aspect_Only_Mask = pl.Decl_Aspect_Only_Mask = QString(2 * N, QLatin1Char('1'));
    fillFamily(chartdata::session().Current.Aspects.TN_Long, false, 1);
    fillFamily(chartdata::session().Current.Aspects.NN_Long, false, 2);
    fillFamily(chartdata::session().Current.Aspects.TN_Decl, true, 3);
    fillFamily(chartdata::session().Current.Aspects.NN_Decl, true, 4);
    window = wheels::loadWheels();
    window->Scale(-300, 225, 300, -225);
    return window;
}

// The window as the wheel paint hands it to the painters.
wheels::WheelTarget target()
{
    return wheels::wheelTarget(prepare(), wheels::WheelDevice::Screen, core::Display.VUZ_Mode == 1);
}

void BM_DeclinationHexagonCombinedWheel(benchmark::State& state)
{
    const wheels::WheelTarget t = target();
    for (auto _ : state) {
        wheels::Draw.Overflow_Happened = 0;
        wheels::Draw.Overflow_Text.clear();
        chartdata::session().Current.LineLists = {};
        wheels::Place_Declination_Glyphs(t);
    }
}
BENCHMARK(BM_DeclinationHexagonCombinedWheel)->Unit(benchmark::kMillisecond);

void BM_AspectLinesFullLists(benchmark::State& state)
{
    const wheels::WheelTarget t = target();
    wheels::Place_Declination_Glyphs(t);
    for (auto _ : state) {
        wheels::Draw_Aspect_Lines(t);
        wheels::Draw_Decl_Aspect_Lines(t);
    }
}
BENCHMARK(BM_AspectLinesFullLists)->Unit(benchmark::kMillisecond);

} // namespace
