/*
 * Holds the one chart session behind a function-local slot and wraps the engine calls that work on
 * it. Computing, placing and reading out pass the session's chart to the engine, and the date
 * conversions leave their text in LastDate, so a later conversion replaces an earlier one.
 */
#include "chartdata/CurrentChart.h"

#include "chartdata/ChartDataState.h"
#include "core/AppState.h"
#include "engine/Calendar.h"
#include "engine/EngineState.h"
#include "engine/LineLists.h"

#include <memory>

namespace chartdata {

namespace {
std::unique_ptr<ChartSession>& sessionSlot()
{
    static std::unique_ptr<ChartSession> slot;
    return slot;
}
} // namespace

ChartSession& session()
{
    std::unique_ptr<ChartSession>& slot = sessionSlot();
    if (!slot)
        slot = std::make_unique<ChartSession>();
    return *slot;
}

// Replacing the slot destroys the old session, so a reference taken from session() earlier must
// not be used afterwards.
void startSession()
{
    sessionSlot() = std::make_unique<ChartSession>();
}

engine::ChartOutcome computeCurrentChart(const engine::ChartRequest& request)
{
    auto& current = chartdata::session().Current;
    // Both lists are emptied before the computation, so that lines from the previous chart do not
    // stay among those of the new one.
    engine::Clear_Output_Lines(current.LineLists);
    engine::Clear_Overflow_Lines(current.LineLists);
    engine::ChartOutcome outcome = engine::computeChartPair(request, session().Chart_Context, current);
    current.Computed = outcome.computed;
    current.LastDate.Date_Text = request.transit.dateText;
    return outcome;
}

void placeDisplayedNatalChart(const engine::ChartRequest& request)
{
    engine::placeDisplayedNatalChart(
        chartdata::session().Current, request.helio, session().Chart_Context.selections.of(request.pointSelection));
}

engine::ReadoutChart currentReadout()
{
    auto& current = chartdata::session().Current;
    return { current, current.Stations, current.LastDate, core::Run.Day_Month_Order };
}

QString convertedDate(double jd)
{
    chartdata::session().Current.LastDate.Date_Text
        = engine::JD_To_Date_Text(jd, engine::dateOrderOf(core::Run.Day_Month_Order));
    return chartdata::session().Current.LastDate.Date_Text;
}

engine::DateAndTime convertedDateAndTime(double instant)
{
    const engine::DateAndTime at = engine::JD_To_Date_and_Time(instant, engine::dateOrderOf(core::Run.Day_Month_Order));
    chartdata::session().Current.LastDate.Date_Text = at.date;
    return at;
}

} // namespace chartdata
