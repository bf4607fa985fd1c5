#pragma once
// The aspectarian run over a date range, without its window: reading and checking the
// range, the geocentric and then the heliocentric pass day by day (25 hourly lookups of
// every chosen body, the event finder, the day's lines sorted into the pass) and the
// publishing of each pass. A run computes from one request value (the selection, the
// range, the event options and the natal chart) in a state value its caller owns; the
// caller (VeskAspectarian's run, a research run's record) supplies the progress display,
// the yields and the stop request through RunCalls.
#include "aspectariancalc/AspectarianCalcState.h"
#include "aspectariancalc/EventFinder.h"
#include "engine/ChartComputation.h"
#include "platform/Message.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class Context;
struct ChartResults;
struct PointPositions;
} // namespace engine

namespace aspectariancalc {

enum class RunStatus {
    Completed,
    Stopped, // the user stopped it; the days done so far are published
    InvalidStartDate, // nothing ran; the start day box is to show dayBoxValue
    InvalidEndDate, // nothing ran; the end day box is to show dayBoxValue
    OutsideEphemeris, // a sample lay outside the ephemeris (unsaid: the caller says it); the pass in hand is not
                      // published
    TablesMissing, // nothing ran: no ephemeris table file is loaded (engine::tablesMissingError, said by the window)
};

// The six date boxes as typed: month, day, year of the start and of the end.
struct RangeBoxes {
    QString Month, Day, Year, DiurnalMonth, DiurnalDay, DiurnalYear;
};

struct RangeCheck {
    RunStatus status = RunStatus::Completed;
    int dayBoxValue = 0; // the month's length for the day box of an invalid date
    RangeValues range; // the values read (the day count and start JD only when Completed)
    bool endRaised = false; // the end date typed lies before the start date (and was raised)
};

// What a run over a range whose end was raised says before it starts: "The end date lies
// before the start date: only " and the day searched (Range_Start_Text) or the days from
// Range_Start_Text to Range_End_Text, " searched." (exclamation, "Dates reversed").
platform::Message endBeforeStartNotice(const RangeValues& range);

// Reads the boxes (leading number, whole, halves to even) into a range, raises an end date
// before the start (an earlier year to the start year; then, in the start year, a month
// not after the start month to the start month and a day before the start day to the
// start day), writes the texts and digit texts in the date order Day_Month_Order (0 the
// month first, 1 the day first: the program's, core::Run.Day_Month_Order, or the one a
// research run took when it started), and checks both dates. A box holding a number beyond
// 16 bits is an invalid date. With both dates valid, endRaised tells whether the end was
// raised.
RangeCheck Read_Range(const RangeBoxes& boxes, int Day_Month_Order);

// The boxes of a range's start and end values (an end before the start raised to it).
RangeBoxes rangeBoxesOf(const RangeValues& range);

// The direction flag of a point whose geocentric longitude went from `earlier` to `later`
// in an hour: 0 (retrograde) when it moved back by less than a degree or forward by more
// than 358 (back across 0 Aries), else 1 (direct; no motion counts as direct).
std::int16_t directionOfMotion(double earlier, double later);

// The direction flags of every point (1 direct, 0 retrograde; slot 0 unused).
using DirectionFlags = std::array<std::int16_t, core::Num_Points + 1>;

// The direction flags of every point at the start instant JD, from the motion over the
// hour before, into Station_Count. When the hour before lies outside the ephemeris, the
// hour after the start is used; when JD itself does, the flags stay as they were. The
// longitudes are looked up in `context` and `zodiac`, into `positions`.
void Set_Start_Directions(engine::Context& context, const engine::Zodiac& zodiac, double JD,
    DirectionFlags& Station_Count, engine::PointPositions& positions);

// How the engine's precise places (engine::Coordinate_At's PrecisePlace) of points 1-17 bend, in
// the geocentric or the heliocentric frame, as measured on the tables
// (engine/EphemerisBounds.h): the bounds the run gives the event finder for its minute
// searches on the places.
PlaceChangeBounds enginePlaceBends(bool helio);

// The values of the chosen points at one instant (slot 0 unused): their longitudes, and their
// declinations (heliocentrically their latitudes).
struct PointValuesAt {
    std::array<double, core::Num_Points + 1> longitude {}, second {};
};

// Where point p can be during a day (or the part `days` of one) whose samples at its start
// and end are a and b, given the bounds measured on the tables (engine/EphemerisBounds.h): a
// body that moves at most V degrees a day and goes D degrees between the ends of the day
// strays at most (V - |D|) / 2 beyond them. Where `bends` knows how fast the coordinate's
// motion can change (c degrees a day per day, and the step s at each seam, at most one an
// hour), it also strays at most c days^2 / 8 plus the seams' steps from the straight line
// between the ends: the nearer of the two holds. Unknown where no bound is kept, a value
// is no number or missing, or the ends lie farther apart than the bound allows. The
// transit-natal screen clears a point's day, or a quarter of it, by this range.
DayRange boundedDayRange(int p, bool helio, const PointValuesAt& a, const PointValuesAt& b, double days = 1,
    const PlaceChangeBounds* bends = nullptr);

// The natal chart the transit-natal screen and events are found against (slot 0 unused),
// and the points it has in each centre: a natal body the chart has no place of has no
// events, whatever its slot holds.
struct NatalPlaces {
    PointValues Natal_Geo_Long {}, Natal_Geo_Decl {}, Natal_Helio_Long {}, Natal_Helio_Lat {};
    engine::PointMask Geo_Placed = engine::everyPoint(), Helio_Placed = engine::everyPoint();
};
// The natal places of a computed chart: the points its computation computed (`computed`,
// engine::ChartOutcome); without it, every slot (a chart computed with every point read).
NatalPlaces natalPlacesOf(const engine::ChartResults& chart, const engine::ComputedPoints& computed);
NatalPlaces natalPlacesOf(const engine::ChartResults& chart);

// The natal bodies of `selection` (laid out as AspectarianSelection's) that `natal` has in
// the geocentric or heliocentric pass: the others are left out of the pass.
QString placedNatalSelection(const QString& selection, const NatalPlaces& natal, bool helio);
// The natal bodies of `selection` that a pass would pair and `natal` has no place of, in
// point order.
QList<int> unplacedNatalPoints(const QString& selection, const NatalPlaces& natal);

// The transit bodies of `selection` (laid out as AspectarianSelection's) whose places the
// geocentric or heliocentric pass over `range` can look up: an extra body whose day files
// were not read for a day the pass reads (engine::dayFilesHold: missing, short or
// unreadable files, whose days read 0) is left out of the pass, which then finds no event
// of it, rather than events of a body standing at 0 Aries.
QString placedTransitSelection(const QString& selection, const RangeValues& range, bool helio);
// The transit bodies of `selection` that a pass would look up and placedTransitSelection
// leaves out of the geocentric or the heliocentric pass over `range`, in point order.
QList<int> unplacedTransitPoints(const QString& selection, const RangeValues& range);
// What a run says of them: "No events for transiting amor, toro: not computed for these
// dates" (the points' names as `names` gives them).
QString unplacedTransitLine(const QList<int>& points, const PointNames& names);

// Everything a run over a range computes from, built once by its caller.
struct AspectarianRequest {
    // The transit and natal bodies, as AspectarianSelection holds them.
    QString Transit_Selection = QString(core::Num_Points, QLatin1Char('0'));
    QString Natal_Selection = QString(core::Num_Points, QLatin1Char('0'));
    RangeValues Range; // a range Read_Range found valid
    EventOptions Options;
    NatalPlaces Natal;
    // The zodiac of the lookups, that of the natal places: the current chart's
    // (ChartRun.Chart_Zodiac), or a research record's.
    engine::Zodiac Zodiac;
    // The points' names as the lines give them: core::Tables.Planet_Names as the window's run
    // starts, or as a research run took them when it started.
    PointNames Planet_Names {};
    // The published passes are written as lines too (EventListState); a research record
    // reads their events alone.
    bool eventLines = true;
};

// What a run works in and leaves behind: the event lists (the published passes among
// them), the hour tables of the day in hand and the direction flags. Its owner passes it to
// each run; rows of the tables a run does not write keep what they held. Two runs at once
// need two states.
struct AspectarianRunState {
    EventListState Lists;
    // Station_Table / Station_Table_2 (point, hour 0..24): longitude and declination
    // (heliocentric: latitude) at the hours of the day in hand, row 0 the hour numbers.
    HourTable Station_Table {}, Station_Table_2 {};
    DirectionFlags Station_Count {}; // taken at the start, flipped at each station reported
    std::optional<double> Last_Day_JD; // 0h UT of the last day the last run started
};

// What a run asks of its caller; an empty call does nothing.
struct RunCalls {
    std::function<void(std::int32_t day, std::int32_t total)> dayStarts; // day from 1, each pass
    std::function<void(int helioPass)> passStarts; // before the first day of each pass
    std::function<void()> yield; // before the first day, then once a day
    std::function<bool()> stopRequested; // asked after each day
    std::function<void()> stopped; // once, when a stop ends a pass
    // When a pass is published; `boxText` is its result box's text (eventBoxText).
    std::function<void(int helioPass, const QString& boxText)> published;
    // The run's context and positions are its own: nothing else reads them while it runs
    // (the calls above neither). Its lookups' state is then settled only where the run
    // reads it and at the end of each pass, not each day; it ends the same.
    bool ownState = false;
};

// Both passes over the request's range for the points it chooses, in `state`, the run's
// lookups made in `context` and writing into `positions` (the caller's own). The published lists are emptied first, so
// a run that fails leaves no lines of an earlier run. After a stop in the geocentric pass
// the heliocentric pass runs no day and publishes an empty list.
RunStatus Run_Aspectarian_Passes(engine::Context& context, const AspectarianRequest& request,
    AspectarianRunState& state, engine::PointPositions& positions, const RunCalls& calls);

} // namespace aspectariancalc
