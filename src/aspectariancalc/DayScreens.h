#pragma once
// The day screens of the aspectarian's event finder: where a point goes in a day (its
// ranges, from its hourly samples or from bounds on its motion) and which aspects and
// parallels such a range can reach, so that the finder looks at a pair's hours, or a
// transit-natal partner's, only where the day or its quarter leaves one open. A screen
// clears only what the hourly tests could not find: the lines stay those found without it.
#include "core/AppState.h"

#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace aspectariancalc {

// One value per point, slot 0 unused.
using PointValues = std::array<double, core::Num_Points + 1>;

// Box indexes of chkAspects (code k of Aspect_Angle_Codes is box k - 1).
inline constexpr int Aspect_Box_Count = 17;
inline constexpr int Parallel_Box = 15;
inline constexpr int Contra_Parallel_Box = 16;

// The choices of the aspectarian window the finder reads; the defaults are the window's
// state at load (transit-transit, major aspects with "par" and "c.p").
struct EventOptions {
    bool Transit_Natal = false; // optTT_TN(1) selected
    bool chkLongitudeAspects = true;
    bool chkDeclLatAspects = true;
    bool chkChangeDirection = false;
    bool chkChangeSign = false;
    bool chkChangeNS_SN = false;
    std::array<bool, Aspect_Box_Count> chkAspects = majorAspects();

    // "Set major aspects": 000 090 120 150 180 par c.p.
    static constexpr std::array<bool, Aspect_Box_Count> majorAspects()
    {
        std::array<bool, Aspect_Box_Count> on {};
        for (int k : { 0, 3, 4, 5, 6, Parallel_Box, Contra_Parallel_Box })
            on[k] = true;
        return on;
    }
};

// Angles of the separation aspects k = 8..15; 360/11 and 360/7 in single precision.
inline constexpr std::array<double, 16> Separation_Angles { 0, 0, 0, 0, 0, 0, 0, 0, 72, 144, 45, 135, 36, 40,
    double(360.0f / 11.0f), double(360.0f / 7.0f) };

// Far beyond the rounding of any comparison in the hourly screens (values below 10^5).
inline constexpr double Bound_Margin = 1e-6;

// Points never taken in a pass: the angles and point 20 always, Earth geocentrically, the
// Sun, the Moon and the Node heliocentrically.
inline bool excludedFromPass(int p, bool helio)
{
    return core::isAnglePoint(p) || core::noPositionIn(p, helio);
}
// Whether a selection ("1" for each point chosen, point 1 first) chooses point p.
inline bool chosenIn(const QString& selection, int p)
{
    return p - 1 < selection.size() && selection.at(p - 1) == QLatin1Char('1');
}

// The points of a selection that a pass takes (bit p: point p).
std::uint64_t passPointBits(const QString& selection, bool helio);

// A longitude from the tables brought into 0 up to 360 (a value of exactly 360 counts as
// 0, so no sign 13 is ever named).
inline double tableLongitude(double v)
{
    if (v >= 360 || v < 0) {
        v = std::fmod(v, 360.0);
        if (v < 0)
            v += 360;
        if (v >= 360)
            v = 0;
    }
    return v;
}

// Where a point goes in a day: its longitudes, unwrapped, within [low, low + width], and
// its declinations (latitudes) within [low2, high2], their magnitudes within [absLow2,
// absHigh2]. Each part holds only where its known flag is set.
struct DayRange {
    bool longitudeKnown = false, secondKnown = false;
    double low = 0, width = 0;
    double low2 = 0, high2 = 0, absLow2 = 0, absHigh2 = 0;
};

// Where a point goes over the day and its quarters (hours 0-6, 6-12, 12-18 and 18-24).
struct PointRanges {
    DayRange day;
    std::array<DayRange, 4> quarters;
};
inline constexpr int Quarter_Hours = 6;

// A point's ranges from its hourly samples (0h to 24h) of longitude and of declination
// (latitude): its longitudes are known only where every sample is a number and no hour
// moves the point by more than five degrees, each hour's straight line then running within
// the range.
PointRanges hourlyRanges(const std::array<double, 25>& longitudes, const std::array<double, 25>& seconds);

// True when a point that stays within r all day (its hourly samples and the straight lines
// between them) can make no longitude aspect, or no parallel or contra-parallel, with a
// natal longitude n or declination (latitude) d that the options ask for, in any hour: the
// transit-natal screen of a whole day.
bool aspectsCleared(const DayRange& r, double n, const EventOptions& o);
bool parallelsCleared(const DayRange& r, double d, const EventOptions& o);

// The transit-transit screen of a pair's parallels: true when two points within a and b
// all day (their samples and the straight lines between them) can make no parallel or
// contra-parallel that the options ask for.
bool pairParallelsCleared(const DayRange& a, const DayRange& b, const EventOptions& o);

// The longitude aspects that options ask for, sorted for the day screens: aspectsCleared
// made once for many ranges, and the transit-transit screen of a pair.
class AspectScreen {
public:
    explicit AspectScreen(const EventOptions& o);
    // aspectsCleared(r, n, o) for the options the screen was made from.
    bool clears(const DayRange& r, double n) const;
    // True when two points within a and b all day can make no longitude aspect that the
    // options ask for with each other, in any hour.
    bool clearsPair(const DayRange& a, const DayRange& b) const;

private:
    // The angles a of one kind as a and 360 - a, a turn below and above too, in increasing
    // order.
    struct Centres {
        std::array<double, 2 * 3 * 8> at;
        int count = 0;
    };
    // Whether some centre lies within margin of [from, from + width].
    static bool reaches(const Centres& c, double from, double width, double margin);
    bool on_;
    Centres samePlace_, separation_; // codes 1-7 (margin a degree), 8-15
};

// The natal partners of a transit-natal pass sorted for the day screens: every natal
// longitude plus and minus every angle ticked, and every natal declination (latitude) and
// its magnitude, so that one search tells which partners a range can reach. A partner is
// a natal point chosen in the selection and not left out of the pass (bit j: point j).
class NatalScreen {
public:
    NatalScreen(const PointValues& natalLong, const PointValues& natalDecl, const QString& selection, bool helio,
        const EventOptions& o);
    // The partners whose aspectsCleared(r, n, o) is false (their natal longitude n, within
    // 0 to 360, a number).
    std::uint64_t aspectPartners(const DayRange& r) const;
    // The partners whose parallelsCleared(r, d, o) is false (d their natal declination).
    std::uint64_t parallelPartners(const DayRange& r) const;
    // The partners whose natal longitude is no number.
    std::uint64_t unplaced() const { return unplaced_; }
    // Whether it sorts the angles and parallels that o asks for.
    bool sortsFor(const EventOptions& o) const;

private:
    // Places, each with its partner, in increasing order, and where the places of each whole
    // degree start among them: the first place of a range is then a step or two away.
    class Marks {
    public:
        void add(double at, std::uint64_t partner) { list_.push_back({ at, partner }); }
        void reserve(std::size_t count) { list_.reserve(count); }
        // Sorts the places added (every one a number); withTurns: places within 0 to 360, each
        // then taken a turn lower and higher too.
        void sort(bool withTurns);
        // The partners of the places within [from, to].
        std::uint64_t within(double from, double to) const;

    private:
        struct Mark {
            double at;
            std::uint64_t partner;
        };
        std::vector<Mark> list_;
        // degreeStart_[k]: the first place at or above firstDegree_ + k, for a range that
        // starts above indexedFrom_ (firstDegree_) and below indexedTo_ (the degree past the
        // last indexed); other ranges search.
        int firstDegree_ = 0;
        double indexedFrom_ = 0, indexedTo_ = 0;
        std::vector<std::uint32_t> degreeStart_;
    };
    EventOptions options_;
    AspectScreen aspects_;
    bool parallels_;
    std::uint64_t all_ = 0, unplaced_ = 0, undeclined_ = 0;
    PointValues natal_ {};
    // The natal longitudes plus and minus each angle, a turn lower and higher too; the
    // declinations; their magnitudes.
    Marks longitudes_, declinations_, magnitudes_;
};

} // namespace aspectariancalc
