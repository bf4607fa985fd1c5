// The day, pass and published event lists: the time order with the program's exchange
// sort, the pass across days, the pass letter of the published lines and their box text.
#include "FinderFixture.h"
#include "aspectariancalc/AspectarianCalcState.h"
#include "aspectariancalc/EventLists.h"

namespace {

using aspectariancalc::Event;
using aspectariancalc::EventKind;

constexpr double March5_2008 = 2454531; // the day number of 5 March 2008

// Points 1.. named by tags, point 40 "mars".
constexpr int Mars = 40;
aspectariancalc::PointNames tagNames()
{
    aspectariancalc::PointNames names {};
    int p = 1;
    for (const char* tag :
        { "late", "early", "A", "B", "C", "last", "first", "noon", "prior", "a", "b", "c", "h", "x" })
        names[std::size_t(p++)] = QString::fromLatin1(tag);
    names[Mars] = QStringLiteral("mars");
    return names;
}
const aspectariancalc::PointNames& names()
{
    static const aspectariancalc::PointNames n = tagNames();
    return n;
}

// A conjunction with Mars at "hh:mm" of a point named by its tag.
Event at(const char* time, const char* tag, double day = March5_2008, bool helio = false)
{
    int point = 1;
    while (names()[std::size_t(point)] != QLatin1String(tag))
        ++point;
    const int hour = (time[0] - '0') * 10 + (time[1] - '0'), minute = (time[3] - '0') * 10 + (time[4] - '0');
    return { .day = day,
        .hour = std::int8_t(hour),
        .minute = std::int8_t(minute),
        .point = std::int8_t(point),
        .partner = Mars,
        .kind = EventKind::Aspect,
        .code = 1,
        .helio = helio };
}

// The tags of events.
QStringList tags(const aspectariancalc::Events& events)
{
    QStringList out;
    for (const Event& e : events)
        out << names()[std::size_t(e.point)];
    return out;
}

class EventListsTest : public ::testing::Test {
protected:
    void day(aspectariancalc::Events events)
    {
        Lists.Day_Events = std::move(events);
        aspectariancalc::Sort_Day_Events(Lists);
    }
    // The published pass's box text.
    QString publish(int helioPass)
    {
        const aspectariancalc::EventText text(names());
        aspectariancalc::publishPass(Lists, helioPass, &text);
        return aspectariancalc::eventBoxText(helioPass == 0 ? Lists.Geo_Event_Lines : Lists.Helio_Event_Lines);
    }

    aspectariancalc::EventListState Lists;
};

} // namespace

TEST_F(EventListsTest, ADaysEventsGoInTimeOrderWithTheExchangeSortDecidingEqualTimes)
{
    struct Case {
        aspectariancalc::Events in;
        QStringList order;
    };
    const Case cases[] {
        { { at("14:05", "late"), at("09:30", "early") }, { "early", "late" } },
        // Equal times never swap with each other directly, but through a third event.
        { { at("10:00", "A"), at("10:00", "B"), at("08:00", "C") }, { "C", "B", "A" } },
        { { at("10:00", "A"), at("10:00", "B"), at("10:00", "C") }, { "A", "B", "C" } },
        { { at("23:59", "last"), at("00:00", "first"), at("12:30", "noon"), at("12:05", "prior") },
            { "first", "prior", "noon", "last" } },
        { {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tags(c.in).join(u'|').toStdString());
        aspectariancalc::Events events = c.in;
        aspectariancalc::sortEventsByTime(events);
        EXPECT_EQ(tags(events), c.order);
    }
}

TEST_F(EventListsTest, APassCollectsTheSortedDaysAndPublishesThemUnderItsLetter)
{
    aspectariancalc::startPass(Lists);
    Lists.Helio_Pass = 0;
    day({ at("14:05", "b"), at("09:30", "a") });
    // The next day's early events come after all of the day before.
    day({ at("00:10", "c", March5_2008 + 1) });
    EXPECT_EQ(tags(Lists.Pass_Events), QStringList({ "a", "b", "c" }));
    EXPECT_EQ(Lists.Day_Events.size(), 1u) << "the day list keeps the day in hand";

    EXPECT_EQ(publish(0),
        QStringLiteral("g 05 Mar 2008  09:30  a     000 mars \r\n"
                       "g 05 Mar 2008  14:05  b     000 mars \r\n"
                       "g 06 Mar 2008  00:10  c     000 mars \r\n"));
    EXPECT_EQ(Lists.Geo_Event_Count, 3);
    EXPECT_EQ(Lists.Geo_Event_Lines.size(), 4);
    EXPECT_EQ(Lists.Geo_Event_Lines[0], QString());
    EXPECT_EQ(tags(Lists.Geo_Events), QStringList({ "a", "b", "c" }));

    // The heliocentric pass starts afresh and publishes beside the geocentric one.
    aspectariancalc::startPass(Lists);
    Lists.Helio_Pass = 1;
    day({ at("11:11", "h", March5_2008, true) });
    EXPECT_EQ(publish(1), QStringLiteral("h 05 Mar 2008  11:11  h     000 mars \r\n"));
    EXPECT_EQ(Lists.Helio_Event_Count, 1);
    EXPECT_EQ(Lists.Geo_Event_Count, 3);

    // Published without lines (a research record's run): the events alone.
    aspectariancalc::clearPublishedLists(Lists);
    aspectariancalc::publishPass(Lists, 1, nullptr);
    EXPECT_EQ(tags(Lists.Helio_Events), QStringList({ "h" }));
    EXPECT_EQ(Lists.Helio_Event_Lines, QStringList(1));
    EXPECT_EQ(Lists.Helio_Event_Count, 0);
}

TEST_F(EventListsTest, AnEmptyPassPublishesAnEmptyBoxAndOnlySlotZero)
{
    Lists.Helio_Event_Lines = QStringList({ QString(), QStringLiteral("old line") });
    Lists.Helio_Event_Count = 1;
    aspectariancalc::startPass(Lists);
    Lists.Helio_Pass = 1;
    day({});
    EXPECT_EQ(publish(1), QString());
    EXPECT_EQ(Lists.Helio_Event_Count, 0);
    EXPECT_EQ(Lists.Helio_Event_Lines, QStringList(1));
}

TEST_F(EventListsTest, PassesHoldFarMoreThanSixteenBitsOfLines)
{
    aspectariancalc::startPass(Lists);
    const aspectariancalc::Events oneDay(20, at("12:00", "x"));
    for (int d = 0; d < 2000; ++d)
        day(oneDay);
    EXPECT_EQ(Lists.Pass_Events.size(), 40000u);
    const QString box = publish(0);
    EXPECT_EQ(Lists.Geo_Event_Count, 40000);
    EXPECT_EQ(box.size(), 40000 * (QStringLiteral("g 05 Mar 2008  12:00  x     000 mars ").size() + 2));
    EXPECT_TRUE(box.endsWith(QLatin1String(" \r\n")));
}
