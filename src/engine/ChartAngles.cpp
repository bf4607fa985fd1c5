#include "engine/ChartAngles.h"

#include "engine/AngleMath.h"
#include "engine/Calendar.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/RecentResults.h"

#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace engine {

namespace {

double sign(double x)
{
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// True when the North/South text is "SOUTH" in capitals.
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

// text = "hhH  mmM  ssS " (each field as twoDigits writes it), written into text's own
// characters where it has 14 of its own. The fields are whole numbers (Int of the time's
// parts, or no number at all).
void setSiderealTimeText(QString& text, double hours, double minutes, double seconds)
{
    const auto twoDigitsWritten = [](double v) { return v >= 0 && v < 100; }; // whole already
    if (!twoDigitsWritten(hours) || !twoDigitsWritten(minutes) || !twoDigitsWritten(seconds)) {
        text = twoDigits(hours) + QStringLiteral("H  ") + twoDigits(minutes) + QStringLiteral("M  ")
            + twoDigits(seconds) + QStringLiteral("S ");
        return;
    }
    char16_t characters[] = u"00H  00M  00S ";
    const auto put = [&](int at, double v) {
        const int whole = int(v);
        characters[at] = char16_t(u'0' + whole / 10);
        characters[at + 1] = char16_t(u'0' + whole % 10);
    };
    put(0, hours);
    put(5, minutes);
    put(10, seconds);
    constexpr qsizetype Length = std::size(characters) - 1;
    if (text.size() == Length && text.isDetached())
        std::memcpy(text.data(), characters, sizeof(char16_t) * Length);
    else
        text = QString(reinterpret_cast<const QChar*>(characters), Length);
}

// to = from: copied into to's own characters where it has as many of its own, else into
// characters of its own (from's are then not shared). The sidereal time texts passed on
// from chart to chart (the kept angles', the current chart's, the run's) then each stay with
// their owner, none allocated again.
void copyText(QString& to, const QString& from)
{
    if (to.size() == from.size() && to.isDetached())
        std::copy_n(from.constData(), from.size(), to.data());
    else
        to = QString(from.constData(), from.size());
}

// Equal texts, those sharing their characters without comparing them.
bool sameText(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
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
    // v * 100 rounded, halves away from zero (as llround; below 2^23 in size, so the
    // conversion to a whole number truncates exactly and the fraction left is exact).
    const double hundredths = v * 100;
    const double whole = double(std::int64_t(hundredths));
    const double fraction = hundredths - whole;
    const double typed = (whole + (fraction >= 0.5 ? 1 : fraction <= -0.5 ? -1 : 0)) / 100;
    // The neighbouring singles: a finite non-zero single's bits counted one down or up
    // move it one spacing towards or away from zero.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const float smaller = std::bit_cast<float>(bits - 1), larger = std::bit_cast<float>(bits + 1);
    const bool negative = value < 0;
    const double below = (v + double(negative ? larger : smaller)) / 2;
    const double above = (v + double(negative ? smaller : larger)) / 2;
    return below < typed && typed < above ? typed : 0;
}

// The shortest decimal text that reads back as the same single: what was typed.
double shortestDecimal(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// typedValue, the values found kept in `memo`.
double typedValue(float value, TypedValueMemo& memo)
{
    // Most inputs are typed with two decimals at most.
    if (const double typed = twoDecimalText(value); typed != 0)
        return typed;
    const auto bits = std::bit_cast<std::uint32_t>(value);
    if (const double* known = memo.find(bits))
        return *known;
    return memo.keep(bits, shortestDecimal(value));
}

} // namespace

double typedValue(float value)
{
    // Most inputs are typed with two decimals at most.
    if (const double typed = twoDecimalText(value); typed != 0)
        return typed;
    return shortestDecimal(value);
}

ChartPlace chartPlace(std::int16_t chart, const ChartInput& in)
{
    if (chart == 0)
        return { in.Natal_Year, in.Natal_Month, in.Natal_Day, in.Natal_Hour, in.Natal_AMPM, in.Natal_TZ,
            in.Natal_Longitude, in.Natal_Latitude, in.Natal_NorthSouth };
    return { in.Transit_Year, in.Transit_Month, in.Transit_Day, in.Transit_Hour, in.Transit_AMPM, in.Transit_TZ,
        in.Transit_Longitude, in.Transit_Latitude, in.Transit_NorthSouth };
}

Zodiac anglesZodiac(const Zodiac& zodiac)
{
    // The option counts only while the zodiac is sidereal, as the computation needs it.
    return { zodiac.siderealOn, zodiac.siderealOn == -1 && zodiac.svp };
}

SiderealOffsets Calc_Sidereal_Offsets(double jd)
{
    const double t = (jd - 2415020) / 36524.22;
    const double sunLong = 279.696678 + 36000.768925 * t + 0.0003025 * t * t;
    const double node = 259.183275 - 1934.142008 * t + 0.002078 * t * t + 0.0000022 * t * t * t;
    const double sinNode = Sin_Deg(node);
    const double nutation = (-(17.2327 + 0.01737 * t) * sinNode - 1.273 * Sin_Deg(2 * sunLong)) / 3600;
    return { Reduce_To_360(
                 (17.2327 * sinNode + 1.273 * Sin_Deg(sunLong) - (5025.64 * t + 1.11 * t * t) - 84038.27) / 3600),
        ((jd - 2415020) / 365.2422) / 71.61 + 22.4604583333333 + nutation };
}

namespace {

// chartAngles written into g (every member; its texts in place where they are its own).
void computeAngles(AngleValues& g, const ChartPlace& place, const Zodiac& zodiac, TypedValueMemo& typed)
{
    g.zodiac = zodiac;
    // The single-precision inputs are taken at the decimal value typed (51.30, not
    // 51.2999992...), so the angles do not depend on the storage type.
    double clock = typedValue(place.hour, typed);
    const double zone = typedValue(place.zone, typed), longitude = typedValue(place.longitude, typed),
                 latitude = typedValue(place.latitude, typed);

    // 1. Day fraction: 12.xx is just after midnight (A.M.) or noon (P.M.).
    if (Int(clock) == 12)
        clock -= 12;
    g.dayFraction = (DegMin_To_Decimal(clock) + zone) / 24;
    if (place.ampm == QLatin1String("P.M."))
        g.dayFraction += 0.5;

    // 2. Copies and the latitude in radians.
    g.longitudeAbs = std::fabs(longitude);
    g.latitudeAbs = std::fabs(latitude);
    g.northSouth = place.northSouth;
    const double phi = degToRad(sign(latitude) * DegMin_To_Decimal(std::fabs(latitude)));

    // 3, 4. Day number of the typed date and the Julian day in universal time.
    const double j = typedDateDayNumber(place.year, place.month, place.day);
    g.chartJD = j + g.dayFraction - 0.5;
    const SiderealOffsets offsets = Calc_Sidereal_Offsets(g.chartJD);
    g.svpOffset = offsets.svpOffset;
    g.trueAyanamsa = offsets.trueAyanamsa;

    // 5. Julian centuries since 1900.
    const double t = (j - 2415020 + g.dayFraction - 0.5) / 36525;
    g.julianCenturies = t;

    // 6. Sidereal time; T already holds the time of day.
    double s = (23925.836 + 8640184.54 * t + 0.0929 * t * t) / 3600;
    s = (24 * g.dayFraction + s) / 24;
    const double gst = (s - Int(s)) * 24 * 15;
    const double ramcDeg = Mod_360(gst - sign(longitude) * DegMin_To_Decimal(std::fabs(longitude)));
    g.ramc = degToRad(ramcDeg);

    // 7. Obliquity of the ecliptic.
    const double eps = 23.4522944 - 0.0130125 * t - 0.000001639 * t * t + 0.000000503 * t * t * t;
    g.obliquity = eps;
    const double epsRad = degToRad(eps);

    // 8. MC: the angle of (cos RAMC cos e, sin RAMC). The unit vector of RAMC serves the
    // Ascendant too.
    g.cosObliquity = std::cos(epsRad);
    g.sinObliquity = std::sin(epsRad);
    const RectPoint meridian = Polar_To_Rect(1, g.ramc);
    g.mc = radToDeg(Rect_To_Polar(meridian.x * g.cosObliquity, meridian.y).a);

    // 9. Ascendant: the zenith rotated into ecliptic coordinates, plus 90 degrees.
    g.obliquityNeg = -epsRad;
    const RectPoint zenith = Polar_To_Rect(1, phi);
    const RectPoint equatorial { zenith.x * meridian.x, zenith.x * meridian.y }; // Polar_To_Rect(zenith.x, RAMC)
    const PolarPoint tilted = Rect_To_Polar(equatorial.y, zenith.y);
    const RectPoint ecliptic = Polar_To_Rect(tilted.r, tilted.a - epsRad);
    g.asc = Mod_360(radToDeg(Rect_To_Polar(equatorial.x, ecliptic.x).a) + 90);
    // Beyond the polar circles that is sometimes the setting point of the ecliptic. The
    // Ascendant is the rising one, on the eastern horizon: it lies less than half a turn
    // after the MC (always so below the polar circles, where this changes nothing).
    if (Mod_360(g.asc - g.mc) >= 180)
        g.asc = Mod_360(g.asc + 180);
    g.ascTropical = g.asc;
    g.mcTropical = g.mc;

    // 10. Sidereal time text; southern charts show it plus 12 hours.
    const double stDeg = phi < 0 ? Mod_360(ramcDeg + 180) : ramcDeg;
    const double h = stDeg / 15;
    const double m = (h - Int(h)) * 60;
    const double seconds = Int((m - Int(m)) * 60);
    setSiderealTimeText(g.siderealTimeText, Int(h), Int(m), seconds);

    // 11, 12. Vertex: the Ascendant formula for RAMC + 180 and the co-latitude.
    double phiV = DegMin_To_Decimal(g.latitudeAbs);
    if (isSouth(g.northSouth))
        phiV = -phiV;
    phiV = degToRad(phiV);
    if (phiV == 0)
        phiV = -1E-05;
    const double hv = g.ramc + Pi;
    g.vertex = radToDeg(atan2q(std::cos(hv), -std::sin(hv) * g.cosObliquity - g.sinObliquity / std::tan(phiV)));
    // Within the tropics that is sometimes the eastern point of the prime vertical. The
    // Vertex is the western one: it lies less than half a turn before the MC (always so
    // outside the tropics, where this changes nothing).
    if (Mod_360(g.vertex - g.mc) < 180)
        g.vertex = Mod_360(g.vertex + 180);

    // 13. Sidereal zodiac.
    if (zodiac.siderealOn == -1) {
        for (double* a : { &g.asc, &g.mc, &g.vertex })
            *a = zodiac.svp ? Reduce_To_360(*a + g.svpOffset) : Reduce_To_360(*a - g.trueAyanamsa);
    }
}

} // namespace

AngleValues chartAngles(const ChartPlace& place, const Zodiac& zodiac)
{
    AngleValues g;
    TypedValueMemo kept;
    computeAngles(g, place, zodiac, kept);
    return g;
}

namespace {

using KeptAngles = AngleMemo::Kept;

// True when `kept` was computed for chart `chart` of the chart input `in` in `zodiac`: the singles
// compared by their bits, so that only the very same input finds them.
bool sameInput(const KeptAngles& kept, std::int16_t chart, const Zodiac& zodiac, const ChartInput& in)
{
    const auto same
        = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
    const ChartPlace& p = kept.place;
    const bool natal = chart == 0;
    return kept.known && p.year == (natal ? in.Natal_Year : in.Transit_Year)
        && p.month == (natal ? in.Natal_Month : in.Transit_Month) && p.day == (natal ? in.Natal_Day : in.Transit_Day)
        && same(p.hour, natal ? in.Natal_Hour : in.Transit_Hour) && same(p.zone, natal ? in.Natal_TZ : in.Transit_TZ)
        && same(p.longitude, natal ? in.Natal_Longitude : in.Transit_Longitude)
        && same(p.latitude, natal ? in.Natal_Latitude : in.Transit_Latitude)
        && sameText(p.ampm, natal ? in.Natal_AMPM : in.Transit_AMPM)
        && sameText(p.northSouth, natal ? in.Natal_NorthSouth : in.Transit_NorthSouth)
        && kept.zodiac.siderealOn == zodiac.siderealOn && kept.zodiac.svp == zodiac.svp;
}

} // namespace

const AngleValues& inputChartAngles(
    Context& context, const Zodiac& zodiacGiven, std::int16_t chart, const ChartInput& input)
{
    AngleMemo& memo = context.angles;
    KeptAngles& kept = memo.kept[chart == 0 ? 0 : 1];
    const Zodiac zodiac = anglesZodiac(zodiacGiven);
    if (sameInput(kept, chart, zodiac, input))
        return kept.values;
    kept.known = false; // while the values are replaced
    kept.place = chartPlace(chart, input);
    kept.zodiac = zodiac;
    computeAngles(kept.values, kept.place, zodiac, memo.typed);
    kept.known = true;
    return kept.values;
}

SineCosine obliquitySineCosine(double obliquity, const AngleMemo& memo)
{
    // obliquityNeg is the negated obliquity, so negating it again gives the obliquity's
    // bits; compared as bits, so that only the very same number finds them.
    const auto bits = std::bit_cast<std::uint64_t>(obliquity);
    for (const KeptAngles& kept : memo.kept)
        if (kept.known && std::bit_cast<std::uint64_t>(-kept.values.obliquityNeg) == bits)
            return { kept.values.sinObliquity, kept.values.cosObliquity };
    return { std::sin(obliquity), std::cos(obliquity) };
}

SiderealOffsets siderealOffsetsAt(double jd, const AngleMemo& memo)
{
    const auto bits = std::bit_cast<std::uint64_t>(jd);
    for (const KeptAngles& kept : memo.kept)
        if (kept.known && std::bit_cast<std::uint64_t>(kept.values.chartJD) == bits)
            return { kept.values.svpOffset, kept.values.trueAyanamsa };
    return Calc_Sidereal_Offsets(jd);
}

const AngleValues& Calc_Chart_Angles(
    Context& context, const Zodiac& zodiac, std::int16_t chart, const ChartInput& input, ChartAngles& g)
{
    const AngleValues& a = inputChartAngles(context, zodiac, chart, input);
    g.Chart_JD = a.chartJD;
    g.Day_Fraction = a.dayFraction;
    if (chart == 0) {
        g.Natal_JD = a.chartJD;
        g.Natal_Day_Fraction = a.dayFraction;
        g.Natal_RAMC = a.ramc;
        g.Natal_Obliquity_Neg = a.obliquityNeg;
        g.Natal_Asc_Tropical = a.ascTropical;
        g.Natal_MC_Tropical = a.mcTropical;
    } else {
        g.Transit_JD = a.chartJD;
        g.Transit_Day_Fraction = a.dayFraction;
    }
    g.Julian_Centuries = a.julianCenturies;
    g.Chart_RAMC = a.ramc;
    g.Chart_Obliquity = a.obliquity;
    g.Chart_Obliquity_Neg = a.obliquityNeg;
    g.Natal_MC = a.mc;
    g.Natal_Asc = a.asc;
    g.Natal_Vertex = a.vertex;
    g.SVP_Offset = a.svpOffset;
    g.True_Ayanamsa = a.trueAyanamsa;
    g.Chart_Latitude_Abs = a.latitudeAbs;
    g.Chart_Longitude_Abs = a.longitudeAbs;
    g.Chart_NorthSouth = a.northSouth;
    copyText(g.Sidereal_Time_Text, a.siderealTimeText);
    return a;
}

} // namespace engine
