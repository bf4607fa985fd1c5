/*
 * Adapts a Qt text editor to callers that count a line end as two characters, CR LF, while the
 * document holds one separator for it. Text() widens each separator, textPos and docPos convert
 * positions between the two counts, and the selection and line lookups build on these. New plain
 * text enters through setText, which lays it out at once or, while a DeferredTextLayout exists,
 * parks it in deferredText_. Methods that read or edit the existing content call takeDeferredText
 * first, so that they work on the parked text. Rich text is read by readRtf straight into the
 * document.
 */
#include "platform/ui/RichTextBox.h"

#include "platform/TextFile.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Printer.h"
#include "platform/ui/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <algorithm>
#include <utility>

namespace platform::ui {
namespace {

// CR LF has to be replaced before single CRs; the other way round each pair would become two line
// ends.
QString toLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace('\r', '\n');
    return text;
}

// Expects the CR LF form that Text() returns. An empty text gives one empty line, and a text
// ending in CR LF gives an empty last line.
QStringList textLines(const QString& text)
{
    return text.split(QLatin1String("\r\n"));
}

// Longer runs of characters without a blank or a line end are wrapped anywhere (see
// RichTextBox::layOutPlainText).
constexpr qsizetype Longest_Unbroken_Run = 4096;

// A run of exactly 4096 characters still passes; the 4097th makes it long. Blank, tab, LF and CR
// each set the count back to 0.
bool hasLongUnbrokenRun(QStringView text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        run = u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' ? 0 : run + 1;
        if (run > Longest_Unbroken_Run)
            return true;
    }
    return false;
}

// The holders of DeferredTextLayout, and the boxes holding a text not laid out yet.
int deferringHolders = 0;
QList<QPointer<RichTextBox>> boxesWithDeferredText;

} // namespace

DeferredTextLayout::DeferredTextLayout()
{
    ++deferringHolders;
}

DeferredTextLayout::~DeferredTextLayout()
{
    // Holders may be nested; the parked texts are laid out when the last one ends.
    if (--deferringHolders > 0)
        return;
    // The list is emptied before the loop because laying out emits Change, and a slot may create a
    // new holder and queue boxes again while this loop runs. A box destroyed meanwhile has become
    // a null QPointer and is passed over.
    const QList<QPointer<RichTextBox>> boxes = std::exchange(boxesWithDeferredText, {});
    for (const QPointer<RichTextBox>& box : boxes)
        if (box)
            box->takeDeferredText();
}

void RichTextBox::takeDeferredText() const
{
    if (!deferredText_)
        return;
    // The parked text is cleared before it is laid out: setPlainText emits Change, and a slot that
    // asks for Text() would otherwise come back here and lay it out again.
    const QString text = toLf(*std::exchange(deferredText_, std::nullopt));
    // Getters are const but must show the parked text, hence the cast.
    const_cast<RichTextBox*>(this)->layOutPlainText(text);
}

void RichTextBox::layOutPlainText(const QString& text)
{
    // Qt wraps a line at word boundaries, or anywhere within a word too long for a line; it
    // measures such a word whole for every line it makes of it, in time growing with the
    // square of its length (a file of one 1 MB word took minutes). A text holding a long run
    // without a blank is wrapped anywhere, in time growing with its length.
    const bool wrapAnywhere = hasLongUnbrokenRun(text);
    // The mode is switched only while the box still has the one this method last left it in, so a
    // box set to another mode, such as no wrapping, keeps it. The switch comes before setPlainText
    // so that the new text is not laid out in the old mode.
    if (wrapAnywhere != wrappingAnywhere_
        && wordWrapMode()
            == (wrappingAnywhere_ ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere)) {
        setWordWrapMode(wrapAnywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
        wrappingAnywhere_ = wrapAnywhere;
    }
    setPlainText(text);
}

bool RichTextBox::event(QEvent* event)
{
    // Whatever the user does with the box, it does with the text set last.
    if (deferredText_) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
            // Taken in before QTextEdit sees the event, so that its handling meets the new
            // document and caret. Event types not listed leave the text parked.
            takeDeferredText();
            break;
        default:
            break;
        }
    }
    return QTextEdit::event(event);
}

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false); // pasted text comes in plain, as typed text does
    connect(this, &QTextEdit::textChanged, this, [this] { emit Change(); });
}

QString RichTextBox::documentText() const
{
    takeDeferredText();
    // The raw text has exactly one character per document position, which textPos and docPos rely
    // on.
    QString text = document()->toRawText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = '\n';
    return text;
}

QString RichTextBox::Text() const
{
    QString text = documentText();
    text.replace('\n', QLatin1String("\r\n"));
    return text;
}

void RichTextBox::setText(const QString& text)
{
    // Margins belong to the last rich text; plain text prints without any.
    marginLeft_ = marginRight_ = marginTop_ = marginBottom_ = 0;
    if (deferringHolders > 0) {
        // A box whose text was taken in early and then parked again is listed twice; the second
        // visit finds nothing parked and returns.
        if (!deferredText_)
            boxesWithDeferredText.append(this);
        deferredText_ = text;
        return;
    }
    layOutPlainText(toLf(text));
}

void RichTextBox::appendText(const QString& text)
{
    takeDeferredText();
    // A long text is faster laid out whole than inserted into a shown document (whose
    // layout follows every inserted block): then the pane is rebuilt as plain text.
    constexpr qsizetype Insert_Limit = 64 * 1024;
    if (document()->isEmpty() || text.size() > Insert_Limit) {
        // Going through setText drops the formatting and print margins of what was there.
        setText(Text() + text);
        return;
    }
    // A cursor of its own leaves the user's selection unreplaced.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(toLf(text));
}

QString RichTextBox::TextRTF() const
{
    takeDeferredText();
    // Built from the plain text and the box's font, so formatting inside the document is not
    // carried over.
    return plainTextToRtf(Text(), font().family(), font().pointSizeF());
}

void RichTextBox::setTextRTF(const QString& rtf)
{
    // A text left parked here would replace the rich text when it was laid out later.
    takeDeferredText();
    if (!looksLikeRtf(rtf)) {
        setText(rtf);
        return;
    }
    RtfPageMargins m;
    readRtf(rtf, document(), font(), &m);
    marginLeft_ = m.left;
    marginRight_ = m.right;
    marginTop_ = m.top;
    marginBottom_ = m.bottom;
}

bool RichTextBox::LoadFile(const QString& path, int type)
{
    takeDeferredText();
    QByteArray bytes;
    try {
        bytes = readFileBytes(path);
    } catch (const RuntimeError&) {
        return false;
    }
    const QString content = QString::fromLatin1(bytes);
    if (type == rtfRTF)
        setTextRTF(content);
    else
        setText(content);
    return true;
}

bool RichTextBox::SaveFile(const QString& path, int type) const
{
    takeDeferredText();
    // In rich text form, content characters from 128 up are already written as escapes, so only
    // the font name can bring others to the single-byte conversion.
    const QString content = type == rtfRTF ? TextRTF() : Text();
    return writeFileWhole(path, toSingleByte(content), nullptr);
}

// Adds one for each line end before the position. In "ab", line end, "cd", the "c" is at document
// position 3 and at 3 + 1 = 4 in Text.
int RichTextBox::textPos(int docPosition) const
{
    takeDeferredText();
    const QString text = documentText();
    docPosition = std::clamp(docPosition, 0, int(text.size()));
    return docPosition + int(QStringView(text).left(docPosition).count('\n'));
}

// Walks the document until textPosition is reached: 4 in the example of textPos gives 3 again. A
// position between CR and LF lands after the line end, a negative one gives 0, and one past the
// end gives the end.
int RichTextBox::docPos(int textPosition) const
{
    takeDeferredText();
    const QString text = documentText();
    int t = 0;
    int pos = 0;
    while (pos < text.size() && t < textPosition) {
        t += text[pos] == '\n' ? 2 : 1;
        ++pos;
    }
    return pos;
}

int RichTextBox::SelStart() const
{
    takeDeferredText();
    return textPos(textCursor().selectionStart());
}

void RichTextBox::setSelStart(int start)
{
    takeDeferredText();
    QTextCursor c = textCursor();
    c.setPosition(docPos(std::max(0, start)));
    setTextCursor(c);
}

int RichTextBox::SelLength() const
{
    takeDeferredText();
    const QTextCursor c = textCursor();
    return textPos(c.selectionEnd()) - textPos(c.selectionStart());
}

void RichTextBox::setSelLength(int length)
{
    takeDeferredText();
    const int start = SelStart();
    QTextCursor c = textCursor();
    c.setPosition(docPos(start));
    // The length is added in Text positions and only then converted, so a selected line end uses
    // up two of it. The anchor stays at the start and the caret goes to the end.
    c.setPosition(docPos(start + std::max(0, length)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const
{
    takeDeferredText();
    return Text().mid(SelStart(), SelLength());
}

void RichTextBox::setSelText(const QString& text)
{
    takeDeferredText();
    QTextCursor c = textCursor();
    // Replaces the selection, or inserts at the caret when there is none; the caret ends up behind
    // the new text.
    c.insertText(toLf(text));
    setTextCursor(c);
}

int RichTextBox::GetLineCount() const
{
    takeDeferredText();
    return int(Text().count(QLatin1String("\r\n"))) + 1;
}

int RichTextBox::LineIndex(int line) const
{
    takeDeferredText();
    if (line < 0)
        line = LineFromChar(-1);
    const QStringList lines = textLines(Text());
    if (line >= lines.size())
        return -1;
    int index = 0;
    for (int k = 0; k < line; ++k)
        index += int(lines[k].size()) + 2;
    return index;
}

int RichTextBox::LineLength(int charIndex) const
{
    takeDeferredText();
    const QStringList lines = textLines(Text());
    const int line = LineFromChar(charIndex);
    return line >= 0 && line < lines.size() ? int(lines[line].size()) : 0;
}

QString RichTextBox::GetLine(int line) const
{
    takeDeferredText();
    const QStringList lines = textLines(Text());
    return line >= 0 && line < lines.size() ? lines[line] : QString();
}

int RichTextBox::LineFromChar(int charIndex) const
{
    takeDeferredText();
    if (charIndex < 0)
        charIndex = SelStart();
    const QString text = Text();
    int line = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype end = text.indexOf(QLatin1String("\r\n"), from);
        if (end < 0 || end + 2 > charIndex)
            return line;
        ++line;
        from = end + 2;
    }
}

void RichTextBox::SelPrint(Printer& printer)
{
    takeDeferredText();
    // Paging works on a copy, as setting a page size on the shown document would lay out the box
    // itself anew.
    QTextDocument copy;
    copy.setDefaultFont(document()->defaultFont());
    const QTextCursor selection = textCursor();
    if (selection.hasSelection()) {
        QTextCursor(&copy).insertFragment(selection.selection());
    } else {
        QTextCursor(&copy).insertFragment(QTextDocumentFragment(document()));
    }
    QPainter* p = printer.documentPainter();
    if (!p)
        return;
    // Laid out in screen units and scaled onto the page, as the screen shows it.
    double layoutDpi = 96;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        layoutDpi = screen->logicalDotsPerInchY();
    const double dpi = printer.resolution();
    const double scale = dpi / layoutDpi;
    const QSizeF page = printer.pagePixels();
    // Margins are twips, 1440 to the inch: 1800 twips at 600 dpi are 750 device pixels. The body
    // is then divided by scale, 600 / 96 = 6.25 on a 96 dpi screen, to get layout units.
    const double ml = marginLeft_ * dpi / 1440.0, mr = marginRight_ * dpi / 1440.0;
    const double mt = marginTop_ * dpi / 1440.0, mb = marginBottom_ * dpi / 1440.0;
    const QSizeF body((page.width() - ml - mr) / scale, (page.height() - mt - mb) / scale);
    if (body.width() <= 0 || body.height() <= 0)
        return;
    copy.setPageSize(body);
    // The document's own margin would otherwise add to the print margins.
    copy.setDocumentMargin(0);
    const int pages = copy.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0) {
            printer.NewPage();
            p = printer.documentPainter();
        }
        // One painter serves all pages, so each page's transform and clip must be undone before
        // the next.
        p->save();
        p->translate(ml, mt);
        p->scale(scale, scale);
        // The margins are shifted in device pixels before scaling, this step in layout units after
        // it. It brings page i to the top, and the clip keeps out lines of its neighbours.
        p->translate(0, -i * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * body.height(), body.width(), body.height());
        p->setClipRect(context.clip);
        copy.documentLayout()->draw(p, context);
        p->restore();
    }
    printer.EndDoc();
}

void RichTextBox::setFontName(const QString& name)
{
    takeDeferredText();
    QFont f = font();
    f.setFamilies({ name });
    setFont(f);
    // Text without a font of its own takes the document's default font, so it is set together with
    // the widget's.
    document()->setDefaultFont(f);
}

void RichTextBox::setFontSize(double points)
{
    takeDeferredText();
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    document()->setDefaultFont(f);
}

void RichTextBox::setFontBold(bool bold)
{
    takeDeferredText();
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    document()->setDefaultFont(f);
}

void RichTextBox::keyPressEvent(QKeyEvent* event)
{
    // Codes travel by reference so that a slot can change them; the last function hands the key to
    // QTextEdit.
    routeTextKey(
        event, [this](int& code, int shift) { emit KeyDown(code, shift); },
        [this](int& ascii) { emit KeyPress(ascii); }, [this](QKeyEvent* e) { QTextEdit::keyPressEvent(e); });
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* event)
{
    // QTextEdit goes first, so slots see the final selection. Pixels become twips at 15 each, and
    // Click follows MouseUp for the left button only.
    QTextEdit::mouseReleaseEvent(event);
    emit MouseUp(mouseButtonCode(event->button()), shiftStateOf(event->modifiers()), event->position().x() * 15,
        event->position().y() * 15);
    if (event->button() == Qt::LeftButton)
        emit Click();
}

void RichTextBox::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    emit GotFocus();
}

void RichTextBox::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    emit LostFocus();
}

} // namespace platform::ui
