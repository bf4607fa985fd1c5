#pragma once
// Shared state owned by the ephemeris file workshop, grouped by lifetime. Each struct is
// one inline variable with default member initializers and the program's own field names;
// `X = {}` resets it and a test fixture saves and restores it.
//
// owner: ephemtools. Written by the midpoint set builder and the workshop windows; read by
// them only. The workshop's selection, names and folders, which its file tools read, and
// the station-file job's state: ephemtoolscalc/EphemToolsCalcState.h.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace ephemtools {

// The midpoint ephemeris set builder (frmCreateMidpointEphems), one run.
struct MidpointBuildState {
    double Free_Disk_MB = 0; // free space of the ephemeris folder's file system, units of 1,024,000 bytes
};
inline MidpointBuildState MidpointBuild;

// The text ephemeris viewer (frmViewASCII): the file last chosen for each pane and its
// folder (no trailing "/"), the start of that pane's next dialog; alive until the program
// ends, also after the viewer closes.
struct AsciiViewState {
    std::array<QString, 2> ASCII_View_Files;
    std::array<QString, 2> ASCII_View_Folders;
};
inline AsciiViewState AsciiView;

// The ephemeris adjustment (mult_InputD): the path chosen in its save dialog and its
// folder, the start of the next save dialog while the program runs (not a setting).
struct AdjustmentState {
    QString Adjusted_File_Name;
    QString Adjusted_Folder;
};
inline AdjustmentState Adjustment;

// The fixed point in work (frmDisplay, frmBatch): the value every line of its text day
// files holds.
struct FixedPointState {
    float Fixed_Geo_Long = 0;
    float Fixed_Geo_Decl = 0;
    float Fixed_Helio_Long = 0;
    float Fixed_Helio_Lat = 0;
};
inline FixedPointState FixedPoint;

// What a builder run met that it could not do (files it could not write, copies and pairs
// it skipped); a run empties it first and reports it at its end.
struct BuildProblems {
    QStringList Write_Errors;
    QStringList Skipped_Copies;
    QStringList Skipped_Pairs;
    bool empty() const { return Write_Errors.isEmpty() && Skipped_Copies.isEmpty() && Skipped_Pairs.isEmpty(); }
};
inline BuildProblems LastBuildProblems;

} // namespace ephemtools
