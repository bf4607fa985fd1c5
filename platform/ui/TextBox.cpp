/*
 * A line edit with selection properties and key events that handlers can change. A key press is
 * offered first as KeyDown, then, if it types a character, as KeyPress, and only what the handlers
 * leave reaches QLineEdit. When selectAllOnFocus_ is set, gaining focus selects the whole text,
 * and for a mouse click this is repeated on release through selectOnRelease_.
 */
#include "platform/ui/TextBox.h"

#include "platform/ui/KeyCodes.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace platform::ui {

TextBox::TextBox(QWidget* parent)
    : QLineEdit(parent)
{
    // textChanged also fires for changes made by the program, so Change does too.
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextBox::setSelStart(int start)
{
    deselect();
    setCursorPosition(std::clamp(start, 0, int(text().size())));
}

int TextBox::SelLength() const { return hasSelectedText() ? int(selectedText().size()) : 0; }

// Keeps the start and moves only the end, cut off at the text's end: in "abcdef" with start 4, a
// length of 10 selects 2 characters.
void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    length = std::clamp(length, 0, int(text().size()) - start);
    if (length == 0) {
        deselect();
        setCursorPosition(start);
    } else {
        setSelection(start, length);
    }
}

void TextBox::setSelText(const QString& text) { insert(text); }

void TextBox::selectAllText()
{
    // The start has to be set first, since setSelLength counts from it.
    setSelStart(0);
    setSelLength(int(text().size()));
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    int code = keyCodeOf(event->key());
    if (code != 0) {
        emit KeyDown(code, shiftStateOf(event->modifiers()));
        // A handler that sets the code to 0 swallows the key, and KeyPress is then not raised.
        if (code == 0) {
            event->accept();
            return;
        }
    }
    const int typed = typedKeyAscii(event);
    // Negative means the key types no character; arrows and the like go straight to the line edit.
    if (typed < 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    int ascii = typed;
    emit KeyPress(ascii);
    if (ascii == 0) {
        event->accept();
        return;
    }
    if (ascii == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The handler typed another character instead.
    QKeyEvent replaced(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(char16_t(ascii))));
    QLineEdit::keyPressEvent(&replaced);
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (selectAllOnFocus_) {
        selectAllText();
        selectOnRelease_ = event->reason() == Qt::MouseFocusReason;
    }
    emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    selectOnRelease_ = false;
    emit LostFocus();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // The click that brought the focus has moved the caret: select all again.
    if (selectOnRelease_) {
        selectOnRelease_ = false;
        // A selection dragged with that same click is kept.
        if (!hasSelectedText())
            selectAllText();
    }
}

}  // namespace platform::ui
