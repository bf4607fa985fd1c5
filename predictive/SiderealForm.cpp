/*
 * Keeps chart calculation in sidereal mode for as long as a small two-option window is open. The
 * constructor raises the shared engine::Sidereal flag, the button recalculates the charts and
 * redraws what is open, and unloading drops the flag and recalculates once more.
 * siderealSVPSelected answers which of the two options is in force.
 */
#include "predictive/SiderealForm.h"

#include "chartdata/InputD.h"
#include "engine/ChartComputation.h"
#include "engine/EngineState.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Twips.h"
#include "wheels/HouseWheel.h"

#include <QFrame>
#include <QPushButton>

namespace predictive {

SiderealForm::SiderealForm(QWidget* owner)
    : DefaultInstanceWindow(owner)
{
    setObjectName(QStringLiteral("SiderealForm"));
    setWindowTitle(QStringLiteral("Sidereal Zodiac"));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(6, 6, 240, 56);
    optSiderealType = new platform::ui::OptionButton(QStringLiteral("SVP (Sidereal Vernal Point)"), frame);
    optSiderealType->setObjectName(QStringLiteral("optSiderealType"));
    optSiderealType->setGeometry(8, 4, 228, 22);
    optProgressionsType = new platform::ui::OptionButton(QStringLiteral("True Ayanamsa"), frame);
    optProgressionsType->setObjectName(QStringLiteral("optProgressionsType"));
    optProgressionsType->setGeometry(8, 28, 228, 22);
    optSiderealType->setValue(true);
    cmdCalculate = new QPushButton(QStringLiteral("Calculate"), this);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    QFont bold = cmdCalculate->font();
    bold.setBold(true);
    cmdCalculate->setFont(bold);
    cmdCalculate->setGeometry(6, 68, 240, 28);
    setFixedSize(252, 102);
    connect(cmdCalculate, &QPushButton::clicked, this, &SiderealForm::cmdCalculate_Click);

    // Form_Load: shown beside InputD's "Recalc" button, its right edge on the button's
    // left edge, level with the button.
    show();
    // The frame is measured after show(), since a window's decorations have no known size before
    // that.
    if (chartdata::InputD* input = chartdata::loadedInputD()) {
        const QPoint button = input->cmdOK->mapToGlobal(QPoint(0, 0));
        const QRect own = platform::ui::frameRect(this);
        // With the button at x 500 and a frame 260 wide the window goes to x 241, so its last
        // column, 500, covers the button's first.
        move(button.x() - own.width() + 1, button.y());
    }
    // Opening raises the flag but recalculates nothing; the charts follow at the next calculation.
    engine::Sidereal.Sidereal_On = -1;
}

void SiderealForm::cmdCalculate_Click()
{
    engine::CalculateCharts();
    wheels::Reshow_Open_House_Wheel();
    if (engine::hooks.Refresh_Open_Windows)
        engine::hooks.Refresh_Open_Windows();
}

void SiderealForm::Form_Unload()
{
    // The flag must drop before the recalculation, or the charts would be computed once more with
    // sidereal on.
    engine::Sidereal.Sidereal_On = 0;
    cmdCalculate_Click();
}

void openSiderealForm()
{
    forms::openForm<SiderealForm>();
}

bool siderealSVPSelected()
{
    const SiderealForm* form = forms::loadedForm<SiderealForm>();
    // With no form loaded the answer is true, the same as the option the constructor preselects.
    return !form || form->optSiderealType->Value();
}

} // namespace predictive
