#include "interp/natal_interps.h"

#include "interp/InterpState.h"
#include "interp/SymbolFiles.h"
#include "interp/WindowPlacement.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

natal_interps::natal_interps(QWidget* owner)
    : QWidget(owner)
{
    setWindowFlag(Qt::Window, true);
    setObjectName(QStringLiteral("natal_interps"));
    setWindowTitle(QStringLiteral("Natal Interpretations"));
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    const auto addItem = [this](const char* name, const char* caption, void (natal_interps::*handler)()) {
        QAction* a = menuBar->addAction(QLatin1String(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
    };
    addItem("mnuFull", "Full", &natal_interps::mnuFull_Click);
    addItem("mnuRomanceOnly", "Romance only", &natal_interps::mnuRomanceOnly_Click);
    addItem("mnuMoneyOnly", "Money only", &natal_interps::mnuMoneyOnly_Click);
    RichText1 = new platform::ui::RichTextBox(this);
    RichText1->setObjectName(QStringLiteral("RichText1"));
    RichText1->setFontName(QStringLiteral("Arial"));
    RichText1->setFontSize(9);
    RichText1->viewport()->installEventFilter(this);

    interp::applyWindowPlace(this, QStringLiteral("natal_interps"));
    const int top = menuBar->sizeHint().height();
    RichText1->setGeometry(0, top, platform::ui::frameRect(this).width(), std::max(0, height() - top));
    RichText1->setText(QString());
}

void natal_interps::Form_Resize()
{
    interp::storeWindowPlaceUnlessLoading(this, QStringLiteral("natal_interps"));
    const int top = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), top);
    RichText1->setGeometry(0, top, width(), std::max(0, height() - top));
}

void natal_interps::showView(int kind)
{
    interp::NatalInterp.Natal_Interp_Kind = std::int16_t(kind);
    interp::Display_Natal_Interps();
}

void natal_interps::mnuFull_Click()
{
    showView(0);
}
void natal_interps::mnuRomanceOnly_Click()
{
    showView(1);
}
void natal_interps::mnuMoneyOnly_Click()
{
    showView(2);
}

void natal_interps::RichText1_DblClick()
{
    RichText1->setText(QString());
}

bool natal_interps::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RichText1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        RichText1_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void natal_interps::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void natal_interps::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (interp::isDeactivation(this, event))
        Form_Deactivate();
}

void natal_interps::closeEvent(QCloseEvent* event)
{
    event->accept();
    interp::unloadAndFocusMain<natal_interps>();
}
