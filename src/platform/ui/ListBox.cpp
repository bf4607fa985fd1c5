/*
 * Wraps a QListWidget in index-based calls that accept an index out of range: reads then give an
 * empty or zero value and writes do nothing. Adding goes through AddItem, or through one bulk sort
 * in AddItems, and both record the place of the last item in newIndex_. Qt's row-change and
 * double-click signals are passed on as Click and DblClick.
 */
#include "platform/ui/ListBox.h"

#include <algorithm>

namespace platform::ui {
namespace {
constexpr int ItemDataRole = Qt::UserRole + 1;
}

ListBox::ListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // This follows the current row, so choosing the row that is already current gives no Click,
    // while a change to -1 does.
    connect(this, &QListWidget::currentRowChanged, this, [this] { emit Click(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

void ListBox::AddItem(const QString& item, int index)
{
    // Any index outside 0..count() means the end; a sorted list ignores the index altogether.
    int at = index < 0 || index > count() ? count() : index;
    if (sorted_) {
        // After the last item that sorts at or before it (a binary search: lists of files can
        // hold tens of thousands of lines).
        int low = 0, high = count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            // The "<=" puts an equal item after its equals: adding "b" to a, b, B, c moves low to
            // 3, just before c.
            if (QString::compare(this->item(middle)->text(), item, Qt::CaseInsensitive) <= 0)
                low = middle + 1;
            else
                high = middle;
        }
        at = low;
    }
    insertItem(at, item);
    newIndex_ = at;
}

void ListBox::AddItems(const QStringList& items)
{
    if (items.isEmpty())
        return;
    // The single sort fits only an empty sorted list; otherwise each item has to find its own
    // place among those present.
    if (!sorted_ || count() > 0) {
        for (const QString& item : items)
            AddItem(item);
        return;
    }
    // Equal items keep their order, as AddItem puts each after those that sort with it.
    QStringList ordered = items;
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    addItems(ordered);
    // The stable sort leaves the last item added behind its duplicates, so the last match is its
    // place: b, a, b becomes a, b, b and gives 2.
    newIndex_ = int(ordered.lastIndexOf(items.last()));
}

void ListBox::RemoveItem(int index)
{
    // takeItem() gives up the list's ownership, so the item must be deleted here or it would leak.
    if (index >= 0 && index < count())
        delete takeItem(index);
}

void ListBox::Clear()
{
    clear();
    newIndex_ = -1;
}

QString ListBox::List(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

void ListBox::setList(int index, const QString& text)
{
    if (QListWidgetItem* it = item(index))
        it->setText(text);
}

long ListBox::ItemData(int index) const
{
    const QListWidgetItem* it = item(index);
    // An item whose data was never set also reads as 0, from the conversion of an empty variant.
    return it ? long(it->data(ItemDataRole).toLongLong()) : 0;
}

void ListBox::setItemData(int index, long data)
{
    if (QListWidgetItem* it = item(index))
        it->setData(ItemDataRole, qlonglong(data));
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        return;
    setCurrentRow(index);
    // Qt keeps the current row and the selection apart, so the selection is cleared as well, or
    // SelCount() could still count an item.
    if (index < 0)
        clearSelection();
}

QString ListBox::Text() const
{
    return List(currentRow());
}

void ListBox::setSorted(bool on)
{
    sorted_ = on;
    if (on)
        sortItems(Qt::AscendingOrder);
}

void ListBox::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

void ListBox::setSelected(int index, bool on)
{
    if (QListWidgetItem* it = item(index))
        it->setSelected(on);
}

int ListBox::SelCount() const
{
    return int(selectedItems().size());
}

} // namespace platform::ui
