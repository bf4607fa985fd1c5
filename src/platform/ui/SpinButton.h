#pragma once
// A spin button (up-down control) bound to a buddy text box. An arrow takes the number at
// the start of the buddy's text (0 when there is none), adds or subtracts Increment, keeps
// the result within Min..Max (or wraps to the other end when Wrap is on), and writes it
// into the buddy as plain digits with a leading minus sign when negative ("0", "12",
// "-1"); the buddy's Change runs with that write, then this button's Change. At a bound
// nothing is written and nothing runs. The bounds may reach one step beyond the valid
// values so that a carry handler can turn the step past the end into the next unit.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace platform::ui {

class SpinButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
public:
    explicit SpinButton(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* buddy) { buddy_ = buddy; }
    QLineEdit* buddy() const { return buddy_; }
    int Min() const { return min_; }
    void setMin(int v) { min_ = v; }
    int Max() const { return max_; }
    void setMax(int v) { max_ = v; }
    void setRange(int min, int max)
    {
        min_ = min;
        max_ = max;
    }
    int Increment() const { return increment_; }
    void setIncrement(int v) { increment_ = v; }
    bool Wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    // The position: the last value written, or the buddy's number.
    int Value() const;
    // Writes value (kept within the bounds) into the buddy; Change runs when it differs.
    void setValue(int value);

    // What a click on the up or the down arrow does.
    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

signals:
    void Change();

private:
    void step(int direction);
    int buddyNumber(bool* ok) const;
    QLineEdit* buddy_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    int min_ = 0;
    int max_ = 10;
    int increment_ = 1;
    bool wrap_ = false;
    int value_ = 0;
};

} // namespace platform::ui
