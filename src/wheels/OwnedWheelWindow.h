#pragma once
// What the small wheel windows share (the house wheel here, the synchronization and
// symmetry wheels in synch): an owned top-level window, deleted when it closes, holding a
// menu bar drawn in the window, the line Line1 under it and the drawing area filling the
// rest. The window fills its menu bar; the drawing area's resize, paint and right-button
// release run its Form_Resize, Form_Paint and Form_MouseUp, and losing the activation its
// Form_Deactivate.
#include <QWidget>

class QAction;
class QFrame;
class QMenuBar;
class QVBoxLayout;

namespace platform::ui {
class PictureBox;
}

namespace wheels {

class OwnedWheelWindow : public QWidget {
    Q_OBJECT
public:
    virtual void Form_Resize() { }
    virtual void Form_Paint() { }
    virtual void Form_Deactivate() { }
    virtual void Form_MouseUp(int, int, double, double) { }

    // The drawing area (the wheel's surface on the screen).
    platform::ui::PictureBox* picture() const { return picture_; }
    QAction* menuItem(const QString& name) const;

    QMenuBar* menuBar = nullptr;
    QFrame* Line1 = nullptr;

protected:
    // The window `name` owned by `owner`, its empty menu bar, Line1 and the drawing area
    // named `pictureName`.
    OwnedWheelWindow(QWidget* owner, const QString& name, const QString& pictureName);

    void changeEvent(QEvent* event) override;
    bool minimised() const;

    platform::ui::PictureBox* picture_ = nullptr;
};

} // namespace wheels
