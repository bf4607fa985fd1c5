#pragma once
// The exact aspects within time: eight runs, one per aspect family (natal with natal and
// transit with natal, in geocentric longitude, declination, heliocentric longitude and
// heliocentric latitude), each timing every aspect of its source family to its exact
// moment (Find_Exact_Aspect_Time) and writing the rows with the time and the local date
// text into its within-time result set (AspectGridsState.h); the dispatcher that runs
// them once per computed chart, and the date text of an exact moment.
//
// No window is touched: the runs read the shared result arrays, the chart moments and
// zones, the progression values and the time-orb filter (through GridHooks).
#include <QString>

namespace aspectgrids {

// Natal-with-natal runs: both points move; Time counts from Natal_JD; texts in the natal
// zone (Data_Mode 1 under the dispatcher).
void Find_NN_Long_Within_Time();
void Find_NN_Decl_Within_Time();
void Find_NN_HLong_Within_Time();
void Find_NN_HLat_Within_Time();
// Transit-with-natal runs: the transit point moves against the natal point's position;
// Time counts from Transit_JD; texts in the transit zone (Data_Mode 8).
void Find_TN_Long_Within_Time();
void Find_TN_Decl_Within_Time();
void Find_TN_HLong_Within_Time();
void Find_TN_HLat_Within_Time();

// Runs the eight runs once per computed chart: nothing while Within_Time_Done is not 0;
// otherwise sets it to 1, runs the natal runs under Data_Mode 1 and the transit runs under
// Data_Mode 8, and puts Data_Mode back; the hourglass shows meanwhile.
void Find_All_Aspects_Within_Time();

// The local date and time text of an exact moment given as a Julian day in universal
// time: the moment to the whole minute, less the zone of the chart (Transit_TZ while
// Data_Mode is 8 or 9, else Natal_TZ; hours, positive west), as "mm/dd/yyyy" under
// American_Date_Style or "dd/mm/yyyy", three spaces, and "hh:mm" on the 24-hour clock.
// Reckoned from the day number itself, never through a locale's date conversion.
QString Format_Exact_Date_Time(double exactJD);
// The same for an explicit zone and date order.
QString exactDateTimeText(double exactJD, double zoneHours, bool americanOrder);

// Installs Find_All_Aspects_Within_Time as the engine's hook, the time-orb filter of the
// data-entry windows as the runs' filter and the wheels' duo-window flag for the
// point-aspect list. Called once by the shell's start-up.
void installAspectGridHooks();

} // namespace aspectgrids
