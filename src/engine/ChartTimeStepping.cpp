#include "engine/ChartTimeStepping.h"

#include "core/AppState.h"
#include "engine/AngleMath.h"
#include "engine/Calendar.h"
#include "engine/ChartAngles.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "platform/Conversions.h"
#include "platform/UiServices.h"

#include <optional>

namespace engine {

namespace {

QString inputText(const char* control, const char* initial)
{
    return hooks.inputDText ? hooks.inputDText(QLatin1String(control), 0) : QString::fromLatin1(initial);
}

void setText(const char* control, const QString& text)
{
    if (hooks.setInputDText)
        hooks.setInputDText(QLatin1String(control), text);
}

bool transitMarker()
{
    return inputText("txtNatTran", "n").trimmed().toLower() == QLatin1String("t");
}

// The date and time boxes of one chart.
struct ChartBoxes {
    const char *year, *month, *day, *hour, *minute, *am, *pm;
};
constexpr ChartBoxes Natal_Boxes { "txtYear", "txtMonth", "txtDay", "txtBirthHour", "txtBirthMinute", "optAM",
    "optPM" };
constexpr ChartBoxes Transit_Boxes { "txtDiurnalYear", "txtDiurnalMonth", "txtDiurnalDay", "txtDiurnalHour",
    "txtDiurnalMinute", "optDiurnalAM", "optDiurnalPM" };
const ChartBoxes& boxesOf(bool transit)
{
    return transit ? Transit_Boxes : Natal_Boxes;
}

struct BoxDate {
    std::int32_t year, month;
    std::int16_t day;
};

// The chart's date boxes as whole numbers (day 16-bit, month and year 32-bit), or nothing
// when one of them holds no number or one out of that range.
std::optional<BoxDate> readDateBoxes(bool transit)
{
    const ChartBoxes& b = boxesOf(transit);
    bool ok = true;
    const auto number = [&](const char* box) {
        bool here = false;
        const double v = platform::CDbl(inputText(box, ""), &here);
        ok = ok && here;
        return here ? v : 0.0;
    };
    const double y = number(b.year), m = number(b.month), d = number(b.day);
    if (!ok)
        return std::nullopt;
    bool okYear = false, okMonth = false, okDay = false;
    const BoxDate date { platform::CLng(y, &okYear), platform::CLng(m, &okMonth), platform::CInt(d, &okDay) };
    if (!okYear || !okMonth || !okDay)
        return std::nullopt;
    return date;
}

void refuseDate(bool transit)
{
    platform::MsgBox(QStringLiteral("The year, month and day boxes of the %1 chart must hold whole numbers. "
                                    "Please correct the date.")
                         .arg(transit ? QStringLiteral("transit") : QStringLiteral("natal")),
        platform::vbExclamation, QStringLiteral("Invalid date"));
}

// Gregorian year, month and day of a Julian day number (Fliegel and Van Flandern).
struct CivilDate {
    long long year, month, day;
};
CivilDate civilDate(double dayNumber)
{
    long long l = static_cast<long long>(dayNumber) + 68569;
    const long long n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    const long long i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const long long j = 80 * l / 2447;
    const long long day = l - 2447 * j / 80;
    l = j / 11;
    return { 100 * (n - 49) + i + l, j + 2 - 12 * l, day };
}

} // namespace

void Write_Chart_Time_Boxes(const double& jd)
{
    // The date is the last date conversion (the ephemeris table window shows it).
    JD_To_Date_Text(jd);

    // Clock time on the 12-hour clock (jd's fraction is 0 at noon), packed hours.minutes.
    double f = jd - Int(jd);
    bool pm = true;
    if (f >= 0.5) {
        pm = false;
        f -= 0.5;
    }
    double t = Decimal_To_DegMin(f * 24);
    if (t < 1)
        t += 12;
    const double hour = Int(t);
    const double minute = platform::roundHalfEven((t - hour) * 100);

    // Minutes since midnight; a minute rounded up to 60 carries into the hour, the half
    // day and the date (11:59.99 P.M. becomes 12:00 A.M. of the next day).
    long long total = (static_cast<long long>(hour) % 12 + (pm ? 12 : 0)) * 60 + static_cast<long long>(minute);
    double dayNumber = Int(jd + 0.5);
    if (total >= 1440) {
        total -= 1440;
        dayNumber += 1;
    }
    const long long h24 = total / 60;
    const long long h12 = h24 % 12 == 0 ? 12 : h24 % 12;
    const CivilDate date = civilDate(dayNumber);

    const ChartBoxes& b = boxesOf(transitMarker());
    setText(b.year, QString::number(date.year));
    setText(b.month, QString::number(date.month));
    setText(b.day, QString::number(date.day));
    setText(b.hour, QString::number(h12));
    setText(b.minute, QString::number(total % 60));
    if (hooks.setInputDValue)
        hooks.setInputDValue(QLatin1String(h24 >= 12 ? b.pm : b.am), 1);
}

bool Reread_Chart_Date()
{
    const bool transit = transitMarker();
    const auto date = readDateBoxes(transit);
    if (!date) {
        refuseDate(transit);
        return false;
    }
    const auto& g = Angles;
    const double j = typedDateDayNumber(date->year, date->month, date->day);
    const double fraction = transit ? g.Transit_Day_Fraction : g.Natal_Day_Fraction;
    const double zone = typedValue(transit ? Input.Transit_TZ : Input.Natal_TZ);
    Write_Chart_Time_Boxes(j + fraction - 0.5 - zone / 24);
    return true;
}

void Step_Chart_Time(const int& direction)
{
    // The hourglass until the end, or until a refused date is reported.
    std::optional<BusyPointer> busy(std::in_place);
    const QString s = inputText("txtDelta", "1.0 d").toLower();
    double v = platform::Val(s);
    const bool whole = v - Int(v) == 0;
    const bool transit = transitMarker();
    const ChartBoxes& b = boxesOf(transit);

    const auto recompute = [] {
        if (hooks.refreshInputD)
            hooks.refreshInputD();
        CalculateCharts();
    };
    // A whole number of years or months steps that box and rereads the date.
    const auto stepBox = [&](const char* box) {
        if (!readDateBoxes(transit)) {
            busy.reset();
            refuseDate(transit);
            return;
        }
        setText(box, platform::CStr(platform::Val(inputText(box, "")) + v * direction));
        if (!Reread_Chart_Date())
            return;
        recompute();
    };

    if (s.contains(QLatin1Char('y'))) {
        if (whole)
            return stepBox(b.year);
        v = v * 365;
    }
    if (s.contains(QLatin1Char('m'))) {
        if (whole)
            return stepBox(b.month);
        v = v * 30;
    }
    if (s.contains(QLatin1Char('h')))
        v = v / 24;
    if (s.contains(QLatin1Char('n')))
        v = v / 1440;

    auto& g = Angles;
    double& chartJD = transit ? g.Transit_JD : g.Natal_JD;
    chartJD = chartJD + v * direction - typedValue(transit ? Input.Transit_TZ : Input.Natal_TZ) / 24;
    Write_Chart_Time_Boxes(chartJD);
    recompute();
}

} // namespace engine
