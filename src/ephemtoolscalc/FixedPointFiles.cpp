/*
 * Turns the workshop's text files into numbers and point records. A fixed-point list passes from
 * bytes to lines to parseFixLine, and one bad line rejects the whole list. A day file is read more
 * leniently, line by line into a table of fixed size, where text without a number counts as 0.
 * Results come back through reference arguments, and no state is kept between calls.
 */
#include "ephemtoolscalc/FixedPointFiles.h"

#include "chartfiles/ChartFileFormat.h"
#include "dayfiles/DayFiles.h"
#include "engine/Formatting.h"
#include "platform/Conversions.h"
#include "platform/GeneralHelpers.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QStringList>
#include <cfloat>
#include <cmath>

namespace ephemtoolscalc {

namespace {

// Accepts a finite number whose size a single can hold; 1E39 converts as a double but is refused
// here.
bool singleNumber(const QString& field, double& value)
{
    bool ok = false;
    value = platform::CDbl(field, &ok);
    return ok && std::isfinite(value) && std::fabs(value) <= double(FLT_MAX);
}

} // namespace

QString fixedSafeName(const QString& text)
{
    QString safe = chartfiles::safeFileName(text);
    // One pass drops each pair of dots, so "a...b" becomes "a.b" and no ".." remains to climb out
    // of a folder.
    safe.replace(QLatin1String(".."), QString());
    return safe.trimmed();
}

bool parseFixLine(const QString& line, FixPoint& point, QString* why)
{
    const QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() < 5) {
        if (why)
            *why = QStringLiteral("it does not hold a name and four numbers separated by commas");
        return false;
    }
    FixPoint p;
    p.name = fields[0].trimmed();
    // The length test keeps a name that is one lone quote from being cut as if it were a quoted
    // pair.
    if (p.name.size() >= 2 && p.name.startsWith(QLatin1Char('"')) && p.name.endsWith(QLatin1Char('"')))
        p.name = p.name.mid(1, p.name.size() - 2);
    // Commas past the fourth are put back, so surplus text is judged as part of the latitude and
    // not silently dropped.
    const QString numbers[4] = { fields[1], fields[2], fields[3], fields.mid(4).join(QLatin1Char(',')) };
    double* targets[4] = { &p.geoLong, &p.geoDecl, &p.helioLong, &p.helioLat };
    const char* what[4] = { "geocentric longitude", "declination", "heliocentric longitude", "heliocentric latitude" };
    for (int i = 0; i < 4; ++i) {
        if (!singleNumber(numbers[i], *targets[i])) {
            if (why)
                *why
                    = QStringLiteral("its %1 \"%2\" is not a number").arg(QLatin1String(what[i]), numbers[i].trimmed());
            return false;
        }
    }
    // Longitudes are angles: -10 and 370 are the points at 350 and 10.
    p.geoLong = engine::Reduce_To_360(p.geoLong);
    p.helioLong = engine::Reduce_To_360(p.helioLong);
    // The caller's point is assigned only here, so a refused line leaves it unchanged.
    point = p;
    return true;
}

bool readFixFile(const QString& path, std::vector<FixPoint>& points, QString* errorText)
{
    QStringList lines;
    try {
        lines = platform::splitLines(platform::fromSingleByte(platform::readFileBytes(path, Max_Fix_File_Bytes)));
    } catch (const platform::RuntimeError& e) {
        if (errorText)
            *errorText = QStringLiteral("The file %1 cannot be read: %2").arg(path, e.description());
        return false;
    }
    std::vector<FixPoint> read;
    for (int k = 0; k < lines.size(); ++k) {
        if (lines[k].trimmed().isEmpty())
            continue;
        FixPoint p;
        QString why;
        if (!parseFixLine(lines[k], p, &why)) {
            if (errorText)
                *errorText = QStringLiteral("Line %1 of %2 is not a fixed point: %3.").arg(k + 1).arg(path, why);
            return false;
        }
        read.push_back(p);
    }
    points = std::move(read);
    return true;
}

bool readAdjustFile(
    const QString& path, qint64 days, std::vector<float>& table, qint64& lines, qint64& bytes, bool& tooLong)
{
    // The extra entry is index 0, which stays unused so that line k can sit at index k.
    table.assign(size_t(days + 1), 0.0f);
    lines = 0;
    tooLong = false;
    QFile file;
    if (!platform::FileExists(path))
        return false;
    try {
        platform::openOrdinaryFile(file, path);
    } catch (const platform::RuntimeError&) {
        return false;
    }
    bytes = file.size();
    // No more than a text day file holds is read, whatever size the file system reports;
    // of a line only its start can hold its number.
    qint64 read = 0;
    while (!file.atEnd()) {
        const QByteArray line = platform::readLineKeeping(file, 4096, &read);
        // The test follows the read, so it needs a line too many: with days = 3 the fourth line
        // sets tooLong, is not stored, and lines stays 3.
        if (lines == days || read > dayfiles::Max_Ascii_Ephem_File_Bytes) {
            tooLong = true;
            break;
        }
        // The increment comes before the indexing, so the first line lands at index 1 and lines
        // equals the last index filled.
        table[size_t(++lines)] = platform::boundedCSng(platform::Val(platform::fromSingleByte(line)));
    }
    return true;
}

} // namespace ephemtoolscalc
