/*
 * Runs two companion windows whose state lives in Switches, where the calculation and drawing code
 * can read it. The time-orb window writes its fields to the settings, derives one orb in days from
 * them and recalculates the charts on request; the applying-only window sets a line mode and
 * redraws the wheels. Closing either one goes through forms::unloadForm, and the closing steps run
 * from hideEvent, once per window.
 */
#include "chartdata/SmallWindows.h"

#include "chartdata/CalculateCharts.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowKeys.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace chartdata {

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::addOptionButton;
using platform::ui::addTextBox;
using platform::ui::placeControl;
using platform::ui::twipsToPixels;

using platform::ui::OptionButton;
using platform::ui::SpinButton;
using platform::ui::TextBox;

namespace {

using platform::ui::TwipsPerPixel;

void redrawWheels()
{
    // The hook may be unset, in which case there is nothing to redraw.
    if (ChartDataHooks.Redisplay_Chartwheels)
        ChartDataHooks.Redisplay_Chartwheels();
}

void refreshOpenWindows()
{
    if (ChartDataHooks.Refresh_Open_Windows)
        ChartDataHooks.Refresh_Open_Windows();
}

// The nearest 16-bit whole number of a field's leading number (0 when none).
std::int16_t field16(const TextBox* box)
{
    const double v = platform::Val(box->text());
    bool ok = false;
    const std::int16_t n = platform::CInt(v, &ok);
    // CInt clears ok when the value does not fit 16 bits; the sign then picks the nearer limit, so
    // 40000 is stored as 32767 and -40000 as -32768.
    return ok ? n : (v < 0 ? std::int16_t(-32768) : std::int16_t(32767));
}

} // namespace

// ---------------------------------------------------------------- time-orb filter

void Find_Value()
{
    const auto& s = core::Settings;
    // The orb is in days: 1 day, 12 hours and 36 minutes give 1 + 0.5 + 0.025 = 1.525. The
    // divisors are floating-point so that the fractions of a day survive.
    Switches.TimeOrbFilter_Orb = s.TimeOrbFilter_days + s.TimeOrbFilter_hours / 24.0 + s.TimeOrbFilter_minutes / 1440.0;
}

bool timeOrbFilterApplies()
{
    frmTimeOrbFilter* w = forms::loadedForm<frmTimeOrbFilter>();
    InputD* input = loadedInputD();
    // Both windows are looked up without being created, and each pointer is tested before its
    // controls are read, so a missing window simply means that no filter applies.
    return Switches.TimeOrbFilter_On != 0 && w && w->optOnOff[0]->Value() && input && input->chkExact->Value() == 1;
}

frmTimeOrbFilter::frmTimeOrbFilter(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmTimeOrbFilter"));
    setWindowTitle(QStringLiteral("Time Orb Filter"));
    // The days, hours and minutes: each a caption over a box with its spin button.
    struct Field {
        // References to the window's own members, so that the loop below fills txtDay, udDay and
        // the others as it creates the controls.
        TextBox*& box;
        SpinButton*& spin;
        const char *name, *spinName, *caption;
        int left, maxLength, min, max;
    };
    // The hour and minute spins reach one step past the real range at both ends (-1 and 24, -1 and
    // 60). Their Change handlers pass that step to the carry functions together with the next
    // larger field. Days have no larger field, so their spin stops at 0 and 366 and has no
    // handler.
    for (const Field& f : { Field { txtDay, udDay, "txtDay", "udDay", "Days", 120, 3, 0, 366 },
             Field { txtHour, udHour, "txtHour", "udHour", "Hours", 1050, 2, -1, 24 },
             Field { txtMinute, udMinute, "txtMinute", "udMinute", "Minutes", 1980, 2, -1, 60 } }) {
        addLabel(this, QString(), QLatin1String(f.caption), { f.left, 120, 750, 270 });
        f.box = addTextBox(this, QLatin1String(f.name), { f.left, 420, 510, 330 }, f.maxLength);
        f.box->setAlignment(Qt::AlignCenter);
        attachField(f.box, true, KeyFilter::Digits);
        f.spin = addSpin(this, QLatin1String(f.spinName), f.box, f.min, f.max);
    }
    auto* frame = placeControl(new QFrame(this), QString(), { 120, 870, 1800, 360 });
    for (int i = 0; i < 2; ++i) {
        optOnOff[i] = addOptionButton(frame, QStringLiteral("optOnOff"),
            i == 0 ? QStringLiteral("On") : QStringLiteral("Off"), { i * 840, 0, 810, 330 });
        optOnOff[i]->setProperty("Index", i);
    }
    cmdResetTimeOrb = addButton(
        this, QStringLiteral("cmdResetTimeOrb"), QStringLiteral("Reset time orb"), { 120, 1320, 2550, 390 });
    platform::ui::setDefaultButton(this, cmdResetTimeOrb); // Enter in a field runs it
    resize(twipsToPixels(2940), twipsToPixels(1830));

    connect(txtDay, &TextBox::Change, this, &frmTimeOrbFilter::txtDay_Change);
    connect(txtHour, &TextBox::Change, this, &frmTimeOrbFilter::txtHour_Change);
    connect(txtMinute, &TextBox::Change, this, &frmTimeOrbFilter::txtMinute_Change);
    connect(udHour, &SpinButton::Change, this, &frmTimeOrbFilter::udHour_Change);
    connect(udMinute, &SpinButton::Change, this, &frmTimeOrbFilter::udMinute_Change);
    connect(cmdResetTimeOrb, &QPushButton::clicked, this, &frmTimeOrbFilter::cmdResetTimeOrb_Click);

    // Load: "On" selected; just left of InputD, overlapping it by 15 twips.
    optOnOff[0]->setValue(true);
    // Shown before it is placed, because the width of the window frame is known only once the
    // window is on the screen.
    show();
    if (InputD* input = loadedInputD()) {
        const int inputLeft = input->mapToGlobal(QPoint(0, 0)).x();
        const int mainTop = forms::ownerWindow() ? forms::ownerWindow()->geometry().top() : 0;
        // With InputD at x = 300 and a frame 200 pixels wide the window goes to 101; with InputD
        // at 100 the result would be negative and is held at 0, the left screen edge.
        move(std::max(0, inputLeft - platform::ui::frameRect(this).width() + 1), mainTop + 640 / TwipsPerPixel);
    }
    const auto& s = core::Settings;
    // The boxes are already connected here. A Change raised by filling one writes back that box's
    // own setting only, so the values still to be shown are not disturbed.
    txtDay->setText(plainNumber(s.TimeOrbFilter_days));
    txtHour->setText(plainNumber(s.TimeOrbFilter_hours));
    txtMinute->setText(plainNumber(s.TimeOrbFilter_minutes));
    Find_Value();
    // Switched on last, when the orb has been worked out from the settings; -1 is the True value,
    // and readers test for nonzero.
    Switches.TimeOrbFilter_On = -1;
}

void frmTimeOrbFilter::txtDay_Change()
{
    // Typing updates the setting and the orb but calculates no chart; that waits for the reset
    // button or for the window's unload.
    core::Settings.TimeOrbFilter_days = field16(txtDay);
    Find_Value();
}

void frmTimeOrbFilter::txtHour_Change()
{
    core::Settings.TimeOrbFilter_hours = field16(txtHour);
    Find_Value();
}

void frmTimeOrbFilter::txtMinute_Change()
{
    core::Settings.TimeOrbFilter_minutes = field16(txtMinute);
    Find_Value();
}

void frmTimeOrbFilter::udHour_Change()
{
    timeOrbHourCarry(txtHour, txtDay);
}
void frmTimeOrbFilter::udMinute_Change()
{
    timeOrbMinuteCarry(txtMinute, txtHour);
}

void frmTimeOrbFilter::cmdResetTimeOrb_Click()
{
    // The charts are calculated first, so that the open windows refresh from the new results.
    chartdata::CalculateCharts();
    refreshOpenWindows();
}

void frmTimeOrbFilter::closeEvent(QCloseEvent* event)
{
    // Qt's own close is refused because unloadForm takes the window away.
    event->ignore();
    forms::unloadForm<frmTimeOrbFilter>();
}

void frmTimeOrbFilter::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide, such as minimising, comes from the window system and is no unload. The
    // flag keeps a second hide from repeating the steps, and without an owner window they are
    // skipped.
    if (!event->spontaneous() && !unloaded_ && forms::ownerWindow()) {
        unloaded_ = true;
        // The slot is emptied before the unload steps, so code they call no longer finds this
        // window as loaded. It is left alone when it already holds another instance, as after a
        // reopening.
        if (forms::loadedForm<frmTimeOrbFilter>() == this)
            forms::formSlot<frmTimeOrbFilter>() = nullptr;
        Form_Unload();
    }
}

void frmTimeOrbFilter::Form_Unload()
{
    // Cleared before the calculation, which would otherwise still see the filter switched on.
    Switches.TimeOrbFilter_On = 0;
    chartdata::CalculateCharts();
    refreshOpenWindows();
}

void openTimeOrbFilter()
{
    forms::openForm<frmTimeOrbFilter>();
}

// ---------------------------------------------------------------- applying only

frmApplyingOnly::frmApplyingOnly(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmApplyingOnly"));
    setWindowTitle(QStringLiteral("Applying ONLY"));
    optSingleLineThickness = addOptionButton(this, QStringLiteral("optSingleLineThickness"),
        QStringLiteral("Show single line thickness"), { 120, 120, 3300, 330 });
    optVariableThickness = addOptionButton(this, QStringLiteral("optVariableThickness"),
        QStringLiteral("Show variable line thickness"), { 120, 480, 3300, 330 });
    cmdClose = addButton(this, QStringLiteral("cmdClose"), QStringLiteral("Close"), { 120, 900, 1200, 390 });
    // Selected before the Click signals are connected, so the default does not run Get_Thickness;
    // the load steps below set the mode and redraw once.
    optSingleLineThickness->setValue(true);
    resize(twipsToPixels(3540), twipsToPixels(1410));
    connect(optSingleLineThickness, &OptionButton::Click, this, &frmApplyingOnly::Get_Thickness);
    connect(optVariableThickness, &OptionButton::Click, this, &frmApplyingOnly::Get_Thickness);
    connect(cmdClose, &QPushButton::clicked, this, &frmApplyingOnly::cmdClose_Click);

    // Load.
    Switches.Applying_Only = 1;
    redrawWheels();
    // The wheels are found by object name under the owner. The window goes to their right edge and
    // keeps its own height on the screen; with no owner or no such widget it stays where it is.
    if (QWidget* wheels = owner ? owner->findChild<QWidget*>(QStringLiteral("Wheels")) : nullptr)
        move(wheels->mapToGlobal(QPoint(0, 0)).x() + wheels->width(), y());
}

void frmApplyingOnly::Get_Thickness()
{
    if (optSingleLineThickness->Value())
        Switches.Applying_Only = 1;
    else if (optVariableThickness->Value())
        Switches.Applying_Only = 2;
    else
        Switches.Applying_Only = 0;
    redrawWheels();
}

void frmApplyingOnly::cmdClose_Click()
{
    // Reset here explicitly, since Form_Unload reaches the mode only through InputD's tick box,
    // which does nothing when InputD is not loaded or the box is already clear.
    Switches.Applying_Only = 0;
    redrawWheels();
    forms::unloadForm<frmApplyingOnly>();
}

void frmApplyingOnly::closeEvent(QCloseEvent* event)
{
    event->ignore();
    forms::unloadForm<frmApplyingOnly>();
}

void frmApplyingOnly::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !unloaded_ && forms::ownerWindow()) {
        unloaded_ = true;
        // Emptied before Form_Unload clears the tick box, so anything that this sets off cannot
        // find the window and unload it again.
        if (forms::loadedForm<frmApplyingOnly>() == this)
            forms::formSlot<frmApplyingOnly>() = nullptr;
        Form_Unload();
    }
}

void frmApplyingOnly::Form_Unload()
{
    // Unticking the box runs its handler when it was ticked: Applying_Only 0, redraw.
    if (InputD* input = loadedInputD())
        input->chkApplyingOnly->setValue(0);
}

void openApplyingOnly()
{
    forms::openForm<frmApplyingOnly>();
}

void unloadApplyingOnly()
{
    forms::unloadForm<frmApplyingOnly>();
}

} // namespace chartdata
