/*
 * Events are copied, not moved, from the day list to the pass list and on to a published list, so
 * startPass must run before each pass or the earlier pass's events are published again.
 */
#include "aspectariancalc/EventLists.h"

#include <utility>

namespace aspectariancalc {

void startPass(EventListState& lists)
{
    lists.Pass_Events.clear();
}

void Sort_Day_Events(EventListState& l)
{
    sortEventsByTime(l.Day_Events);
    // The day list is not emptied here; a second call without refilling it would append the same
    // events twice.
    l.Pass_Events.insert(l.Pass_Events.end(), l.Day_Events.begin(), l.Day_Events.end());
}

QString eventBoxText(const QStringList& lines, qsizetype from)
{
    qsizetype size = 0;
    // Skipped empty lines still count two, so the reservation may be slightly large but never
    // short.
    for (qsizetype k = from; k < lines.size(); ++k)
        size += lines[k].size() + 2;
    QString text;
    text.reserve(size);
    for (qsizetype k = from; k < lines.size(); ++k) {
        if (lines[k].isEmpty())
            continue;
        text += lines[k];
        text += QLatin1String("\r\n");
    }
    return text;
}

void publishPass(EventListState& l, int helioPass, const EventText* text)
{
    (helioPass == 0 ? l.Geo_Events : l.Helio_Events) = l.Pass_Events;
    if (!text)
        return;
    QStringList published(1);
    published.reserve(qsizetype(l.Pass_Events.size()) + 1);
    for (const Event& e : l.Pass_Events)
        published << text->passLine(e);
    // Slot 0 is not counted: three events give four entries and a count of 3.
    const auto count = std::int32_t(published.size() - 1);
    if (helioPass == 0) {
        l.Geo_Event_Lines = std::move(published);
        l.Geo_Event_Count = count;
    } else {
        l.Helio_Event_Lines = std::move(published);
        l.Helio_Event_Count = count;
    }
}

void clearPublishedLists(EventListState& l)
{
    l.Geo_Events.clear();
    l.Helio_Events.clear();
    l.Geo_Event_Lines = QStringList(1);
    l.Geo_Event_Count = 0;
    l.Helio_Event_Lines = QStringList(1);
    l.Helio_Event_Count = 0;
}

} // namespace aspectariancalc
