#pragma once
// The planetary station-file job of the main window's menu: its two dialogs, then one
// station file per quantity (ephemtoolscalc/CalcStationFiles.h).
namespace ephemtools {

// The menu item "Generate planetary station info": the two dialogs, then the files.
void Create_Station_Files();

// The input dialog ("Select ASCII ephem file to use") and the output-folder dialog, on the
// main window's DLog: each false when cancelled (its file or folder then unchanged).
bool Get_Station_ASCII_Filename();
bool Get_Station_Output_Folder();

} // namespace ephemtools
