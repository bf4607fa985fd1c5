#pragma once
// Angle and time helpers of the chart angles and the house routines, with the program's
// own constant for pi (3.1415926535) so that every angle comes out as the program's
// formulas give it. Int below is the largest whole number not above its argument.
#include "platform/Conversions.h"

#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr double Pi = 3.1415926535;

// Int(x): the largest whole number not above x (Int(-0.5) = -1).
using platform::Int;

// Packed degrees.minutes (or hours.minutes) to decimal; callers pass |x| and restore the sign.
double DegMin_To_Decimal(double x);
// Decimal to packed degrees.minutes.
double Decimal_To_DegMin(double x);
// Deg_To_Rad and Rad_To_Deg as functions: x * 3.1415926535 / 180 and x * 180 / 3.1415926535,
// in that order of operations. (engine/Ephemeris.h holds the same factors as constants.)
double degToRad(double x);
double radToDeg(double x);
// x - Int(x / 360) * 360: 0 <= result < 360.
double Mod_360(double x);
// A reduction's result held within [0, 360). The whole-turn arithmetic can land a turn off
// by rounding: a tiny negative angle plus 360 comes out as 360.0, and an angle just below
// a whole turn divided by 360 can round up to the whole number, leaving a tiny negative
// remainder. Values within [0, 360), and no number, are returned as they are.
inline double withinFullTurn(double r)
{
    if (!(r < 0 || r >= 360))
        return r;
    r = std::fmod(r, 360.0);
    if (r < 0)
        r += 360;
    return r < 360 ? r : 0;
}
// std::remainder(x, 360), the same number without the library's call: x less the nearest
// whole number of turns, -180 to 180 (a half turn goes to the even number of turns; a zero
// keeps the sign of x). For |x| below 2^30, x less the whole turns of its quotient (cut
// toward zero, at most one off), and a turn more or less, are exact subtractions
// (Sterbenz), so the result is the exact remainder; larger values and no number go to the
// library.
inline double turnRemainder(double x)
{
    if (!(std::fabs(x) < 1073741824.0))
        return std::remainder(x, 360.0);
    auto n = std::int64_t(x / 360);
    double r = x - 360 * double(n);
    if (r > 180) {
        r -= 360;
        ++n;
    } else if (r < -180) {
        r += 360;
        --n;
    }
    if ((r == 180 || r == -180) && n % 2 != 0)
        r = -r;
    return r == 0 ? std::copysign(0.0, x) : r;
}
// Atn(x / (1 - x^2)^0.5); exactly +-1 gives +-pi/2. Outside -1..1 the result is NaN.
double Arc_Sin(double x);
// 1.57079633 for exactly 0, else Atn((1 - x^2)^0.5 / x), between -pi/2 and pi/2 (the caller
// adds pi to a negative result). Outside -1..1 the result is NaN.
double Arc_Cos(double x);
// The arc between two longitudes, 0 to 180: |a - b|, folded when it passes 180.
inline double shortArc(double a, double b)
{
    const double d = std::fabs(a - b);
    return d > 180 ? 360 - d : d;
}
// Int(x * 100 + 0.5) / 100.
double Round_To_Hundredths(double x);

// Atn(y / x), plus pi when that is negative, plus pi again when y is negative: the angle
// of (x, y) in 0 .. 2 pi. A zero x gives pi/2 or 3 pi/2 by the sign of y.
double atan2q(double y, double x);

// The coordinate converters between rectangular (x, y) and polar (radius r, angle a in
// radians) coordinates.
struct RectPoint {
    double x, y;
};
struct PolarPoint {
    double r, a;
};
// x = r cos a, y = r sin a; an angle of exactly 0 is first replaced by 1.74533E-09.
RectPoint Polar_To_Rect(double r, double a);
// r = (x^2 + y^2)^0.5, a = atan2q(y, x); a y of exactly 0 is first replaced by 1.74533E-09.
PolarPoint Rect_To_Polar(double x, double y);

} // namespace engine
