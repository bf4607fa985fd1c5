#pragma once
// A list box as the program's windows use it: items added at the end or at an index (in
// sorted order when Sorted is on, letters compared without regard to case), each with a
// whole number of item data; ListIndex is the selected item (-1 none); Click runs when the
// selected item changes, by the user or by code; redraw can be switched off while a long
// list is filled. MultiSelect lists tell their selected items by Selected().
#include <QListWidget>

namespace platform::ui {

class ListBox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(QString Text READ Text)
public:
    explicit ListBox(QWidget* parent = nullptr);

    void AddItem(const QString& item, int index = -1);
    // Adds `items` as AddItem would one by one, in that order (a long list in one go: a
    // sorted list sorts them once instead of inserting each into its place).
    void AddItems(const QStringList& items);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const;
    void setList(int index, const QString& text);
    long ItemData(int index) const;
    void setItemData(int index, long data);
    // The index the last AddItem put its item at.
    int NewIndex() const { return newIndex_; }
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index);
    // The selected item's text ("" when none).
    QString Text() const;
    bool Sorted() const { return sorted_; }
    void setSorted(bool on);
    void setMultiSelect(bool on);
    bool Selected(int index) const;
    void setSelected(int index, bool on);
    int SelCount() const;
    void setRedraw(bool on) { setUpdatesEnabled(on); }

signals:
    void Click();
    void DblClick();

private:
    int newIndex_ = -1;
    bool sorted_ = false;
};

} // namespace platform::ui
