#pragma once
// Planetary station files: from the four text day files of one body's 1900 set, one .stt
// file per quantity giving, for every day, the instant and kind of the next turning point
// of the quantity (a station of the geocentric longitude, a minimum or maximum of the
// others) and the day's motion per hour. Turning points are found from the day values and
// timed to the minute on the parabola through three day values.
//
// Each line: Julian day "0000000.00000000", date (program's date order), hour "00.00", the
// kind ("dir"/"ret" for "l", "upp"/"dnn" for "d", "h", "lat") and the hourly motion
// "00.00000000", comma-separated, CR LF. The menu item and its dialogs:
// ephemtools/StationFilesJob.h.
#include "ephemtoolscalc/EphemToolsCalcState.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace ephemtoolscalc {

// The quantity file of code ("l", "d", "h", "lat") of body in folder ("<body>1900<code>.eph"),
// matched without regard to case; empty when the folder holds none.
QString quantityFile(const QString& folder, const QString& body, const QString& code);

// The values of a quantity file (a text day file) at indexes 1 .. days, index 0 unused:
// each line read as a number. A line that is no number (or beyond a million) or fewer
// lines than days give none (empty), with a note why in notes; lines past `days` are not
// read (noted too). The job reads the 1900 series' days.
std::vector<float> readQuantityFile(const QString& path, std::int32_t days, QStringList& notes);

// Finds the turning points of Station.Station_Day_Values for the quantity code ("l", "d",
// "h", "lat") and returns the text of its station file.
QByteArray stationFileText(const QString& code);
// Writes the station file of code into StationFiles.Station_Output_Folder; false when it
// could not be written (errorText says why).
bool Write_Station_File(const QString& code, QString* errorText = nullptr);

// The fitted value at instant T (Julian day, UT) from the day values around it:
// Fit_Angle_At for the longitudes (unwrapped across 0/360, result in 0..360),
// Fit_Value_At for declination and latitude.
double Fit_Angle_At(double T);
double Fit_Value_At(double T);

// Station_Date_Text and Station_Hour_Text of instant T ("24.00" moves to "00.00" of the
// next day).
void Station_Date_and_Hour(double T);

// The Julian day number of the calendar date (the engine's day-number routine).
double Calendar_To_Day_Number(std::int32_t month, std::int32_t day, std::int32_t year);

// The date of Julian day jd in the program's date order: the engine's routine, which its
// station read-out uses too. (The window keeps the last as the last date conversion.)
QString JD_to_Date_String(double jd);

// Direction of a difference with the wrap of angles: +1 for 0 <= d < 180 or d <= -180,
// else -1.
int motionDirection(float d);

} // namespace ephemtoolscalc
