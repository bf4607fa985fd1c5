#include "engine/ChartAngles.h"

#include "engine/AngleMath.h"
#include "engine/Calendar.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"

#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

double sign(double x)
{
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// True when the North/South text is "SOUTH" in capitals (plain letters compared directly).
bool isSouth(const QString& northSouth)
{
    constexpr char South[] = "SOUTH";
    bool plain = true, south = northSouth.size() == 5;
    for (int k = 0; k < northSouth.size(); ++k) {
        const char16_t c = northSouth.at(k).unicode();
        plain = plain && c < 0x80;
        south = south && k < 5 && (c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c) == South[k];
    }
    return plain ? south : northSouth.toUpper() == QLatin1String(South);
}

// "hhH  mmM  ssS " (each field as twoDigits writes it).
QString siderealTimeText(double hours, double minutes, double seconds)
{
    const auto whole = [](double v) { return v >= 0 && v < 100 && v == std::floor(v); };
    if (!whole(hours) || !whole(minutes) || !whole(seconds))
        return twoDigits(hours) + QStringLiteral("H  ") + twoDigits(minutes) + QStringLiteral("M  ")
            + twoDigits(seconds) + QStringLiteral("S ");
    char text[] = "00H  00M  00S ";
    for (const auto& [at, v] : { std::pair { 0, hours }, std::pair { 5, minutes }, std::pair { 10, seconds } }) {
        text[at] = char('0' + int(v) / 10);
        text[at + 1] = char('0' + int(v) % 10);
    }
    return QString::fromLatin1(text, sizeof text - 1);
}

} // namespace

namespace {

// The decimal number with at most two decimals that reads back as `value`, when there is
// one, as to_chars' shortest text would give it: for |value| below 2^16 two such numbers
// lie more than a single's spacing apart, so it is the shortest text's number (a shorter
// text has fewer digits and lies in the same spacing). It reads back when it lies strictly
// between the midpoints to the neighbouring singles (checked on its nearest double, which
// rounding keeps on the same side of each midpoint). 0 when there is none (and for 0).
double twoDecimalText(float value)
{
    if (!(std::fabs(value) < 65536.0f) || value == 0)
        return 0;
    const double v = value;
    const double typed = double(std::llround(v * 100)) / 100;
    const double below = (v + double(std::nextafter(value, -INFINITY))) / 2;
    const double above = (v + double(std::nextafter(value, INFINITY))) / 2;
    return below < typed && typed < above ? typed : 0;
}

} // namespace

double typedValue(float value)
{
    // Most inputs are typed with two decimals at most.
    if (const double typed = twoDecimalText(value); typed != 0)
        return typed;
    // The inputs of a chart (clock time, zone, longitude, latitude) recur in every pass:
    // the last few conversions are kept.
    struct Known {
        std::uint32_t bits;
        double value;
    };
    static std::array<Known, 8> known {};
    static std::size_t used = 0, next = 0;
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < used; ++i)
        if (known[i].bits == bits)
            return known[i].value;
    // The shortest decimal text that reads back as the same single is what was typed.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    const double typed = std::strtod(text, nullptr);
    known[next] = { bits, typed };
    next = (next + 1) % known.size();
    used = std::max(used, next == 0 ? known.size() : next);
    return typed;
}

namespace {

// What Calc_Chart_Angles works from, and what it leaves: every field of Angles it writes.
// Each chart computation asks for the angles
// of a chart twice (its geocentric and its heliocentric pass): the results of the last
// call for each chart are kept and written again while the input is the same.
struct AngleInput {
    std::int16_t year = 0, month = 0, day = 0;
    std::uint32_t hour = 0, zone = 0, longitude = 0, latitude = 0; // the singles' bits
    QString ampm, northSouth;
    std::int16_t siderealOn = 0;
    bool svp = false;
    bool operator==(const AngleInput&) const = default;
};

struct AngleOutput {
    double chartJD = 0, dayFraction = 0, julianCenturies = 0, chartRAMC = 0, chartObliquity = 0, chartObliquityNeg = 0,
           mc = 0, asc = 0, vertex = 0, svpOffset = 0, trueAyanamsa = 0, latitudeAbs = 0, longitudeAbs = 0,
           ascTropical = 0, mcTropical = 0;
    QString northSouth, siderealTimeText;
};

struct KnownAngles {
    bool valid = false;
    AngleInput input;
    AngleOutput output;
};
std::array<KnownAngles, 2> knownAngles; // natal, transit

AngleInput angleInput(bool natal)
{
    const auto& in = Input;
    AngleInput a;
    a.year = natal ? in.Natal_Year : in.Transit_Year;
    a.month = natal ? in.Natal_Month : in.Transit_Month;
    a.day = natal ? in.Natal_Day : in.Transit_Day;
    a.hour = std::bit_cast<std::uint32_t>(natal ? in.Natal_Hour : in.Transit_Hour);
    a.zone = std::bit_cast<std::uint32_t>(natal ? in.Natal_TZ : in.Transit_TZ);
    a.longitude = std::bit_cast<std::uint32_t>(natal ? in.Natal_Longitude : in.Transit_Longitude);
    a.latitude = std::bit_cast<std::uint32_t>(natal ? in.Natal_Latitude : in.Transit_Latitude);
    a.ampm = natal ? in.Natal_AMPM : in.Transit_AMPM;
    a.northSouth = natal ? in.Natal_NorthSouth : in.Transit_NorthSouth;
    a.siderealOn = Sidereal.Sidereal_On;
    // The option is asked for only while the zodiac is sidereal, as the computation does.
    a.svp = a.siderealOn == -1 && siderealSVPSelected();
    return a;
}

// The results a call has just left (capture) or leaves again (restore).
AngleOutput capturedAngles(bool natal)
{
    const auto& g = Angles;
    return { g.Chart_JD, g.Day_Fraction, g.Julian_Centuries, g.Chart_RAMC, g.Chart_Obliquity, g.Chart_Obliquity_Neg,
        g.Natal_MC, g.Natal_Asc, g.Natal_Vertex, g.SVP_Offset, g.True_Ayanamsa, g.Chart_Latitude_Abs,
        g.Chart_Longitude_Abs, natal ? g.Natal_Asc_Tropical : 0, natal ? g.Natal_MC_Tropical : 0, g.Chart_NorthSouth,
        g.Sidereal_Time_Text };
}

void restoreAngles(const AngleOutput& o, bool natal)
{
    auto& g = Angles;
    g.Chart_JD = o.chartJD;
    g.Day_Fraction = o.dayFraction;
    if (natal) {
        g.Natal_JD = o.chartJD;
        g.Natal_Day_Fraction = o.dayFraction;
        g.Natal_RAMC = o.chartRAMC;
        g.Natal_Obliquity_Neg = o.chartObliquityNeg;
        g.Natal_Asc_Tropical = o.ascTropical;
        g.Natal_MC_Tropical = o.mcTropical;
    } else {
        g.Transit_JD = o.chartJD;
        g.Transit_Day_Fraction = o.dayFraction;
    }
    g.Julian_Centuries = o.julianCenturies;
    g.Chart_RAMC = o.chartRAMC;
    g.Chart_Obliquity = o.chartObliquity;
    g.Chart_Obliquity_Neg = o.chartObliquityNeg;
    g.Natal_MC = o.mc;
    g.Natal_Asc = o.asc;
    g.Natal_Vertex = o.vertex;
    g.SVP_Offset = o.svpOffset;
    g.True_Ayanamsa = o.trueAyanamsa;
    g.Chart_Latitude_Abs = o.latitudeAbs;
    g.Chart_Longitude_Abs = o.longitudeAbs;
    g.Chart_NorthSouth = o.northSouth;
    g.Sidereal_Time_Text = o.siderealTimeText;
}

void computeChartAngles(std::int16_t chart, bool svp);

} // namespace

void Calc_Chart_Angles(std::int16_t chart)
{
    const bool natal = chart == 0;
    KnownAngles& known = knownAngles[natal ? 0 : 1];
    AngleInput input = angleInput(natal);
    if (known.valid && known.input == input) {
        restoreAngles(known.output, natal);
        return;
    }
    computeChartAngles(chart, input.svp);
    known.valid = true;
    known.input = std::move(input);
    known.output = capturedAngles(natal);
}

bool siderealSVPSelected()
{
    return hooks.siderealSVPSelected ? hooks.siderealSVPSelected() : true;
}

void Calc_Sidereal_Offsets(double jd)
{
    auto& g = Angles;
    const double t = (jd - 2415020) / 36524.22;
    const double sunLong = 279.696678 + 36000.768925 * t + 0.0003025 * t * t;
    const double node = 259.183275 - 1934.142008 * t + 0.002078 * t * t + 0.0000022 * t * t * t;
    const double nutation = (-(17.2327 + 0.01737 * t) * Sin_Deg(node) - 1.273 * Sin_Deg(2 * sunLong)) / 3600;
    g.SVP_Offset = Reduce_To_360(
        (17.2327 * Sin_Deg(node) + 1.273 * Sin_Deg(sunLong) - (5025.64 * t + 1.11 * t * t) - 84038.27) / 3600);
    g.True_Ayanamsa = ((jd - 2415020) / 365.2422) / 71.61 + 22.4604583333333 + nutation;
}

namespace {

void computeChartAngles(std::int16_t chart, bool svp)
{
    auto& g = Angles;
    const auto& in = Input;
    const bool natal = chart == 0;

    const double year = natal ? in.Natal_Year : in.Transit_Year;
    const double month = natal ? in.Natal_Month : in.Transit_Month;
    const double day = natal ? in.Natal_Day : in.Transit_Day;
    // The single-precision inputs are taken at the decimal value typed (51.30, not
    // 51.2999992...), so the angles do not depend on the storage type.
    double clock = typedValue(natal ? in.Natal_Hour : in.Transit_Hour);
    const QString& ampm = natal ? in.Natal_AMPM : in.Transit_AMPM;
    const double zone = typedValue(natal ? in.Natal_TZ : in.Transit_TZ);
    const double longitude = typedValue(natal ? in.Natal_Longitude : in.Transit_Longitude);
    const double latitude = typedValue(natal ? in.Natal_Latitude : in.Transit_Latitude);
    const QString& northSouth = natal ? in.Natal_NorthSouth : in.Transit_NorthSouth;

    // 1. Day fraction: 12.xx is just after midnight (A.M.) or noon (P.M.).
    if (Int(clock) == 12)
        clock -= 12;
    g.Day_Fraction = (DegMin_To_Decimal(clock) + zone) / 24;
    if (ampm == QLatin1String("P.M."))
        g.Day_Fraction += 0.5;

    // 2. Copies and the latitude in radians.
    g.Chart_Longitude_Abs = std::fabs(longitude);
    g.Chart_Latitude_Abs = std::fabs(latitude);
    g.Chart_NorthSouth = northSouth;
    const double phi = degToRad(sign(latitude) * DegMin_To_Decimal(std::fabs(latitude)));

    // 3, 4. Day number of the typed date and the Julian day in universal time.
    const double j = typedDateDayNumber(year, month, day);
    g.Chart_JD = j + g.Day_Fraction - 0.5;
    if (natal) {
        g.Natal_JD = g.Chart_JD;
        g.Natal_Day_Fraction = g.Day_Fraction;
    } else {
        g.Transit_JD = g.Chart_JD;
        g.Transit_Day_Fraction = g.Day_Fraction;
    }
    Calc_Sidereal_Offsets(g.Chart_JD);

    // 5. Julian centuries since 1900.
    const double t = (j - 2415020 + g.Day_Fraction - 0.5) / 36525;
    g.Julian_Centuries = t;

    // 6. Sidereal time; T already holds the time of day.
    double s = (23925.836 + 8640184.54 * t + 0.0929 * t * t) / 3600;
    s = (24 * g.Day_Fraction + s) / 24;
    const double gst = (s - Int(s)) * 24 * 15;
    const double ramcDeg = Mod_360(gst - sign(longitude) * DegMin_To_Decimal(std::fabs(longitude)));
    g.Chart_RAMC = degToRad(ramcDeg);
    if (natal)
        g.Natal_RAMC = g.Chart_RAMC;

    // 7. Obliquity of the ecliptic.
    const double eps = 23.4522944 - 0.0130125 * t - 0.000001639 * t * t + 0.000000503 * t * t * t;
    g.Chart_Obliquity = eps;
    const double epsRad = degToRad(eps);

    // 8. MC: the angle of (cos RAMC cos e, sin RAMC).
    const RectPoint meridian = Polar_To_Rect(1, g.Chart_RAMC);
    g.Natal_MC = radToDeg(Rect_To_Polar(meridian.x * std::cos(epsRad), meridian.y).a);

    // 9. Ascendant: the zenith rotated into ecliptic coordinates, plus 90 degrees.
    g.Chart_Obliquity_Neg = -epsRad;
    if (natal)
        g.Natal_Obliquity_Neg = g.Chart_Obliquity_Neg;
    const RectPoint zenith = Polar_To_Rect(1, phi);
    const RectPoint equatorial = Polar_To_Rect(zenith.x, g.Chart_RAMC);
    const PolarPoint tilted = Rect_To_Polar(equatorial.y, zenith.y);
    const RectPoint ecliptic = Polar_To_Rect(tilted.r, tilted.a - epsRad);
    g.Natal_Asc = Mod_360(radToDeg(Rect_To_Polar(equatorial.x, ecliptic.x).a) + 90);
    // Beyond the polar circles that is sometimes the setting point of the ecliptic. The
    // Ascendant is the rising one, on the eastern horizon: it lies less than half a turn
    // after the MC (always so below the polar circles, where this changes nothing).
    if (Mod_360(g.Natal_Asc - g.Natal_MC) >= 180)
        g.Natal_Asc = Mod_360(g.Natal_Asc + 180);
    if (natal) {
        g.Natal_Asc_Tropical = g.Natal_Asc;
        g.Natal_MC_Tropical = g.Natal_MC;
    }

    // 10. Sidereal time text; southern charts show it plus 12 hours.
    const double stDeg = phi < 0 ? Mod_360(ramcDeg + 180) : ramcDeg;
    const double h = stDeg / 15;
    const double m = (h - Int(h)) * 60;
    const double seconds = Int((m - Int(m)) * 60);
    g.Sidereal_Time_Text = siderealTimeText(Int(h), Int(m), seconds);

    // 11, 12. Vertex: the Ascendant formula for RAMC + 180 and the co-latitude.
    double phiV = DegMin_To_Decimal(g.Chart_Latitude_Abs);
    if (isSouth(g.Chart_NorthSouth))
        phiV = -phiV;
    phiV = degToRad(phiV);
    if (phiV == 0)
        phiV = -1E-05;
    const double hv = g.Chart_RAMC + Pi;
    g.Natal_Vertex
        = radToDeg(atan2q(std::cos(hv), -std::sin(hv) * std::cos(epsRad) - std::sin(epsRad) / std::tan(phiV)));
    // Within the tropics that is sometimes the eastern point of the prime vertical. The
    // Vertex is the western one: it lies less than half a turn before the MC (always so
    // outside the tropics, where this changes nothing).
    if (Mod_360(g.Natal_Vertex - g.Natal_MC) < 180)
        g.Natal_Vertex = Mod_360(g.Natal_Vertex + 180);

    // 13. Sidereal zodiac.
    if (Sidereal.Sidereal_On == -1) {
        for (double* a : { &g.Natal_Asc, &g.Natal_MC, &g.Natal_Vertex })
            *a = svp ? Reduce_To_360(*a + g.SVP_Offset) : Reduce_To_360(*a - g.True_Ayanamsa);
    }
}

} // namespace

} // namespace engine
