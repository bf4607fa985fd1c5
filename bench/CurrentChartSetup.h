#pragma once
// The windows' current chart in the benchmarks that measure the windows' path (they link
// chartdata and say so): a chart pair computed from the current chart's input with the
// windows' own steps, in the windows' context.
#include "bench/BenchSetup.h"
#include "chartdata/CurrentChart.h"
#include "engine/ChartComputation.h"

namespace benchsetup {

// The chart pair chartdata::session().Current.Input holds (as setChart or a scattered pair leaves
// it), computed as a Recalc computes it (requestOf, `zodiac`): the pair computed, made the
// current chart and its natal chart placed for display (geocentric): the windows' steps
// (chartdata::computeCurrentChart, placeDisplayedNatalChart), in chartdata::session().Chart_Context.
inline engine::ChartOutcome computeCurrentCharts(const engine::Zodiac& zodiac = {})
{
    const engine::ChartRequest r = requestOf(chartdata::session().Current.Input, zodiac);
    const engine::ChartOutcome outcome = chartdata::computeCurrentChart(r);
    if (outcome.natalComputed)
        chartdata::placeDisplayedNatalChart(r);
    return outcome;
}

} // namespace benchsetup
