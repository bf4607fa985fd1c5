#pragma once
// Shared state of the chart data without windows: the chart dates as typed, the chart
// file's pass-through numbers, the planet groups and priorities, the extra-body choice.
// One struct per lifetime, each an inline variable; `X = {}` resets it.
//
// owner: chartfiles. Read and changed by the chart data windows, the point-selection
// dialogs and the synchronization windows.
#include "core/AppState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace chartfiles {

// owner: chartfiles; written by chartdata's Get_Natal_Input / Get_Transit_Input, read by
// the chart headers of the reports. The chart dates as typed,
// joined with "/" in the run's date order (5/17/1960 or 17/5/1960). The numeric chart
// input is the current chart's (Input); the date text is also kept as its last date
// conversion (LastDate.Date_Text).
struct ChartDateTexts {
    QString Natal_Date_Text, Transit_Date_Text;
};
inline ChartDateTexts DateTexts;

// owner: chartfiles (the chart-file reader under Read_OPT_As_Transit and the main window's
// chart-file reader). Line 2 items 4 and 5 of a chart file: not interpreted, kept as last
// read and written back by the chart-file writer; 0 until a file is read.
struct ChartFilePassThrough {
    std::array<double, 2> OPT_Pass_Through {};
};
inline ChartFilePassThrough ChartFile;

// owner: chartfiles (the group-1 readers and the point-selection dialogs). Read by the
// synchronization windows, which also fill their own groups here. Planet_Priorities: the
// weight of natal point p at index p, of transit point p at Num_Points + p (index 0 unused).
// The mask tables hold one 106-character selection string per group number 0..10.
struct PlanetGroupState {
    std::array<std::int16_t, 2 * core::Num_Points + 1> Planet_Priorities {};
    std::array<QString, 11> Geo_Group_Masks, Crucial_Group_Masks, Synch_Group_Masks;
};
inline PlanetGroupState Groups;

// owner: chartfiles (Find_Midpoint_Ephem_Files and the extra-body selection windows).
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

} // namespace chartfiles
