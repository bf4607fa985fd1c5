#pragma once
// Civil dates and Julian day numbers. Date_To_JD reckons typed dates up to 15 October
// 1582 in the Julian calendar and later ones in the Gregorian (as the chart angles do);
// JD_To_Date_Text writes Gregorian dates in the program's own date order, never through
// the system's regional settings.
#include <QString>

namespace engine {

// The day number of a typed year, month and day (whole numbers or not), by the rule above.
double typedDateDayNumber(double year, double month, double day);

// The Julian day number (the Julian day at noon) of month/day/year. Dates are not
// validated: day 0 is the last day of the month before.
double Date_To_JD(double month, double day, double year);

// The civil date of the Julian day jd (days start at midnight): "mm/dd/yyyy" when
// Day_Month_Order is 0, "dd/mm/yyyy" otherwise. A year below 1000 keeps a leading blank.
// The text is also kept as LastDate.Date_Text.
QString JD_To_Date_Text(double jd);

} // namespace engine
