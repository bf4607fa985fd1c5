#include "unionscalc/FixedStars.h"

#include "core/AppState.h"
#include "engine/Calendar.h"
#include "engine/Formatting.h"
#include "platform/Conversions.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <array>
#include <cmath>

namespace unionscalc {

namespace {

constexpr double Century_Days = 36525.0;

// The first two numbers of a value file (a missing line or one that is no number: 0);
// false when the file cannot be read.
bool readValuePair(const QString& path, double& first, double& second)
{
    if (!QFileInfo(path).isFile())
        return false;
    QString text;
    try {
        text = platform::fromSingleByte(platform::readFileBytes(path));
    } catch (const platform::RuntimeError&) {
        return false;
    }
    // The first two lines, read in place.
    std::array<double, 2> values {};
    std::size_t read = 0;
    platform::forEachTextLine(text, [&](QStringView line) {
        if (read < values.size())
            values[read++] = platform::Val(line);
    });
    first = values[0];
    second = values[1];
    return true;
}

} // namespace

std::vector<FixedStar> Read_Fixed_Stars(const QStringList& listLines, const QString& folder)
{
    std::vector<FixedStar> stars;
    for (const QString& raw : listLines) {
        const QString line = raw.trimmed();
        FixedStar star;
        star.Abbreviation = line.left(3);
        star.Placement = line.mid(4, 1);
        star.Name = line.mid(6);
        // An empty name (a short line) names no files. A name that reaches into another
        // folder is no star of this list.
        if (star.Name.isEmpty() || star.Name.contains(u'/') || star.Name.contains(u'\\')
            || star.Name.contains(QChar(0)))
            continue;
        const QString stem = folder + u'/' + star.Name;
        if (!readValuePair(stem + QStringLiteral("l.eph"), star.Long_1900, star.Long_2000)
            || !readValuePair(stem + QStringLiteral("d.eph"), star.Decl_1900, star.Decl_2000))
            continue;
        // Numbers beyond any sky (a damaged file) make no star: the places computed from
        // them would not be finite.
        const auto sane = [](double v) { return std::fabs(v) <= 1e6; };
        if (!sane(star.Long_1900) || !sane(star.Long_2000) || !sane(star.Decl_1900) || !sane(star.Decl_2000))
            continue;
        stars.push_back(star);
    }
    return stars;
}

std::vector<FixedStar> Read_Fixed_Stars()
{
    const QString folder = platform::programFile(FixedStars_Folder);
    const QString list = folder + u'/' + Fixed_Star_List_Name;
    if (!QFileInfo(list).isFile())
        return {};
    try {
        return Read_Fixed_Stars(platform::readTextLines(list), folder);
    } catch (const platform::RuntimeError&) {
        return {};
    }
}

void Star_Place(const FixedStar& star, double days, double& longitude, double& declination)
{
    double dL = star.Long_2000 - star.Long_1900;
    if (dL < -180)
        dL += 360;
    const double dD = star.Decl_2000 - star.Decl_1900;
    declination = star.Decl_1900 + days * dD / Century_Days;
    const double lon = star.Long_1900 + days * dL / Century_Days;
    longitude = std::isfinite(lon) ? engine::Reduce_To_360(lon) : lon;
}

double Days_Since_1900(const QString& dateText)
{
    const QStringList parts = dateText.split(u'/');
    const bool dayFirst = core::Run.Day_Month_Order != 0;
    const auto part = [&](int i) {
        return i < parts.size() ? double(platform::boundedCInt(platform::Fix(platform::Val(parts[i])))) : 0.0;
    };
    const double day = part(dayFirst ? 0 : 1), month = part(dayFirst ? 1 : 0), year = part(2);
    return std::floor(engine::typedDateDayNumber(year, month, day))
        - std::floor(engine::typedDateDayNumber(1900, 1, 1));
}

} // namespace unionscalc
