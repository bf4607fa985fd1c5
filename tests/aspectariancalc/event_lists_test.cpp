// The day, pass and published event lists: the time order with the program's exchange
// sort, the pass letter, the pass list across days and the published lists and box text.
#include "FinderFixture.h"
#include "aspectariancalc/AspectarianCalcState.h"
#include "aspectariancalc/EventLists.h"

namespace {

// An event line at a time with a tag in place of the first name.
QString at(const char* time, const char* tag, const char* date = "05 Mar 2008")
{
    return QStringLiteral("  %1  %2  %3 000 mars ")
        .arg(QLatin1String(date), QLatin1String(time), QString::fromLatin1(tag).leftJustified(5));
}

// The tags of a list of lines (characters 23-27, trimmed), slot 0 included when asked.
QStringList tags(const QStringList& lines, qsizetype from = 0)
{
    QStringList out;
    for (qsizetype k = from; k < lines.size(); ++k)
        out << lines[k].mid(22, 5).trimmed();
    return out;
}

class EventListsTest : public ::testing::Test {
protected:
    void day(QStringList lines)
    {
        Lists.Day_Event_Lines = std::move(lines);
        Lists.Day_Event_Count = int(Lists.Day_Event_Lines.size());
        aspectariancalc::Sort_Day_Events(Lists);
    }
    // The published pass's box text.
    QString publish(int helioPass)
    {
        aspectariancalc::publishPass(Lists, helioPass);
        return aspectariancalc::eventBoxText(helioPass == 0 ? Lists.Geo_Event_Lines : Lists.Helio_Event_Lines);
    }

    aspectariancalc::EventListState Lists;
};

} // namespace

TEST_F(EventListsTest, ADaysLinesGoInTimeOrderWithTheExchangeSortDecidingEqualTimes)
{
    struct Case {
        QStringList in;
        QStringList order;
    };
    const Case cases[] {
        { { at("14:05", "late"), at("09:30", "early") }, { "early", "late" } },
        // Equal times never swap with each other directly, but through a third line.
        { { at("10:00", "A"), at("10:00", "B"), at("08:00", "C") }, { "C", "B", "A" } },
        { { at("10:00", "A"), at("10:00", "B"), at("10:00", "C") }, { "A", "B", "C" } },
        { { at("23:59", "last"), at("00:00", "first"), at("12:30", "noon"), at("12:05", "prior") },
            { "first", "prior", "noon", "last" } },
        { {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.join(u'|').toStdString());
        QStringList lines = c.in;
        aspectariancalc::sortEventLinesByTime(lines);
        EXPECT_EQ(tags(lines), c.order);
    }
}

TEST_F(EventListsTest, APassCollectsTheSortedDaysUnderItsLetter)
{
    aspectariancalc::startPass(Lists);
    Lists.Helio_Pass = 0;
    day({ at("14:05", "b"), QStringLiteral("x") + at("09:30", "a").mid(1) });
    // The next day's early lines come after all of the day before.
    day({ at("00:10", "c", "06 Mar 2008") });
    ASSERT_EQ(Lists.Event_Line_Count, 4);
    EXPECT_EQ(Lists.Event_Lines[0], QString());
    EXPECT_EQ(tags(Lists.Event_Lines, 1), QStringList({ "a", "b", "c" }));
    for (qsizetype k = 1; k < Lists.Event_Lines.size(); ++k)
        EXPECT_TRUE(Lists.Event_Lines[k].startsWith(QLatin1String("g "))) << Lists.Event_Lines[k].toStdString();
    EXPECT_EQ(Lists.Day_Event_Count, 1) << "the day list keeps the day in hand";

    EXPECT_EQ(publish(0),
        QStringLiteral("g 05 Mar 2008  09:30  a     000 mars \r\n"
                       "g 05 Mar 2008  14:05  b     000 mars \r\n"
                       "g 06 Mar 2008  00:10  c     000 mars \r\n"));
    EXPECT_EQ(Lists.Geo_Event_Count, 3);
    EXPECT_EQ(Lists.Geo_Event_Lines.size(), 4);
    EXPECT_EQ(Lists.Geo_Event_Lines[0], QString());
    EXPECT_EQ(Lists.Geo_Event_Lines[3].left(13), QStringLiteral("g 06 Mar 2008"));

    // The heliocentric pass starts afresh and publishes beside the geocentric one.
    aspectariancalc::startPass(Lists);
    Lists.Helio_Pass = 1;
    day({ QStringLiteral("g") + at("11:11", "h").mid(1) });
    EXPECT_EQ(publish(1), QStringLiteral("h 05 Mar 2008  11:11  h     000 mars \r\n"));
    EXPECT_EQ(Lists.Helio_Event_Count, 1);
    EXPECT_EQ(Lists.Geo_Event_Count, 3);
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
    const QStringList oneDay(20, at("12:00", "x"));
    for (int d = 0; d < 2000; ++d)
        day(oneDay);
    EXPECT_EQ(Lists.Event_Line_Count, 40001);
    const QString box = publish(0);
    EXPECT_EQ(Lists.Geo_Event_Count, 40000);
    EXPECT_EQ(box.size(), 40000 * (at("12:00", "x").size() + 2));
    EXPECT_TRUE(box.endsWith(QLatin1String(" \r\n")));
}
