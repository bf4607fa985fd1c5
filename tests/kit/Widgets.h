#pragma once
// The widget part of the test kit: finds the windows, controls and menu items a test has
// made by the names they carry (their Qt objectName), reads them, acts on them as a user
// would, waits for the event loop, takes pictures and finds texts cut off. It starts no
// program: it links the widget layer (platform/ui) and Qt Widgets, never the program's
// libraries, so a test of the widget layer links it alone; tests that start the whole
// program add kit::Program (Kit.h, which includes this header).
//
//   platform::ui::FlexGrid grid;                // a control made by the test
//   grid.setObjectName("grdPositions");
//   EXPECT_EQ(kit::gridCell("grdPositions", 1, 2), "...");
//   EXPECT_TRUE(kit::clippedTexts(&window).isEmpty());
//
// Windows are made offscreen (QT_QPA_PLATFORM=offscreen) by the test main (kit_main.cpp).
#include "tests/kit/ProgramFolder.h"
#include "tests/kit/UiScript.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>

class QAction;
class QObject;
class QTimer;
class QWidget;

namespace kit {

// True for a window the program has unloaded (forms::unloadForm: hidden, waiting to be
// deleted) or a control in one.
bool isUnloaded(const QObject* object);

// Finding windows, controls and menu items by name (nullptr when absent). A window the
// program has unloaded (forms::unloadForm, waiting for deletion) is not found any more,
// nor are its controls and menu items.
QWidget* findWidget(const QString& name);
template <class T> T* find(const QString& name)
{
    return qobject_cast<T*>(findWidget(name));
}
QAction* findAction(const QString& name);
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
// True when the shared printer has its default scale (twips from the corner of the
// printable area), as after every document: a print leaves no scale behind.
bool printerScaleIsDefault();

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
