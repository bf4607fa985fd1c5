/*
 * Builds the shell that the small wheel windows derive from: the constructor stacks menu bar, line
 * and drawing area, then routes the area's signals into the virtual handlers. A derived window
 * draws and reacts by overriding those; loss of activation reaches it through Qt's own event.
 */
#include "wheels/OwnedWheelWindow.h"

#include "forms/Forms.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/PictureBox.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QMenuBar>
#include <QVBoxLayout>

namespace wheels {

OwnedWheelWindow::OwnedWheelWindow(QWidget* owner, const QString& name, const QString& pictureName)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    menuBar = platform::ui::addMenuBar(this);
    layout->setMenuBar(menuBar);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFixedHeight(1);
    layout->addWidget(Line1);

    picture_ = new platform::ui::PictureBox(this);
    picture_->setObjectName(pictureName);
    layout->addWidget(picture_, 1);
    // The member pointers name virtual methods, so a signal runs the derived window's override
    // once that window is constructed.
    connect(picture_, &platform::ui::PictureBox::Resize, this, &OwnedWheelWindow::Form_Resize);
    connect(picture_, &platform::ui::PictureBox::Paint, this, &OwnedWheelWindow::Form_Paint);
    connect(picture_, &platform::ui::PictureBox::MouseUp, this, &OwnedWheelWindow::Form_MouseUp);
}

QAction* OwnedWheelWindow::menuItem(const QString& name) const
{
    // Null when no action below the window carries this object name.
    return findChild<QAction*>(name);
}

bool OwnedWheelWindow::minimised() const
{
    return isMinimized();
}

void OwnedWheelWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The same event type arrives when activation is gained, hence the second test.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Form_Deactivate();
}

} // namespace wheels
