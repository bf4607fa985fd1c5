#pragma once
// The one-day event finder behind Find_Day_Events (EventFinder.h): made for one day's input,
// it walks the chosen points and their partners, screens each pair's day and quarters
// (DayScreens.h), looks at the hours left open and gives each event found as a value
// (EventValues.h); the minutes come from the searches of MinuteSearches.h. What it works out of a point (its
// samples and hour parts, ranges, partners, own hours, motions) is made on first use and
// kept for the day (LazyRows.h).
//
// owner: dayEvents (Find_Day_Events), one finder a call. Not for use elsewhere in the library.
#include "aspectariancalc/DayScreens.h"
#include "aspectariancalc/EventFinder.h"
#include "aspectariancalc/LazyRows.h"

#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace aspectariancalc {

class DayFinder {
public:
    static constexpr int N = core::Num_Points;
    static_assert(N < 64, "a day's points are kept as the bits of a 64-bit mask");

    DayFinder(const DayInput& day, std::array<std::int16_t, N + 1>& stationCount, const LongitudeLookup& lookup,
        const MotionLookup& motion, const PlaceLookup& place);
    // The day's events, in the order found.
    Events run();

private:
    // Values of one hour of a point that its own events read.
    struct Hour {
        double X, Y;
        int SignX, SignY;
        double DegX, DegY;
    };
    // A longitude with its sign, its degree as DegX / DegY take it and its place within the
    // sign, worked out once for each sample.
    struct Sample {
        double value;
        int sign;
        double degree, place;
    };
    // The values an hour of a point (its start moved by adjustedStart, its motion) or a natal
    // longitude (which stays put) gives its pairs, each worked out once per day and point
    // rather than once per pair.
    struct Part {
        bool valid; // false: an hour with a value that is no number
        double start, end; // the start adjusted
        double motion;
        int startSign, endSign;
        double startDeg, endDeg; // the place as DegX / DegY take it
        double startPlace, endPlace; // the place within the sign
    };
    // The natal partners a point can reach in each quarter of the day (bit j: partner j), by
    // aspect and by parallel: none in a quarter of a day that reaches none.
    struct NatalReach {
        std::array<std::uint64_t, 4> aspects, parallels;
    };

    // (Those marked in line here are defined in DayFinder.cpp, the one file that calls them,
    // and kept in the finder's inner loops.)
    static inline Sample sampleOf(double x);
    static inline Part partOf(const Sample& a, const Sample& b);
    static inline Part natalPart(double longitude);

    // The events of pair (i, j) in the hours its screens leave open, and point i's own in the
    // first pair that reaches an hour.
    [[gnu::always_inline]] inline void pair(int i, int j);
    // The hours (bit h: hour h) of the pair (i, j) that its screens leave open, for its
    // longitude aspects and for its parallels: the day's first, then its quarters'.
    [[gnu::always_inline]] inline std::pair<std::uint32_t, std::uint32_t> openHours(int i, int j, bool parallels);
    // The events of point i alone, hour by hour, for a point that has no partner.
    void alone(int i);
    [[gnu::always_inline]] inline void ownEvents(int i, int h, const Hour& v);
    // The hour of a pair from its first point's part a and its second's b (in transit-natal
    // mode the natal longitude's part): X the first's adjusted start, Y its end or the natal
    // longitude.
    [[gnu::always_inline]] inline Hour prepare(const Part& a, const Part& b) const;

    // Made on first use: sample h of point p's row of the station table (nullptr where it is
    // no number); the part of point p's hour h (from its samples h and h + 1; an hour with a
    // value that is no number is never prepared: its part stays empty); point p's ranges;
    // the natal partners point i can reach; the hours in which point i can report an event
    // of its own (an ingress where its range crosses the edge of a sign, a sign change of
    // declination where its range holds both signs, a station where its motion is not clear
    // of zero all day); whether point p is named "earth"; its name cut or padded to five.
    [[gnu::always_inline]] inline const Sample* sampleAt(int p, int h);
    [[gnu::always_inline]] inline const Part& hourPart(int p, int h);
    // Whether both samples of point p's hour h are numbers (its part is then valid).
    [[gnu::always_inline]] inline bool hourKnown(int p, int h) const;
    [[gnu::noinline]] Part makePart(int p, int h);
    [[gnu::always_inline]] inline const PointRanges& ranges(int p);
    const NatalReach& natalReach(int i);
    // The natal partners point i can reach in some quarter of the day, by aspect or parallel.
    std::uint64_t reachedPartners(int i);
    std::uint32_t ownHours(int i);
    [[gnu::always_inline]] inline bool isEarth(int p);

    // Adds the event of point i at time t of the day (of the day before: dayBefore).
    void add(EventTime t, int i, EventKind kind, int code, int partner = 0, bool dayBefore = false);

    // Point p's place at jd from the place lookup, in the pass's frame: its longitude, or
    // (second) its declination or latitude.
    [[gnu::always_inline]] inline std::optional<double> placeOf(double jd, int p, bool second) const;
    // placedMinute (MinuteSearches.h) in hour h of the day, for f of the places of point i
    // (and j > 0); nothing without a place lookup.
    template <class F> std::optional<double> placedMinuteOf(int h, int i, int j, bool second, const F& f) const;
    // Whether the pair in hand has listed the event of code k (1..17) at the instant M
    // minutes from the start of hour h, as placedMinute finds it; the instant is noted. The
    // single-precision samples of a slow pair can show one crossing in two neighbouring
    // hours (their difference is coarser than the pair's motion in an hour), whose searches
    // on the places then find the same instant: it is listed once.
    bool placedBefore(int k, int h, double M);

    // The events.
    void ingress(int i, int h, const Hour& v);
    void declinationSignChange(int i, int h);
    // The longitude aspects of the pair in hand in hour h, from the parts of its first point
    // (a) and its second (b; the natal longitude's in transit-natal mode).
    [[gnu::always_inline]] inline void longitudeAspect(int i, int j, int h, const Part& a, const Part& b);
    // The first ticked aspect of the hour of parts f (the faster) and s (the slower), by the
    // codes' order, and its straight-line minute: a same-place aspect where the faster
    // passes the slower, else a separation aspect whose angle the separation reaches; code 0
    // where none.
    [[gnu::always_inline]] inline std::pair<int, double> hourAspect(
        const Part& f, const Part& s, double fastSpeed, double slowSpeed) const;
    // Whether a ticked separation angle's whole degree lies from the whole degree of the
    // smaller of two separations to that of the larger: the screen before the separation
    // aspects' own tests.
    [[gnu::always_inline]] inline bool reachesSeparationDegree(double sep0, double sep1) const;
    // The parallels and contra-parallels of a pair without Earth.
    void parallel(int i, int j, int h);

    // The stations (DayStations.cpp).
    // The motion of point i at hour h of the day (0..24), looked up once.
    std::optional<double> motionAt(int i, int h);
    // The motions looked up at 24h, left for the next day's finder (its 0h): only those of
    // the transit points (bit p: point p) are looked up.
    void carryMotions(std::uint64_t transits);
    double motionChangeBound(int i) const;
    bool motionClearAllDay(int i);
    bool motionClearInHour(int i, int h);
    void station(int i, int h, const Hour& v);
    // A station of a point whose motion is not known, from the hour's longitudes.
    void stationOnLongitudes(int i, int h, const Hour& v);
    void motionStations(int i, int h, double m0, double m1);

    const DayInput& d_;
    const EventOptions& o_;
    std::array<std::int16_t, N + 1>& stationCount_;
    const LongitudeLookup& lookup_;
    const MotionLookup& motion_;
    const PlaceLookup& place_;
    const bool helio_;
    const bool transitTransit_;
    const std::optional<AspectScreen> screen_; // the pairs' screen, in transit-transit mode
    // The codes k of the longitude aspects ticked, in increasing order: the same-place
    // aspects (1..7) and the separation aspects (8..15), whose angles' whole degrees are
    // marked.
    std::array<int, 7> samePlaceCodes_ {};
    int samePlaceCodeCount_ = 0;
    std::array<int, 8> separationCodes_ {};
    int separationCodeCount_ = 0;
    std::array<bool, 181> separationDegrees_ {};
    std::array<bool, N + 1> ingressDone_ {}, signChangeDone_ {}, stationDone_ {};
    std::array<std::bitset<24>, N + 1> motionStationSeen_ {};
    // The hours in which each point's own events have been looked for (bit h, hour h).
    std::array<std::uint32_t, N + 1> pointHourSeen_ {};
    std::vector<std::pair<int, double>> pairPlaced_; // (code, instant) listed for the pair in hand

    // What is made on first use (above), and each point's motions at the hours of the day
    // and whether they stay clear of a station all day.
    LazyRows<std::optional<Sample>, 25, N + 1> samples_; // row p: point p's hours
    LazyRows<Part, 24, N + 1> parts_;
    LazyRows<std::optional<double>, 25, N + 1> motions_;
    LazyRows<PointRanges, N + 1> ranges_;
    LazyRows<NatalReach, N + 1> natalReaches_;
    LazyRows<std::uint32_t, N + 1> ownHours_;
    LazyRows<bool, N + 1> earth_, motionClear_;
    // The finder's own sorting of the natal partners where the day brings none.
    std::optional<NatalScreen> ownNatalScreen_;
    const double day_; // the day number of the day's date
    Events events_;
};

} // namespace aspectariancalc
