// The day files of an extra body (veskeph/<name>1900geo.eph and ...helio.eph): the input,
// repeated to the length of a full set of days, is both files; each record is taken into
// the day arrays as the loader takes it (or refused as a missing day), then the body's
// positions are looked up at three instants. Every position is a finite number.
//
// A full file is 54788 records (438 KB), which the loader treats one like the other;
// written and read for every input it held the harness to a few inputs a second. So only
// the days the lookups read (and a margin for the motion marks) are made from the input
// and taken. An input too short for one record is a file too short, read by the loader
// itself from the ephemeris folder: its days stay 0.
#include "core/AppState.h"
#include "engine/Context.h"
#include "engine/DayFileLoaders.h"
#include "engine/EngineState.h"
#include "engine/PositionLookup.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <optional>

namespace {

constexpr int Point = 21;
// Days taken either side of an instant's day: the lookups read three days, the motion
// mark the days after until a change.
constexpr int Reach = 64;

// Record k of the file that repeats the input: its bytes 8k .. 8k + 7.
dayfiles::BinaryEphemRecord repeatedRecord(const QByteArray& input, qint64 k)
{
    char bytes[dayfiles::Record_Bytes];
    for (qint64 j = 0; j < dayfiles::Record_Bytes; ++j)
        bytes[j] = input.at(qsizetype((dayfiles::Record_Bytes * k + j) % input.size()));
    return dayfiles::recordAt(bytes, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool dimensioned = [] {
        fuzz::programFolder();
        fuzz::resetState();
        core::Tables.Planet_Names[Point] = QStringLiteral("]fuzz");
        core::Tables.Num_Bodies = Point + 1;
        core::Settings.Geo_Opts = QString(2 * core::Num_Points, QLatin1Char('0'));
        core::Settings.Geo_Opts[Point - 1] = QLatin1Char('1');
        return engine::dimensionEphemDayArrays();
    }();
    if (!dimensioned)
        return 0;
    auto& days = engine::Loaded.EphemDays;
    const QByteArray input = fuzz::bytesOf(data, size);
    const std::int32_t first = core::Num_Ephem_Days_1750; // day index of the 1900 file's record 0
    const double instants[] = { 2415021.3, 2451545.0, 2469806.9 };

    // The days each lookup reads: record k of the file at day index first + k.
    const auto forDaysRead = [&](auto take) {
        for (const double jd : instants) {
            const qint64 day = qint64(std::floor(jd - dayfiles::Series_1900.firstJd));
            for (qint64 k = std::max<qint64>(0, day - Reach);
                 k <= std::min<qint64>(dayfiles::Series_1900.days - 1, day + Reach); ++k)
                take(k, first + k);
        }
    };
    if (input.size() < dayfiles::Record_Bytes) {
        // A file too short: the loader reports it, and the days stay as a fresh start has
        // them (0).
        forDaysRead([&](qint64, qint64 d) {
            days.Ephem_Geo_Decl(d, Point) = days.Ephem_Geo_Long(d, Point) = 0;
            days.Ephem_Helio_Lat(d, Point) = days.Ephem_Helio_Long(d, Point) = 0;
        });
        fuzz::placeProgramFile(QStringLiteral("veskeph/]fuzz1900geo.eph"), input);
        fuzz::placeProgramFile(QStringLiteral("veskeph/]fuzz1900helio.eph"), input);
        const std::optional<engine::Error> error = engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0);
        fuzz::require(error && error->text.count(QStringLiteral(" (too short)")) == 2, "a file too short is reported");
    } else {
        days.Ephem_First_Day = engine::Ephem_First_Day_Value;
        forDaysRead([&](qint64 k, qint64 d) {
            const dayfiles::BinaryEphemRecord record = repeatedRecord(input, k);
            engine::takeDayRecord(record, days.Ephem_Geo_Decl(d, Point), days.Ephem_Geo_Long(d, Point));
            engine::takeDayRecord(record, days.Ephem_Helio_Lat(d, Point), days.Ephem_Helio_Long(d, Point));
        });
    }
    static engine::Context context;
    engine::PointPositions positions;
    for (const double jd : instants) {
        engine::Get_Positions(context, engine::Zodiac {}, jd, engine::Centre::Geo, engine::onePoint(Point),
            engine::LookupTarget::into(positions));
        fuzz::require(std::isfinite(positions.Planet_Long[Point]), "geocentric longitude finite");
        fuzz::require(std::isfinite(positions.Planet_Decl[Point]), "declination finite");
        engine::Get_Positions(context, engine::Zodiac {}, jd, engine::Centre::Helio, engine::onePoint(Point),
            engine::LookupTarget::into(positions));
        fuzz::require(std::isfinite(positions.Planet_Long[Point]), "heliocentric longitude finite");
    }
    return 0;
}
