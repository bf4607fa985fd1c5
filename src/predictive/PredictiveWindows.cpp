/*
 * Builds three tool windows that turn natal data and a target date into a progressed, solar arc or
 * return chart. A shared base lays out the natal and date fields; each derived constructor adds
 * its own controls below them and then calls finishLoad, which sizes and shows the window, sets
 * its mode flags and fills the fields. The calculations read the window's own fields, ask
 * predictivecalc for the instant, and put the result into InputD as text or into the session's
 * Predictive state, where the next chart computation finds it.
 */
#include "predictive/PredictiveWindows.h"

#include "chartdata/CalculateCharts.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/ChartInput.h"
#include "chartdata/ChosenModes.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "engine/Formatting.h"
#include "engine/PositionLookup.h"
#include "platform/UiServices.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WaitCursor.h"
#include "predictivecalc/EngineLookups.h"
#include "predictivecalc/PredictiveCalc.h"
#include "wheels/WheelModes.h"

#include <QAction>
#include <QDate>
#include <QFrame>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>

namespace predictive {

using platform::ui::addButton;
using platform::ui::addCheckBox;
using platform::ui::addMenuBar;
using platform::ui::addMenuItem;
using platform::ui::addOptionButton;
using platform::ui::placeControl;
using platform::ui::placeTwips;

using chartdata::fieldNumber;
using chartdata::InputD;
using platform::ui::FieldRowHeight;
using platform::ui::pixelsToTwips;
using platform::ui::twipsToPixels;

namespace {

constexpr int Sun = core::Sun_Point, Moon = core::Moon_Point, Earth = core::Earth_Point;

// Says that jd lies outside the ephemeris, where it does (the lookups refuse it silently).
void sayOutsideEphemeris(double jd)
{
    if (const std::optional<engine::Error> message = predictivecalc::outsideEphemerisMessage(jd))
        platform::MsgBox(*message);
}

// The geocentric (helio false) or heliocentric longitude of a body at jd in `zodiac`, looked
// up in the windows' context; nothing outside the ephemeris.
std::optional<double> longitudeAt(const engine::Zodiac& zodiac, double jd, int point, bool helio)
{
    return predictivecalc::longitudeAt(chartdata::session().Chart_Context, zodiac, jd, point, helio);
}

// Writes a result's local date and clock time into InputD's natal (transit false) or
// transit fields, texts first, then the half of the day.
void writeClock(InputD* in, bool transit, const predictivecalc::LocalClock& c)
{
    const auto text = [](int v) { return QString::number(v); };
    (transit ? in->txtDiurnalMonth : in->txtMonth)->setText(text(c.month));
    (transit ? in->txtDiurnalDay : in->txtDay)->setText(text(c.day));
    (transit ? in->txtDiurnalYear : in->txtYear)->setText(text(c.year));
    (transit ? in->txtDiurnalHour : in->txtBirthHour)->setText(text(c.hour));
    (transit ? in->txtDiurnalMinute : in->txtBirthMinute)->setText(text(c.minute));
    // Set last, so that the half of the day given by the clock stands, whatever a change of the
    // hour text did to the two options.
    if (c.am)
        (transit ? in->optDiurnalAM : in->optAM)->setValue(true);
    else
        (transit ? in->optDiurnalPM : in->optPM)->setValue(true);
}

void refreshOpenWindows()
{
    // The hook may not be installed; then there is nothing to refresh.
    if (chartdata::ChartDataHooks.Refresh_Open_Windows)
        chartdata::ChartDataHooks.Refresh_Open_Windows();
}

} // namespace

// ---------------------------------------------------------------- the shared frame

PredictiveChartWindow::PredictiveChartWindow(
    QWidget* owner, const char* name, const char* caption, const char* dateHeading, int fileMode)
    : ToolWindow(owner)
    , fileMode_(fileMode)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromLatin1(caption));

    QMenuBar* menus = addMenuBar(this);
    mnuLoad = addMenuItem(menus, QStringLiteral("mnuLoad"), QStringLiteral("&Load .opt file"));
    placeTwips(menus, { 0, 0, chartdata::BlockWidth + 900, 330 });

    chartdata::ChartFieldBlock natal;
    // The block starts at 390 twips, clear of the 330-twip menu bar, and returns the y at which
    // the next row can start.
    int y = chartdata::addChartFieldBlock(this, false, QStringLiteral("Natal Data"), 390, natal);
    // The block struct is local to this constructor; the pointers copied from it here are what the
    // handlers and natalFields use later.
    txtName = natal.name, txtPlace = natal.place, txtMonth = natal.date.month, txtDay = natal.date.day;
    txtYear = natal.date.year, txtBirthHour = natal.hour, txtBirthMinute = natal.minute, txtTZ = natal.tz;
    txtLatDeg = natal.latDeg, txtLatMin = natal.latMin, txtLongDeg = natal.longDeg, txtLongMin = natal.longMin;
    udMonth = natal.date.udMonth, udDay = natal.date.udDay, udYear = natal.date.udYear, udBirthHour = natal.udHour;
    udBirthMinute = natal.udMinute, udTZ = natal.udTZ, udLatDeg = natal.udLatDeg, udLatMin = natal.udLatMin;
    udLongDeg = natal.udLongDeg, udLongMin = natal.udLongMin;
    optAM = natal.am, optPM = natal.pm, optNorth = natal.north, optSouth = natal.south, optWest = natal.west;
    optEast = natal.east;
    optAM->setValue(true);
    optNorth->setValue(true);
    optWest->setValue(true);

    platform::ui::addHeading(this, QString::fromLatin1(dateHeading), 60, y + 60, 3000);
    y += FieldRowHeight;
    // The "Diurnal" prefix gives these fields the names of InputD's transit date fields, which
    // lets fillDateBlock copy them by name.
    const chartdata::DateRow date = chartdata::addDateRow(this, QStringLiteral("Diurnal"), y);
    txtDiurnalMonth = date.month, txtDiurnalDay = date.day, txtDiurnalYear = date.year;
    udDiurnalMonth = date.udMonth, udDiurnalDay = date.udDay, udDiurnalYear = date.udYear;
    cmdNowTransit = addButton(this, QStringLiteral("cmdNowTransit"), QStringLiteral("Now"),
        { chartdata::BlockWidth + 60, y - 15, 780, FieldRowHeight });
    // From here on y_ is the layout cursor: derived constructors read and advance it through
    // nextY, setNextY and addCommand.
    y_ = y + FieldRowHeight + 90;

    QFont bold = cmdNowTransit->font();
    bold.setBold(true);
    cmdNowTransit->setFont(bold);
    connect(txtBirthHour, &TextBox::Change, this, &PredictiveChartWindow::txtBirthHour_Change);
    connect(udBirthMinute, &SpinButton::Change, this, &PredictiveChartWindow::udBirthMinute_Change);
    connect(udDay, &SpinButton::Change, this, &PredictiveChartWindow::udDay_Change);
    connect(udMonth, &SpinButton::Change, this, &PredictiveChartWindow::udMonth_Change);
    connect(udDiurnalDay, &SpinButton::Change, this, &PredictiveChartWindow::udDiurnalDay_Change);
    connect(udDiurnalMonth, &SpinButton::Change, this, &PredictiveChartWindow::udDiurnalMonth_Change);
    connect(cmdNowTransit, &QPushButton::clicked, this, &PredictiveChartWindow::cmdNowTransit_Click);
    connect(mnuLoad, &QAction::triggered, this, &PredictiveChartWindow::mnuLoad_Click);
}

// Adds a bold button at the layout cursor and moves the cursor down, so buttons appear in the
// order of the calls. The button also goes into commands_, the list from which finishLoad sets the
// common width; one made in another way would not be widened.
QPushButton* PredictiveChartWindow::addCommand(const char* name, const char* caption)
{
    QPushButton* b = addButton(this, QLatin1String(name), QLatin1String(caption));
    QFont bold = b->font();
    bold.setBold(true);
    b->setFont(bold);
    b->move(twipsToPixels(60), twipsToPixels(y_));
    y_ += FieldRowHeight + 90;
    commands_.append(b);
    return b;
}

// Must be the last call of a derived constructor: it fixes the window size from the final cursor,
// and by then the derived setFlags and fillDateBlock are the ones that run, which would not be so
// from the base constructor.
void PredictiveChartWindow::finishLoad()
{
    cmdXferNatalData = addCommand("cmdXferNatalData", "Transfer natal data to main screen");
    connect(cmdXferNatalData, &QPushButton::clicked, this, [this] { cmdXferNatalData_Click(); });
    // Every command as wide as the widest caption needs; the window around them.
    int width = chartdata::BlockWidth + 780;
    // The width has to be final before any button is resized, hence two loops. Each caption gets
    // 24 pixels of padding.
    for (QPushButton* b : commands_)
        width = std::max(width, int(pixelsToTwips(b->fontMetrics().horizontalAdvance(b->text()) + 24)));
    // A button is FieldRowHeight + 30 high while the cursor moves by FieldRowHeight + 90, which
    // leaves a gap of 60 twips between buttons.
    for (QPushButton* b : commands_)
        b->resize(twipsToPixels(width), twipsToPixels(FieldRowHeight + 30));
    // Buttons start at x = 60, so the extra 120 twips give an equal margin of 60 on both sides.
    setFixedSize(twipsToPixels(width + 120), twipsToPixels(y_ + 60));

    // Form_Load.
    show();
    chartdata::placeAtMainLowerRight(this);
    setFlags();
    InputD* input = chartdata::inputD();
    // The year spin buttons take over the main screen's lower limits, so both places step down to
    // the same earliest year.
    udYear->setMin(input->udYear->Min());
    udDiurnalYear->setMin(input->udDiurnalYear->Min());
    // The window works on a copy. Edits made here stay here until a transfer command writes them
    // to the main screen, but the calculations of this window use them at once.
    chartdata::copyFieldsByName(input, this, chartdata::NatalTextFields, chartdata::NatalOptionFields);
    fillDateBlock();
    txtName->setFocus(Qt::OtherFocusReason);
}

// By default the target date starts as the main screen's transit date; ReturnsForm replaces this
// with today's date.
void PredictiveChartWindow::fillDateBlock()
{
    static constexpr std::array<const char*, 3> dateFields { "txtDiurnalMonth", "txtDiurnalDay", "txtDiurnalYear" };
    chartdata::copyFieldsByName(chartdata::inputD(), this, dateFields);
}

// Sets the date only: the window has no target clock time, and targetDayNumber reads nothing but
// month, day and year.
void PredictiveChartWindow::cmdNowTransit_Click()
{
    const QDate today = chartdata::presentMoment().date();
    txtDiurnalMonth->setText(QString::number(today.month()));
    txtDiurnalDay->setText(QString::number(today.day()));
    txtDiurnalYear->setText(QString::number(today.year()));
}

// Overwrites the main screen's natal fields with this window's, the reverse of the copy in
// finishLoad. No chart is computed here.
void PredictiveChartWindow::cmdXferNatalData_Click()
{
    chartdata::copyFieldsByName(this, chartdata::inputD(), chartdata::NatalTextFields, chartdata::NatalOptionFields);
}

void PredictiveChartWindow::mnuLoad_Click()
{
    // The mode comes from the derived constructor: 1 for progressions, 2 for returns, 3 for solar
    // arc.
    chartdata::Load_OPT_File(std::int16_t(fileMode_));
}

void PredictiveChartWindow::txtBirthHour_Change()
{
    chartdata::hourRule(txtBirthHour, optAM, optPM, QStringLiteral("birth hour"));
}

void PredictiveChartWindow::udBirthMinute_Change()
{
    // Clock and date fields are handed over together, because a step past the end of an hour can
    // run on into the half of the day and the date.
    chartdata::minuteCarry({ txtBirthHour, txtBirthMinute, optAM, optPM }, { txtDay, txtMonth, txtYear });
}

void PredictiveChartWindow::udDay_Change()
{
    // Connected to the spin button, not to the text field, so a day typed by hand does not pass
    // through this carry.
    chartdata::dayCarry({ txtDay, txtMonth, txtYear });
}

void PredictiveChartWindow::udMonth_Change()
{
    chartdata::monthCarry({ txtDay, txtMonth, txtYear });
}

void PredictiveChartWindow::udDiurnalDay_Change()
{
    // The same carry as for the natal date, applied to the target date; the two dates never share
    // fields.
    chartdata::dayCarry({ txtDiurnalDay, txtDiurnalMonth, txtDiurnalYear });
}

void PredictiveChartWindow::udDiurnalMonth_Change()
{
    chartdata::monthCarry({ txtDiurnalDay, txtDiurnalMonth, txtDiurnalYear });
}

// Takes a snapshot of this window's fields, not InputD's. Latitude and longitude are left out,
// since the natal instant is built from date, clock time and zone alone.
predictivecalc::NatalFields PredictiveChartWindow::natalFields() const
{
    predictivecalc::NatalFields n;
    n.month = fieldNumber(txtMonth);
    n.day = fieldNumber(txtDay);
    n.year = fieldNumber(txtYear);
    n.hour = fieldNumber(txtBirthHour);
    n.minute = fieldNumber(txtBirthMinute);
    n.am = optAM->Value();
    n.zone = fieldNumber(txtTZ);
    return n;
}

double PredictiveChartWindow::targetDayNumber() const
{
    return predictivecalc::dayNumberOf(
        fieldNumber(txtDiurnalMonth), fieldNumber(txtDiurnalDay), fieldNumber(txtDiurnalYear));
}

// ---------------------------------------------------------------- secondary progressions

ProgressForm::ProgressForm(QWidget* owner)
    : DefaultInstanceWindow(owner, "ProgressForm", "Vesk Progressions", "Progressed Date", 1)
{
    chkConvertTimeAsProgression = addCheckBox(this, QStringLiteral("chkConvertTimeAsProgression"),
        QStringLiteral("Convert time to exact as progression"),
        { 60, nextY(), chartdata::BlockWidth, FieldRowHeight - 30 });
    // Set before the Click handler is connected below, so that building the window cannot start a
    // chart computation. The value agrees with setFlags, which turns Progressed_Chart on.
    chkConvertTimeAsProgression->setValue(1);
    // Moves the cursor past the check box; without this the first command button would be placed
    // on top of it.
    setNextY(nextY() + FieldRowHeight + 30);
    cmdXferProgressedDataToNatal
        = addCommand("cmdXferProgressedDataToNatal", "Transfer progressed data to main screen");
    cmdXferProgressedDataToTransit
        = addCommand("cmdXferProgressedDataToTransit", "Transfer progressed data to transit date in main screen");
    connect(chkConvertTimeAsProgression, &platform::ui::CheckBox::Click, this,
        &ProgressForm::chkConvertTimeAsProgression_Click);
    connect(
        cmdXferProgressedDataToNatal, &QPushButton::clicked, this, &ProgressForm::cmdXferProgressedDataToNatal_Click);
    connect(cmdXferProgressedDataToTransit, &QPushButton::clicked, this,
        &ProgressForm::cmdXferProgressedDataToTransit_Click);
    finishLoad();
}

// Runs from finishLoad, so opening the window is what switches the progression mode on for later
// chart computations. True is stored as -1.
void ProgressForm::setFlags()
{
    chartdata::session().Current.Predictive.Progressions_On = -1;
    chartdata::session().Current.Predictive.Progressed_Chart = -1;
}

// Switches the mode off again but computes nothing, so a chart already computed as progressed
// stays as it is until the next computation.
void ProgressForm::Form_Unload()
{
    chartdata::session().Current.Predictive.Progressions_On = 0;
    chartdata::session().Current.Predictive.Progressed_Chart = 0;
}

void ProgressForm::chkConvertTimeAsProgression_Click()
{
    // Only Progressed_Chart follows the check box. Progressions_On stays set as long as the window
    // is open.
    chartdata::session().Current.Predictive.Progressed_Chart = chkConvertTimeAsProgression->Value() == 1 ? -1 : 0;
    chartdata::CalculateCharts();
}

void ProgressForm::cmdXferProgressedDataToTransit_Click()
{
    // A refused calculation has already shown its message and written no clock, so the transit
    // place must stay untouched too.
    if (!Calc_Progression(2))
        return;
    // The transit chart takes the natal place and zone, in which its time was written.
    chartdata::Copy_Natal_Place_To_Transit();
}

// Target 1 writes the progressed moment into InputD's natal fields, target 2 into its transit
// fields. The result is true only when a clock was written. By the day-for-a-year rule of
// secondary progressions, a target thirty years after birth leads to an instant about thirty days
// after birth.
bool ProgressForm::Calc_Progression(int target)
{
    const predictivecalc::NatalInstant natal = predictivecalc::natalInstant(natalFields());
    const predictivecalc::Progression p = predictivecalc::progression(natal, targetDayNumber());
    // Both instants are checked before anything is stored, so a refusal leaves the session and
    // InputD as they were. Only the first instant that fails is reported.
    for (double jd : { natal.jd, p.progressedJD }) {
        if (!engine::ephemerisCovers(jd)) {
            sayOutsideEphemeris(jd);
            return false;
        }
    }
    auto& pr = chartdata::session().Current.Predictive;
    pr.Progression_Target_JD = p.targetJD;
    pr.Progression_Base_JD = p.targetJD;
    if (target != 1 && target != 2)
        return false;
    // The clock is written in the zone of the chart that receives it: InputD's natal zone
    // (a transfer to the transit chart gives it that zone too).
    InputD* in = chartdata::inputD();
    const predictivecalc::LocalClock clock = predictivecalc::localClock(p.progressedJD, fieldNumber(in->txtTZ));
    // Only the transit chart is given a "progressed" name, made from the main screen's natal name;
    // with target 1 the natal name stays as it is.
    if (target == 2)
        chartdata::writeModeName(true, in->txtName->text(), QStringLiteral("progressed"));
    writeClock(in, target == 2, clock);
    return true;
}

// ---------------------------------------------------------------- solar arc directions

SolarArcForm::SolarArcForm(QWidget* owner)
    : DefaultInstanceWindow(owner, "SolarArcForm", "Solar Arc Progressions", "Solar Arc Date", 3)
{
    cmdXferSolarArcDataToTransit = addCommand(
        "cmdXferSolarArcDataToTransit", "Transfer solar arc progression data to transit date in main screen");
    cmdReCalc = addCommand("cmdReCalc", "Recalculate as solar arc progression");
    connect(
        cmdXferSolarArcDataToTransit, &QPushButton::clicked, this, &SolarArcForm::cmdXferSolarArcDataToTransit_Click);
    connect(cmdReCalc, &QPushButton::clicked, this, &SolarArcForm::cmdReCalc_Click);
    finishLoad();
}

void SolarArcForm::setFlags()
{
    // The flag only says that an arc is to be applied; the arc values themselves come from
    // Calc_Solar_Arc.
    chartdata::session().Current.Predictive.Solar_Arc_On = -1;
}

// The flag has to be cleared before the recalculation, which then produces the chart without the
// arc. In the other order the directed positions would remain on screen after the window has
// closed.
void SolarArcForm::Form_Unload()
{
    chartdata::session().Current.Predictive.Solar_Arc_On = 0;
    cmdReCalc_Click();
}

// Computes the chart, then redraws the wheel, then refreshes the other open windows. The order
// matters: wheel and windows show results that the computation must have finished first.
void SolarArcForm::cmdReCalc_Click()
{
    chartdata::CalculateCharts();
    // Mode and chart kind are set before the wheel calls, so that the wheel is set up with them
    // already in place.
    core::Display.Data_Mode = 8;
    core::Display.Chart_Kind_Name = QStringLiteral("NatalTransit");
    wheels::Setup_VUZ_Chartwheel();
    wheels::Show_Single_Chartwheel();
    refreshOpenWindows();
}

// Stores the arcs and the transit date but computes no chart; the recalculation is a separate
// step. Every refusal returns before the first write, so earlier arcs and InputD's fields survive
// it.
void SolarArcForm::Calc_Solar_Arc()
{
    // The arc is added to the natal longitudes by the next chart computation, which takes
    // the zodiac the user has chosen: so does the arc.
    const engine::Zodiac zodiac = chartdata::chosenZodiac();
    const predictivecalc::NatalInstant natal = predictivecalc::natalInstant(natalFields());
    const double progressed = predictivecalc::progression(natal, targetDayNumber()).progressedJD;
    // The arcs of the progressed Sun (geocentric) and Earth (heliocentric) from their
    // places at the window's own natal instant.
    for (double jd : { natal.jd, progressed }) {
        if (!engine::ephemerisCovers(jd)) {
            sayOutsideEphemeris(jd);
            return;
        }
    }
    const std::optional<double> sunNatal = longitudeAt(zodiac, natal.jd, Sun, false);
    const std::optional<double> sunProgressed = longitudeAt(zodiac, progressed, Sun, false);
    const std::optional<double> earthNatal = longitudeAt(zodiac, natal.jd, Earth, true);
    const std::optional<double> earthProgressed = longitudeAt(zodiac, progressed, Earth, true);
    // An empty optional must not be dereferenced, so all four longitudes are tested before the
    // subtractions.
    if (!sunNatal || !sunProgressed || !earthNatal || !earthProgressed) {
        sayOutsideEphemeris(natal.jd);
        return;
    }
    auto& pr = chartdata::session().Current.Predictive;
    // The reduction handles an arc across 0 degrees: from 350 to 20 the difference is -330, which
    // becomes 30. A target before birth gives a backward arc as its complement, for example 20 to
    // 10 becomes 350.
    pr.Solar_Arc_Geo = float(engine::Reduce_To_360(*sunProgressed - *sunNatal));
    pr.Solar_Arc_Helio = float(engine::Reduce_To_360(*earthProgressed - *earthNatal));
    InputD* in = chartdata::inputD();
    chartdata::writeModeName(true, txtName->text(), QStringLiteral("solar arc prog."), zodiac);
    // Only the date is handed over; the transit clock time, zone and place are not written here.
    in->txtDiurnalMonth->setText(txtDiurnalMonth->text());
    in->txtDiurnalDay->setText(txtDiurnalDay->text());
    in->txtDiurnalYear->setText(txtDiurnalYear->text());
}

// ---------------------------------------------------------------- solar and lunar returns

ReturnsForm::ReturnsForm(QWidget* owner)
    : DefaultInstanceWindow(owner, "ReturnsForm", "Solar/Lunar Returns", "Return Date", 2)
{
    // The frame is the parent of both options, which makes them a group of their own, apart from
    // AM/PM and the other natal options.
    auto* frame = placeControl(new QFrame(this), QString(), { 60, nextY(), 3000, FieldRowHeight });
    static const char* const captions[2] = { "Solar", "Lunar" };
    for (int i = 0; i < 2; ++i) {
        // Lunar starts 1200 twips after Solar and each option is 1140 wide, so they sit 60 apart
        // inside the 3000-twip frame.
        optReturnsType[std::size_t(i)] = addOptionButton(frame, QStringLiteral("optReturnsType"),
            QLatin1String(captions[i]), { i * 1200, 0, 1140, FieldRowHeight - 30 });
        // Both options have the same object name; the index tells them apart.
        optReturnsType[std::size_t(i)]->setProperty("Index", i);
        QFont bold = optReturnsType[std::size_t(i)]->font();
        bold.setBold(true);
        optReturnsType[std::size_t(i)]->setFont(bold);
    }
    optReturnsType[0]->setValue(true);
    setNextY(nextY() + FieldRowHeight + 30);
    cmdXferReturnDataToNatal = addCommand("cmdXferReturnDataToNatal", "Transfer return data to main screen");
    cmdXferReturnDataToTransit
        = addCommand("cmdXferReturnDataToTransit", "Transfer return data to transit date in main screen");
    connect(cmdXferReturnDataToNatal, &QPushButton::clicked, this, &ReturnsForm::cmdXferReturnDataToNatal_Click);
    connect(cmdXferReturnDataToTransit, &QPushButton::clicked, this, &ReturnsForm::cmdXferReturnDataToTransit_Click);
    finishLoad();
}

void ReturnsForm::fillDateBlock()
{
    // Starts from today instead of the main screen's transit date. As the lunar search looks back
    // from the return date, an untouched window covers the 32 days up to today.
    cmdNowTransit_Click();
}

void ReturnsForm::cmdXferNatalData_Click()
{
    // The return window hands over the name, date and clock time only.
    static constexpr std::array<const char*, 7> texts { "txtName", "txtPlace", "txtMonth", "txtDay", "txtYear",
        "txtBirthHour", "txtBirthMinute" };
    static constexpr std::array<const char*, 2> options { "optAM", "optPM" };
    chartdata::copyFieldsByName(this, chartdata::inputD(), texts, options);
}

// Finds the moment when the Sun or Moon is back at its natal longitude and writes it into InputD's
// natal (target 1) or transit (target 2) fields. Each failure shows a message and returns before
// InputD is touched.
void ReturnsForm::Calc_Return(int target)
{
    const platform::ui::WaitCursor busy;
    // A new moment found from the window's own natal data, in the zodiac the user has chosen.
    const engine::Zodiac zodiac = chartdata::chosenZodiac();
    const predictivecalc::NatalFields fields = natalFields();
    const predictivecalc::NatalInstant natal = predictivecalc::natalInstant(fields);
    const bool solar = optReturnsType[0]->Value();
    const int point = solar ? Sun : Moon;
    InputD* in = chartdata::inputD();
    // The zone belongs to the chart that receives the result and is held in days: 6 hours become
    // 0.25 here and are turned back into 6 for localClock below.
    const float zoneDays = float(fieldNumber(target == 1 ? in->txtTZ : in->txtDiurnalTZ) / 24);

    // The longitude to be found again. It is looked up in the same zodiac as the search uses,
    // since a tropical and a sidereal longitude cannot be compared.
    const std::optional<double> natalLongitude = longitudeAt(zodiac, natal.jd, point, false);
    if (!natalLongitude) {
        sayOutsideEphemeris(natal.jd);
        return;
    }
    // Captures zodiac by reference, which holds because the search is over before this method
    // returns.
    const predictivecalc::LongitudeAt body
        = [point, &zodiac](double jd) { return longitudeAt(zodiac, jd, point, false); };
    double found = 0;
    // The search can fail in two ways: it throws when it needs a day that the ephemeris does not
    // cover, and it gives 0 when it ran but found no return.
    try {
        // The solar search goes by the birthday, so it needs the natal fields. The lunar search
        // needs only the target day and the zone; the Moon circles the zodiac in about 27.3 days,
        // so a span of 32 days has room for a full round.
        found = solar ? predictivecalc::solarReturn(fields, targetDayNumber(), *natalLongitude, body)
                      : predictivecalc::lunarReturn(targetDayNumber(), zoneDays, *natalLongitude, body);
    } catch (const predictivecalc::ReturnSearchRefused& refused) {
        sayOutsideEphemeris(refused.jd);
        return;
    }
    if (found == 0) {
        platform::MsgBox(solar ? QStringLiteral("No solar return was found within three days of the birthday in %1. "
                                                "Nothing was written into the chart.")
                                     .arg(predictivecalc::solarReturnYear(fields, targetDayNumber()))
                               : QStringLiteral("No lunar return was found in the 32 days that end with the return "
                                                "date. Nothing was written into the chart."),
            platform::vbExclamation, QStringLiteral("Solar/Lunar Returns"));
        return;
    }
    if (target != 1 && target != 2)
        return;
    const predictivecalc::LocalClock clock = predictivecalc::localClock(found, double(zoneDays) * 24);
    // Unlike Calc_Progression, this names the receiving chart for both targets, and takes the name
    // from this window, not from the main screen.
    chartdata::writeModeName(
        target == 2, txtName->text(), solar ? QStringLiteral("solar return") : QStringLiteral("lunar return"), zodiac);
    writeClock(in, target == 2, clock);
}

// ---------------------------------------------------------------- openers

void openProgressForm()
{
    // Creating the window turns progressions on through finishLoad and setFlags; they stay on
    // until Form_Unload.
    forms::openForm<ProgressForm>();
}

void openSolarArcForm()
{
    // Closing this window later also recomputes and redraws the chart, through Form_Unload.
    forms::openForm<SolarArcForm>();
}

void openReturnsForm()
{
    // Calc_Return sets no mode flag: its result is an ordinary date and clock time, which stays in
    // InputD after the window has closed.
    forms::openForm<ReturnsForm>();
}

} // namespace predictive
