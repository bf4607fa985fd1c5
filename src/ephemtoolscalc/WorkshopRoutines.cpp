/*
 * Supplies the lookups, midpoint rules and messages that the workshop's file tools build on, and
 * packs two text day files into one binary file. The conversion takes the series and the partner's
 * name from the file name, loads both inputs through one checking reader, then joins them line by
 * line into records. It reads from the data folder or a folder passed in, but writes to
 * Workshop.Workshop_Folder, which must be set beforehand. Faults are reported through
 * platform::sayOrGather and end the conversion before anything is written.
 */
#include "ephemtoolscalc/WorkshopRoutines.h"

#include "core/AppState.h"
#include "dayfiles/DayFiles.h"
#include "engine/EngineState.h"
#include "engine/Midpoints.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "platform/GatheredMessages.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <optional>

namespace ephemtoolscalc {

// Suits values that do not wrap: 10 and -4 give 3. Longitudes 350 and 10 would give 180, the far
// side of the circle, so they go through Calc_MP_Circular.
double Calc_MP_Plain(double a, double b)
{
    return (a + b) / 2;
}

// The engine's midpoint rule, the one the midpoint tables use.
double Calc_MP_Circular(double a, double b)
{
    return engine::nearMidpoint(a, b);
}

QString Find_Day_File(const QString& folder, const QString& name)
{
    std::optional<QStringList> listing;
    return Find_Day_File(folder, name, listing);
}

QString Find_Day_File(const QString& folder, const QString& name, std::optional<QStringList>& listing)
{
    if (name.isEmpty())
        return {};
    const QDir dir(folder);
    // The exact name is tried first, which spares listing the folder when the case already
    // matches.
    const QString exact = dir.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    // Hidden files are listed too, so a hidden file is found under another case just as the exact
    // test would find it. An engaged but empty listing is not filled again.
    if (!listing)
        listing = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : std::as_const(*listing))
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return {};
}

QString withOneTrailingSlash(QString folder)
{
    // Both separators are stripped but "/" is appended, so "C:\eph\" becomes "C:\eph/".
    while (folder.size() > 1 && (folder.endsWith('/') || folder.endsWith('\\')))
        folder.chop(1);
    return folder + '/';
}

QString workshopDataFolder()
{
    return withOneTrailingSlash(core::Settings.DataDirectory);
}

void setWorkshopStatus(const QString& text)
{
    // Calling an empty std::function throws, so this test is what lets the tools run with no
    // window installed.
    if (hooks.status)
        hooks.status(text);
}

void reportUnwritable(const QString& path, const QString& error)
{
    platform::sayOrGather({ QStringLiteral("The file ") + path + QStringLiteral(" could not be written: ") + error,
        platform::vbCritical, QStringLiteral("Critical error") });
}

namespace {

void criticalError(const QString& text)
{
    platform::sayOrGather({ text, platform::vbCritical, QStringLiteral("Critical error") });
}

// The values of one input of the converter in single precision, or nullopt after the
// message that says what is wrong with the file.
std::optional<std::vector<float>> converterInput(
    const QString& folder, const QString& name, const dayfiles::EphemSeries& series)
{
    const QString path = Find_Day_File(folder, name);
    if (path.isEmpty()) {
        platform::sayOrGather({ folder + name + QStringLiteral(" does not exist."), platform::vbInformation,
            QStringLiteral("No such file exists") });
        return std::nullopt;
    }
    dayfiles::AsciiEphemFile values;
    qint64 badLine = 0;
    const dayfiles::DayFileStatus status = dayfiles::readAsciiEphemFile(path, values, &badLine);
    if (status == dayfiles::DayFileStatus::NotANumber) {
        criticalError(QStringLiteral("There is a problem with your ") + path + QStringLiteral(" ephemeris file - line ")
            + QString::number(badLine) + QStringLiteral(" is not a number."));
        return std::nullopt;
    }
    if (status != dayfiles::DayFileStatus::Ok) {
        criticalError(QStringLiteral("There is a problem with your ") + path
            + QStringLiteral(" ephemeris file - it cannot be read."));
        return std::nullopt;
    }
    // A record carries no date, only its position in the file, so one line too few or too many
    // would shift or cut the series.
    if (values.size() != std::size_t(series.days)) {
        criticalError(QStringLiteral("There is a problem with your ") + path
            + QStringLiteral(" ephemeris file - it is not the proper length."));
        return std::nullopt;
    }
    std::vector<float> singles(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        // A value beyond the single's range is no angle of a day file.
        if (std::abs(values[k]) > 3.0e38) {
            criticalError(QStringLiteral("There is a problem with your ") + path
                + QStringLiteral(" ephemeris file - line ") + QString::number(k + 1)
                + QStringLiteral(" is not a number."));
            return std::nullopt;
        }
        singles[k] = float(values[k]);
    }
    return singles;
}

} // namespace

bool Make_Binary_from_ASCII(const QString& file_name)
{
    return Make_Binary_from_ASCII(file_name, workshopDataFolder());
}

bool Make_Binary_from_ASCII(const QString& file_name, const QString& data_folder)
{
    // A named local lives until the function returns, whichever return is taken.
    const engine::BusyPointer wait;
    setWorkshopStatus(QStringLiteral("Analyzing contents of file named ") + file_name);

    const bool series1900 = file_name.contains(QLatin1String("1900"));
    // The flag is set before any file is looked at, so it follows the name even when the
    // conversion then fails.
    Workshop.Series_1900_Flag = series1900 ? 1 : 0;
    const dayfiles::EphemSeries& series = series1900 ? dayfiles::Series_1900 : dayfiles::Series_1750;

    QString first, second, output;
    // For "sun1900l.eph" the match is at 7: the stem is "sun1900", the partner "sun1900d.eph" and
    // the output "sun1900geo.eph". The search ignores case, and the first input keeps the name's
    // own spelling.
    if (const qsizetype at = file_name.indexOf(QLatin1String("l.eph"), 0, Qt::CaseInsensitive); at >= 0) {
        const QString stem = file_name.left(at);
        first = stem + file_name.mid(at, 5);
        second = stem + QStringLiteral("d.eph");
        output = stem + QStringLiteral("geo.eph");
    } else if (const qsizetype at = file_name.indexOf(QLatin1String("h.eph"), 0, Qt::CaseInsensitive); at >= 0) {
        const QString stem = file_name.left(at);
        first = stem + file_name.mid(at, 5);
        second = stem + QStringLiteral("lat.eph");
        output = stem + QStringLiteral("helio.eph");
    } else {
        return false;
    }

    const QString folder = withOneTrailingSlash(data_folder);
    // The longitudes are checked first and a fault returns at once, so one run reports at most one
    // faulty input.
    const auto longitudes = converterInput(folder, first, series);
    if (!longitudes)
        return false;
    const auto angles = converterInput(folder, second, series);
    if (!angles)
        return false;

    dayfiles::BinaryEphemFile records(longitudes->size());
    // The angle is stored with 100 added, so a declination of -23.5 becomes 76.5. One index serves
    // both vectors because converterInput has held each to series.days values.
    for (std::size_t k = 0; k < records.size(); ++k)
        records[k] = { (*angles)[k] + 100.0f, (*longitudes)[k] };
    // With an empty folder the path built below would begin with "/" and point at the root of the
    // file system.
    if (Workshop.Workshop_Folder.isEmpty()) {
        criticalError(QStringLiteral("No folder has been chosen for the binary file ") + output + QStringLiteral("."));
        return false;
    }
    const QString path = Workshop.Workshop_Folder + '/' + output;
    QString error;
    if (!dayfiles::writeBinaryEphemFile(path, records, &error)) {
        reportUnwritable(path, error);
        return false;
    }
    return true;
}

QString Short_Path_Name(const QString& path)
{
    qsizetype last = -1, lastButOne = -1;
    for (qsizetype k = 0; k < path.size(); ++k) {
        if (path[k] == '/' || path[k] == '\\') {
            // The previous separator moves down before the new one is recorded, so after the loop
            // the two variables hold the last two positions.
            lastButOne = last;
            last = k;
        }
    }
    if (last < 0)
        return path;
    if (lastButOne < 0)
        return path.mid(last + 1);
    // The cut starts at the separator itself: in "C:\eph\sun1900l.eph" the separators are at 2 and
    // 6, which gives "\eph\sun1900l.eph".
    return path.mid(lastButOne);
}

} // namespace ephemtoolscalc
