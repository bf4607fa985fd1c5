#pragma once
// The procedures of other subsystems that the start-up, the menus, the timers and the
// exit call, in one place: each name is its owner's procedure, brought in by a
// using-declaration or called from a short wrapper here.
#include "app/Program.h"
#include "app/StartupDataLoader.h"
#include "aspectgrids/AspectGridWindows.h"
#include "aspectgrids/AspectGridsState.h"
#include "aspectgrids/ExactWithinTime.h"
#include "aspectgrids/GridFillers.h"
#include "chartdata/CalculateCharts.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartTimeStepping.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/PositionGrids.h"
#include "chartdata/Services.h"
#include "chartdata/SmallWindows.h"
#include "chartfiles/ExtraBodies.h"
#include "chartfiles/GroupFiles.h"
#include "core/AppState.h"
#include "core/ConfigFiles.h"
#include "core/OptionsFile.h"
#include "core/SettingsFile.h"
#include "database/DatabaseCommands.h"
#include "database/NameSearch.h"
#include "database/SearchFileExport.h"
#include "engine/ChartComputation.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/Formatting.h"
#include "engine/StartupData.h"
#include "ephemtools/WorkshopDialogs.h"
#include "interp/ReportWindows.h"
#include "platform/Random.h"
#include "predictive/ArabicParts.h"
#include "predictive/PredictiveWindows.h"
#include "predictive/SiderealForm.h"
#include "predictive/VOCMoonForm.h"
#include "predictive/frmArabicParts.h"
#include "recordfiles/DatabaseFiles.h"
#include "synch/SynchState.h"
#include "unions/UnionWindows.h"
#include "wheels/HouseWheel.h"
#include "wheels/WheelModes.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

namespace app::calls {

// ---- Configuration files and tables (core)
using core::Read_Arrays_File;
using core::Read_Date_Style_File;
using core::Read_Error_Message_File;
using core::Read_INI_File;
using core::Read_Options_File;
using core::Read_Printout_Info_File;
using core::Set_Global_Defaults;
using core::Write_INI_File;
// Num_Midpoint_Files_Found = 0 and no extra body chosen (step 11).
inline void Reset_Midpoint_Files_Found()
{
    chartfiles::resetExtraBodies();
}
// Start values of other subsystems' display and run state (step 20: the wheel, grid,
// progression, solar-arc, sidereal and synchronization flags) and of their flags that
// step 1 clears (database and transfer windows, TimeOrbFilter_On, TransitGrid_Open).
inline void Reset_Display_And_Run_State()
{
    chartdata::session().Current.Predictive.Progressions_On = 0;
    chartdata::session().Current.Predictive.Progressed_Chart = 0;
    chartdata::session().Current.Predictive.Solar_Arc_On = 0;
    chartdata::session().Current.Sidereal.Sidereal_On = 0;
    chartdata::session().Current.LineLists = {};
    wheels::Staging.Duo_Wheel_Shown = 0;
    wheels::Hexagon.Aspect_Data_Text.clear();
    aspectgrids::GridFlags = {}; // grid windows closed, combined lists sorted by column 2
    synch::resetSynchState(); // no synchronization selection or result; symmetry orbs 3.0
}
inline void Clear_Window_Flags()
{
    chartdata::ChartFileDirs.Transfer_Window_Open = false;
    database::resetDatabaseRunState();
}
// Exit step 1, closing every open file: the open database and the second database file
// (the ephemeris tables stay open until the process ends).
inline void Close_All_Files()
{
    recordfiles::Close_Database_Files();
}
using platform::Randomize;

// ---- Engine
using engine::Load_1900_Ephemerides;
using engine::Make_Caption_Prefix;
using engine::Open_Ephem_Files;
using engine::tablesMissingError;
inline void Dimension_Ephemeris_Arrays()
{
    engine::dimensionEphemDayArrays();
}
// The start-up loader with the program's own readers and writers.
inline void Load_Startup_Data()
{
    app::Load_Startup_Data(app::programStartupDataSteps());
}
using chartdata::CalculateCharts;
using chartdata::Step_Chart_Time;
using engine::Make_Planet_Abbrevs;
using wheels::Show_Natal_House_Wheel;
using wheels::Show_VUZ_House_Wheel;
// When the house wheel window is open (Houses_Window_Open = 1): Show_VUZ_House_Wheel when
// Houses_Chart_Kind is not 0, else Show_Natal_House_Wheel (after Recalc and point switches).
using wheels::Reshow_Open_House_Wheel;

// ---- Chart data (InputD and its grids, extra bodies)
using chartfiles::Find_Midpoint_Ephem_Files;
// The chart data's services and the engine hooks into InputD (once per run, before InputD).
using chartdata::installServices;
// Shows the data-entry window InputD as the main window's child (first use loads it).
using chartdata::Show_InputD;
// Enables chkHelio, txtOrb_hl and txtOrb_hlat of InputD (start-up step 28).
using chartdata::Enable_InputD_Helio_Controls;
// Keyboard focus on InputD.txtName (step 33).
using chartdata::Fill_Input_Data_Grid;
using chartdata::Fill_Transit_Data_Grid;
using chartdata::Focus_InputD_Name;
using chartdata::Setup_Input_Data_Grid;
using chartdata::Setup_Transit_Data_Grid;
inline void Unload_frmApplyingOnly()
{
    chartdata::unloadApplyingOnly();
}

// ---- Chart wheels
// The wheels and the result windows install these as the engine's hooks; the menus call
// the same ones.
inline void Redisplay_Chartwheels()
{
    if (chartdata::ChartDataHooks.Redisplay_Chartwheels)
        chartdata::ChartDataHooks.Redisplay_Chartwheels();
}
// 1 while the duo wheel window is the one shown (Duo_Wheel_Shown).
inline int Duo_Wheel_Shown()
{
    return wheels::Staging.Duo_Wheel_Shown;
}
using wheels::installWheelHooks;
using wheels::Print_Chartwheel;
using wheels::Setup_Duo_Natal_Chartwheels;
using wheels::Setup_Duo_VUZ_Chartwheels;
using wheels::Setup_Natal_Chartwheel;
using wheels::Setup_VUZ_Chartwheel;
using wheels::Show_Duo_Chartwheels;
using wheels::Show_Single_Chartwheel;
using wheels::Unload_Wheels;
using wheels::Unload_Wheels_2;

// ---- Aspect grids
inline void Refresh_Open_Windows()
{
    if (chartdata::ChartDataHooks.Refresh_Open_Windows)
        chartdata::ChartDataHooks.Refresh_Open_Windows();
}
// Builds and fills MidpointGrid.grdOutput (end of MidpointGrid's load).
using aspectgrids::Fill_Midpoint_Grid;
// Find_All_Aspects_Within_Time as the engine's hook, the time-orb filter for its runs.
using aspectgrids::installAspectGridHooks;
using aspectgrids::Reload_Aspect_Grids;
using aspectgrids::Reload_Crucial_Aspect_Grids;
// Refresh_Open_Windows as the engine's hook.
using aspectgrids::installResultWindowHooks;

// ---- Interpretation windows
// Unloads the synchronization interpretation viewer frmDisplaySynchInterps.
using interp::Unload_frmDisplaySynchInterps;

// ---- Predictive and special charts
// The sidereal option as the engine's hook.
using predictive::openArabicParts;
using predictive::openProgressForm;
using predictive::openReturnsForm;
using predictive::openSiderealForm;
using predictive::openSolarArcForm;
// Opens VOCMoonForm when the natal Moon is selected, else says it must be.
using predictive::openVOCMoonForm;
// The Arabic parts report as a result window that follows the chart.
using predictive::installPredictiveHooks;

// ---- Union views
// The house wheel's union items as its hooks.
using unions::installUnionHooks;

// ---- Ephemeris workshop
// The workshop window's status line as the file tools' hook.
using ephemtools::installWorkshopHooks;

// ---- Databases (closed at exit)
using database::Unload_display_personal;
using database::Unload_frmSearch;
// The main window's "&Search".
using database::mnuSearch_Click;
// "Create Veskian Search files".
using database::mnuVeskOracleCreateVeskianSearchFiles_Click;

} // namespace app::calls
