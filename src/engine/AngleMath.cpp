/*
 * Converts and reduces angles without keeping any state; Rect_To_Polar takes its angle from
 * atan2q, the other functions stand alone.
 */
#include "engine/AngleMath.h"

namespace engine {

double DegMin_To_Decimal(double x)
{
    // 10.30 gives 10 + 30 / 60 = 10.5, but -10.30 would split into -11 and 0.70.
    return Int(x) + (x - Int(x)) * 100 / 60;
}

double Decimal_To_DegMin(double x)
{
    return Int(x) + (x - Int(x)) * 60 / 100;
}

double degToRad(double x)
{
    return x * Pi / 180;
}

double radToDeg(double x)
{
    return x * 180 / Pi;
}

double Mod_360(double x)
{
    return withinFullTurn(x - Int(x / 360) * 360);
}

double Arc_Sin(double x)
{
    if (x == 1 || x == -1)
        return x * Pi / 2;
    return std::atan(x / std::sqrt(1 - x * x));
}

double Arc_Cos(double x)
{
    if (x == 0)
        return 1.57079633;
    return std::atan(std::sqrt(1 - x * x) / x);
}

double Round_To_Hundredths(double x)
{
    return Int(x * 100 + 0.5) / 100;
}

double atan2q(double y, double x)
{
    if (x == 0)
        return y < 0 ? 3 * Pi / 2 : Pi / 2;
    double a = std::atan(y / x);
    if (a < 0)
        a += Pi;
    // For x = 1, y = -1 the arctangent -pi/4 became 3 pi/4 above and becomes 7 pi/4 here.
    if (y < 0)
        a += Pi;
    return a;
}

RectPoint Polar_To_Rect(double r, double a)
{
    if (a == 0)
        a = 1.74533E-09;
    return { r * std::cos(a), r * std::sin(a) };
}

PolarPoint Rect_To_Polar(double x, double y)
{
    // With y left at 0 and a negative x, atan2q would give 0 instead of about pi.
    if (y == 0)
        y = 1.74533E-09;
    return { std::sqrt(x * x + y * y), atan2q(y, x) };
}

} // namespace engine
