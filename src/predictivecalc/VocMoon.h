#pragma once
// The void-of-course Moon table: for a calendar year, every period from the Moon's last
// aspect to a counted body until it enters the next sign. The Moon (point 4) and the
// counted bodies are sampled every hour of universal time; within each hour the Moon's
// sign entry and its contacts are found by straight-line interpolation. Each event is one
// text line of fixed layout (the time order, the pairing and the report read it back by
// character position):
//   "  dd mmm yyyy  hh:mm  moon  090 satur"     an aspect (code, body cut to 5)
//   "  dd mmm yyyy  hh:mm  moon  leo ingress"   a sign entry
// The steps work on predictivecalc::VocMoon (PredictiveState.h).
#include "engine/ChartRequest.h"
#include "engine/Context.h"
#include "engine/EngineError.h"

#include <QString>
#include <functional>
#include <optional>

namespace predictivecalc {

// True when point p counts for the run: its natal or transit switch in the selection is
// on (the Moon itself is always sampled).
bool vocPointSelected(const QString& selection, int point);

// The day in hand: fills Day_Event_Lines from Station_Table (Moon, then each counted body
// hour by hour; the Moon's sign entry once, where the first counted body finds it).
void AnalyzeMoonAspectarian();
// Orders Day_Event_Lines by hour and minute (an exchange sort), the events of one minute by
// their unrounded minutes (Day_Event_Minutes, where it holds one per line), and appends
// them to Event_Lines.
void SortMoonAspectarian();

// "hh:mm" of an event found `minute` minutes after hour h (0..23): the minute rounded,
// halves upward; 60 is the next hour, but 23:59 at the end of the day.
QString vocEventTime(int hour, double minute);

// The report of Event_Lines: the heading for the year and zone ("  Sidereal" under it when
// the periods were found in a sidereal `zodiac`: the Moon's sign entries end them), then one
// line per period ("  dd mmm yyyy  hh:mm     dd mmm yyyy  hh:mm"), times in the zone (hours,
// positive west).
QString vocReportText(double year, double zone, const engine::Zodiac& zodiac = {});

// The window's choices for a run: the 30 and 150 degree aspects counted, Chiron counted,
// and the point selection (Geo_Opts as the run starts).
struct VocOptions {
    bool Include_30 = false, Include_150 = false, Include_Chiron = false;
    QString Selection;
};

// What a year's run gives: its report, or none where an instant's lookup was refused,
// with the message its caller shows then (where the instant lay outside the ephemeris).
struct VocYearReport {
    std::optional<QString> text;
    std::optional<engine::Error> refusal;
};

// The whole run for a year (31 December of the year before to 1 January of the year after)
// on the engine's position lookups through `context` in `zodiac`, with those options (kept
// in VocMoon for the steps). progress(k, last) is called before each day; when it returns
// true the run stops there, without a report. The run stops at the first refused instant.
// It shows nothing, and no chart's positions change.
VocYearReport vocYearReport(engine::Context& context, const engine::Zodiac& zodiac, double year, double zone,
    const VocOptions& options, const std::function<bool(int day, int lastDay)>& progress = {});

} // namespace predictivecalc
