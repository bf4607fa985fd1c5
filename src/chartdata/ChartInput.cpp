#include "chartdata/ChartInput.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/ChosenModes.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartDates.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace chartdata {

using platform::ui::OptionButton;
using platform::ui::TextBox;

namespace {

// The leading number of a field as a 16-bit whole number (halves to even); a value
// beyond 16 bits is held at the nearest bound instead of failing.
std::int16_t whole16(const QString& text)
{
    return platform::boundedCInt(platform::Val(text));
}

struct ChartFieldSet {
    TextBox *day, *month, *year, *hour, *minute, *tz, *longDeg, *longMin, *latDeg, *latMin;
    OptionButton *am, *pm, *west, *east, *north, *south;
};

ChartFieldSet natalFields(InputD* w)
{
    return { w->txtDay, w->txtMonth, w->txtYear, w->txtBirthHour, w->txtBirthMinute, w->txtTZ, w->txtLongDeg,
        w->txtLongMin, w->txtLatDeg, w->txtLatMin, w->optAM, w->optPM, w->optWest, w->optEast, w->optNorth,
        w->optSouth };
}

ChartFieldSet transitFields(InputD* w)
{
    return { w->txtDiurnalDay, w->txtDiurnalMonth, w->txtDiurnalYear, w->txtDiurnalHour, w->txtDiurnalMinute,
        w->txtDiurnalTZ, w->txtDiurnalLongDeg, w->txtDiurnalLongMin, w->txtDiurnalLatDeg, w->txtDiurnalLatMin,
        w->optDiurnalAM, w->optDiurnalPM, w->optDiurnalWest, w->optDiurnalEast, w->optDiurnalNorth,
        w->optDiurnalSouth };
}

} // namespace

QDateTime momentInZone(const QDateTime& moment, const QString& zoneText)
{
    const double zone = platform::Val(zoneText);
    if (!std::isfinite(zone) || std::fabs(zone) > 24)
        return moment;
    // The clock time there, as a plain date and time (no zone of its own).
    const QDateTime there = moment.toUTC().addSecs(-std::llround(zone * 3600));
    return QDateTime(there.date(), there.time());
}

namespace {

// Steps 2 and 3 of the setters: A.M./P.M. from the hour, then the date and time texts.
// The clock time is the present moment in the zone the chart's zone box holds (hours,
// positive west of Greenwich), so that the chart is of this moment wherever the computer
// is; a zone box that gives no usable zone takes the computer's own clock time.
void writeMoment(const ChartFieldSet& f, const QDateTime& now)
{
    const QDateTime shown = momentInZone(now, f.tz->text());
    const QDate d = shown.date();
    const QTime t = shown.time();
    f.am->setValue(true);
    if (t.hour() >= 12)
        f.pm->setValue(true);
    f.month->setText(QString::number(d.month()));
    f.day->setText(QString::number(d.day()));
    f.year->setText(QString::number(d.year()).rightJustified(4, QLatin1Char('0')));
    f.hour->setText(QString::number(t.hour())); // the hour rule shows it in 12-hour form
    f.minute->setText(QString::number(t.minute()));
}

// Step 4: the default zone and place of the options number file.
void writeDefaultPlace(const ChartFieldSet& f)
{
    const auto& v = core::Options.Options_Values;
    f.tz->setText(platform::CStr(v[18]));
    f.longDeg->setText(platform::CStr(v[19]));
    f.longMin->setText(platform::CStr(v[20]));
    f.latDeg->setText(platform::CStr(v[22]));
    f.latMin->setText(platform::CStr(v[23]));
    (v[21] == 0 ? f.west : f.east)->setValue(true);
    (v[24] == 0 ? f.north : f.south)->setValue(true);
}

} // namespace

QDateTime presentMoment()
{
    return Clock.now ? Clock.now() : QDateTime::currentDateTime();
}

engine::ChartMoment momentOf(const chartfiles::ChartFileChart& f)
{
    return momentOf(f, core::Run.Day_Month_Order);
}

engine::ChartMoment momentOf(const chartfiles::ChartFileChart& f, int dayMonthOrder)
{
    engine::ChartMoment m;
    m.name = f.name;
    m.day = whole16(f.day);
    m.year = whole16(f.year);
    m.month = whole16(f.month);
    m.dateText = dayMonthOrder == 0 ? f.month + u'/' + f.day + u'/' + f.year : f.day + u'/' + f.month + u'/' + f.year;
    m.hour = platform::boundedCSng(platform::Val(f.hour) + platform::Val(f.minute) / 100);
    m.zone = platform::boundedCSng(platform::Val(f.tz));
    m.ampm = f.am ? QStringLiteral("A.M.") : QStringLiteral("P.M.");
    m.longitude = platform::boundedCSng(platform::Val(f.longDeg) + platform::Val(f.longMin) / 100);
    if (f.east)
        m.longitude = -m.longitude;
    m.eastWest = m.longitude < 0 ? QStringLiteral("East") : QStringLiteral("West");
    m.latitude = platform::boundedCSng(platform::Val(f.latDeg) + platform::Val(f.latMin) / 100);
    if (f.south)
        m.latitude = -m.latitude;
    m.northSouth = m.latitude < 0 ? QStringLiteral("South") : QStringLiteral("North");
    return m;
}

engine::ChartMoment Get_Natal_Input()
{
    return momentOf(natalChartOfInputD());
}

engine::ChartMoment Get_Transit_Input()
{
    return momentOf(transitChartOfInputD());
}

engine::ChartRequest chartRequest(const chartfiles::ChartFileChart& natal, const chartfiles::ChartFileChart& transit)
{
    const InputD* w = inputD();
    engine::ChartRequest r;
    r.natal = momentOf(natal);
    r.transit = momentOf(transit);
    r.orbs = { platform::Val(w->txtOrb_gl->text()), platform::Val(w->txtOrb_gd->text()),
        platform::Val(w->txtOrb_hl->text()), platform::Val(w->txtOrb_hlat->text()) };
    r.natalHarmonic = std::max<std::int16_t>(1, engine::typedWholeNumber(w->txtTraditionalHarmonic[0]->text()));
    r.transitHarmonic = std::max<std::int16_t>(1, engine::typedWholeNumber(w->txtTraditionalHarmonic[1]->text()));
    r.lensNumber = engine::typedWholeNumber(w->txtVeskianLens->text());
    if (r.lensNumber < 1)
        r.lensNumber = 12;
    r.exact = w->chkExact->Value() == 1;
    r.helio = w->chkHelio->Value() == 1;
    r.pointSelection = core::Settings.Geo_Opts;
    r.houseNames = core::Tables.House_Names_Text;
    r.aspectCapacity = core::Config.Num_Aspects;
    // The modes the other windows keep: the sidereal window's zodiac (which the computed
    // chart keeps as its Chart_Zodiac), the solar-arc window's arcs, the main window's
    // point-20 toggle.
    r.zodiac = chosenZodiac();
    const auto& pr = chartdata::session().Current.Predictive;
    r.solarArc = { pr.Solar_Arc_On != 0, pr.Solar_Arc_Geo, pr.Solar_Arc_Helio };
    r.partOfFortune = core::Run.PoF_Vertex_Toggle != 0;
    return r;
}

engine::ChartRequest chartRequest()
{
    return chartRequest(natalChartOfInputD(), transitChartOfInputD());
}

namespace {

// The name as a chart shows it: each result's "Sidereal" said where it was found sidereally
// and the chart is sidereal (`sidereal`).
QString modeNameText(const ModeName& name, bool sidereal)
{
    QString text = name.base;
    for (const ModeName::Result& r : name.results)
        text
            += QStringLiteral(" - ") + (sidereal && r.foundSidereal ? QStringLiteral("Sidereal ") : QString()) + r.what;
    return text;
}

// Whether `text` is `name` as a chart in either zodiac shows it.
bool isShownAs(const QString& text, const ModeName& name)
{
    return text == modeNameText(name, true) || text == modeNameText(name, false);
}

TextBox* nameField(bool transit)
{
    InputD* w = inputD();
    return transit ? w->txtDiurnalName : w->txtName;
}

} // namespace

namespace {

// Writes `base` followed by `result` into the natal (transit false) or transit name field,
// as a chart in the sidereal zodiac (`sidereal`) or the tropical one shows it, and follows
// the field from then on. A base that is itself a name made so (the solar arc of a return's
// chart) keeps its results, which then follow the zodiac too.
void writeMadeName(bool transit, const QString& base, const ModeName::Result& result, bool sidereal)
{
    ModeName name { base, {} };
    for (const std::optional<ModeName>& made : InputDRun.Mode_Names)
        if (made && isShownAs(base, *made)) {
            name = *made;
            break;
        }
    name.results.push_back(result);
    nameField(transit)->setText(modeNameText(name, sidereal));
    InputDRun.Mode_Names[transit ? 1 : 0] = name;
}

} // namespace

void writeModeName(bool transit, const QString& base, const QString& what, const engine::Zodiac& zodiac)
{
    const bool sidereal = zodiac.siderealOn != 0;
    writeMadeName(transit, base, { what, sidereal }, sidereal);
}

void writeModeName(bool transit, const QString& base, const QString& what)
{
    writeMadeName(transit, base, { what, false }, chosenZodiac().siderealOn != 0);
}

bool followZodiacInNames(const engine::Zodiac& zodiac)
{
    bool changed = false;
    for (const bool transit : { false, true }) {
        std::optional<ModeName>& made = InputDRun.Mode_Names[transit ? 1 : 0];
        if (!made)
            continue;
        TextBox* field = nameField(transit);
        const QString text = field->text();
        if (!isShownAs(text, *made)) {
            made.reset(); // the user's name now, or another chart's
            continue;
        }
        const QString shown = modeNameText(*made, zodiac.siderealOn != 0);
        if (text != shown) {
            field->setText(shown);
            changed = true;
        }
    }
    return changed;
}

void Set_Natal_Now()
{
    InputD* w = inputD();
    const QDateTime now = presentMoment();
    w->txtName->setText(QStringLiteral("Now"));
    // The zone first: the time is written in it.
    writeDefaultPlace(natalFields(w));
    writeMoment(natalFields(w), now);
}

void Set_Transit_Now()
{
    InputD* w = inputD();
    const QDateTime now = presentMoment();
    writeDefaultPlace(transitFields(w));
    writeMoment(transitFields(w), now);
}

void Set_Natal_Time_Now()
{
    InputD* w = inputD();
    const QDateTime now = presentMoment();
    w->txtName->setText(QStringLiteral("Now"));
    writeMoment(natalFields(w), now);
}

void Set_Transit_Time_Now()
{
    InputD* w = inputD();
    writeMoment(transitFields(w), presentMoment());
}

void Copy_Natal_Time_Place_To_Transit()
{
    InputD* w = inputD();
    w->txtDiurnalHour->setText(w->txtBirthHour->text());
    w->txtDiurnalMinute->setText(w->txtBirthMinute->text());
    Copy_Natal_Place_To_Transit();
    // The set button of the pair wins (copying a clear button changes nothing).
    for (auto [from, to] : { std::pair { w->optAM, w->optDiurnalAM }, { w->optPM, w->optDiurnalPM } })
        if (from->Value())
            to->setValue(true);
}

void Copy_Natal_Place_To_Transit()
{
    InputD* w = inputD();
    w->txtDiurnalTZ->setText(w->txtTZ->text());
    w->txtDiurnalLongDeg->setText(w->txtLongDeg->text());
    w->txtDiurnalLongMin->setText(w->txtLongMin->text());
    w->txtDiurnalLatDeg->setText(w->txtLatDeg->text());
    w->txtDiurnalLatMin->setText(w->txtLatMin->text());
    // The set button of each pair wins (copying a clear button changes nothing).
    for (auto [from, to] : { std::pair { w->optWest, w->optDiurnalWest }, { w->optNorth, w->optDiurnalNorth },
             { w->optEast, w->optDiurnalEast }, { w->optSouth, w->optDiurnalSouth } })
        if (from->Value())
            to->setValue(true);
}

QStringList chartHeaderLines()
{
    const auto& in = chartdata::session().Current.Input;
    QStringList lines(8);
    lines[1] = chartdata::session().Current.ChartRun.Natal_Chart_Name;
    lines[2] = chartfiles::headerDateText(chartfiles::DateTexts.Natal_Date_Text);
    lines[3] = platform::Format(double(in.Natal_Hour), QStringLiteral("#0.00")) + u' ' + in.Natal_AMPM
        + QStringLiteral(" (") + platform::CStr(in.Natal_TZ) + u')';
    lines[4]
        = platform::Format(std::fabs(double(in.Natal_Longitude)), QStringLiteral("##0.00")) + u' ' + in.Natal_EastWest;
    lines[5]
        = platform::Format(std::fabs(double(in.Natal_Latitude)), QStringLiteral("#0.00")) + u' ' + in.Natal_NorthSouth;
    return lines;
}

void Set_Chart_Header_Lines()
{
    chartdata::session().Current.ChartRun.Chart_Header_Lines = chartHeaderLines();
}

} // namespace chartdata
