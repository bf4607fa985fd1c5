/*
 * Puts the chart-data run state back to its default values, then lets the start-up bring up
 * InputD, ready for typing. The three InputD steps each fetch the window through inputD().
 */
#include "chartdata/Services.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFilesState.h"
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
}

void Show_InputD()
{
    InputD* w = inputD();
    // A widget inside a hidden MDI frame stays invisible, so the frame is shown before InputD
    // itself.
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
    // Keyboard input goes to the active subwindow, so InputD's frame is activated before its field
    // takes the focus.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
    w->txtName->setFocus(Qt::OtherFocusReason);
}

} // namespace chartdata
