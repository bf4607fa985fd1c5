/*
 * Carries out the workshop's bulk jobs on day files: midpoints of two bodies, binary to text,
 * harmonics, and joining the 1750 and 1900 series. Each job derives its input and output names
 * from the chosen file name, reads whole files into vectors, computes, and writes through helpers
 * that report a failure. The data folder, output names and harmonic come from shared settings and
 * Workshop state, so these must be set before a job starts. Midpoint and text jobs go on with the
 * next file after a fault, while the harmonic and merge jobs stop.
 */
#include "ephemtoolscalc/WorkshopTools.h"

#include "core/AppState.h"
#include "dayfiles/DayFiles.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "ephemtoolscalc/WorkshopRoutines.h"
#include "platform/FileSystem.h"
#include "platform/Format.h"
#include "platform/GatheredMessages.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace ephemtoolscalc {

namespace {

const QString crlf = QStringLiteral("\r\n");

// "There is a problem with your <path> ephemeris file - <why>. It was not used." (critical,
// "Critical error"), said or gathered.
void unusedFile(const QString& path, const QString& why)
{
    platform::sayOrGather({ QStringLiteral("There is a problem with your ") + path
            + QStringLiteral(" ephemeris file - ") + why + QStringLiteral(". It was not used."),
        platform::vbCritical, QStringLiteral("Critical error") });
}

const QString& holdsNoValues()
{
    static const QString why = QStringLiteral("it holds no values");
    return why;
}

// "The file <path> cannot be read." (critical, "Critical error"), said or gathered.
void unreadableFile(const QString& path)
{
    platform::sayOrGather({ QStringLiteral("The file ") + path + QStringLiteral(" cannot be read."),
        platform::vbCritical, QStringLiteral("Critical error") });
}

// The values of a text day file, or false after a message naming the unreadable line.
bool readValues(const QString& path, dayfiles::AsciiEphemFile& values)
{
    // Only the NotANumber status makes use of badLine; other failures get the general wording.
    qint64 badLine = 0;
    const dayfiles::DayFileStatus status = dayfiles::readAsciiEphemFile(path, values, &badLine);
    if (status == dayfiles::DayFileStatus::Ok)
        return true;
    QString why = status == dayfiles::DayFileStatus::NotANumber
        ? QStringLiteral("line ") + QString::number(badLine) + QStringLiteral(" is not a number")
        : QStringLiteral("it cannot be read");
    unusedFile(path, why);
    return false;
}

// The whole records of a binary file (a partial record at its end is no record); false
// when it cannot be read.
bool readRecords(const QString& path, dayfiles::BinaryEphemFile& records)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    records = dayfiles::recordsFromBytes(file.readAll());
    return true;
}

bool writeText(const QString& path, const dayfiles::AsciiEphemFile& values, dayfiles::AsciiNumberForm form)
{
    QString error;
    if (dayfiles::writeAsciiEphemFile(path, values, form, &error))
        return true;
    reportUnwritable(path, error);
    return false;
}

bool writeRecords(const QString& path, const dayfiles::BinaryEphemFile& records)
{
    QString error;
    if (dayfiles::writeBinaryEphemFile(path, records, &error))
        return true;
    reportUnwritable(path, error);
    return false;
}

} // namespace

std::vector<double> Find_MPs(
    std::int16_t mode, const std::vector<double>& a, const std::vector<double>& b, MidpointEarthFlags flags)
{
    // Inputs of unequal length are cut to the shorter one; GetDataFromFiles tells the user when
    // that happens.
    const std::size_t n = std::min(a.size(), b.size());
    std::vector<double> m(n);
    for (std::size_t k = 0; k < n; ++k) {
        double x = a[k], y = b[k];
        if (mode == 1) {
            // The Earth moves in the plane from which heliocentric latitude is measured, so its
            // latitude is 0 and the Sun's declination read from the file is discarded.
            if (flags.Body1_Is_Earth)
                x = 0;
            if (flags.Body2_Is_Earth)
                y = 0;
            m[k] = Calc_MP_Plain(x, y);
            continue;
        }
        // Seen from the Sun, the Earth stands opposite the Sun's geocentric longitude: 350 becomes
        // 530 and then 170. One subtraction is enough for inputs under 360. The addition sits
        // behind the flag test, so other bodies keep their value.
        if (flags.Body1_Is_Earth && (x += 180) >= 360)
            x -= 360;
        if (flags.Body2_Is_Earth && (y += 180) >= 360)
            y -= 360;
        m[k] = Calc_MP_Circular(x, y);
    }
    return m;
}

QString workshopBodyName(const QString& fileName)
{
    // "sun1900l.eph" gives "sun". The result is empty both when no year is found and when the name
    // starts with the year, so callers test for the year themselves.
    for (const char* year : { "1900", "1750" })
        if (const qsizetype at = fileName.indexOf(QLatin1String(year)); at >= 0)
            return fileName.left(at);
    return {};
}

void GetDataFromFiles(const QString& short_file_name1, const QString& short_file_name2)
{
    const engine::BusyPointer wait;
    setWorkshopStatus(QStringLiteral("Analyzing contents of file named ") + short_file_name1 + QStringLiteral(" and ")
        + short_file_name2);
    const QString body1 = workshopBodyName(short_file_name1);
    const QString body2 = workshopBodyName(short_file_name2);
    // Both names are checked before any file is read, so a bad second name leaves no partial set
    // of outputs.
    for (const QString& name : { short_file_name1, short_file_name2 }) {
        if (!name.contains(QLatin1String("1900")) && !name.contains(QLatin1String("1750"))) {
            platform::sayOrGather({ QStringLiteral("The file name ") + name
                    + QStringLiteral(" holds neither 1900 nor 1750, so its body and series are not known."),
                platform::vbCritical, QStringLiteral("Incorrect") });
            return;
        }
    }
    const QString lower1 = body1.toLower(), lower2 = body2.toLower();
    // Either body being the Moon or the node drops the heliocentric steps for the pair, without a
    // message.
    const bool noHelio = lower1 == QLatin1String("moon") || lower1 == QLatin1String("node")
        || lower2 == QLatin1String("moon") || lower2 == QLatin1String("node");
    const QString folder = workshopDataFolder();

    struct Step {
        const char* suffix;
        std::int16_t mode;
        bool helio;
        const char* geoTwin; // the Sun's file standing in for the Earth in a helio step
    };
    // Each run goes through both series whichever year the chosen names hold, because only the
    // body names are taken from them. Mode 1 marks declinations and latitudes, which get the plain
    // mean; mode 0 marks longitudes.
    static const Step steps[] = {
        { "1900l.eph", 0, false, nullptr },
        { "1900d.eph", 1, false, nullptr },
        { "1900h.eph", 0, true, "1900l.eph" },
        { "1900lat.eph", 1, true, "1900d.eph" },
        { "1750l.eph", 0, false, nullptr },
        { "1750d.eph", 1, false, nullptr },
        { "1750h.eph", 0, true, "1750l.eph" },
        { "1750lat.eph", 1, true, "1750d.eph" },
    };
    std::optional<QStringList> listing; // the data folder's names, listed once
    for (const Step& step : steps) {
        const QString suffix = QLatin1String(step.suffix);
        QString input1 = body1 + suffix, input2 = body2 + suffix;
        // A fresh copy for each step keeps the letters changed for the Earth below out of later
        // geocentric steps.
        QString outputName = Workshop.Output_Ephem_Name;
        MidpointEarthFlags flags;
        if (step.helio) {
            if (noHelio)
                continue;
            // The Sun has no heliocentric place of its own, so "sun1900h.eph" is replaced by
            // "sun1900l.eph", and the flag tells Find_MPs to turn those values into the Earth's.
            if (lower1 == QLatin1String("sun")) {
                input1 = body1 + QLatin1String(step.geoTwin);
                flags.Body1_Is_Earth = true;
                if (!outputName.isEmpty())
                    outputName[0] = 'e';
            }
            if (lower2 == QLatin1String("sun")) {
                input2 = body2 + QLatin1String(step.geoTwin);
                flags.Body2_Is_Earth = true;
                // The second body is taken from the second and third letters, so "msu" becomes
                // "mea". A name with other letters there is left as it is.
                if (outputName.mid(1, 2) == QLatin1String("su"))
                    outputName.replace(1, 2, QStringLiteral("ea"));
            }
        }
        const QString path1 = Find_Day_File(folder, input1, listing);
        const QString path2 = Find_Day_File(folder, input2, listing);
        // A missing input costs only this step; the remaining kinds and the other series are still
        // tried.
        if (path1.isEmpty() || path2.isEmpty()) {
            platform::sayOrGather({ QStringLiteral("ERROR - One or both files missing.") + crlf + crlf + folder + input1
                    + QStringLiteral(" or ") + folder + input2,
                platform::vbCritical, QStringLiteral("Missing files") });
            continue;
        }
        setWorkshopStatus(
            QStringLiteral("Analyzing contents of file named ") + input1 + QStringLiteral(" and ") + input2);
        dayfiles::AsciiEphemFile a, b;
        // The second file is not read once the first has failed, so the step gives one message.
        if (!readValues(path1, a) || !readValues(path2, b))
            continue;
        // The output keeps the step's own suffix even when an input was swapped: midpoints made
        // from "sun1900l.eph" still go to a "1900h.eph" file.
        const QString output = Workshop.Output_Ephem_Folder + outputName + suffix;
        listing.reset(); // the output may land in the data folder
        if (!writeText(output, Find_MPs(step.mode, a, b, flags), dayfiles::AsciiNumberForm::Hash))
            continue;
        // The notice comes after the write because it describes a finished file: inputs of 100 and
        // 90 lines leave 90 midpoints.
        if (a.size() != b.size()) {
            const auto lines = [](qsizetype n) { return platform::counted(n, u"line", u"lines"); };
            platform::sayOrGather({ QStringLiteral("The files ") + path1 + QStringLiteral(" (") + lines(a.size())
                    + QStringLiteral(") and ") + path2 + QStringLiteral(" (") + lines(b.size())
                    + QStringLiteral(") differ in length. ") + output
                    + QStringLiteral(" holds the midpoints of the first ") + lines(std::min(a.size(), b.size()))
                    + QStringLiteral(" only."),
                platform::vbExclamation, QStringLiteral("Files of unequal length") });
        }
    }
}

// Uses the chosen name only for its body, then looks for that body's geocentric and heliocentric
// files in both series. Each one found yields two text files, longitudes and angles, in the
// ASCII_ephems folder.
void Make_ASCII_from_Binary(const QString& folder, const QString& file_name)
{
    const engine::BusyPointer wait;
    setWorkshopStatus(QStringLiteral("Creating ASCII files out of selected binary files"));
    const QString body = workshopBodyName(file_name);
    // The year is tested directly because an empty body does not tell a missing year from a name
    // that starts with it.
    if (!file_name.contains(QLatin1String("1900")) && !file_name.contains(QLatin1String("1750")))
        return;
    const QString target = platform::programFile(QStringLiteral("ASCII_ephems"));
    platform::makeFolder(target);
    // The folder is listed once for the four lookups; only text files are written.
    std::optional<QStringList> listing;
    for (const dayfiles::EphemSeries* series : { &dayfiles::Series_1750, &dayfiles::Series_1900 }) {
        for (const bool geo : { true, false }) {
            const QString source = Find_Day_File(folder,
                dayfiles::dayFileName(body, *series, geo ? dayfiles::DayFileKind::Geo : dayfiles::DayFileKind::Helio),
                listing);
            dayfiles::BinaryEphemFile records;
            // A body need not have all four files, so one that is absent or cannot be opened is
            // passed over without a message.
            if (source.isEmpty() || !readRecords(source, records))
                continue;
            dayfiles::AsciiEphemFile longitudes(records.size()), angles(records.size());
            for (std::size_t k = 0; k < records.size(); ++k) {
                longitudes[k] = records[k].longitude;
                // The angle is taken through angle() and not from the stored field, since
                // Make_Binary_from_ASCII stores it with 100 added.
                angles[k] = records[k].angle();
            }
            const dayfiles::DayFileKind first = geo ? dayfiles::DayFileKind::L : dayfiles::DayFileKind::H;
            const dayfiles::DayFileKind second = geo ? dayfiles::DayFileKind::D : dayfiles::DayFileKind::Lat;
            // The second file is written only after the first succeeded, so an unwritable folder
            // is reported once for the pair.
            if (writeText(target + '/' + dayfiles::dayFileName(body, *series, first), longitudes,
                    dayfiles::AsciiNumberForm::Fixed4))
                writeText(target + '/' + dayfiles::dayFileName(body, *series, second), angles,
                    dayfiles::AsciiNumberForm::Fixed4);
        }
    }
}

QString harmonicFolder()
{
    // The number is padded to two digits, so harmonic 7 uses "harm07". Values outside 1 to 30 are
    // clamped: 45 uses "harm30".
    const QString folder = platform::programFile(QStringLiteral("harm")
        + platform::Format(double(std::clamp<int>(Workshop.Harmonic_Number, 1, 30)), QStringLiteral("00")));
    platform::makeFolder(folder);
    return folder;
}

namespace {

// True when at least one part occurs anywhere in the name, whatever its case.
bool nameHas(const QString& name, std::initializer_list<const char*> parts)
{
    for (const char* p : parts)
        if (name.contains(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

// A longitude times the harmonic in single precision, reduced to 0..360.
double harmonicLongitude(float longitude)
{
    // The clamp matches the one in harmonicFolder, so the folder's number and the factor agree.
    // With harmonic 4, a longitude of 100.5 gives 402 and is reduced to 42.
    const float n = float(std::clamp<int>(Workshop.Harmonic_Number, 1, 30));
    return engine::Reduce_To_360(double(longitude * n));
}

} // namespace

void Make_Harmonic_from_ASCII(const QString& file_name)
{
    const engine::BusyPointer wait;
    setWorkshopStatus(QStringLiteral("Processing contents of file named ") + file_name);
    const QString source = workshopDataFolder() + file_name;
    const QString target = harmonicFolder() + '/' + file_name;
    // The "0" is the last digit of 1900 or 1750, so "sun1900l.eph" matches while "sunl.eph" does
    // not. A name that fits neither this test nor the next one writes nothing.
    if (nameHas(file_name, { "0l.eph", "0h.eph" })) {
        dayfiles::AsciiEphemFile values;
        if (!readValues(source, values))
            return;
        // An empty file reads without error, so it has to be caught here or an empty harmonic file
        // would be written.
        if (values.empty()) {
            unusedFile(source, holdsNoValues());
            return;
        }
        for (double& v : values)
            v = harmonicLongitude(float(v));
        writeText(target, values, dayfiles::AsciiNumberForm::Padded);
    } else if (nameHas(file_name, { "0d.eph", "0lat.eph" })) {
        QString error;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) {
            unreadableFile(source);
            return;
        }
        // Declinations and latitudes are not multiplied by the harmonic, so the file is copied
        // byte for byte and its number format survives. The trim serves only to detect a file of
        // nothing but blanks.
        const QByteArray bytes = in.readAll();
        if (bytes.trimmed().isEmpty()) {
            unusedFile(source, holdsNoValues());
            return;
        }
        if (!platform::writeFileWhole(target, bytes, &error))
            reportUnwritable(target, error);
    }
}

void Make_Harmonic_from_Binary(const QString& file_name)
{
    const engine::BusyPointer wait;
    setWorkshopStatus(QStringLiteral("Processing contents of file named ") + file_name);
    if (!nameHas(file_name, { "0geo.eph", "0helio.eph" }))
        return;
    dayfiles::BinaryEphemFile records;
    const QString source = workshopDataFolder() + file_name;
    if (!readRecords(source, records)) {
        unreadableFile(source);
        return;
    }
    if (records.empty()) {
        unusedFile(source, holdsNoValues());
        return;
    }
    // Only the longitude changes; the stored angle goes back as it was read, with its added 100
    // intact.
    for (dayfiles::BinaryEphemRecord& r : records)
        r.longitude = float(harmonicLongitude(r.longitude));
    writeRecords(harmonicFolder() + '/' + file_name, records);
}

void MergeDataFromTwoBinaryFiles(const QString& file_name)
{
    const engine::BusyPointer wait;
    // The job starts from the 1750 file; a name without that year ends it without a message.
    const qsizetype at = file_name.indexOf(QLatin1String("1750"));
    if (at < 0)
        return;
    const QString body = file_name.left(at);
    // A name without "geo" is handled as heliocentric, for the output as well as for the 1900
    // partner.
    const bool geo = file_name.contains(QLatin1String("geo"), Qt::CaseInsensitive);
    const QString output = dayfiles::mergedFileName(body, geo);
    const QString twinName = dayfiles::dayFileName(
        body, dayfiles::Series_1900, geo ? dayfiles::DayFileKind::Geo : dayfiles::DayFileKind::Helio);
    const QString folder = workshopDataFolder();
    // The partner is looked up before either file is read, so its absence gets its own notice and
    // not the general unreadable message.
    const QString twin = Find_Day_File(folder, twinName);
    if (twin.isEmpty()) {
        platform::sayOrGather(
            { folder + twinName + QStringLiteral(" does not exist, so ") + output + QStringLiteral(" was not written."),
                platform::vbInformation, QStringLiteral("No such file exists") });
        return;
    }
    dayfiles::BinaryEphemFile first, second;
    // The pairs hold pointers, so the loop fills first and second themselves. Both must be
    // readable and hold records before anything is written.
    for (const auto& [path, records] :
        { std::pair { Find_Day_File(folder, file_name), &first }, std::pair { twin, &second } }) {
        if (path.isEmpty() || !readRecords(path, *records)) {
            unreadableFile(path.isEmpty() ? folder + file_name : path);
            return;
        }
        if (records->empty()) {
            unusedFile(path, holdsNoValues());
            return;
        }
    }
    // The 1900 records go behind the 1750 ones to keep the days in order: with 3 and 2 records,
    // the later series takes indexes 3 and 4.
    first.insert(first.end(), second.begin(), second.end());
    writeRecords(Workshop.Workshop_Folder + '/' + output, first);
}

// Remembers the data folder so that code in the same scope can point the setting elsewhere for a
// while. workshopDataFolder reads the setting on each call, so such a change takes effect at once.
DataDirectoryKeeper::DataDirectoryKeeper()
    : saved_(core::Settings.DataDirectory)
{ }

DataDirectoryKeeper::~DataDirectoryKeeper()
{
    // Runs on every way out of the scope, a caught exception included, and overwrites whatever
    // folder was set meanwhile.
    core::Settings.DataDirectory = saved_;
}

} // namespace ephemtoolscalc
