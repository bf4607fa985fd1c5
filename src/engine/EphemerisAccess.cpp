#include "engine/EphemerisAccess.h"

#include "core/AppState.h"
#include "engine/AngleMath.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "engine/Interpolation.h"
#include "engine/StationTiming.h"
#include "engine/TableLookups.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QFileInfo>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

namespace engine {

namespace {

// Pi is engine::Pi (AngleMath.h), the same value.
constexpr double Two_Pi = 6.283185307;

// Day-table slots.
enum Slot {
    GeoLong = 0,
    Decl = 1,
    DeclMotion = 2,
    GeoLongMotion = 3,
    HelioLong = 4,
    HelioLongMotion = 5,
    HelioLat = 6,
    HelioLatMotion = 7
};

bool isAngleBody(std::int16_t body)
{
    return body == 12 || body == 13 || body == 14;
}

// "r" when the declination (or latitude) d is not decreasing with motion m, else "f":
// (d + m) - d >= 0 in double precision.
QChar directionMark(double d, float m)
{
    const double moved = d + double(m);
    return moved - d >= 0 ? QLatin1Char('r') : QLatin1Char('f');
}

} // namespace

platform::Message ephemerisInUseNotice()
{
    return platform::researchRunNotice(QStringLiteral(
        "The ephemeris cannot be changed while a research run is computing. Choose it again when the run has ended."));
}

Ephemeris& createEphemerisObject()
{
    Loaded.EphemTables.Ephemeris_Object = std::make_unique<Ephemeris>();
    return *Loaded.EphemTables.Ephemeris_Object;
}

Errors Open_Ephem_Files()
{
    Errors errors;
    // A fresh reader: the files of an earlier call are closed and opened again. The
    // calculation error of the user's action in hand stays.
    auto fresh = std::make_unique<Ephemeris>();
    if (const auto& earlier = Loaded.EphemTables.Ephemeris_Object) {
        fresh->Calc_Error_Shown = earlier->Calc_Error_Shown;
        fresh->Calc_Error = earlier->Calc_Error;
    }
    Loaded.EphemTables.Ephemeris_Object = std::move(fresh);
    auto& ephemeris = *Loaded.EphemTables.Ephemeris_Object;
    const QString folder = platform::App_Path() + core::Run.Ephem_Directory;
    for (std::int16_t n = 0; n <= 6; ++n) {
        const QString path = folder + QStringLiteral("/ephem%1.dat").arg(n, 3, 10, QLatin1Char('0'));
        if (QFileInfo(path).isFile())
            if (std::optional<Error> failure = ephemeris.OpenFile(path, n))
                errors.push_back(std::move(*failure));
    }
    if (std::optional<Error> missing = tablesMissingError())
        errors.push_back(std::move(*missing));
    return errors;
}

std::optional<Error> tablesMissingError()
{
    const auto& loaded = Loaded.EphemTables.Ephemeris_Object;
    if (loaded && loaded->loadedFileCount() > 0)
        return std::nullopt;
    const QString folder = platform::App_Path() + core::Run.Ephem_Directory;
    return Error { QStringLiteral("No ephemeris table file (ephem000.dat to ephem006.dat) could be opened in %1, so "
                                  "the positions of the Sun to Juno cannot be computed.")
                       .arg(folder),
        platform::vbExclamation, QStringLiteral("Ephemeris tables missing") };
}

namespace {

// The two lookups of a point's values in one centre (none where it has no such values:
// the Earth geocentrically; the Sun, the Moon and the angles heliocentrically), into
// `out`; their count.
int wantedOf(std::int16_t point, Centre centre, HourOnBlock* held, Ephemeris::Wanted* out, EphemDayTable& table)
{
    const std::int16_t b = Ephem_Body_Of_Point(point);
    if (noTableCoordinate(b, centre))
        return 0;
    const bool helio = centre == Centre::Helio;
    auto& slot = table[std::size_t(b)];
    float* const later = held ? held->value[std::size_t(b)].data() : nullptr;
    out[0] = { b, tableQuantity(centre, Component::Longitude), &slot[helio ? HelioLong : GeoLong],
        &slot[helio ? HelioLongMotion : GeoLongMotion], later };
    out[1] = { b, tableQuantity(centre, Component::Declination), &slot[helio ? HelioLat : Decl],
        &slot[helio ? HelioLatMotion : DeclMotion], later ? later + 1 : nullptr };
    return 2;
}

} // namespace

int Ephem_Wanted_Of(const bool* wanted, Centre centre, HourOnBlock* held, Ephemeris::Wanted* out, EphemDayTable& table)
{
    const bool helio = centre == Centre::Helio;
    int count = 0;
    for (std::int16_t p = 1; p <= core::Juno_Point; ++p)
        if (wanted[p] && !(helio && p == core::Node_Point))
            count += wantedOf(p, centre, held, out + count, table);
    return count;
}

namespace {

// Whether a point's marks go straight into the pass's texts (passMarks).
inline bool marksInPlace(const PassMarks& marks, std::int16_t point)
{
    return marks.natal && point >= 1 && point <= core::Num_Points;
}
// A mark of the point in one of a pass's texts: in place, or the usual way.
inline void putMark(bool inPlace, QChar* text, QString& marksText, std::int16_t point, QChar mark)
{
    if (inPlace)
        text[point - 1] = mark;
    else
        setPointMark(marksText, point, mark);
}

// Whether a point's geocentric longitude gets the "R": its lookup motion below 0, except
// near a station. There the lookup's single-precision motion (the Node's formed from
// values 0.01 day apart, good to about 0.01 degree a day) may have the other sign than the
// motion the station search times stations on; that motion's sign decides there, so a mark
// and the station list agree. (Farther from 0 the two never differ: the largest lookup
// motion found with the other sign, 1900-2049, was 0.0061 for the Node and 9e-6 for the
// others.)
// (Near a station, which is seldom, out of line.)
[[gnu::noinline, gnu::cold]] bool retrogradeNearStation(
    Context& context, const Zodiac& zodiac, double jd, std::int16_t point, float motion)
{
    const std::optional<bool> negative = Longitude_Motion_Negative(context, zodiac, jd, point);
    return negative ? *negative : motion < 0;
}

bool retrogradeMark(Context& context, const Zodiac& zodiac, double jd, std::int16_t point, float motion)
{
    if (motion == No_Value)
        return false;
    const float near = point == core::Node_Point ? 0.02f : 5e-4f;
    if (std::fabs(motion) >= near)
        return motion < 0;
    return retrogradeNearStation(context, zodiac, jd, point, motion);
}

} // namespace

PassMarks passMarks(PointPositions& pos)
{
    QString& natal = pos.Natal_House_Text;
    QString& transit = pos.Transit_House_Text;
    if (natal.size() < core::Num_Points || transit.size() < core::Num_Points || !natal.isDetached()
        || !transit.isDetached())
        return {};
    return { natal.data(), transit.data() };
}

namespace {

[[gnu::always_inline]] inline void placeGeo(std::int16_t point, double jd, const PassTarget& target)
{
    auto& pos = target.Positions;
    const PassMarks& marks = target.marks;
    const std::int16_t b = Ephem_Body_Of_Point(point);
    const auto& slot = target.context.Ephem_Day_Table[std::size_t(b)];
    const bool inArray = point >= 0 && point <= core::Num_Points;
    const bool inPlace = marksInPlace(marks, point);
    const auto mark = [&](QChar* text, QString& marksText, QChar c) { putMark(inPlace, text, marksText, point, c); };
    if (inArray)
        pos.Planet_Long[point] = slot[GeoLong];
    if (retrogradeMark(target.context, target.zodiac, jd, point, slot[GeoLongMotion]))
        mark(marks.natal, pos.Natal_House_Text, QLatin1Char('R'));
    if (inArray)
        pos.Planet_Decl[point] = slot[Decl];
    if (isAngleBody(b)) {
        mark(marks.natal, pos.Natal_House_Text, QLatin1Char(' '));
        mark(marks.transit, pos.Transit_House_Text, QLatin1Char(' '));
        return;
    }
    mark(marks.transit, pos.Transit_House_Text, directionMark(slot[Decl], slot[DeclMotion]));
}

} // namespace

void Place_Geo_Ephem_Values_Of(const bool* wanted, double jd, const PassTarget& target)
{
    for (std::int16_t p = 1; p <= core::Juno_Point; ++p)
        if (wanted[p])
            placeGeo(p, jd, target);
}

namespace {

[[gnu::always_inline]] inline void placeHelio(std::int16_t point, const PassTarget& target)
{
    auto& pos = target.Positions;
    const PassMarks& marks = target.marks;
    const std::int16_t b = Ephem_Body_Of_Point(point);
    auto& slot = target.context.Ephem_Day_Table[std::size_t(b)];
    const bool noHelio = b == 0 || b == 1 || isAngleBody(b);
    if (noHelio) {
        slot[HelioLong] = 0;
        slot[HelioLat] = 0;
    }
    const bool inArray = point >= 0 && point <= core::Num_Points;
    const bool inPlace = marksInPlace(marks, point);
    const auto mark = [&](QChar* text, QString& marksText, QChar c) { putMark(inPlace, text, marksText, point, c); };
    if (inArray)
        pos.Planet_Long[point] = slot[HelioLong];
    mark(marks.natal, pos.Natal_House_Text, QLatin1Char(' '));
    if (inArray)
        pos.Planet_Decl[point] = slot[HelioLat];
    if (noHelio) {
        mark(marks.transit, pos.Transit_House_Text, QLatin1Char(' '));
        return;
    }
    mark(marks.transit, pos.Transit_House_Text, directionMark(slot[HelioLat], slot[HelioLatMotion]));
}

} // namespace

void Place_Helio_Ephem_Values_Of(const bool* wanted, const PassTarget& target)
{
    for (std::int16_t p = 1; p <= core::Juno_Point; ++p)
        if (wanted[p] && p != core::Node_Point)
            placeHelio(p, target);
}

float Decl_From_Long(float longitude, float obliquity)
{
    if (longitude == No_Value)
        return No_Value;
    const float s = static_cast<float>(std::sin(longitude * Deg_To_Rad) * std::sin(double(obliquity)));
    return static_cast<float>(std::atan(s / std::sqrt(1.0 - double(s) * s)) * Rad_To_Deg);
}

double Arc_Tan2(float y, float x)
{
    if (x == 0) {
        if (y == 0)
            return 0;
        return y > 0 ? Pi / 2 : Pi / 2 + Pi;
    }
    double a = std::atan(double(y / x));
    if (x < 0)
        a = a + Pi;
    if (a < 0)
        a = a + Two_Pi;
    return a;
}

double Mod_2Pi(double angle)
{
    return angle - std::floor(angle / Two_Pi) * Two_Pi;
}

std::optional<Error> takeCalcError(Ephemeris& reader)
{
    return std::exchange(reader.Calc_Error, std::nullopt);
}

void Reset_Ephem_Error_Message(Ephemeris& reader)
{
    reader.Calc_Error_Shown = false;
    reader.checkFileSizes();
}

} // namespace engine
