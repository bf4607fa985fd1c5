#pragma once
// Shared state of the aspectarian and the trading tools' windows, grouped by owner and
// lifetime (what the runs and readers fill: aspectariancalc/AspectarianCalcState.h).
// Each struct is one inline variable with default member initializers and the program's
// own field names; `X = {}` resets it and a test fixture saves and restores it.
#include "aspectariancalc/AspectarianCalcState.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace aspectarian {

// owner: the research runs of VeskAspectarian (Get_Research_Folder, the listing, the
// unreadable files). Kept until the program ends, never saved. Research_Folder
// has no final separator; Research_File_Ext is the picked file's last three characters,
// lower-cased. The file list holds names (no folder) at 1..Research_File_Count, slot 0
// empty. Each chart's merged lines are its own (aspectariancalc::computeResearchRecord).
// (The research notes keep a folder of their own, interp::ResearchNotes.)
struct ResearchRunState {
    QString Research_Folder, Research_File_Path, Research_File_Ext;
    QStringList Research_File_List = QStringList(1);
    std::int32_t Research_File_Count = 0;
    QString Unreadable_Files; // names, each followed by CR LF
};
inline ResearchRunState Research;

// owner: Get_Summary_File. The summary file of each kind of run and its folder (where the
// next dialog of that kind starts); empty at start, never saved.
struct SummaryFileChoice {
    QString Progression_Summary_File, Progression_Summary_Folder;
    QString Transit_Summary_File, Transit_Summary_Folder;
};
inline SummaryFileChoice Summary;

// owner: frmMerger (Get_Selected_Files). The names (without folder) of the files selected
// for merging, in list order at 1..Merge_File_Count; slot 0 and the slot after the last
// name are empty.
struct MergeSelection {
    QStringList Merge_File_Names = QStringList(2);
    int Merge_File_Count = 0;
};
inline MergeSelection Merge;

// owner: frmPivot (the pivot tool). The levels of the last computation (cmdCalculate_Click
// or CalcPivot); each computation overwrites them all, nothing else reads them.
inline aspectariancalc::PivotResults Pivot;

// owner: frmPivot (Load, Create, Append); kept between openings of the window. Pivot_Data
// holds rows 0..Num_Pivot_Records of seven texts each (row 0 empty): the date as
// mm/dd/yyyy, then open, high, low, close, volume and open interest. Pivot_Data_Point is
// the record shown (0 when none).
struct PivotTable {
    aspectariancalc::PriceRows Pivot_Data;
    std::int32_t Num_Pivot_Records = 0;
    std::int32_t Pivot_Data_Point = 0;
};
inline PivotTable PriceTable;

// owner: frmSetAspectValues (Apply); read by Sum_Hourly_Aspect_Values.
inline aspectariancalc::AspectValueTables AspectValues;

// owner: Sum_Hourly_Aspect_Values (recreated at each call); read by the aspect values graph.
// The sum of the values of the aspects exact in clock hour 0..23 of the date last summed.
struct HourlySums {
    std::array<std::int32_t, 24> Hourly_Aspect_Values {};
};
inline HourlySums Hourly;

// owner: frmSetAspectValues (GetQQQFileFilename). The aspect value file last chosen and
// its folder, where the next dialog starts; empty at start.
struct AspectValueFileChoice {
    QString Aspect_Value_File_Name;
    QString Aspect_Value_Folder;
};
inline AspectValueFileChoice AspectValueFile;

// owner: frmDisplayAspectValues (its load, Next, Previous) and the graph's opening action.
// The date shown (a date text in the program's date order) and the graph's layout values
// in its 640 x 480 scale; the mouse position is where typed notes go.
struct AspectGraphState {
    QString Aspect_Chart_Date;
    std::int16_t Graph_X_Origin = 59;
    std::int16_t Graph_Top = 3;
    std::int16_t Graph_Bottom = 403;
    std::int16_t Graph_Height = 400;
    std::int16_t Graph_First_Block = 0;
    std::int16_t Graph_Last_Block = 4;
    std::int16_t Graph_X_Shift = 20;
    std::int16_t Graph_Mouse_X = 0;
    std::int16_t Graph_Mouse_Y = 0;
};
inline AspectGraphState AspectGraph;

} // namespace aspectarian
