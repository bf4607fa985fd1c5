#pragma once
// An option button. The option buttons with the same parent widget form a group: selecting
// one clears the others. Unlike Qt's radio buttons, every button of a group may be clear
// (setValue(false) on the selected one), as the program's windows start some groups.
// A click selects (it never clears); Click runs when the button becomes selected, by the
// user or by code, and not when it is already selected or when it is cleared.
//
// A group is one place in its window's tab order, as option groups are on the desktop:
// Tab stops at its selected button (the first one, in tab order, while none is selected
// or the selected one is disabled), and the arrow keys move within the group, selecting
// the button they reach (Right and Down to the next, Left and Up to the one before, round
// the group).
#include <QRadioButton>

namespace platform::ui {

class OptionButton : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(bool Value READ Value WRITE setValue)
public:
    explicit OptionButton(QWidget* parent = nullptr);
    explicit OptionButton(const QString& caption, QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }

signals:
    void Click();

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void onToggled(bool on);
    // The buttons of this button's group that can take the focus, in tab order.
    QList<OptionButton*> reachableGroup() const;
    // Gives the group's tab stop to the one button that should hold it.
    static void updateTabStops(QWidget* parent);
    void setTabStop(bool on);

    bool tabStopTaken_ = false; // the group took this button's Tab focus away
};

} // namespace platform::ui
