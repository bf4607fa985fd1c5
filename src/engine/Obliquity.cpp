#include "engine/Obliquity.h"

#include "engine/Ephemeris.h"
#include "engine/RecentResults.h"
#include "engine/VectorUnit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#if CALVORIN_HAVE_AVX2_PATH
#include <immintrin.h>
#endif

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

namespace {

// Nutation_Arguments for T a double, or four of them side by side.
template <typename T> [[gnu::always_inline]] inline void nutationArguments(const T& t, T arguments[5])
{
    arguments[0] = 297.85036 + t * (445267.111480 + t * (-0.0019142 + t / 189474)); // D
    arguments[1] = 357.52772 + t * (35999.050340 + t * (-0.0001603 - t / 300000)); // M
    arguments[2] = 134.96298 + t * (477198.867398 + t * (0.0086972 + t / 56250)); // M'
    arguments[3] = 93.27191 + t * (483202.017538 + t * (-0.0036825 + t / 327270)); // F
    arguments[4] = 125.04452 + t * (-1934.136261 + t * (0.0020708 + t / 450000)); // node
}

} // namespace

void Nutation_Arguments(double t, double arguments[5])
{
    nutationArguments(t, arguments);
}

namespace {

// A unit vector (cos, sin) and the product that adds the angles; T is a double, or four of
// them side by side (one instant each).
template <typename T> struct Unit {
    T c, s;
    [[gnu::always_inline]] Unit operator*(const Unit& o) const { return { c * o.c - s * o.s, c * o.s + s * o.c }; }
};
// For each argument its unit vectors times -2, -1, 0, 1, 2.
template <typename T> using Powers = std::array<std::array<Unit<T>, 5>, 5>;

// The unit vector of term K's argument: the product, in the order of the arguments, of
// the unit vectors of its nonzero multiples. A multiple of 0 is the factor (1, 0), which
// changes no product but the sign of a zero component, and a zero's sign never reaches the
// sum (it starts at +0), so it is left out.
template <std::size_t K, typename T> [[gnu::always_inline]] inline Unit<T> termUnit(const Powers<T>& powers)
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
    Unit<T> z = powers[firstFactor][std::size_t(multiple[firstFactor] + 2)];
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

// sum += term K at t. On lanes (finite instants only) a term without change per century
// takes its cosine coefficient as it stands: adding 0 * t (a zero) leaves it as it is.
// (Values of T are passed by reference, as four doubles side by side go only between
// functions compiled for the AVX2 unit.)
template <std::size_t K, typename T>
[[gnu::always_inline]] inline void addTerm(T& sum, const Powers<T>& powers, const T& t)
{
    if constexpr (!std::is_same_v<T, double> && Terms[K].perCentury == 0)
        sum += (T {} + Terms[K].cosine) * termUnit<K>(powers).c;
    else
        sum += (Terms[K].cosine + Terms[K].perCentury * t) * termUnit<K>(powers).c;
}

// sum = the sum of the terms in their order, each product unrolled.
template <typename T, std::size_t... K>
[[gnu::always_inline]] inline void termSum(T& sum, const Powers<T>& powers, const T& t, std::index_sequence<K...>)
{
    sum = T {};
    (addTerm<K>(sum, powers, t), ...);
}

// The powers -2..2 of an argument's unit vector: its square, and their conjugates.
template <typename T>
[[gnu::always_inline]] inline void setArgumentPowers(std::array<Unit<T>, 5>& powers, const Unit<T>& one)
{
    const Unit<T> two = one * one;
    powers[0] = { two.c, -two.s };
    powers[1] = { one.c, -one.s };
    powers[2] = { T {} + 1, T {} };
    powers[3] = one;
    powers[4] = two;
}

// The series at t Julian centuries from J2000, in units of 0.0001".
[[gnu::always_inline]] inline double nutationSeries(double t)
{
    double arguments[5];
    Nutation_Arguments(t, arguments);
    // Every term multiplies the arguments by -2..2: the cosine of its argument is the real
    // part of a product of the arguments' unit vectors and their squares, one cosine and
    // sine per argument instead of one cosine per term.
    Powers<double> powers; // [argument][multiple + 2]
    for (std::size_t a = 0; a < 5; ++a) {
        const double r = remainder360(arguments[a]) * Degree;
        setArgumentPowers(powers[a], Unit<double> { std::cos(r), std::sin(r) });
    }
    double sum;
    termSum(sum, powers, t, std::make_index_sequence<std::size(Terms)> {});
    return sum;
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

// Four doubles side by side: each operation on them is the double's operation on each.
using Lanes = double __attribute__((vector_size(32)));

// remainder360(x) * Degree of four arguments side by side: the quotient, its whole part
// and the remainder with the same operations as remainder360's (the truncation rounds
// towards zero as std::trunc); where an argument's quotient is not plain, each argument
// alone.
[[gnu::target("avx2")]] [[gnu::always_inline]] inline Lanes reducedRadians(Lanes x)
{
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
    const Lanes q = x / 360;
    const Lanes whole = Lanes(_mm256_round_pd(__m256d(q), _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC));
    const __m256d fraction = _mm256_and_pd(__m256d(q - whole), magnitude);
    const __m256d plain
        = _mm256_and_pd(_mm256_cmp_pd(_mm256_and_pd(__m256d(q), magnitude), _mm256_set1_pd(1e6), _CMP_LT_OQ),
            _mm256_and_pd(_mm256_cmp_pd(fraction, _mm256_set1_pd(1e-9), _CMP_NLT_UQ),
                _mm256_cmp_pd(fraction, _mm256_set1_pd(1 - 1e-9), _CMP_NGT_UQ)));
    if (_mm256_movemask_pd(plain) == 0xF)
        return (x - whole * 360) * Degree;
    Lanes r;
    for (int lane = 0; lane < 4; ++lane)
        r[lane] = remainder360(x[lane]) * Degree;
    return r;
}

// nutationSeries at three instants at once, each on a lane of its own (the fourth repeats
// the first): every operation for all together but the sines and cosines (one instant at a
// time), each lane's the very operations of nutationSeries (no fused multiply-add), so
// every lane rounds as the series of its instant alone.
[[gnu::target("avx2")]] void avx2NutationSeries3(const double t[3], double sums[3])
{
    const Lanes centuries { t[0], t[1], t[2], t[0] };
    Lanes arguments[5];
    nutationArguments(centuries, arguments);
    Powers<Lanes> powers;
    for (std::size_t a = 0; a < 5; ++a) {
        const Lanes r = reducedRadians(arguments[a]);
        Unit<Lanes> one;
        for (int lane = 0; lane < 3; ++lane) {
            one.c[lane] = std::cos(r[lane]);
            one.s[lane] = std::sin(r[lane]);
        }
        one.c[3] = one.c[0];
        one.s[3] = one.s[0];
        setArgumentPowers(powers[a], one);
    }
    Lanes sum;
    termSum(sum, powers, centuries, std::make_index_sequence<std::size(Terms)> {});
    for (std::size_t lane = 0; lane < 3; ++lane)
        sums[lane] = sum[lane];
}
#endif

} // namespace

namespace {

double centuriesOf(double jd)
{
    return (jd - 2451545.0) / 36525.0;
}

// The series' sum in radians.
double nutationOfSum(double sum)
{
    return sum * 0.0001 * ArcSecond;
}

} // namespace

double Nutation_In_Obliquity(double jd)
{
    const double t = centuriesOf(jd);
#if CALVORIN_HAVE_AVX2_PATH
    const double sum = vectorUnit == VectorUnit::Avx2 ? avx2NutationSeries(t) : plainNutationSeries(t);
#else
    const double sum = plainNutationSeries(t);
#endif
    return nutationOfSum(sum);
}

namespace {

// The reader's mean obliquity, as single precision as it always was, plus the nutation.
double trueObliquityOf(double jd, double nutation)
{
    const float t = static_cast<float>((jd - 2451545.0) / 36525.0);
    const float mean = static_cast<float>(0.409092802 - t * (0.000226966 + t * (2.79e-9 - 8.796e-9 * t)));
    return double(mean) + nutation;
}

} // namespace

double True_Obliquity(double jd, ObliquityMemo& memo)
{
    if (const double* known = memo.obliquity(jd))
        return *known;
    return memo.keepObliquity(jd, trueObliquityOf(jd, Nutation_In_Obliquity(jd)));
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

} // namespace

double Ecliptic_To_Declination(double longitude, double latitude, double obliquity)
{
    return declination(longitude, latitude, std::sin(obliquity), std::cos(obliquity));
}

double Declination_Of_Date(double jd, double longitude, double latitude, ObliquityMemo& memo)
{
    const ObliquityMemo::Trig* trig = memo.trig(jd);
    if (!trig)
        trig = &memo.keepTrig(jd, True_Obliquity(jd, memo));
    return declination(longitude, latitude, trig->sine, trig->cosine);
}

void Prepare_Obliquities_Of_Chart(double jd, ObliquityMemo& memo)
{
    // The instants as the reader and the aspect searches form them.
    // (Finite instants only: the lanes take the series' terms without change per century as
    // constants.)
    if (!std::isfinite(jd))
        return;
    const double instants[3] = { jd, jd + 0.01, jd + 1.0 / 24 };
    bool wanted[3];
    int missing = 0;
    for (int k = 0; k < 3; ++k)
        missing += int(wanted[k] = memo.trig(instants[k]) == nullptr);
    if (missing == 0)
        return;
#if CALVORIN_HAVE_AVX2_PATH
    // Elsewhere each is computed when it is first asked for, as the series takes one
    // instant at a time anyway.
    if (vectorUnit != VectorUnit::Avx2)
        return;
    const double t[3] = { centuriesOf(instants[0]), centuriesOf(instants[1]), centuriesOf(instants[2]) };
    double sums[3];
    avx2NutationSeries3(t, sums);
    for (int k = 0; k < 3; ++k)
        if (wanted[k])
            memo.keepTrig(instants[k], trueObliquityOf(instants[k], nutationOfSum(sums[k])));
#endif
}

} // namespace engine
