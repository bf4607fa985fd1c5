#include "chartdata/Services.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/ChartInput.h"
#include "chartdata/InputD.h"
#include "chartdata/PositionGrids.h"
#include "chartfiles/ChartFilesState.h"
#include "engine/EngineState.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/TextBox.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace chartdata {

void installServices()
{
    InputDRun = {};
    chartfiles::DateTexts = {};
    Grids = {};
    Switches = {};
    chartfiles::ChartFile = {};
    ChartFileDirs = {};

    auto& h = engine::hooks;
    h.Get_Natal_Input = &Get_Natal_Input;
    h.Get_Transit_Input = &Get_Transit_Input;
    h.inputDText = [](const QString& control, int index) { return inputD()->controlText(control, index); };
    h.inputDValue = [](const QString& control) { return inputD()->controlValue(control); };
    h.setInputDText = [](const QString& control, const QString& text) { inputD()->setControlText(control, text); };
    h.setInputDValue = [](const QString& control, int value) { inputD()->setControlValue(control, value); };
    h.refreshInputD = [] { inputD()->repaint(); };
    h.Setup_Input_Data_Grid = &Setup_Input_Data_Grid;
    h.Fill_Input_Data_Grid = &Fill_Input_Data_Grid;
}

void Show_InputD()
{
    InputD* w = inputD();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->show();
    w->show();
}

void Enable_InputD_Helio_Controls()
{
    InputD* w = inputD();
    w->chkHelio->setEnabled(true);
    w->txtOrb_hl->setEnabled(true);
    w->txtOrb_hlat->setEnabled(true);
}

void Focus_InputD_Name()
{
    InputD* w = inputD();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
    w->txtName->setFocus(Qt::OtherFocusReason);
}

} // namespace chartdata
