#include "engine/Obliquity.h"

#include "engine/Ephemeris.h"
#include "engine/RecentResults.h"
#include "engine/VectorUnit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// One term: multiples of the Moon's mean elongation D, the Sun's mean anomaly M, the Moon's
// mean anomaly M', its argument of latitude F and the longitude of its node; the cosine's
// coefficient in 0.0001" and its change per Julian century.
struct Term {
    signed char d, m, mm, f, node;
    double cosine, perCentury;
};
constexpr Term Terms[] = {
    { 0, 0, 0, 0, 1, 92025, 8.9 },
    { -2, 0, 0, 2, 2, 5736, -3.1 },
    { 0, 0, 0, 2, 2, 977, -0.5 },
    { 0, 0, 0, 0, 2, -895, 0.5 },
    { 0, 1, 0, 0, 0, 54, -0.1 },
    { 0, 0, 1, 0, 0, -7, 0 },
    { -2, 1, 0, 2, 2, 224, -0.6 },
    { 0, 0, 0, 2, 1, 200, 0 },
    { 0, 0, 1, 2, 2, 129, -0.1 },
    { -2, -1, 0, 2, 2, -95, 0.3 },
    { -2, 0, 0, 2, 1, -70, 0 },
    { 0, 0, -1, 2, 2, -53, 0 },
    { 0, 0, 1, 0, 1, -33, 0 },
    { 2, 0, -1, 2, 2, 26, 0 },
    { 0, 0, -1, 0, 1, 32, 0 },
    { 0, 0, 1, 2, 1, 27, 0 },
    { 0, 0, -2, 2, 1, -24, 0 },
    { 2, 0, 0, 2, 2, 16, 0 },
    { 0, 0, 2, 2, 2, 13, 0 },
    { -2, 0, 1, 2, 2, -12, 0 },
    { 0, 0, -1, 2, 1, -10, 0 },
    { 2, 0, -1, 0, 1, -8, 0 },
    { -2, 2, 0, 2, 2, 7, 0 },
    { 0, 1, 0, 0, 1, 9, 0 },
    { -2, 0, 1, 0, 1, 7, 0 },
    { 0, -1, 0, 0, 1, 6, 0 },
    { 2, 0, -1, 2, 1, 5, 0 },
};

constexpr double Degree = 3.14159265358979323846 / 180;
constexpr double ArcSecond = Degree / 3600;

// std::fmod(x, 360), exactly, without its library loop where the whole part of the
// quotient is plain: away from a whole number by more than the quotient's rounding (for
// quotients below a million), x less that many turns is the remainder itself, which the
// subtraction gives exactly (a remainder is always a double).
[[gnu::always_inline]] inline double remainder360(double x)
{
    const double q = x / 360;
    if (!(std::fabs(q) < 1e6))
        return std::fmod(x, 360.0);
    const double whole = std::trunc(q);
    const double fraction = std::fabs(q - whole);
    if (fraction < 1e-9 || fraction > 1 - 1e-9)
        return std::fmod(x, 360.0);
    return x - whole * 360;
}

} // namespace

void Nutation_Arguments(double t, double arguments[5])
{
    arguments[0] = 297.85036 + t * (445267.111480 + t * (-0.0019142 + t / 189474)); // D
    arguments[1] = 357.52772 + t * (35999.050340 + t * (-0.0001603 - t / 300000)); // M
    arguments[2] = 134.96298 + t * (477198.867398 + t * (0.0086972 + t / 56250)); // M'
    arguments[3] = 93.27191 + t * (483202.017538 + t * (-0.0036825 + t / 327270)); // F
    arguments[4] = 125.04452 + t * (-1934.136261 + t * (0.0020708 + t / 450000)); // node
}

namespace {

// A unit vector (cos, sin) and the product that adds the angles.
struct Unit {
    double c, s;
    [[gnu::always_inline]] Unit operator*(const Unit& o) const { return { c * o.c - s * o.s, c * o.s + s * o.c }; }
};
// For each argument its unit vectors times -2, -1, 0, 1, 2.
using Powers = std::array<std::array<Unit, 5>, 5>;

// The unit vector of term K's argument: the product, in the order of the arguments, of
// the unit vectors of its nonzero multiples. A multiple of 0 is the factor (1, 0), which
// changes no product but the sign of a zero component, and a zero's sign never reaches the
// sum (it starts at +0), so it is left out.
template <std::size_t K> [[gnu::always_inline]] inline Unit termUnit(const Powers& powers)
{
    constexpr Term term = Terms[K];
    constexpr std::array<int, 5> multiple { term.d, term.m, term.mm, term.f, term.node };
    constexpr std::size_t firstFactor = [&] {
        std::size_t a = 0;
        while (a < 5 && multiple[a] == 0)
            ++a;
        return a;
    }();
    static_assert(firstFactor < 5, "every term has an argument");
    Unit z = powers[firstFactor][std::size_t(multiple[firstFactor] + 2)];
    if constexpr (firstFactor < 1 && multiple[1] != 0)
        z = z * powers[1][std::size_t(multiple[1] + 2)];
    if constexpr (firstFactor < 2 && multiple[2] != 0)
        z = z * powers[2][std::size_t(multiple[2] + 2)];
    if constexpr (firstFactor < 3 && multiple[3] != 0)
        z = z * powers[3][std::size_t(multiple[3] + 2)];
    if constexpr (firstFactor < 4 && multiple[4] != 0)
        z = z * powers[4][std::size_t(multiple[4] + 2)];
    return z;
}

// The sum of the terms in their order, each product unrolled.
template <std::size_t... K>
[[gnu::always_inline]] inline double termSum(const Powers& powers, double t, std::index_sequence<K...>)
{
    double sum = 0;
    ((sum += (Terms[K].cosine + Terms[K].perCentury * t) * termUnit<K>(powers).c), ...);
    return sum;
}

// The series at t Julian centuries from J2000, in units of 0.0001".
[[gnu::always_inline]] inline double nutationSeries(double t)
{
    double arguments[5];
    Nutation_Arguments(t, arguments);
    // Every term multiplies the arguments by -2..2: the cosine of its argument is the real
    // part of a product of the arguments' unit vectors and their squares, one cosine and
    // sine per argument instead of one cosine per term.
    Powers powers; // [argument][multiple + 2]
    for (std::size_t a = 0; a < 5; ++a) {
        const double r = remainder360(arguments[a]) * Degree;
        const Unit one { std::cos(r), std::sin(r) };
        const Unit two = one * one;
        powers[a] = { Unit { two.c, -two.s }, Unit { one.c, -one.s }, Unit { 1, 0 }, one, two };
    }
    return termSum(powers, t, std::make_index_sequence<std::size(Terms)> {});
}

double plainNutationSeries(double t)
{
    return nutationSeries(t);
}

#if CALVORIN_HAVE_AVX2_PATH
// The same operations in the same order in the AVX2 encoding (fewer copies between
// registers, a truncation of its own; no fused multiply-add, so every product and sum
// rounds as before).
[[gnu::target("avx2")]] double avx2NutationSeries(double t)
{
    return nutationSeries(t);
}
#endif

} // namespace

double Nutation_In_Obliquity(double jd)
{
    const double t = (jd - 2451545.0) / 36525.0;
#if CALVORIN_HAVE_AVX2_PATH
    const double sum = vectorUnit == VectorUnit::Avx2 ? avx2NutationSeries(t) : plainNutationSeries(t);
#else
    const double sum = plainNutationSeries(t);
#endif
    return sum * 0.0001 * ArcSecond;
}

namespace {

// The true obliquities last computed, keyed on the Julian day: a chart asks for the same
// few instants again and again (its own, an hour on, the Sun's and the Node's declination
// alike).
RecentResults<double, double, 16> trueObliquities;

} // namespace

double True_Obliquity(double jd)
{
    if (const double* known = trueObliquities.find(jd))
        return *known;
    // The reader's mean obliquity, as single precision as it always was.
    const float t = static_cast<float>((jd - 2451545.0) / 36525.0);
    const float mean = static_cast<float>(0.409092802 - t * (0.000226966 + t * (2.79e-9 - 8.796e-9 * t)));
    return trueObliquities.keep(jd, double(mean) + Nutation_In_Obliquity(jd));
}

namespace {

// Ecliptic_To_Declination from the sine and cosine of the obliquity. A latitude of +0 (the
// Node's, and the Sun's without a latitude table) has sine +0 and cosine 1 exactly, so
// the products are formed without them.
double declination(double longitude, double latitude, double sinObliquity, double cosObliquity)
{
    const double l = longitude * Deg_To_Rad, b = latitude * Deg_To_Rad;
    if (b == 0 && !std::signbit(b)) {
        const double s = 0.0 * cosObliquity + sinObliquity * std::sin(l);
        return std::asin(std::clamp(s, -1.0, 1.0)) * Rad_To_Deg;
    }
    const double s = std::sin(b) * cosObliquity + std::cos(b) * sinObliquity * std::sin(l);
    return std::asin(std::clamp(s, -1.0, 1.0)) * Rad_To_Deg;
}

// The sine and cosine of the true obliquity of the last few instants.
struct ObliquityTrig {
    double sine, cosine;
};
RecentResults<double, ObliquityTrig, 8> obliquityTrigs;

} // namespace

double Ecliptic_To_Declination(double longitude, double latitude, double obliquity)
{
    return declination(longitude, latitude, std::sin(obliquity), std::cos(obliquity));
}

double Declination_Of_Date(double jd, double longitude, double latitude)
{
    const ObliquityTrig* trig = obliquityTrigs.find(jd);
    if (!trig) {
        const double obliquity = True_Obliquity(jd);
        trig = &obliquityTrigs.keep(jd, { std::sin(obliquity), std::cos(obliquity) });
    }
    return declination(longitude, latitude, trig->sine, trig->cosine);
}

} // namespace engine
