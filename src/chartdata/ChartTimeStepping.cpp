/*
 * Turns a typed step into a new chart date and time, shows it in that chart's boxes and has the
 * charts computed again. Whole year or month steps go through the boxes: one box is changed, then
 * the three date boxes are read back and turned into a day number. Other steps are added straight
 * to the chart's Julian day in the session. Both routes write through Write_Chart_Time_Boxes
 * before CalculateCharts runs, and both pick natal or transit fields by the same marker.
 */
#include "chartdata/ChartTimeStepping.h"

#include "chartdata/CalculateCharts.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "engine/AngleMath.h"
#include "engine/Calendar.h"
#include "engine/ChartAngles.h"
#include "engine/ClockTime.h"
#include "engine/EngineState.h"
#include "platform/Conversions.h"
#include "platform/UiServices.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WaitCursor.h"

#include <optional>

namespace chartdata {

namespace {

using platform::ui::OptionButton;
using platform::ui::TextBox;

// Trimming and lower-casing let " T " count as transit too; any other text, an empty box included,
// means the natal chart.
bool transitMarker()
{
    return inputD()->txtNatTran->text().trimmed().toLower() == QLatin1String("t");
}

// The date and time boxes of one chart.
struct ChartBoxes {
    TextBox *year, *month, *day, *hour, *minute;
    OptionButton *am, *pm;
};
ChartBoxes boxesOf(bool transit)
{
    InputD* w = inputD();
    if (transit)
        return { w->txtDiurnalYear, w->txtDiurnalMonth, w->txtDiurnalDay, w->txtDiurnalHour, w->txtDiurnalMinute,
            w->optDiurnalAM, w->optDiurnalPM };
    return { w->txtYear, w->txtMonth, w->txtDay, w->txtBirthHour, w->txtBirthMinute, w->optAM, w->optPM };
}

struct BoxDate {
    std::int32_t year, month;
    std::int16_t day;
};

// The chart's date boxes as whole numbers (day 16-bit, month and year 32-bit), or nothing
// when one of them holds no number or one out of that range.
std::optional<BoxDate> readDateBoxes(bool transit)
{
    const ChartBoxes b = boxesOf(transit);
    bool ok = true;
    const auto number = [&](const TextBox* box) {
        bool here = false;
        const double v = platform::CDbl(box->text(), &here);
        // Once one box fails, ok stays false; the 0.0 only fills the place until the test below
        // returns nothing.
        ok = ok && here;
        return here ? v : 0.0;
    };
    const double y = number(b.year), m = number(b.month), d = number(b.day);
    if (!ok)
        return std::nullopt;
    // A readable number can still be too large for its type, such as a day of 40000 in 16 bits, so
    // each conversion reports separately.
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

} // namespace

void Write_Chart_Time_Boxes(const double& jd)
{
    // The date is the last date conversion (the ephemeris table window shows it).
    convertedDate(jd);
    const engine::ClockTime clock = engine::clockTimeOf(jd);
    const ChartBoxes b = boxesOf(transitMarker());
    b.year->setText(QString::number(clock.year));
    b.month->setText(QString::number(clock.month));
    b.day->setText(QString::number(clock.day));
    b.hour->setText(QString::number(clock.hour));
    b.minute->setText(QString::number(clock.minute));
    (clock.pm ? b.pm : b.am)->setValue(true);
}

bool Reread_Chart_Date()
{
    const bool transit = transitMarker();
    const auto date = readDateBoxes(transit);
    if (!date) {
        refuseDate(transit);
        return false;
    }
    const auto& g = chartdata::session().Current.Angles;
    const double j = engine::typedDateDayNumber(date->year, date->month, date->day);
    const double fraction = transit ? g.Transit_Day_Fraction : g.Natal_Day_Fraction;
    const double zone = engine::typedValue(
        transit ? chartdata::session().Current.Input.Transit_TZ : chartdata::session().Current.Input.Natal_TZ);
    // Half a day comes off because Julian days turn over at noon. The zone counts in hours: a zone
    // of 5 moves the result 5/24, about 0.208 day, earlier, which gives local clock time.
    Write_Chart_Time_Boxes(j + fraction - 0.5 - zone / 24);
    return true;
}

void Step_Chart_Time(const int& direction)
{
    // The hourglass until the end, or until a refused date is reported.
    std::optional<platform::ui::WaitCursor> busy(std::in_place);
    InputD* w = inputD();
    const QString s = w->txtDelta->text().toLower();
    double v = platform::Val(s);
    const bool whole = v - engine::Int(v) == 0;
    const bool transit = transitMarker();
    const ChartBoxes b = boxesOf(transit);

    const auto recompute = [w] {
        // Draws the new box contents at once, before the computation starts.
        w->repaint();
        CalculateCharts();
    };
    // A whole number of years or months steps that box and rereads the date.
    const auto stepBox = [&](TextBox* box) {
        // Tested before the box is changed, so a refused date leaves the boxes as typed. The
        // hourglass goes first because the message waits for the user.
        if (!readDateBoxes(transit)) {
            busy.reset();
            refuseDate(transit);
            return;
        }
        // Nothing wraps here: December plus 1 puts 13 into the month box, and the reread has to
        // turn that into a regular date.
        box->setText(platform::CStr(platform::Val(box->text()) + v * direction));
        if (!Reread_Chart_Date())
            return;
        recompute();
    };

    // "2y" forward adds 2 to the year box, while "1.5y" is not whole and becomes 547.5 days;
    // likewise "0.5m" becomes 15 days.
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
    // From here on v is in days: "6h" gives 0.25 and "36n" gives 0.025.
    if (s.contains(QLatin1Char('h')))
        v = v / 24;
    if (s.contains(QLatin1Char('n')))
        v = v / 1440;

    auto& g = chartdata::session().Current.Angles;
    // A reference into the session, so the assignment below changes the stored value itself, with
    // the zone hours already taken off for the boxes.
    double& chartJD = transit ? g.Transit_JD : g.Natal_JD;
    chartJD = chartJD + v * direction
        - engine::typedValue(
              transit ? chartdata::session().Current.Input.Transit_TZ : chartdata::session().Current.Input.Natal_TZ)
            / 24;
    Write_Chart_Time_Boxes(chartJD);
    recompute();
}

} // namespace chartdata
