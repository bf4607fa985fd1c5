/*
 * Runs the StarScope's own step handlers in a timed loop and can put the chart dates back
 * afterwards. The loop lives in animate(), which waits between steps in a nested event loop so
 * that the windows keep working. PlanetMotion.Stop_Motion is the shared signal to end: Stop,
 * closing this window and unloading the StarScope set it, and a new run clears it. The constructor
 * saves InputD's dates before a run can change them, and the restore button writes them back and
 * recalculates.
 */
#include "unions/frmPlanetMotion.h"

#include "chartdata/InputD.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "platform/Conversions.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "unions/StarScopeState.h"
#include "unions/frmStarScope.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <cstdlib>

namespace unions {

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::addTextBox;

namespace {

// The pauses in progress (an animation started inside another's pause nests); Stop ends
// them all at once.
QList<QEventLoop*>& pauses()
{
    static QList<QEventLoop*> loops;
    return loops;
}

// Wakes the pauses but does not end them by itself: a pause that wakes early goes back to waiting
// unless Stop_Motion is set or the StarScope is closed. Set the flag before calling this.
void endPauses()
{
    for (QEventLoop* loop : pauses())
        loop->quit();
}

// Waits `seconds` on a monotonic clock while the windows work; false when the animation
// is to end (Stop pressed, or the StarScope closed).
bool pause(double seconds)
{
    QElapsedTimer clock;
    clock.start();
    // The cap of one day keeps the milliseconds within the int the timer takes: 86400 s gives
    // 86,400,000. A speed of 0.00001 asks for 100,000 s and gets the cap.
    const qint64 total = qint64(std::min(seconds, 86400.0) * 1000.0);
    while (clock.elapsed() < total) {
        // Tested before each wait, so a stop that came before the pause began does not cost a full
        // wait.
        if (PlanetMotion.Stop_Motion || !StarScope.StarScope_Open)
            return false;
        QEventLoop loop;
        // Only the time still left is asked for, so a loop that was woken early does not lengthen
        // the whole pause.
        QTimer::singleShot(int(total - clock.elapsed()), &loop, &QEventLoop::quit);
        pauses().append(&loop);
        loop.exec();
        // The loop is a local object, so its pointer has to leave the list before this round ends;
        // endPauses() would otherwise call a destroyed loop.
        pauses().removeOne(&loop);
    }
    // Tested again because the stop may have come during the last wait, when the while condition
    // ends the loop without another look at the flags.
    return !PlanetMotion.Stop_Motion && StarScope.StarScope_Open;
}

std::int16_t fieldNumber(const platform::ui::TextBox* box)
{
    return platform::boundedCInt(platform::Val(box->text()));
}

} // namespace

frmPlanetMotion::frmPlanetMotion(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("frmPlanetMotion"));
    setWindowTitle(QStringLiteral("Planet Motion"));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // Builds one row of label, text box and spin button, and fills the members passed by
    // reference. The spin button gets its buddy before its range and value.
    const auto field = [&](platform::ui::TextBox*& box, platform::ui::SpinButton*& spin, QLabel*& label,
                           const char* boxName, const char* spinName, const char* labelName, const QString& caption,
                           int row, int min, int max, int value) {
        label = addLabel(this, QLatin1String(labelName), caption);
        box = addTextBox(this, QLatin1String(boxName));
        box->setFixedWidth(60);
        spin = new platform::ui::SpinButton(this);
        spin->setObjectName(QLatin1String(spinName));
        spin->setBuddy(box);
        spin->setRange(min, max);
        spin->setIncrement(1);
        spin->setValue(value);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(spin, row, 2);
    };
    field(txtTimePeriods, udTimePeriods, Label1, "txtTimePeriods", "udTimePeriods", "Label1",
        QStringLiteral("Number of time periods"), 0, -999, 999, 10);
    field(txtSpeed, udSpeed, Label2, "txtSpeed", "udSpeed", "Label2", QStringLiteral("Speed"), 1, 0, 9, 1);
    txtTimePeriods->setText(QStringLiteral("10"));
    txtSpeed->setText(QStringLiteral("1"));
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption, int row, auto handler) {
        b = addButton(this, QLatin1String(name), caption);
        b->setAutoDefault(false);
        grid->addWidget(b, row, 0, 1, 3);
        connect(b, &QPushButton::clicked, this, handler);
    };
    button(cmdBeginNatalMotion, "cmdBeginNatalMotion", QStringLiteral("Begin natal motion"), 2,
        [this] { cmdBeginNatalMotion_Click(); });
    button(cmdBeginTransitMotion, "cmdBeginTransitMotion", QStringLiteral("Begin transit motion"), 3,
        [this] { cmdBeginTransitMotion_Click(); });
    button(cmdStop, "cmdStop", QStringLiteral("Stop (double-click)"), 4, [this] { cmdStop_Click(); });
    button(cmdRestore, "cmdRestore", QStringLiteral("Restore original dates"), 5, [this] { cmdRestore_Click(); });

    // Form_Load.
    PlanetMotion.Stop_Motion = true;
    chartdata::InputD* in = chartdata::inputD();
    // The order follows SavedChartTime: month, day, year, hour, minute, then true for AM.
    natal_ = { fieldNumber(in->txtMonth), fieldNumber(in->txtDay), fieldNumber(in->txtYear),
        fieldNumber(in->txtBirthHour), fieldNumber(in->txtBirthMinute), in->optAM->isChecked() };
    transit_ = { fieldNumber(in->txtDiurnalMonth), fieldNumber(in->txtDiurnalDay), fieldNumber(in->txtDiurnalYear),
        fieldNumber(in->txtDiurnalHour), fieldNumber(in->txtDiurnalMinute), in->optDiurnalAM->isChecked() };
}

frmPlanetMotion::~frmPlanetMotion() = default;

void frmPlanetMotion::closeEvent(QCloseEvent* event)
{
    // Closing the window ends its animation.
    PlanetMotion.Stop_Motion = true;
    // Comes after the flag, so that a woken pause finds it set and returns false.
    endPauses();
    // The event is refused because unloadForm() does the closing.
    event->ignore();
    forms::unloadForm<frmPlanetMotion>();
}

void frmPlanetMotion::animate(bool transit)
{
    // Both boxes are read once, so editing them during a run affects only the next one. The sign
    // of n gives the direction and its size the number of steps: -3 makes three steps back.
    const int n = platform::boundedCInt(platform::Val(txtTimePeriods->text()));
    const double speed = double(float(platform::Val(txtSpeed->text())));
    if (n == 0)
        return;
    // Cleared only when there is something to do, since the window loads with the flag set and
    // pause() would end the run at once.
    PlanetMotion.Stop_Motion = false;
    for (int i = 1; i <= std::abs(n); ++i) {
        forms::yieldNow();
        // A closed StarScope is not loaded again: the animation ends with it.
        frmStarScope* view = forms::loadedForm<frmStarScope>();
        // The view is looked up in each round and not once before the loop, since it may be closed
        // between two steps and an old pointer would dangle.
        if (PlanetMotion.Stop_Motion || !view || !StarScope.StarScope_Open)
            return;
        if (transit)
            n > 0 ? view->cmdNext_Transit_Click() : view->cmdPrev_Transit_Click();
        else
            n > 0 ? view->cmdNext_Natal_Click() : view->cmdPrev_Natal_Click();
        // Speed is in steps per second: 4 gives a pause of 0.25 s, or 250 ms. At 0 the division is
        // skipped and the steps follow each other without a pause; a speed that is not finite does
        // the same.
        if (speed > 0 && std::isfinite(speed) && !pause(double(float(1.0 / speed))))
            return;
    }
}

void frmPlanetMotion::cmdStop_Click()
{
    PlanetMotion.Stop_Motion = true;
    endPauses();
}

void frmPlanetMotion::cmdRestore_Click()
{
    chartdata::InputD* in = chartdata::inputD();
    // The saved values are numbers, so a field comes back in plain form: a month typed as "07" is
    // written as "7".
    const auto put = [](platform::ui::TextBox* box, std::int16_t value) { box->setText(QString::number(value)); };
    put(in->txtMonth, natal_.Month);
    put(in->txtDay, natal_.Day);
    put(in->txtYear, natal_.Year);
    put(in->txtBirthHour, natal_.Hour);
    put(in->txtBirthMinute, natal_.Minute);
    (natal_.Morning ? in->optAM : in->optPM)->setValue(true);
    put(in->txtDiurnalMonth, transit_.Month);
    put(in->txtDiurnalDay, transit_.Day);
    put(in->txtDiurnalYear, transit_.Year);
    put(in->txtDiurnalHour, transit_.Hour);
    put(in->txtDiurnalMinute, transit_.Minute);
    (transit_.Morning ? in->optDiurnalAM : in->optDiurnalPM)->setValue(true);
    // Called last, when both charts' fields and their AM/PM buttons are back, so that the
    // calculation does not see a mixture of old and new dates.
    in->cmdOK_Click();
}

} // namespace unions
