/*
 * Converts degree-minute to decimal notation, degrees to radians and polar to rectangular
 * coordinates, and back; the coordinate pair works in place on the shared Work fields.
 */
#include "engine/AngleMath.h"

#include "engine/EngineState.h"

namespace engine {

double DegMin_To_Decimal(double x)
{
    // The fraction holds minutes as hundredths: 51.30 gives 51 + 30 / 60 = 51.5.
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
    // For y = x = -1, atan gives 45 degrees and this half turn makes it 225.
    if (y < 0)
        a += Pi;
    return a;
}

void Polar_To_Rect()
{
    auto& w = Work;
    if (w.Conv_A == 0)
        w.Conv_A = 1.74533E-09;
    w.Conv_X = w.Conv_R * std::cos(w.Conv_A);
    w.Conv_Y = w.Conv_R * std::sin(w.Conv_A);
}

void Rect_To_Polar()
{
    auto& w = Work;
    // At y = 0 atan2q would return 0 even for a negative x; the nudge makes that about Pi.
    if (w.Conv_Y == 0)
        w.Conv_Y = 1.74533E-09;
    w.Conv_R = std::sqrt(w.Conv_X * w.Conv_X + w.Conv_Y * w.Conv_Y);
    w.Conv_A = atan2q(w.Conv_Y, w.Conv_X);
}

} // namespace engine
