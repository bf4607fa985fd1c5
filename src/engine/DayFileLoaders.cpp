#include "engine/DayFileLoaders.h"

#include "dayfiles/DayFiles.h"
#include "engine/EngineState.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The largest declination or latitude a record may hold, in degrees (beyond the poles, so
// that no true position is refused).
constexpr float Max_Day_Angle = 180.0f;

// One set of day files: its series and the day index of its first day.
struct DaySet {
    const dayfiles::EphemSeries& series;
    int firstIndex;
};
const DaySet& set1900()
{
    static const DaySet set { dayfiles::Series_1900, core::Num_Ephem_Days_1750 };
    return set;
}
const DaySet& set1750()
{
    static const DaySet set { dayfiles::Series_1750, 0 };
    return set;
}

// Reads day files of the ephemeris folder for one loader call: only names the folder
// lists, read-only, problems collected for one report at the end.
class DayFileReader {
public:
    DayFileReader()
        : folder_(ephemFolder())
    {
        const QStringList names = QDir(folder_).entryList(QDir::Files | QDir::Hidden);
        listing_ = QSet<QString>(names.begin(), names.end());
        if (Loaded.EphemDays.Ephem_Geo_Long.empty())
            dimensionEphemDayArrays();
    }

    // Body names come from the folder scan; one that could name another place is refused.
    static bool safeName(const QString& name)
    {
        return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
            && !name.contains(QStringLiteral("..")) && !name.contains(QChar(0));
    }

    // Reads the geo and helio files of one body and set into column `point`, and notes
    // which were read.
    void readBody(const QString& name, int point, const DaySet& set)
    {
        auto& days = Loaded.EphemDays;
        using dayfiles::DayFileKind;
        HeldDayFiles& held = set.firstIndex == 0 ? days.held1750 : days.held1900;
        held.geo[std::size_t(point)] = readFile(dayfiles::dayFileName(name, set.series, DayFileKind::Geo), point, set,
            days.Ephem_Geo_Decl, days.Ephem_Geo_Long);
        held.helio[std::size_t(point)] = readFile(dayfiles::dayFileName(name, set.series, DayFileKind::Helio), point,
            set, days.Ephem_Helio_Lat, days.Ephem_Helio_Long);
    }

    // The problems of this call as one error, when there are any.
    std::optional<Error> report() const
    {
        if (problems_.isEmpty())
            return std::nullopt;
        return Error { QStringLiteral("These ephemeris day files could not be read, so their days read as 0:")
                + QStringLiteral("\r\n") + problems_.join(QStringLiteral("\r\n")),
            platform::vbExclamation, QStringLiteral("Ephemeris day files") };
    }

private:
    // True when the file was read into the arrays.
    bool readFile(const QString& fileName, int point, const DaySet& set, DayArray& first, DayArray& second)
    {
        if (!safeName(fileName) || !listing_.contains(fileName)) {
            problems_ << fileName + QStringLiteral(" (missing)");
            return false;
        }
        if (!first.contains(set.firstIndex + set.series.days - 1, point)
            || !second.contains(set.firstIndex + set.series.days - 1, point))
            return false;
        dayfiles::BinaryEphemFile records;
        switch (dayfiles::readBinaryEphemFile(folder_ + QLatin1Char('/') + fileName, set.series, records)) {
        case dayfiles::DayFileStatus::Ok:
        case dayfiles::DayFileStatus::TooLong: // the series' records are read, the rest ignored
            break;
        case dayfiles::DayFileStatus::TooShort:
            problems_ << fileName + QStringLiteral(" (too short)");
            return false;
        default:
            problems_ << fileName + QStringLiteral(" (cannot be opened)");
            return false;
        }
        float* a = first.column(point) + set.firstIndex;
        float* b = second.column(point) + set.firstIndex;
        int damaged = 0;
        for (int k = 0; k < set.series.days; ++k)
            if (!takeDayRecord(records[std::size_t(k)], a[k], b[k]))
                ++damaged;
        if (damaged > 0)
            problems_ << fileName
                    + (damaged == 1 ? QStringLiteral(" (1 day holds no usable position)")
                                    : QStringLiteral(" (%1 days hold no usable position)").arg(damaged));
        return true;
    }

    QString folder_;
    QSet<QString> listing_;
    QStringList problems_;
};

// True when the natal or the transit character of point p in `opts` (laid out as Geo_Opts)
// is "1" (a missing character counts as not selected).
bool selectedForEitherChart(const QString& opts, int p)
{
    auto at = [&](int position) { return position <= opts.size() && opts.at(position - 1) == QLatin1Char('1'); };
    return at(p) || at(p + core::Num_Points);
}

int lastExtraBody()
{
    return std::min<int>(core::Tables.Num_Bodies - 1, core::Num_Points);
}

void eph1750Label(const QString& text)
{
    if (hooks.eph1750.label)
        hooks.eph1750.label(text);
}

} // namespace

bool takeDayRecord(const dayfiles::BinaryEphemRecord& record, float& angle, float& longitude)
{
    angle = record.angle();
    longitude = record.longitude;
    if (std::fabs(angle) <= Max_Day_Angle && longitude >= -360.0f && longitude <= 720.0f)
        return true;
    angle = 0;
    longitude = 0;
    return false;
}

QString ephemFolder()
{
    QString relative = core::Run.Ephem_Directory;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return platform::programFile(relative);
}

bool dimensionEphemDayArrays()
{
    auto& days = Loaded.EphemDays;
    days.loaded1900.fill(false);
    days.loaded1750.fill(false);
    days.held1900 = {};
    days.held1750 = {};
    bool ok = true;
    for (DayArray* array :
        { &days.Ephem_Geo_Long, &days.Ephem_Geo_Decl, &days.Ephem_Helio_Long, &days.Ephem_Helio_Lat })
        ok = array->dimension(core::Num_Ephem_Days, core::Num_Points) && ok;
    if (!ok) {
        for (DayArray* array :
            { &days.Ephem_Geo_Long, &days.Ephem_Geo_Decl, &days.Ephem_Helio_Long, &days.Ephem_Helio_Lat })
            array->clear();
    }
    return ok;
}

std::optional<Error> Load_1900_Ephemerides(const QString& selection, std::int16_t ShowProgress)
{
    Loaded.EphemDays.Ephem_First_Day = Ephem_First_Day_Value;
    DayFileReader reader;
    {
        const BusyPointer busy; // off before the report
        for (int p = core::Num_Core_Points + 1; p <= lastExtraBody(); ++p) {
            if (!selectedForEitherChart(selection, p))
                continue;
            const QString n = core::Tables.Planet_Names[p];
            if (ShowProgress == 1 && hooks.titleStep)
                hooks.titleStep(QStringLiteral("Loading ") + n + QStringLiteral(" ephemerides"));
            reader.readBody(n, p, set1900());
            Loaded.EphemDays.loaded1900[p] = true;
        }
    }
    return reader.report();
}

std::optional<Error> Load_1750_Ephemerides(const QString& selection)
{
    DayFileReader reader;
    {
        const BusyPointer busy; // off before the report
        for (int p = core::Num_Core_Points + 1; p <= lastExtraBody(); ++p) {
            if (!selectedForEitherChart(selection, p))
                continue;
            const QString n = core::Tables.Planet_Names[p];
            if (n == QStringLiteral("apollo"))
                continue;
            eph1750Label(QStringLiteral("Loading ") + n + QStringLiteral(" ephemerides"));
            reader.readBody(n, p, set1750());
            Loaded.EphemDays.loaded1750[p] = true;
        }
    }
    return reader.report();
}

std::optional<Error> Load_Selected_Ephemerides(const QString& selection)
{
    DayFileReader reader;
    {
        const BusyPointer busy; // off before the report
        bool noticeShown = false;
        const bool with1750 = Loaded.Ephem_1750_Loaded == 1;
        for (int p = core::Num_Core_Points + 1; p <= lastExtraBody(); ++p) {
            if (!selectedForEitherChart(selection, p))
                continue;
            const QString n = core::Tables.Planet_Names[p];
            const bool unused = n == QStringLiteral("unused");
            const bool need1900 = !unused && !Loaded.EphemDays.loaded1900[p];
            const bool need1750
                = with1750 && !unused && n != QStringLiteral("apollo") && !Loaded.EphemDays.loaded1750[p];
            if (!need1900 && !need1750)
                continue;
            if (!noticeShown) {
                if (hooks.eph1750.load)
                    hooks.eph1750.load();
                if (hooks.eph1750.caption)
                    hooks.eph1750.caption(QStringLiteral("Initializing Ephemerides"));
                noticeShown = true;
            }
            if (need1900) {
                eph1750Label(QStringLiteral("Loading 1900 ") + n + QStringLiteral(" ephemerides"));
                reader.readBody(n, p, set1900());
                Loaded.EphemDays.loaded1900[p] = true;
                // The extra-body check after a load is switched off; all it leaves is this flag clear.
                core::Run.Ephem_Files_Missing = 0;
            }
            if (need1750) {
                eph1750Label(QStringLiteral("Loading 1750 ") + n + QStringLiteral(" ephemerides"));
                reader.readBody(n, p, set1750());
                Loaded.EphemDays.loaded1750[p] = true;
            }
        }
        if (noticeShown && hooks.eph1750.unload)
            hooks.eph1750.unload();
    }
    return reader.report();
}

} // namespace engine
