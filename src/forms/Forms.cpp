#include "forms/Forms.h"

#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace forms {
namespace {

// Moves an owned window whose title bar would not stand below the main window's menu bar
// (a window placed at the top-left corner of the screen, or one placed at a fixed place
// of the screen above a main window that stands lower) just below the bar, shortened when
// the screen has no room for it there.
void keepBelowMainMenuBar(QWidget* window)
{
    const QWidget* main = ownerWindow();
    if (!main || main == window || !main->isVisible()
        || window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QMenuBar* bar = main->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar || !bar->isVisible())
        return;
    const QRect menuBar(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    // The frame may not be round the window yet: a window placed by its frame stands at
    // its frame's corner meanwhile, any other at its client area's.
    const QMargins m = platform::ui::windowFrame(window);
    const bool byFrame = platform::ui::awaitsFrame(window);
    QRect client = byFrame ? platform::ui::frameRect(window).marginsRemoved(m) : window->geometry();
    const QRect frame = client.marginsAdded(m);
    if (frame.top() > menuBar.bottom())
        return;
    client.translate(0, menuBar.bottom() + 1 - frame.top());
    if (const QScreen* screen = window->screen()) {
        const int bottom = screen->availableGeometry().bottom() - m.bottom();
        if (client.bottom() > bottom)
            client.setBottom(std::max(bottom, client.top() + window->minimumHeight() - 1));
    }
    if (byFrame)
        platform::ui::setFrameGeometry(window, client.marginsAdded(m));
    else
        window->setGeometry(client);
}

void keepInView(QWidget* window)
{
    platform::ui::keepWithinScreen(window);
    keepBelowMainMenuBar(window);
}

// Keeps a window just shown on the screen and below the main menu bar: once now (before
// the window system maps it, with the frame it will get) and once more after the window's
// own show handlers have run, which may have placed it anew.
void keepShownWindowInView(QWidget* window)
{
    keepInView(window);
    QTimer::singleShot(0, window, [shown = QPointer<QWidget>(window)] {
        if (!shown || !shown->isVisible())
            return;
        // A place set before the window manager has framed the window is taken for its
        // client area; measured once framed, it is the frame's. A window the program
        // placed after showing it (a database window placed beside the main window's
        // corner) may have been framed round that place, its title bar over the menu bar;
        // framed, it stands at its place (waitUntilFramed) and is checked there.
        platform::ui::waitUntilFramed(shown);
        if (shown && shown->isVisible())
            keepInView(shown);
    });
}

// Keeps an owned window in view each time the program shows it.
class KeepOnScreen : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType())
            keepShownWindowInView(static_cast<QWidget*>(watched));
        return false;
    }
};

KeepOnScreen& keepOnScreen()
{
    static KeepOnScreen filter;
    return filter;
}

// Set on a window once it has been owned.
constexpr const char* OwnedProperty = "calvorinOwned";

// Keeps the dialogs the program shows without owning them (message boxes, file, input,
// colour and printer dialogs) on the screen and below the main menu bar: Qt centres such a
// dialog over the active window, which put a message over the bar when that window stood
// just below it (the progress bar of a cancelled run).
class KeepDialogsInView : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow() && !dialog->property(OwnedProperty).toBool() && ownerWindow()
                && dialog != ownerWindow())
                keepShownWindowInView(dialog);
        }
        return false;
    }
};

} // namespace

void keepDialogsInView(bool on)
{
    static KeepDialogsInView filter;
    if (!qApp)
        return;
    qApp->removeEventFilter(&filter);
    if (on)
        qApp->installEventFilter(&filter);
}

void ownWindow(QWidget* window)
{
    if (!window || !window->isWindow() || !window->parentWidget())
        return;
    window->removeEventFilter(&keepOnScreen());
    window->installEventFilter(&keepOnScreen());
    if (window->isVisible()) {
        // Shown while it loaded, before it was owned.
        keepShownWindowInView(window);
    } else if (window->windowType() == Qt::Dialog && !qobject_cast<QDialog*>(window)
        && window->testAttribute(Qt::WA_Moved) && !window->property(OwnedProperty).toBool()) {
        // A window made owned (OwnedWindowFlags) and placed while it loaded: the first time
        // it is owned, its place counts as its frame's (move() places the frame where a
        // placement of the client area put the window).
        window->move(window->pos());
    }
    window->setProperty(OwnedProperty, true);
}

} // namespace forms
