/*
 * Turns Qt key, modifier and button values into the program's integer codes, and passes a text
 * control's key event through its handlers. routeTextKey does the passing: keyCodeOf and
 * shiftStateOf supply what keyDown gets, typedKeyAscii supplies what keyPress gets, and a key that
 * neither handler cancels ends in `type`. Nothing is kept between calls.
 */
#include "platform/ui/KeyCodes.h"

namespace platform::ui {

int keyCodeOf(int key)
{
    // Qt numbers these keys by their ASCII codes, so they pass unchanged: Qt::Key_A is 65. A
    // letter gives its upper-case code whether or not Shift is down.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // Both ranges run without gaps, so the offset carries over: F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Tab:
        return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Space:
        return vbKeySpace;
    case Qt::Key_PageUp:
        return vbKeyPageUp;
    case Qt::Key_PageDown:
        return vbKeyPageDown;
    case Qt::Key_End:
        return vbKeyEnd;
    case Qt::Key_Home:
        return vbKeyHome;
    case Qt::Key_Left:
        return vbKeyLeft;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return vbKeyRight;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Insert:
        return vbKeyInsert;
    case Qt::Key_Delete:
        return vbKeyDelete;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    default:
        return 0;
    }
}

int shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= 1;
    if (modifiers & Qt::ControlModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return state;
}

int mouseButtonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

int typedKeyAscii(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Escape:
        return vbKeyEscape;
    default:
        break;
    }
    // Tested after the switch, so Backspace, Enter and Esc keep their codes even with Ctrl or Alt
    // held.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    const QString text = event->text();
    // Arrows and function keys carry no text, and a character outside the 16-bit range takes two
    // units; both count as not typed.
    if (text.size() != 1)
        return -1;
    const char16_t c = text.at(0).unicode();
    if (c < 32 || c == 127)
        return -1;
    return int(c);
}

void routeTextKey(QKeyEvent* event, const std::function<void(int& KeyCode, int Shift)>& keyDown,
    const std::function<void(int& KeyAscii)>& keyPress, const std::function<void(QKeyEvent*)>& type)
{
    int code = keyCodeOf(event->key());
    if (code != 0) {
        keyDown(code, shiftStateOf(event->modifiers()));
        // The handler gets `code` by reference. Only a zero has an effect; any other new value is
        // ignored from here on.
        if (code == 0) {
            event->accept();
            return;
        }
    }
    const int typed = typedKeyAscii(event);
    // Keys without a character, such as arrows or Delete, skip keyPress but must still reach the
    // control's own editing.
    if (typed < 0) {
        type(event);
        return;
    }
    int ascii = typed;
    keyPress(ascii);
    if (ascii == 0) {
        event->accept();
        return;
    }
    if (ascii == typed) {
        type(event);
        return;
    }
    // The handler typed another character instead.
    QKeyEvent replaced(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(char16_t(ascii))));
    // The control sees only the new character: 97 changed to 65 types "A". The event lives on the
    // stack, so `type` must not keep the pointer.
    type(&replaced);
}

} // namespace platform::ui
