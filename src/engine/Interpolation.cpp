#include "engine/Interpolation.h"

#include "engine/EngineState.h"
#include "engine/Formatting.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

// A jump of more than 72 degrees across 0 between two days is motion across 0.
[[gnu::always_inline]] inline void unwrapLongitudes(double* s)
{
    for (int i = 2; i <= core::Num_Ephem_Bodies; ++i) {
        if (s[i] > 216 && s[i - 1] < 144)
            s[i] -= 360;
        else if (s[i] < 144 && s[i - 1] > 216)
            s[i] += 360;
    }
}

// The parabola through the window's three day values (taken at x = 1, 2, 3, the instant's
// own day at 2), in closed form about the middle day: the value at x = 2 + u.
static_assert(core::Num_Ephem_Bodies == 3, "the interpolation window is three days");
struct Parabola {
    double middle, slope, curve;
    double at(double u) const { return middle + u * (slope + u * curve); }
};

[[gnu::always_inline]] inline Parabola fitWindow(const double* s)
{
    return { s[2], (s[3] - s[1]) / 2, (s[1] - 2 * s[2] + s[3]) / 2 };
}

// Reduce_To_360(x): x itself within the turn, and +0 for either zero (which Reduce_To_360
// reaches the long way; adding +0 gives it at once, and leaves any other x as it is).
[[gnu::always_inline]] inline double reducedLongitude(double x)
{
    if (x >= 0 && x < 360)
        return x + 0.0;
    return Reduce_To_360(x);
}

bool validPoint(int point)
{
    return point >= 0 && point <= core::Num_Points;
}

} // namespace

void widenAndMark(QString& marks, int point, QChar mark)
{
    marks = marks.leftJustified(point, QLatin1Char(' '));
    setPointMark(marks, point, mark);
}

namespace {

[[gnu::always_inline]] inline void interpolateLongitude(
    std::int16_t point, double fraction, double* s, PointPositions& pos)
{
    if (!validPoint(point))
        return;
    unwrapLongitudes(s);
    const Parabola f = fitWindow(s);
    pos.Planet_Long[point] = reducedLongitude(f.at(fraction));
    const double later = reducedLongitude(f.at(fraction + 1.0 / 96));
    const double d = later - pos.Planet_Long[point];
    if (d > 350 || (d > -10 && d < 0))
        setPointMark(pos.Natal_House_Text, point, QLatin1Char('R'));
}

[[gnu::always_inline]] inline void setDeclMotionFlag(std::int16_t point, double day, bool geo, QString& marks)
{
    if (!validPoint(point))
        return;
    const DayArray& values = geo ? Loaded.EphemDays.Ephem_Geo_Decl : Loaded.EphemDays.Ephem_Helio_Lat;
    auto d = roundedDay(day);
    // The last loaded day (1 January 2050) has no later day: it takes the motion into it.
    if (d >= core::Num_Ephem_Days - 1)
        d = core::Num_Ephem_Days - 2;
    // Both days in the array (as they mostly are): read from the point's days directly.
    const bool both = values.contains(d, point) && d + 1 <= values.lastDay();
    const float a = both ? values.column(point)[d] : values.at(d, point);
    float b = both ? values.column(point)[d + 1] : values.at(d + 1, point);
    for (long long k = 1; a != 0 && b == a && d + k <= core::Num_Ephem_Days; ++k)
        b = values.at(d + k, point);
    setPointMark(marks, point, b - a >= 0 ? QLatin1Char('r') : QLatin1Char('f'));
}

} // namespace

void Interpolate_Longitude(std::int16_t point, double fraction, SampleWindow& samples, PointPositions& positions)
{
    interpolateLongitude(point, fraction, samples.data(), positions);
}

void Interpolate_Declination(
    std::int16_t point, double fraction, const SampleWindow& samples, PointPositions& positions)
{
    if (!validPoint(point))
        return;
    positions.Planet_Decl[point] = fitWindow(samples.data()).at(fraction);
}

void Set_Decl_Motion_Flag(std::int16_t point, double day, bool geo, QString& marks)
{
    setDeclMotionFlag(point, day, geo, marks);
}

namespace {

double interpolatedPointValue(double fraction, std::int16_t kind, double* s)
{
    if (kind == 0)
        unwrapLongitudes(s);
    const double v = fitWindow(s).at(fraction);
    return kind == 0 ? reducedLongitude(v) : v;
}

} // namespace

double Interpolated_Point_Value(double fraction, std::int16_t kind, SampleWindow& samples)
{
    return interpolatedPointValue(fraction, kind, samples.data());
}

} // namespace engine
