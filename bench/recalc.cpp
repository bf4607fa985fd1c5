// Cost of a Recalc of the whole program: the whole program started offscreen on a copy of
// the build's program folder (its start-up point selection), the natal wheel and the two
// aspect grids open ("Show grids" ticked); at every iteration a new chart pair at scattered
// instants (bench/ScatteredPairs.h) is put into the data-entry window's boxes and its
// "Recalc" pressed: the chart computation with the position grid, the wheel and the grids
// refreshed and painted. Paired with the Swiss Ephemeris library computing the positions
// of the Sun to Juno and the houses of the same pairs (bench/LibraryPositions.h).
#include "bench/LibraryPositions.h"
#include "bench/Paired.h"
#include "bench/RunningProgram.h"
#include "bench/ScatteredPairs.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "engine/EngineState.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// The program with "Show grids" ticked.
benchsetup::RunningProgram& program()
{
    return benchsetup::runningProgram("bench_recalc", [] {
        kit::click(QStringLiteral("chkShowGrids"));
        kit::processEvents();
    });
}

const std::vector<scatteredpairs::Pair>& pairs()
{
    static const std::vector<scatteredpairs::Pair> list = scatteredpairs::makePairs(300);
    return list;
}

// The chart's fields as a user types them: whole hours and minutes, degrees and minutes of
// the place with its East/West and North/South buttons.
void putChart(const scatteredpairs::Chart& c, platform::ui::TextBox* month, platform::ui::TextBox* day,
    platform::ui::TextBox* year, platform::ui::TextBox* hour, platform::ui::TextBox* minute,
    platform::ui::OptionButton* am, platform::ui::OptionButton* pm, platform::ui::TextBox* zone,
    platform::ui::TextBox* longDeg, platform::ui::TextBox* longMin, platform::ui::OptionButton* west,
    platform::ui::OptionButton* east, platform::ui::TextBox* latDeg, platform::ui::TextBox* latMin,
    platform::ui::OptionButton* north, platform::ui::OptionButton* south)
{
    const auto whole = [](float packed) { return int(std::fabs(packed) + 1e-4f); };
    const auto minutes
        = [&](float packed) { return int(std::lround((std::fabs(packed) - float(whole(packed))) * 100.0f)); };
    month->setText(QString::number(c.month));
    day->setText(QString::number(c.day));
    year->setText(QString::number(c.year));
    hour->setText(QString::number(whole(c.hour)));
    minute->setText(QString::number(minutes(c.hour)));
    (c.pm ? pm : am)->setValue(true);
    zone->setText(QString::number(c.zone));
    longDeg->setText(QString::number(whole(c.longitude)));
    longMin->setText(QString::number(minutes(c.longitude)));
    (c.longitude < 0 ? east : west)->setValue(true);
    latDeg->setText(QString::number(whole(c.latitude)));
    latMin->setText(QString::number(minutes(c.latitude)));
    (c.latitude < 0 ? south : north)->setValue(true);
}

void putPair(const scatteredpairs::Pair& p)
{
    chartdata::InputD* w = chartdata::inputD();
    putChart(p.natal, w->txtMonth, w->txtDay, w->txtYear, w->txtBirthHour, w->txtBirthMinute, w->optAM, w->optPM,
        w->txtTZ, w->txtLongDeg, w->txtLongMin, w->optWest, w->optEast, w->txtLatDeg, w->txtLatMin, w->optNorth,
        w->optSouth);
    putChart(p.transit, w->txtDiurnalMonth, w->txtDiurnalDay, w->txtDiurnalYear, w->txtDiurnalHour, w->txtDiurnalMinute,
        w->optDiurnalAM, w->optDiurnalPM, w->txtDiurnalTZ, w->txtDiurnalLongDeg, w->txtDiurnalLongMin,
        w->optDiurnalWest, w->optDiurnalEast, w->txtDiurnalLatDeg, w->txtDiurnalLatMin, w->optDiurnalNorth,
        w->optDiurnalSouth);
}

void BM_Recalc(benchmark::State& state)
{
    program();
    std::size_t next = 0, mismatched = 0;
    for (auto _ : state) {
        const scatteredpairs::Pair& p = pairs()[next++ % pairs().size()];
        putPair(p);
        kit::click(QStringLiteral("cmdOK"));
        kit::processEvents();
        // The boxes must give the instants the library computes (within a tenth of a second:
        // the boxes' hour and minute are rounded apart, the list's packed hour at once).
        mismatched += std::fabs(chartdata::session().Current.Angles.Natal_JD - p.natal.jd) > 1e-6
            || std::fabs(chartdata::session().Current.Angles.Transit_JD - p.transit.jd) > 1e-6;
    }
    if (mismatched)
        state.SkipWithError("a typed chart pair did not give the listed instants");
    state.counters["aspects"]
        = chartdata::session().Current.Aspects.NN_Long.count() + chartdata::session().Current.Aspects.TN_Long.count();
}
BENCHMARK(BM_Recalc)->Name("Recalc with the wheel and grids open/ours")->Unit(benchmark::kMillisecond);

void BM_LibraryChartPair(benchmark::State& state)
{
    program();
    librarypositions::ensureOpen();
    std::size_t next = 0;
    for (auto _ : state) {
        const scatteredpairs::Pair& p = pairs()[next++ % pairs().size()];
        benchmark::DoNotOptimize(librarypositions::chartAt(p.natal.jd, p.natal.latitude, p.natal.longitude)
            + librarypositions::chartAt(p.transit.jd, p.transit.latitude, p.transit.longitude));
    }
}
BENCHMARK(BM_LibraryChartPair)->Name("Recalc with the wheel and grids open/library")->Unit(benchmark::kMillisecond);

} // namespace

CALVORIN_PAIRED_BENCHMARK_MAIN()
