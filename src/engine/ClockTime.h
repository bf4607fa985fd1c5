#pragma once
// The calendar date and 12-hour clock time of a Julian day of local clock time, as the
// chart time stepping writes them into a chart's boxes.
namespace engine {

struct ClockTime {
    long long year = 0, month = 0, day = 0; // Gregorian
    int hour = 12; // 1..12
    int minute = 0; // 0..59
    bool pm = false;
};

// The clock time of jd rounded to the minute on the 12-hour clock with its half of the
// day; a minute that rounds to 60 carries into the hour, the half day and the date
// (11:59.99 P.M. becomes 12:00 A.M. of the next day).
ClockTime clockTimeOf(double jd);

} // namespace engine
