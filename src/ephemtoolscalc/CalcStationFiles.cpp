/*
 * Turns the day values held in the shared Station state into the text of a station file, one
 * quantity at a time. readQuantityFile supplies values in the 1-based form the rest expects, and
 * the caller has to put them and their first Julian day into Station before asking for the text.
 * stationFileText looks for days whose direction of motion differs from the recorded one, then
 * narrows the turn down on the fitted curve. Date and hour texts pass through the shared
 * StationFiles state, so they must be set before a line's head is built.
 */
#include "ephemtoolscalc/CalcStationFiles.h"

#include "core/AppState.h"
#include "dayfiles/DayFiles.h"
#include "engine/Calendar.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "platform/Conversions.h"
#include "platform/FileSystem.h"
#include "platform/Format.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <array>
#include <cmath>
#include <cstring>

namespace ephemtoolscalc {

namespace {

// Julian day of 0h on 1 January 2050, used for the lines after the last turn. The same instant
// stands as text in stationFileText, so the two must change together.
constexpr double End_Of_Set_JD = 2469807.5;

// Takes the short way round the circle: 359.5 to 0.5 differs by -359 and becomes 1. One turn is
// added or removed, which is enough for differences of two angles within 0 to 360.
double normalised(double d)
{
    if (d < -180)
        return d + 360;
    if (d > 180)
        return d - 360;
    return d;
}

// The heliocentric longitude "h" gets "upp" and "dnn" as well, although it is fitted as an angle.
QString kindWord(const QString& code, int direction)
{
    const bool longitude = code == QLatin1String("l");
    if (direction > 0)
        return longitude ? QStringLiteral("dir") : QStringLiteral("upp");
    return longitude ? QStringLiteral("ret") : QStringLiteral("dnn");
}

// The parabola through three day values around T, at T.
double fitAt(double T, bool angle)
{
    const std::vector<float>& v = Station.Station_Day_Values;
    const int last = int(v.size()) - 1; // the highest loaded index
    // The fit needs real values at three indexes from 1 up.
    if (last < 3)
        return 0;
    const double offset = T - Station.Station_First_JD;
    // Index 1 is the first day, hence the + 1: an offset of 4.25 days gives D = 5 and x = 0.25, so
    // the values at 4, 5 and 6 are used at X = 2.25.
    int D = int(std::floor(offset)) + 1;
    const double x = offset - (D - 1);
    // Three values from D - 1, the middle one standing for 0h of day D (X = 2 + x). At the
    // ends of the set the three values move inwards, so the fit uses real day values.
    int start = D - 1;
    double X = 2 + x;
    // X moves against the shift, so it still means the same instant: on day 1 the values start at
    // 1 instead of 0 and X becomes 1 + x.
    if (start < 1) {
        X -= 1 - start;
        start = 1;
    } else if (start + 2 > last) {
        X += start - (last - 2);
        start = last - 2;
    }
    std::array<double, 3> y { v[std::size_t(start)], v[std::size_t(start + 1)], v[std::size_t(start + 2)] };
    if (angle) {
        // Goes in order, because each value is compared with its already shifted neighbour: 359,
        // 1, 3 becomes 359, 361, 363, and 1, 359, 357 becomes 1, -1, -3. Without this the curve
        // would swing through the whole circle.
        for (std::size_t k = 1; k < 3; ++k) {
            if (y[k] > 216 && y[k - 1] < 144)
                y[k] -= 360;
            else if (y[k] < 144 && y[k - 1] > 216)
                y[k] += 360;
        }
    }
    // The search for a turn evaluates one day's parabola a few hundred times: its
    // coefficients are kept for the three values (bit for bit) they were fitted to.
    static std::array<double, 3> fittedY {};
    static std::array<double, 5> coefficients {};
    static bool fitted = false;
    if (!fitted || std::memcmp(y.data(), fittedY.data(), sizeof y) != 0) {
        engine::RegresObj& fit = Station.Regression_Fit;
        fit.setDegree(4);
        // The three values stand at 1, 2 and 3, the scale on which X was worked out above.
        for (std::size_t k = 0; k < 3; ++k)
            fit.XYAdd(double(k + 1), y[k]);
        for (int e = 0; e <= 4; ++e)
            coefficients[std::size_t(e)] = fit.Coeff(e);
        fittedY = y;
        fitted = true;
    }
    double value = 0;
    for (int e = 4; e >= 0; --e)
        value = value * X + coefficients[std::size_t(e)];
    // Unwrapped values can leave the circle, such as 361 or -1, so an angle is brought back before
    // it is returned.
    return angle ? engine::Reduce_To_360(value) : value;
}

} // namespace

// Returns the path with the spelling found in the folder, so it also opens where file names are
// case-sensitive.
QString quantityFile(const QString& folder, const QString& body, const QString& code)
{
    const QString wanted = (body + QStringLiteral("1900") + code + QStringLiteral(".eph")).toLower();
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString& n : names)
        if (n.toLower() == wanted)
            return QDir(folder).filePath(n);
    return {};
}

// A step of -359 is a forward crossing of 0 and gives 1, while 359 is a backward one and gives -1.
// No motion at all counts as forward.
int motionDirection(float d)
{
    if ((d >= 0 && d < 180) || d <= -180)
        return 1;
    return -1;
}

double Fit_Angle_At(double T)
{
    return fitAt(T, true);
}

double Fit_Value_At(double T)
{
    return fitAt(T, false);
}

QString JD_to_Date_String(double jd)
{
    return engine::JD_To_Date_Text(jd, engine::dateOrderOf(core::Run.Day_Month_Order));
}

double Calendar_To_Day_Number(std::int32_t month, std::int32_t day, std::int32_t year)
{
    return engine::Date_To_JD(month, day, year);
}

// Leaves its result in StationFiles, replacing the date and hour of the previous call.
void Station_Date_and_Hour(double T)
{
    auto& s = StationFiles;
    s.Station_Date_Text = JD_to_Date_String(T);
    // Read the date back in the order it was written.
    const QString& t = s.Station_Date_Text;
    // The text is read by position: two digits, a separator, two digits, a separator, then the
    // year. A date form of another width would break the hour below.
    const bool monthFirst = core::Run.Day_Month_Order == 0;
    const int first = int(platform::Val(t.mid(0, 2)));
    const int second = int(platform::Val(t.mid(3, 2)));
    const int year = int(platform::Val(t.mid(6)));
    // The day number belongs to noon, so half a day is taken off to reach 0h. Counting hours from
    // the printed date keeps date and hour in step.
    const double dayStart
        = Calendar_To_Day_Number(monthFirst ? first : second, monthFirst ? second : first, year) - 0.5;
    const double hours = (T - dayStart) * 24;
    s.Station_Hour_Text = platform::Format(hours, QStringLiteral("00.00"));
    // Rounding to two decimals can lift an hour such as 23.996 to "24.00".
    if (s.Station_Hour_Text == QLatin1String("24.00")) {
        // The next day, in the form of the other lines.
        s.Station_Hour_Text = QStringLiteral("00.00");
        s.Station_Date_Text = JD_to_Date_String(dayStart + 1);
    }
}

// The code selects the kind of fit and the words; the values are those now in Station, so they
// must belong to the same code.
QByteArray stationFileText(const QString& code)
{
    const std::vector<float>& v = Station.Station_Day_Values;
    const std::int32_t N = std::int32_t(v.size()) - 1;
    const bool angle = code == QLatin1String("l") || code == QLatin1String("h");
    auto V = [angle](double T) { return angle ? Fit_Angle_At(T) : Fit_Value_At(T); };
    const double first = Station.Station_First_JD;
    QByteArray out;
    if (N < 3)
        return out;
    std::vector<double> hourly(std::size_t(N) + 1, 0.0);
    out.reserve(qsizetype(N) * 48);
    auto motionText = [](double m) { return platform::Format(m, QStringLiteral("00.00000000")).toLatin1(); };
    // Takes date and hour from StationFiles at the moment of the call, so Station_Date_and_Hour
    // has to run first.
    auto headOf = [&code](const QString& instant, int direction) {
        return (instant + QLatin1Char(',') + StationFiles.Station_Date_Text + QLatin1Char(',')
            + StationFiles.Station_Hour_Text + QLatin1Char(',') + kindWord(code, direction) + QLatin1Char(','))
            .toLatin1();
    };
    std::int32_t L = 0; // the last day written
    int R = 0; // the recorded direction
    int C = 0; // the direction of the current day
    for (std::int32_t i = 1; i <= N - 1; ++i) {
        const float d = v[std::size_t(i + 1)] - v[std::size_t(i)];
        C = motionDirection(d);
        if (i == 1)
            R = C;
        // Degrees per hour from the whole day's motion: 1.2 degrees in a day give 0.05. A day with
        // a turn gets another value below.
        hourly[std::size_t(i)] = normalised(d) / 24;
        // If the search below finds no turn, R keeps the old direction, so the next day still
        // differs from it and its own search follows.
        if (C == R)
            continue;
        // The day from 0h of day i - 1 to 0h of day i, by quarter hours, then by minutes.
        const double J0 = first + (i - 2);
        bool found = false;
        for (int k = 0; k <= 1425 && !found; k += 15) {
            // Two neighbouring points of the curve give the direction within a quarter hour;
            // motionDirection copes with a step across 0.
            const float coarse = float(V(J0 + (k + 15) / 1440.0) - V(J0 + k / 1440.0));
            if (motionDirection(coarse) == R)
                continue;
            // The minute search starts a quarter hour back: a turn early in the quarter
            // before k leaves that quarter's motion in the old direction.
            for (int m = (k > 0 ? -15 : 0); m <= 14; ++m) {
                const float fine = float(V(J0 + (k + m + 1) / 1440.0) - V(J0 + (k + m) / 1440.0));
                if (motionDirection(fine) == R)
                    continue;
                // The turn is placed at the start of the first minute with the new direction: k =
                // 600 and m = 5 give minute 605, written as hour 10.08.
                const double T = J0 + (k + m) / 1440.0;
                R = C;
                // For the day of the turn, the motion from its 0h up to T is divided by the hours
                // elapsed: 0.6 degrees in 12 hours give 0.05. A turn at hour 0 has no elapsed
                // time, so 0 is stored instead of dividing.
                const double dv = normalised(V(T) - v[std::size_t(i - 1)]);
                Station_Date_and_Hour(T);
                const double H = platform::Val(StationFiles.Station_Hour_Text);
                hourly[std::size_t(i)] = H == 0 ? 0 : dv / H;
                const QByteArray head = headOf(platform::Format(T, QStringLiteral("0000000.00000000")), C);
                // Each day since the last turn names this one as its next: with L = 10 and i = 40,
                // days 11 to 40 share the head and differ in their motion.
                for (std::int32_t j = L + 1; j <= i; ++j) {
                    out += head;
                    out += motionText(hourly[std::size_t(j)]);
                    out += "\r\n";
                }
                L = i;
                found = true;
                break;
            }
            if (!found && !Station.Unconfirmed_Turn_Shown) {
                // The quarter hour turned but no minute of it did.
                Station.Unconfirmed_Turn_Shown = true;
                platform::MsgBox(QStringLiteral("Program should never have gotten to here."), platform::vbCritical,
                    QStringLiteral("There is a problem"));
            }
        }
    }
    // No turn follows these days, so they carry the end of the set as their instant and the
    // direction of the last day compared.
    if (L + 1 < N) {
        Station_Date_and_Hour(End_Of_Set_JD);
        const QByteArray head = headOf(QStringLiteral("2469807.50000000"), C);
        for (std::int32_t j = L + 1; j <= N - 1; ++j)
            out += head + motionText(hourly[std::size_t(j)]) + "\r\n";
        // The last day has no following value to take a motion from, so a placeholder with the
        // sign of the direction fills the field.
        out += head + (C > 0 ? QByteArray("xx.xxxxxxxx") : QByteArray("-xx.xxxxxxxx")) + "\r\n";
    }
    return out;
}

// Writes whatever text results, so the values of this code must be loaded into Station first.
bool Write_Station_File(const QString& code, QString* errorText)
{
    const auto& s = StationFiles;
    const QString path = platform::joinPath(
        s.Station_Output_Folder, s.Station_Body_Name + QStringLiteral("1900") + code + QStringLiteral(".stt"));
    return platform::writeFileWhole(path, stationFileText(code), errorText);
}

// Gives either exactly days + 1 values or an empty vector, so a caller can test for empty alone.
std::vector<float> readQuantityFile(const QString& path, std::int32_t days, QStringList& notes)
{
    const QString name = QFileInfo(path).fileName();
    QByteArray bytes;
    try {
        bytes = platform::readFileBytes(path, dayfiles::Max_Ascii_Ephem_File_Bytes);
    } catch (const platform::RuntimeError& e) {
        notes << name + QStringLiteral(": cannot be read (%1); skipped.").arg(e.description());
        return {};
    }
    std::vector<float> values(1, 0.0f);
    values.reserve(std::size_t(std::max(days, 0)) + 1);
    // Blank lines at the end are no days: the text is read up to its last line that holds
    // anything, each line in place.
    const QString whole = platform::fromSingleByte(bytes);
    QStringView text(whole);
    qsizetype last = text.size();
    while (last > 0 && text[last - 1].isSpace())
        --last;
    // Moves on to the end of the last line that holds anything, so the cut falls at a line end and
    // not inside that line.
    while (last < text.size() && text[last] != u'\r' && text[last] != u'\n')
        ++last;
    text.truncate(last);
    qsizetype used = 0;
    bool bad = false;
    platform::forEachTextLine(text, [&](QStringView line) {
        ++used;
        // A size above days means that all days are stored, as index 0 takes one place. Lines are
        // still counted, so the note can give the file's full length.
        if (bad || values.size() > std::size_t(days))
            return;
        bool ok = false;
        const double value = platform::CDbl(line, &ok);
        if (!ok || !std::isfinite(value) || std::fabs(value) > 1e6) {
            notes << QStringLiteral("%1: line %2 is not a number; skipped.").arg(name).arg(used);
            bad = true;
            return;
        }
        values.push_back(float(value));
    });
    if (bad)
        return {};
    if (used > days)
        notes << QStringLiteral("%1: has %2; only the %3 days of the 1900 series were read.")
                     .arg(name)
                     .arg(platform::counted(used, u"line", u"lines"))
                     .arg(days);
    // Extra lines were merely noted, but too few reject the file, since each day needs a value at
    // its own index.
    if (values.size() < std::size_t(days) + 1) {
        notes << QStringLiteral("%1: has %2, fewer than the %3 days of the 1900 series; skipped.")
                     .arg(name)
                     .arg(platform::counted(qint64(values.size()) - 1, u"line", u"lines"))
                     .arg(days);
        return {};
    }
    return values;
}

} // namespace ephemtoolscalc
