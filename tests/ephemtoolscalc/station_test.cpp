// Planetary station files: turning points of synthetic series found on their minute and
// the file's lines. (The job through its menu item: tests/ephemtools/station_job_test.cpp.)
#include "core/AppState.h"
#include "dayfiles/DayFiles.h"
#include "ephemtoolscalc/CalcStationFiles.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "platform/Format.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace ephemtoolscalc;

namespace {

constexpr int N = 54788;
constexpr double First = 2415020.5;
constexpr double Period = 400; // days
// The maxima and minima lie at 0.3 day + 0.75 minute past 0h, every 200 days.
const double Phase = 0.3 + 0.75 / 1440;

double sineAt(double t)
{
    return 20 * std::sin(2 * M_PI * (t - Phase) / Period);
}

std::vector<float> series(const std::function<double(double)>& f)
{
    std::vector<float> v(N + 1, 0.0f);
    for (int k = 1; k <= N; ++k)
        v[std::size_t(k)] = float(f(k - 1));
    return v;
}

QList<QByteArray> lines(const QByteArray& text)
{
    QList<QByteArray> out = text.split('\n');
    if (!out.isEmpty() && out.back().isEmpty())
        out.pop_back();
    return out;
}

class StationFixture : public ::testing::Test {
protected:
    void SetUp() override { saved_ = core::Run; }
    void TearDown() override
    {
        core::Run = saved_;
        Station = {};
        StationFiles = {};
    }
    core::RunFlags saved_;
};

} // namespace

TEST_F(StationFixture, TurningPointsOfASineLandOnTheirMinute)
{
    core::Run.Day_Month_Order = 0;
    Station.Station_Day_Values = series([](double t) { return sineAt(t + Period / 4); });
    const QByteArray text = stationFileText(QStringLiteral("d"));
    ASSERT_TRUE(text.endsWith("\r\n"));
    const auto all = lines(text);
    ASSERT_EQ(all.size(), N);
    // The distinct turning instants, in order, against the known ones.
    QList<QByteArray> instants;
    QList<QByteArray> kinds;
    for (const QByteArray& l : all) {
        const auto f = l.trimmed().split(',');
        ASSERT_EQ(f.size(), 5) << l.constData();
        if (f[0] == "2469807.50000000")
            continue;
        if (instants.isEmpty() || instants.back() != f[0]) {
            instants << f[0];
            kinds << f[3];
        }
    }
    QList<QByteArray> expected;
    for (int n = 0;; ++n) {
        // The series is 20 cos(2 pi (t - phase) / P): extremes at phase + n P / 2.
        const double t = Phase + n * Period / 2;
        if (t < 2)
            continue;
        if (t > N - 3)
            break;
        const double minute = std::ceil((t - std::floor(t)) * 1440 - 0.5);
        expected
            << platform::Format(First + std::floor(t) + minute / 1440, QStringLiteral("0000000.00000000")).toLatin1();
    }
    EXPECT_EQ(instants, expected);
    // Maxima turn downward, minima upward, alternating.
    for (qsizetype k = 1; k < kinds.size(); ++k)
        EXPECT_NE(kinds[k], kinds[k - 1]);
    // The date and hour fields of the first turning point.
    const auto f = all.front().trimmed().split(',');
    core::Run.Day_Month_Order = 0;
    Station_Date_and_Hour(f[0].toDouble());
    EXPECT_EQ(f[1], StationFiles.Station_Date_Text.toLatin1());
    EXPECT_EQ(f[2], StationFiles.Station_Hour_Text.toLatin1());
    EXPECT_EQ(f[2], "07.22"); // 433 minutes past 0h
}

TEST_F(StationFixture, AQuantityThatNeverTurnsCarriesTheEndFieldsAndWrapsAcrossZero)
{
    core::Run.Day_Month_Order = 1;
    Station.Station_Day_Values = series([](double t) { return std::fmod(359.5 + 0.8 * t, 360.0); });
    const auto all = lines(stationFileText(QStringLiteral("h")));
    ASSERT_EQ(all.size(), N);
    for (int k = 0; k < N - 1; ++k)
        // 0.8 degrees a day (in single precision) also across 0/360, not -14.97.
        ASSERT_TRUE(all[k].startsWith("2469807.50000000,01/01/2050,00.00,upp,00.0333")) << k << all[k].constData();
    EXPECT_EQ(all.back(), "2469807.50000000,01/01/2050,00.00,upp,xx.xxxxxxxx\r");
}

TEST_F(StationFixture, DatesAndHoursInBothDateOrders)
{
    const struct {
        double jd;
        int order;
        const char *date, *hour;
    } cases[] = {
        { 2415020.5 + 6.5 / 24, 0, "01/01/1900", "06.50" },
        { 2415020.5 + 6.5 / 24, 1, "01/01/1900", "06.50" },
        { 2451545.0, 0, "01/01/2000", "12.00" },
        { 2451576.5 + 3.0 / 24, 1, "02/02/2000", "03.00" },
        { 2451576.5 - 0.1 / 1440, 0, "02/02/2000", "00.00" }, // 23.998 h rounds to the next day
        { 2469807.5, 1, "01/01/2050", "00.00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jd);
        core::Run.Day_Month_Order = c.order;
        Station_Date_and_Hour(c.jd);
        EXPECT_EQ(StationFiles.Station_Date_Text, QLatin1String(c.date));
        EXPECT_EQ(StationFiles.Station_Hour_Text, QLatin1String(c.hour));
    }
    EXPECT_EQ(motionDirection(0.0f), 1);
    EXPECT_EQ(motionDirection(-359.2f), 1); // 359.5 to 0.3
    EXPECT_EQ(motionDirection(359.2f), -1);
    EXPECT_EQ(motionDirection(-0.1f), -1);
}
