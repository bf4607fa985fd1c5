#pragma once
// Shared state owned by the chart data entry: the data-entry window's flags, the chart
// date texts, the position grids' working values and the display switches of the time-orb
// filter and the applying-only window. One struct per lifetime, each an inline variable;
// `X = {}` resets it (installServices() does so at every start-up).
//
// owner: chartdata. Read by the wheels, the aspect grids and the chart-file code.
#include "core/AppState.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace chartdata {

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
};
inline InputDRunState InputDRun;

// owner: chartdata (Get_Natal_Input / Get_Transit_Input). The chart dates as typed,
// joined with "/" in the run's date order (5/17/1960 or 17/5/1960). The numeric chart
// input is engine::Input; the date text is also kept as engine::LastDate.Date_Text.
struct ChartDateTexts {
    QString Natal_Date_Text, Transit_Date_Text;
};
inline ChartDateTexts DateTexts;

// owner: chartdata (the chart-file readers: Read_OPT_As_Transit here, the chart-file
// reader of the main window). Line 2 items 4 and 5 of a chart file: not interpreted,
// kept as last read and written back by the chart-file writer; 0 until a file is read.
struct ChartFilePassThrough {
    std::array<double, 2> OPT_Pass_Through {};
};
inline ChartFilePassThrough ChartFile;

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

// owner: chartdata (frmApplyingOnly, frmTimeOrbFilter). Read by the wheel painters and
// the exact-aspect runs.
struct DisplaySwitches {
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

// owner: chartdata (the group-1 readers and the point-selection dialogs). Read by the
// synchronization windows, which also fill their own groups here. Planet_Priorities: the
// weight of natal point p at index p, of transit point p at Num_Points + p (index 0 unused).
// The mask tables hold one 106-character selection string per group number 0..10.
struct PlanetGroupState {
    std::array<std::int16_t, 2 * core::Num_Points + 1> Planet_Priorities {};
    std::array<QString, 11> Geo_Group_Masks, Crucial_Group_Masks, Synch_Group_Masks;
};
inline PlanetGroupState Groups;

// owner: chartdata (the extra-body selection windows and Find_Midpoint_Ephem_Files).
// Selected_Universal_Names: the applied choice, entries 1..Num_Selected_Universals (entry 0
// empty), one body code each; empty at every start. Found_Body_Files: the codes of the last
// listing of the ephemeris folder, entries 1..Num_Found_Body_Files. The counts of chosen
// entries and listed files are wide: a selection file or a folder may hold more than 32767.
struct ExtraBodyState {
    QStringList Selected_Universal_Names { QString() };
    int Num_Selected_Universals = 0;
    std::int16_t Num_Midpoint_Ephems = 0;
    int Num_Midpoint_Files_Found = 0;
    QStringList Found_Body_Files { QString() };
    int Num_Found_Body_Files = 0;
    QString OutputNameFileUNV; // the selection file last chosen; not kept between runs
};
inline ExtraBodyState ExtraBodies;

// Calls from the chart data windows into windows of other subsystems, installed by their
// owners; empty = the step does nothing.
struct ChartDataCalls {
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
