/*
 * Builds binary day files of the 1750 and 1900 series in two stages. Create_body_ephems computes
 * single-body files from the ephemeris tables into ephemsbasic, and the two Copy functions bring
 * the extra bodies' files there from the ephemeris folder under short names. CreateMPEphems then
 * reads pairs from ephemsbasic and writes their midpoints into the ephemeris folder, so the
 * sources of a mode must be in place before it runs. A failed file does not stop a pass: it is
 * added to LastBuildProblems, which this code only appends to. tablesCoverSeries is a quick test
 * of the tables before a build.
 */
#include "ephemtools/MidpointEphems.h"

#include "chartdata/ChartDataState.h"
#include "core/AppState.h"
#include "engine/Context.h"
#include "engine/DayFileLoaders.h"
#include "engine/Ephemeris.h"
#include "engine/EphemerisAccess.h"
#include "engine/PositionLookup.h"
#include "forms/LongRun.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cmath>

namespace ephemtools {

namespace {

const std::array<const dayfiles::EphemSeries*, 2> Both_Series { &dayfiles::Series_1750, &dayfiles::Series_1900 };

// A coordinate of point 1-17 as the ephemeris tables give it (in single precision,
// tropical), also on days outside the loaded day arrays; nothing where they give none.
std::optional<double> tablePlace(
    engine::Context& context, double jd, int point, engine::Centre centre, engine::Component component)
{
    return engine::Coordinate_At(context, engine::Zodiac {}, jd, point, centre, component, engine::Quantity::Place);
}

QString passText(const dayfiles::EphemSeries& series, bool geo)
{
    return QStringLiteral("Creating %1 %2 ephem for = ")
        .arg(QLatin1String(series.year), geo ? QStringLiteral("geo") : QStringLiteral("helio"));
}

QString calendarText(double jd)
{
    // Only for messages: the day of a Julian day at 0h UT as yyyy-mm-dd.
    const qint64 jdn = qint64(std::floor(jd + 0.5));
    // Julian days begin at noon, so 0h UT ends in .5 and the half day added above reaches the
    // number QDate uses: 2451544.5 becomes 2451545, which is 2000-01-01. Without it the message
    // would show the day before.
    const QDate date = QDate::fromJulianDay(jdn);
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// Writes the records of a point to path whole; a failure is listed.
bool writeRecords(const QString& path, const dayfiles::BinaryEphemFile& records)
{
    QString why;
    if (dayfiles::writeBinaryEphemFile(path, records, &why))
        return true;
    LastBuildProblems.Write_Errors << QFileInfo(path).fileName() + QStringLiteral(": ") + why;
    return false;
}

// The single-body file of a point, computed from the tables into path. False on a gap in
// the tables or a failed write (both listed).
bool writePointFile(const QString& path, int point, const dayfiles::EphemSeries& series, bool geo)
{
    dayfiles::BinaryEphemFile records;
    QString why;
    // Nothing is written unless every day could be computed, so a gap in the tables leaves a file
    // already at path as it was.
    if (!computePointRecords(point, series, geo, records, &why)) {
        LastBuildProblems.Write_Errors << QFileInfo(path).fileName() + QStringLiteral(": ") + why;
        return false;
    }
    return writeRecords(path, records);
}

// Copies source over target when the source is a complete file of its series; otherwise
// the copy is skipped and listed.
void copyDayFile(const QString& source, const QString& target, const dayfiles::EphemSeries& series)
{
    const QString name = QFileInfo(target).fileName();
    // Tested before the copy so that a missing or short source cannot replace a good target.
    if (!dayfiles::hasSeriesLength(source, series)) {
        LastBuildProblems.Skipped_Copies << name + QStringLiteral(" (") + QFileInfo(source).fileName()
                + (QFileInfo::exists(source) ? QStringLiteral(" is not of its series' length)")
                                             : QStringLiteral(" is missing)"));
        return;
    }
    try {
        // copyFile reports failure by throwing; catching it here for each file lets the remaining
        // copies go on.
        platform::copyFile(source, target);
    } catch (const platform::RuntimeError& e) {
        LastBuildProblems.Write_Errors << name + QStringLiteral(": ") + e.description();
    }
}

// Ephemeris body index of member k of a family (0 core, 1 new astrobodies, 2 group one).
int familyBody(int family, int k)
{
    // k counts from 1 in each family. Core members are their own body index, while the other two
    // families go through a table.
    const auto& t = core::Tables;
    switch (family) {
    case 0:
        return k;
    case 1:
        return t.Outer_Body_Index[std::size_t(k)];
    default:
        return t.Asteroid_Body_Index[std::size_t(k)];
    }
}
// These lower-case stems name the files in ephemsbasic: copyFamily writes under them and
// midpointPairs reads under them. For the core family they must equal the stems Create_body_ephems
// takes from Point_File_Stems, or buildMidpointFile finds no source.
QString familyName(int family, int k)
{
    const auto& t = core::Tables;
    switch (family) {
    case 0:
        return t.Planet_File_Stems[std::size_t(k)].toLower();
    case 1:
        return t.Outer_Body_File_Stems[std::size_t(k)].toLower();
    default:
        return t.Asteroid_File_Stems[std::size_t(k)].toLower();
    }
}

// The extra bodies' copies: prefix "]" or "[" + full lower-case name in veskeph to the
// three-letter name in ephemsbasic; bodies in the order of their full names.
void copyFamily(int family, int members, const QString& prefix)
{
    struct Member {
        QString fullName, shortName;
    };
    QList<Member> list;
    for (int k = 1; k <= members; ++k)
        list.append(
            { core::Tables.Ephem_Body_Names[std::size_t(familyBody(family, k))].toLower(), familyName(family, k) });
    // The order affects only the sequence of the copies and of the problems listed, not which
    // files are made.
    std::sort(list.begin(), list.end(), [](const Member& a, const Member& b) { return a.fullName < b.fullName; });
    const QString from = engine::ephemFolder();
    const QString to = ephemsBasicFolder();
    // Each member gives four copies, two series times two centres, so seven members make 28 files.
    for (const Member& m : list)
        for (const dayfiles::EphemSeries* series : Both_Series)
            for (const dayfiles::DayFileKind kind : { dayfiles::DayFileKind::Geo, dayfiles::DayFileKind::Helio })
                copyDayFile(platform::joinPath(from, dayfiles::dayFileName(prefix + m.fullName, *series, kind)),
                    platform::joinPath(to, dayfiles::dayFileName(m.shortName, *series, kind)), *series);
}

} // namespace

QString ephemsBasicFolder()
{
    return platform::programFile(QStringLiteral("ephemsbasic"));
}

bool pointHasDayFile(int point, bool geo)
{
    // The range test comes first, so noPositionIn is asked only about points 1 to Juno_Point. Its
    // second argument is true for the heliocentric case, the reverse of geo.
    if (point < 1 || point > core::Juno_Point)
        return false;
    return !core::noPositionIn(point, !geo);
}

bool computePointRecords(
    int point, const dayfiles::EphemSeries& series, bool geo, dayfiles::BinaryEphemFile& records, QString* errorText)
{
    // One record for each day of the series: record i belongs to firstJd + i, and the loop below
    // fills them in that order.
    records.assign(std::size_t(series.days), {});
    const engine::Centre centre = geo ? engine::Centre::Geo : engine::Centre::Helio;
    // The Earth's heliocentric latitude is taken as 0 without asking the tables. tablesCoverSeries
    // makes the same exception, so the two must change together.
    const bool zeroLatitude = !geo && point == core::Earth_Point;
    // A context of the build's own: it yields to the windows between files.
    engine::Context context;
    for (std::int32_t i = 0; i < series.days; ++i) {
        const double jd = series.firstJd + i;
        const std::optional<double> longitude = tablePlace(context, jd, point, centre, engine::Component::Longitude);
        const std::optional<double> angle = zeroLatitude
            ? std::optional<double>(0.0)
            : tablePlace(context, jd, point, centre, engine::Component::Declination);
        if (!longitude || !angle) {
            if (errorText)
                *errorText = QStringLiteral("the ephemeris tables give no %1 position of %2 for %3")
                                 .arg(geo ? QStringLiteral("geocentric") : QStringLiteral("heliocentric"),
                                     core::Tables.Planet_Names[std::size_t(point)], calendarText(jd));
            // One missing day discards the whole series; the caller gets an empty set rather than
            // records that are zero from the gap onward.
            records.clear();
            return false;
        }
        records[std::size_t(i)] = dayfiles::BinaryEphemRecord::of(float(*angle), float(*longitude));
    }
    return true;
}

bool tablesCoverSeries(QString* errorText)
{
    QStringList gaps;
    engine::Context context;
    for (const dayfiles::EphemSeries* series : Both_Series) {
        for (const bool geo : { true, false }) {
            for (int point = 1; point <= core::Juno_Point; ++point) {
                if (!pointHasDayFile(point, geo))
                    continue;
                const engine::Centre centre = geo ? engine::Centre::Geo : engine::Centre::Helio;
                // Only the first and the last day of the series are looked up, which keeps the
                // test short. A gap between them passes here and comes to light in
                // computePointRecords.
                for (const double jd : { series->firstJd, series->firstJd + series->days - 1 }) {
                    const bool ok = tablePlace(context, jd, point, centre, engine::Component::Longitude)
                        && (point == core::Earth_Point
                            || tablePlace(context, jd, point, centre, engine::Component::Declination));
                    if (!ok) {
                        gaps << QStringLiteral("%1 %2 for %3")
                                    .arg(geo ? QStringLiteral("geocentric") : QStringLiteral("heliocentric"),
                                        core::Tables.Planet_Names[std::size_t(point)], calendarText(jd));
                        // Leaves only the loop over the two days, so a point is listed once for a
                        // series and centre even if both ends are missing.
                        break;
                    }
                }
            }
        }
    }
    if (gaps.isEmpty())
        return true;
    // At most ten gaps are shown: with 12, the message has the first ten lines and then "...".
    if (errorText)
        *errorText = QStringLiteral("The ephemeris tables in the ephemeris folder do not give every position the day "
                                    "files need (1 January 1750 to 1 January 2050), so no day file was written. "
                                    "Missing:")
            + QStringLiteral("\r\n") + gaps.mid(0, 10).join(QStringLiteral("\r\n"))
            + (gaps.size() > 10 ? QStringLiteral("\r\n...") : QString());
    return false;
}

void Create_body_ephems(forms::LongRun& run)
{
    const QString folder = ephemsBasicFolder();
    bool cancelled = false;
    for (const dayfiles::EphemSeries* series : Both_Series) {
        for (const bool geo : { true, false }) {
            // The cancel flag is tested only in this innermost loop. After a cancel the outer
            // loops run out without work and control still reaches the copies below.
            for (int point = 1; point <= core::Juno_Point && !cancelled; ++point) {
                if (!pointHasDayFile(point, geo))
                    continue;
                const QString path = platform::joinPath(folder,
                    dayfiles::dayFileName(core::Tables.Point_File_Stems[std::size_t(point)].toLower(), *series,
                        geo ? dayfiles::DayFileKind::Geo : dayfiles::DayFileKind::Helio));
                // A complete file of an earlier run is kept: the stage resumes.
                if (dayfiles::hasSeriesLength(path, *series))
                    continue;
                run.tell(passText(*series, geo) + core::Tables.Planet_Names[std::size_t(point)]);
                run.step();
                writePointFile(path, point, *series, geo);
                // The answer to cancel is taken after the write, so the file just announced is
                // finished before the loop stops. The result of writePointFile is not needed, as
                // it has listed its own failures.
                cancelled = run.step();
            }
        }
    }
    // The copies, also after a cancel (a copy without its source is skipped and listed).
    auto copy = [&](const QString& stem, dayfiles::DayFileKind from, dayfiles::DayFileKind to) {
        for (const dayfiles::EphemSeries* series : Both_Series)
            copyDayFile(platform::joinPath(folder, dayfiles::dayFileName(stem, *series, from)),
                platform::joinPath(folder, dayfiles::dayFileName(stem, *series, to)), *series);
    };
    // buildMidpointFile reads both sources in the same centre, so every stem of a pair needs a geo
    // and a helio file. These bodies get the second one as a copy of the first; the Earth goes the
    // other way, from helio to geo.
    copy(QStringLiteral("sun"), dayfiles::DayFileKind::Geo, dayfiles::DayFileKind::Helio);
    copy(QStringLiteral("moo"), dayfiles::DayFileKind::Geo, dayfiles::DayFileKind::Helio);
    copy(QStringLiteral("nod"), dayfiles::DayFileKind::Geo, dayfiles::DayFileKind::Helio);
    copy(QStringLiteral("ear"), dayfiles::DayFileKind::Helio, dayfiles::DayFileKind::Geo);
}

// Unlike Create_body_ephems, this uses the full planet names, writes into the folder from the
// settings, replaces complete files too and does not stop on a cancel.
bool Make_EPH_Files_from_DAT(forms::LongRun& run)
{
    const QString folder = core::Settings.ZARAZAZU_EPHEMSParsedPathName;
    bool ok = true;
    for (const dayfiles::EphemSeries* series : Both_Series) {
        for (const bool geo : { true, false }) {
            for (int point = 1; point <= core::Juno_Point; ++point) {
                if (!pointHasDayFile(point, geo))
                    continue;
                const QString& name = core::Tables.Planet_Names[std::size_t(point)];
                run.tell(passText(*series, geo) + name);
                // The call stands to the left of "&& ok" on purpose: with the operands swapped,
                // the first failure would short-circuit and no later file would be written.
                ok = writePointFile(platform::joinPath(folder,
                                        dayfiles::dayFileName(name, *series,
                                            geo ? dayfiles::DayFileKind::Geo : dayfiles::DayFileKind::Helio)),
                         point, *series, geo)
                    && ok;
            }
        }
    }
    return ok;
}

void Copy_7_ephems()
{
    copyFamily(1, 7, QStringLiteral("]"));
}

void Copy_11_ephems()
{
    copyFamily(2, 11, QStringLiteral("["));
}

// The name depends on the order of the bodies: the first gives the glyph and the mark, the second
// the code. Swapping them names a different file, so callers must keep the order midpointPairs
// uses.
QString midpointStem(int firstBody, int secondBody)
{
    const auto& t = core::Tables;
    return t.Ephem_Body_Glyphs[std::size_t(firstBody)].toLower() + t.Ephem_Body_Codes[std::size_t(secondBody)]
        + t.Ephem_Body_Marks[std::size_t(firstBody)] + QStringLiteral("mp");
}

QList<MidpointPair> midpointPairs(int mode)
{
    // first and second are family numbers as in familyBody. upperOnly is for pairs within one
    // family, where i with j and j with i are the same midpoint.
    struct Mode {
        int first, firstCount, second, secondCount;
        bool upperOnly;
    };
    // Entry 0 is a filler so that the mode number is the index. With upperOnly the first count is
    // one lower, because the last member has no later partner: mode 4 gives 6+5+4+3+2+1 = 21
    // pairs, mode 2 gives 17 times 7 = 119.
    static constexpr std::array<Mode, 7> modes { {
        { 0, 0, 0, 0, false },
        { 0, 16, 0, 17, true },
        { 0, 17, 1, 7, false },
        { 0, 17, 2, 11, false },
        { 1, 6, 1, 7, true },
        { 2, 10, 2, 11, true },
        { 1, 7, 2, 11, false },
    } };
    QList<MidpointPair> pairs;
    // An unknown mode gives an empty list, with which CreateMPEphems does nothing.
    if (mode < 1 || mode > 6)
        return pairs;
    const Mode& m = modes[std::size_t(mode)];
    for (int i = 1; i <= m.firstCount; ++i)
        for (int j = 1; j <= m.secondCount; ++j) {
            if (m.upperOnly && j <= i)
                continue;
            pairs.append({ familyName(m.first, i), familyName(m.second, j),
                midpointStem(familyBody(m.first, i), familyBody(m.second, j)) });
        }
    return pairs;
}

dayfiles::BinaryEphemRecord midpointRecord(const dayfiles::BinaryEphemRecord& a, const dayfiles::BinaryEphemRecord& b)
{
    const float l1 = a.longitude;
    const float l2 = b.longitude;
    float m = (l1 + l2) / 2.0f;
    // The plain mean can fall on the longer arc: 350 and 20 give 185, which is 165 away from both,
    // so it is turned to 365 and then reduced to 5. For exactly opposite places, such as 0 and
    // 180, the distance is 90 and not above it, so the mean of 90 stays.
    if (std::fabs(m - l1) > 90.0f || std::fabs(m - l2) > 90.0f)
        m += 180.0f;
    // One subtraction is enough for longitudes within [0, 360): the mean is below 360 and the half
    // turn keeps it below 540.
    if (m >= 360.0f)
        m -= 360.0f;
    const float d = (a.angle() + b.angle()) / 2.0f;
    // The first field holds the angle with 100 added: angles of 20 and -10 have the mean 5 and are
    // stored as 105.
    return { d + 100.0f, m };
}

PairResult buildMidpointFile(const QString& sourceFolder, const QString& targetFolder, const MidpointPair& pair,
    const dayfiles::EphemSeries& series, dayfiles::DayFileKind kind, QString* errorText)
{
    const QString target = dayfiles::dayFileName(pair.stem, series, kind);
    std::array<dayfiles::BinaryEphemFile, 2> sources;
    const std::array<QString, 2> names { dayfiles::dayFileName(pair.source1, series, kind),
        dayfiles::dayFileName(pair.source2, series, kind) };
    for (std::size_t k = 0; k < 2; ++k) {
        const dayfiles::DayFileStatus status
            = dayfiles::readBinaryEphemFile(platform::joinPath(sourceFolder, names[k]), series, sources[k]);
        // The first unusable source ends the work before anything is written, so an existing
        // target stays. The text names the target and, in brackets, the source with its status.
        if (status != dayfiles::DayFileStatus::Ok) {
            if (errorText)
                *errorText = target + QStringLiteral(" (") + names[k] + QLatin1Char(' ') + dayfiles::statusText(status)
                    + QLatin1Char(')');
            return PairResult::SourceIncomplete;
        }
    }
    dayfiles::BinaryEphemFile out(std::size_t(series.days));
    // Indexing both sources by the day of out relies on the Ok status above meaning that each
    // holds series.days records.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = midpointRecord(sources[0][i], sources[1][i]);
    QString why;
    if (!dayfiles::writeBinaryEphemFile(platform::joinPath(targetFolder, target), out, &why)) {
        if (errorText)
            *errorText = target + QStringLiteral(": ") + why;
        return PairResult::WriteFailed;
    }
    return PairResult::Built;
}

void CreateMPEphems(forms::LongRun& run, std::int16_t mode)
{
    const QList<MidpointPair> pairs = midpointPairs(mode);
    const QString from = ephemsBasicFolder();
    const QString to = engine::ephemFolder();
    for (const dayfiles::EphemSeries* series : Both_Series) {
        for (const dayfiles::DayFileKind kind : { dayfiles::DayFileKind::Geo, dayfiles::DayFileKind::Helio }) {
            for (const MidpointPair& pair : pairs) {
                run.tell(
                    QStringLiteral("Creating midpoint ephem = ") + dayfiles::dayFileName(pair.stem, *series, kind));
                run.step();
                QString why;
                // The outcome decides the list: a pair without complete sources counts as skipped,
                // a failed write as an error. Either way the next pair follows.
                switch (buildMidpointFile(from, to, pair, *series, kind, &why)) {
                case PairResult::Built:
                    break;
                case PairResult::SourceIncomplete:
                    LastBuildProblems.Skipped_Pairs << why;
                    break;
                case PairResult::WriteFailed:
                    LastBuildProblems.Write_Errors << why;
                    break;
                }
                // A cancel takes effect between files, and midpoint files already written remain.
                // There is no test for complete files here, so another run builds them all again.
                if (run.step())
                    return;
            }
        }
    }
}

} // namespace ephemtools
