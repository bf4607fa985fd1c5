#pragma once
// A single-line text box with the events the program's handlers are written for:
//  - Change runs whenever the text changes, typed or set by code, at once, before the
//    setting call returns (a handler that sets the text again runs Change again inside);
//    setting the text it already has changes nothing and runs nothing;
//  - KeyPress sees typed keys only (characters, backspace 8, Enter 13, Esc 27; not Delete
//    or Ctrl/Alt shortcuts); the handler may set KeyAscii to 0 to discard the key or to
//    another code to type that instead;
//  - KeyDown sees every key (key code and shift state; a code set to 0 discards the key);
//  - GotFocus / LostFocus; with selectAllOnFocus the whole text is selected on focus, also
//    when the focus comes with a mouse click;
//  - SelStart, SelLength, SelText as the program uses them (SelStart 0 with SelLength =
//    the text's length selects all).
// Text reading and writing go through text() and setText() (or the Text property).
#include <QLineEdit>

namespace platform::ui {

class TextBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
public:
    explicit TextBox(QWidget* parent = nullptr);

    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const { return selectedText(); }
    void setSelText(const QString& text);
    // Selects the whole text (SelStart 0, SelLength = length).
    void selectAllText();

    bool selectAllOnFocus() const { return selectAllOnFocus_; }
    void setSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }

signals:
    void Change();
    void KeyPress(int& KeyAscii);
    void KeyDown(int& KeyCode, int Shift);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool selectAllOnFocus_ = false;
    bool selectOnRelease_ = false;
};

} // namespace platform::ui
