#pragma once
// An option button. The option buttons with the same parent widget form a group: selecting
// one clears the others. Unlike Qt's radio buttons, every button of a group may be clear
// (setValue(false) on the selected one), as the program's windows start some groups.
// A click selects (it never clears); Click runs when the button becomes selected, by the
// user or by code, and not when it is already selected or when it is cleared.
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

private:
    void onToggled(bool on);
};

} // namespace platform::ui
