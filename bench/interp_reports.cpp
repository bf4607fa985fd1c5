// Cost of the longitude interpretation report for a computed chart pair with every core
// point of both charts selected: the grid read row by row, the data file opened afresh and
// closed for each row, the document written whole and loaded into OutputD0 as rich text.
// Also the synastry report of a group holding all twenty core points on both sides (one
// file opening per aspect found between them).
#include "aspectgrids/AspectGridWindows.h"
#include "bench/BenchApplication.h"
#include "bench/CurrentChartSetup.h"
#include "chartdata/CurrentChart.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "interp/InterpReports.h"
#include "interp/InterpState.h"
#include "interp/ReportWindows.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/FlexGrid.h"
#include "synch/SynchState.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The charts computed on the build's ephemerides; reports written into a temporary program
// folder, the texts read from the build's interpretation files.
int prepare()
{
    static int rows = -1;
    if (rows >= 0)
        return rows;
    benchsetup::startOffscreenApplication("bench_interp_reports");
    static QTemporaryDir folder;
    engine::Loaded.Ephem_Folder_Found = 1;
    benchsetup::openProgramFolderEphemeris();
    benchsetup::selectPoints(core::Num_Core_Points);
    engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
    benchsetup::setChart(chartdata::session().Current.Input, false, 1987, 6, 21, 9.45f, 5, 87.38f, 41.50f);
    benchsetup::setChart(chartdata::session().Current.Input, true, 2026, 1, 1, 10.30f, 5, 74.00f, 40.43f);
    chartfiles::DateTexts.Natal_Date_Text = QStringLiteral("6/21/1987");
    chartfiles::DateTexts.Transit_Date_Text = QStringLiteral("1/1/2026");
    benchsetup::computeCurrentCharts();
    core::Settings.InterpsFileParsedPathName = QStringLiteral(CALVORIN_BENCH_PROGRAM_DIR "/interps");
    platform::setProgramFolder(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("reports"));
    core::Run.Interp_File_Choice = 1;
    platform::ui::FlexGrid& grid = *forms::form<aspectgrids::DataGrdLongAspects>()->grdOutput;
    rows = 0;
    while (rows + 1 < grid.Rows() && !grid.TextMatrix(rows + 1, 3).isEmpty())
        ++rows;
    return rows;
}

void BM_LongitudeReport(benchmark::State& state)
{
    const int rows = prepare();
    if (rows == 0) {
        state.SkipWithError("no aspect rows: is the program folder built?");
        return;
    }
    for (auto _ : state)
        interp::Create_Long_Interp_Report(0);
    state.counters["rows"] = rows;
    state.counters["bytes"] = double(interp::Reports.Report_Text.size());
}
BENCHMARK(BM_LongitudeReport)->Unit(benchmark::kMillisecond);

void BM_SynastryReportOfAFullGroup(benchmark::State& state)
{
    prepare();
    QString members;
    for (int p = 1; p <= core::Num_Core_Points; ++p)
        members += (p > 1 ? QStringLiteral(" ") : QString())
            + core::Tables.Planet_Names[std::size_t(p)].left(5).leftJustified(5);
    synchcalc::Results.Synch_Groups[1][0]
        = { members, members, QStringLiteral("(") + members + QStringLiteral(") - <") + members + QStringLiteral(">") };
    synch::WheelPaging.Synch_Number_sgl = 1;
    interp::SynchInterp.Synch_Interp_Filter = 0;
    for (auto _ : state)
        interp::Create_Compatibility_Report(0, 0, 0);
    state.counters["bytes"] = double(interp::Reports.Report_Text.size());
}
BENCHMARK(BM_SynastryReportOfAFullGroup)->Unit(benchmark::kMillisecond);

} // namespace
