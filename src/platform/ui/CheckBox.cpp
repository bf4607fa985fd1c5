/*
 * Maps the numbers 0, 1 and 2 to Qt's check states and passes state changes on as Click.
 */
#include "platform/ui/CheckBox.h"

namespace platform::ui {

CheckBox::CheckBox(QWidget* parent)
    : CheckBox(QString(), parent)
{ }

CheckBox::CheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::stateChanged, this, [this] { emit Click(); });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void CheckBox::setValue(int value)
{
    // Tristate stays on afterwards, so the user can then click through grey too.
    if (value == 2)
        setTristate(true);
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

} // namespace platform::ui
