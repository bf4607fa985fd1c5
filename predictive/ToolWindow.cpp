/*
 * Turns a close request, and a hide made by the program, into one unload of a tool window, with
 * unloaded_ keeping Form_Unload from running twice.
 */
#include "predictive/ToolWindow.h"

#include "app/Program.h"

#include <QCloseEvent>
#include <QHideEvent>

namespace predictive {

ToolWindow::ToolWindow(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
}

void ToolWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    unloadInstance();
}

void ToolWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Spontaneous hides, such as minimising, come from the window system and must not unload.
    if (!event->spontaneous() && !unloaded_ && app::mainWindow()) {
        unloaded_ = true;
        forgetInstance();
        Form_Unload();
    }
}

}  // namespace predictive
