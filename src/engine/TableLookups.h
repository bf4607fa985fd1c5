#pragma once
// What the position lookups (engine/PositionLookup.h) are made of, for the engine's own
// sources only (the floors check keeps every other file from including it): the reads of
// one point's coordinate from the tables, the steps of a pass (its list of table lookups,
// the placing of the values it read), the move into the sidereal zodiac, the prepared
// lookup of the exact-time searches' hot loop, and the memos the lookups keep in their
// context.
#include "core/AppState.h"
#include "engine/ChartAngles.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/Ephemeris.h"
#include "engine/EphemerisAccess.h"
#include "engine/Formatting.h"
#include "engine/PositionLookup.h"
#include "engine/RecentResults.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

// The table quantity of a coordinate of a body's own table: the geocentric longitude (0)
// or declination (3), the heliocentric longitude (4) or latitude (5).
constexpr std::int16_t tableQuantity(Centre centre, Component component)
{
    if (centre == Centre::Geo)
        return component == Component::Longitude ? 0 : 3;
    return component == Component::Longitude ? 4 : 5;
}

// Whether the tables hold no such coordinate of a table body: the Earth geocentrically; the
// Sun, the Moon and the angles heliocentrically.
constexpr bool noTableCoordinate(std::int16_t body, Centre centre)
{
    if (centre == Centre::Geo)
        return body == 4;
    return body == 0 || body == 1 || body == 12 || body == 13 || body == 14;
}

// One coordinate of chart point 1-17 from the tables, in single precision, without its
// motion and writing nothing. No_Value where the tables cannot give it or the point has
// no such coordinate (noTableCoordinate). Read from `reader` (a context's), the
// obliquities of date of a declination kept in `obliquities` (the same context's).
// (In line: the places-only passes and the exact-time searches ask for one coordinate at
// a time.)
inline float Ephem_Coordinate(
    Ephemeris& reader, ObliquityMemo& obliquities, double jd, int point, Centre centre, Component component)
{
    const std::int16_t b = Ephem_Body_Of_Point(point);
    if (noTableCoordinate(b, centre))
        return No_Value;
    return reader.GetValue(jd, b, tableQuantity(centre, component), obliquities);
}

// The table lookups of one pass in one centre, kept while the points asked for and the
// places they are written to stay the same (a chart's passes ask for the same points);
// with the points asked for after Juno (the angles and the extra bodies), in increasing
// order, which the pass serves from its angles and the day files.
struct TableLookupList {
    bool made = false;
    PointMask wanted {};
    const EphemDayTable* table = nullptr;
    const HourOnBlock* held = nullptr;
    int count = 0;
    std::array<Ephemeris::Wanted, 2 * core::Juno_Point> list;
    int afterTablesCount = 0;
    std::array<std::int8_t, core::Num_Points - core::Juno_Point> afterTables {};
};

// The lookups of the table points 1-17 marked in `wanted` (indexed by point) in
// increasing order from one centre (heliocentrically the Node, which has no table, left
// out), two for each point (its longitude and its declination or latitude, each with its
// motion), written into `out`; their count. The values and motions go into `table` (the
// context's day table), those an hour on into `held` where it is given.
int Ephem_Wanted_Of(const bool* wanted, Centre centre, HourOnBlock* held, Ephemeris::Wanted* out, EphemDayTable& table);

// Where a pass's placing writes: the positions and their two mark texts (Natal_House_Text,
// Transit_House_Text; `natal` and `transit` their characters, to be written in place, where
// both are the positions' own and hold every point (passMarks); else null, and the marks
// are put one by one (setPointMark)). The context's day table holds what the lookups read;
// an "R" near a station reads the motion the station search uses in `zodiac`.
struct PassMarks {
    QChar* natal = nullptr;
    QChar* transit = nullptr;
};
struct PassTarget {
    Context& context;
    PointPositions& Positions;
    PassMarks marks {};
    const Zodiac& zodiac;
};
PassMarks passMarks(PointPositions& positions);
// The placing of each table point 1-17 that wanted[point] marks, in increasing order (a
// pass's points; heliocentrically the Node left out: it has no heliocentric value), from
// the context's day table into the target's positions with their marks. jd: the instant of
// the lookups (universal time), at which an "R" near a station follows the motion the
// station search uses (Longitude_Motion_Negative).
void Place_Geo_Ephem_Values_Of(const bool* wanted, double jd, const PassTarget& target);
void Place_Helio_Ephem_Values_Of(const bool* wanted, const PassTarget& target);

// A longitude (not No_Value) moved into the sidereal zodiac by `offsets` (by the SVP
// offset where `zodiac` takes it, else by minus the true ayanamsa).
inline double siderealLongitude(const Zodiac& zodiac, double longitude, const SiderealOffsets& offsets)
{
    return zodiac.svp ? Reduce_To_360(longitude + offsets.svpOffset) : Reduce_To_360(longitude - offsets.trueAyanamsa);
}

// One coordinate of one point at jd (Coordinate_At's Place), an instant the caller has
// found inside the loaded ephemeris (ephemerisCovers(jd)), without its motion or marks,
// into `positions`: Planet_Long(point) (the longitude, shifted into `zodiac` where it is
// sidereal) or Planet_Decl(point) (declination, heliocentric latitude), for points 1-17
// and 21 on. False, writing nothing and saying nothing, when the point has no such
// coordinate or the tables give no value. Read through `context`, which keeps the
// obliquities of date.
bool lookUpCoveredCoordinate(Context& context, const Zodiac& zodiac, double jd, std::int16_t point, Centre centre,
    Component component, PointPositions& positions);

// lookUpCoveredCoordinate of one point's coordinate resolved once for lookups at many
// instants (the exact-time searches step through hundreds of days): the point's table body
// and quantity found in advance, the lookup of a table point taken in line.
class CoordinateLookup {
public:
    CoordinateLookup(Context& context, const Zodiac& zodiac, PointPositions& positions, std::int16_t point,
        Centre centre, Component component);
    // lookUpCoveredCoordinate(context, zodiac, jd, point, centre, component) into the
    // positions given, with the same results.
    bool at(double jd) const
    {
        if (!fromTables_)
            return lookUpCoveredCoordinate(*context_, zodiac_, jd, point_, centre_, component_, *positions_);
        if (noValue_)
            return false;
        const float value = reader_->GetValue(jd, body_, quantity_, *obliquities_);
        if (value == No_Value)
            return false;
        *slot_ = value;
        // The zodiac shift moves longitudes only.
        if (component_ == Component::Longitude && zodiac_.siderealOn != 0)
            *slot_ = siderealLongitude(zodiac_, *slot_, Calc_Sidereal_Offsets(jd));
        return true;
    }
    // True for a coordinate of a table body (points 1-17) that the tables hold: at()
    // then writes the value GetValue gives (shifted while the sidereal zodiac is on)
    // to the slot, and nothing else.
    bool fromTables() const { return fromTables_ && !noValue_; }
    double& slot() const { return *slot_; }
    // The context it reads through.
    Context& context() const { return *context_; }
    // The table body and quantity GetValue is asked for (fromTables()).
    std::int16_t body() const { return body_; }
    std::int16_t quantity() const { return quantity_; }

private:
    Context* context_;
    Ephemeris* reader_; // the context's
    ObliquityMemo* obliquities_; // the context's
    Zodiac zodiac_;
    PointPositions* positions_; // where the lookups write
    std::int16_t point_;
    Centre centre_;
    Component component_;
    bool fromTables_ = false; // points 1-17 (not the angles): the ephemeris tables
    bool noValue_ = false; // a point without that coordinate in the tables
    std::int16_t body_ = 0, quantity_ = 0;
    double* slot_ = nullptr; // Planet_Long or Planet_Decl of the point in positions_
};

// Coordinate_At's Motion and PrecisePlace of points 1-17 (StationTiming.cpp), with the
// context's memos.
std::optional<double> Coordinate_Motion(
    Context& context, const Zodiac& zodiac, double jd, int point, Centre centre, Component component);
std::optional<double> Precise_Coordinate(
    Context& context, const Zodiac& zodiac, double jd, int point, Centre centre, Component component);

// The sample sets of the known series the tables carry (the nutation in longitude or in
// obliquity, the Node's terms) that the motions last computed: a series at the seven
// samples of a table round sample n, less its value at n, kept on the table's start and
// step, n and the series (the hourly lookups of a day fall on one or two). They depend on
// nothing else, so the memo holds whatever tables are loaded.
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

// The rate of the nutation in longitude that the motions last computed, kept by the
// instant (its Julian day, compared exactly), for the last 32 instants (every point's
// motion at an hour shares it). It depends on the instant alone.
class NutationRateMemo {
public:
    // The rate kept for jd, or nullptr.
    const double* find(double jd) const
    {
        for (std::size_t k = 0; k < used_; ++k)
            if (instants_[k] == jd)
                return &rates_[k];
        return nullptr;
    }
    void keep(double jd, double rate)
    {
        instants_[next_] = jd;
        rates_[next_] = rate;
        next_ = (next_ + 1) % Instants;
        used_ = used_ < Instants ? used_ + 1 : Instants;
    }

private:
    static constexpr std::size_t Instants = 32;
    std::array<double, Instants> instants_ {}, rates_ {};
    std::size_t used_ = 0, next_ = 0;
};

// The polynomials through a table's samples that the precise places and motions last
// formed, one for each body and quantity, kept by the table and the sample it centres on,
// for the tables of one reader's stamp(): a lookup through a reader of another stamp (the
// tables loaded again, the ephemeris folder changed, a file found cut short) finds the
// memo empty, so it never serves a polynomial of tables no longer loaded.
class PolynomialMemo {
public:
    // The polynomial of a table (its index) round its sample `centre`: the centre sample in
    // degrees and the coefficients of the powers 1 to 6 of the distance from it in steps.
    struct Polynomial {
        int table = 0;
        std::int32_t centre = -1;
        double centreDegrees = 0;
        std::array<double, 6> coefficients {};
        // The day (the instant rounded, halves to even) its table was last found for.
        std::optional<std::int32_t> day;
    };
    // The one kept for body (0-19) and quantity (0-7) of `reader`'s tables.
    Polynomial& of(const Ephemeris& reader, int body, int quantity)
    {
        if (stamp_ != reader.stamp()) {
            for (auto& quantities : polynomials_)
                quantities.fill(Polynomial {});
            stamp_ = reader.stamp();
        }
        return polynomials_[std::size_t(body)][std::size_t(quantity)];
    }

private:
    std::uint64_t stamp_ = CoefficientSet::Never_Checked;
    std::array<std::array<Polynomial, 8>, Ephemeris::Num_Table_Bodies> polynomials_ {};
};

namespace detail {
// The lookups' memos in a context (Context::lookupMemos, made on first use: lookupMemos()).
struct LookupMemos {
    // The series' samples, the nutation's rates and the tables' polynomials of the precise
    // places and motions (StationTiming.cpp).
    SeriesSampleMemo seriesSamples;
    NutationRateMemo nutationRates;
    PolynomialMemo polynomials;
    // The lists of table lookups of a chart's passes, by chart and centre, and of the
    // lookups into the caller's positions, by centre (PositionLookup.cpp).
    std::array<std::array<TableLookupList, 2>, 2> passLists;
    std::array<TableLookupList, 2> lookupLists;
};
} // namespace detail

// The lookups' memos of `context`.
inline detail::LookupMemos& lookupMemos(Context& context)
{
    if (!context.lookupMemos) [[unlikely]]
        context.lookupMemos.reset(new detail::LookupMemos);
    return *context.lookupMemos;
}

} // namespace engine
