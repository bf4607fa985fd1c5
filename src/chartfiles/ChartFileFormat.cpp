/*
 * Writes a natal and a transit chart as the printed lines of a chart file and reads such lines
 * back into a target's named controls. Both directions go strictly by position, so the order of
 * the print and input calls is the file format, and a change on one side needs the same change on
 * the other. The point switches and the two pass-through numbers are shared state: a read stores
 * them through the target, and the writer takes them from the program's own copies. The rest
 * checks typed charts before use, reads list records and makes names fit for files.
 */
#include "chartfiles/ChartFileFormat.h"

#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"

#include <cmath>

namespace chartfiles {

namespace {

constexpr int N = core::Num_Points;

using platform::PrintItem;

// A number field's text as written: an empty field is written as 0 so that the reader
// does not take the next item in its place.
QString numberField(const QString& text)
{
    // A field of blanks counts as empty too; other text goes out untrimmed.
    return text.trimmed().isEmpty() ? QStringLiteral("0") : text;
}

// A name or place between quotes: a quote inside would end the item early on reading,
// so it is written as a single quote.
QString quotedText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    return platform::quoted(t);
}

PrintItem dateItem(const ChartFileChart& c, const QString& text)
{
    // As a number the text loses leading zeros and fractions: "05" goes out as 5.
    if (c.dateAsNumbers)
        return PrintItem(long(platform::Val(text)));
    return PrintItem(numberField(text));
}

bool geoFlag(int position)
{
    // Positions count from 1. Going through chartFileGeoOpts() pads a short text first, so at()
    // stays in range up to position 2 * N.
    return chartFileGeoOpts().at(position - 1) == QLatin1Char('1');
}

// A whole number item that a 16-bit field must hold (an hour, degrees): RuntimeError 6
// (overflow) when it cannot.
int wholeNumber(double value)
{
    bool ok = false;
    const int h = platform::CInt(value, &ok);
    if (!ok)
        throw platform::RuntimeError(platform::errOverflow);
    return h;
}

// Hour as read (0..23) into the hour field and its A.M./P.M. pair.
void setHour(ChartFileTarget& t, int h, const char* am, const char* pm, const char* hour)
{
    // The inverse of chartFileHour: 0 becomes 12 A.M., 12 stays 12 with P.M., and 15 becomes 3
    // P.M.
    if (h < 12) {
        t.select(am);
        if (h == 0)
            h = 12;
    } else {
        t.select(pm);
        if (h > 12)
            h -= 12;
    }
    t.setText(hour, QString::number(h));
}

// Longitude and latitude as read into degrees, minutes and hemisphere. Degrees beyond 16
// bits fit no field: the file is refused (RuntimeError 6).
void setPlace(ChartFileTarget& t, double L, double B, const char* const names[8])
{
    // The names come in a fixed order: the button for negative and for other longitudes, the same
    // pair for latitude, then longitude degrees, latitude degrees, longitude minutes, latitude
    // minutes. The sign must be used before fabs drops it; zero selects the second button of its
    // pair.
    t.select(L < 0 ? names[0] : names[1]);
    t.select(B < 0 ? names[2] : names[3]);
    L = std::fabs(L);
    B = std::fabs(B);
    // With the sign gone, the whole part and the fraction are both non-negative: -73.98334 gives
    // 73 degrees and .98334 * 60 = 59.0004, shown as 59 minutes.
    const double wholeL = platform::Int(L), wholeB = platform::Int(B);
    t.setText(names[4], QString::number(wholeNumber(wholeL)));
    t.setText(names[5], QString::number(wholeNumber(wholeB)));
    t.setText(names[6], platform::Format((L - wholeL) * 60, QStringLiteral("#0")));
    t.setText(names[7], platform::Format((B - wholeB) * 60, QStringLiteral("#0")));
}

} // namespace

QString& chartFileGeoOpts()
{
    QString& opts = core::Settings.Geo_Opts;
    // Pads on the right, so existing switches keep their positions, and a longer text is not cut.
    // The caller gets the setting itself, not a copy, and changes made through it last.
    if (opts.size() < 2 * N)
        opts = opts.leftJustified(2 * N, QLatin1Char('0'));
    return opts;
}

QString& ChartFileTarget::pointSwitches()
{
    return chartFileGeoOpts();
}

std::array<double, 2>& ChartFileTarget::passThrough()
{
    // Reading into the same numbers that writeChartFileLines prints is what carries them from a
    // loaded file into the next one saved.
    return ChartFile.OPT_Pass_Through;
}

// ---------------------------------------------------------------- writer

int chartFileHour(const QString& hourText, bool am)
{
    int h = platform::boundedCInt(platform::Val(hourText));
    if (am) {
        // On the 12-hour clock 12 is the exception in both halves: 12 A.M. is 0 and 12 P.M. stays
        // 12, while 3 P.M. becomes 15.
        if (h == 12)
            h = 0;
    } else if (h != 12) {
        h += 12;
    }
    return h;
}

QString chartFileCoordinate(const QString& degrees, const QString& minutes, bool negative)
{
    // The factor is 1.66667, not 5/3: 59 minutes give .98334.
    const double f = platform::Val(minutes) * 1.66667 / 100;
    // The fraction is joined to the degrees as text, not added, so it must stay below 1: 73
    // degrees and 60 minutes would give "731.0". chartFileProblem refuses such minutes.
    const QString text = numberField(degrees) + platform::Format(f, QStringLiteral(".0####"));
    // The sign goes before the finished text, so 0 degrees 30 minutes South is "-0.5" and keeps
    // its hemisphere when read back.
    return negative ? QStringLiteral("-") + text : text;
}

QString chartFileProblem(const ChartFileChart& natal, const ChartFileChart& transit)
{
    const struct {
        const ChartFileChart& chart;
        const char* which;
    } charts[] = { { natal, "natal" }, { transit, "transit" } };
    for (const auto& c : charts) {
        const struct {
            const QString& minutes;
            const char* what;
        } fields[] = { { c.chart.longMin, "longitude" }, { c.chart.latMin, "latitude" } };
        for (const auto& f : fields) {
            // The size is tested without its sign, so -75 is refused like 75; empty minutes count
            // as 0 and pass. The first field at fault ends the check.
            if (std::fabs(platform::Val(f.minutes)) >= 60)
                return QStringLiteral("The %1 %2 minutes (%3) must be less than 60. Please correct them.")
                    .arg(QLatin1String(c.which), QLatin1String(f.what), f.minutes.trimmed());
        }
    }
    return QString();
}

QString chartInputProblem(const ChartFileChart& natal, const ChartFileChart& transit)
{
    // Coordinates of both charts are checked first, so a bad transit longitude is reported before
    // a bad natal month.
    if (QString problem = chartFileProblem(natal, transit); !problem.isEmpty())
        return problem;
    static const char* const monthNames[12] = { "January", "February", "March", "April", "May", "June", "July",
        "August", "September", "October", "November", "December" };
    // " (text)" after a field's name, nothing for an empty field.
    const auto typed = [](const QString& text) {
        const QString t = text.trimmed();
        return t.isEmpty() ? QString() : QStringLiteral(" (") + t + u')';
    };
    const struct {
        const ChartFileChart& chart;
        const char* which;
    } charts[] = { { natal, "natal" }, { transit, "transit" } };
    for (const auto& c : charts) {
        const QString which = QLatin1String(c.which);
        // The numbers the computation takes from the fields.
        const int year = platform::boundedCInt(platform::Val(c.chart.year));
        const int month = platform::boundedCInt(platform::Val(c.chart.month));
        const int day = platform::boundedCInt(platform::Val(c.chart.day));
        if (month < 1 || month > 12)
            return QStringLiteral("The %1 month%2 must be from 1 to 12. Please correct it.")
                .arg(which, typed(c.chart.month));
        // This must follow the month check, which also keeps the index into monthNames within 0 to
        // 11. The year matters for February: day 29 passes in 1960 but not in 1961.
        const int days = platform::Days_In_Month(std::int16_t(year), std::int16_t(month));
        if (day < 1 || day > days)
            return QStringLiteral("The %1 day%2 is not a day of %3 %4, which has %5 days. Please correct it.")
                .arg(which, typed(c.chart.day), QLatin1String(monthNames[month - 1]))
                .arg(year)
                .arg(days);
        // The computation reads the hour on the 12-hour clock with A.M./P.M.: an hour the
        // field's rule would have turned (0, 13 to 23) or refused (24 and above) is no hour
        // there ("13 A.M." would be computed as 13:00).
        const double hour = platform::Val(c.chart.hour);
        // The floor comparison refuses fractions such as 5.5, and an empty field, being 0, fails
        // the range. The negated form also refuses a value that is not a number.
        if (!(hour >= 1 && hour <= 12 && hour == std::floor(hour)))
            return QStringLiteral("The %1 hour%2 must be from 1 to 12. Please correct it.")
                .arg(which, typed(c.chart.hour));
        const double minutes = platform::Val(c.chart.minute);
        // An empty field counts as 0 and passes, and so does a fraction such as 59.5.
        if (!(minutes >= 0 && minutes < 60))
            return QStringLiteral("The %1 time minutes%2 must be from 0 to 59. Please correct them.")
                .arg(which, typed(c.chart.minute));
    }
    return QString();
}

void writeChartFileLines(platform::TextWriter& out, const ChartFileChart& natal, const ChartFileChart& transit)
{
    // Prints two lines per call. The natal chart has two more items on each line than the transit
    // chart, and the reader counts on exactly that.
    const auto chartLines = [&out](const ChartFileChart& c, bool isNatal) {
        const QString hour = QString::number(chartFileHour(c.hour, c.am));
        if (isNatal)
            out.printZones({ quotedText(c.name), dateItem(c, c.year), dateItem(c, c.month), dateItem(c, c.day), hour,
                numberField(c.minute), 0, numberField(c.tz), 1, 0 });
        else
            out.printZones({ quotedText(c.name), dateItem(c, c.year), dateItem(c, c.month), dateItem(c, c.day), hour,
                numberField(c.minute), 0, numberField(c.tz) });
        const QString longitude = chartFileCoordinate(c.longDeg, c.longMin, c.east);
        const QString latitude = chartFileCoordinate(c.latDeg, c.latMin, c.south);
        if (isNatal)
            out.printZones({ quotedText(c.place), longitude, latitude, ChartFile.OPT_Pass_Through[0],
                ChartFile.OPT_Pass_Through[1] });
        else
            out.printZones({ quotedText(c.place), longitude, latitude });
    };
    chartLines(natal, true);
    // Fixed items: readChartFile passes over these seven without using them, but their number must
    // stay the same.
    out.printZones({ 99, 99, 3, 1, 1, 1, false });
    const auto flag = [](bool on) { return on ? 1 : 0; };
    // Positions 18 and 19 share one item, so either one being on writes 1, and reading that back
    // turns both on. The order 13, 18, 20, 12, 4 must match the flag calls in readChartFile.
    out.printZones({ flag(geoFlag(13)), flag(geoFlag(18) || geoFlag(19)), flag(geoFlag(20)), flag(geoFlag(12)),
        flag(geoFlag(4)) });
    chartLines(transit, false);
    out.printZones({ 0, 1 });
}

// ---------------------------------------------------------------- reader

void readChartFileFirstChart(platform::TextReader& in, ChartFileTarget& t)
{
    // Line 1.
    t.setText("txtName", in.inputString());
    t.setText("txtYear", in.inputItem());
    t.setText("txtMonth", in.inputItem());
    t.setText("txtDay", in.inputItem());
    // The hour is taken here because it is the next item, and held until setHour can set the field
    // and its A.M./P.M. button together.
    const int h = wholeNumber(in.inputNumber());
    t.setText("txtBirthMinute", in.inputItem());
    // The unused items here and after the zone must still be read, or the following fields would
    // each take the wrong item.
    in.inputItem();
    t.setText("txtTZ", in.inputItem());
    in.inputItem();
    in.inputItem();
    // Line 2.
    t.setText("txtPlace", in.inputString());
    const double L = in.inputNumber();
    const double B = in.inputNumber();
    std::array<double, 2>& passThrough = t.passThrough();
    passThrough[0] = in.inputNumber();
    passThrough[1] = in.inputNumber();
    setHour(t, h, "optAM", "optPM", "txtBirthHour");
    static const char* const natalPlace[8]
        = { "optEast", "optWest", "optSouth", "optNorth", "txtLongDeg", "txtLatDeg", "txtLongMin", "txtLatMin" };
    setPlace(t, L, B, natalPlace);
}

void readChartFile(platform::TextReader& in, int Mode, ChartFileTarget& t)
{
    // Checked before the first read, so a wrong Mode leaves the target untouched.
    if (Mode < 0 || Mode > 5)
        throw platform::RuntimeError(platform::errInvalidCall);
    readChartFileFirstChart(in, t);
    // Line 3.
    for (int i = 0; i < 7; ++i)
        in.inputItem();
    // Line 4: the point switches; the Ascendant's flag stands for the MC too.
    QString& opts = t.pointSwitches();
    // A target may supply its own switch text, which has not been through chartFileGeoOpts();
    // without this, writing position 20 could run past its end.
    if (opts.size() < 2 * N)
        opts = opts.leftJustified(2 * N, QLatin1Char('0'));
    // Keeps just the first character of an item; an empty item leaves the switch as it was.
    const auto flag = [&in, &opts](int position) {
        const QString v = in.inputItem();
        if (!v.isEmpty())
            opts[position - 1] = v.at(0);
    };
    flag(13);
    flag(18);
    opts[19 - 1] = opts.at(18 - 1);
    flag(20);
    flag(12);
    flag(4);
    // Line 5.
    const QString transitName = in.inputString();
    // The name is read in every mode to move past it, but stored just for the two windows that
    // take the whole transit chart.
    if (Mode == 0 || Mode == 4)
        t.setText("txtDiurnalName", transitName);
    if (Mode == 5)
        return;
    t.setText("txtDiurnalYear", in.inputItem());
    t.setText("txtDiurnalMonth", in.inputItem());
    t.setText("txtDiurnalDay", in.inputItem());
    // Modes 1 to 3 take the transit date and stop here, leaving the remaining items unread.
    if (Mode != 0 && Mode != 4)
        return;
    const int th = wholeNumber(in.inputNumber());
    t.setText("txtDiurnalMinute", in.inputItem());
    in.inputItem();
    t.setText("txtDiurnalTZ", in.inputItem());
    // Line 6.
    t.setText("txtDiurnalPlace", in.inputString());
    const double TL = in.inputNumber();
    const double TB = in.inputNumber();
    setHour(t, th, "optDiurnalAM", "optDiurnalPM", "txtDiurnalHour");
    static const char* const transitPlace[8] = { "optDiurnalEast", "optDiurnalWest", "optDiurnalSouth",
        "optDiurnalNorth", "txtDiurnalLongDeg", "txtDiurnalLatDeg", "txtDiurnalLongMin", "txtDiurnalLatMin" };
    setPlace(t, TL, TB, transitPlace);
    // Line 7.
    in.inputItem();
    // Nothing uses the last two items, yet reading them makes a file that ends before them fail in
    // modes 0 and 4.
    in.inputItem();
}

// ---------------------------------------------------------------- name-date-place lists

bool readCsvRecord(platform::TextReader& in, CsvRecord& r)
{
    // Clears the previous record first, so a list that ends early cannot leave old items mixed
    // with new ones.
    r = {};
    try {
        r.name = in.inputString().trimmed();
        r.dateText = in.inputString().trimmed();
        r.place = in.inputString().trimmed();
    } catch (const platform::RuntimeError&) {
        return false;
    }
    return true;
}

QString safeFileName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const ushort u = c.unicode();
        // Each bad character is replaced one for one, so different names can meet: "a:b" and "a?b"
        // both become "a_b".
        const bool bad = u < 32 || (u >= 127 && u < 160) || QStringLiteral("/\\<>:\"|?*").contains(c);
        safe += bad ? QLatin1Char('_') : c;
    }
    const QString t = safe.trimmed();
    // Trimming serves this test alone; the name returned keeps its outer blanks. A name of slashes
    // alone is not empty here, as "//" has become "__".
    if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String(".."))
        return QString();
    return safe;
}

} // namespace chartfiles
