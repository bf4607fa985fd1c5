#pragma once
// Station timing from the motion itself: the daily motion of one coordinate of a chart
// point, taken from the derivative of the ephemeris tables' polynomials, formed in double
// precision from their samples, and the instant at which it changes sign. Comparing
// looked-up positions cannot time a station: near it a slow body moves less per minute
// than a single-precision longitude can show (about 1e-6 degree at 15 degrees), so
// positions stay flat for minutes (Mercury) to days (Pluto) around the turn.
//
// owner: engine. Callers: the aspectarian's event finder (stations of the longitude, and
// the places that time its other events) and the motion readout of a clicked point
// (stations and turning points).
#include "engine/ChartRequest.h"
#include "engine/RecentResults.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class Context;

// The sample sets of the known series the tables carry (the nutation in longitude or in
// obliquity, the Node's terms) that the motions below last computed: a series at the seven
// samples of a table round sample n, less its value at n, kept on the table's start and
// step, n and the series (the hourly lookups of a day fall on one or two). They depend on
// nothing else, so a memo holds whatever tables are loaded. Each engine context keeps one
// (engine/Context.h).
struct SeriesSampleKey {
    double start = 0, step = 0, n = -1;
    int series = 0;
    bool operator==(const SeriesSampleKey&) const = default;
};
class SeriesSampleMemo {
public:
    using Key = SeriesSampleKey;
    const std::array<double, 7>* find(const Key& key) const { return sets_.find(key); }
    const std::array<double, 7>& keep(const Key& key, const std::array<double, 7>& samples)
    {
        return sets_.keep(key, samples);
    }

private:
    RecentResults<Key, std::array<double, 7>, 8> sets_;
};

// What the lookups of motions and places computed last, kept for the caller that asks for many motions
// and places at the same instants and near the same days (the aspectarian run owns one
// for its run): the rate of the nutation in longitude, kept by the instant (its Julian
// day, compared exactly), for the last 32 instants; and the polynomial through a table's
// samples, one for each body and quantity, kept by the table and the sample it centres on.
// A result found with it is the one found without it, bit for bit. It holds while the
// ephemeris tables stay as they are: a caller keeps one for one run.
class LookupMemo {
public:
    // Coordinate_Motion and Coordinate_Value (below) with what the memo keeps.
    std::optional<double> motion(Context& context, const Zodiac& zodiac, double jd, int point, int helio, int second);
    std::optional<double> value(Context& context, const Zodiac& zodiac, double jd, int point, int helio, int second);

    // The nutation's rate kept for jd, or nullptr; keeps one.
    const double* nutationRate(double jd) const
    {
        for (std::size_t k = 0; k < used_; ++k)
            if (instants_[k] == jd)
                return &rates_[k];
        return nullptr;
    }
    void keepNutationRate(double jd, double rate)
    {
        instants_[next_] = jd;
        rates_[next_] = rate;
        next_ = (next_ + 1) % Instants;
        used_ = used_ < Instants ? used_ + 1 : Instants;
    }
    // The polynomial of a table (its index) round its sample `centre`: the centre sample in
    // degrees and the coefficients of the powers 1 to 6 of the distance from it in steps.
    struct Polynomial {
        int table = 0;
        std::int32_t centre = -1;
        double centreDegrees = 0;
        std::array<double, 6> coefficients {};
    };
    // The one kept for body (0-19) and quantity (0-7) of the tables.
    Polynomial& polynomial(int body, int quantity) { return polynomials_[std::size_t(body)][std::size_t(quantity)]; }

private:
    static constexpr std::size_t Instants = 32;
    std::array<double, Instants> instants_ {}, rates_ {};
    std::size_t used_ = 0, next_ = 0;
    std::array<std::array<Polynomial, 8>, 20> polynomials_ {};
};

// The motion, in degrees a day, of one coordinate of chart point 1-17 at jd (universal
// time): the geocentric longitude (helio 0, second 0), declination (helio 0, second != 0),
// heliocentric longitude or latitude. The Node's longitude moves with the Moon's node
// table; the Sun's and the Node's declinations, which the tables do not hold, move as
// their longitude (and the Sun's latitude) and the true obliquity carry them. While the
// sidereal zodiac is on, a longitude's motion includes the drift of the zodiac's offset.
// Nothing where the point has no such coordinate in the tables (the Earth geocentrically,
// the Sun, the Moon and the Node heliocentrically, the angles, the extra bodies), where
// jd lies outside the loaded ephemeris, or where the tables give no value. Read through
// `context` (its reader; the series' samples and obliquities kept there), as every lookup
// below.
std::optional<double> Coordinate_Motion(
    Context& context, const Zodiac& zodiac, double jd, int point, int helio, int second);

// Whether the geocentric motion in longitude that Coordinate_Motion gives for point 1-17
// is below 0 (retrograde; 0 counts as direct, as the station search counts it), at a
// fraction of its cost where the sign is clear from the table's own motion. Nothing where
// Coordinate_Motion gives nothing.
std::optional<bool> Longitude_Motion_Negative(Context& context, const Zodiac& zodiac, double jd, int point);

// How fast the geocentric motion in longitude that Coordinate_Motion gives for point 1-17
// can change, in degrees a day per day: the bound measured on the tables
// (bounds::Motion_Change, engine/EphemerisBounds.h: three times the largest change from
// one hour to the next). 0 (not known) for the Sun, the Moon and the Earth, which have no
// stations, and for any other point.
double Longitude_Motion_Change_Bound(int point);

// One coordinate of chart point 1-17 at jd in the frame of the position lookups (helio and
// second as above, a longitude in the sidereal zodiac while that is on), from the tables'
// samples in double precision: the lookups' single-precision longitude is coarse to 3e-5
// degree, which a slow body takes minutes to cross. Nothing where Coordinate_Motion gives
// nothing (the Earth's heliocentric latitude is 0).
std::optional<double> Coordinate_Value(
    Context& context, const Zodiac& zodiac, double jd, int point, int helio, int second);

// The instant between t0 and t1 at which `motion` changes sign, given values of opposite
// sign (a motion of 0 counts as positive) at the two ends: bisection to a tenth of a
// second. An end without a value gives the other end.
double Motion_Turn_Between(double t0, double t1, const std::function<std::optional<double>(double)>& motion);

} // namespace engine
