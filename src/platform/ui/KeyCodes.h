#pragma once
// Key codes as the program's key handlers see them: KeyPress gets the typed character's
// code (8 backspace, 13 Enter, 27 Esc, 32.. printable; the handler may set it to 0 to
// discard the key), KeyDown gets the key's code (65 "A", 48 "0", 13 Enter, 27 Esc, 37..40
// arrows, 46 Delete, 112.. F1..) and the shift state (1 Shift, 2 Ctrl, 4 Alt).
#include <QKeyEvent>
#include <functional>

namespace platform::ui {

enum KeyCodeValue : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyF1 = 112,
};

// The key code of a Qt key (0 when it has none).
int keyCodeOf(int qtKey);
// The shift state of the modifiers (1 Shift, 2 Ctrl, 4 Alt).
int shiftStateOf(Qt::KeyboardModifiers modifiers);
// Mouse buttons in the program's codes (1 left, 2 right, 4 middle).
int mouseButtonCode(Qt::MouseButtons buttons);

// The character code a key event types, or -1 when it types nothing the key handlers see
// (shortcuts with Ctrl or Alt, Delete, keys without text).
int typedKeyAscii(const QKeyEvent* event);

// A text control's key handling: KeyDown first (a handler that sets the code to 0 cancels
// the key), then KeyPress for a typed character (0 cancels it, another code types that
// character instead). `type` hands a key event to the control's own editing.
void routeTextKey(QKeyEvent* event, const std::function<void(int& KeyCode, int Shift)>& keyDown,
    const std::function<void(int& KeyAscii)>& keyPress, const std::function<void(QKeyEvent*)>& type);

} // namespace platform::ui
