#pragma once
// Angle reduction and the short position, date and time texts shown in grids, lists,
// wheels and reports.
#include "engine/AngleMath.h"
#include "engine/Calendar.h"

#include <QString>
#include <cmath>
#include <concepts>

namespace engine {

// angle - 360 Int(angle / 360) for angle >= 0; angle - 360 (Int(angle / 360) + 1) + 360
// below 0. The result lies in [0, 360): a tiny negative angle, whose sum with 360 rounds
// to 360, gives 0. In line: most angles already lie within the turn.
double reduceFromOutsideTurn(double angle);
inline double Reduce_To_360(double angle)
{
    if (angle > 0 && angle < 360)
        return angle; // Int(angle / 360) is 0 (a zero goes the long way: -0 gives +0)
    return reduceFromOutsideTurn(angle);
}

// Subtracts 30 while the value is 30 or more; a negative value is returned unchanged.
template <typename T>
requires std::integral<T> || std::floating_point<T> T Reduce_To_30(T value)
{
    while (value >= 30)
        value -= 30;
    return value;
}

// A text of `count` blanks. Those of one and of ten characters per chart point (the
// marker texts and the house labels) are kept and shared, so a copy costs no filling.
QString blankText(int count);

// Sine and cosine of degrees (with the program's pi, so Sin_Deg(180) is about 9e-11). In
// line, so that the sine and cosine of one angle are taken together.
inline double Sin_Deg(double angle)
{
    return std::sin(angle * Pi / 180);
}
inline double Cos_Deg(double angle)
{
    return std::cos(angle * Pi / 180);
}

// A longitude split into its sign and the whole degrees and minutes within it.
struct DegSignMin {
    double wholeDegrees = 0; // Int(z)
    double sign = 0; // sign number 1..12 for 0 <= z < 360
    double signDegrees = 0; // whole degrees within the sign
    double rawMinutes = 0; // (z - Int(z)) * 60
    double minutes = 0; // rounded, never carried: 29.9999 is 29 degrees 59 minutes
};
// The parts of a longitude z (0 <= z < 360).
DegSignMin Split_Deg_Sign_Min(double z);
// The longitude the position texts show: a z of exactly -32768 (no value) is 0, as is one
// that is no number or beyond a million degrees (it would give no sign glyph).
double shownLongitude(double z);
// Degrees in the sign "00", the sign glyph byte (128 + sign), minutes "00" of
// shownLongitude(z).
QString Format_Deg_Sign_Min(double z);
// Degrees "00", " ", "N" or "S", " ", minutes "00" of a declination or latitude (North
// positive).
QString Format_Decl_Deg_Min(double value);

// The date (in `order`) and "hh:mm" time of an instant; a time that rounds to 24:00 is
// 00:00 of the next day.
struct DateAndTime {
    QString date, time;
};
DateAndTime JD_To_Date_and_Time(double instant, DateOrder order);

// The start of the main window's caption: "Calvorin_Pro [TM] - (version <Version_Text>) - ".
QString Make_Caption_Prefix();

// A whole number written with at least two digits ("05", "59", "123").
QString twoDigits(double value);

} // namespace engine
