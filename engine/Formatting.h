#pragma once
// Angle reduction and the short position, date and time texts shown in grids, lists,
// wheels and reports. The position formatters work on the shared scratch values: set
// Work.Work_Z, call, then read Work.Position_Text or the split parts.
#include <QString>
#include <concepts>

namespace engine {

// angle - 360 Int(angle / 360) for angle >= 0; angle - 360 (Int(angle / 360) + 1) + 360
// below 0. The result lies in [0, 360): a tiny negative angle, whose sum with 360 rounds
// to 360, gives 0.
double Reduce_To_360(double angle);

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

// Sine and cosine of degrees (with the program's pi, so Sin_Deg(180) is about 9e-11).
double Sin_Deg(double angle);
double Cos_Deg(double angle);

// Work_Z (0 <= Work_Z < 360) into Format_Whole_Degrees, Work_Code (sign 1..12),
// Format_Sign_Degrees, Format_Raw_Minutes and Format_Minutes (never carried: 29.9999 is
// 29 degrees 59 minutes).
void Split_Deg_Sign_Min();
// Position_Text = degrees in the sign "00", the sign glyph byte (128 + sign), minutes "00".
// A Work_Z of exactly -32768 (no value) counts as 0, as does one that is no number or
// beyond a million degrees.
void Format_Deg_Sign_Min();
// Position_Text = degrees "00", " ", "N" or "S", " ", minutes "00"; appended to Temp_Text
// as well; Work_Z is left holding the absolute value.
void Format_Decl_Deg_Min();

// The date (program's date order) and "hh:mm" time of an instant into JD_Date_Text and
// JD_Time_Text; Chart_JD, Calc_JD and Date_Text are written on the way.
void JD_To_Date_and_Time(double instant);

// Caption_Prefix = "Calvorin_Pro [TM] - (version <Version_Text>) - ".
void Make_Caption_Prefix();

// A whole number written with at least two digits ("05", "59", "123").
QString twoDigits(double value);

} // namespace engine
