#pragma once
// What the shipped table file holds: the 57 tables the reader uses, their sample steps,
// the span they cover and how a value becomes a 32-bit sample word. Shared by the
// generator and the verification program.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <swephexp.h>
#include <vector>

namespace ephemtables {

enum class Source { GeoLongitude, GeoLatitude, GeoDeclination, HelioLongitude, HelioLatitude, TrueNode };

struct TableSpec {
    const char* code; // the reader's three-letter body code
    int quantity; // 0 geo longitude, 1 geo latitude, 3 declination, 4 helio longitude, 5 helio latitude, 6 node
    int sweBody; // the library's body number
    Source source;
    double step; // days between samples
};

// Steps keep the degree-6 interpolation well under 1" everywhere (the verification
// program measures it): the Moon half a day for its declination, one day for its
// longitude; the node and Mercury one day, the other inner bodies
// two; no step is above four days, since every longitude "of date" carries the 13.7-day
// term of the nutation (0.2"), which longer steps cannot follow.
inline const std::vector<TableSpec>& tableSpecs()
{
    static const std::vector<TableSpec> specs = [] {
        std::vector<TableSpec> s;
        s.push_back({ "SUN", 0, SE_SUN, Source::GeoLongitude, 2 });
        // The Sun's latitude, for its declination (the reader has no declination table of it).
        s.push_back({ "SUN", 1, SE_SUN, Source::GeoLatitude, 2 });
        s.push_back({ "MOO", 0, SE_MOON, Source::GeoLongitude, 1 });
        s.push_back({ "MOO", 3, SE_MOON, Source::GeoDeclination, 0.5 });
        s.push_back({ "MOO", 6, SE_TRUE_NODE, Source::TrueNode, 1 });
        struct Body {
            const char* code;
            int sweBody;
            double geoStep, helioStep;
        };
        const Body bodies[] = {
            { "MER", SE_MERCURY, 1, 1 },
            { "VEN", SE_VENUS, 2, 2 },
            { "MAR", SE_MARS, 2, 2 },
            { "JUP", SE_JUPITER, 4, 4 },
            { "SAT", SE_SATURN, 4, 4 },
            { "URA", SE_URANUS, 4, 4 },
            { "NEP", SE_NEPTUNE, 4, 4 },
            { "PLU", SE_PLUTO, 4, 4 },
            { "CHI", SE_CHIRON, 4, 4 },
            { "CER", SE_CERES, 2, 2 },
            { "PAL", SE_PALLAS, 2, 2 },
            { "JUN", SE_JUNO, 2, 2 },
            { "VES", SE_VESTA, 2, 2 },
        };
        for (const auto& b : bodies) {
            s.push_back({ b.code, 0, b.sweBody, Source::GeoLongitude, b.geoStep });
            s.push_back({ b.code, 3, b.sweBody, Source::GeoDeclination, b.geoStep });
            s.push_back({ b.code, 4, b.sweBody, Source::HelioLongitude, b.helioStep });
            s.push_back({ b.code, 5, b.sweBody, Source::HelioLatitude, b.helioStep });
        }
        return s;
    }();
    return specs;
}

// The span of the file: 1 January 1750 0h UT to 1 January 2050 0h UT, with 64 days of
// margin on each side so that every looked-up day has a centred window of samples.
inline constexpr double First_Used_Day = 2360234.5;
inline constexpr double Last_Used_Day = 2469807.5;
inline constexpr double Margin_Days = 64;
inline constexpr double Start_Day = First_Used_Day - Margin_Days;
inline constexpr double End_Day = Last_Used_Day + Margin_Days;

// Samples of a table: from the start day to beyond the end day, three steps more so the
// last day still has samples on both sides.
inline std::int32_t sampleCount(double step)
{
    return static_cast<std::int32_t>(std::ceil((End_Day - Start_Day) / step)) + 4;
}

// Words written after the last table, so that the reader's 129-word read never runs past
// the end of the file.
inline constexpr int Padding_Words = 129;

// pi as the reader takes it, and its degrees per radian.
inline constexpr double Reader_Pi = 3.1415926535;
inline constexpr double Reader_Rad_To_Deg = 57.29577951471995;

// Circular quantities: 2^30 units of v make one turn (2 pi / 2^32 radians per unit of the
// word), offset 0. Non-circular ones: 2^-22 degrees per unit of v from -128 degrees, so
// that the reader's single-precision scale and offset are exact.
inline bool isCircular(int quantity)
{
    return quantity % 2 == 0;
}
inline constexpr double Circular_Scale_Radians = 2 * Reader_Pi / 4294967296.0;
inline constexpr double Linear_Degrees_Per_Unit = 1.0 / 4194304.0; // 2^-22
inline constexpr double Linear_Offset_Degrees = -128.0;
inline double scaleRadians(int quantity)
{
    return isCircular(quantity) ? Circular_Scale_Radians : Linear_Degrees_Per_Unit / (4 * Reader_Rad_To_Deg);
}
inline double offsetRadians(int quantity)
{
    return isCircular(quantity) ? 0.0 : Linear_Offset_Degrees / Reader_Rad_To_Deg;
}

// The sample word 4 v + 3 of a value in degrees.
inline std::uint32_t encodeWord(int quantity, double degrees)
{
    constexpr double units = 1073741824.0; // 2^30
    std::int64_t v;
    if (isCircular(quantity)) {
        v = std::llround(degrees / 360.0 * units) % static_cast<std::int64_t>(units);
        if (v < 0)
            v += static_cast<std::int64_t>(units);
    } else {
        v = std::llround((degrees - Linear_Offset_Degrees) / Linear_Degrees_Per_Unit);
        v = std::clamp<std::int64_t>(v, 0, static_cast<std::int64_t>(units) - 1);
    }
    return static_cast<std::uint32_t>(4 * v + 3);
}

// The accuracy written into every record: the bound the verification program checks.
inline constexpr double Accuracy_Radians = 1.0 / 3600.0 / Reader_Rad_To_Deg;

} // namespace ephemtables
