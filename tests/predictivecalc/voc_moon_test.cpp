// The void-of-course Moon table on hourly tables made up for each case: the day's
// events (sign entries, contacts, their minutes and aspect windows), the day sort, and the
// report's pairing and zone.
#include "predictivecalc/PredictiveCalcState.h"
#include "predictivecalc/VocMoon.h"
#include "tests/predictivecalc/PredictiveCalcFixture.h"

#include <cmath>

using namespace predictivecalc;
using predictive_test::natalSelection;

namespace {

constexpr int Sun = 1, Moon = 4, Mars = 5, Chiron = 12;

class VocDayTest : public predictive_test::PredictiveCalcTest {
protected:
    void SetUp() override
    {
        PredictiveCalcTest::SetUp();
        VocMoon.Date_Text = QStringLiteral("05 Mar 2024");
        VocMoon.Selection = natalSelection({ Sun, Moon });
    }
    // Point p at `start` degrees at hour 0, moving `perHour` degrees an hour.
    static void move(int p, double start, double perHour)
    {
        for (int h = 0; h <= 24; ++h) {
            double v = std::fmod(start + perHour * h, 360);
            VocMoon.Station_Table[p][h] = v < 0 ? v + 360 : v;
        }
    }
    static QStringList day()
    {
        AnalyzeMoonAspectarian();
        return VocMoon.Day_Event_Lines;
    }
};

} // namespace

TEST_F(VocDayTest, SignEntryAcrossAriesAndAContactWithItsAspect)
{
    move(Moon, 358.3, 0.5); // 359.8 at 3h, 0.3 at 4h
    move(Sun, 100, 0); // the Moon reaches 10 degrees of its sign at 23h24: a square
    EXPECT_EQ(
        day(), (QStringList { "  05 Mar 2024  03:24  moon  ari ingress", "  05 Mar 2024  23:24  moon  090 sun  " }));
    EXPECT_EQ(VocMoon.Day_Event_Count, 2);
}

TEST_F(VocDayTest, OnlyTheMoonSelectedFindsNothingNotEvenItsSignEntry)
{
    VocMoon.Selection = natalSelection({ Moon });
    move(Moon, 358.3, 0.5);
    move(Sun, 100, 0);
    EXPECT_TRUE(day().isEmpty());
    SortMoonAspectarian();
    EXPECT_EQ(
        vocReportText(2024, 5), "  For year 2024 at time zone = 5\r\n\r\n  VOC starts at          VOC ends at\r\n");
}

TEST_F(VocDayTest, TheTransitSwitchCountsABodyTooAndChironOnlyWhenAsked)
{
    VocMoon.Selection = natalSelection({ Moon });
    VocMoon.Selection[core::Num_Points + Chiron - 1] = QLatin1Char('1');
    move(Moon, 5, 0.5);
    move(Chiron, 10.2, 0); // conjunction at 10h24
    EXPECT_TRUE(day().isEmpty());
    VocMoon.Include_Chiron = true;
    EXPECT_EQ(day(), QStringList { "  05 Mar 2024  10:24  moon  000 chiro" });
}

TEST_F(VocDayTest, SemisextilesAndQuincunxesCountOnlyWhenTicked)
{
    move(Moon, 5, 0.5); // 10.2 degrees at 10h24
    move(Sun, 40.2, 0); // 30 degrees away then
    EXPECT_TRUE(day().isEmpty());
    VocMoon.Include_30 = true;
    EXPECT_EQ(day(), QStringList { "  05 Mar 2024  10:24  moon  030 sun  " });
    move(Sun, 160.2, 0); // 150 degrees away
    EXPECT_TRUE(day().isEmpty());
    VocMoon.Include_150 = true;
    EXPECT_EQ(day(), QStringList { "  05 Mar 2024  10:24  moon  150 sun  " });
    move(Sun, 310.2, 0); // 300 degrees on: 60 apart the other way, a sextile
    EXPECT_EQ(day(), QStringList { "  05 Mar 2024  10:24  moon  060 sun  " });
}

TEST_F(VocDayTest, ContactsAtTheSignEdgesAndMovingBodies)
{
    // The Moon leaves Aries at 29.7 (hour 10) into Taurus; a body at 29.9 Gemini is met
    // at 10h24 (the sextile), the Moon enters Taurus at 10h36.
    move(Moon, 24.7, 0.5);
    move(Sun, 89.9, 0);
    // (Within the hour the sign entry is listed first; the day sort orders them.)
    EXPECT_EQ(
        day(), (QStringList { "  05 Mar 2024  10:36  moon  tau ingress", "  05 Mar 2024  10:24  moon  060 sun  " }));
    // A body moving too: Mars at 48 + 0.05/h, the Moon at 15 + 0.55/h; their degrees in
    // the sign meet where 18 + 0.05 h = 15 + 0.55 h, at 6h, 30 degrees apart.
    move(Mars, 48.1, 0.05);
    move(Moon, 15, 0.55);
    VocMoon.Selection = natalSelection({ Moon, Mars });
    VocMoon.Include_30 = true;
    EXPECT_EQ(day(), QStringList { "  05 Mar 2024  06:12  moon  030 mars " });
}

TEST(VocEventTime, MinutesRoundHalfUpAndStayOnTheirDay)
{
    const struct {
        int hour;
        double minute;
        const char* expected;
    } cases[] = {
        { 22, 59.6, "23:00" },
        { 23, 59.6, "23:59" },
        { 5, 0.4, "05:00" },
        { 5, 0.5, "05:01" },
        { 7, 30.49, "07:30" },
        { 0, 0, "00:00" },
        { 12, 59.49, "12:59" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vocEventTime(c.hour, c.minute), c.expected) << c.hour << "h " << c.minute;
}

TEST_F(VocDayTest, TheDaySortIsAnExchangeSortOnHourAndMinute)
{
    const QString a = "  05 Mar 2024  05:10  moon  090 sun  ", b = "  05 Mar 2024  03:00  moon  000 mars ",
                  c = "  05 Mar 2024  05:10  moon  120 venus", d = "  05 Mar 2024  01:00  moon  leo ingress";
    VocMoon.Day_Event_Lines = { a, b, c, d };
    VocMoon.Day_Event_Count = 4;
    SortMoonAspectarian();
    // Equal times come out in the order the exchanges leave them (here reversed).
    EXPECT_EQ(VocMoon.Day_Event_Lines, (QStringList { d, b, c, a }));
    EXPECT_EQ(VocMoon.Event_Count, 5);
    EXPECT_EQ(VocMoon.Event_Lines.mid(0, 5), (QStringList { QString(), d, b, c, a }));
}

TEST_F(VocDayTest, ReportPairsTheLastAspectWithTheNextSignEntryInTheChosenZone)
{
    VocMoon.Event_Lines = { QString(),
        "  04 Mar 2024  23:50  moon  leo ingress", // no aspect before it: no period
        "  05 Mar 2024  08:00  moon  000 mars ",
        "  05 Mar 2024  10:00  moon  090 sun  ", // the later aspect starts the period
        "  05 Mar 2024  12:30  moon  vir ingress",
        "  31 Dec 2024  23:59  moon  060 venus", // across the turn of the year
        "  01 Jan 2025  00:30  moon  lib ingress", QString() };
    VocMoon.Event_Count = 7;
    EXPECT_EQ(vocReportText(2024, 5),
        "  For year 2024 at time zone = 5\r\n\r\n  VOC starts at          VOC ends at\r\n"
        "  05 Mar 2024  05:00     05 Mar 2024  07:30\r\n"
        "  31 Dec 2024  18:59     31 Dec 2024  19:30\r\n");
    EXPECT_EQ(vocReportText(2024, -5.5),
        "  For year 2024 at time zone = -5.5\r\n\r\n  VOC starts at          VOC ends at\r\n"
        "  05 Mar 2024  15:30     05 Mar 2024  18:00\r\n"
        "  01 Jan 2025  05:29     01 Jan 2025  06:00\r\n");
}

TEST_F(VocDayTest, TwoEventsAtOneMinuteAreBothKept)
{
    move(Moon, 5, 0.5);
    move(Sun, 70.2, 0); // sextile at 10h24
    move(Mars, 130.2, 0); // trine at 10h24
    VocMoon.Selection = natalSelection({ Sun, Moon, Mars });
    EXPECT_EQ(
        day(), (QStringList { "  05 Mar 2024  10:24  moon  060 sun  ", "  05 Mar 2024  10:24  moon  120 mars " }));
}

TEST_F(VocDayTest, AnAspectJustBeforeTheSignEntryInItsMinuteStartsThePeriod)
{
    // The Moon makes its sextile to the Sun at 10h35.76 and enters Taurus at 10h36.0: both
    // read 10:36, the entry found first. The day sort puts the aspect first, so the period
    // starts at it.
    move(Moon, 24.7, 0.5);
    move(Sun, 89.998, 0);
    EXPECT_EQ(
        day(), (QStringList { "  05 Mar 2024  10:36  moon  tau ingress", "  05 Mar 2024  10:36  moon  060 sun  " }));
    SortMoonAspectarian();
    EXPECT_EQ(VocMoon.Event_Lines.mid(1, 2),
        (QStringList { "  05 Mar 2024  10:36  moon  060 sun  ", "  05 Mar 2024  10:36  moon  tau ingress" }));
    EXPECT_EQ(vocReportText(2024, 0),
        "  For year 2024 at time zone = 0\r\n\r\n  VOC starts at          VOC ends at\r\n"
        "  05 Mar 2024  10:36     05 Mar 2024  10:36\r\n");
}
