#pragma once
// Shared state of the synchronization and symmetry windows, grouped by lifetime (what
// the searches read and fill: synchcalc/SynchCalcState.h). Each struct is one inline
// variable with default member initializers and the program's own field names; `X = {}`
// resets it and a test fixture saves and restores it.
//
// owner: synch. Kept elsewhere under their owners' names: the planet priorities and the
// per-group synchronization masks (chartfiles::Groups.Planet_Priorities and
// Synch_Group_Masks, the latter also called Synch_Group_Opts), the settings Synch_Opts,
// SynchGroup, Priority_Group, OutputNameFile_SynchOpt and OutputNameFile_SynchPP
// (core::Settings), and the report filter flags (interp::SynchInterp).
#include "synchcalc/SynchCalcState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace synch {

// owner: synch (Synch_Ratings' file choice and runs). Synch_File_List: the chosen synch
// planet files, entries 1..Synch_File_Count (0..Max_Synch_Files). The day-by-day run's
// range and the names chosen for the result files.
struct SynchFileChoice {
    QStringList Synch_File_List = QStringList(core::Max_Synch_Files + 1);
    std::int16_t Synch_File_Count = 0;
    std::int16_t Synch_Files_Wanted = 1;
    QString Synch_Day_File_Name;
    QString Synch_One_Day_File_Name;
    std::int16_t Start_Month = 0, Start_Year = 0, End_Month = 0, End_Year = 0;
};
inline SynchFileChoice Files;

// owner: synch (the view buttons of Synch_Ratings set them; the small synchronization
// wheels page with them). VUZ 1: the wheel shows natal-transit groups, 0 natal-only
// groups. The numbers count from 1 (Synch_Number_sgl / _shl are elsewhere called
// Synch_Geo_Result_Index / Synch_Helio_Result_Index).
struct SynchWheelPaging {
    std::int16_t Synch_Wheel_VUZ_sgl = 0, Natal_Synch_Number_sgl = 0, Synch_Number_sgl = 0;
    std::int16_t Synch_Wheel_VUZ_shl = 0, Natal_Synch_Number_shl = 0, Synch_Number_shl = 0;
};
inline SynchWheelPaging WheelPaging;

// owner: synch (Symmetry_form's view buttons set them; the symmetry wheels page with
// them). Mode 1: the wheel shows natal-and-transit patterns, 0 natal-only patterns.
// Elsewhere called Sym_Geo_VUZ_Mode, Sym_Helio_VUZ_Mode, SGL_Pattern_Number,
// DGL_Pattern_Number, SHL_Pattern_Number and DHL_Pattern_Number.
struct SymmetryPaging {
    std::int16_t Sym_Wheel_Mode_Geo = 0, Sym_Wheel_Mode_Helio = 0;
    std::int16_t Sym_Index_Natal_Geo = 0, Sym_Index_VUZ_Geo = 0;
    std::int16_t Sym_Index_Natal_Helio = 0, Sym_Index_VUZ_Helio = 0;
};
inline SymmetryPaging SymPaging;

// The start values of every struct above and of those in synchcalc/SynchCalcState.h (the
// main window's load calls it).
void resetSynchState();

} // namespace synch
