/*
 * Adapts QLineEdit to the handlers' events and selection properties. Overridden event methods call
 * the base class first for focus and mouse release, then update the selection and emit, so
 * handlers see the finished state. selectOnRelease_ carries a focus gained by mouse over to the
 * release that ends the click.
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
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

int TextBox::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TextBox::setSelStart(int start)
{
    deselect();
    setCursorPosition(std::clamp(start, 0, int(text().size())));
}

int TextBox::SelLength() const
{
    return hasSelectedText() ? int(selectedText().size()) : 0;
}

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    length = std::clamp(length, 0, int(text().size()) - start);
    if (length == 0) {
        deselect();
        // Deselecting leaves the caret where it was, perhaps at the selection's end, so it is put
        // back at the start.
        setCursorPosition(start);
    } else {
        setSelection(start, length);
    }
}

void TextBox::setSelText(const QString& text)
{
    insert(text);
}

void TextBox::selectAllText()
{
    // The start goes first because setSelLength() measures from SelStart().
    setSelStart(0);
    setSelLength(int(text().size()));
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    // The handlers get the code by reference, so what they write to it comes back to the routing.
    routeTextKey(
        event, [this](int& code, int shift) { emit KeyDown(code, shift); },
        [this](int& ascii) { emit KeyPress(ascii); }, [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); });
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
        // Text selected by dragging during that first click is kept.
        if (!hasSelectedText())
            selectAllText();
    }
}

} // namespace platform::ui
