#include "platform/ui/WindowKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace platform::ui {
namespace {

// A window's two buttons, kept by the window as a child.
class KeyButtons : public QObject {
public:
    explicit KeyButtons(QWidget* window)
        : QObject(window)
    {
        setObjectName(QStringLiteral("calvorinKeyButtons"));
    }
    static KeyButtons* of(const QWidget* window)
    {
        return window ? window->findChild<KeyButtons*>(QStringLiteral("calvorinKeyButtons"), Qt::FindDirectChildrenOnly)
                      : nullptr;
    }
    static KeyButtons& made(QWidget* window)
    {
        KeyButtons* buttons = of(window);
        return buttons ? *buttons : *new KeyButtons(window);
    }

    QPointer<QAbstractButton> defaultButton, cancelButton;
};

bool pressable(const QAbstractButton* button)
{
    return button && button->isVisible() && button->isEnabled();
}

// True where Enter means something in the control itself.
bool keepsEnter(const QObject* control)
{
    if (const auto* edit = qobject_cast<const QTextEdit*>(control))
        return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control))
        return !edit->isReadOnly();
    return false;
}

// The buttons of the form the control is on: its window's, or those of a form shown
// within another window (the data-entry form in the main window).
const KeyButtons* nearestButtons(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (const KeyButtons* buttons = KeyButtons::of(w))
            return buttons;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Sees every key press of the program before the control it is for.
class KeyRouter : public QObject {
public:
    static void install()
    {
        static KeyRouter* router = nullptr;
        if (!router && qApp) {
            router = new KeyRouter;
            router->setParent(qApp);
            qApp->installEventFilter(router);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool escape = key->key() == Qt::Key_Escape;
        if ((!enter && !escape) || modifiers != Qt::NoModifier)
            return false;
        auto* control = static_cast<QWidget*>(watched);
        const KeyButtons* buttons = nearestButtons(control);
        if (!buttons)
            return false;
        if (escape) {
            if (!pressable(buttons->cancelButton))
                return false;
            buttons->cancelButton->click();
            return true;
        }
        if (keepsEnter(control))
            return false;
        // A focused command button is the one Enter presses.
        auto* focused = qobject_cast<QPushButton*>(control);
        QAbstractButton* button = pressable(focused) ? focused : buttons->defaultButton.data();
        if (!pressable(button))
            return false;
        button->click();
        return true;
    }
};

} // namespace

void setDefaultButton(QWidget* window, QAbstractButton* button)
{
    KeyRouter::install();
    KeyButtons::made(window).defaultButton = button;
    // Drawn as the default button where the style marks one.
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setDefault(true);
}

void setCancelButton(QWidget* window, QAbstractButton* button)
{
    KeyRouter::install();
    KeyButtons::made(window).cancelButton = button;
}

QAbstractButton* defaultButton(const QWidget* window)
{
    const KeyButtons* buttons = KeyButtons::of(window);
    return buttons ? buttons->defaultButton.data() : nullptr;
}

QAbstractButton* cancelButton(const QWidget* window)
{
    const KeyButtons* buttons = KeyButtons::of(window);
    return buttons ? buttons->cancelButton.data() : nullptr;
}

} // namespace platform::ui
