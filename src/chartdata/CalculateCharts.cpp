#include "chartdata/CalculateCharts.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/ChartInput.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/PositionGrids.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/ChartAngles.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/PositionLookup.h"
#include "forms/LongRun.h"
#include "forms/ProgressWindows.h"
#include "platform/Message.h"
#include "platform/UiServices.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace chartdata {

namespace {

void call(const std::function<void()>& step)
{
    if (step)
        step();
}

// The steps after the grid: exact aspects, display arrays, wheels, menus, other windows.
void showChart(const engine::ChartRequest& request)
{
    if (request.exact) {
        core::Display.Exact_Aspects_On = 1;
        call(ChartDataHooks.Find_All_Aspects_Within_Time);
    }
    placeDisplayedNatalChart(request);
    call(ChartDataHooks.Redisplay_Chartwheels);
    call(ChartDataHooks.showChartMenus);
    call(ChartDataHooks.Refresh_Open_Windows);
}

// Shows `error`, once in a run that passes the errors shown so far (which then gains it).
void showError(const engine::Error& error, engine::Errors* shownInRun)
{
    if (shownInRun) {
        if (std::find(shownInRun->begin(), shownInRun->end(), error) != shownInRun->end())
            return;
        shownInRun->push_back(error);
    }
    platform::MsgBox(error);
}

// The Julian day of the request's natal moment as the computation takes it into the chart
// input (engine::setChartInput, engine::chartPlace), when the ephemeris covers it: then
// the computation will not refuse the natal chart.
std::optional<double> uncoveredNatalDay(const engine::ChartRequest& request)
{
    const engine::ChartMoment& m = request.natal;
    const engine::ChartPlace place { m.year, m.month, m.day, m.hour, m.ampm, m.zone, m.longitude, m.latitude,
        m.northSouth };
    const double jd = engine::chartAngles(place, request.zodiac).chartJD;
    if (engine::ephemerisCovers(jd))
        return std::nullopt;
    return jd;
}

bool computeOnce(engine::Errors* shownInRun)
{
    // Fields that no chart can be computed from (coordinate or time minutes of 60, a day the
    // month does not have, an hour outside 1 to 12) are refused before anything is computed
    // or shown.
    const QString problem = chartfiles::chartInputProblem(natalChartOfInputD(), transitChartOfInputD());
    if (!problem.isEmpty()) {
        showError({ problem, platform::vbExclamation, QStringLiteral("Chart not computed") }, shownInRun);
        return false;
    }
    // Without ephemeris tables the Sun to Juno would all be "no value": nothing is computed,
    // and the chart shown stays as it is.
    if (const std::optional<engine::Error> missing = engine::tablesMissingError()) {
        showError(*missing, shownInRun);
        return false;
    }
    engine::ChartRequest request = chartRequest();
    // A natal date outside the ephemeris is refused before anything is computed or closed:
    // the chart shown stays whole, and so does every window that shows it.
    if (const std::optional<double> jd = uncoveredNatalDay(request)) {
        showError(engine::outsideEphemerisError(*jd), shownInRun);
        return false;
    }
    // The names the program made for a result found in a zodiac say the chart's zodiac.
    if (followZodiacInNames(request.zodiac))
        request = chartRequest();
    call(ChartDataHooks.Reset_Text_Windows);
    const platform::ui::WaitCursor busy;
    chartfiles::DateTexts.Natal_Date_Text = request.natal.dateText;
    chartfiles::DateTexts.Transit_Date_Text = request.transit.dateText;
    prepareComputation();
    // Computed in the current chart before any message box runs the event loop, so a window
    // painting meanwhile reads a whole chart.
    const engine::ChartOutcome outcome = computeCurrentChart(request);
    for (const engine::Error& error : outcome.errors)
        showError(error, shownInRun);
    if (!outcome.natalComputed)
        return false;
    Setup_Input_Data_Grid();
    Fill_Input_Data_Grid();
    // A run of charts goes through the message loop at the screen's pace, not every chart.
    if (shownInRun)
        forms::yieldAtPace();
    else
        forms::yieldNow();
    showChart(request);
    return true;
}

} // namespace

bool CalculateCharts(engine::Errors* shownInRun)
{
    auto& run = InputDRun;
    if (run.Chart_Computation_Running) {
        run.Chart_Computation_Pending = true;
        return false;
    }
    struct Running {
        Running() { InputDRun.Chart_Computation_Running = true; }
        ~Running()
        {
            InputDRun.Chart_Computation_Running = false;
            InputDRun.Chart_Computation_Pending = false;
        }
    } running;
    bool shown = false;
    do {
        run.Chart_Computation_Pending = false;
        shown = computeOnce(shownInRun);
    } while (run.Chart_Computation_Pending);
    return shown;
}

void showComputedChart()
{
    const platform::ui::WaitCursor busy;
    Setup_Input_Data_Grid();
    Fill_Input_Data_Grid();
    showChart(chartRequest());
}

double progressionBase()
{
    const auto& pr = chartdata::session().Current.Predictive;
    return pr.Progression_Base_JD == 0 && pr.Progressions_On == -1 ? chartdata::session().Current.Angles.Transit_JD
                                                                   : pr.Progression_Base_JD;
}

void prepareComputation()
{
    chartdata::session().Current.Predictive.Progression_Base_JD = progressionBase();
    core::Display.Exact_Aspects_On = 0;
    core::Settings.TimeOrbValue = 3;
}

} // namespace chartdata
