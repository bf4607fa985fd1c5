#pragma once
// Shared state owned by the chart data entry: the data-entry window's flags, the chart
// date texts, the position grids' working values and the display switches of the time-orb
// filter and the applying-only window. One struct per lifetime, each an inline variable;
// `X = {}` resets it (installServices() does so at every start-up).
//
// owner: chartdata. Read by the wheels, the aspect grids and the chart-file code.
#include "core/AppState.h"
#include "engine/ChartComputation.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace chartdata {

// A chart name the program made for results it found in a zodiac: `base`, then for each
// result " - " and its `what`, with "Sidereal " before it when it was found sidereally (a
// solar arc of a return's chart names both).
struct ModeName {
    struct Result {
        QString what; // "solar return", "lunar return", "solar arc prog."
        bool foundSidereal = false;
    };
    QString base; // the chart's own name ("Ada Quillfeather")
    std::vector<Result> results;
};

// owner: chartdata (InputD). Run state of the data-entry window.
struct InputDRunState {
    // 1 while code sets the point switches (InputD's load, the point-selection dialog's
    // mirroring): their click procedures then write Geo_Opts but neither reload
    // ephemerides nor recompute.
    std::int16_t Point_Checks_Syncing = 0;
    // True (-1) while the single-planet aspect window is open (set and cleared by that
    // window); Single_Planet_Point is the point it shows (transit points Num_Points + k),
    // written by the position grids' name-column clicks.
    std::int16_t Single_Planet_Aspects_On = 0;
    std::int16_t Single_Planet_Point = 0;
    // One chart computation at a time: a call while one runs (from its one yield to the
    // message loop) is remembered and run once the first has finished.
    bool Chart_Computation_Running = false, Chart_Computation_Pending = false;
    // The names the program wrote into the natal [0] and transit [1] name fields for a
    // result found in a zodiac, whose word "Sidereal" follows the zodiac the chart is
    // computed in (followZodiacInNames); none once the field holds another name.
    std::array<std::optional<ModeName>, 2> Mode_Names;
};
inline InputDRunState InputDRun;

// owner: chartdata (the chart-file open dialog GetOPTFileFilename, the CSV import's folder
// dialog, the list-file dialog GetCSVFileFilename, the transfer window). Not saved.
// OPTFileParsedPathName: folder of the chart file last chosen, without a final separator.
// OutputNameFileCSV, CSVFileName, CSVFileParsedPathName: path, name and folder of the list
// file last chosen. Transfer_Window_Open: True from the end of frmDB_Transfer_Form's load
// to its unload.
struct ChartFilePaths {
    QString OPTFileParsedPathName;
    QString OutputNameFileCSV, CSVFileName, CSVFileParsedPathName;
    bool Transfer_Window_Open = false;
};
inline ChartFilePaths ChartFileDirs;

// owner: chartdata (position grids). Grid_Point_Index: the point of the row being filled.
// The open flags follow the TransitDataGrid and MidpointGrid windows' load and unload.
struct PositionGridState {
    double Grid_Point_Index = 0;
    std::int16_t TransitGrid_Open = 0;
    std::int16_t MidpointGrid_Open = 0;
    std::int16_t Form_Is_Loading = 0;
};
inline PositionGridState Grids;

// owner: chartdata (InputD's check boxes, frmApplyingOnly, frmTimeOrbFilter). Read by the
// wheel painters, the aspect grids, the reports and the exact-aspect runs.
struct DisplaySwitches {
    // InputD's check boxes as they stand (InputD keeps them so from its load on; a change
    // is here before the box's own handler runs): chkHelio, chkExact, chkDrgs,
    // chkAspectsOnly, chkApplyingOnly, chkShowGrids.
    bool Helio = false, Exact = false, Degrees = false, Aspects_Only = false, Applying_Only_Ticked = false,
         Show_Grids = false;
    // 0 every aspect line; 1 applying aspects only, normal width; 2 applying aspects only,
    // width by orb. Not saved.
    std::int16_t Applying_Only = 0;
    // The time orb in days (TimeOrbFilter_days + hours / 24 + minutes / 1440; the three
    // parts are settings, core::Settings). 0 until the filter window is opened in the run.
    double TimeOrbFilter_Orb = 0;
    // True (-1) from the filter window's load to its unload.
    std::int16_t TimeOrbFilter_On = 0;
};
inline DisplaySwitches Switches;

// The present moment as the "Now" setters read it: the system clock unless a test sets
// another source.
struct ClockSource {
    std::function<QDateTime()> now;
};
inline ClockSource Clock;

// Calls from the chart data windows into windows of other subsystems, installed by their
// owners; empty = the step does nothing. The first five are the windows that show the
// chart pair, in the order CalculateCharts calls them after a computation.
struct ChartDataCalls {
    // Closes the text windows OutputD0, OutputD1, OutputD3 and Overflow and empties the
    // interpretation list (interp); before the computation.
    std::function<void()> Reset_Text_Windows;
    // Times the exact aspects within the time orb, once per chart (aspectgrids).
    std::function<void()> Find_All_Aspects_Within_Time;
    // Shows the wheel window in use again from the new arrays (wheels).
    std::function<void()> Redisplay_Chartwheels;
    // Makes the main window's mnuSelectLineAngles, mnuVeskCharts, mnuHouseCharts and
    // mnuFilePrintWheel visible (the shell).
    std::function<void()> showChartMenus;
    // Reloads every other open result window (aspectgrids).
    std::function<void()> Refresh_Open_Windows;
    // Unloads the midpoint help window when loaded and shows it modeless (interpretations).
    std::function<void()> Show_frmHelpMidpointFiles;
    // The house wheel redrawn when its window is open, after a Recalc or a point switch
    // (wheels::Reshow_Open_House_Wheel).
    std::function<void()> Reshow_Open_House_Wheel;
    // 1 while the duo wheel window is the wheel in use (wheels' Duo_Wheel_Shown). Empty: 0.
    std::function<int()> duoWheelShown;
    // InputD's "Show grids": the aspect grids opened and filled (aspectgrids).
    std::function<void()> Reload_Aspect_Grids;
    // The end of MidpointGrid's load: builds and fills its grdOutput (aspectgrids).
    std::function<void()> Fill_Midpoint_Grid;
};
inline ChartDataCalls ChartDataHooks;

} // namespace chartdata
