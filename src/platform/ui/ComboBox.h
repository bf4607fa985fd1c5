#pragma once
// A combo box as the program's windows use it: AddItem, RemoveItem, Clear, ListCount,
// List, ItemData as in ListBox; ListIndex the chosen item (-1 none) and Text its text (or
// the typed text of an editable box). Click runs when the chosen item changes, by the user
// or by code; Change when the typed text of an editable box changes.
#include <QComboBox>

namespace platform::ui {

class ComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    explicit ComboBox(QWidget* parent = nullptr);

    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear() { clear(); }
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    long ItemData(int index) const;
    void setItemData(int index, long data);
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);
    QString Text() const { return currentText(); }
    void setText(const QString& text);

signals:
    void Click();
    void Change();
};

} // namespace platform::ui
