#include "engine/StationTiming.h"

#include "core/AppState.h"
#include "engine/ChartAngles.h"
#include "engine/ChartRequest.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/EphemerisAccess.h"
#include "engine/EphemerisBounds.h"
#include "engine/Formatting.h"
#include "engine/Obliquity.h"
#include "engine/PositionLookup.h"
#include "engine/RecentResults.h"
#include "engine/TableLookups.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr std::int16_t Sun_Body = 0, Moon_Body = 1, Earth_Body = 4;
// Table quantities, and what turns a quantity into its motion.
constexpr int Longitude = 0, Latitude = 1, Declination = 3, Helio_Longitude = 4, Helio_Latitude = 5, Node_Longitude = 6;

std::optional<double> tableValue(Context& context, double jd, std::int16_t body, int component)
{
    const float v = context.reader().GetValue(jd, body, std::int16_t(component), context.obliquities);
    if (v == No_Value)
        return std::nullopt;
    return double(v);
}

// The nutation in longitude: the IAU 1980 series, its terms of 0.0005" and more. One
// term: multiples of the Moon's mean elongation D, the Sun's mean anomaly M, the Moon's
// mean anomaly M', its argument of latitude F and the longitude of its node; the sine's
// coefficient in 0.0001" and its change per Julian century.
struct NutationTerm {
    signed char d, m, mm, f, node;
    double sine, perCentury;
};
constexpr NutationTerm Nutation_Terms[] = {
    { 0, 0, 0, 0, 1, -171996, -174.2 },
    { -2, 0, 0, 2, 2, -13187, -1.6 },
    { 0, 0, 0, 2, 2, -2274, -0.2 },
    { 0, 0, 0, 0, 2, 2062, 0.2 },
    { 0, 1, 0, 0, 0, 1426, -3.4 },
    { 0, 0, 1, 0, 0, 712, 0.1 },
    { -2, 1, 0, 2, 2, -517, 1.2 },
    { 0, 0, 0, 2, 1, -386, -0.4 },
    { 0, 0, 1, 2, 2, -301, 0 },
    { -2, -1, 0, 2, 2, 217, -0.5 },
    { -2, 0, 1, 0, 0, -158, 0 },
    { -2, 0, 0, 2, 1, 129, 0.1 },
    { 0, 0, -1, 2, 2, 123, 0 },
    { 2, 0, 0, 0, 0, 63, 0 },
    { 0, 0, 1, 0, 1, 63, 0.1 },
    { 2, 0, -1, 2, 2, -59, 0 },
    { 0, 0, -1, 0, 1, -58, -0.1 },
    { 0, 0, 1, 2, 1, -51, 0 },
    { -2, 0, 2, 0, 0, 48, 0 },
    { 0, 0, -2, 2, 1, 46, 0 },
    { 2, 0, 0, 2, 2, -38, 0 },
    { 0, 0, 2, 2, 2, -31, 0 },
    { 0, 0, 2, 0, 0, 29, 0 },
    { -2, 0, 1, 2, 2, 29, 0 },
    { 0, 0, 0, 2, 0, 26, 0 },
    { -2, 0, 0, 2, 0, -22, 0 },
    { 0, 0, -1, 2, 1, 21, 0 },
    { 0, 2, 0, 0, 0, 17, -0.1 },
    { 2, 0, -1, 0, 1, 16, 0 },
    { -2, 2, 0, 2, 2, -16, 0.1 },
    { 0, 1, 0, 0, 1, -15, 0 },
    { -2, 0, 1, 0, 1, -13, 0 },
    { 0, -1, 0, 0, 1, -12, 0 },
    { 0, 0, 2, -2, 0, 11, 0 },
    { 2, 0, -1, 2, 1, -10, 0 },
    { 2, 0, 1, 2, 2, -8, 0 },
    { 0, 1, 0, 2, 2, 7, 0 },
    { -2, 1, 1, 0, 0, -7, 0 },
    { 0, -1, 0, 2, 2, -7, 0 },
    { 2, 0, 0, 2, 1, -7, 0 },
    { 2, 0, 1, 0, 0, 6, 0 },
    { -2, 0, 2, 2, 2, 6, 0 },
    { -2, 0, 1, 2, 1, 6, 0 },
    { 2, 0, -2, 0, 1, -6, 0 },
    { 2, 0, 0, 0, 1, -6, 0 },
    { 0, -1, 1, 0, 0, 5, 0 },
    { -2, -1, 0, 2, 1, -5, 0 },
    { -2, 0, 0, 0, 1, -5, 0 },
    { 0, 0, 2, 2, 1, -5, 0 },
};

struct ValueAndRate {
    double value; // degrees
    double rate; // degrees a day
};

// The rates of the fundamental arguments of Nutation_Arguments (D, M, M', F and the
// node's longitude) at t Julian centuries from J2000, degrees a century.
std::array<double, 5> argumentRates(double t)
{
    return { 445267.111480 + t * (-0.0038284 + t * 3 / 189474), 35999.050340 + t * (-0.0003206 - t * 3 / 300000),
        477198.867398 + t * (0.0173944 + t * 3 / 56250), 483202.017538 + t * (-0.007365 + t * 3 / 327270),
        -1934.136261 + t * (0.0041416 + t * 3 / 450000) };
}

constexpr double Degree = 3.14159265358979323846 / 180;

// The fundamental arguments at jd (degrees) and their rates (degrees a century), with t in
// Julian centuries from J2000.
struct Arguments {
    double t;
    double arguments[5];
    std::array<double, 5> rates;
};
Arguments argumentsAt(double jd)
{
    Arguments a;
    a.t = (jd - 2451545.0) / 36525.0;
    Nutation_Arguments(a.t, a.arguments);
    a.rates = argumentRates(a.t);
    return a;
}

// The nutation in longitude at jd and its rate. Every term multiplies the arguments by -2
// to 2: its sine and cosine come from products of the arguments' unit vectors.
ValueAndRate nutationInLongitude(double jd)
{
    const auto [t, arguments, rates] = argumentsAt(jd);
    struct Unit {
        double c, s;
        Unit operator*(const Unit& o) const { return { c * o.c - s * o.s, c * o.s + s * o.c }; }
    };
    std::array<std::array<Unit, 5>, 5> powers {}; // [argument][multiple + 2]
    for (std::size_t a = 0; a < 5; ++a) {
        const double r = std::fmod(arguments[a], 360.0) * Degree;
        const Unit one { std::cos(r), std::sin(r) };
        const Unit two = one * one;
        powers[a] = { Unit { two.c, -two.s }, Unit { one.c, -one.s }, Unit { 1, 0 }, one, two };
    }
    double value = 0, rate = 0;
    for (const NutationTerm& n : Nutation_Terms) {
        const Unit z = powers[0][std::size_t(n.d + 2)] * powers[1][std::size_t(n.m + 2)]
            * powers[2][std::size_t(n.mm + 2)] * powers[3][std::size_t(n.f + 2)] * powers[4][std::size_t(n.node + 2)];
        const double amplitude = n.sine + n.perCentury * t;
        value += amplitude * z.s;
        const double argumentRate
            = n.d * rates[0] + n.m * rates[1] + n.mm * rates[2] + n.f * rates[3] + n.node * rates[4];
        rate += (amplitude * z.c * argumentRate * Degree + n.perCentury * z.s) / 36525;
    }
    constexpr double Unit_Degrees = 0.0001 / 3600;
    return { value * Unit_Degrees, rate * Unit_Degrees };
}

// The true node's terms of periods from 9 to 17 days, degrees: multiples of D, M, M' and F
// and the sine's coefficient. Measured on the Swiss Ephemeris's true node without the
// nutation, less the mean node: its projection on each term's sine, from samples every 6
// hours over 1750-2050; kept, the sine terms of 0.0005 degree and more in that band. The
// Node's table samples once a day, and its polynomials follow these terms' motion only
// roughly; with their error taken out, as the nutation's, the Node's stations listed over
// 1750-2049 more than 5 minutes from the library's turns fell from 271 to 152.
struct NodeTerm {
    signed char d, m, mm, f;
    double sine;
};
constexpr NodeTerm Node_Terms[] = {
    { 2, 0, 0, 0, -0.122531 },
    { 0, 0, 0, 2, 0.117610 },
    { 2, -1, 0, 0, -0.007717 },
    { 2, 0, 1, 0, -0.004452 },
    { 0, 0, 1, 2, 0.004301 },
    { 0, -1, 0, 2, 0.003065 },
    { -2, 0, 0, 4, -0.002939 },
    { 0, 1, 0, 2, 0.002747 },
    { 4, 0, 0, -2, -0.001734 },
    { 2, 1, 0, 0, 0.001619 },
    { 4, 0, -1, 0, -0.001133 },
    { 2, 0, -1, 2, 0.000968 },
    { 0, 0, 2, 0, 0.000580 },
};

// The sum of the Node's terms at jd and its rate.
ValueAndRate nodeTerms(double jd)
{
    const auto [t, arguments, rates] = argumentsAt(jd);
    double value = 0, rate = 0;
    for (const NodeTerm& n : Node_Terms) {
        const double argument
            = std::fmod(n.d * arguments[0] + n.m * arguments[1] + n.mm * arguments[2] + n.f * arguments[3], 360.0);
        const double argumentRate = n.d * rates[0] + n.m * rates[1] + n.mm * rates[2] + n.f * rates[3];
        value += n.sine * std::sin(argument * Degree);
        rate += n.sine * std::cos(argument * Degree) * argumentRate * Degree / 36525;
    }
    return { value, rate };
}

// The table of body and quantity that serves jd, as the reader finds it; nullptr when
// none does.
const EphemTableHeader* servingTable(const Ephemeris& e, double jd, std::int16_t body, int quantity)
{
    const double day = std::nearbyint(jd); // halves to even
    for (std::int16_t index = e.tableIndex(body, quantity); index != 0;) {
        const EphemTableHeader& t = e.tables()[std::size_t(index)];
        if (t.First_Day <= day && day <= t.Last_Day)
            return &t;
        index = t.Next_Table;
    }
    return nullptr;
}

// A known series the tables' samples carry: the nutation in longitude or in obliquity, or
// the Node's terms.
enum class Series { NutationLongitude, NutationObliquity, NodeTerms };

double seriesValue(double jd, Series series)
{
    switch (series) {
    case Series::NutationLongitude:
        return nutationInLongitude(jd).value;
    case Series::NutationObliquity:
        return Nutation_In_Obliquity(jd) * Rad_To_Deg;
    case Series::NodeTerms:
        break;
    }
    return nodeTerms(jd).value;
}

double seriesRate(double jd, Series series, detail::LookupMemos& memos)
{
    if (series == Series::NodeTerms)
        return nodeTerms(jd).rate;
    if (series == Series::NutationLongitude) {
        if (const double* kept = memos.nutationRates.find(jd))
            return *kept;
        const double rate = nutationInLongitude(jd).rate;
        memos.nutationRates.keep(jd, rate);
        return rate;
    }
    const double h = 0.01;
    return (Nutation_In_Obliquity(jd + h) - Nutation_In_Obliquity(jd - h)) / (2 * h) * Rad_To_Deg;
}

// The series at the seven samples of a table round sample n, less its value at n (kept in
// `samples`).
const std::array<double, 7>& seriesSamples(
    const EphemTableHeader& t, double n, Series series, SeriesSampleMemo& samples)
{
    const SeriesSampleMemo::Key key { t.Start_JD, t.Step, n, int(series) };
    if (const auto* known = samples.find(key))
        return *known;
    std::array<double, 7> e {};
    const double centre = seriesValue(t.Start_JD + n * t.Step, series);
    for (int i = 0; i < 7; ++i)
        e[std::size_t(i)] = seriesValue(t.Start_JD + (n - 3 + i) * t.Step, series) - centre;
    return samples.keep(key, e);
}

// The degree-6 polynomial through seven samples e[0..6] less the centre one (e[3] = 0),
// formed as the reader forms it but without its whole-number truncations: its
// coefficients, and its value (less the centre sample) and its slope per step at p steps
// from the centre.
using Coefficients = std::array<double, 6>;
Coefficients polynomialThrough(const std::array<double, 7>& e)
{
    const double S3 = e[0] + e[6], D3 = e[6] - e[0], S2 = e[1] + e[5], D2 = e[5] - e[1], S1 = e[2] + e[4],
                 D1 = e[4] - e[2];
    return { D3 / 60 - 3 * D2 / 20 + 3 * D1 / 4, S3 / 180 - 3 * S2 / 40 + 3 * S1 / 4, D2 / 6 - D3 / 48 - 13.0 / 48 * D1,
        S2 / 12 - S3 / 144 - 13.0 / 48 * S1, D3 / 240 - D2 / 60 + D1 / 48, S3 / 720 - S2 / 120 + S1 / 48 };
}
struct Polynomial {
    double value, slope;
};
Polynomial polynomialAt(const Coefficients& c, double p)
{
    const auto [c1, c2, c3, c4, c5, c6] = c;
    return { p * (c1 + p * (c2 + p * (c3 + p * (c4 + p * (c5 + p * c6))))),
        c1 + p * (2 * c2 + p * (3 * c3 + p * (4 * c4 + p * (5 * c5 + p * 6 * c6)))) };
}
Polynomial polynomialAt(const std::array<double, 7>& e, double p)
{
    return polynomialAt(polynomialThrough(e), p);
}

// A quantity of a body's own table at jd from its samples in double precision: the value
// in degrees (a circular one within 0 to 360) and the motion in degrees a day; the
// polynomial through the samples kept in the memos.
struct TablePlace {
    double value, motion;
};

// The polynomial kept for a quantity's table at jd, and jd's spot on it: the distance p
// from its centre sample and the table's step.
struct KeptSpot {
    const PolynomialMemo::Polynomial* kept;
    double p, step;
};

// keptSpot where the memo does not serve: the spot found, its polynomial formed anew where
// it is not the one kept.
[[gnu::noinline]] std::optional<KeptSpot> foundSpot(
    Ephemeris& ephemeris, double jd, std::int16_t body, int quantity, PolynomialMemo::Polynomial& kept)
{
    const auto spot = ephemeris.sampleSpot(jd, body, std::int16_t(quantity));
    if (!spot)
        return std::nullopt;
    if (kept.table != spot->table || kept.centre != spot->centre) {
        std::array<double, 7> degrees;
        if (!ephemeris.spotSamples(*spot, std::int16_t(quantity), degrees))
            return std::nullopt;
        std::array<double, 7> e;
        for (std::size_t k = 0; k < 7; ++k)
            e[k] = degrees[k] - degrees[3];
        kept = PolynomialMemo::Polynomial { spot->table, spot->centre, degrees[3], polynomialThrough(e), {} };
    }
    kept.day = roundInRange(jd);
    return KeptSpot { &kept, spot->p, spot->step };
}

[[gnu::always_inline]] inline std::optional<KeptSpot> keptSpot(
    Ephemeris& ephemeris, double jd, std::int16_t body, int quantity, detail::LookupMemos& memos)
{
    PolynomialMemo::Polynomial& kept = memos.polynomials.of(ephemeris, body, quantity);
    // Within the day its table was last found for, an instant that rounds to the kept
    // centre sample has the spot sampleSpot gives: the same table, centre and distance,
    // computed as it computes them (the centre lies within the table's, not moved in).
    if (kept.day && jd >= -2147483648.5 && jd < 2147483647.5 && roundInRange(jd) == *kept.day) {
        const EphemTableHeader& t = ephemeris.tables()[std::size_t(kept.table)];
        const double x = inSteps(t, jd - t.Start_JD);
        if (x >= -2147483648.5 && x < 2147483647.5 && roundInRange(x) == kept.centre)
            return KeptSpot { &kept, x - kept.centre, t.Step };
    }
    return foundSpot(ephemeris, jd, body, quantity, kept);
}

// A circular value within 0 to 360 (what fmod and a turn added to a value below 0 give).
double withinTurn(double value)
{
    if (value >= 0 && value < 360)
        return value;
    if (value >= 360 && value < 720)
        return value - 360; // exact, as fmod is
    value = std::fmod(value, 360.0);
    return value < 0 ? value + 360 : value;
}

std::optional<TablePlace> preciseTableValue(
    Ephemeris& ephemeris, double jd, std::int16_t body, int quantity, detail::LookupMemos& memos)
{
    const auto spot = keptSpot(ephemeris, jd, body, quantity, memos);
    if (!spot)
        return std::nullopt;
    const Polynomial polynomial = polynomialAt(spot->kept->coefficients, spot->p);
    const double value = spot->kept->centreDegrees + polynomial.value;
    return TablePlace { quantity % 2 == 0 ? withinTurn(value) : value, polynomial.slope / spot->step };
}

// preciseTableValue's value alone.
std::optional<double> preciseTableDegrees(
    Ephemeris& ephemeris, double jd, std::int16_t body, int quantity, detail::LookupMemos& memos)
{
    const auto spot = keptSpot(ephemeris, jd, body, quantity, memos);
    if (!spot)
        return std::nullopt;
    const auto [c1, c2, c3, c4, c5, c6] = spot->kept->coefficients;
    const double p = spot->p;
    const double value = spot->kept->centreDegrees + p * (c1 + p * (c2 + p * (c3 + p * (c4 + p * (c5 + p * c6)))));
    return quantity % 2 == 0 ? withinTurn(value) : value;
}

std::optional<double> preciseTableMotion(
    Ephemeris& ephemeris, double jd, std::int16_t body, int quantity, detail::LookupMemos& memos)
{
    const auto place = preciseTableValue(ephemeris, jd, body, quantity, memos);
    return place ? std::optional<double>(place->motion) : std::nullopt;
}

// What a table's polynomials make of a series' motion (the nutation's, or the Node's
// terms'), less its true motion (degrees a day). Every position "of date" carries the nutation's short terms (in
// longitude 0.23" over 13.7 days and 0.07" over 27.6); samples two and four days apart follow their motion only to
// about 3e-6 degree a day, which near a station of a slow body is the motion of a quarter of an hour. The polynomial's
// derivative is formed as the reader forms it, from the seven samples round jd, here on the series itself.
double interpolatedMotionError(double jd, const EphemTableHeader& t, Series series, detail::LookupMemos& memos)
{
    if (t.Step <= 0 || t.Sample_Count < 7)
        return 0;
    const double x = (jd - t.Start_JD) / t.Step;
    double n = std::nearbyint(x);
    double p = x - n;
    const double lowest = 3, highest = t.Sample_Count - 4;
    if (n < lowest) {
        p -= lowest - n;
        n = lowest;
    } else if (n > highest) {
        p += n - highest;
        n = highest;
    }
    const double interpolated = polynomialAt(seriesSamples(t, n, series, memos.seriesSamples), p).slope / t.Step;
    return interpolated - seriesRate(jd, series, memos);
}

// The motion of a longitude table ("of date": the geocentric, the Node's and the
// heliocentric ones) at jd, without the error its polynomials make in the nutation.
std::optional<double> longitudeMotion(Context& context, double jd, std::int16_t body, int quantity)
{
    detail::LookupMemos& memos = lookupMemos(context);
    std::optional<double> motion = preciseTableMotion(context.reader(), jd, body, quantity, memos);
    if (motion) {
        if (const EphemTableHeader* t = servingTable(context.reader(), jd, body, quantity))
            *motion -= interpolatedMotionError(jd, *t, Series::NutationLongitude, memos);
    }
    return motion;
}

// The Node's motion in longitude at jd, without the error its table's polynomials make in
// the nutation and in the Node's terms of two weeks: the motion its stations are timed on.
// (Its declination's motion keeps the longitude's motion without the Node's terms.)
std::optional<double> nodeLongitudeMotion(Context& context, double jd)
{
    std::optional<double> motion = longitudeMotion(context, jd, Moon_Body, Node_Longitude);
    if (motion) {
        if (const EphemTableHeader* t = servingTable(context.reader(), jd, Moon_Body, Node_Longitude))
            *motion -= interpolatedMotionError(jd, *t, Series::NodeTerms, lookupMemos(context));
    }
    return motion;
}

// The motion of a declination table at jd, without the error its polynomials make in the
// nutation, which reaches the declination through the longitude and the obliquity by
// their partial derivatives at the body's place.
std::optional<double> declinationTableMotion(Context& context, double jd, std::int16_t body)
{
    detail::LookupMemos& memos = lookupMemos(context);
    std::optional<double> motion = preciseTableMotion(context.reader(), jd, body, Declination, memos);
    const EphemTableHeader* t = servingTable(context.reader(), jd, body, Declination);
    const auto l = tableValue(context, jd, body, Longitude), d = tableValue(context, jd, body, Declination);
    if (!motion || !t || !l || !d)
        return motion;
    const double e = True_Obliquity(jd, context.obliquities), lr = *l * Deg_To_Rad, dr = *d * Deg_To_Rad;
    // The latitude from sin d = sin b cos e + cos b sin e sin l.
    const double A = std::cos(e), B = std::sin(e) * std::sin(lr);
    const double b = std::asin(std::clamp(std::sin(dr) / std::hypot(A, B), -1.0, 1.0)) - std::atan2(B, A);
    const double cd = std::cos(dr);
    if (cd == 0)
        return motion;
    const double byLongitude = std::cos(b) * std::sin(e) * std::cos(lr) / cd;
    const double byObliquity = (std::cos(b) * std::cos(e) * std::sin(lr) - std::sin(b) * std::sin(e)) / cd;
    *motion -= byLongitude * interpolatedMotionError(jd, *t, Series::NutationLongitude, memos)
        + byObliquity * interpolatedMotionError(jd, *t, Series::NutationObliquity, memos);
    return motion;
}

// The motion of the true obliquity, radians a day: the reader's mean obliquity falls by
// 0.000226966 radians a century; the nutation's motion from its series, an hour apart.
double obliquityMotion(double jd)
{
    const double step = 1.0 / 24;
    const double nutation = (Nutation_In_Obliquity(jd + step / 2) - Nutation_In_Obliquity(jd - step / 2)) / step;
    return nutation - 0.000226966 / 36525.0;
}

// The motion of the declination of an ecliptic point (longitude l, latitude b, obliquity
// e, and their motions; radians and radians a day), in degrees a day:
// sin d = sin b cos e + cos b sin e sin l, differentiated.
double declinationMotion(double l, double b, double e, double dl, double db, double de)
{
    const double sd = std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l);
    const double cd = std::sqrt(std::max(0.0, 1 - sd * sd));
    if (cd == 0)
        return 0;
    const double rate = db * (std::cos(b) * std::cos(e) - std::sin(b) * std::sin(e) * std::sin(l))
        + de * (std::cos(b) * std::cos(e) * std::sin(l) - std::sin(b) * std::sin(e))
        + dl * std::cos(b) * std::sin(e) * std::cos(l);
    return rate / cd * Rad_To_Deg;
}

// The Sun's or the Node's declination motion from its longitude, latitude and their
// motions (the Node lies on the ecliptic).
std::optional<double> derivedDeclinationMotion(Context& context, double jd, bool node)
{
    const std::int16_t body = node ? Moon_Body : Sun_Body;
    const int quantity = node ? Node_Longitude : Longitude;
    const auto l = tableValue(context, jd, body, quantity);
    const auto dl = longitudeMotion(context, jd, body, quantity);
    if (!l || !dl)
        return std::nullopt;
    double b = 0, db = 0;
    if (!node && context.reader().tableIndex(Sun_Body, Latitude) != 0) {
        b = tableValue(context, jd, Sun_Body, Latitude).value_or(0);
        db = preciseTableMotion(context.reader(), jd, Sun_Body, Latitude, lookupMemos(context)).value_or(0);
    }
    return declinationMotion(*l * Deg_To_Rad, b * Deg_To_Rad, True_Obliquity(jd, context.obliquities), *dl * Deg_To_Rad,
        db * Deg_To_Rad, obliquityMotion(jd));
}

// The drift of the sidereal zodiac's offset, degrees a day (0 while the zodiac is
// tropical): the offset's change over an hour, computed in double precision.
double siderealDrift(const Zodiac& zodiac, double jd)
{
    if (zodiac.siderealOn == 0)
        return 0;
    const double step = 1.0 / 24;
    const SiderealOffsets before = Calc_Sidereal_Offsets(jd - step / 2);
    const SiderealOffsets after = Calc_Sidereal_Offsets(jd + step / 2);
    double change = zodiac.svp ? after.svpOffset - before.svpOffset : -(after.trueAyanamsa - before.trueAyanamsa);
    if (change > 180)
        change -= 360;
    else if (change < -180)
        change += 360;
    return change / step;
}

// Coordinate_Motion: the tables' polynomials and the nutation's rate kept in the context's
// memos.
std::optional<double> coordinateMotion(
    Context& context, const Zodiac& zodiac, double jd, int point, Centre centre, Component component)
{
    const bool helio = centre == Centre::Helio, second = component == Component::Declination;
    if (point < 1 || point > core::Juno_Point || !ephemerisCovers(jd))
        return std::nullopt;
    const std::int16_t body = Ephem_Body_Of_Point(point);
    std::optional<double> motion;
    if (!helio) {
        if (body == Earth_Body)
            return std::nullopt;
        if (second) {
            if (body == Sun_Body || point == core::Node_Point)
                return derivedDeclinationMotion(context, jd, point == core::Node_Point);
            return declinationTableMotion(context, jd, body);
        }
        motion = point == core::Node_Point ? nodeLongitudeMotion(context, jd)
                                           : longitudeMotion(context, jd, body, Longitude);
    } else {
        if (body == Sun_Body || body == Moon_Body || point == core::Node_Point)
            return std::nullopt;
        if (body == Earth_Body) {
            // The Earth's heliocentric longitude is the Sun's + 180; its latitude stays 0.
            if (second)
                return std::nullopt;
            motion = longitudeMotion(context, jd, Sun_Body, Longitude);
        } else if (second) {
            // The ecliptic of date does not nutate.
            return preciseTableMotion(context.reader(), jd, body, Helio_Latitude, lookupMemos(context));
        } else {
            motion = longitudeMotion(context, jd, body, Helio_Longitude);
        }
    }
    if (motion)
        *motion += siderealDrift(zodiac, jd);
    return motion;
}

// Precise_Coordinate: the tables' polynomials kept in the context's memos.
std::optional<double> coordinateValue(
    Context& context, const Zodiac& zodiac, double jd, int point, Centre centre, Component component)
{
    const bool helio = centre == Centre::Helio, second = component == Component::Declination;
    Ephemeris& reader = context.reader();
    detail::LookupMemos& memos = lookupMemos(context);
    if (point < 1 || point > core::Juno_Point || !ephemerisCovers(jd))
        return std::nullopt;
    const std::int16_t body = Ephem_Body_Of_Point(point);
    const bool node = point == core::Node_Point;
    std::optional<double> place;
    if (!helio) {
        if (body == Earth_Body)
            return std::nullopt;
        if (second) {
            if (body != Sun_Body && !node)
                return preciseTableDegrees(reader, jd, body, Declination, memos);
            // From the longitude (and the Sun's latitude) with the true obliquity, as the
            // reader derives them.
            const auto l = node ? preciseTableDegrees(reader, jd, Moon_Body, Node_Longitude, memos)
                                : preciseTableDegrees(reader, jd, Sun_Body, Longitude, memos);
            if (!l)
                return std::nullopt;
            double b = 0;
            if (!node && reader.tableIndex(Sun_Body, Latitude) != 0) {
                if (const auto latitude = preciseTableDegrees(reader, jd, Sun_Body, Latitude, memos))
                    b = *latitude;
            }
            return Ecliptic_To_Declination(*l, b, True_Obliquity(jd, context.obliquities));
        }
        place = node ? preciseTableDegrees(reader, jd, Moon_Body, Node_Longitude, memos)
                     : preciseTableDegrees(reader, jd, body, Longitude, memos);
    } else {
        if (body == Sun_Body || body == Moon_Body || node)
            return std::nullopt;
        if (body == Earth_Body) {
            // The Earth's heliocentric longitude is the Sun's + 180; its latitude stays 0.
            if (second)
                return 0.0;
            place = preciseTableDegrees(reader, jd, Sun_Body, Longitude, memos);
            if (place)
                *place = std::fmod(*place + 180, 360.0);
        } else {
            place = preciseTableDegrees(reader, jd, body, second ? Helio_Latitude : Helio_Longitude, memos);
            if (second)
                return place;
        }
    }
    if (!place)
        return std::nullopt;
    if (zodiac.siderealOn == 0)
        return place;
    // Into the sidereal zodiac as the lookups move a longitude.
    const SiderealOffsets offsets = Calc_Sidereal_Offsets(jd);
    const double longitude = Reduce_To_360(zodiac.svp ? *place + offsets.svpOffset : *place - offsets.trueAyanamsa);
    return longitude;
}

} // namespace

std::optional<double> Coordinate_Motion(
    Context& context, const Zodiac& zodiac, double jd, int point, Centre centre, Component component)
{
    return coordinateMotion(context, zodiac, jd, point, centre, component);
}

std::optional<double> Precise_Coordinate(
    Context& context, const Zodiac& zodiac, double jd, int point, Centre centre, Component component)
{
    return coordinateValue(context, zodiac, jd, point, centre, component);
}

std::optional<bool> Longitude_Motion_Negative(Context& context, const Zodiac& zodiac, double jd, int point)
{
    // The Earth is tested before the range: every geocentric pass asks about it (its motion
    // is never looked up, so it reads as near a station).
    if (point < 1 || point > core::Juno_Point || Ephem_Body_Of_Point(point) == Earth_Body || !ephemerisCovers(jd))
        return std::nullopt;
    // What the full motion adds to the table's own motion cannot turn a motion larger than
    // this: the interpolation errors of the nutation and of the Node's terms it takes out
    // (1.3e-5 degree a day at most over 1900-2049), and in the sidereal zodiac its drift
    // (under 5e-5).
    const double clear = zodiac.siderealOn == 0 ? 4e-5 : 1.5e-4;
    const bool node = point == core::Node_Point;
    const std::optional<double> own = preciseTableMotion(context.reader(), jd,
        node ? Moon_Body : Ephem_Body_Of_Point(point), node ? Node_Longitude : Longitude, lookupMemos(context));
    if (own && std::fabs(*own) > clear)
        return *own < 0;
    const std::optional<double> motion
        = coordinateMotion(context, zodiac, jd, point, Centre::Geo, Component::Longitude);
    return motion ? std::optional<bool>(*motion < 0) : std::nullopt;
}

double Longitude_Motion_Change_Bound(int point)
{
    if (point < 1 || point > core::Juno_Point || point == core::Sun_Point || point == core::Moon_Point)
        return 0;
    return bounds::Motion_Change[std::size_t(point)].geoLongitude;
}

double Motion_Turn_Between(double t0, double t1, const std::function<std::optional<double>(double)>& motion)
{
    const auto m0 = motion(t0);
    if (!m0)
        return t1;
    if (!motion(t1))
        return t0;
    const bool startNegative = *m0 < 0;
    double a = t0, b = t1;
    while (std::fabs(b - a) > 1.0 / 864000) {
        const double middle = (a + b) / 2;
        const auto m = motion(middle);
        if (!m)
            break;
        ((*m < 0) == startNegative ? a : b) = middle;
    }
    return (a + b) / 2;
}

} // namespace engine
