/*
 * Builds the main window: a titled 1024 by 768 frame whose central widget is a single QMdiArea.
 */
#include "app/Calvorin_Pro.h"

#include <QMdiArea>

Calvorin_Pro::Calvorin_Pro(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Calvorin_Pro"));
    setWindowTitle(QStringLiteral("Calvorin_Pro"));
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdiArea_);
    resize(1024, 768);
}
