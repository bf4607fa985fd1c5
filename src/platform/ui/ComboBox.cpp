/*
 * Wraps QComboBox in calls that ignore an index out of range, and turns Qt's change signals into
 * Click and Change.
 */
#include "platform/ui/ComboBox.h"

#include <QLineEdit>

namespace platform::ui {

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // Losing the selection (index -1) emits no Click.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit Click();
    });
    connect(this, &QComboBox::editTextChanged, this, [this] { emit Change(); });
}

void ComboBox::AddItem(const QString& item, int index)
{
    // Adding the first item chooses nothing (Qt would choose it and report a change).
    const bool first = count() == 0;
    // Choosing -1 would wipe the edit field, so typed text is saved and put back while signals are
    // off. The former blocking state is restored, which respects a block set by the caller.
    const QString typed = isEditable() ? currentText() : QString();
    const bool blocked = first && blockSignals(true);
    insertItem(index < 0 || index > count() ? count() : index, item);
    if (first) {
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(typed);
        blockSignals(blocked);
    }
}

void ComboBox::RemoveItem(int index)
{
    if (index >= 0 && index < count())
        removeItem(index);
}

long ComboBox::ItemData(int index) const
{
    return long(itemData(index).toLongLong());
}

void ComboBox::setItemData(int index, long data)
{
    if (index >= 0 && index < count())
        QComboBox::setItemData(index, qlonglong(data));
}

void ComboBox::setListIndex(int index)
{
    if (index >= -1 && index < count())
        setCurrentIndex(index);
}

void ComboBox::setText(const QString& text)
{
    if (isEditable()) {
        setEditText(text);
        return;
    }
    // Compares whole texts without regard to case; a text not in the list leaves the choice alone.
    const int index = findText(text, Qt::MatchFixedString);
    if (index >= 0)
        setCurrentIndex(index);
}

} // namespace platform::ui
