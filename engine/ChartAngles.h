#pragma once
// Julian day, sidereal time and the chart angles of the natal or the transit chart, from
// the typed date, clock time, zone and place (engine::Input). Results go to
// engine::Angles; every pass of the chart computation and the house routines call it.
#include <cstdint>

namespace engine {

// 0 computes the natal chart, any other value the transit chart: Chart_JD (and Natal_JD
// or Transit_JD), Day_Fraction, Julian_Centuries, RAMC, obliquity, MC, Ascendant, Vertex,
// Sidereal_Time_Text and the two sidereal offsets; while Sidereal_On the three angles are
// shifted into the sidereal zodiac.
void Calc_Chart_Angles(std::int16_t chart);

// SVP_Offset and True_Ayanamsa of a Julian day.
void Calc_Sidereal_Offsets(double jd);

// A single-precision input as the decimal number it was typed as (51.3f -> 51.3).
double typedValue(float value);

// True while the sidereal window's "SVP (Sidereal Vernal Point)" option is chosen.
bool siderealSVPSelected();

} // namespace engine
