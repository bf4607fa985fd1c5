/*
 * Switches the chart computation between the tropical and a sidereal zodiac through two flags in
 * the session, which outlive the window. Opening sets both flags and the option button keeps
 * SVP_Selected current, but the charts change only when cmdCalculate_Click runs. Closing resets
 * the flags and runs that same method.
 */
#include "predictive/SiderealForm.h"

#include "chartdata/CalculateCharts.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Twips.h"
#include "wheels/HouseWheel.h"

#include <QFrame>
#include <QPushButton>

namespace predictive {

using platform::ui::placeTwips;

SiderealForm::SiderealForm(QWidget* owner)
    : DefaultInstanceWindow(owner)
{
    setObjectName(QStringLiteral("SiderealForm"));
    setWindowTitle(QStringLiteral("Sidereal Zodiac"));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    placeTwips(frame, { 90, 90, 3600, 840 });
    optSiderealType = platform::ui::addOptionButton(
        frame, QStringLiteral("optSiderealType"), QStringLiteral("SVP (Sidereal Vernal Point)"));
    placeTwips(optSiderealType, { 120, 60, 3420, 330 });
    optProgressionsType
        = platform::ui::addOptionButton(frame, QStringLiteral("optProgressionsType"), QStringLiteral("True Ayanamsa"));
    placeTwips(optProgressionsType, { 120, 420, 3420, 330 });
    // Button and flag are both set here because the signal is not connected yet. Choosing the
    // other option of the group turns this one off, so one connection follows both.
    optSiderealType->setValue(true);
    chartdata::session().Current.Sidereal.SVP_Selected = true;
    connect(optSiderealType, &platform::ui::OptionButton::toggled, this,
        [](bool on) { chartdata::session().Current.Sidereal.SVP_Selected = on; });
    cmdCalculate = platform::ui::addButton(this, QStringLiteral("cmdCalculate"), QStringLiteral("Calculate"));
    QFont bold = cmdCalculate->font();
    bold.setBold(true);
    cmdCalculate->setFont(bold);
    placeTwips(cmdCalculate, { 90, 1020, 3600, 420 });
    // In pixels, at 15 twips each: 90 + 3600 + 90 = 3780 twips is 252 across, and 1020 + 420 + 90
    // = 1530 is 102 down.
    setFixedSize(252, 102);
    connect(cmdCalculate, &QPushButton::clicked, this, &SiderealForm::cmdCalculate_Click);

    // Form_Load: shown beside InputD's "Recalc" button, its right edge on the button's
    // left edge, level with the button.
    show();
    if (chartdata::InputD* input = chartdata::loadedInputD()) {
        const QPoint button = input->cmdOK->mapToGlobal(QPoint(0, 0));
        const QRect own = platform::ui::frameRect(this);
        // The 1 makes the edges share a pixel column: with the button at 500 and a frame 260 wide,
        // the window covers 241 to 500.
        move(button.x() - own.width() + 1, button.y());
    }
    chartdata::session().Current.Sidereal.Sidereal_On = -1;
}

void SiderealForm::cmdCalculate_Click()
{
    // The wheel is reshown only after a successful calculation; the refresh below runs either way,
    // provided a hook is set.
    if (chartdata::CalculateCharts())
        wheels::Reshow_Open_House_Wheel();
    if (chartdata::ChartDataHooks.Refresh_Open_Windows)
        chartdata::ChartDataHooks.Refresh_Open_Windows();
}

void SiderealForm::Form_Unload()
{
    // The flags must be reset before the recalculation, which would otherwise still be sidereal.
    chartdata::session().Current.Sidereal.Sidereal_On = 0;
    chartdata::session().Current.Sidereal.SVP_Selected = true;
    cmdCalculate_Click();
}

void openSiderealForm()
{
    forms::openForm<SiderealForm>();
}

} // namespace predictive
