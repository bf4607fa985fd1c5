#pragma once
// Shared state of the ephemeris workshop's computations without windows. Each struct is
// one inline variable with default member initializers and the program's own field names;
// `X = {}` resets it and a test fixture saves and restores it.
//
// owner: ephemtoolscalc. Written by the station-file job (ephemtools/StationFilesJob.h
// sets the folders); read by it only.
#include <QString>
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
};
inline StationWork Station;

} // namespace ephemtoolscalc
