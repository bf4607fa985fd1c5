#pragma once
// One synthetic day for the event finder: hourly tables filled by straight-line motions or
// given samples, the selections, the options and the natal chart, with the day 5 March
// 2008 (0h UT) and every point direct.
#include "aspectariancalc/EventFinder.h"
#include "core/AppState.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>

// Texts print as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace findertest {

using aspectariancalc::EventOptions;
inline constexpr int N = core::Num_Points;
inline constexpr double Day_JD = 2454530.5; // 5 March 2008, 0h UT

struct Day {
    aspectariancalc::HourTable longitude {}, declination {};
    aspectariancalc::PointValues natalLong {}, natalDecl {};
    QString transit = QString(N, QLatin1Char('0'));
    QString natal = QString(N, QLatin1Char('0'));
    EventOptions options = nothingOn();
    int helio = 0;
    double jd = Day_JD;
    std::array<std::int16_t, N + 1> stationCount = allDirect();
    aspectariancalc::LongitudeLookup lookup;
    aspectariancalc::MotionLookup motion;
    aspectariancalc::PlaceLookup place;
    // How fast each point's motion can change (0: not known, the default).
    aspectariancalc::PointValues changeBound {};

    Day()
    {
        // Every point apart in declination and still, so no parallel unless a test asks.
        for (int p = 1; p <= N; ++p)
            for (int h = 0; h <= 24; ++h)
                declination[std::size_t(p)][std::size_t(h)] = 1.0 + p;
    }

    static EventOptions nothingOn()
    {
        EventOptions o;
        o.chkLongitudeAspects = o.chkDeclLatAspects = false;
        o.chkAspects.fill(false);
        return o;
    }
    static std::array<std::int16_t, N + 1> allDirect()
    {
        std::array<std::int16_t, N + 1> c {};
        c.fill(1);
        return c;
    }

    // Chooses transit points (and natal points) by number.
    void choose(std::initializer_list<int> points)
    {
        for (int p : points)
            transit[p - 1] = QLatin1Char('1');
    }
    void chooseNatal(std::initializer_list<int> points)
    {
        for (int p : points)
            natal[p - 1] = QLatin1Char('1');
    }
    // Ticks aspect boxes by their codes ("000" .. "c.p"); the switch of their kind too.
    void tick(std::initializer_list<const char*> codes)
    {
        for (const char* code : codes)
            for (int k = 1; k <= 17; ++k)
                if (core::Tables.Aspect_Angle_Codes[std::size_t(k)] == QLatin1String(code)) {
                    options.chkAspects[std::size_t(k - 1)] = true;
                    (k >= 16 ? options.chkDeclLatAspects : options.chkLongitudeAspects) = true;
                }
    }

    // Longitude of point p: value at hour `at` plus perHour per hour, reduced to 0..360.
    void moveLong(int p, double valueAt, double perHour, double at = 0)
    {
        for (int h = 0; h <= 24; ++h) {
            double v = std::fmod(valueAt + perHour * (h - at), 360.0);
            if (v < 0)
                v += 360;
            longitude[std::size_t(p)][std::size_t(h)] = v;
        }
    }
    void moveDecl(int p, double valueAt, double perHour, double at = 0)
    {
        for (int h = 0; h <= 24; ++h)
            declination[std::size_t(p)][std::size_t(h)] = valueAt + perHour * (h - at);
    }
    // Samples from hour `from` on (the others stay).
    void longSamples(int p, int from, std::initializer_list<double> values)
    {
        int h = from;
        for (double v : values)
            longitude[std::size_t(p)][std::size_t(h++)] = v;
    }
    void declSamples(int p, int from, std::initializer_list<double> values)
    {
        int h = from;
        for (double v : values)
            declination[std::size_t(p)][std::size_t(h++)] = v;
    }

    QStringList find()
    {
        const aspectariancalc::DayInput in { .Station_Table = longitude,
            .Station_Table_2 = declination,
            .Helio_Pass = helio,
            .Chart_JD = jd,
            .Transit_Selection = transit,
            .Natal_Selection = natal,
            .Natal_Long = natalLong,
            .Natal_Decl = natalDecl,
            .Planet_Names = core::Tables.Planet_Names,
            .Options = options,
            .Motion_Change_Bound = &changeBound };
        return aspectariancalc::Find_Day_Events(in, stationCount, lookup, motion, place);
    }
};

} // namespace findertest
