// The aspectarian run over a date range on the build's ephemeris tables: reading and
// correcting the range, the start directions, the two passes with their exclusions, the
// yields, a stop in either pass and a sample outside the ephemeris.
#include "RunFixture.h"
#include "aspectariancalc/EventLists.h"
#include "engine/PositionLookup.h"

#include <QRegularExpression>
#include <QSet>

using namespace runtest;
using aspectariancalc::RunStatus;

namespace {
constexpr int Sun = 1, Mercury = 2, Moon = 4, Mars = 5, Earth = 11, Node = 13;
constexpr double March1_2008 = 2454526.5; // 0h UT

// Lines of a box text (without the empty one after the last CR LF).
QStringList boxLines(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.last(), QString()) << "every line, the last too, ends with CR LF";
    lines.removeLast();
    return lines;
}
} // namespace

TEST_F(AspectarianRunTest, ReadsCorrectsAndChecksTheRange)
{
    struct Case {
        const char* boxes[6];
        RunStatus status;
        int dayBox; // for an invalid date
        int count; // for a valid range
        const char* end; // Range_End_Text
    };
    const Case cases[] {
        { { "3", "15", "2008", "3", "15", "2008" }, RunStatus::Completed, 0, 1, "3/15/2008" },
        // An end month earlier in the same year is raised to the start month; its day
        // stays unless it is before the start day.
        { { "3", "15", "2008", "1", "10", "2008" }, RunStatus::Completed, 0, 1, "3/15/2008" },
        { { "3", "15", "2008", "1", "20", "2008" }, RunStatus::Completed, 0, 6, "3/20/2008" },
        // An earlier end year becomes the start year first.
        { { "3", "15", "2008", "6", "1", "2007" }, RunStatus::Completed, 0, 79, "6/1/2008" },
        { { "12", "31", "2007", "1", "1", "2008" }, RunStatus::Completed, 0, 2, "1/1/2008" },
        { { "2", "29", "2008", "2", "29", "2008" }, RunStatus::Completed, 0, 1, "2/29/2008" },
        { { "3", "2.5", "2008", "3", "3.5", "2008" }, RunStatus::Completed, 0, 3, "3/4/2008" },
        { { "4", "31", "2008", "5", "1", "2008" }, RunStatus::InvalidStartDate, 30, 0, nullptr },
        { { "2", "29", "2007", "3", "1", "2007" }, RunStatus::InvalidStartDate, 28, 0, nullptr },
        { { "13", "1", "2008", "1", "1", "2009" }, RunStatus::InvalidStartDate, 31, 0, nullptr },
        { { "", "x", "", "1", "1", "2009" }, RunStatus::InvalidStartDate, 31, 0, nullptr },
        { { "3", "99999", "2008", "3", "1", "2008" }, RunStatus::InvalidStartDate, 31, 0, nullptr },
        { { "3", "15", "2008", "4", "31", "2008" }, RunStatus::InvalidEndDate, 30, 0, nullptr },
        { { "3", "15", "2008", "4", "1", "1e9" }, RunStatus::InvalidEndDate, 30, 0, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringList({ c.boxes[0], c.boxes[1], c.boxes[2], c.boxes[3], c.boxes[4], c.boxes[5] })
                         .join(u'/')
                         .toStdString());
        const auto check = range(c.boxes[0], c.boxes[1], c.boxes[2], c.boxes[3], c.boxes[4], c.boxes[5]);
        EXPECT_EQ(check.status, c.status);
        if (c.status != RunStatus::Completed) {
            EXPECT_EQ(check.dayBoxValue, c.dayBox);
            continue;
        }
        EXPECT_EQ(check.range.Range_Day_Count, c.count);
        EXPECT_EQ(check.range.Range_End_Text, QString::fromLatin1(c.end));
    }
}

TEST_F(AspectarianRunTest, RangeTextsFollowTheDateOrder)
{
    const aspectariancalc::RangeCheck monthDay = range("3", "5", "2008", "12", "25", "2008");
    ASSERT_EQ(monthDay.status, RunStatus::Completed);
    EXPECT_EQ(monthDay.range.Range_Start_Text, "3/5/2008");
    EXPECT_EQ(monthDay.range.Range_Start_Digits, "03052008");
    EXPECT_EQ(monthDay.range.Range_End_Digits, "12252008");
    EXPECT_DOUBLE_EQ(monthDay.range.Range_Start_JD, March1_2008 + 4);
    core::Run.Day_Month_Order = 1;
    const aspectariancalc::RangeCheck dayMonth = range("3", "5", "2008", "12", "25", "2008");
    ASSERT_EQ(dayMonth.status, RunStatus::Completed);
    EXPECT_EQ(dayMonth.range.Range_Start_Text, "5/3/2008");
    EXPECT_EQ(dayMonth.range.Range_Start_Digits, "05032008");
    EXPECT_EQ(dayMonth.range.Range_End_Text, "25/12/2008");
}

TEST_F(AspectarianRunTest, StartDirectionsComeFromTheHourBefore)
{
    struct Case {
        double earlier, later;
        int flag;
    };
    for (const Case& c : { Case { 0.2, 359.9, 0 }, Case { 359.9, 0.2, 1 }, Case { 10, 10, 1 }, Case { 10, 9.5, 0 },
             Case { 10, 8.9, 1 }, Case { 10, 10.3, 1 } }) {
        SCOPED_TRACE(testing::Message() << c.earlier << " to " << c.later);
        EXPECT_EQ(aspectariancalc::directionOfMotion(c.earlier, c.later), c.flag);
    }
    // 10 February 2008: Mercury retrograde, Mars direct again; 1 January 2008: Mars retrograde.
    aspectariancalc::DirectionFlags flags {};
    aspectariancalc::Set_Start_Directions(context_, engine::Zodiac {}, March1_2008 - 20, flags, chart_.Positions);
    EXPECT_EQ(flags[Mercury], 0);
    EXPECT_EQ(flags[Mars], 1);
    EXPECT_EQ(flags[Sun], 1);
    EXPECT_EQ(flags[Moon], 1);
    aspectariancalc::Set_Start_Directions(context_, engine::Zodiac {}, March1_2008 - 60, flags, chart_.Positions);
    EXPECT_EQ(flags[Mars], 0);
    // Outside the ephemeris the flags stay as they were.
    flags.fill(7);
    aspectariancalc::Set_Start_Directions(context_, engine::Zodiac {}, 1e9, flags, chart_.Positions);
    EXPECT_EQ(flags[Mars], 7);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(AspectarianRunTest, BothPassesRunDayByDayAndPublishTheirLines)
{
    for (int p = 1; p <= 10; ++p)
        chooseTransit({ p });
    ASSERT_EQ(range("3", "1", "2008", "3", "3", "2008").status, RunStatus::Completed);
    int yields = 0;
    QStringList days;
    QStringList published[2];
    aspectariancalc::RunCalls calls;
    calls.yield = [&] { ++yields; };
    calls.dayStarts
        = [&](std::int32_t day, std::int32_t total) { days << QStringLiteral("%1/%2").arg(day).arg(total); };
    calls.published = [&](int helio, const QString& text) { published[helio] = boxLines(text); };
    EXPECT_EQ(run(calls), RunStatus::Completed);
    EXPECT_EQ(yields, 7) << "once before the first day, then once a day in each pass";
    EXPECT_EQ(days, QStringList({ "1/3", "2/3", "3/3", "1/3", "2/3", "3/3" }));
    ASSERT_FALSE(published[0].isEmpty());
    ASSERT_FALSE(published[1].isEmpty());
    EXPECT_EQ(published[0], lists().Geo_Event_Lines.mid(1));
    EXPECT_EQ(published[1], lists().Helio_Event_Lines.mid(1));
    EXPECT_EQ(lists().Geo_Event_Count, published[0].size());
    // The last day run is the third.
    EXPECT_EQ(state_.Last_Day_JD, March1_2008 + 2);
    const QSet<QString> dates { "01 Mar 2008", "02 Mar 2008", "03 Mar 2008" };
    for (int pass = 0; pass < 2; ++pass) {
        QString previous;
        for (const QString& line : published[pass]) {
            EXPECT_EQ(line.at(0), pass == 0 ? u'g' : u'h') << line.toStdString();
            EXPECT_TRUE(dates.contains(line.mid(2, 11))) << line.toStdString();
            const QString when = line.mid(2, 2) + line.mid(15, 5);
            EXPECT_LE(previous, when) << line.toStdString();
            previous = when;
            if (pass == 1) {
                for (const char* body : { "sun  ", "moon ", "node " })
                    EXPECT_NE(line.mid(22, 5), QLatin1String(body)) << line.toStdString();
            }
        }
    }
    // The Moon's opposition to Mars in the afternoon of 1 March.
    EXPECT_TRUE(published[0].contains(QStringLiteral("g 01 Mar 2008  16:54  moon  180 mars ")))
        << published[0].join(u'\n').toStdString();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(AspectarianRunTest, PassesNeverLookUpTheirExcludedPoints)
{
    chooseTransit({ Sun, Moon, Mars, Earth, Node, 18, 19, 20 });
    ASSERT_EQ(range("3", "1", "2008", "3", "2", "2008").status, RunStatus::Completed);
    auto& table = state_.Station_Table;
    const auto mark = [&](std::initializer_list<int> points) {
        for (int p : points)
            table[std::size_t(p)].fill(777);
    };
    mark({ Earth, 18, 19, 20 });
    bool helioMarked = false;
    aspectariancalc::RunCalls calls;
    calls.dayStarts = [&](std::int32_t, std::int32_t) {
        if (lists().Helio_Pass == 1 && !helioMarked) {
            // Earth is looked up heliocentrically; the Sun, Moon and Node are not.
            EXPECT_EQ(table[Earth][0], 777) << "not looked up geocentrically";
            mark({ Sun, Moon, Node });
            helioMarked = true;
        }
    };
    EXPECT_EQ(run(calls), RunStatus::Completed);
    ASSERT_TRUE(helioMarked);
    for (int p : { Sun, Moon, Node, 18, 19, 20 })
        EXPECT_EQ(table[std::size_t(p)][12], 777) << p;
    EXPECT_NE(table[Earth][12], 777);
    EXPECT_NE(table[Mars][12], 777);
}

TEST_F(AspectarianRunTest, AStopEndsThePassAfterTheDayInHand)
{
    for (int p = 1; p <= 10; ++p)
        chooseTransit({ p });
    ASSERT_EQ(range("3", "1", "2008", "3", "5", "2008").status, RunStatus::Completed);
    struct Case {
        const char* name;
        int stopPass, stopDay;
        int geoDays, helioDays;
    };
    for (const Case& c : { Case { "geocentric day 2", 0, 2, 2, 0 }, Case { "heliocentric day 1", 1, 1, 5, 1 } }) {
        SCOPED_TRACE(c.name);
        // A previous run's lines are never left behind.
        state_.Lists.Helio_Event_Lines = QStringList({ QString(), QStringLiteral("h 01 Jan 1999  00:00  old") });
        state_.Lists.Helio_Event_Count = 1;
        int day = 0, stopped = 0, pass = -1;
        aspectariancalc::RunCalls calls;
        calls.passStarts = [&](int helio) { pass = helio; };
        calls.dayStarts = [&](std::int32_t d, std::int32_t) { day = d; };
        calls.stopRequested = [&] { return pass == c.stopPass && day == c.stopDay; };
        calls.stopped = [&] { ++stopped; };
        EXPECT_EQ(run(calls), RunStatus::Stopped);
        EXPECT_EQ(stopped, 1);
        const auto lastDay = [](const QStringList& lines) {
            int last = 0;
            for (qsizetype k = 1; k < lines.size(); ++k)
                last = std::max(last, lines[k].mid(2, 2).toInt());
            return last;
        };
        EXPECT_EQ(lastDay(lists().Geo_Event_Lines), c.geoDays);
        EXPECT_EQ(lastDay(lists().Helio_Event_Lines), c.helioDays);
        if (c.helioDays == 0) {
            EXPECT_EQ(lists().Helio_Event_Lines, QStringList(1));
        }
    }
}

// The run says nothing: the window shows the out-of-range message, a research run writes
// its chart's line instead.
TEST_F(AspectarianRunTest, ASampleOutsideTheEphemerisEndsTheRunUnsaidWithNoLines)
{
    chooseTransit({ Sun, Mars });
    state_.Lists.Geo_Event_Lines = QStringList({ QString(), QStringLiteral("g 01 Jan 1999  00:00  old") });
    state_.Lists.Geo_Event_Count = 1;
    ASSERT_EQ(range("1", "1", "1800", "1", "3", "1800").status, RunStatus::Completed);
    int published = 0;
    aspectariancalc::RunCalls calls;
    calls.published = [&](int, const QString&) { ++published; };
    EXPECT_EQ(run(calls), RunStatus::OutsideEphemeris);
    EXPECT_EQ(published, 0);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(lists().Geo_Event_Lines, QStringList(1));
    EXPECT_EQ(lists().Geo_Event_Count, 0);
}

TEST_F(AspectarianRunTest, TransitNatalPassesUseTheirOwnNatalChart)
{
    // The natal Sun where the transiting Sun stands at 12:30 of 1 March, geocentrically;
    // the natal heliocentric Earth where the transiting Earth stands then; in each zodiac,
    // which the run's lookups must take from the request (in another one the conjunctions
    // would lie weeks away).
    ASSERT_EQ(range("3", "1", "2008", "3", "1", "2008").status, RunStatus::Completed);
    const double halfPastNoon = March1_2008 + 12.5 / 24;
    for (const engine::Zodiac zodiac :
        { engine::Zodiac {}, engine::Zodiac { -1, true }, engine::Zodiac { -1, false } }) {
        SCOPED_TRACE(testing::Message() << "zodiac " << zodiac.siderealOn << " svp " << zodiac.svp);
        engine::Get_Positions(context_, zodiac, halfPastNoon, engine::Centre::Geo, engine::onePoint(Sun),
            engine::LookupTarget::into(chart_.Positions));
        chart_.Results.Natal_Geo_Long[Sun] = chart_.Positions.Planet_Long[Sun];
        engine::Get_Positions(context_, zodiac, halfPastNoon, engine::Centre::Helio, engine::onePoint(Earth),
            engine::LookupTarget::into(chart_.Positions));
        chart_.Results.Natal_Helio_Long[Earth] = chart_.Positions.Planet_Long[Earth];
        chart_.Results.Natal_Geo_Decl[Sun] = chart_.Results.Natal_Helio_Lat[Earth] = 50;
        chooseTransit({ Sun, Earth });
        request_.Natal_Selection[Sun - 1] = QLatin1Char('1');
        request_.Natal_Selection[Earth - 1] = QLatin1Char('1');
        request_.Zodiac = zodiac;
        aspectariancalc::RunCalls calls;
        request_.Options = [] {
            aspectariancalc::EventOptions o;
            o.Transit_Natal = true;
            o.chkDeclLatAspects = false;
            return o;
        }();
        EXPECT_EQ(run(calls), RunStatus::Completed);
        EXPECT_EQ(lists().Geo_Event_Lines.mid(1), QStringList({ "g 01 Mar 2008  12:30  sun   000 sun  " }));
        EXPECT_EQ(lists().Helio_Event_Lines.mid(1), QStringList({ "h 01 Mar 2008  12:30  earth 000 earth" }));
    }
}

// The transit-natal screens leave out the days, quarters and hours in which a body's
// bounded range reaches no natal partner, and look its hours up only where they are left;
// with the declination changes ticked the run looks every hour up and the finder screens
// nothing away: both runs list the same aspects. Two months of the Sun to Pluto against
// natal places spread round the zodiac and the declinations, every aspect ticked; and the
// Moon alone with the parallels of one natal declination, between the Moon's at the ends
// of a day on which its declination turns and its turning value (where they lie farthest
// apart), which the straight line between the day's ends stays short of.
TEST_F(AspectarianRunTest, TheTransitNatalScreensLeaveEveryAspectTheHoursShow)
{
    ASSERT_EQ(range("1", "1", "2008", "2", "29", "2008").status, RunStatus::Completed);
    double bulge = 0, between = 0, turningDay = 0;
    for (double day = 2454466.5; day < 2454525.5; ++day) {
        std::array<double, 25> d {};
        for (int h = 0; h <= 24; ++h) {
            engine::Get_Positions(context_, engine::Zodiac {}, day + h / 24.0, engine::Centre::Geo,
                engine::onePoint(Moon), engine::LookupTarget::into(chart_.Positions));
            d[std::size_t(h)] = chart_.Positions.Planet_Decl[Moon];
        }
        const auto [low, high] = std::minmax_element(d.begin(), d.end());
        if (const double above = *high - std::max(d[0], d[24]); above > bulge) {
            bulge = above;
            between = *high - above / 2;
            turningDay = day;
        }
        if (const double below = std::min(d[0], d[24]) - *low; below > bulge) {
            bulge = below;
            between = *low + below / 2;
            turningDay = day;
        }
    }
    ASSERT_GT(bulge, 0.05);
    const QString turningDate = QDate::fromJulianDay(qint64(turningDay + 0.5)).toString(QStringLiteral("dd MMM yyyy"));

    const auto linesWith = [&](bool declinationChanges, bool parallelsOnly) {
        aspectariancalc::RunCalls calls;
        request_.Options = [declinationChanges, parallelsOnly] {
            aspectariancalc::EventOptions o;
            o.Transit_Natal = true;
            o.chkLongitudeAspects = !parallelsOnly;
            o.chkAspects.fill(true);
            o.chkChangeNS_SN = declinationChanges;
            return o;
        }();
        EXPECT_EQ(run(calls), RunStatus::Completed);
        QStringList lines = lists().Geo_Event_Lines + lists().Helio_Event_Lines;
        lines.removeIf([](const QString& line) {
            return line.endsWith(QLatin1String(" declination change"))
                || line.endsWith(QLatin1String(" latitude change"));
        });
        lines.sort();
        return lines;
    };
    auto& natal = chart_.Results;
    for (const bool moonAlone : { false, true }) {
        SCOPED_TRACE(moonAlone ? "the Moon's parallels" : "every body and aspect");
        request_.Transit_Selection.fill(QLatin1Char('0'));
        request_.Natal_Selection.fill(QLatin1Char('0'));
        if (moonAlone) {
            chooseTransit({ Moon });
            request_.Natal_Selection[8] = QLatin1Char('1');
        } else {
            chooseTransit({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, Earth });
        }
        for (int p = 1; p <= 11; ++p) {
            if (!moonAlone)
                request_.Natal_Selection[p - 1] = QLatin1Char('1');
            natal.Natal_Geo_Long[std::size_t(p)] = natal.Natal_Helio_Long[std::size_t(p)]
                = std::fmod(37.3 * p + 11, 360);
            natal.Natal_Geo_Decl[std::size_t(p)] = 4.7 * p - 26;
            natal.Natal_Helio_Lat[std::size_t(p)] = 0.4 * p - 2.3;
        }
        natal.Natal_Geo_Decl[9] = between;
        const QStringList screened = linesWith(false, moonAlone);
        EXPECT_GT(screened.size(), moonAlone ? 2 : 100);
        EXPECT_EQ(
            screened.filter(QRegularExpression(turningDate + QStringLiteral("  ..:..  moon  par neptu"))).size(), 2)
            << turningDate.toStdString();
        EXPECT_EQ(screened, linesWith(true, moonAlone));
    }
}

// A run whose context and positions are its own settles its lookups only where it reads
// their state and at the end of each pass: it ends with the same lines, hour tables,
// positions and day table as a run that settles them each day. Each run starts from the
// same state, every point looked up at another instant, so a state left unsettled shows.
// Transit-natal (the screens look up some days' points by quarters and some not at all)
// and transit-transit (every hour of every point) with the Node's station of 17 February
// 2008 on the last day of the range; a stop in the heliocentric pass; a range that leaves
// the ephemeris.
TEST_F(AspectarianRunTest, ARunOfItsOwnStateEndsAsOneThatSettlesEachDay)
{
    struct Ending {
        aspectariancalc::RunStatus status;
        QStringList geo, helio;
        QByteArray hours, positions, dayTable;
    };
    const auto bytes = [](const auto& values) {
        return QByteArray(reinterpret_cast<const char*>(&values), qsizetype(sizeof values));
    };
    const auto runFromTheSameState = [&](bool ownState, bool transitNatal, int stopHelioDay) {
        auto& positions = chart_.Positions;
        engine::Get_Positions(context_, engine::Zodiac {}, 2440000.25, engine::Centre::Geo, engine::everyPoint(),
            engine::LookupTarget::into(positions));
        engine::Get_Positions(context_, engine::Zodiac {}, 2440000.25, engine::Centre::Helio, engine::everyPoint(),
            engine::LookupTarget::into(positions));
        state_ = {};
        aspectariancalc::RunCalls calls;
        calls.ownState = ownState;
        request_.Options = [transitNatal] {
            aspectariancalc::EventOptions o;
            o.Transit_Natal = transitNatal;
            o.chkChangeDirection = true;
            return o;
        }();
        int pass = -1, day = 0;
        calls.passStarts = [&](int helio) { pass = helio; };
        calls.dayStarts = [&](std::int32_t d, std::int32_t) { day = d; };
        calls.stopRequested = [&] { return pass == 1 && day == stopHelioDay; };
        Ending e;
        e.status = run(calls);
        e.geo = lists().Geo_Event_Lines;
        e.helio = lists().Helio_Event_Lines;
        e.hours = bytes(state_.Station_Table) + bytes(state_.Station_Table_2);
        e.positions = bytes(positions.Planet_Long) + bytes(positions.Planet_Decl);
        e.dayTable = bytes(context_.Ephem_Day_Table);
        return e;
    };
    struct Case {
        const char* name;
        const char* from[3];
        const char* to[3];
        bool transitNatal;
        int stopHelioDay;
        aspectariancalc::RunStatus status;
    };
    for (const Case& c : {
             Case { "transit-natal", { "1", "24", "2008" }, { "2", "2", "2008" }, true, 0, RunStatus::Completed },
             Case { "transit-transit", { "2", "15", "2008" }, { "2", "17", "2008" }, false, 0, RunStatus::Completed },
             Case { "a stop", { "2", "15", "2008" }, { "2", "17", "2008" }, false, 2, RunStatus::Stopped },
             Case { "outside the ephemeris", { "12", "29", "2049" }, { "1", "3", "2050" }, false, 0,
                 RunStatus::OutsideEphemeris },
         }) {
        SCOPED_TRACE(c.name);
        request_.Transit_Selection.fill(QLatin1Char('0'));
        request_.Natal_Selection.fill(QLatin1Char('0'));
        chooseTransit({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, Earth, Node });
        for (int p = 1; p <= 10; ++p)
            request_.Natal_Selection[std::size_t(p - 1)] = QLatin1Char('1');
        for (int p = 1; p <= 10; ++p) {
            chart_.Results.Natal_Geo_Long[std::size_t(p)] = 33.5 * p;
            chart_.Results.Natal_Geo_Decl[std::size_t(p)] = 2.5 * p - 12;
            chart_.Results.Natal_Helio_Long[std::size_t(p)] = 360 - 33.5 * p;
            chart_.Results.Natal_Helio_Lat[std::size_t(p)] = 0.3 * p - 1.5;
        }
        ASSERT_EQ(range(c.from[0], c.from[1], c.from[2], c.to[0], c.to[1], c.to[2]).status, RunStatus::Completed);
        const Ending daily = runFromTheSameState(false, c.transitNatal, c.stopHelioDay);
        const Ending own = runFromTheSameState(true, c.transitNatal, c.stopHelioDay);
        EXPECT_EQ(daily.status, c.status);
        EXPECT_EQ(own.status, c.status);
        if (!c.transitNatal && c.status != RunStatus::OutsideEphemeris)
            EXPECT_EQ(daily.geo.filter(QRegularExpression(QStringLiteral("node.*\\s(rx|dir)\\s*$"))).size(), 1)
                << daily.geo.join(u'\n').toStdString();
        if (c.status != RunStatus::OutsideEphemeris)
            EXPECT_GT(daily.geo.size() + daily.helio.size(), 10);
        EXPECT_EQ(own.geo, daily.geo);
        EXPECT_EQ(own.helio, daily.helio);
        EXPECT_EQ(own.hours, daily.hours);
        EXPECT_EQ(own.positions, daily.positions);
        EXPECT_EQ(own.dayTable, daily.dayTable);
    }
}

// A transiting extra body whose day files were not read reads 0 on every day (at 0 Aries,
// no declination, no latitude): a pass whose days it cannot look up leaves it out, so it
// has no line (it would be conjunct and parallel the Sun at the March equinox, and
// opposite the heliocentric Earth), and the run names it for the dates. Each centre
// counts its own files; the tables' bodies keep their lines.
TEST_F(AspectarianRunTest, ATransitBodyWithoutItsDayFilesHasNoLines)
{
    constexpr int Body = 21;
    const QString name = core::Tables.Planet_Names[Body].trimmed().left(5);
    const auto linesOf = [](const QStringList& lines, const QString& body) {
        QStringList found;
        for (const QString& line : lines)
            if (line.mid(22).contains(body))
                found << line;
        return found;
    };
    chooseTransit({ Sun, Earth, Body });
    request_.Options = [] {
        aspectariancalc::EventOptions o;
        o.Transit_Natal = false;
        o.chkChangeSign = true; // the Sun's ingress into Aries, the Earth's into Libra
        return o;
    }();
    ASSERT_EQ(range("3", "18", "2008", "3", "22", "2008").status, RunStatus::Completed);
    struct Case {
        const char* what;
        bool geoFiles, helioFiles;
        QList<int> unplaced;
    };
    for (const Case& c : { Case { "no day files", false, false, { Body } },
             Case { "the geocentric files only", true, false, { Body } }, Case { "both files", true, true, {} } }) {
        SCOPED_TRACE(c.what);
        auto& held = engine::Loaded.EphemDays.held1900;
        held.geo[Body] = c.geoFiles;
        held.helio[Body] = c.helioFiles;
        EXPECT_EQ(aspectariancalc::unplacedTransitPoints(request_.Transit_Selection, request_.Range), c.unplaced);
        ASSERT_EQ(run(), RunStatus::Completed);
        const QStringList geo = lists().Geo_Event_Lines, helio = lists().Helio_Event_Lines;
        EXPECT_EQ(linesOf(geo, name).isEmpty(), !c.geoFiles) << geo.join(u'\n').toStdString();
        EXPECT_EQ(linesOf(helio, name).isEmpty(), !c.helioFiles) << helio.join(u'\n').toStdString();
        EXPECT_FALSE(linesOf(geo, QStringLiteral("sun")).isEmpty()) << geo.join(u'\n').toStdString();
        EXPECT_FALSE(linesOf(helio, QStringLiteral("earth")).isEmpty()) << helio.join(u'\n').toStdString();
    }
    EXPECT_EQ(aspectariancalc::unplacedTransitLine({ Body, 22 }, core::Tables.Planet_Names),
        QStringLiteral("No events for transiting %1, %2: not computed for these dates")
            .arg(core::Tables.Planet_Names[Body].trimmed(), core::Tables.Planet_Names[22].trimmed()));
}
