#pragma once
// The aspectarian run over a date range, without its window: reading and checking the
// range, the geocentric and then the heliocentric pass day by day (25 hourly lookups of
// every chosen body, the event finder, the day's lines sorted into the pass) and the
// publishing of each pass. The window (VeskAspectarian) supplies the date boxes, the
// options, the progress display, the yields and the stop request through RunCalls.
#include "aspectariancalc/EventFinder.h"
#include "platform/Message.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace aspectariancalc {

enum class RunStatus {
    Completed,
    Stopped, // the user stopped it; the days done so far are published
    InvalidStartDate, // nothing ran; the start day box is to show dayBoxValue
    InvalidEndDate, // nothing ran; the end day box is to show dayBoxValue
    OutsideEphemeris, // a sample lay outside the ephemeris (unsaid: the caller says it); the pass in hand is not
                      // published
};

// The six date boxes as typed: month, day, year of the start and of the end.
struct RangeBoxes {
    QString Month, Day, Year, DiurnalMonth, DiurnalDay, DiurnalYear;
};

struct RangeCheck {
    RunStatus status = RunStatus::Completed;
    int dayBoxValue = 0; // the month's length for the day box of an invalid date
    bool endRaised = false; // the end date typed lies before the start date (and was raised)
};

// What a run over a range whose end was raised says before it starts: "The end date lies
// before the start date: only " and the day searched (Range_Start_Text) or the days from
// Range_Start_Text to Range_End_Text, " searched." (exclamation, "Dates reversed").
platform::Message endBeforeStartNotice();

// Reads the boxes (leading number, whole, halves to even) into aspectariancalc::Range, raises
// an end date before the start (an earlier year to the start year; then, in the start
// year, a month not after the start month to the start month and a day before the start
// day to the start day), writes the texts and digit texts in the program's date order,
// and checks both dates. A box holding a number beyond 16 bits is an invalid date. With
// both dates valid, endRaised tells whether the end was raised.
RangeCheck Read_Range(const RangeBoxes& boxes);

// The direction flag of a point whose geocentric longitude went from `earlier` to `later`
// in an hour: 0 (retrograde) when it moved back by less than a degree or forward by more
// than 358 (back across 0 Aries), else 1 (direct; no motion counts as direct).
std::int16_t directionOfMotion(double earlier, double later);

// The direction flags (engine::Stations.Station_Count) of every point at the start
// instant JD, from the motion over the hour before. When the hour before lies outside the
// ephemeris, the hour after the start is used.
void Set_Start_Directions(double JD);

// What the run asks of its caller; an empty call does nothing (options: the defaults).
struct RunCalls {
    std::function<EventOptions()> options; // read before each day
    std::function<void(std::int32_t day, std::int32_t total)> dayStarts; // day from 1, each pass
    std::function<void()> yield; // before the first day, then once a day
    std::function<bool()> stopRequested; // asked after each day
    std::function<void()> stopped; // once, when a stop ends a pass
    std::function<void(int helioPass, const QString& boxText)> published;
};

// Both passes over aspectariancalc::Range (Read_Range first) for the points chosen in
// aspectariancalc::Selection. The published lists are emptied first, so a run that fails
// leaves no lines of an earlier run. After a stop in the geocentric pass the heliocentric
// pass runs no day and publishes an empty list.
RunStatus Run_Aspectarian_Passes(const RunCalls& calls);

// Empties Geo_Event_Lines and Helio_Event_Lines (slot 0 stays).
void clearPublishedLists();

// True while a run is in progress (one run at a time).
bool aspectarianRunning();

} // namespace aspectariancalc
