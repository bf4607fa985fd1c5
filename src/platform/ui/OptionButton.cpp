/*
 * Keeps the option buttons under one parent widget exclusive and makes them share one tab stop. A
 * change of state arrives in onToggled, which clears the siblings, moves the tab stop and then
 * emits Click. The group is not stored: it is looked up from the parent's direct children each
 * time, so buttons may come and go. Changes of parent, visibility or enabled state work out the
 * tab stop again.
 */
#include "platform/ui/OptionButton.h"

#include <QKeyEvent>

namespace platform::ui {

OptionButton::OptionButton(QWidget* parent)
    : OptionButton(QString(), parent)
{ }

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
{
    // Qt's own exclusivity would refuse to clear the selected button, which setValue(false) must
    // be able to do.
    setAutoExclusive(false);
    connect(this, &QAbstractButton::toggled, this, &OptionButton::onToggled);
    updateTabStops(parent);
}

void OptionButton::nextCheckState()
{
    // On a button already selected this changes nothing, so no toggled signal and no Click follow.
    setChecked(true);
}

void OptionButton::onToggled(bool on)
{
    QWidget* parent = parentWidget();
    if (on && parent) {
        const auto siblings = parent->findChildren<OptionButton*>(QString(), Qt::FindDirectChildrenOnly);
        // Clearing a sibling runs its own onToggled with false, which clears nothing further and
        // emits no Click, so the recursion ends there.
        for (OptionButton* other : siblings)
            if (other != this && other->isChecked())
                other->setChecked(false);
    }
    updateTabStops(parent);
    // Emitted last, so a handler finds the other buttons already cleared and the tab stop in
    // place.
    if (on)
        emit Click();
}

QList<OptionButton*> OptionButton::reachableGroup() const
{
    QList<OptionButton*> group;
    const QWidget* parent = parentWidget();
    if (!parent)
        return group;
    const auto siblings = parent->findChildren<OptionButton*>(QString(), Qt::FindDirectChildrenOnly);
    // isHidden() tells an explicit hide only, so buttons in a window not yet shown still count.
    const auto reachable = [](const OptionButton* b) { return b->isEnabled() && !b->isHidden(); };
    // In the order of the window's focus chain, from the group's parent on.
    QWidget* w = parent->nextInFocusChain();
    // The focus chain is a ring, so the walk ends on coming back to the parent; the step limit
    // bounds it if it never does.
    for (qsizetype steps = 0; w && w != parent && steps < 100000; w = w->nextInFocusChain(), ++steps) {
        auto* b = qobject_cast<OptionButton*>(w);
        if (b && b->parentWidget() == parent && reachable(b) && !group.contains(b))
            group.append(b);
        if (group.size() == siblings.size())
            break;
    }
    // Buttons outside the chain (not yet in a window) in the order they were made.
    for (OptionButton* b : siblings)
        if (reachable(b) && !group.contains(b))
            group.append(b);
    return group;
}

void OptionButton::updateTabStops(QWidget* parent)
{
    if (!parent)
        return;
    const auto siblings = parent->findChildren<OptionButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (siblings.isEmpty())
        return;
    const QList<OptionButton*> group = siblings.front()->reachableGroup();
    OptionButton* stop = group.isEmpty() ? nullptr : group.front();
    for (OptionButton* b : group)
        if (b->isChecked()) {
            stop = b;
            break;
        }
    // While no button is reachable, `stop` is null and each button gets its Tab focus back.
    for (OptionButton* b : siblings)
        b->setTabStop(b == stop || !stop);
}

void OptionButton::setTabStop(bool on)
{
    if (on) {
        // Only a Tab focus that the group took is given back; a button set up without one stays
        // without it.
        if (tabStopTaken_)
            setFocusPolicy(Qt::FocusPolicy(focusPolicy() | Qt::TabFocus));
        tabStopTaken_ = false;
    } else if (focusPolicy() & Qt::TabFocus) {
        setFocusPolicy(Qt::FocusPolicy(focusPolicy() & ~Qt::TabFocus));
        tabStopTaken_ = true;
    }
}

void OptionButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    const QList<OptionButton*> group = reachableGroup();
    if ((!forward && !back) || event->modifiers() != Qt::NoModifier || group.size() < 2 || !group.contains(this)) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    const qsizetype n = group.size();
    // Adding n - 1 steps back without a negative remainder: from index 0 of 3, (0 + 2) % 3 is 2,
    // the last button.
    OptionButton* to = group[(group.indexOf(this) + (forward ? 1 : n - 1)) % n];
    // setFocus() works although `to` may have no Tab focus yet; selecting it next moves the tab
    // stop there.
    to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    to->setChecked(true);
    event->accept();
}

void OptionButton::changeEvent(QEvent* event)
{
    QRadioButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateTabStops(parentWidget());
}

bool OptionButton::event(QEvent* event)
{
    // The base class goes first, so the group is worked out from the new parent or visibility.
    const bool handled = QRadioButton::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        updateTabStops(parentWidget());
        break;
    default:
        break;
    }
    return handled;
}

} // namespace platform::ui
