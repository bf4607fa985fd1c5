#pragma once
// The three lists an aspectarian run passes its event lines through (EventListState): the
// day in hand, the pass in hand and the published result of each pass. A day's lines are
// ordered by their time, marked with the pass letter ("g" geocentric, "h" heliocentric)
// and appended to the pass; a finished pass becomes Geo_Event_Lines or Helio_Event_Lines,
// whose box text eventBoxText gives.
#include "aspectariancalc/AspectarianCalcState.h"

#include <QString>
#include <QStringList>

namespace aspectariancalc {

// Starting a pass: the pass list is emptied (slot 0 stays, empty).
void startPass(EventListState& lists);

// Orders lists.Day_Event_Lines by the hour (characters 16-17) and then the minute
// (characters 19-20) with the program's exchange sort, which decides the order of lines of
// equal time, writes the pass letter of lists.Helio_Pass over character 1 and appends the
// lines to the pass list. The day list keeps the sorted lines, lettered.
void Sort_Day_Events(EventListState& lists);

// The exchange sort of Sort_Day_Events on any list of event lines.
void sortEventLinesByTime(QStringList& lines);

// Publishes the pass in hand as the geocentric (helioPass 0) or heliocentric result:
// Geo_Event_Lines / Helio_Event_Lines and their count.
void publishPass(EventListState& lists, int helioPass);

// The lines of a list from index `from` (empty entries skipped), each followed by CR LF:
// the text of a pass's result box from its published list.
QString eventBoxText(const QStringList& lines, qsizetype from = 1);

// Empties Geo_Event_Lines and Helio_Event_Lines (slot 0 stays).
void clearPublishedLists(EventListState& lists);

} // namespace aspectariancalc
