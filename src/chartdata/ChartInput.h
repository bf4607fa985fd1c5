#pragma once
// The bridge between InputD's fields and the chart computation: the request InputD's
// fields make and its two chart readers, the four present-moment setters, the
// natal-to-transit copy and the chart header lines of the wheels. None of them recomputes
// the chart.
#include "chartdata/CurrentChart.h"
#include "chartfiles/ChartFileFormat.h"
#include "engine/ChartRequest.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace chartdata {

// The present moment as every "Now" reads it (the system clock, or Clock.now in tests).
QDateTime presentMoment();

// The request InputD's fields make now: both charts (Get_Natal_Input, Get_Transit_Input),
// the orbs, harmonics and lens number as typed, the check boxes "Exact", "Helio" and
// "Applying only", and the point selection Geo_Opts. Reading it changes nothing.
engine::ChartRequest chartRequest();

// The name of a result found in `zodiac` (a return, a solar arc) into InputD's natal
// (transit false) or transit name field: `base`, " - " and `what`, with "Sidereal " before
// `what` when the zodiac is sidereal ("Ada - Sidereal solar return": a sidereal return is
// another moment than the tropical one). A base that is such a name itself (the solar arc
// of a return's chart) keeps its results. The field is then followed by followZodiacInNames.
void writeModeName(bool transit, const QString& base, const QString& what, const engine::Zodiac& zodiac);

// The same for a result that no zodiac changes (the progression): `base`, " - " and `what`,
// never "Sidereal" before `what`; a base made so for a result found sidereally keeps
// following the zodiac ("Ada - Sidereal solar return - progressed", then "Ada - solar
// return - progressed" once the chart is tropical).
void writeModeName(bool transit, const QString& base, const QString& what);

// Names written by writeModeName as a chart computed in `zodiac` is to show them, so that a
// name never says a zodiac its chart is not in: "Sidereal" only while a result found
// sidereally is computed sidereally ("Ada - solar return" once the sidereal window has
// closed, "Ada - Sidereal solar return" again when it computes sidereally). A field whose
// name has changed since keeps it and is followed no more. True when a field changed.
bool followZodiacInNames(const engine::Zodiac& zodiac);

// InputD's natal (transit) fields as a chart moment. Numbers are the leading numbers of
// the texts (0 when none).
engine::ChartMoment Get_Natal_Input();
engine::ChartMoment Get_Transit_Input();

// A chart's fields, as the chart file and InputD hold them, as a chart moment (what
// Get_Natal_Input reads from the same fields), its date text in the program's date order or
// in `dayMonthOrder` (0 the month first, 1 the day first).
engine::ChartMoment momentOf(const chartfiles::ChartFileChart& fields);
engine::ChartMoment momentOf(const chartfiles::ChartFileChart& fields, int dayMonthOrder);

// The request of `fields` with the rest (orbs, harmonics, lens, switches, selection) as
// InputD holds it now.
engine::ChartRequest chartRequest(const chartfiles::ChartFileChart& natal, const chartfiles::ChartFileChart& transit);

// The present moment into InputD. Set_Natal_Now / Set_Transit_Now also write the default
// zone and place of the options number file; the natal ones name the chart "Now". The
// date and time are the present moment in the zone the chart's zone box then holds
// (momentInZone), so the chart is of this moment whatever zone the computer keeps. The
// hour is written 0..23 and shown in 12-hour form by the hour rule; A.M./P.M. comes from
// the hour (12 and above is P.M.); no text goes through the locale.
void Set_Natal_Now();
void Set_Transit_Now();
void Set_Natal_Time_Now();
void Set_Transit_Time_Now();

// The clock date and time at `moment` in the zone zoneText gives (hours, positive west of
// Greenwich, as typed in a zone box); `moment` itself (the computer's clock time) when the
// text gives no zone within 24 hours.
QDateTime momentInZone(const QDateTime& moment, const QString& zoneText);

// Natal hour, minute, zone and coordinates with their option buttons into the transit
// fields (not the date, name or place).
void Copy_Natal_Time_Place_To_Transit();
// The same without the clock: natal zone and coordinates with their hemisphere buttons.
void Copy_Natal_Place_To_Transit();

// The header lines (0..7) of the current chart's natal input: name, "dd mmm yyyy", time
// with A.M./P.M. and zone, longitude, latitude; lines 0, 6 and 7 empty.
QStringList chartHeaderLines();
// chartdata::session().Current.ChartRun.Chart_Header_Lines = chartHeaderLines().
void Set_Chart_Header_Lines();

} // namespace chartdata
