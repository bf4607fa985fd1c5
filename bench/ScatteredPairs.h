#pragma once
// Chart pairs at scattered instants, as a user meets them: a new pair for every Recalc
// after typing a date, every record of a research run, every step of the transit time.
// A fixed list (the same on every run and for both sides of a paired benchmark): natal
// and transit dates from 1901 to 2048, any time of day, places between 60 degrees south
// and 60 degrees north with their zone. A benchmark that takes the next pair on every
// iteration finds nothing left from the one before, as a user's next chart does not.
#include "engine/ChartAngles.h"
#include "engine/ChartRequest.h"
#include "engine/Context.h"
#include "engine/EngineState.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace scatteredpairs {

struct Chart {
    std::int16_t year, month, day;
    float hour; // 12-hour clock, hours.minutes
    bool pm;
    float zone; // hours, positive west
    float longitude; // degrees.minutes, positive west
    float latitude; // degrees.minutes, positive north
    double jd = 0; // the chart's Julian day (universal time), as the engine reckons it
};

struct Pair {
    Chart natal, transit;
};

// The chart as Get_Natal_Input / Get_Transit_Input would leave it in `in` (the signed place
// with its East/West and North/South texts).
inline void setChart(engine::ChartInput& in, bool transit, const Chart& c)
{
    (transit ? in.Transit_Year : in.Natal_Year) = c.year;
    (transit ? in.Transit_Month : in.Natal_Month) = c.month;
    (transit ? in.Transit_Day : in.Natal_Day) = c.day;
    (transit ? in.Transit_Hour : in.Natal_Hour) = c.hour;
    (transit ? in.Transit_AMPM : in.Natal_AMPM) = c.pm ? QStringLiteral("P.M.") : QStringLiteral("A.M.");
    (transit ? in.Transit_TZ : in.Natal_TZ) = c.zone;
    (transit ? in.Transit_Longitude : in.Natal_Longitude) = c.longitude;
    (transit ? in.Transit_Latitude : in.Natal_Latitude) = c.latitude;
    (transit ? in.Transit_EastWest : in.Natal_EastWest)
        = c.longitude < 0 ? QStringLiteral("East") : QStringLiteral("West");
    (transit ? in.Transit_NorthSouth : in.Natal_NorthSouth)
        = c.latitude < 0 ? QStringLiteral("South") : QStringLiteral("North");
}

// The chart as the data-entry window puts it into a chart request (engine::ChartMoment).
inline engine::ChartMoment momentOf(const Chart& c, const QString& name = {})
{
    engine::ChartMoment m;
    m.name = name;
    m.year = c.year;
    m.month = c.month;
    m.day = c.day;
    m.hour = c.hour;
    m.ampm = c.pm ? QStringLiteral("P.M.") : QStringLiteral("A.M.");
    m.zone = c.zone;
    m.longitude = c.longitude;
    m.eastWest = c.longitude < 0 ? QStringLiteral("East") : QStringLiteral("West");
    m.latitude = c.latitude;
    m.northSouth = c.latitude < 0 ? QStringLiteral("South") : QStringLiteral("North");
    m.dateText = QStringLiteral("%1/%2/%3").arg(c.month).arg(c.day).arg(c.year);
    return m;
}

// Both charts of `p` in `in`.
inline void setPair(engine::ChartInput& in, const Pair& p)
{
    setChart(in, false, p.natal);
    setChart(in, true, p.transit);
}

// `count` pairs from a fixed seed (the generator's raw output is the same everywhere);
// each chart's Julian day is reckoned through the engine's chart angles.
inline std::vector<Pair> makePairs(std::size_t count, std::uint32_t seed = 20480101u)
{
    std::mt19937 random(seed);
    const auto below = [&](std::uint32_t n) { return std::uint32_t(random() % n); };
    const auto packed = [](int whole, int minutes) { return float(whole) + float(minutes) / 100.0f; };
    const auto chart = [&] {
        Chart c {};
        c.year = std::int16_t(1901 + below(148)); // 1901 to 2048
        c.month = std::int16_t(1 + below(12));
        c.day = std::int16_t(1 + below(28));
        c.hour = packed(1 + int(below(12)), int(below(60)));
        c.pm = below(2) == 1;
        const int longitude = int(below(360 * 60)) - 180 * 60; // minutes of arc, positive west
        const int latitude = int(below(120 * 60)) - 60 * 60;
        const auto degMin = [&](int minutes) {
            const int a = std::abs(minutes);
            return (minutes < 0 ? -1.0f : 1.0f) * packed(a / 60, a % 60);
        };
        c.longitude = degMin(longitude);
        c.latitude = degMin(latitude);
        c.zone = float(std::lround(longitude / 60.0 / 15.0));
        return c;
    };
    std::vector<Pair> pairs(count);
    engine::Context context;
    engine::ChartInput input;
    engine::ChartAngles angles;
    for (Pair& p : pairs) {
        p.natal = chart();
        p.transit = chart();
        setPair(input, p);
        engine::Calc_Chart_Angles(context, engine::Zodiac {}, 0, input, angles);
        engine::Calc_Chart_Angles(context, engine::Zodiac {}, 1, input, angles);
        p.natal.jd = angles.Natal_JD;
        p.transit.jd = angles.Transit_JD;
    }
    return pairs;
}

} // namespace scatteredpairs
