#pragma once
// The test kit: runs the whole program in-process on a temporary program folder and
// drives its real windows the way a user would, by the names the windows and controls
// carry (their Qt objectName).
//
//   kit::ProgramFolder folder;             // temporary copy of the shipped program folder
//   kit::UiScript ui;                      // records every message box, answers by script
//   ui.answerMessages({platform::vbYes});
//   kit::Program program(folder.path());   // start-up, as from the executable ("Continue" pressed)
//   kit::typeInto("txtBirthHour", "10");   // focus, select all, type key by key
//   kit::click("cmdOK");
//   EXPECT_EQ(kit::gridCell("grdPositions", 1, 2), "...");
//   kit::trigger("mnuFileExit");           // a menu item by its name
//   EXPECT_EQ(ui.messages().front().title, "...");
//
// Dialogs: answerFileDialog(path) answers the next file dialog, cancelDialog() cancels the
// next one, answerColor(bgr) the next colour dialog, answerPrinter() accepts the next
// printer dialog. Unanswered message boxes take their first button; unanswered input
// boxes and dialogs are cancelled. Printed pages go to the PDF named by setPrinterPdf().
//
// Windows are made offscreen (QT_QPA_PLATFORM=offscreen) by the test main.
//
// This is the window part of the kit (it links the whole program). Tests that start no
// window use ProgramFolder.h and UiScript.h alone, which link Qt Core only.
#include "app/Program.h"
#include "tests/kit/ProgramFolder.h"
#include "tests/kit/UiScript.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QTimer;
class QWidget;
class Calvorin_Pro;

namespace kit {

// The whole program started in-process on a program folder; closed when the object goes.
// The title window's "Continue" is pressed as soon as start-up offers it (pressContinue).
class Program {
public:
    explicit Program(const QString& programFolder, const forms::StartOptions& options = {}, bool pressContinue = true);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    bool started() const { return started_; }
    Calvorin_Pro* mainWindow() const;

    // The present moment of every program a test starts, so that the start-up chart (and
    // everything drawn from it) is the same on every run; a test that set its own clock
    // before starting keeps it.
    static QDateTime fixedNow();

private:
    bool started_ = false;
    std::function<QDateTime()> savedClock_;
};

// Finding windows, controls and menu items by name (nullptr when absent). A window the
// program has unloaded (forms::unloadForm, waiting for deletion) is not found any more.
QWidget* findWidget(const QString& name);
template <class T> T* find(const QString& name)
{
    return qobject_cast<T*>(findWidget(name));
}
QAction* findAction(const QString& name);
// The program's windows shown now, the main window, unloaded windows and popups left out.
QList<QWidget*> shownWindows();

// Reading controls: text of a text box, label, button or combo; state of a check box or
// option button; value of a spin button.
QString text(const QString& name);
bool checked(const QString& name);
int value(const QString& name);
bool isVisible(const QString& name);
bool isEnabled(const QString& name);

// Acting as a user: focus the control and type key by key (clearFirst selects all first),
// press a key, click a button, check box or option button, trigger a menu item.
void typeInto(const QString& name, const QString& text, bool clearFirst = true);
void pressKey(const QString& name, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void click(const QString& name);
void trigger(const QString& actionName);
// Opens the menu that holds a menu item as far as the program sees it (the menu's
// aboutToShow runs, as before it is drawn): the item then shows what a user would see.
void openMenuOf(const QString& actionName);

// A cell of a grid window or control (its TextMatrix(row, col)).
QString gridCell(const QString& gridName, int row, int col);

// Printed pages go to this PDF file (empty: back to the printer).
void setPrinterPdf(const QString& pdfPath);

// Lets the events and timers that are due run (it waits for none that come later).
void processEvents();

// Lets events and timers run until `condition` holds (looked at after every pass of the
// event loop) and returns at once when it does. The timeout is a safety net for a
// condition that never comes (then false), never a time a test relies on.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 30000);

// Runs `action` once, at the first pass of the event loop in which `condition` holds, while
// the object lives: for acting as a user while the program runs an event loop of its own
// (a start-up waiting for "Continue", the pause of an animation).
class WhenTrue {
public:
    WhenTrue(std::function<bool()> condition, std::function<void()> action);
    ~WhenTrue();
    WhenTrue(const WhenTrue&) = delete;
    WhenTrue& operator=(const WhenTrue&) = delete;

private:
    std::unique_ptr<QTimer> timer_;
};

// Saves a picture of a window to a PNG file (for looking at it), once the window system
// has shown the window.
bool grab(const QString& name, const QString& pngPath);

// Texts cut off in a window as shown: every visible label, button, check box and option
// button whose text does not fit its control in its font, and every grid heading or cell
// wider than its column. A button whose caption wraps (synch::WrapButton) is measured as
// wrapped: every word within its width, the lines within its height. One line per text: "name: \"text\" needs W x H,
// has W x H".
QStringList clippedTexts(const QWidget* window);

} // namespace kit
