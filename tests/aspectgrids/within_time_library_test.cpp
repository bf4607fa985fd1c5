// A known chart pair computed on the build's ephemeris tables with "Exact" ticked: every
// exact moment the eight runs give (its date text, to the minute, in the chart's zone, and
// its time to the hundredth of a day) against a root search of our own on the Swiss
// Ephemeris library's positions round that moment.
#include "AspectGridsFixture.h"
#include "aspectgrids/ExactWithinTime.h"
#include "chartdata/CurrentChart.h"
#include "engine/ChartComputation.h"
#include "tools/ephemtables/SweSource.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <swephexp.h>

using namespace gridtest;
using aspectgrids::WithinTime;
using charttest::angleDifference;
using charttest::bisect;

namespace {

constexpr double Minute = 1.0 / 1440;

// Julian day of 0h UT of a Gregorian date.
double dayNumber(int y, int m, int d)
{
    const int a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045 - 0.5;
}

// The universal moment of a "mm/dd/yyyy   hh:mm" text of a zone (hours, positive west).
std::optional<double> momentOf(const QString& text, double zone)
{
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d{4})   (\\d\\d):(\\d\\d)$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const double local = dayNumber(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt())
        + (m.captured(4).toInt() * 60 + m.captured(5).toInt()) * Minute;
    return local + zone / 24;
}

const int Swe_Body[]
    = { -1, SE_SUN, SE_MERCURY, SE_VENUS, SE_MOON, SE_MARS, SE_JUPITER, SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO };

} // namespace

class WithinTimeLibraryTest : public AspectGridsTest {
protected:
    void SetUp() override
    {
        AspectGridsTest::SetUp();
        openBuildTables();
        core::Config.Num_Aspects = 1500;
        core::Run.American_Date_Style = true;
        QString opts(2 * core::Num_Points, QLatin1Char('0'));
        for (int p = 1; p <= 20; ++p)
            opts[p - 1] = opts[core::Num_Points + p - 1] = QLatin1Char('1');
        core::Settings.Geo_Opts = opts;
        // Natal 21 June 1987 9:45 A.M., 5 hours west; transit 14 December 2026 10:30 P.M.,
        // 1 hour east.
        request_.natal = charttest::chartMoment(1987, 6, 21, 9.45f, "A.M.", 5, 87.38f, 41.50f);
        request_.transit = charttest::chartMoment(2026, 12, 14, 10.30f, "P.M.", -1, -13.24f, 52.31f);
        request_.exact = true;
        request_.pointSelection = opts;
        request_.houseNames = core::Tables.House_Names_Text;
        request_.aspectCapacity = core::Config.Num_Aspects;
    }

    double value(int point, double jd, bool second, bool helio) const
    {
        const int swe = Swe_Body[point];
        if (helio)
            return second ? library_.referenceHelioLatitude(swe, jd) : library_.referenceHelioLongitude(swe, jd);
        return second ? library_.referenceDeclination(swe, jd) : library_.referenceLongitude(swe, jd);
    }

    // The aspect function in a signed form that crosses zero at the exact moment: form 0
    // for the stored code, form 1 for the other parallel (the runs retry with it) or the
    // other side of a longitude aspect.
    double aspectFunction(int p1, int p2, bool natalPair, int code, bool helio, int form, double t) const
    {
        const bool second = code == 7 || code == 18;
        const auto& r = chartdata::session().Current.Results;
        const double fixed = second ? (helio ? r.Natal_Helio_Lat[p2] : r.Natal_Geo_Decl[p2])
                                    : (helio ? r.Natal_Helio_Long[p2] : r.Natal_Geo_Long[p2]);
        const double v1 = value(p1, t, second, helio);
        const double v2 = natalPair ? value(p2, t, second, helio) : fixed;
        if (second)
            return (code == 7) == (form == 0) ? v1 - v2 : v1 + v2;
        const int angle = core::Tables.Aspect_Angles[std::size_t(code)];
        if (angle == 0 || angle == 180)
            return angleDifference(v1 + angle, v2);
        const double sep = std::fabs(angleDifference(v1, v2)) - angle;
        return form == 0 ? sep : -sep;
    }

    // The pair of `request` computed as the data-entry window computes it: made the current
    // chart in the windows' context, its natal chart placed for display.
    static engine::ChartOutcome computeCurrent(const engine::ChartRequest& request)
    {
        const engine::ChartOutcome outcome = chartdata::computeCurrentChart(request);
        if (outcome.natalComputed)
            chartdata::placeDisplayedNatalChart(request);
        return outcome;
    }

    ephemtables::SweSession library_;
    engine::ChartRequest request_;
};

TEST_F(WithinTimeLibraryTest, ExactMomentsAgreeWithARootSearchOnTheLibraryWithinAMinute)
{
    ASSERT_TRUE(computeCurrent(request_).natalComputed);
    aspectgrids::Find_All_Aspects_Within_Time();
    ASSERT_EQ(chartdata::session().Current.ChartRun.Within_Time_Done, 1);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    struct Run {
        const char* name;
        const engine::AspectFamily& source;
        const aspectgrids::WithinTimeFamily& timed;
        bool natalPair, helio;
    };
    const auto& a = chartdata::session().Current.Aspects;
    const auto& w = WithinTime;
    const Run runs[] = {
        { "NN_Long", a.NN_Long, w.WT_NN_Long, true, false },
        { "NN_Decl", a.NN_Decl, w.WT_NN_Decl, true, false },
        { "NN_HLong", a.NN_HLong, w.WT_NN_HLong, true, true },
        { "NN_HLat", a.NN_HLat, w.WT_NN_HLat, true, true },
        { "TN_Long", a.TN_Long, w.WT_TN_Long, false, false },
        { "TN_Decl", a.TN_Decl, w.WT_TN_Decl, false, false },
        { "TN_HLong", a.TN_HLong, w.WT_TN_HLong, false, true },
        { "TN_HLat", a.TN_HLat, w.WT_TN_HLat, false, true },
    };
    int checked = 0, untimed = 0, slow = 0;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        // Without the filter every aspect is copied, in the order of its source list.
        ASSERT_GT(run.source.count(), 0);
        ASSERT_EQ(run.timed.count(), run.source.count());
        const double base = run.natalPair ? chartdata::session().Current.Angles.Natal_JD
                                          : chartdata::session().Current.Angles.Transit_JD;
        const double zone = run.natalPair ? chartdata::session().Current.Input.Natal_TZ
                                          : chartdata::session().Current.Input.Transit_TZ;
        for (int k = 0; k < run.timed.count(); ++k) {
            const auto s = std::size_t(k);
            ASSERT_EQ(run.timed.Planet1[s], run.source.Planet1[s]);
            ASSERT_EQ(run.timed.Planet2[s], run.source.Planet2[s]);
            ASSERT_EQ(run.timed.AspCode[s], run.source.AspCode[s]);
            ASSERT_EQ(run.timed.Orb[s], run.source.Orb[s]);
            const int p1 = int(run.timed.Planet1[s]), p2 = int(run.timed.Planet2[s]), code = int(run.timed.AspCode[s]);
            const double time = run.timed.Time[s];
            const QString& text = run.timed.Text[s];
            const std::string what = std::to_string(p1) + "-" + std::to_string(p2) + " code " + std::to_string(code)
                + " time " + std::to_string(time) + " " + text.toStdString();
            if (time == 9999) {
                EXPECT_EQ(text, "***") << what;
                ++untimed;
                continue;
            }
            const auto moment = momentOf(text, zone);
            ASSERT_TRUE(moment) << what;
            EXPECT_NEAR(*moment - base, time, 0.005 + Minute) << what << ": the time and the text tell one moment";
            // The library's check takes the bodies it has; the angles and minor points stay out.
            if (p1 > 10 || p2 > 10)
                continue;
            // The form that vanishes at the moment (a contraparallel may have been timed
            // as a parallel) and its rate there, in degrees a day.
            int form = 0;
            const auto f
                = [&](int fm, double t) { return aspectFunction(p1, p2, run.natalPair, code, run.helio, fm, t); };
            if (std::fabs(f(1, *moment)) < std::fabs(f(0, *moment)))
                form = 1;
            const double rate = (f(form, *moment + 0.01) - f(form, *moment - 0.01)) / 0.02;
            // Where the aspect changes by less than a quarter degree a day, an arcsecond
            // between the tables and the library moves the moment by more than a minute:
            // there the library's aspect is only required to be exact within 20".
            if (std::fabs(rate) < 0.25) {
                ++slow;
                EXPECT_LT(std::fabs(f(form, *moment)), 20.0 / 3600) << what << ", rate " << rate;
                continue;
            }
            const double a = *moment - 0.02, b = *moment + 0.02;
            ASSERT_NE(f(form, a) < 0, f(form, b) < 0) << what << ": the library has no exact moment within 29 minutes";
            const double root = bisect([&](double t) { return f(form, t); }, a, b);
            EXPECT_LE(std::fabs(root - *moment), Minute) << what << ": library at " << (root - base) << " days, "
                                                         << (root - *moment) * 1440 << " min, rate " << rate;
            ++checked;
        }
    }
    std::printf("exact moments checked against the library: %d (%d slow ones to 20 arcseconds), untimed: %d\n", checked,
        slow, untimed);
    EXPECT_GE(checked, 40);
}
