#pragma once
// The lists an aspectarian run passes its events through (EventListState): the day in
// hand, the pass in hand and the published result of each pass. A day's events are ordered
// by their time and appended to the pass; a finished pass becomes Geo_Events or
// Helio_Events and, where lines are written, Geo_Event_Lines or Helio_Event_Lines, whose
// box text eventBoxText gives.
#include "aspectariancalc/AspectarianCalcState.h"

#include <QString>
#include <QStringList>

namespace aspectariancalc {

// Starting a pass: the pass list is emptied.
void startPass(EventListState& lists);

// Orders lists.Day_Events by their time (sortEventsByTime: the program's exchange sort,
// which decides the order of events of equal time) and appends them to the pass list. The
// day list keeps the sorted events.
void Sort_Day_Events(EventListState& lists);

// Publishes the pass in hand as the geocentric (helioPass 0) or heliocentric result: its
// events (Geo_Events / Helio_Events) and, with `text`, its lines, each with its pass
// letter (Geo_Event_Lines / Helio_Event_Lines at 1..count, slot 0 empty) and their count.
void publishPass(EventListState& lists, int helioPass, const EventText* text);

// The lines of a list from index `from` (empty entries skipped), each followed by CR LF:
// the text of a pass's result box from its published list.
QString eventBoxText(const QStringList& lines, qsizetype from = 1);

// Empties the published lists: their events, their lines (slot 0 stays) and counts.
void clearPublishedLists(EventListState& lists);

} // namespace aspectariancalc
