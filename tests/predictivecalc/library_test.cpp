// Return instants and a year's void-of-course periods, computed on the build's ephemeris
// tables, against searches of our own on the Swiss Ephemeris library's positions (the
// frame the tables are made in).
#include "engine/EngineError.h"
#include "engine/EngineState.h"
#include "engine/PositionLookup.h"
#include "predictivecalc/EngineLookups.h"
#include "predictivecalc/PredictiveCalc.h"
#include "predictivecalc/PredictiveCalcState.h"
#include "predictivecalc/VocMoon.h"
#include "tests/engine/ChartStateFixture.h"
#include "tests/engine/LineMotion.h"
#include "tests/kit/UiScript.h"
#include "tools/ephemtables/SweSource.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <swephexp.h>

using namespace predictivecalc;

namespace {

constexpr double Minute = 1.0 / 1440;

double wrap(double a)
{
    return charttest::angleDifference(a, 0);
}

using charttest::bisect;

class PredictiveLibraryTest : public charttest::ChartStateTest {
protected:
    void SetUp() override
    {
        ChartStateTest::SetUp();
        openBuildTables();
        savedVoc_ = VocMoon;
    }
    void TearDown() override
    {
        VocMoon = savedVoc_;
        ChartStateTest::TearDown();
    }
    double swe(int body, double jd) const { return library_.referenceLongitude(body, jd); }
    void checkPeriodsOfTheYear(int year, const QStringList& reportLines);

    ephemtables::SweSession library_;
    VocMoonState savedVoc_;
};

const LongitudeAt tableLongitude(engine::Context& context, int point)
{
    return [&context, point](double jd) { return longitudeAt(context, engine::Zodiac {}, jd, point, false); };
}

} // namespace

TEST_F(PredictiveLibraryTest, ReturnInstantsAgreeWithTheLibrary)
{
    const struct {
        NatalFields natal;
        double returnMonth, returnDay, returnYear;
        float zone; // the zone of the chart receiving the lunar return
    } charts[] = {
        { { 6, 21, 1987, 9, 45, true, 5 }, 1, 15, 2024, 5 },
        { { 1, 1, 1960, 12, 0, false, 0 }, 7, 4, 1995, -1 },
        { { 12, 31, 1999, 11, 59, false, -5.5 }, 12, 30, 2030, -5.5 },
        { { 3, 20, 1981, 5, 0, false, 0 }, 6, 1, 2001, 8 }, // the Sun at 359.9 degrees
        { { 9, 23, 1944, 3, 17, true, -10 }, 10, 10, 1977, 3 },
    };
    for (const auto& c : charts) {
        const NatalInstant natal = natalInstant(c.natal);
        const double target = dayNumberOf(c.returnMonth, c.returnDay, c.returnYear);
        for (const int point : { 1, 4 }) {
            const bool solar = point == 1;
            const int body = solar ? SE_SUN : SE_MOON;
            const std::optional<double> natalLongitude
                = longitudeAt(context_, engine::Zodiac {}, natal.jd, point, false);
            ASSERT_TRUE(natalLongitude);
            const double found = solar
                ? solarReturn(c.natal, target, *natalLongitude, tableLongitude(context_, point))
                : lunarReturn(target, c.zone / 24, *natalLongitude, tableLongitude(context_, point));
            ASSERT_NE(found, 0) << (solar ? "solar " : "lunar ") << c.natal.year;
            // The library's own return near the instant found.
            const double natalSwe = swe(body, natal.jd);
            const auto f = [&](double t) { return wrap(swe(body, t) - natalSwe); };
            const double reference = bisect(f, found - 0.2, found + 0.2);
            EXPECT_NEAR(found, reference, (solar ? 2 : 1) * Minute)
                << (solar ? "solar " : "lunar ") << "return of the chart of " << c.natal.year << ": off by "
                << (found - reference) * 1440 << " minutes";
            if (solar) {
                EXPECT_NEAR(found, natal.jd + std::round((found - natal.jd) / Tropical_Year) * Tropical_Year, 1.0);
                const QDate birthday(solarReturnYear(c.natal, target), int(c.natal.month), int(c.natal.day));
                EXPECT_LT(std::fabs(found - (birthday.toJulianDay() - 0.5)), 4);
            } else {
                EXPECT_LE(found, target + 0.5 + c.zone / 24);
                EXPECT_GT(found, target + 0.5 + c.zone / 24 - 27.6);
            }
        }
    }
}

// The periods of a year's report (universal time) against the library: each ends at a
// sign entry of the Moon and starts at its last aspect before it; every entry after an
// aspect has its period.
void PredictiveLibraryTest::checkPeriodsOfTheYear(int year, const QStringList& reportLines)
{
    // The periods of the report (universal time, zone 0).
    static const QRegularExpression line(
        QStringLiteral("^  (\\d\\d \\w\\w\\w \\d{4}  \\d\\d:\\d\\d)     (\\d\\d \\w\\w\\w \\d{4}  \\d\\d:\\d\\d)$"));
    const auto instant = [](const QString& text) {
        const QDateTime t = QDateTime::fromString(text, QStringLiteral("dd MMM yyyy  HH:mm"));
        return double(t.date().toJulianDay()) - 0.5 + (t.time().hour() * 60 + t.time().minute()) * Minute;
    };
    std::vector<std::pair<double, double>> periods;
    for (const QString& l : reportLines.mid(3))
        if (const auto m = line.match(l); m.hasMatch())
            periods.emplace_back(instant(m.captured(1)), instant(m.captured(2)));
    ASSERT_GT(periods.size(), 120u);

    // The library's sign entries of the Moon and its exact aspects (0, 60, 90, 120, 180
    // degrees) to the Sun .. Pluto over the run, found hour by hour and bisected.
    const double first = QDate(year - 1, 12, 31).toJulianDay() - 0.5, last = QDate(year + 1, 1, 2).toJulianDay() - 0.5;
    const int bodies[]
        = { SE_SUN, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO };
    std::vector<double> entries, aspects;
    const double step = 1.0 / 24;
    for (double t = first; t < last; t += step) {
        const double m0 = swe(SE_MOON, t), m1 = swe(SE_MOON, t + step);
        if (std::floor(m0 / 30) != std::floor(m1 / 30)) {
            const double boundary = std::floor(m1 / 30) * 30;
            entries.push_back(bisect([&](double x) { return wrap(swe(SE_MOON, x) - boundary); }, t, t + step));
        }
        for (int body : bodies) {
            const double b0 = swe(body, t), b1 = swe(body, t + step);
            for (double a : { 0.0, 60.0, -60.0, 90.0, -90.0, 120.0, -120.0, 180.0 }) {
                const double f0 = wrap(m0 - b0 - a), f1 = wrap(m1 - b1 - a);
                if (f0 < 0 && f1 >= 0 && f1 - f0 < 90)
                    aspects.push_back(
                        bisect([&](double x) { return wrap(swe(SE_MOON, x) - swe(body, x) - a); }, t, t + step));
            }
        }
    }
    std::sort(aspects.begin(), aspects.end());

    // Every period ends at a sign entry and starts at the last aspect since the entry before.
    double worst = 0;
    for (const auto& [start, end] : periods) {
        const auto e = std::min_element(entries.begin(), entries.end(),
            [end = end](double a, double b) { return std::fabs(a - end) < std::fabs(b - end); });
        ASSERT_NE(e, entries.end());
        EXPECT_NEAR(*e, end, Minute) << "period ending " << std::fixed << end;
        worst = std::max(worst, std::fabs(*e - end));
        if (e == entries.begin())
            continue; // its aspects lie before the run
        const double previous = *(e - 1);
        const auto a = std::lower_bound(aspects.begin(), aspects.end(), *e);
        ASSERT_NE(a, aspects.begin());
        const double lastAspect = *(a - 1);
        if (lastAspect < first)
            continue;
        ASSERT_GT(lastAspect, previous) << "no aspect since the previous sign entry";
        EXPECT_NEAR(lastAspect, start, Minute) << "period starting " << std::fixed << start;
        worst = std::max(worst, std::fabs(lastAspect - start));
    }
    // And every sign entry of the run after an aspect in its sign (and in the run) has its
    // period.
    std::size_t expected = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const auto a = std::lower_bound(aspects.begin(), aspects.end(), entries[k]);
        const double since = k > 0 ? std::max(entries[k - 1], first) : first;
        if (entries[k] < last && a != aspects.begin() && *(a - 1) > since)
            ++expected;
    }
    EXPECT_EQ(periods.size(), expected);
    RecordProperty("worst_minutes_" + std::to_string(year), QString::number(worst * 1440, 'f', 3).toStdString());
}

TEST_F(PredictiveLibraryTest, VoidOfCoursePeriodsOfAYearAgreeWithTheLibrary)
{
    QString selection(2 * core::Num_Points, QLatin1Char('0'));
    for (int p = 1; p <= 10; ++p)
        selection[p - 1] = QLatin1Char('1');
    VocOptions options;
    options.Selection = selection;
    // 1955 and 1995 hold periods whose last aspect and sign entry fall in one minute, on
    // either side: the period starts at the aspect before the entry.
    const struct {
        int year;
        std::initializer_list<const char*> periods; // lines the report must hold
    } years[] = {
        { 2024, {} },
        { 1955,
            { "  11 Jul 1955  04:45     11 Jul 1955  09:33", // the trine to Mars follows the entry
                "  24 Dec 1955  12:56     24 Dec 1955  15:33" } },
        { 1995,
            { "  17 Jan 1995  03:36     17 Jan 1995  03:36", // the trine to Pluto precedes it
                "  01 Apr 1995  07:54     01 Apr 1995  16:59" } },
    };
    for (const auto& y : years) {
        SCOPED_TRACE(y.year);
        const auto planets = chart_.Positions.Planet_Long;
        const std::optional<QString> report = vocYearReport(context_, engine::Zodiac {}, y.year, 0, options).text;
        ASSERT_TRUE(report);
        EXPECT_EQ(chart_.Positions.Planet_Long, planets);
        const QStringList reportLines = report->split(QStringLiteral("\r\n"));
        for (const char* period : y.periods)
            EXPECT_TRUE(reportLines.contains(QLatin1String(period))) << period;
        checkPeriodsOfTheYear(y.year, reportLines);
    }
}

// An instant outside the loaded days is refused, though the tables serve the bodies there,
// and nothing is shown: a year's run that meets one gives no report but the message its
// caller shows.
TEST_F(PredictiveLibraryTest, RefusedInstantsGiveTheMessageAndShowNothing)
{
    kit::UiScript ui;
    const double outside = 2415020.5 - 0.25; // 31 December 1899, the 1750 set not loaded
    ASSERT_TRUE(engine::Coordinate_At(context_, engine::Zodiac {}, outside, 1, engine::Centre::Geo,
        engine::Component::Longitude, engine::Quantity::Place));
    for (const bool helio : { false, true })
        EXPECT_FALSE(longitudeAt(context_, engine::Zodiac {}, outside, helio ? 3 : 1, helio));
    EXPECT_TRUE(longitudeAt(context_, engine::Zodiac {}, outside + 0.5, 1, false));
    EXPECT_EQ(outsideEphemerisMessage(outside), engine::outsideEphemerisError());
    EXPECT_FALSE(outsideEphemerisMessage(outside + 0.5));

    VocOptions options;
    options.Selection = QString(2 * core::Num_Points, QLatin1Char('0'));
    options.Selection[0] = options.Selection[3] = QLatin1Char('1'); // the Sun and the Moon
    for (const int year : { 1900, 2049 }) { // the first or the last day outside
        SCOPED_TRACE(year);
        const VocYearReport run = vocYearReport(context_, engine::Zodiac {}, year, 0, options);
        EXPECT_FALSE(run.text);
        EXPECT_EQ(run.refusal, engine::outsideEphemerisError());
    }
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messageLog().toStdString();
}
