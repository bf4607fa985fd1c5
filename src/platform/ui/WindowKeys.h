#pragma once
// The buttons a window's keys press, as in the dialogs of the desktop: its default button,
// which Enter (Return or the keypad's Enter) presses from any control of the window, and
// its cancel button, which Esc presses. The key never reaches the control (its key filter
// does not see it), except where it has a meaning of its own there: a focused command
// button takes Enter for itself (a click), and a multi-line text box keeps it for its line
// breaks. A hidden or disabled button is not pressed; the key then goes on as usual.
//
//   setDefaultButton(this, cmdOK);       // Enter runs Recalc
//   setCancelButton(this, cmdCancel);    // Esc cancels the run
//
// The "window" may also be a form shown within another window: its buttons then serve its
// own controls.
class QAbstractButton;
class QWidget;

namespace platform::ui {

void setDefaultButton(QWidget* window, QAbstractButton* button);
void setCancelButton(QWidget* window, QAbstractButton* button);
// The window's buttons so set (nullptr when none).
QAbstractButton* defaultButton(const QWidget* window);
QAbstractButton* cancelButton(const QWidget* window);

} // namespace platform::ui
