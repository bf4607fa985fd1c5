/*
 * Turns closing and hiding a window into one unload, which releases the default instance and then
 * runs Form_Unload at most once.
 */
#include "predictive/ToolWindow.h"

#include "forms/Forms.h"
#include "forms/ProgramRun.h"

#include <QCloseEvent>
#include <QHideEvent>

namespace predictive {

ToolWindow::ToolWindow(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{ }

void ToolWindow::closeEvent(QCloseEvent* event)
{
    // Qt's own close is refused; unloadInstance does the work instead.
    event->ignore();
    unloadInstance();
}

void ToolWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Spontaneous hides come from the window system, not from an unload.
    if (!event->spontaneous() && !unloaded_ && forms::ownerWindow()) {
        unloaded_ = true;
        forgetInstance();
        Form_Unload();
    }
}

} // namespace predictive
