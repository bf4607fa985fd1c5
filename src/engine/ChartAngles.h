#pragma once
// Julian day, sidereal time and the chart angles of the natal or the transit chart, from
// the typed date, clock time, zone and place. chartAngles computes them from its
// arguments; Calc_Chart_Angles computes them for a chart of a pair's Input and writes them
// into its Angles, as every pass of the chart computation and the house routines do.
#include "engine/ChartRequest.h"
#include "engine/RecentResults.h"

#include <QString>
#include <array>
#include <cstdint>

namespace engine {

// One chart's moment and place as typed (a half of a chart input): clock time and place
// packed (hours + minutes/100, degrees + minutes/100), West and North positive.
struct ChartPlace {
    std::int16_t year = 0, month = 0, day = 0;
    float hour = 0; // 12-hour clock
    QString ampm; // "A.M." or "P.M."
    float zone = 0; // decimal hours, positive west
    float longitude = 0, latitude = 0;
    QString northSouth;
};
// The natal (chart 0) or the transit chart's place in `input`.
struct ChartInput;
ChartPlace chartPlace(std::int16_t chart, const ChartInput& input);

// The zodiac of the angles in `zodiac`: its offset choice kept only while siderealOn is -1
// (the angles shift only then).
Zodiac anglesZodiac(const Zodiac& zodiac);

// What the angle computation gives for one chart. Angles in degrees unless marked.
struct AngleValues {
    double chartJD = 0; // universal time
    double dayFraction = 0;
    double julianCenturies = 0;
    double ramc = 0; // radians
    double obliquity = 0; // degrees
    double obliquityNeg = 0; // -obliquity, radians
    double cosObliquity = 1, sinObliquity = 0; // of the obliquity in radians
    double mc = 0, asc = 0, vertex = 0; // in the zodiac asked for
    double ascTropical = 0, mcTropical = 0;
    double svpOffset = 0, trueAyanamsa = 0;
    double latitudeAbs = 0, longitudeAbs = 0; // packed
    QString northSouth, siderealTimeText;
    Zodiac zodiac; // the zodiac they were computed in
};

// Chart_JD, Day_Fraction, Julian_Centuries, RAMC, obliquity, MC, Ascendant, Vertex,
// Sidereal_Time_Text and the two sidereal offsets of a chart; in the sidereal zodiac the
// three angles are shifted.
AngleValues chartAngles(const ChartPlace& place, const Zodiac& zodiac);

// The typed values of singles the angle computation converts again and again (as
// typedValue does), keyed on the single's bits.
using TypedValueMemo = RecentResults<std::uint32_t, double, 8>;

// The angles of the natal and of the transit chart last asked for, with the place and
// zodiac they were computed for: every chart computation asks for a chart's angles twice,
// in its geocentric and its heliocentric pass; and the typed values of their inputs. Each
// engine context keeps one (engine/Context.h).
struct AngleMemo {
    struct Kept {
        bool known = false;
        ChartPlace place;
        Zodiac zodiac;
        AngleValues values;
    };
    std::array<Kept, 2> kept;
    TypedValueMemo typed;
};

// The angles of the natal (chart 0) or transit chart of `input` in `zodiac`, without
// writing anything; kept in the context (kept results of the same input are returned
// again, valid until the chart's angles are next asked for in it).
class Context;
const AngleValues& inputChartAngles(
    Context& context, const Zodiac& zodiac, std::int16_t chart, const ChartInput& input);

// 0 computes the natal chart, any other value the transit chart, of `input` (in `context`),
// and writes the values into `angles`: Chart_JD (and Natal_JD or Transit_JD), Day_Fraction
// and the rest; a natal chart also its Natal_ copies (RAMC, obliquity, tropical Ascendant
// and MC). Returns the values written (valid until the chart's angles are asked for again).
struct ChartAngles;
const AngleValues& Calc_Chart_Angles(
    Context& context, const Zodiac& zodiac, std::int16_t chart, const ChartInput& input, ChartAngles& angles);

// The sine and cosine of an obliquity (radians): those computed with the angles of the
// natal or the transit chart last asked for in `memo` where it is that chart's obliquity
// (the very same number), else computed.
struct SineCosine {
    double sine = 0, cosine = 1;
};
SineCosine obliquitySineCosine(double obliquity, const AngleMemo& memo);

// The two sidereal offsets of a Julian day (degrees).
struct SiderealOffsets {
    double svpOffset = 0, trueAyanamsa = 0;
};
SiderealOffsets Calc_Sidereal_Offsets(double jd);

// The sidereal offsets of jd: those computed with the angles of the natal or the transit
// chart last asked for in `memo` where jd is that chart's instant (the very same number),
// else computed (Calc_Sidereal_Offsets): the same values either way.
SiderealOffsets siderealOffsetsAt(double jd, const AngleMemo& memo);

// A single-precision input as the decimal number it was typed as (51.3f -> 51.3).
double typedValue(float value);

} // namespace engine
