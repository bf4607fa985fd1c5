#pragma once
// A check box whose Click event runs when its state changes, by the user or by code
// (setting the state it already has runs nothing). Value is 0 clear, 1 ticked, 2 greyed.
#include <QCheckBox>

namespace platform::ui {

class CheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE setValue)
public:
    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);
    int Value() const;
    void setValue(int value);

signals:
    void Click();
};

} // namespace platform::ui
