#pragma once
// Interpolation between ephemeris days: the parabola through three consecutive day values
// (a sample window's entries 1..3, taken at x = 1, 2, 3 with the instant's own day at
// x = 2), in closed form, evaluated at 2 + fraction of the day. Results go to the
// Planet_Long / Planet_Decl of the positions given; the motion marks to their
// Natal_House_Text ("R") and Transit_House_Text ("r"/"f").
#include "core/AppState.h"

#include <QString>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

// The window of one point: its day values from index 1.
struct PointPositions;
using SampleWindow = std::array<double, core::Num_Ephem_Bodies + 1>;

// Longitudes (0..360) in the window: unwraps them across 0 degrees in place, writes the
// interpolated longitude reduced to 0..360 and marks "R" when it moves backwards over the
// next quarter hour.
void Interpolate_Longitude(std::int16_t point, double fraction, SampleWindow& samples, PointPositions& positions);

// Declinations or heliocentric latitudes in the window: writes Planet_Decl, not reduced.
void Interpolate_Declination(
    std::int16_t point, double fraction, const SampleWindow& samples, PointPositions& positions);

// Longitude (kind 0, unwrapped like Interpolate_Longitude, reduced to 0..360) or
// declination/latitude (any other kind) at `fraction`, without marks, for the positions at
// an instant of the exact-aspect search.
double Interpolated_Point_Value(double fraction, std::int16_t kind, SampleWindow& samples);

// The declination (`geo`) or heliocentric latitude mark of a point, into `marks`: compares
// day index `day` of the loaded day arrays with the first later day whose value differs,
// "r" when not decreasing, "f" when decreasing.
void Set_Decl_Motion_Flag(std::int16_t point, double day, bool geo, QString& marks);

// std::llround(day) without the library call for a day index well inside the range of a
// double's whole numbers: the truncation is exact there, and so is the fraction left, so
// halves go away from zero as llround's do. In line: every pass and lookup rounds its day.
inline long long roundedDay(double day)
{
    if (!(std::fabs(day) < 0x1p52))
        return std::llround(day);
    const auto whole = static_cast<long long>(day);
    const double fraction = day - double(whole);
    return whole + (fraction >= 0.5 ? 1 : fraction <= -0.5 ? -1 : 0);
}

// setPointMark for a text shorter than `point`: widened with blanks, then marked.
void widenAndMark(QString& marks, int point, QChar mark);

// Puts one mark character at 1-based position `point` of a mark text, widening it with
// blanks when it is shorter. A mark already there is not written again (a text shared with
// a blank one is then not copied). In line: the lookups mark every point of every pass.
inline void setPointMark(QString& marks, int point, QChar mark)
{
    if (point < 1)
        return;
    if (point > marks.size()) {
        widenAndMark(marks, point, mark);
        return;
    }
    if (marks.constData()[point - 1] != mark)
        marks.data()[point - 1] = mark;
}

} // namespace engine
