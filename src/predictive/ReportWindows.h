#pragma once
// The two report windows of this subsystem: frmDisplayArabicParts ("Arabic Parts - natal")
// and frmDisplayVOC ("Moon - void of course"). Each shows a finished plain-text report in
// RichText1 (a fixed-pitch font, filling the window), remembers its place in the settings
// (twips, under its key prefix: on load it takes them, on every resize and when the user
// leaves it stores them) and prints the report line for line ("&Print"). Until the user
// has sized it, a report opens wide enough for its longest line; it never opens over the
// window that asked for it. Esc closes it, as its close box does.
#include "platform/ui/RichTextBox.h"
#include "predictive/ToolWindow.h"

#include <QString>

class QAction;
class QEvent;
class QKeyEvent;
class QResizeEvent;

namespace platform::ui {
class Printer;
} // namespace platform::ui

namespace predictive {

class ReportWindow : public ToolWindow {
    Q_OBJECT
public:
    platform::ui::RichTextBox* RichText1 = nullptr;
    QAction* mnuPrint = nullptr;

    void Form_Resize();
    void Form_Deactivate() { Form_Resize(); }
    void mnuPrint_Click();
    // Sizes the window to its report while the remembered size is the default one (wide
    // enough for the longest line, tall enough for every line up to half the screen), then
    // moves it off asker's frame (when given) onto the screen. The place is stored as any
    // other once the window is resized or left.
    void fitToReport(const QWidget* asker);

protected:
    ReportWindow(QWidget* owner, const char* name, const char* caption, const char* settingsPrefix);
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeFromSettings();
    QString prefix_;
    bool loading_ = false; // placing itself: a resize then stores nothing
};

// Prints a report's lines on the printer: Courier New 10 pt, 400 twips from the left of
// the printable area, from 460 twips below its top; a line that would start below 660
// twips above its bottom opens a new page. The text after the last line end is printed
// as the final line. Ends the document; false (nothing sent) when the printer fails.
bool printReportLines(platform::ui::Printer& printer, const QString& text);

class frmDisplayArabicParts : public DefaultInstanceWindow<frmDisplayArabicParts, ReportWindow> {
    Q_OBJECT
public:
    explicit frmDisplayArabicParts(QWidget* owner = nullptr);
    // The house system's fallback last said over this report (empty: none).
    QString houseFallbackSaid;
};

class frmDisplayVOC : public DefaultInstanceWindow<frmDisplayVOC, ReportWindow> {
    Q_OBJECT
public:
    explicit frmDisplayVOC(QWidget* owner = nullptr);
};

// Unloads the report window W, shows a fresh one (modeless, owned by the main window),
// sets its text and fits the window to it beside asker (the window that asked for it).
// The window is placed before it is shown, as every window that remembers its place is: a
// place set while the window manager frames a shown window was read back a frame off, and
// the report crept up and grew at each opening.
template <class W> void showReport(const QString& text, const QWidget* asker = nullptr)
{
    forms::unloadForm<W>();
    W* window = forms::form<W>();
    window->RichText1->setText(text);
    window->fitToReport(asker);
    window->show();
    window->raise();
}

} // namespace predictive
