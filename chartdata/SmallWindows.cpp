/*
 * Runs two small option windows, one for a time-orb filter and one for showing applying aspects
 * with a choice of line thickness. Opening a window turns its switch on in the shared Switches,
 * and its controls then change the switch or the stored settings. Closing goes through
 * forms::unloadForm, and the first hide that comes from the program runs Form_Unload, which undoes
 * the switch. The time-orb values take effect on the charts when they are recalculated, while a
 * change of thickness redraws the wheels at once.
 */
#include "chartdata/SmallWindows.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "platform/Conversions.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace chartdata {

using platform::ui::OptionButton;
using platform::ui::SpinButton;
using platform::ui::TextBox;

namespace {

constexpr int TwipsPerPixel = 15;

void redrawWheels()
{
    // The hook may be unset, for instance when nothing is there to draw; the call is then skipped.
    if (engine::hooks.Redisplay_Chartwheels)
        engine::hooks.Redisplay_Chartwheels();
}

void refreshOpenWindows()
{
    if (engine::hooks.Refresh_Open_Windows)
        engine::hooks.Refresh_Open_Windows();
}

// The nearest 16-bit whole number of a field's leading number (0 when none).
std::int16_t field16(const TextBox* box)
{
    // Text outside the 16-bit range ends at the nearer limit instead of raising an error: 40000
    // gives 32767.
    const double v = platform::Val(box->text());
    bool ok = false;
    const std::int16_t n = platform::CInt(v, &ok);
    return ok ? n : (v < 0 ? std::int16_t(-32768) : std::int16_t(32767));
}

} // namespace

// ---------------------------------------------------------------- time-orb filter

void Find_Value()
{
    const auto& s = core::Settings;
    // The orb is in days: 1 day, 12 hours and 30 minutes give 1 + 0.5 + 0.0208 = 1.5208. The
    // divisors are floating-point, since whole-number division would drop the hours and minutes.
    Switches.TimeOrbFilter_Orb = s.TimeOrbFilter_days + s.TimeOrbFilter_hours / 24.0 + s.TimeOrbFilter_minutes / 1440.0;
}

bool timeOrbFilterApplies()
{
    frmTimeOrbFilter* w = forms::loadedForm<frmTimeOrbFilter>();
    InputD* input = loadedInputD();
    // The switch alone is not enough: the window must be loaded with "On" selected, and InputD
    // must be loaded with its exact box ticked. The pointer tests come first because either window
    // may be absent.
    return Switches.TimeOrbFilter_On != 0 && w && w->optOnOff[0]->Value() && input && input->chkExact->Value() == 1;
}

frmTimeOrbFilter::frmTimeOrbFilter(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmTimeOrbFilter"));
    setWindowTitle(QStringLiteral("Time Orb Filter"));
    const auto field = [this](const char* name, const char* caption, int x, int maxLength) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setGeometry(x, 8, 50, 18);
        auto* t = new TextBox(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setGeometry(x, 28, 34, 22);
        t->setMaxLength(maxLength);
        t->setAlignment(Qt::AlignCenter);
        attachField(t, true, KeyFilter::Digits);
        // Lets eventFilter see the Enter key typed in this field.
        t->installEventFilter(this);
        return t;
    };
    const auto spin = [this](const char* name, TextBox* buddy, int min, int max) {
        return addSpin(this, QString::fromLatin1(name), buddy, min, max);
    };
    txtDay = field("txtDay", "Days", 8, 3);
    udDay = spin("udDay", txtDay, 0, 366);
    txtHour = field("txtHour", "Hours", 70, 2);
    // The hour and minute ranges reach one step beyond 0..23 and 0..59 at both ends. That leaves
    // room for the step that the Change handlers pass to the carry helpers; days have no such
    // step.
    udHour = spin("udHour", txtHour, -1, 24);
    txtMinute = field("txtMinute", "Minutes", 132, 2);
    udMinute = spin("udMinute", txtMinute, -1, 60);
    auto* frame = new QFrame(this);
    frame->setGeometry(8, 58, 120, 24);
    // Index 0 is "On", which timeOrbFilterApplies relies on. Both buttons share one object name
    // and are told apart by the Index property.
    for (int i = 0; i < 2; ++i) {
        optOnOff[i] = new OptionButton(i == 0 ? QStringLiteral("On") : QStringLiteral("Off"), frame);
        optOnOff[i]->setObjectName(QStringLiteral("optOnOff"));
        optOnOff[i]->setProperty("Index", i);
        optOnOff[i]->setGeometry(i * 56, 0, 54, 22);
    }
    cmdResetTimeOrb = new QPushButton(QStringLiteral("Reset time orb"), this);
    cmdResetTimeOrb->setObjectName(QStringLiteral("cmdResetTimeOrb"));
    cmdResetTimeOrb->setDefault(true);
    cmdResetTimeOrb->setGeometry(8, 88, 170, 26);
    resize(196, 122);

    // Connected before the stored values are filled in below, so filling a field already runs its
    // handler.
    connect(txtDay, &TextBox::Change, this, &frmTimeOrbFilter::txtDay_Change);
    connect(txtHour, &TextBox::Change, this, &frmTimeOrbFilter::txtHour_Change);
    connect(txtMinute, &TextBox::Change, this, &frmTimeOrbFilter::txtMinute_Change);
    connect(udHour, &SpinButton::Change, this, &frmTimeOrbFilter::udHour_Change);
    connect(udMinute, &SpinButton::Change, this, &frmTimeOrbFilter::udMinute_Change);
    connect(cmdResetTimeOrb, &QPushButton::clicked, this, &frmTimeOrbFilter::cmdResetTimeOrb_Click);

    // Load: "On" selected; just left of InputD, overlapping it by 15 twips.
    optOnOff[0]->setValue(true);
    // Shown before it is moved, because the width with the window frame can be measured only once
    // the window is up.
    show();
    if (InputD* input = loadedInputD()) {
        const int inputLeft = input->mapToGlobal(QPoint(0, 0)).x();
        const int mainTop = forms::ownerWindow() ? forms::ownerWindow()->geometry().top() : 0;
        // With InputD at 500 and a frame 200 wide, the left edge is 500 - 200 + 1 = 301, an
        // overlap of one pixel. The maximum keeps the window from starting left of 0. The drop of
        // 640 twips is 640 / 15 = 42 pixels in whole numbers.
        move(std::max(0, inputLeft - platform::ui::frameRect(this).width() + 1), mainTop + 640 / TwipsPerPixel);
    }
    const auto& s = core::Settings;
    // The handler of each field writes back only its own value, so the later settings are still
    // intact when their turn comes.
    txtDay->setText(plainNumber(s.TimeOrbFilter_days));
    txtHour->setText(plainNumber(s.TimeOrbFilter_hours));
    txtMinute->setText(plainNumber(s.TimeOrbFilter_minutes));
    // Called directly, so the orb is right even if filling the fields raised no Change.
    Find_Value();
    // Turned on without recalculating; the charts follow when the button is pressed.
    Switches.TimeOrbFilter_On = -1;
}

void frmTimeOrbFilter::txtDay_Change()
{
    // An emptied field counts as 0. The new orb is stored at once, but the charts stay as they are
    // until cmdResetTimeOrb_Click.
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
    // Works on the two text fields; what changes there reaches the settings through their own
    // Change handlers.
    timeOrbHourCarry(txtHour, txtDay);
}
void frmTimeOrbFilter::udMinute_Change()
{
    timeOrbMinuteCarry(txtMinute, txtHour);
}

void frmTimeOrbFilter::cmdResetTimeOrb_Click()
{
    engine::CalculateCharts();
    refreshOpenWindows();
}

bool frmTimeOrbFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The window is a plain QWidget and not a dialog, so Qt does not pass Enter on to the
        // default button. Returning true keeps the key from the field as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            cmdResetTimeOrb->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmTimeOrbFilter::closeEvent(QCloseEvent* event)
{
    // Qt must not close the window by itself; unloadForm takes over, so the close box goes the
    // same way as other unloads.
    event->ignore();
    forms::unloadForm<frmTimeOrbFilter>();
}

void frmTimeOrbFilter::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimising, and must not end the
    // filter. unloaded_ makes the cleanup run once, and without an owner window it is left out.
    if (!event->spontaneous() && !unloaded_ && forms::ownerWindow()) {
        unloaded_ = true;
        // The slot is emptied before Form_Unload recalculates, so loadedForm no longer finds this
        // window. The comparison spares a newer window that may have taken the slot.
        if (forms::loadedForm<frmTimeOrbFilter>() == this)
            forms::formSlot<frmTimeOrbFilter>() = nullptr;
        Form_Unload();
    }
}

void frmTimeOrbFilter::Form_Unload()
{
    // Must come before the calculation, so that timeOrbFilterApplies already answers false while
    // the charts are worked out.
    Switches.TimeOrbFilter_On = 0;
    engine::CalculateCharts();
    refreshOpenWindows();
}

void openTimeOrbFilter()
{
    forms::openForm<frmTimeOrbFilter>();
}

// ---------------------------------------------------------------- applying only

frmApplyingOnly::frmApplyingOnly(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmApplyingOnly"));
    setWindowTitle(QStringLiteral("Applying ONLY"));
    optSingleLineThickness = new OptionButton(QStringLiteral("Show single line thickness"), this);
    optSingleLineThickness->setObjectName(QStringLiteral("optSingleLineThickness"));
    optSingleLineThickness->setGeometry(8, 8, 220, 22);
    optVariableThickness = new OptionButton(QStringLiteral("Show variable line thickness"), this);
    optVariableThickness->setObjectName(QStringLiteral("optVariableThickness"));
    optVariableThickness->setGeometry(8, 32, 220, 22);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(8, 60, 80, 26);
    // Selected before the Click handlers are connected, so the start value cannot run
    // Get_Thickness; the switch is set directly below.
    optSingleLineThickness->setValue(true);
    resize(236, 94);
    connect(optSingleLineThickness, &OptionButton::Click, this, &frmApplyingOnly::Get_Thickness);
    connect(optVariableThickness, &OptionButton::Click, this, &frmApplyingOnly::Get_Thickness);
    connect(cmdClose, &QPushButton::clicked, this, &frmApplyingOnly::cmdClose_Click);

    // Load.
    Switches.Applying_Only = 1;
    redrawWheels();
    // Places the window against the right edge of the wheels at its present height. Without an
    // owner or a child named Wheels it stays where it is.
    if (QWidget* wheels = owner ? owner->findChild<QWidget*>(QStringLiteral("Wheels")) : nullptr)
        move(wheels->mapToGlobal(QPoint(0, 0)).x() + wheels->width(), y());
}

void frmApplyingOnly::Get_Thickness()
{
    // 1 stands for single thickness, 2 for variable and 0 for neither. The wheels are redrawn
    // after the switch is set, so they show the new choice.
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
    // Cleared and redrawn before the window goes, so the wheels are back to normal by the time the
    // unload begins.
    Switches.Applying_Only = 0;
    redrawWheels();
    forms::unloadForm<frmApplyingOnly>();
}

void frmApplyingOnly::closeEvent(QCloseEvent* event)
{
    event->ignore();
    // The switch is not touched here; Form_Unload resets it by way of InputD's box.
    forms::unloadForm<frmApplyingOnly>();
}

void frmApplyingOnly::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The same guards as in the time-orb window. They matter here because Form_Unload runs
    // InputD's handler: with unloaded_ set and the slot empty, an unload asked for from there
    // finds no loaded form.
    if (!event->spontaneous() && !unloaded_ && forms::ownerWindow()) {
        unloaded_ = true;
        if (forms::loadedForm<frmApplyingOnly>() == this)
            forms::formSlot<frmApplyingOnly>() = nullptr;
        Form_Unload();
    }
}

// Goes through InputD's box instead of setting the switch itself, so that the tick and the switch
// stay in step.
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
