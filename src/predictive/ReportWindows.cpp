/*
 * Shows a finished report in a text box that fills its own window, remembers where that window
 * stood and prints the text. The constructor restores the stored place; fitToReport, called once
 * the text is in, may enlarge and move the window before it is shown. Both raise loading_ while
 * they set the geometry, so Form_Resize stores nothing then. Printing walks the text line by line,
 * and a failure ends in one message to the user.
 */
#include "predictive/ReportWindows.h"

#include "core/SettingsFile.h"
#include "platform/RuntimeError.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/GlyphFont.h"
#include "platform/ui/Printer.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace predictive {

using platform::ui::Printer;

ReportWindow::ReportWindow(QWidget* owner, const char* name, const char* caption, const char* settingsPrefix)
    : ToolWindow(owner)
    , prefix_(QString::fromLatin1(settingsPrefix))
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromLatin1(caption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QMenuBar* menus = platform::ui::addMenuBar(this);
    mnuPrint = platform::ui::addMenuItem(menus, QStringLiteral("mnuPrint"), QStringLiteral("&Print"));
    layout->setMenuBar(menus);
    RichText1 = platform::ui::addRichTextBox(this, QStringLiteral("RichText1"));
    const QFont font = platform::ui::programFont(QStringLiteral("Courier New"), 9);
    RichText1->setFont(font);
    RichText1->document()->setDefaultFont(font);
    // Without wrapping the document is as wide as its longest line, which is what fitToReport
    // measures to choose the window's width.
    RichText1->setLineWrapMode(QTextEdit::NoWrap);
    layout->addWidget(RichText1);
    connect(mnuPrint, &QAction::triggered, this, &ReportWindow::mnuPrint_Click);
    // Esc closes the report, as the close box does (the window is deleted later).
    connect(RichText1, &platform::ui::RichTextBox::KeyPress, this, [this](int& key) {
        if (key != 27)
            return;
        key = 0;
        close();
    });

    // Form_Load: the remembered place (its frame's, kept once the window manager has framed
    // the window), then an empty report.
    placeFromSettings();
    RichText1->setText(QString());
}

void ReportWindow::keyPressEvent(QKeyEvent* event)
{
    // Covers Esc when the key reaches the window itself, the text box having its own handler. With
    // a modifier held it goes to the base class like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    ToolWindow::keyPressEvent(event);
}

void ReportWindow::placeFromSettings()
{
    loading_ = true;
    const core::WindowPlace place = core::windowPlace(prefix_);
    platform::ui::setGeometryTwips(this, { place.Left, place.Top, place.Width, place.Height });
    loading_ = false;
}

void ReportWindow::fitToReport(const QWidget* asker)
{
    loading_ = true;
    // Not shown yet: the menu bar and the text box get their sizes now.
    if (layout())
        layout()->activate();
    const QMargins frame = platform::ui::windowFrame(this);
    QRect place = platform::ui::frameRect(this);
    const core::WindowPlace stored = core::windowPlace(prefix_);
    const core::WindowPlace defaults = core::defaultWindowPlace(prefix_);
    const QScreen* screen = asker ? asker->screen() : this->screen();
    // A stored size equal to the default is taken to mean that the user has not sized the window.
    // Otherwise the size stands and only the position is adjusted below.
    if (stored.Width == defaults.Width && stored.Height == defaults.Height && screen) {
        // The text box's room round the text: its frame, the document's margins, and a
        // scroll bar in each direction where the text may still need one.
        const QTextDocument* document = RichText1->document();
        const int scrollBar = RichText1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, RichText1);
        const int box = 2 * RichText1->frameWidth() + scrollBar;
        const QSizeF text = document->size();
        const QRect area = screen->availableGeometry();
        // The part of the framed height that is not text box: the menu bar and the window frame.
        // Across, only the frame counts, because the layout has no margins.
        const int chrome = height() - RichText1->height() + frame.top() + frame.bottom();
        const int wide = int(std::ceil(text.width())) + box + frame.left() + frame.right();
        const int tall = int(std::ceil(text.height())) + box + chrome;
        // Never narrower or lower than the default size; at most the screen's width and
        // half its height, so the charts stay in view.
        place.setWidth(std::min(std::max(wide, place.width()), area.width()));
        // With a default height of 300 and 1000 available, a report needing 200 gets 300, one
        // needing 450 gets 450 and one needing 2000 gets 500 and scrolls. A default taller than
        // half the screen becomes the limit itself.
        place.setHeight(std::min(std::max(tall, place.height()), std::max(place.height(), area.height() / 2)));
    }
    // Tested with the final size, since the enlargement may be what makes the window cover the
    // asker.
    if (asker && place.intersects(platform::ui::frameRect(asker)))
        place = platform::ui::besideWindow(this, place.size(), asker);
    else
        place = platform::ui::withinReach(this, place);
    platform::ui::setFrameGeometry(this, place);
    loading_ = false;
}

void ReportWindow::Form_Resize()
{
    // A minimized or hidden window, or one that is still placing itself, must not overwrite the
    // remembered place.
    if (isMinimized() || loading_ || !isVisible())
        return;
    const platform::ui::TwipsGeometry g = platform::ui::storedGeometryTwips(this);
    // The place is written as top, left, height, width, whereas setGeometryTwips takes left, top,
    // width, height; mixing the two orders would swap the coordinates.
    core::storeWindowPlace(prefix_, { g.Top, g.Left, g.Height, g.Width });
}

void ReportWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void ReportWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange comes both on gaining and on losing activation, and only the loss stores. A
    // plain move raises no resize event, so this is what records it.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Form_Deactivate();
}

bool printReportLines(Printer& printer, const QString& text)
{
    printer.FontName = QStringLiteral("Courier New");
    printer.FontSize = 10;
    printer.FontBold = false;
    // Checked before any line is printed: without a painter there is no document to write to, and
    // the caller reports the failure.
    if (!printer.documentPainter())
        return false;
    const double bottom = printer.ScaleHeight - 660;
    const auto printLine = [&printer](const QString& line) {
        printer.CurrentX = printer.ScaleLeft + 400;
        printer.Print(line);
    };
    printer.CurrentY = printer.ScaleTop + 460;
    const QString crlf = QStringLiteral("\r\n");
    qsizetype from = 0;
    // Only CR LF ends a line here. For A, CR LF, B the loop prints A, moves from to 3 and finds no
    // further end, which leaves B to the call after the loop. A text that ends in CR LF therefore
    // prints an empty last line.
    for (qsizetype end = text.indexOf(crlf); end >= 0; end = text.indexOf(crlf, from)) {
        // A line starting exactly at bottom still goes on the current page.
        if (printer.CurrentY > bottom) {
            printer.NewPage();
            printer.CurrentY = printer.ScaleTop + 460;
        }
        printLine(text.mid(from, end - from));
        from = end + 2;
    }
    printLine(text.mid(from));
    printer.EndDoc();
    return true;
}

void ReportWindow::mnuPrint_Click()
{
    const platform::ui::WaitCursor busy;
    Printer& printer = platform::ui::printer();
    bool printed = false;
    // A RuntimeError and a false return count as the same outcome, so both lead to the one message
    // below.
    try {
        printed = printReportLines(printer, RichText1->Text());
    } catch (const platform::RuntimeError&) {
        printed = false;
    }
    if (!printed) {
        // The failure may come before a document was begun or in the middle of one, so only a
        // document in progress is dropped.
        if (printer.printing())
            printer.KillDoc();
        platform::MsgBox(QStringLiteral("The report could not be printed: the printer did not accept the job."),
            platform::vbExclamation, QStringLiteral("Printing failed"));
    }
}

// The last argument is the settings key prefix, separate from the object name although equal to
// it; changing it would lose the remembered place.
frmDisplayArabicParts::frmDisplayArabicParts(QWidget* owner)
    : DefaultInstanceWindow(owner, "frmDisplayArabicParts", "Arabic Parts - natal", "frmDisplayArabicParts")
{ }

frmDisplayVOC::frmDisplayVOC(QWidget* owner)
    : DefaultInstanceWindow(owner, "frmDisplayVOC", "Moon - void of course", "frmDisplayVOC")
{ }

} // namespace predictive
