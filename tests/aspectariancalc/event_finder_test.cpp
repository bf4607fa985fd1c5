// The one-day event finder on synthetic hourly tables: the bytes of every kind of line,
// the minute rounding, the once-a-day rules, the first-aspect rule, parallels on both
// sides of the equator, stations with and without a reversal, the pass rules, and how
// the minute searches read signs off their lines.
#include "FinderFixture.h"
#include "aspectariancalc/MinuteSearches.h"
#include "platform/Format.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>

using namespace findertest;
using aspectariancalc::eventTimeText;
using aspectariancalc::Find_Station_Minute;

namespace {
constexpr int Sun = 1, Mercury = 2, Venus = 3, Moon = 4, Mars = 5, Jupiter = 6, Saturn = 7, Earth = 11, Chiron = 12,
              Node = 13;
} // namespace

TEST(EventTimeText, RoundsMinutesAndCarriesTheSixtiethIntoTheNextHourOrHoldsTheLastMinute)
{
    struct Case {
        double M;
        int h;
        const char* text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : { Case { 59.6, 10, "11:00" }, Case { 59.6, 23, "23:59" }, Case { 60, 22, "23:00" },
             Case { 0.4, 0, "00:00" }, Case { 29.5, 5, "05:30" }, Case { 29.49, 5, "05:29" }, Case { -3, 4, "04:00" },
             Case { 75, 3, "04:00" }, Case { nan, 7, "07:00" } }) {
        SCOPED_TRACE(testing::Message() << c.M << " in hour " << c.h);
        EXPECT_EQ(eventTimeText(c.M, c.h), QString::fromLatin1(c.text));
    }
}

// The minutes are Format(M, "00") of the value (its fifteen significant digits rounded
// half up), also next to every half, where a nearest-number shortcut would part from it.
TEST(EventTimeText, MinutesAreTheFormattedValueNextToEveryHalfToo)
{
    for (int half = 0; half <= 120; ++half) {
        double M = half / 2.0;
        for (int step = 0; step < 8; ++step)
            M = std::nextafter(M, -1.0);
        for (int step = 0; step < 17; ++step, M = std::nextafter(M, 100.0)) {
            for (const double v : { M, M + 0.3, M - 0.3 }) {
                const double held = std::clamp(v, 0.0, 60.0);
                const QString minutes = platform::Format(held, QStringLiteral("00"));
                const int h = half % 24;
                const QString expected = minutes == QLatin1String("60")
                    ? (h <= 22 ? QString::asprintf("%02d:00", h + 1) : QStringLiteral("23:59"))
                    : QString::asprintf("%02d:", h) + minutes;
                ASSERT_EQ(eventTimeText(v, h), expected) << QString::number(v, 'g', 17).toStdString();
            }
        }
    }
}

TEST(EventDateText, IsTheDayOfTheJulianDayWithEnglishMonths)
{
    EXPECT_EQ(aspectariancalc::eventDateText(Day_JD), "05 Mar 2008");
    EXPECT_EQ(aspectariancalc::eventDateText(Day_JD - 1), "04 Mar 2008");
    EXPECT_EQ(aspectariancalc::eventDateText(Day_JD + 0.999), "05 Mar 2008");
    EXPECT_EQ(aspectariancalc::eventDateText(2451544.5), "01 Jan 2000");
    EXPECT_EQ(aspectariancalc::eventDateText(2415020.5 + 334), "01 Dec 1900");
}

TEST(EventDateText, TheDateCharactersAreQDatesDayForEveryDayOfTheYearsOneTo9999)
{
    static constexpr char Months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const qint64 first = QDate(1, 1, 1).toJulianDay(), last = QDate(9999, 12, 31).toJulianDay();
    for (qint64 day = first - 3; day <= last + 3; ++day) {
        char text[11] = {};
        // The first instant of the day (0h UT) or one late in it.
        const bool written = aspectariancalc::eventDateChars(double(day) + (day % 2 ? -0.5 : 0.4), text);
        ASSERT_EQ(written, day >= first && day <= last) << day;
        if (!written)
            continue;
        int y = 0, m = 0, d = 0;
        QDate::fromJulianDay(day).getDate(&y, &m, &d);
        const char expected[11] = { char('0' + d / 10), char('0' + d % 10), ' ', Months[3 * (m - 1)],
            Months[3 * (m - 1) + 1], Months[3 * (m - 1) + 2], ' ', char('0' + y / 1000), char('0' + y / 100 % 10),
            char('0' + y / 10 % 10), char('0' + y % 10) };
        ASSERT_EQ(std::string(text, 11), std::string(expected, 11)) << day;
    }
    char text[11] = {};
    for (const double jd : { std::nan(""), std::numeric_limits<double>::infinity(), -1e300, 1e300 })
        EXPECT_FALSE(aspectariancalc::eventDateChars(jd, text)) << jd;
}

TEST(CrossingFraction, IsTheFractionOfEqualValuesOrMinusOneInStep)
{
    EXPECT_DOUBLE_EQ(aspectariancalc::Crossing_Fraction(-0.1, 0.3, 0.2, 0.2), 0.75);
    EXPECT_DOUBLE_EQ(aspectariancalc::Crossing_Fraction(-0.1, 0.3, -0.2, -0.2), -0.25);
    EXPECT_EQ(aspectariancalc::Crossing_Fraction(1, 2, 3, 4), -1) << "moving in step";
    EXPECT_EQ(aspectariancalc::Crossing_Fraction(0, 0, 0, 0), -1);
}

// Every kind of line, byte for byte.
TEST(FindDayEvents, WritesEachKindOfEventAsItsFixedColumnLine)
{
    struct Case {
        const char* name;
        std::function<void(Day&)> set;
        QStringList lines;
    };
    const QList<Case> cases {
        { "ingress forward",
            [](Day& d) {
                d.choose({ Mars, Saturn });
                d.options.chkChangeSign = true;
                d.moveLong(Mars, 29.5, 0.6, 9);
                d.moveLong(Saturn, 200, 0.001);
            },
            { "  05 Mar 2008  09:50  mars  tau ingress" } },
        { "ingress backward",
            [](Day& d) {
                d.choose({ Mars, Saturn });
                d.options.chkChangeSign = true;
                d.moveLong(Mars, 30.2, -0.5, 9);
                d.moveLong(Saturn, 200, 0.001);
            },
            { "  05 Mar 2008  09:24  mars  ari ingress" } },
        { "0 Aries forward",
            [](Day& d) {
                d.choose({ Moon, Saturn });
                d.options.chkChangeSign = true;
                d.moveLong(Moon, 359.8, 0.5, 3);
                d.moveLong(Saturn, 200, 0.001);
            },
            { "  05 Mar 2008  03:24  moon  ari ingress" } },
        { "0 Aries backward",
            [](Day& d) {
                d.choose({ Mercury, Saturn });
                d.options.chkChangeSign = true;
                d.moveLong(Mercury, 0.3, -0.5, 3);
                d.moveLong(Saturn, 200, 0.001);
            },
            { "  05 Mar 2008  03:36  mercu pis ingress" } },
        { "a table longitude of exactly 360 is 0 Aries",
            [](Day& d) {
                d.choose({ Mars, Saturn });
                d.options.chkChangeSign = true;
                d.moveLong(Mars, 359.5, 0.5, 5);
                d.longSamples(Mars, 6, { 360.0 });
                d.moveLong(Saturn, 200, 0.001);
            },
            { "  05 Mar 2008  06:00  mars  ari ingress" } },
        { "declination north to south from exactly 0",
            [](Day& d) {
                d.choose({ Mars, Saturn });
                d.options.chkChangeNS_SN = true;
                d.moveDecl(Mars, 0, -0.5, 4);
            },
            { "  05 Mar 2008  04:00  mars  c.p declination change" } },
        { "declination south to exactly 0",
            [](Day& d) {
                d.choose({ Mars, Saturn });
                d.options.chkChangeNS_SN = true;
                d.moveDecl(Mars, 0, 0.5, 5);
            },
            { "  05 Mar 2008  05:00  mars  par declination change" } },
        { "heliocentric latitude change",
            [](Day& d) {
                d.helio = 1;
                d.choose({ Mars, Saturn });
                d.options.chkChangeNS_SN = true;
                d.moveDecl(Mars, 0.1, -0.4, 7);
            },
            { "  05 Mar 2008  07:15  mars  c.p latitude change" } },
        { "trine of the faster Mars to Saturn",
            [](Day& d) {
                d.choose({ Mars, Saturn });
                d.tick({ "120" });
                d.moveLong(Mars, 130, 0.04, 6.75);
                d.moveLong(Saturn, 250, 0);
            },
            { "  05 Mar 2008  06:45  mars  120 satur" } },
        { "parallel",
            [](Day& d) {
                d.choose({ Venus, Jupiter });
                d.tick({ "par" });
                d.moveDecl(Venus, 10, 0.1, 0);
                d.moveDecl(Jupiter, 12.05, 0);
            },
            { "  05 Mar 2008  20:30  venus par jupit" } },
        { "contra-parallel",
            [](Day& d) {
                d.choose({ Venus, Jupiter });
                d.tick({ "c.p" });
                d.moveDecl(Venus, 10, 0.1, 0);
                d.moveDecl(Jupiter, -12.05, 0);
            },
            { "  05 Mar 2008  20:30  venus c.p jupit" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Day d;
        c.set(d);
        EXPECT_EQ(d.find(), c.lines);
    }
}

TEST(FindDayEvents, EachPointReportsOneIngressAndOneSignChangeADayWhateverItsPartners)
{
    Day d;
    d.choose({ Mars, Jupiter, Saturn });
    d.options.chkChangeSign = d.options.chkChangeNS_SN = true;
    d.moveLong(Mars, 100, 0.01);
    d.longSamples(Mars, 0, { 29.9, 30.1, 29.9, 30.1, 30.3 }); // in, out and in again
    d.moveDecl(Mars, 0.2, 0.01);
    d.declSamples(Mars, 0, { 0.2, -0.2, 0.2, -0.2 });
    d.moveLong(Jupiter, 200, 0.001);
    d.moveLong(Saturn, 300, 0.001);
    EXPECT_EQ(d.find(),
        QStringList(
            { "  05 Mar 2008  00:30  mars  tau ingress", "  05 Mar 2008  00:30  mars  c.p declination change" }));
}

TEST(FindDayEvents, SamePlaceAspectsAcrossSignAndAriesBoundaries)
{
    // The faster body at 29.8 of its sign, the slower at 0.2 of the next: the places below
    // 5 are raised by 30 and the meeting is timed across the boundary.
    for (double base : { 30.0, 0.0 }) {
        SCOPED_TRACE(base);
        Day d;
        d.choose({ Moon, Mars });
        d.tick({ "000" });
        d.moveLong(Moon, base - 0.2, 0.55, 3);
        d.moveLong(Mars, base + 0.2, 0.02, 3);
        EXPECT_EQ(d.find(), QStringList({ "  05 Mar 2008  03:45  moon  000 mars " }));
    }
}

TEST(FindDayEvents, OnlyTheFirstTickedAspectOfAPairAndHourIsReported)
{
    // A trine offered to "000" first is refused there (the separation is near 120).
    Day trine;
    trine.choose({ Mars, Saturn });
    trine.moveLong(Mars, 130, 0.04, 6.75);
    trine.moveLong(Saturn, 250, 0);
    trine.tick({ "000", "120" });
    EXPECT_EQ(trine.find(), QStringList({ "  05 Mar 2008  06:45  mars  120 satur" }));
    Day unticked = trine;
    unticked.options.chkAspects.fill(false);
    unticked.tick({ "000", "060", "180", "072" });
    EXPECT_EQ(unticked.find(), QStringList()) << "found only when its own box is ticked";
    Day switchedOff = trine;
    switchedOff.options.chkLongitudeAspects = false;
    EXPECT_EQ(switchedOff.find(), QStringList());

    // A separation passing both 36 and 40 within one hour: only 36, the first in order.
    Day both;
    both.choose({ Moon, Mars });
    both.tick({ "040", "036" });
    both.moveLong(Moon, 135, 6, 3);
    both.moveLong(Mars, 100, 0);
    const QStringList lines = both.find();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "  05 Mar 2008  03:10  moon  036 mars ");
    EXPECT_FALSE(lines.filter(QStringLiteral("03:")).join(u'|').contains(QStringLiteral("040")));
}

TEST(FindDayEvents, SeparationAspectsReachingTheAngleAtASampleAreReportedOnce)
{
    struct Case {
        const char* name;
        double moonAt5;
        const char* line;
    };
    // Growing to 72 at the end of hour 5: minute 60 of hour 5. Shrinking to 72 at the end
    // of hour 5: minute 0 of hour 6. Both read 06:00.
    for (const Case& c : { Case { "growing", 171.5, "  05 Mar 2008  06:00  moon  072 mars " },
             Case { "shrinking", 27.5, "  05 Mar 2008  06:00  moon  072 mars " } }) {
        SCOPED_TRACE(c.name);
        Day d;
        d.choose({ Moon, Mars });
        d.tick({ "072" });
        d.moveLong(Moon, c.moonAt5, 0.5, 5);
        d.moveLong(Mars, 100, 0);
        EXPECT_EQ(d.find(), QStringList({ QString::fromLatin1(c.line) }));
    }
}

TEST(FindDayEvents, ASamePlaceMeetingOnASampleIsListedOnce)
{
    // The meeting belongs to the hour it starts: minute 0 of hour 6, not also minute 60 of
    // hour 5.
    Day d;
    d.choose({ Moon, Mars });
    d.tick({ "120" });
    d.moveLong(Moon, 130, 0.5, 6);
    d.moveLong(Mars, 250, 0);
    EXPECT_EQ(d.find(), QStringList({ "  05 Mar 2008  06:00  moon  120 mars " }));

    // At equal hourly motions the places never meet: they stay together all day.
    Day equal;
    equal.choose({ Mars, Jupiter });
    equal.tick({ "120" });
    equal.moveLong(Mars, 10, 0.5);
    equal.moveLong(Jupiter, 130, 0.5);
    EXPECT_EQ(equal.find(), QStringList());
}

TEST(FindDayEvents, ACrossingTheCoarseSamplesShowInTwoHoursIsListedOnce)
{
    // Saturn passes 100 degrees at 06:30, a square to Chiron at 10; its samples, coarser
    // than its motion in an hour, read 100 at hour 5 and 99.99995 at hour 6, so hour 5 shows
    // Chiron passing it too. The search on the places finds 06:30 from both hours.
    Day d;
    d.choose({ Saturn, Chiron });
    d.tick({ "090" });
    d.moveLong(Chiron, 10, 0);
    d.moveLong(Saturn, 100, 0.0001, 6.5);
    d.longSamples(Saturn, 5, { 100.0, 99.99995, 100.00005 });
    d.place = [](double jd, int point, engine::Centre, engine::Component component) -> std::optional<double> {
        if (component != engine::Component::Longitude)
            return std::nullopt;
        return point == Saturn ? 100 + 0.0001 * ((jd - Day_JD) * 24 - 6.5) : 10.0;
    };
    EXPECT_EQ(d.find(), QStringList({ "  05 Mar 2008  06:30  satur 090 chiro" }));
    // Without the places each hour keeps its straight-line minute.
    d.place = {};
    EXPECT_EQ(d.find().size(), 2);
}

TEST(FindDayEvents, SlowPairsMeetingAnAngleAtTheEdgeOfADayOrQuarterOrOfAriesAreFound)
{
    // A slow pair's day (and most of its quarters) is cleared of every aspect at once: the
    // meetings the screen must leave to the hours, every longitude box ticked.
    struct Case {
        const char* name;
        double saturn, marsAtMeeting, meetingHour;
        const char* line;
    };
    const Case cases[] {
        { "a separation aspect inside a quarter", 100, 145, 5.5, "  05 Mar 2008  05:30  mars  045 satur" },
        { "a separation aspect on a quarter's first sample", 100, 145, 6, "  05 Mar 2008  06:00  mars  045 satur" },
        { "a square as Mars crosses Aries", 270, 0, 12.25, "  05 Mar 2008  12:15  mars  090 satur" },
        { "an opposition in the last hour", 10, 190, 23.75, "  05 Mar 2008  23:45  mars  180 satur" },
        { "a conjunction on the last sample of a quarter", 359.995, 359.995, 18,
            "  05 Mar 2008  18:00  mars  000 satur" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Day d;
        d.choose({ Mars, Saturn });
        d.options.chkLongitudeAspects = true;
        for (int k = 0; k < 15; ++k)
            d.options.chkAspects[std::size_t(k)] = true;
        d.moveLong(Mars, c.marsAtMeeting, 0.02, c.meetingHour);
        d.moveLong(Saturn, c.saturn, 0);
        EXPECT_EQ(d.find(), QStringList({ QString::fromLatin1(c.line) }));
    }
}

TEST(FindDayEvents, ABendOnThePlacesSparesLookupsAndChangesNoMinute)
{
    // The Moon meets Mars, and then Saturn, its place curving a little away from its
    // hourly samples' straight line (as an ephemeris' places do); the minute searches on
    // the places find the same instants looking up fewer of them where they are told how
    // far the places can bend.
    struct Case {
        const char* name;
        double bend; // the Moon's change of motion, degrees a day per day
        double marsAt, saturnAt; // the hours of the meetings
        const char* lines[2];
    };
    const Case cases[] {
        { "straight", 0, 7.3, 16.05,
            { "  05 Mar 2008  07:18  moon  000 mars ", "  05 Mar 2008  16:03  moon  000 satur" } },
        { "bending", 1.5, 7.3, 16.05,
            { "  05 Mar 2008  07:18  moon  000 mars ", "  05 Mar 2008  16:03  moon  000 satur" } },
        { "bending back", -1.5, 0.51, 23.49,
            { "  05 Mar 2008  00:31  moon  000 mars ", "  05 Mar 2008  23:29  moon  000 satur" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double perHour = 0.55, mars = 100;
        // The Moon's place: through Mars at marsAt, bending about that instant; Saturn where
        // it is at saturnAt.
        const auto moonAt = [&](double jd) {
            const double days = jd - Day_JD - c.marsAt / 24;
            return mars + 24 * perHour * days + c.bend / 2 * days * days;
        };
        const double saturn = moonAt(Day_JD + c.saturnAt / 24);
        QStringList lines[2];
        int lookups[2] {};
        for (const bool bounded : { false, true }) {
            Day d;
            d.choose({ Moon, Mars, Saturn });
            d.tick({ "000" });
            for (int h = 0; h <= 24; ++h)
                d.longitude[Moon][std::size_t(h)] = moonAt(Day_JD + h / 24.0);
            d.moveLong(Mars, mars, 0);
            d.moveLong(Saturn, saturn, 0);
            d.place = [&](double jd, int point, engine::Centre, engine::Component component) -> std::optional<double> {
                if (component != engine::Component::Longitude)
                    return std::nullopt;
                ++lookups[bounded];
                return point == Moon ? moonAt(jd) : point == Mars ? mars : saturn;
            };
            aspectariancalc::PlaceChangeBounds bends;
            bends.longitude[Moon] = 1.6;
            bends.longitude[Mars] = bends.longitude[Saturn] = 0.05;
            bends.seam[Moon] = 2.5e-4;
            bends.seam[Mars] = bends.seam[Saturn] = 1.2e-5;
            const aspectariancalc::DayInput in { .Station_Table = d.longitude,
                .Station_Table_2 = d.declination,
                .Helio_Pass = 0,
                .Chart_JD = d.jd,
                .Transit_Selection = d.transit,
                .Natal_Selection = d.natal,
                .Natal_Long = d.natalLong,
                .Natal_Decl = d.natalDecl,
                .Planet_Names = core::Tables.Planet_Names,
                .Options = d.options,
                .Place_Change_Bound = bounded ? &bends : nullptr };
            lines[bounded] = aspectariancalc::Find_Day_Events(in, d.stationCount, d.lookup, d.motion, d.place);
        }
        EXPECT_EQ(lines[0], QStringList({ QString::fromLatin1(c.lines[0]), QString::fromLatin1(c.lines[1]) }));
        EXPECT_EQ(lines[1], lines[0]);
        EXPECT_LT(lookups[1], lookups[0] / 2) << "without the bends: " << lookups[0];
    }
}

TEST(PlacedMinute, ReadsTheLineWithoutTheSeamsOnlyWhereNoStepCanLieBetween)
{
    // f crosses zero where it steps up by nearly the seams' bound: where the sign is read
    // off a line across the step without the step's allowance, the minute found moves. The
    // tables' seams lie on whole hours (UT); the Sun's and the Node's declinations step at
    // any instant.
    struct Case {
        const char* name;
        double startHours; // the day's first searched hour from 0h UT
        double stepHours; // where f steps up; none where negative
        bool onHours;
    };
    const Case cases[] {
        { "a seam on the whole hour within the searched hour", 0.5, 1, true },
        { "a seam on the searched hour's end", 0, 1, true },
        { "a step off the hours", 0, 0.78, false },
        { "no step", 0, -1, true },
    };
    const double seams = 1e-4, change = 0.05, motion = 0.3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double start = Day_JD + c.startHours / 24;
        const double stepAt = c.stepHours < 0 ? Day_JD + 0.71 / 24 : Day_JD + c.stepHours / 24;
        const double root = stepAt + (c.stepHours < 0 ? 0 : 0.6 * seams / motion);
        int lookups = 0;
        const auto f = [&](double jd) -> std::optional<double> {
            ++lookups;
            const double t = jd - root;
            return motion * t + 0.4 * change * t * t + (c.stepHours >= 0 && jd >= stepAt ? 0.9 * seams : 0);
        };
        const auto plain = aspectariancalc::placedMinute(start, 0, {}, f);
        const int plainLookups = std::exchange(lookups, 0);
        const auto read = aspectariancalc::placedMinute(start, 0, { change, seams, c.onHours }, f);
        const int readLookups = std::exchange(lookups, 0);
        const auto seamsEverywhere = aspectariancalc::placedMinute(start, 0, { change, seams, false }, f);
        ASSERT_TRUE(plain && read && seamsEverywhere);
        EXPECT_EQ(*read, *plain);
        EXPECT_EQ(*seamsEverywhere, *plain);
        EXPECT_LT(readLookups, plainLookups);
        if (c.stepHours >= 0) {
            EXPECT_NEAR(*plain, (stepAt - start) * 1440, 1.0 / 60);
        } else {
            EXPECT_LT(readLookups, lookups) << "with the seams read everywhere";
        }
    }
}

TEST(FindDayEvents, TransitNatalModeTimesAspectsToFixedNatalPlacesWithoutIngressesOrStations)
{
    Day d;
    d.options.Transit_Natal = true;
    d.options.chkChangeSign = d.options.chkChangeDirection = d.options.chkChangeNS_SN = true;
    d.tick({ "000" });
    d.choose({ Mercury });
    d.chooseNatal({ Mars });
    d.natalDecl[Mars] = 20;
    // Mercury retrograde (so the natal place is the faster value) crossing natal Mars at
    // 0 Cancer, so from Cancer into Gemini, and turning in declination.
    d.natalLong[Mars] = 90;
    d.moveLong(Mercury, 90.3, -0.4, 8);
    d.moveDecl(Mercury, 0.1, -0.2, 2);
    d.stationCount.fill(1);
    EXPECT_EQ(d.find(),
        QStringList({ "  05 Mar 2008  02:30  mercu c.p declination change", "  05 Mar 2008  08:45  mercu 000 mars " }));
    // A transit point meets its own natal place.
    Day own;
    own.options.Transit_Natal = true;
    own.tick({ "000" });
    own.choose({ Mars });
    own.chooseNatal({ Mars });
    own.natalLong[Mars] = 100;
    own.moveLong(Mars, 100, 0.04, 12.5);
    EXPECT_EQ(own.find(), QStringList({ "  05 Mar 2008  12:30  mars  000 mars " }));
}

// A transit point's own events (its declination changing sign) are found in transit-natal
// mode whatever natal partners the day reaches: none, only one whose place is no number,
// or one in another hour.
TEST(FindDayEvents, TransitNatalModeFindsAPointsOwnEventsWithPartnersOutOfReach)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double mars, jupiter; // natal longitudes
        QStringList lines;
    };
    const QString change = QStringLiteral("  05 Mar 2008  02:30  mercu c.p declination change");
    const Case cases[] {
        { "no partner reached", 200, 250, { change } },
        { "the first partner unplaced", nan, 250, { change } },
        { "a later partner reached in the last quarter", 200, 91,
            { change, QStringLiteral("  05 Mar 2008  20:00  mercu 000 jupit") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Day d;
        d.options.Transit_Natal = true;
        d.options.chkChangeNS_SN = true;
        d.tick({ "000" });
        d.choose({ Mercury });
        d.chooseNatal({ Mars, Jupiter });
        d.natalLong[Mars] = c.mars;
        d.natalLong[Jupiter] = c.jupiter;
        d.moveLong(Mercury, 90, 0.05);
        d.moveDecl(Mercury, 0.1, -0.2, 2);
        EXPECT_EQ(d.find(), c.lines);
    }
}

TEST(FindDayEvents, ParallelsAndContraParallelsOnBothSidesOfTheEquator)
{
    struct Case {
        const char* name;
        double natal, from, to;
        const char* line;
    };
    const Case cases[] {
        { "distances meet on opposite sides", -10.0, 10.2, 9.8, "  05 Mar 2008  04:30  venus c.p mars " },
        { "signed values meet", 0.2, -0.1, 0.3, "  05 Mar 2008  04:45  venus par mars " },
        { "the value passes the equator, then the opposite value", -0.2, -0.1, 0.3,
            "  05 Mar 2008  04:45  venus c.p mars " },
        { "the value crosses the equator: first the opposite value, then the same", 0.2, -0.4, 0.8,
            "  05 Mar 2008  04:10  venus c.p mars |  05 Mar 2008  04:30  venus par mars " },
        { "equal distances far apart in time", 5.0, 3.0, 3.4, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Day d;
        d.options.Transit_Natal = true;
        d.tick({ "par", "c.p" });
        d.choose({ Venus });
        d.chooseNatal({ Mars });
        d.natalDecl[Mars] = c.natal;
        d.moveDecl(Venus, c.from, c.to - c.from, 4);
        // Only hour 4 moves; the rest of the day stays far from the natal value.
        for (int h = 0; h <= 24; ++h)
            if (h < 4 || h > 5)
                d.declination[Venus][std::size_t(h)] = h < 4 ? c.from : c.to;
        const QStringList lines = d.find();
        if (c.line)
            EXPECT_EQ(lines, QString::fromLatin1(c.line).split(u'|'));
        else
            EXPECT_EQ(lines, QStringList());
    }
    // A meeting on a sample: at minute 0 of hour 5, once.
    Day d;
    d.options.Transit_Natal = true;
    d.tick({ "par", "c.p" });
    d.choose({ Venus });
    d.chooseNatal({ Mars });
    d.natalDecl[Mars] = 5;
    d.moveDecl(Venus, 5, 0.2, 5);
    EXPECT_EQ(d.find(), QStringList({ "  05 Mar 2008  05:00  venus par mars " }));
}

// An hour in which a point's longitude is no number at either end is passed by, its
// parallels too, in either mode.
TEST(FindDayEvents, AnHourWithoutALongitudeHasNoParallel)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const bool transitNatal : { false, true })
        for (const int unknownAt : { -1, 4, 5 }) {
            SCOPED_TRACE(testing::Message()
                << (transitNatal ? "transit-natal" : "transit-transit") << ", no longitude at " << unknownAt << "h");
            Day d;
            d.options.Transit_Natal = transitNatal;
            d.tick({ "par" });
            d.choose({ Venus });
            d.moveLong(Venus, 100, 0.05);
            d.moveDecl(Venus, -0.1, 0.4, 4);
            // The partner stays at 0.2 degrees; in transit-transit mode its longitude is the
            // one missing.
            const int partner = transitNatal ? Mars : Jupiter;
            if (transitNatal) {
                d.chooseNatal({ Mars });
                d.natalLong[Mars] = 300;
                d.natalDecl[Mars] = 0.2;
            } else {
                d.choose({ Jupiter });
                d.moveLong(Jupiter, 300, 0.01);
                d.moveDecl(Jupiter, 0.2, 0);
            }
            if (unknownAt >= 0)
                d.longitude[std::size_t(transitNatal ? Venus : partner)][std::size_t(unknownAt)] = nan;
            const QString line = transitNatal ? QStringLiteral("  05 Mar 2008  04:45  venus par mars ")
                                              : QStringLiteral("  05 Mar 2008  04:45  venus par jupit");
            EXPECT_EQ(d.find(), unknownAt < 0 ? QStringList({ line }) : QStringList());
        }
}

TEST(FindDayEvents, ParallelBoxesStoreTheirOwnKindAndEarthHasNone)
{
    Day d;
    d.choose({ Venus, Mars, Jupiter });
    d.tick({ "c.p" });
    d.options.chkAspects[aspectariancalc::Parallel_Box] = false;
    d.options.chkDeclLatAspects = true;
    d.moveDecl(Venus, 10, 0.15, 0);
    d.moveDecl(Mars, 12.05, 0); // parallel at 13:40: found, not stored
    d.moveDecl(Jupiter, -13.05, 0); // contra-parallel at 20:20: stored
    EXPECT_EQ(d.find(), QStringList({ "  05 Mar 2008  20:20  venus c.p jupit" }));

    // Heliocentric pass: Earth's pairs report none, another body with the same values does.
    for (int partner : { Earth, Jupiter }) {
        SCOPED_TRACE(partner);
        Day h;
        h.helio = 1;
        h.choose({ Mars, partner });
        h.tick({ "par" });
        h.moveDecl(partner, 0, 0);
        h.moveDecl(Mars, -0.1, 0.2, 9);
        h.declSamples(Mars, 0, { -5, -5, -5, -5, -5, -5, -5, -5, -5 });
        h.declSamples(Mars, 11, { 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5 });
        const QStringList lines = h.find();
        if (partner == Earth)
            EXPECT_EQ(lines, QStringList());
        else
            EXPECT_EQ(lines, QStringList({ "  05 Mar 2008  09:30  mars  par jupit" }));
    }
}

TEST(FindDayEvents, PassesLeaveOutTheirPointsAndAPointWithoutPartnerKeepsItsOwnEvents)
{
    struct Case {
        const char* name;
        int helio;
        std::initializer_list<int> points;
    };
    // Conjunctions all day long between every pair, were the points taken; Mars, left
    // without a partner, still enters Taurus and crosses the equator (or the ecliptic).
    for (const Case& c :
        { Case { "one transit point", 0, { Mars } }, Case { "Earth geocentrically", 0, { Earth, Mars } },
            Case { "angles and point 20", 0, { 18, 19, 20, Mars } }, Case { "Sun heliocentrically", 1, { Sun, Mars } },
            Case { "Moon heliocentrically", 1, { Moon, Mars } },
            Case { "Node heliocentrically", 1, { Node, Mars } } }) {
        SCOPED_TRACE(c.name);
        Day d;
        d.helio = c.helio;
        d.options.chkChangeSign = d.options.chkChangeNS_SN = d.options.chkChangeDirection = true;
        d.tick({ "000" });
        for (int p : c.points) {
            d.choose({ p });
            d.moveLong(p, 29.7, 0.5); // every point enters Taurus at 00:36
            d.moveDecl(p, 0.1, -0.2);
        }
        EXPECT_EQ(d.find(),
            QStringList({ "  05 Mar 2008  00:36  mars  tau ingress",
                c.helio ? "  05 Mar 2008  00:30  mars  c.p latitude change"
                        : "  05 Mar 2008  00:30  mars  c.p declination change" }));
    }
}

TEST(FindDayEvents, TheLastChosenPointReportsItsOwnEventsInBothPasses)
{
    // Jupiter and Juno chosen: Juno, the last, is only ever a second point of a pair.
    constexpr int Juno = 17;
    for (int helio : { 0, 1 }) {
        SCOPED_TRACE(helio);
        Day d;
        d.helio = helio;
        d.choose({ Jupiter, Juno });
        d.options.chkChangeSign = d.options.chkChangeNS_SN = d.options.chkChangeDirection = true;
        d.moveLong(Jupiter, 100, 0.01);
        d.moveLong(Juno, 179.85, 0.02, 4); // enters Libra at 11:30
        d.moveDecl(Juno, 0.055, -0.01, 4); // crosses 0 at 09:30
        // Juno, retrograde, turns direct at 17:30.
        d.stationCount[Juno] = 0;
        d.motion = [](double t, int point) -> std::optional<double> {
            return point == Juno ? t - (Day_JD + 17.5 / 24) : 0.24;
        };
        QStringList expected { QStringLiteral("  05 Mar 2008  09:30  juno  c.p ")
                + (helio ? QStringLiteral("latitude change") : QStringLiteral("declination change")),
            QStringLiteral("  05 Mar 2008  11:30  juno  lib ingress") };
        if (!helio)
            expected << QStringLiteral("  05 Mar 2008  17:30  juno  dir");
        EXPECT_EQ(d.find(), expected);
        EXPECT_EQ(d.stationCount[Juno], helio ? 0 : 1);
    }
}

TEST(FindDayEvents, StationsAreTimedByTheMinuteSearchAndFlipTheDirection)
{
    // Longitude 100 - c (t - ts)^2 (turns retrograde at ts) or 100 + c (t - ts)^2 (direct).
    struct Case {
        const char* name;
        double stationHours;
        int kind;
        std::int16_t startFlag;
        const char* line;
    };
    const Case cases[] {
        { "to retrograde", 10 + 17.333 / 60, aspectariancalc::Turns_Retrograde, 1, "  05 Mar 2008  10:17  mercu rx " },
        { "to direct", 15 + 42.25 / 60, aspectariancalc::Turns_Direct, 0, "  05 Mar 2008  15:42  mercu dir" },
        { "to retrograde in the first minutes of the day", 0.25 / 60, aspectariancalc::Turns_Retrograde, 1,
            "  05 Mar 2008  00:00  mercu rx " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double sign = c.kind == aspectariancalc::Turns_Retrograde ? -1 : 1;
        const double ts = Day_JD + c.stationHours / 24;
        const auto at = [=](double t) { return 100 + sign * 0.5 * (t - ts) * (t - ts); };
        Day d;
        d.choose({ Mercury, Saturn });
        d.options.chkChangeDirection = true;
        d.stationCount[Mercury] = c.startFlag;
        for (int h = 0; h <= 24; ++h)
            d.longitude[Mercury][std::size_t(h)] = at(Day_JD + h / 24.0);
        d.moveLong(Saturn, 200, 0.001);
        d.lookup = [=](double t, int point) -> std::optional<double> {
            EXPECT_EQ(point, Mercury);
            return at(t);
        };
        EXPECT_EQ(d.find(), QStringList({ QString::fromLatin1(c.line) }));
        EXPECT_EQ(d.stationCount[Mercury], 1 - c.startFlag);
    }
}

TEST(FindDayEvents, StationRulesSunMoonSpeedHelioAndOnePerDay)
{
    const auto retrograding = [](int point) {
        Day d;
        d.choose({ point, Saturn });
        d.options.chkChangeDirection = true;
        d.moveLong(point, 100, 0.1);
        d.longSamples(point, 10, { 101, 100.99, 101.5, 101.49 }); // backwards in hours 10 and 12
        d.moveLong(Saturn, 200, 0.001);
        d.lookup = [](double, int) { return std::optional<double>(); };
        return d;
    };
    Day mercury = retrograding(Mercury);
    EXPECT_EQ(mercury.find(), QStringList({ "  05 Mar 2008  10:00  mercu rx " })) << "one station a day";
    for (int p : { Sun, Moon }) {
        Day d = retrograding(p);
        EXPECT_EQ(d.find(), QStringList()) << p;
        EXPECT_EQ(d.stationCount[std::size_t(p)], 1);
    }
    Day helio = retrograding(Mercury);
    helio.helio = 1;
    EXPECT_EQ(helio.find(), QStringList());
    Day natal = retrograding(Mercury);
    natal.options.Transit_Natal = true;
    natal.chooseNatal({ Saturn });
    EXPECT_EQ(natal.find(), QStringList());
    Day fast = retrograding(Mercury);
    fast.longSamples(Mercury, 10, { 101, 100, 101, 100 }); // a whole degree an hour: no station
    EXPECT_EQ(fast.find(), QStringList());
    // A point already retrograde can only turn direct: here in the first hour.
    Day alreadyRetrograde = retrograding(Mercury);
    alreadyRetrograde.stationCount[Mercury] = 0;
    EXPECT_EQ(alreadyRetrograde.find(), QStringList({ "  05 Mar 2008  00:00  mercu dir" }));
}

TEST(FindDayEvents, StationsFromTheMotionAreTimedWhereItChangesSign)
{
    // Mercury's hourly longitudes stand still (as single-precision positions do round a
    // station) or step back by a hair; the motion alone decides.
    struct Case {
        const char* name;
        double stationHours; // where the motion changes sign; 0: it never does
        double before; // the sign of the motion before it
        std::int16_t startFlag;
        const char* line;
        std::int16_t flagAfter;
    };
    const Case cases[] {
        { "to retrograde", 10 + 17.4 / 60, 1, 1, "  05 Mar 2008  10:17  mercu rx ", 0 },
        { "to direct", 15 + 42.6 / 60, -1, 0, "  05 Mar 2008  15:43  mercu dir", 1 },
        { "whatever the flag held", 6 + 5.0 / 60, 1, 0, "  05 Mar 2008  06:05  mercu rx ", 0 },
        { "in the last half minute of the day", 23 + 59.7 / 60, -1, 0, "  05 Mar 2008  23:59  mercu dir", 1 },
        { "a motion that keeps its sign", 0, 1, 1, nullptr, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Day d;
        d.choose({ Mercury, Saturn });
        d.options.chkChangeDirection = true;
        d.stationCount[Mercury] = c.startFlag;
        d.moveLong(Mercury, 100, 0);
        d.longSamples(Mercury, 3, { 99.99999, 99.99998 });
        d.moveLong(Saturn, 200, 0.001);
        const double ts = Day_JD + c.stationHours / 24;
        d.motion = [&](double t, int point) -> std::optional<double> {
            if (point != Mercury)
                return 0.1;
            return c.stationHours == 0 ? 0.001 : c.before * (ts - t);
        };
        d.lookup = [](double, int) -> std::optional<double> {
            ADD_FAILURE() << "no longitude lookup where the motion is known";
            return std::nullopt;
        };
        EXPECT_EQ(d.find(), c.line ? QStringList({ QString::fromLatin1(c.line) }) : QStringList());
        EXPECT_EQ(d.stationCount[Mercury], c.flagAfter);
    }
}

TEST(FindDayEvents, ABoundOnTheMotionsChangeSparesLookupsAndChangesNoStation)
{
    // Mercury's motion (degrees a day) as a function of the hours of the day, and the bound
    // on how fast it changes, a little above the largest change.
    struct Case {
        const char* name;
        std::function<double(double)> motion;
        double bound;
        int stations;
        std::size_t mostLookups; // with the bound (without it: 25, 162, 103 and 464)
    };
    const auto hours = [](double t) { return (t - Day_JD) * 24; };
    const Case cases[] {
        { "far from zero all day", [](double) { return 1.2; }, 0.5, 0, 2 },
        { "falling through zero at 10:17", [&](double t) { return 0.5 * (10 + 17.4 / 60 - hours(t)) / 24; }, 0.6, 1,
            40 },
        { "rising through zero at 23:59", [&](double t) { return (hours(t) - 23 - 59.7 / 60) / 24; }, 1.1, 1, 40 },
        // Below zero from 07:20 to 07:30, as the Node's can be: both turns in one hour.
        { "twice within an hour", [&](double t) { return 100 * (hours(t) - 7 - 20.0 / 60) * (hours(t) - 7.5) / 576; },
            150, 2, 200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines[2];
        std::int16_t flags[2];
        std::size_t lookups[2] {};
        for (const bool bounded : { false, true }) {
            Day d;
            d.choose({ Mercury, Saturn });
            d.options.chkChangeDirection = true;
            d.moveLong(Mercury, 100, 0);
            d.moveLong(Saturn, 200, 0.001);
            d.stationCount[Mercury] = c.motion(Day_JD) < 0 ? 0 : 1;
            std::size_t& count = lookups[bounded];
            d.motion = [&](double t, int point) -> std::optional<double> {
                if (point != Mercury)
                    return 0.1;
                ++count;
                return c.motion(t);
            };
            if (bounded)
                d.changeBound[Mercury] = c.bound;
            lines[bounded] = d.find();
            flags[bounded] = d.stationCount[Mercury];
        }
        EXPECT_EQ(lines[1], lines[0]);
        EXPECT_EQ(lines[1].size(), c.stations);
        EXPECT_EQ(flags[1], flags[0]);
        EXPECT_LE(lookups[1], c.mostLookups) << "without the bound: " << lookups[0];
    }
}

TEST(FindDayEvents, TheMotionsAtTheEndOfADayServeTheNextDaysStart)
{
    // Mercury's motion falls through zero at 00:30 of the second day: the lines and
    // directions are those found without carrying the first day's last motions.
    const double turn = Day_JD + 1 + 0.5 / 24;
    QStringList lines[2];
    std::int16_t flags[2];
    std::map<double, int> asked[2];
    for (const bool carry : { false, true }) {
        aspectariancalc::CarriedMotions carried;
        std::int16_t flag = 1;
        for (const double day : { Day_JD, Day_JD + 1 }) {
            Day d;
            d.jd = day;
            d.choose({ Mercury, Saturn });
            d.options.chkChangeDirection = true;
            d.moveLong(Mercury, 100, 0);
            d.moveLong(Saturn, 200, 0.001);
            d.stationCount[Mercury] = flag;
            d.changeBound[Mercury] = 0.6;
            d.motion = [&](double t, int point) -> std::optional<double> {
                if (point != Mercury)
                    return 0.1;
                ++asked[carry][t];
                return 0.5 * (turn - t);
            };
            aspectariancalc::DayInput in { .Station_Table = d.longitude,
                .Station_Table_2 = d.declination,
                .Helio_Pass = 0,
                .Chart_JD = d.jd,
                .Transit_Selection = d.transit,
                .Natal_Selection = d.natal,
                .Natal_Long = d.natalLong,
                .Natal_Decl = d.natalDecl,
                .Planet_Names = core::Tables.Planet_Names,
                .Options = d.options,
                .Motion_Change_Bound = &d.changeBound,
                .Carried_Motions = carry ? &carried : nullptr };
            lines[carry] += aspectariancalc::Find_Day_Events(in, d.stationCount, d.lookup, d.motion, d.place);
            flag = d.stationCount[Mercury];
        }
        flags[carry] = flag;
    }
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_EQ(lines[1], QStringList({ "  06 Mar 2008  00:30  mercu rx " }));
    EXPECT_EQ(flags[1], flags[0]);
    // The second day takes its 0h motion from the first day's 24h.
    std::map<double, int> fewer = asked[0];
    --fewer[Day_JD + 1];
    EXPECT_EQ(asked[1], fewer);
}

TEST(FindStationMinute, DatesAStopInTheHourBeforeOnThePreviousDay)
{
    // Backwards from the first step: the station is minute -60, hour 0 of the day before.
    const auto falling = [](double t, int) -> std::optional<double> { return 100 - (t - Day_JD); };
    const auto st = Find_Station_Minute(0, Mercury, aspectariancalc::Turns_Retrograde, Day_JD, falling);
    EXPECT_EQ(st.Station_Hour, -1);
    EXPECT_EQ(st.Station_Minute, 0);

    Day d;
    d.choose({ Mercury, Saturn });
    d.options.chkChangeDirection = true;
    d.moveLong(Mercury, 100, -0.01);
    d.moveLong(Saturn, 200, 0.001);
    d.lookup = falling;
    EXPECT_EQ(d.find(), QStringList({ "  04 Mar 2008  23:00  mercu rx " }));
}

TEST(FindStationMinute, WithoutAReversedStepReportsWhereTheMotionPassesZeroOrMinuteZero)
{
    struct Case {
        const char* name;
        std::function<std::optional<double>(double)> at; // by minute from the hour's start
        int minute;
    };
    const Case cases[] {
        // One degree in the hour before, 0.1 in the hour: the motion, linear through the
        // two hours, is zero at minute 36.67.
        { "slowing to zero", [](double m) { return m <= 0 ? (m + 60) / 60 : 1 + 0.1 * m / 60; }, 36 },
        { "steady motion", [](double m) { return m / 60; }, 0 },
        { "speeding up", [](double m) { return m <= 0 ? (m + 60) / 600 : 0.1 + m / 60; }, 0 },
        { "outside the ephemeris", [](double) { return std::optional<double>(); }, 0 },
        { "crossing 0 Aries forwards", [](double m) { return std::fmod(359.5 + m / 60 + 360, 360.0); }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same answer whatever an earlier search found.
        (void)Find_Station_Minute(7, Mercury, aspectariancalc::Turns_Retrograde, Day_JD,
            [](double t, int) { return std::optional<double>(-std::fabs(t - Day_JD - 0.3)); });
        const auto lookup = [&](double t, int) { return c.at(std::round((t - Day_JD - 7.0 / 24) * 1440)); };
        const auto st = Find_Station_Minute(7, Mercury, aspectariancalc::Turns_Retrograde, Day_JD, lookup);
        EXPECT_EQ(st.Station_Hour, 7);
        EXPECT_EQ(st.Station_Minute, c.minute);
    }
}

// The sorted natal screen may look at more partners than the single screens, never at
// fewer: a partner it leaves out would lose that day's events. Ranges start just short of,
// on and just past every angle from every natal place, with widths about the 28 degrees
// where it changes method, for several sets of boxes.
TEST(NatalScreen, ReachesEveryPartnerTheSingleScreensDoNotClear)
{
    using aspectariancalc::aspectsCleared;
    using aspectariancalc::DayRange;
    using aspectariancalc::NatalScreen;
    using aspectariancalc::parallelsCleared;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int partners[] { Sun, Mercury, Venus, Moon, Mars, Jupiter, Saturn, Chiron, Node };
    aspectariancalc::PointValues natalLong {}, natalDecl {};
    const double longitudes[] { 0, 29.9999995, 359.9999999, 360, 123.456, 200.5, -15, 400, nan };
    const double declinations[] { 0, -23.4, 23.4, 1e-7, -5.5, nan, 12, -0.3, 17.25 };
    QString selection(N, QLatin1Char('0'));
    for (std::size_t k = 0; k < std::size(partners); ++k) {
        natalLong[std::size_t(partners[k])] = longitudes[k];
        natalDecl[std::size_t(partners[k])] = declinations[k];
        selection[partners[k] - 1] = QLatin1Char('1');
    }
    const double angles[] { 0, 30, 60, 90, 120, 150, 180, 72, 144, 45, 135, 36, 40, double(360.0f / 11.0f),
        double(360.0f / 7.0f) };
    std::vector<EventOptions> optionSets(4, Day::nothingOn());
    for (int k = 0; k < 17; ++k)
        optionSets[0].chkAspects[std::size_t(k)] = true;
    optionSets[1].chkAspects = EventOptions::majorAspects();
    for (int k : { 7, 9, 12, aspectariancalc::Contra_Parallel_Box })
        optionSets[2].chkAspects[std::size_t(k)] = true;
    for (int k : { 1, 2, aspectariancalc::Parallel_Box })
        optionSets[3].chkAspects[std::size_t(k)] = true;
    for (EventOptions& o : optionSets)
        o.chkLongitudeAspects = o.chkDeclLatAspects = o.Transit_Natal = true;
    optionSets[3].chkDeclLatAspects = false;

    for (std::size_t set = 0; set < optionSets.size(); ++set) {
        const EventOptions& o = optionSets[set];
        const NatalScreen screen(natalLong, natalDecl, selection, false, o);
        for (const double n : longitudes) {
            if (!std::isfinite(n))
                continue;
            for (const double angle : angles)
                for (const double sign : { -1.0, 1.0 })
                    for (const double width : { 0.0, 1e-7, 0.7, 27.99999, 28.0, 31.0, 179.0, 181.0 })
                        for (const double offset : { -3e-6, -1.5e-6, -1e-6, 0.0, 1e-6, 2.5e-6 })
                            for (const bool startAt : { false, true }) {
                                DayRange r;
                                r.longitudeKnown = r.secondKnown = true;
                                const double edge = n + sign * angle + offset;
                                r.low = startAt ? edge : edge - width;
                                r.width = width;
                                r.low2 = edge / 20 - 1;
                                r.high2 = r.low2 + width / 10;
                                r.absLow2 = r.low2 > 0 ? r.low2 : r.high2 < 0 ? -r.high2 : 0;
                                r.absHigh2 = std::max(std::fabs(r.low2), std::fabs(r.high2));
                                // The partners each single screen leaves open: all of
                                // them must be among those the sorted screen reaches.
                                std::uint64_t aspectsOpen = 0, parallelsOpen = 0;
                                for (std::size_t k = 0; k < std::size(partners); ++k) {
                                    double placed = std::fmod(longitudes[k], 360.0);
                                    if (placed < 0)
                                        placed += 360;
                                    if (placed >= 360)
                                        placed = 0;
                                    const std::uint64_t bit = std::uint64_t(1) << partners[k];
                                    if (!std::isfinite(placed) || !aspectsCleared(r, placed, o))
                                        aspectsOpen |= bit;
                                    if (!parallelsCleared(r, declinations[k], o))
                                        parallelsOpen |= bit;
                                }
                                const std::uint64_t aspects = screen.aspectPartners(r) | screen.unplaced();
                                EXPECT_EQ(aspectsOpen & ~aspects, 0u)
                                    << "set " << set << ", low " << r.low << ", width " << width;
                                EXPECT_EQ(parallelsOpen & ~screen.parallelPartners(r), 0u)
                                    << "set " << set << ", low " << r.low << ", width " << width;
                            }
        }
    }
}

// The sorted screen finds exactly the partners with a place within a range: each natal
// longitude plus and minus each angle ticked (within 0 to 360, a turn lower and higher too)
// for a longitude range below 28 degrees, each natal declination and its magnitude for a
// declination range. Places on whole degrees and just off them, ranges starting on, just
// short of and just past them, and below and above every place.
TEST(NatalScreen, ReachesExactlyThePartnersWithAPlaceInTheRange)
{
    using aspectariancalc::Bound_Margin;
    using aspectariancalc::DayRange;
    using aspectariancalc::NatalScreen;
    const int partners[] { Sun, Mercury, Venus, Moon, Mars, Jupiter, Saturn, Chiron };
    const double longitudes[] { 0, 30, 359, 359.9999999, 123.456, 200.5, 45.0000001, 271 };
    const double declinations[] { 0, -23, 23, 1e-7, -5.5, -0.9999999, 12, 12.0000001 };
    aspectariancalc::PointValues natalLong {}, natalDecl {};
    QString selection(N, QLatin1Char('0'));
    for (std::size_t k = 0; k < std::size(partners); ++k) {
        natalLong[std::size_t(partners[k])] = longitudes[k];
        natalDecl[std::size_t(partners[k])] = declinations[k];
        selection[partners[k] - 1] = QLatin1Char('1');
    }
    EventOptions o = Day::nothingOn();
    o.chkLongitudeAspects = o.chkDeclLatAspects = o.Transit_Natal = true;
    for (int k : { 0, 3, 7, 13, 14, aspectariancalc::Parallel_Box })
        o.chkAspects[std::size_t(k)] = true;
    const double angles[] { 0, 90, 72, double(360.0f / 11.0f), double(360.0f / 7.0f) };
    const NatalScreen screen(natalLong, natalDecl, selection, false, o);
    const auto withinTurn = [](double x) {
        const double r = x - 360 * double(std::int64_t(x / 360));
        return r < 0 ? r + 360 : r;
    };
    // Where ranges start: on each place (a range's start lies the margin above where its
    // search starts), a hair either side, mid-degree, and beyond the places.
    std::vector<double> longitudeStarts { -400, -0.5, 0, 1e-9, 359.9999999, 360, 390, 800 };
    std::vector<double> declinationStarts { -200, -90, 0, 90, 200 };
    for (std::size_t k = 0; k < std::size(partners); ++k) {
        for (const double angle : angles)
            for (const double x : { longitudes[k] + angle, longitudes[k] - angle })
                for (const double offset : { 0.0, 1e-9, -1e-9, 0.3, -0.7 })
                    longitudeStarts.push_back(withinTurn(x) + 2 * Bound_Margin + offset);
        for (const double d : { declinations[k], std::fabs(declinations[k]) })
            for (const double offset : { 0.0, 1e-9, -1e-9, 0.3, -0.7 })
                declinationStarts.push_back(d + Bound_Margin + offset);
    }
    for (const double low : longitudeStarts)
        for (const double width : { 0.0, 0.5, 3.0, 27.9 }) {
            DayRange r;
            r.longitudeKnown = true;
            r.low = low;
            r.width = width;
            const double from = withinTurn(low) - 2 * Bound_Margin, to = withinTurn(low) + width + 2 * Bound_Margin;
            std::uint64_t expected = 0;
            for (std::size_t k = 0; k < std::size(partners); ++k)
                for (const double angle : angles)
                    for (const double x : { longitudes[k] + angle, longitudes[k] - angle })
                        for (const double turn : { -360.0, 0.0, 360.0 })
                            if (withinTurn(x) + turn >= from && withinTurn(x) + turn <= to)
                                expected |= std::uint64_t(1) << partners[k];
            EXPECT_EQ(screen.aspectPartners(r), expected) << "low " << low << ", width " << width;
        }
    for (const double low : declinationStarts)
        for (const double width : { 0.0, 0.5, 3.0, 40.0 }) {
            DayRange r;
            r.secondKnown = true;
            r.low2 = low;
            r.high2 = low + width;
            r.absLow2 = low > 0 ? low : low + width < 0 ? -(low + width) : 0;
            r.absHigh2 = std::max(std::fabs(low), std::fabs(low + width));
            std::uint64_t expected = 0;
            for (std::size_t k = 0; k < std::size(partners); ++k) {
                const double d = declinations[k], a = std::fabs(d);
                if ((d >= r.low2 - Bound_Margin && d <= r.high2 + Bound_Margin)
                    || (a >= r.absLow2 - Bound_Margin && a <= r.absHigh2 + Bound_Margin))
                    expected |= std::uint64_t(1) << partners[k];
            }
            EXPECT_EQ(screen.parallelPartners(r), expected) << "low " << low << ", width " << width;
        }
}

// A point's ranges from its samples: longitudes unwrapped across 0 Aries, the quarters
// sharing their edge samples, and a quarter's longitudes (declinations) unknown where one
// of its samples is no number or, for longitudes, a step into one of them is large.
TEST(HourlyRanges, QuartersAndDayFromTheSamples)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::array<double, 25> longitudes {}, seconds {};
    for (int h = 0; h <= 24; ++h) {
        longitudes[std::size_t(h)] = std::fmod(350.0 + h, 360.0);
        seconds[std::size_t(h)] = -3 + 0.5 * h;
    }
    auto r = aspectariancalc::hourlyRanges(longitudes, seconds);
    EXPECT_TRUE(r.day.longitudeKnown && r.day.secondKnown);
    EXPECT_EQ(r.day.low, 350);
    EXPECT_EQ(r.day.width, 24);
    EXPECT_EQ(r.quarters[1].low, 356);
    EXPECT_EQ(r.quarters[1].width, 6);
    EXPECT_EQ(r.quarters[0].low2, -3);
    EXPECT_EQ(r.quarters[0].high2, 0);
    EXPECT_EQ(r.quarters[0].absLow2, 0);
    EXPECT_EQ(r.quarters[0].absHigh2, 3);
    EXPECT_EQ(r.day.absLow2, 0);
    EXPECT_EQ(r.day.absHigh2, 9);
    EXPECT_EQ(r.quarters[3].absLow2, 6);

    // No number at 13h, a jump of ten degrees into 18h, no declination at 6h.
    longitudes[13] = nan;
    for (int h = 18; h <= 24; ++h)
        longitudes[std::size_t(h)] = 20.0 + h;
    seconds[6] = nan;
    r = aspectariancalc::hourlyRanges(longitudes, seconds);
    const bool longitudeKnown[] { true, true, false, false }, secondKnown[] { false, false, true, true };
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(r.quarters[std::size_t(q)].longitudeKnown, longitudeKnown[q]) << "quarter " << q;
        EXPECT_EQ(r.quarters[std::size_t(q)].secondKnown, secondKnown[q]) << "quarter " << q;
    }
    EXPECT_FALSE(r.day.longitudeKnown || r.day.secondKnown);
    EXPECT_EQ(r.quarters[3].low, 398); // unwrapped from 350
    EXPECT_EQ(r.quarters[3].width, 6);
    EXPECT_EQ(r.quarters[2].low2, 3);
    EXPECT_EQ(r.quarters[2].high2, 6);
}
