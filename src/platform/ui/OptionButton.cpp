#include "platform/ui/OptionButton.h"

namespace platform::ui {

OptionButton::OptionButton(QWidget* parent)
    : OptionButton(QString(), parent)
{ }

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
{
    setAutoExclusive(false);
    connect(this, &QAbstractButton::toggled, this, &OptionButton::onToggled);
}

void OptionButton::nextCheckState()
{
    setChecked(true);
}

void OptionButton::onToggled(bool on)
{
    if (!on)
        return;
    if (QWidget* parent = parentWidget()) {
        const auto siblings = parent->findChildren<OptionButton*>(QString(), Qt::FindDirectChildrenOnly);
        for (OptionButton* other : siblings)
            if (other != this && other->isChecked())
                other->setChecked(false);
    }
    emit Click();
}

} // namespace platform::ui
