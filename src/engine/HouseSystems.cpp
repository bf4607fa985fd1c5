#include "engine/HouseSystems.h"

#include "engine/AngleMath.h"
#include "engine/ChartAngles.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {

namespace {

constexpr int Placidus_Max_Iterations = 100;
constexpr double Placidus_Tolerance = 0.001 / 3600 * Pi / 180; // radians

// Degrees of an angle in 0..2 pi, reduced with Mod_360.
double deg(double radians)
{
    return Mod_360(radToDeg(radians));
}

using Numbered = std::array<double, 14>;

bool placidus(Numbered& c, double ramc, double eps, double phi, double asc, double mc)
{
    bool ok = true;
    c[4] = Mod_360(mc + 180);
    c[1] = Mod_360(asc);
    c[5] = Mod_360(Placidus_Cusp(ramc + degToRad(30), 3, false, ramc, eps, phi, &ok) + 180);
    if (ok)
        c[6] = Mod_360(Placidus_Cusp(ramc + degToRad(60), 1.5, false, ramc, eps, phi, &ok) + 180);
    if (ok)
        c[2] = Placidus_Cusp(ramc + degToRad(120), 1.5, true, ramc, eps, phi, &ok);
    if (ok)
        c[3] = Placidus_Cusp(ramc + degToRad(150), 3, true, ramc, eps, phi, &ok);
    if (!ok)
        return false;
    for (int i = 1; i <= 12; ++i) {
        c[i] = Mod_360(c[i]);
        if (i > 6)
            c[i] = Mod_360(c[i - 6] + 180);
    }
    return true;
}

bool koch(Numbered& c, double ramc, double eps, double phi)
{
    const double x = std::sin(ramc) * std::tan(phi) * std::tan(eps);
    if (!(std::fabs(x) <= 1))
        return false;
    const double ad = radToDeg(Arc_Sin(x));
    const double ramcDeg = radToDeg(ramc);
    for (int i = 1; i <= 12; ++i) {
        const double h = Mod_360(30.0 * i + 60);
        double s, k;
        if (h < 180) {
            s = 1;
            k = h / 90 - 1;
        } else {
            s = -1;
            k = h / 90 - 3;
        }
        const double oa = degToRad(Mod_360(ramcDeg + h + k * ad));
        c[i] = deg(atan2q(std::sin(oa), std::cos(oa) * std::cos(eps) - s * std::tan(phi) * std::sin(eps)));
    }
    return true;
}

void campanus(Numbered& c, double ramc, double eps, double phi)
{
    for (int i = 1; i <= 12; ++i) {
        // The millionth keeps the tangent finite at 90 and 270 degrees.
        const double p = degToRad(30.0 * i + 60.000001);
        double q = std::atan(std::cos(phi) * std::tan(p));
        if (q < 0)
            q += Pi;
        if (std::sin(p) < 0)
            q += Pi;
        c[i] = deg(atan2q(
            std::sin(ramc + q), std::cos(ramc + q) * std::cos(eps) - std::tan(phi) * std::sin(q) * std::sin(eps)));
    }
}

void porphyry(Numbered& c, double asc, double mc)
{
    double d = asc - mc;
    if (d < 0)
        d += 360;
    c[5] = Mod_360(mc + 180 + d / 3);
    c[6] = Mod_360(mc + 180 + 2 * d / 3);
    const double ic = Mod_360(mc + 180);
    double d2 = ic - asc;
    if (d2 < 0)
        d2 += 360;
    c[1] = asc;
    c[2] = Mod_360(asc + d2 / 3);
    c[3] = Mod_360(asc + 2 * d2 / 3);
    c[4] = Mod_360(asc + d2);
    for (int i = 1; i <= 6; ++i)
        c[i + 6] = Mod_360(c[i] + 180);
}

void meridian(Numbered& c, double ramc, double eps)
{
    for (int i = 1; i <= 12; ++i) {
        const double ra = ramc + degToRad(30.0 * i + 60);
        c[i] = deg(atan2q(std::sin(ra), std::cos(eps) * std::cos(ra)));
    }
}

void morinus(Numbered& c, double ramc, double eps)
{
    for (int i = 1; i <= 12; ++i) {
        const double ra = ramc + degToRad(30.0 * i + 60);
        c[i] = deg(atan2q(std::sin(ra) * std::cos(eps), std::cos(ra)));
    }
}

void regiomontanus(Numbered& c, double ramc, double eps, double phi)
{
    for (int i = 1; i <= 12; ++i) {
        const double h = degToRad(30.0 * i + 60);
        const double ra = ramc + h;
        c[i] = deg(atan2q(std::sin(ra), std::cos(eps) * std::cos(ra) - std::tan(phi) * std::sin(h) * std::sin(eps)));
    }
}

// True when the twelve numbered cusps run once round the zodiac in house order.
bool inZodiacalOrder(const Numbered& c)
{
    double turn = 0;
    for (int i = 1; i <= 12; ++i) {
        const double gap = Mod_360(c[i == 12 ? 1 : i + 1] - c[i]);
        if (gap == 0)
            return false;
        turn += gap;
    }
    return std::fabs(turn - 360) < 1e-6;
}

// Beyond the polar circles the house circles of a quadrant system can meet the ecliptic
// in the opposite order (with the MC below the horizon), or on the far side. The cusps
// are then the same intersection points taken on the MC's half of the zodiac and
// numbered in zodiacal order from the MC: houses 10, 11, 12, 1 (the Ascendant), 2, 3,
// and their opposite points for 4 to 9. False when even that leaves the Ascendant out of
// place.
bool numberInZodiacalOrder(Numbered& c, double asc, double mc)
{
    const auto fromMc = [mc](double x) { return Mod_360(x - mc); };
    std::array<double, 4> r {};
    const int houses[4] = { 11, 12, 2, 3 };
    for (int k = 0; k < 4; ++k) {
        double x = fromMc(c[houses[k]]);
        if (x >= 180)
            x -= 180;
        r[k] = x;
    }
    std::sort(r.begin(), r.end());
    const double a = fromMc(asc);
    if (!(r[1] < a && a < r[2]))
        return false;
    c[10] = mc;
    c[1] = asc;
    for (int k = 0; k < 4; ++k)
        c[houses[k]] = Mod_360(mc + r[k]);
    for (const int i : { 10, 11, 12, 1, 2, 3 })
        c[(i + 5) % 12 + 1] = Mod_360(c[i] + 180);
    return inZodiacalOrder(c);
}

// Slot 4 (house 1) given: slots 5..12, then 1..3, each 30 degrees on.
void equalFromSlot4(std::array<double, 14>& cusps)
{
    for (int d = 5; d <= 12; ++d)
        cusps[d] = Reduce_To_360(cusps[d - 1] + 30);
    cusps[1] = Reduce_To_360(cusps[12] + 30);
    cusps[2] = Reduce_To_360(cusps[1] + 30);
    cusps[3] = Reduce_To_360(cusps[2] + 30);
}

// Every slot into 0..360, then into the sidereal zodiac while it is on.
void finish(std::array<double, 14>& cusps, const AngleValues& natal)
{
    for (int d = 1; d <= 12; ++d)
        cusps[d] = Reduce_To_360(cusps[d]);
    if (natal.zodiac.siderealOn != -1)
        return;
    for (int d = 1; d <= 12; ++d)
        cusps[d] = natal.zodiac.svp ? Reduce_To_360(cusps[d] + natal.svpOffset)
                                    : Reduce_To_360(cusps[d] - natal.trueAyanamsa);
}

// The chart's latitude as the user typed it: 51.30 North -> "51°30' North".
QString latitudeText(const AngleValues& natal)
{
    const double packed = natal.latitudeAbs;
    const long long whole = static_cast<long long>(Int(packed));
    long long minutes = std::llround((packed - Int(packed)) * 100);
    return QString::number(whole) + QChar(0xB0) + twoDigits(double(minutes)) + QLatin1Char('\'')
        + (natal.northSouth.isEmpty() ? QString() : QLatin1Char(' ') + natal.northSouth);
}

QString polarFallbackMessage(const QString& system, const AngleValues& natal)
{
    return QStringLiteral("The ") + system + QStringLiteral(" house system has no cusps at latitude ")
        + latitudeText(natal) + QStringLiteral(", beyond the polar circle. This chart shows Porphyry cusps instead.");
}

} // namespace

double Placidus_Cusp(double ra, double f, bool below, double ramc, double eps, double phi, bool* defined)
{
    const double s = below ? 1 : -1;
    // Iterated until the right ascension moves by less than 0.001 arc-second (under 50
    // steps up to the polar circles, where ten steps would leave a cusp minutes off).
    for (int n = 0; n < Placidus_Max_Iterations; ++n) {
        const double x = s * std::sin(ra) * std::tan(eps) * std::tan(phi);
        if (!(std::fabs(x) <= 1)) {
            if (defined)
                *defined = false;
            return 0;
        }
        double a = Arc_Cos(x);
        if (a < 0)
            a += Pi;
        const double next = below ? ramc + Pi - a / f : ramc + a / f;
        const double moved = std::fabs(next - ra);
        ra = next;
        if (moved < Placidus_Tolerance)
            break;
    }
    double cusp = std::atan(std::tan(ra) / std::cos(eps));
    if (cusp < 0)
        cusp += Pi;
    if (std::sin(ra) < 0)
        cusp += Pi;
    return radToDeg(cusp);
}

namespace {

constexpr std::array<std::pair<HouseSystem, const char*>, 13> System_Names { {
    { HouseSystem::Placidus, "Placidus" },
    { HouseSystem::Koch, "Koch" },
    { HouseSystem::Campanus, "Campanus" },
    { HouseSystem::Porphyry, "Porphyry" },
    { HouseSystem::Meridian, "Meridian" },
    { HouseSystem::Morinus, "Morinus" },
    { HouseSystem::Regiomontanus, "Regiomontanus" },
    { HouseSystem::VeskAstro, "Vesk Astro" },
    { HouseSystem::EqualAscendant, "Equal Ascendant" },
    { HouseSystem::EqualMC, "Equal MC" },
    { HouseSystem::Arabic, "Arabic" },
    { HouseSystem::Natural, "Natural" },
    { HouseSystem::Solar, "Solar" },
} };

// The system a House_System text names, Placidus with a note when it names none.
HouseSystem systemInUse(const QString& houseSystem, std::optional<Error>* note)
{
    if (const std::optional<HouseSystem> named = houseSystemNamed(houseSystem))
        return *named;
    if (note)
        *note = Error { QStringLiteral("The house system \"") + houseSystem
                + QStringLiteral("\" is not known. This chart shows Placidus cusps instead."),
            platform::vbExclamation, QStringLiteral("House system not available") };
    return HouseSystem::Placidus;
}

} // namespace

QString houseSystemName(HouseSystem system)
{
    for (const auto& [s, name] : System_Names)
        if (s == system)
            return QString::fromLatin1(name);
    return {};
}

std::optional<HouseSystem> houseSystemNamed(const QString& name)
{
    for (const auto& [s, text] : System_Names)
        if (name == QLatin1String(text))
            return s;
    return std::nullopt;
}

namespace {

// The wheel's cusps of a direct system (one that gives them alone): true, or false for a
// numbered system, whose cusps go by house number.
bool directCusps(HouseSystem system, const AngleValues& natal, double sunLongitude, std::array<double, 14>& cusps)
{
    const double asc = natal.ascTropical;
    switch (system) {
    case HouseSystem::VeskAstro:
        for (int d = 1; d <= 12; ++d)
            cusps[d] = Mod_360(90 + 30.0 * (d - 1));
        return true;
    case HouseSystem::EqualAscendant:
        cusps[4] = asc;
        equalFromSlot4(cusps);
        finish(cusps, natal);
        return true;
    case HouseSystem::EqualMC:
        cusps[1] = natal.mcTropical;
        for (int d = 2; d <= 12; ++d)
            cusps[d] = Reduce_To_360(cusps[d - 1] + 30);
        finish(cusps, natal);
        return true;
    case HouseSystem::Arabic:
        cusps[4] = Int(asc / 30) * 30;
        equalFromSlot4(cusps);
        return true;
    case HouseSystem::Natural:
        for (int d = 1; d <= 12; ++d)
            cusps[d] = Mod_360(270 + 30.0 * (d - 1));
        return true;
    case HouseSystem::Solar:
        cusps[4] = sunLongitude;
        equalFromSlot4(cusps);
        return true;
    default:
        return false;
    }
}

// The cusps of a numbered system by house number into result.numbered (Placidus and Koch
// falling back to Porphyry where the latitude does not let them divide their arcs), at
// latitude phi (radians).
void numberedCusps(HouseSystem system, const AngleValues& natal, double phi, HouseCusps& result)
{
    const double ramc = natal.ramc;
    const double eps = -natal.obliquityNeg;
    const double asc = natal.ascTropical;
    const double mc = natal.mcTropical;
    Numbered& c = result.numbered;
    // Placidus and Koch divide the diurnal and nocturnal arcs, which beyond the polar
    // circles do not exist for every degree of the ecliptic.
    const bool polar = std::fabs(phi) > Pi / 2 - eps;
    switch (system) {
    case HouseSystem::Placidus:
        if (polar || !placidus(c, ramc, eps, phi, asc, mc)) {
            result.fallbackMessage = polarFallbackMessage(houseSystemName(system), natal);
            result.system = HouseSystem::Porphyry;
            c = {};
            porphyry(c, asc, mc);
        }
        break;
    case HouseSystem::Koch:
        if (polar || !koch(c, ramc, eps, phi)) {
            result.fallbackMessage = polarFallbackMessage(houseSystemName(system), natal);
            result.system = HouseSystem::Porphyry;
            porphyry(c, asc, mc);
        }
        break;
    case HouseSystem::Campanus:
        campanus(c, ramc, eps, phi);
        break;
    case HouseSystem::Porphyry:
        porphyry(c, asc, mc);
        break;
    case HouseSystem::Meridian:
        meridian(c, ramc, eps);
        break;
    case HouseSystem::Morinus:
        morinus(c, ramc, eps);
        break;
    case HouseSystem::Regiomontanus:
        regiomontanus(c, ramc, eps, phi);
        break;
    default: // the direct systems are not numbered
        break;
    }
    // Beyond the polar circles: the cusps numbered in zodiacal order (Porphyry's should
    // that ever fail, so that no system gives houses out of order).
    if (!inZodiacalOrder(c) && !numberInZodiacalOrder(c, asc, mc)) {
        porphyry(c, asc, mc);
        result.system = HouseSystem::Porphyry;
    }
}

} // namespace

HouseCusps houseCusps(HouseSystem system, const AngleValues& natal, double sunLongitude)
{
    HouseCusps result;
    result.system = system;
    auto& cusps = result.wheel;
    if (directCusps(system, natal, sunLongitude, cusps))
        return result;
    double phi = DegMin_To_Decimal(natal.latitudeAbs);
    if (natal.northSouth.toUpper() == QLatin1String("SOUTH"))
        phi = -phi;
    phi = degToRad(phi);
    // The numbered systems: cusps by house number, then copied into wheel order.
    result.byHouseNumber = true;
    numberedCusps(system, natal, phi, result);
    const Numbered& c = result.numbered;
    for (int i = 1; i <= 9; ++i)
        cusps[i + 3] = c[i];
    for (int i = 10; i <= 12; ++i)
        cusps[i - 9] = c[i];
    finish(cusps, natal);
    return result;
}

HouseCusps natalHouseCusps(Context& context, const Zodiac& zodiac, const ChartPair& chart)
{
    return houseCusps(systemInUse(chart.Houses.House_System, nullptr),
        inputChartAngles(context, zodiac, 0, chart.Input), chart.Results.Natal_Geo_Long[1]);
}

Error houseFallbackError(const QString& message)
{
    return { message, platform::vbExclamation, QStringLiteral("House system not available") };
}

std::optional<Error> Calc_House_Cusps(Context& context, const Zodiac& zodiac, ChartPair& chart)
{
    std::optional<Error> fallback;
    const HouseSystem system = systemInUse(chart.Houses.House_System, &fallback);
    const HouseCusps c = houseCusps(
        system, Calc_Chart_Angles(context, zodiac, 0, chart.Input, chart.Angles), chart.Results.Natal_Geo_Long[1]);
    if (!c.fallbackMessage.isEmpty())
        fallback = houseFallbackError(c.fallbackMessage);
    auto& hs = chart.Houses;
    for (int i = 1; i <= 12; ++i) {
        hs.House_Cusps[i] = c.wheel[i];
        if (c.byHouseNumber)
            hs.House_Cusps_Numbered[i] = c.numbered[i];
    }
    return fallback;
}

} // namespace engine
