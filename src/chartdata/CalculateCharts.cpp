#include "chartdata/CalculateCharts.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/ChartInput.h"
#include "chartdata/PositionGrids.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "platform/Message.h"
#include "platform/UiServices.h"
#include "platform/ui/WaitCursor.h"

#include <QCoreApplication>
#include <algorithm>
#include <functional>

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
    engine::placeDisplayedNatalChart(request.helio, request.pointSelection);
    call(ChartDataHooks.Redisplay_Chartwheels);
    call(ChartDataHooks.showChartMenus);
    call(ChartDataHooks.Refresh_Open_Windows);
}

// Shows `error`, once in a run that passes the errors shown so far.
void showError(const engine::Error& error, engine::Errors* shownInRun)
{
    if (shownInRun) {
        if (std::find(shownInRun->begin(), shownInRun->end(), error) != shownInRun->end())
            return;
        shownInRun->push_back(error);
    }
    platform::MsgBox(error);
}

void computeOnce(engine::Errors* shownInRun)
{
    // Fields that no chart can be computed from (coordinate or time minutes of 60, a day the
    // month does not have) are refused before anything is computed or shown.
    const QString problem = chartfiles::chartInputProblem(natalChartOfInputD(), transitChartOfInputD());
    if (!problem.isEmpty()) {
        showError({ problem, platform::vbExclamation, QStringLiteral("Chart not computed") }, shownInRun);
        return;
    }
    const engine::ChartRequest request = chartRequest();
    call(ChartDataHooks.Reset_Text_Windows);
    const platform::ui::WaitCursor busy;
    chartfiles::DateTexts.Natal_Date_Text = request.natal.dateText;
    chartfiles::DateTexts.Transit_Date_Text = request.transit.dateText;
    prepareComputation(request);
    engine::ChartPair pair = engine::computeChartPair(request);
    const engine::ChartOutcome outcome = pair.outcome;
    // The pair becomes the current chart before any message box runs the event loop, so a
    // window painting meanwhile reads a whole chart.
    engine::makeCurrent(std::move(pair));
    for (const engine::Error& error : outcome.errors)
        showError(error, shownInRun);
    if (!outcome.natalComputed)
        return;
    Setup_Input_Data_Grid();
    Fill_Input_Data_Grid();
    QCoreApplication::processEvents();
    showChart(request);
}

} // namespace

void CalculateCharts(engine::Errors* shownInRun)
{
    auto& run = InputDRun;
    if (run.Chart_Computation_Running) {
        run.Chart_Computation_Pending = true;
        return;
    }
    struct Running {
        Running() { InputDRun.Chart_Computation_Running = true; }
        ~Running()
        {
            InputDRun.Chart_Computation_Running = false;
            InputDRun.Chart_Computation_Pending = false;
        }
    } running;
    do {
        run.Chart_Computation_Pending = false;
        computeOnce(shownInRun);
    } while (run.Chart_Computation_Pending);
}

void showComputedChart()
{
    const platform::ui::WaitCursor busy;
    Setup_Input_Data_Grid();
    Fill_Input_Data_Grid();
    showChart(chartRequest());
}

void prepareComputation(const engine::ChartRequest& request)
{
    engine::Predictive.Progression_Base_JD = request.progressionBaseJD;
    core::Display.Exact_Aspects_On = 0;
    core::Settings.TimeOrbValue = 3;
}

} // namespace chartdata
