#pragma once
// Shared state of the ephemeris workshop's computations without windows. Each struct is
// one inline variable with default member initializers and the program's own field names;
// `X = {}` resets it and a test fixture saves and restores it.
//
// owner: ephemtoolscalc. The station-file job's: written by the job (ephemtools/
// StationFilesJob.h sets the folders), read by it only. The workshop's: written by the
// workshop windows (ephemtools), read by them and by the file tools (WorkshopTools.h,
// WorkshopRoutines.h).
#include "engine/RegresObj.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace ephemtoolscalc {

// The planetary station-file job: remembered folders, alive until the program ends.
struct StationFileState {
    QString Station_Input_Folder; // folder of the text day file chosen last (no trailing "/")
    QString Station_Input_File; // full path from the input dialog
    QString Station_File_Name; // its name part
    QString Station_Body_Name; // the name before the first "1900", lower-cased
    QString Station_Output_Folder; // folder chosen in the output dialog
    QString Station_Date_Text, Station_Hour_Text; // of the instant last converted
};
inline StationFileState StationFiles;

// The values of the quantity file being worked: index k holds line k (index 0 unused).
struct StationWork {
    std::vector<float> Station_Day_Values;
    double Station_First_JD = 2415020.5;
    // The "should never have gotten to here" message shows at most once per job.
    bool Unconfirmed_Turn_Shown = false;
    // The fitter of the day parabolas a turn is timed on.
    engine::RegresObj Regression_Fit;
};
inline StationWork Station;

// The ephemeris workshop (ephemtools::EphemsMidpoint and the windows it opens): the selection, the
// names and folders of the last dialogs and the harmonic; alive until the program ends.
// The data folder itself is core::Settings.DataDirectory (kept by the shell's settings).
struct WorkshopState {
    QStringList Selected_Files; // file names only; entry 0 is the first body
    std::int16_t Num_Selected_Files = 0; // 0 when the selection is not usable
    QString Output_Ephem_Name; // base name of the midpoint output files
    QString Output_Ephem_Folder; // folder of the midpoint output files (ends in "/")
    QString Workshop_File_Name; // full path from the last workshop file or folder dialog
    QString Workshop_Folder; // its folder, without a trailing "/"
    std::int16_t Harmonic_Number = 1; // 1 to 30
    // 1 when the text day-file set the converter examined last is of the 1900 series, 0
    // for the 1750 series; read by the adjustment window.
    std::int16_t Series_1900_Flag = 0;
};
inline WorkshopState Workshop;

} // namespace ephemtoolscalc
