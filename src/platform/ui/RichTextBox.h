#pragma once
// The rich text box of the report, notes, help and file windows.
//
//  - Text: the plain text with CRLF line ends; setText replaces everything with plain text
//    (CR LF, LF or CR separate lines). TextRTF / setTextRTF: the content as rich text, read
//    with the subset of RtfReader.h.
//  - LoadFile / SaveFile with rtfRTF (0) or rtfText (1): files are single-byte (Latin-1)
//    with CRLF line ends, written whole (temporary file, then rename). A file given as rich
//    text that does not begin with "{\rtf" is loaded as plain text.
//  - Positions count characters of Text, a line end being its two characters CR LF:
//    SelStart, SelLength, SelText; lines are the text's hard lines (between line ends):
//    GetLineCount, LineIndex (first character of a line; -1 past the end), LineLength (of
//    the line holding a character), GetLine (a line's text without its line end),
//    LineFromChar (line of a character; -1 asks for the caret's line, the selection's start
//    when text is selected).
//  - SelPrint prints the selection, or the whole text when nothing is selected, in its rich
//    formatting on the printer, flowing over as many pages as it needs from the top of the
//    printer's current page, and ends the printer's document.
//  - Events: Change (text changed), KeyPress (typed keys; KeyAscii 0 discards), KeyDown,
//    Click, MouseUp (button code, shift, x, y in twips), GotFocus, LostFocus.
//  - setFontName / setFontSize / setFontBold set the box's font, for new and plain text.
//  - Plain text wraps at word boundaries, or anywhere in a word too long for a line; a text
//    holding a run of more than 4096 characters without a blank or line end wraps anywhere,
//    which lays it out in time growing with its length (Qt's word wrap measures such a run
//    whole for each line it makes of it).
//  - While a DeferredTextLayout lives, setText keeps its text without laying it out: the box
//    takes the text set last in when anything asks for or changes its content, on any input
//    or focus event, and when the last holder ends. A long run that replaces panes' texts
//    at every step lays out only the texts the user reads once it ends.
#include <QTextEdit>
#include <optional>

namespace platform::ui {

class Printer;

enum RichTextFileType : int { rtfRTF = 0, rtfText = 1 };

class RichTextBox;

class DeferredTextLayout {
public:
    DeferredTextLayout();
    ~DeferredTextLayout();
    DeferredTextLayout(const DeferredTextLayout&) = delete;
    DeferredTextLayout& operator=(const DeferredTextLayout&) = delete;
};

class RichTextBox : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    QString Text() const;
    void setText(const QString& text);
    // Adds plain text at the end (CR LF, LF or CR separate lines), as setText(Text() + text)
    // does; a short text is inserted without rebuilding the content (which keeps its
    // formatting), a long one rebuilds the pane as plain text, which is faster.
    void appendText(const QString& text);
    QString TextRTF() const;
    void setTextRTF(const QString& rtf);

    // False when the file cannot be read (content unchanged) or written.
    bool LoadFile(const QString& path, int type = rtfRTF);
    bool SaveFile(const QString& path, int type = rtfRTF) const;

    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);

    int GetLineCount() const;
    int LineIndex(int line) const;
    int LineLength(int charIndex) const;
    QString GetLine(int line) const;
    int LineFromChar(int charIndex) const;

    void SelPrint(Printer& printer);

    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool bold);

    // Page margins the last rich text asked for (twips; used when printing).
    int printMarginLeft() const { return marginLeft_; }

signals:
    void Change();
    void KeyPress(int& KeyAscii);
    void KeyDown(int& KeyCode, int Shift);
    void Click();
    void MouseUp(int Button, int Shift, double X, double Y);
    void GotFocus();
    void LostFocus();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class DeferredTextLayout;
    // Lays out the text a deferred setText kept, if any (the content as setText left it).
    void takeDeferredText() const;
    // setPlainText, wrapping anywhere while the text holds a run of more than 4096
    // characters without a blank or line end (of a box that wraps at word boundaries).
    void layOutPlainText(const QString& text);
    QString documentText() const; // one character per document position
    int textPos(int docPos) const;
    int docPos(int textPos) const;
    int marginLeft_ = 0;
    int marginRight_ = 0;
    int marginTop_ = 0;
    int marginBottom_ = 0;
    mutable std::optional<QString> deferredText_;
    bool wrappingAnywhere_ = false; // layOutPlainText switched the box to wrap anywhere
};

} // namespace platform::ui
