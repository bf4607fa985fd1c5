#pragma once
// The main window: a multiple-document window that owns every other window of the
// program, with the data-entry window as its child.
#include <QMainWindow>

class QMdiArea;

class Calvorin_Pro : public QMainWindow {
    Q_OBJECT
public:
    explicit Calvorin_Pro(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdiArea_; }

private:
    QMdiArea* mdiArea_ = nullptr;
};
