/*
 * Shows the natal interpretations in a text box under a menu that picks the full, romance or money
 * view. A menu click stores the view's number in the shared NatalInterp state and has
 * Display_Natal_Interps act on it. Each resize saves the window's place and lays out menu and text
 * again, while deactivation and closing go through Qt event overrides to the form's handlers.
 */
#include "interp/natal_interps.h"

#include "forms/Forms.h"
#include "interp/InterpState.h"
#include "interp/SymbolFiles.h"
#include "interp/WindowPlacement.h"
#include "platform/ui/FormKit.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

natal_interps::natal_interps(QWidget* owner)
    : QWidget(owner, forms::OwnedWindowFlags)
{
    setObjectName(QStringLiteral("natal_interps"));
    setWindowTitle(QStringLiteral("Natal Interpretations"));
    menuBar = platform::ui::addMenuBar(this, QStringLiteral("menuBar"));
    platform::ui::addMenuItem(
        menuBar, QStringLiteral("mnuFull"), QStringLiteral("Full"), this, &natal_interps::mnuFull_Click);
    platform::ui::addMenuItem(menuBar, QStringLiteral("mnuRomanceOnly"), QStringLiteral("Romance only"), this,
        &natal_interps::mnuRomanceOnly_Click);
    platform::ui::addMenuItem(menuBar, QStringLiteral("mnuMoneyOnly"), QStringLiteral("Money only"), this,
        &natal_interps::mnuMoneyOnly_Click);
    RichText1 = platform::ui::addRichTextBox(this, QStringLiteral("RichText1"));
    RichText1->setFontName(QStringLiteral("Arial"));
    RichText1->setFontSize(9);
    // Mouse events of a scrolling text widget arrive at its viewport, so the filter has to sit
    // there and not on RichText1 itself.
    RichText1->viewport()->installEventFilter(this);

    // Comes after the menu and the text box are made, because Form_Resize uses both.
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
    // The text gets what the menu leaves; in a window lower than the menu the height stops at 0
    // instead of going negative.
    RichText1->setGeometry(0, top, width(), std::max(0, height() - top));
}

// The kind must be stored before the display call, which is given no argument: 0 full, 1 romance
// only, 2 money only.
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
        // True ends the event here, so the double click that clears the text does not also select
        // a word.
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
