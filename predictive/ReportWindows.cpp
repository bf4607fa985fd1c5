/*
 * Report windows with a monospaced text box and a Print command, each remembering its place under
 * its own settings prefix. The place is applied in the constructor and again at the first show,
 * with loading_ keeping those moves from being saved as the user's. Printing takes the text box's
 * content line by line to the shared printer; a failure ends in one message, whether it came as a
 * false result or as a RuntimeError. The concrete windows at the end differ only in name, caption
 * and prefix.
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
#include "wheels/WheelsState.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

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
    // Wrapping would break the columns of the report's tables.
    RichText1->setLineWrapMode(QTextEdit::NoWrap);
    layout->addWidget(RichText1);
    connect(mnuPrint, &QAction::triggered, this, &ReportWindow::mnuPrint_Click);

    // Form_Load: the remembered place (taken again once shown, when the frame is known),
    // then an empty report.
    placeFromSettings();
    RichText1->setText(QString());
}

void ReportWindow::placeFromSettings()
{
    loading_ = true;
    const core::WindowPlace place = core::windowPlace(prefix_);
    platform::ui::setGeometryTwips(this, { place.Left, place.Top, place.Width, place.Height });
    loading_ = false;
}

void ReportWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show applies the stored place; a window hidden and shown again stays where
    // the user left it.
    if (!placed_) {
        placed_ = true;
        placeFromSettings();
    }
}

void ReportWindow::Form_Resize()
{
    // Sizes that are not the user's choice are not stored: minimized, being placed from the
    // settings, or not yet on screen.
    if (isMinimized() || loading_ || !isVisible())
        return;
    const platform::ui::TwipsGeometry g = platform::ui::storedGeometryTwips(this);
    // The settings take top before left and height before width, the reverse of TwipsGeometry's
    // order.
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
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Form_Deactivate();
}

// Prints text whose lines end in CR LF and closes the document. Returns false, with nothing
// printed, when no document can be started; a RuntimeError on the way leaves the document open for
// the caller to discard.
bool printReportLines(Printer& printer, const QString& text)
{
    printer.FontName = QStringLiteral("Courier New");
    printer.FontSize = 10;
    printer.FontBold = false;
    if (!printer.documentPainter())
        return false;
    // Everything here is in the printer's scale units: lines start 400 from the left and 460 from
    // the top, and a line that would begin below this limit goes to a new page.
    const double bottom = printer.ScaleHeight - 660;
    const auto printLine = [&printer](const QString& line) {
        printer.CurrentX = printer.ScaleLeft + 400;
        printer.Print(line);
    };
    printer.CurrentY = printer.ScaleTop + 460;
    const QString crlf = QStringLiteral("\r\n");
    qsizetype from = 0;
    for (qsizetype end = text.indexOf(crlf); end >= 0; end = text.indexOf(crlf, from)) {
        if (printer.CurrentY > bottom) {
            printer.NewPage();
            // NewPage sets the position to 0, so the top margin has to be set again.
            printer.CurrentY = printer.ScaleTop + 460;
        }
        printLine(text.mid(from, end - from));
        // Steps over both characters of the line break. For "a", CR LF, "b" the break is at 1, "a"
        // is printed and the next line starts at 3.
        from = end + 2;
    }
    // The rest after the last break, which is the whole text when there is none and an empty line
    // when the text ends with one.
    printLine(text.mid(from));
    printer.EndDoc();
    return true;
}

void ReportWindow::mnuPrint_Click()
{
    const platform::ui::WaitCursor busy;
    Printer& printer = platform::ui::printer();
    bool printed = false;
    try {
        printed = printReportLines(printer, RichText1->Text());
    } catch (const platform::RuntimeError&) {
        printed = false;
    }
    if (!printed) {
        // A document left open by an error is thrown away, along with its PDF file if it was going
        // to one, so the next print starts a fresh one.
        if (printer.printing())
            printer.KillDoc();
        platform::MsgBox(QStringLiteral("The report could not be printed: the printer did not accept the job."),
            platform::vbExclamation, QStringLiteral("Printing failed"));
    }
    // Cleared after success and failure alike, as the flag is shared with the wheel drawing.
    wheels::Draw.Print_To_Printer = 0;
}

frmDisplayArabicParts::frmDisplayArabicParts(QWidget* owner)
    : DefaultInstanceWindow(owner, "frmDisplayArabicParts", "Arabic Parts - natal", "frmDisplayArabicParts")
{ }

frmDisplayVOC::frmDisplayVOC(QWidget* owner)
    : DefaultInstanceWindow(owner, "frmDisplayVOC", "Moon - void of course", "frmDisplayVOC")
{ }

} // namespace predictive
