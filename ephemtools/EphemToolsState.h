#pragma once
// Shared state owned by the ephemeris file workshop, grouped by lifetime. Each struct is
// one inline variable with default member initializers and the program's own field names;
// `X = {}` resets it and a test fixture saves and restores it.
//
// owner: ephemtools. Written by the midpoint set builder, the station-file job and the
// workshop windows; read by them only.
#include <QString>

#include <cstdint>

namespace ephemtools {

// The midpoint ephemeris set builder (frmCreateMidpointEphems), one run.
struct MidpointBuildState {
    double Free_Disk_MB = 0;  // free space of the ephemeris folder's file system, units of 1,024,000 bytes
    bool Run_Active = false;  // a run is in progress (the buttons are disabled meanwhile)
};
inline MidpointBuildState MidpointBuild;

// The planetary station-file job: remembered folders, alive until the program ends.
struct StationFileState {
    QString Station_Input_Folder;   // folder of the text day file chosen last (no trailing "/")
    QString Station_Input_File;     // full path from the input dialog
    QString Station_File_Name;      // its name part
    QString Station_Body_Name;      // the name before the first "1900", lower-cased
    QString Station_Output_Folder;  // folder chosen in the output dialog
    QString Station_Date_Text, Station_Hour_Text;  // of the instant last converted
};
inline StationFileState StationFiles;

}  // namespace ephemtools
