/*
 * Splits one body's continuous run of days into four files, a geocentric and a heliocentric one
 * for each series. Both functions walk kSeries and the two kinds in the same nested order and
 * build names with the same call, so the names listed are the names written.
 */
#include "tools/minorbodies/DayFiles.h"

#include <QString>

namespace minorbodies {

namespace {

using dayfiles::DayFileKind;
using dayfiles::EphemSeries;

constexpr const EphemSeries* kSeries[] = { &dayfiles::Series_1750, &dayfiles::Series_1900 };

} // namespace

std::vector<std::string> dayFileNames(const std::string& stem)
{
    std::vector<std::string> names;
    for (const EphemSeries* series : kSeries)
        for (const DayFileKind kind : { DayFileKind::Geo, DayFileKind::Helio })
            names.push_back(dayfiles::dayFileName(QString::fromStdString(stem), *series, kind).toStdString());
    return names;
}

bool writeDayFiles(
    const std::string& folder, const std::string& stem, const std::vector<DayPosition>& days, std::string& error)
{
    // The indexing below is unchecked and relies on the full span of days being present.
    if (static_cast<int>(days.size()) != kTotalDays) {
        error = stem + ": wrong number of days";
        return false;
    }
    for (const EphemSeries* series : kSeries) {
        // The 1750 series starts at 0; the 1900 series starts where the 1750 one ends.
        const int offset = static_cast<int>(series->firstJd - kFirstDayJd);
        for (const DayFileKind kind : { DayFileKind::Geo, DayFileKind::Helio }) {
            const bool geo = kind == DayFileKind::Geo;
            dayfiles::BinaryEphemFile records;
            records.reserve(static_cast<std::size_t>(series->days));
            for (int i = 0; i < series->days; ++i) {
                const DayPosition& d = days[static_cast<std::size_t>(offset + i)];
                // The first value is the declination for geocentric files but the latitude for
                // heliocentric ones.
                auto record = dayfiles::BinaryEphemRecord::of(
                    geo ? d.geoDeclination : d.helioLatitude, geo ? d.geoLongitude : d.helioLongitude);
                if (record.longitude >= 360.0f) // 359.99999997 rounds up
                    record.longitude -= 360.0f;
                records.push_back(record);
            }
            const QString path = QString::fromStdString(folder) + QLatin1Char('/')
                + dayfiles::dayFileName(QString::fromStdString(stem), *series, kind);
            QString why;
            // The first failure ends the run, and files already written stay in place.
            if (!dayfiles::writeBinaryEphemFile(path, records, &why)) {
                error = "cannot write " + path.toStdString() + ": " + why.toStdString();
                return false;
            }
        }
    }
    return true;
}

} // namespace minorbodies
