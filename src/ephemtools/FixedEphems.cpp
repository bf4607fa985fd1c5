/*
 * Spreads one point's four values over whole day files of the 1750 and 1900 series, and serves the
 * windows that pick the point and its .fix list. The values go out as text files first
 * (writeFixedTextSet); convertFixedSet then passes the longitude file names to the converter, so
 * the text set must already be in the folder it is given. The chosen .fix path and the folders
 * live in core::Settings, which the dialog, the window setup and the folder getters share.
 */
#include "ephemtools/FixedEphems.h"

#include "chartfiles/ChartFileFormat.h"
#include "core/AppState.h"
#include "engine/Formatting.h"
#include "ephemtools/EphemToolsState.h"
#include "ephemtools/WorkshopDialogs.h"
#include "ephemtools/WorkshopForms.h"
#include "ephemtoolscalc/WorkshopRoutines.h"
#include "platform/Conversions.h"
#include "platform/FileSystem.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

#include <cfloat>
#include <cmath>

namespace ephemtools {

namespace {

// Runs parallel to the quantities array in writeFixedTextSet: geocentric longitude, declination,
// heliocentric longitude, latitude. Reordering one without the other would put values into the
// wrong files.
constexpr dayfiles::DayFileKind Text_Kinds[4]
    = { dayfiles::DayFileKind::L, dayfiles::DayFileKind::D, dayfiles::DayFileKind::H, dayfiles::DayFileKind::Lat };

// A longitude as the single a day file holds, within [0, 360): an angle just below 360
// rounds up to 360 in single precision and is stored as 0.
float singleLongitude(double longitude)
{
    const float single = float(engine::Reduce_To_360(longitude));
    // Singles just below 360 lie about 0.00003 apart, so 359.99999 becomes 360.0f and is returned
    // as 0; the reduction above works in double and cannot catch that.
    return single >= 360.0f ? 0.0f : single;
}

} // namespace

QString fixedBatchName(const QString& fixFileName, const QString& p1, const QString& p2, int nFix, int n1, int n2,
    bool underscore, bool midpoint)
{
    // left() gives the whole string when the count exceeds its length, so short names need no
    // check.
    QString name = fixFileName.left(nFix);
    if (underscore)
        name += QLatin1Char('_');
    if (midpoint)
        name += p1.left(n1);
    return name + p2.left(n2);
}

FixPoint fixedMidpoint(const FixPoint& a, const FixPoint& b)
{
    FixPoint m;
    // 350 and 10 have a plain mean of 180, on the far side of the circle, hence the circular
    // routine for longitudes; declination and latitude do not wrap.
    m.geoLong = ephemtoolscalc::Calc_MP_Circular(a.geoLong, b.geoLong);
    m.geoDecl = ephemtoolscalc::Calc_MP_Plain(a.geoDecl, b.geoDecl);
    m.helioLong = ephemtoolscalc::Calc_MP_Circular(a.helioLong, b.helioLong);
    m.helioLat = ephemtoolscalc::Calc_MP_Plain(a.helioLat, b.helioLat);
    return m;
}

void holdFixedPoint(const FixPoint& point)
{
    // Narrowed the same way as in writeFixedTextSet, so the point in work equals the values in its
    // files.
    FixedPoint = { singleLongitude(point.geoLong), float(point.geoDecl), singleLongitude(point.helioLong),
        float(point.helioLat) };
}

bool writeFixedTextSet(const QString& folder, const QString& name, const FixPoint& values, QString* errorText)
{
    const float quantities[4] = { singleLongitude(values.geoLong), float(values.geoDecl),
        singleLongitude(values.helioLong), float(values.helioLat) };
    for (const dayfiles::EphemSeries* series : { &dayfiles::Series_1750, &dayfiles::Series_1900 }) {
        for (int q = 0; q < 4; ++q) {
            const QString path = platform::joinPath(folder, dayfiles::dayFileName(name, *series, Text_Kinds[q]));
            const dayfiles::AsciiEphemFile file(size_t(series->days), double(quantities[q]));
            QString why;
            if (!dayfiles::writeAsciiEphemFile(path, file, dayfiles::AsciiNumberForm::SinglePrint, &why)) {
                if (errorText)
                    *errorText = QStringLiteral("The file %1 could not be written (%2).").arg(path, why);
                // Files written before the failure stay in the folder, so a false return can leave
                // a partial set.
                return false;
            }
        }
    }
    return true;
}

QStringList fixedConverterInputs(const QString& name)
{
    return { dayfiles::dayFileName(name, dayfiles::Series_1750, dayfiles::DayFileKind::L),
        dayfiles::dayFileName(name, dayfiles::Series_1900, dayfiles::DayFileKind::L),
        dayfiles::dayFileName(name, dayfiles::Series_1750, dayfiles::DayFileKind::H),
        dayfiles::dayFileName(name, dayfiles::Series_1900, dayfiles::DayFileKind::H) };
}

bool convertFixedSet(const QString& name, const QString& textFolder)
{
    for (const QString& file : fixedConverterInputs(name)) {
        if (!ephemtoolscalc::Make_Binary_from_ASCII(file, textFolder))
            return false;
    }
    return true;
}

std::optional<QString> showFixFileDialog(platform::DialogKind kind, const QString& title, bool load, QObject* over)
{
    auto& s = core::Settings;
    const bool before = !s.FIXFileParsedPathName.isEmpty() || !s.OutputNameFileFIXFile.isEmpty();
    // A list to load is checked first: an ordinary file no larger than a fixed-point list;
    // a name of a file not there yet is taken (the window's Save makes it).
    return showWorkshopDialog({ .kind = kind,
        .title = title,
        .defaultExt = QStringLiteral("fix"),
        .initDir = before ? s.OutputNameFileFIXFile : platform::joinPath(platform::App_Path(), QStringLiteral("fix")),
        .fileName = before ? s.OutputNameFileFIXFile : QString(),
        .filter = QStringLiteral(".fix Data Files (*.fix) | *.fix"),
        .path = &s.OutputNameFileFIXFile,
        .folder = &s.FIXFileParsedPathName,
        .reads = load ? std::optional<qint64>(Max_Fix_File_Bytes) : std::nullopt,
        .over = over });
}

void loadFixedPointWindow(QWidget* window, const QString& name)
{
    window->setObjectName(name);
    window->setWindowTitle(QStringLiteral(".fix file"));
    placeBelowWorkshop(window);
    auto& s = core::Settings;
    // A file or folder chosen earlier is kept when the window opens again; the default goes in
    // only while both settings are empty.
    if (s.OutputNameFileFIXFile.isEmpty() && s.FIXFileParsedPathName.isEmpty())
        s.FIXFileParsedPathName = platform::joinPath(platform::App_Path(), QStringLiteral("fix"));
}

namespace {

QString madeFolder(const QString& folder)
{
    platform::makeFolder(folder);
    return folder;
}

} // namespace

QString fixedAsciiSettingFolder()
{
    const QString& setting = core::Settings.FIXED_ASCIIFileParsedPathName;
    return madeFolder(setting.isEmpty() ? fixedAsciiProgramFolder() : setting);
}

QString fixedAsciiProgramFolder()
{
    return madeFolder(platform::joinPath(platform::App_Path(), QStringLiteral("fixed_ascii")));
}

} // namespace ephemtools
