#pragma once
// Civil dates and Julian day numbers. Date_To_JD reckons typed dates up to 15 October
// 1582 in the Julian calendar and later ones in the Gregorian (as the chart angles do);
// JD_To_Date_Text writes Gregorian dates in the program's own date order, never through
// the system's regional settings.
#include <QString>
#include <cstdint>

namespace engine {

// The order of a date's month and day in the texts the program writes
// (as the settings keep it, Day_Month_Order: 0 the month first, 1 the day first).
enum class DateOrder : std::uint8_t { MonthDay, DayMonth };
inline DateOrder dateOrderOf(int dayMonthOrder)
{
    return dayMonthOrder == 1 ? DateOrder::DayMonth : DateOrder::MonthDay;
}

// The day number of a typed year, month and day (whole numbers or not), by the rule above.
double typedDateDayNumber(double year, double month, double day);

// The Julian day number (the Julian day at noon) of month/day/year. Dates are not
// validated: day 0 is the last day of the month before.
double Date_To_JD(double month, double day, double year);

// The civil date of the Julian day jd (days start at midnight): "mm/dd/yyyy" or
// "dd/mm/yyyy" in `order`. A year below 1000 keeps a leading blank. (The windows keep the
// last they convert as the current chart's LastDate.)
QString JD_To_Date_Text(double jd, DateOrder order);

} // namespace engine
