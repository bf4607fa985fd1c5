#include "engine/EphemerisAccess.h"

#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/Interpolation.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QFileInfo>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr double Pi = 3.1415926535;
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

Ephemeris& createEphemerisObject()
{
    EphemTables.Ephemeris_Object = std::make_unique<Ephemeris>();
    return *EphemTables.Ephemeris_Object;
}

Errors Open_Ephem_Files()
{
    Errors errors;
    // A fresh reader: the files of an earlier call are closed and opened again.
    EphemTables.Ephemeris_Object = std::make_unique<Ephemeris>();
    auto& ephemeris = Ephemeris_Object();
    const QString folder = platform::App_Path() + core::Run.Ephem_Directory;
    for (std::int16_t n = 0; n <= 6; ++n) {
        const QString path = folder + QStringLiteral("/ephem%1.dat").arg(n, 3, 10, QLatin1Char('0'));
        if (QFileInfo(path).isFile())
            if (std::optional<Error> failure = ephemeris.OpenFile(path, n))
                errors.push_back(std::move(*failure));
    }
    if (ephemeris.loadedFileCount() == 0) {
        errors.push_back({ QStringLiteral("No ephemeris table file (ephem000.dat to ephem006.dat) could be "
                                          "opened in %1, so the positions of the Sun to Juno cannot be "
                                          "computed.")
                               .arg(folder),
            platform::vbExclamation, QStringLiteral("Ephemeris tables missing") });
    }
    return errors;
}

void Get_Geo_Ephem_Values(const Ephemeris::Instant& at, std::int16_t point)
{
    auto& ephemeris = Ephemeris_Object();
    auto& pos = Positions;
    const std::int16_t b = Ephem_Body_Of_Point(point);
    auto& slot = EphemTables.Ephem_Day_Table[b];
    if (b != 4) {
        ephemeris.GetValueAndMotion(at, b, 0, slot[GeoLong], slot[GeoLongMotion]);
        ephemeris.GetValueAndMotion(at, b, 3, slot[Decl], slot[DeclMotion]);
    }
    const bool inArray = point >= 0 && point <= core::Num_Points;
    if (inArray)
        pos.Planet_Long[point] = slot[GeoLong];
    if (slot[GeoLongMotion] < 0 && slot[GeoLongMotion] != No_Value)
        setPointMark(pos.Natal_House_Text, point, QLatin1Char('R'));
    if (inArray)
        pos.Planet_Decl[point] = slot[Decl];
    if (isAngleBody(b)) {
        setPointMark(pos.Natal_House_Text, point, QLatin1Char(' '));
        setPointMark(pos.Transit_House_Text, point, QLatin1Char(' '));
        return;
    }
    setPointMark(pos.Transit_House_Text, point, directionMark(slot[Decl], slot[DeclMotion]));
    EphemTables.Last_Ephem_Long = slot[GeoLong];
    EphemTables.Last_Ephem_Lat = slot[Decl];
}

void Get_Helio_Ephem_Values(const Ephemeris::Instant& at, std::int16_t point)
{
    auto& ephemeris = Ephemeris_Object();
    auto& pos = Positions;
    const std::int16_t b = Ephem_Body_Of_Point(point);
    auto& slot = EphemTables.Ephem_Day_Table[b];
    const bool noHelio = b == 0 || b == 1 || isAngleBody(b);
    if (noHelio) {
        slot[HelioLong] = 0;
        slot[HelioLat] = 0;
    } else {
        ephemeris.GetValueAndMotion(at, b, 4, slot[HelioLong], slot[HelioLongMotion]);
        ephemeris.GetValueAndMotion(at, b, 5, slot[HelioLat], slot[HelioLatMotion]);
    }
    const bool inArray = point >= 0 && point <= core::Num_Points;
    if (inArray)
        pos.Planet_Long[point] = slot[HelioLong];
    setPointMark(pos.Natal_House_Text, point, QLatin1Char(' '));
    if (inArray)
        pos.Planet_Decl[point] = slot[HelioLat];
    if (noHelio) {
        setPointMark(pos.Transit_House_Text, point, QLatin1Char(' '));
        return;
    }
    setPointMark(pos.Transit_House_Text, point, directionMark(slot[HelioLat], slot[HelioLatMotion]));
    EphemTables.Last_Ephem_Long = slot[HelioLong];
    EphemTables.Last_Ephem_Lat = slot[HelioLat];
}

void Get_Ephem_Value(double jd, std::int16_t point, std::int16_t helio, std::int16_t second)
{
    auto& ephemeris = Ephemeris_Object();
    auto& pos = Positions;
    const std::int16_t b = Ephem_Body_Of_Point(point);
    auto& slot = EphemTables.Ephem_Day_Table[b];
    const bool inArray = point >= 0 && point <= core::Num_Points;
    if (helio == 0) {
        if (b == 4)
            return;
        if (second == 0) {
            ephemeris.GetValueAndMotion(jd, b, 0, slot[GeoLong], slot[GeoLongMotion]);
            if (inArray)
                pos.Planet_Long[point] = slot[GeoLong];
        } else {
            ephemeris.GetValueAndMotion(jd, b, 3, slot[Decl], slot[DeclMotion]);
            if (inArray)
                pos.Planet_Decl[point] = slot[Decl];
        }
        return;
    }
    if (b == 0 || b == 1 || isAngleBody(b))
        return;
    if (second == 0) {
        ephemeris.GetValueAndMotion(jd, b, 4, slot[HelioLong], slot[HelioLongMotion]);
        if (inArray)
            pos.Planet_Long[point] = slot[HelioLong];
    } else {
        ephemeris.GetValueAndMotion(jd, b, 5, slot[HelioLat], slot[HelioLatMotion]);
        if (inArray)
            pos.Planet_Decl[point] = slot[HelioLat];
    }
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

std::optional<Error> takeCalcError()
{
    return std::exchange(EphemTables.Calc_Error, std::nullopt);
}

void Reset_Ephem_Error_Message()
{
    EphemTables.Calc_Error_Shown = false;
    if (EphemTables.Ephemeris_Object)
        EphemTables.Ephemeris_Object->checkFileSizes();
}

} // namespace engine
