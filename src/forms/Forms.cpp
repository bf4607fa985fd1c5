#include "forms/Forms.h"

#include "platform/UiServices.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace forms {
namespace {

// Set on a window once it has been owned.
constexpr const char* OwnedProperty = "calvorinOwned";
// Set on a window centred over the window that raised it (a progress window).
constexpr const char* CentredProperty = "calvorinCentredOver";

// True for a window placed over the window that raised it: a dialog the program shows
// unowned (a message box, a file dialog), or a window centred over its raiser.
bool placedOverItsRaiser(const QWidget* window)
{
    return (qobject_cast<const QDialog*>(window) && !window->property(OwnedProperty).toBool())
        || window->property(CentredProperty).toBool();
}

// Moves an owned window whose title bar would not stand below the main window's menu bar
// (a window placed at the top-left corner of the screen, or one placed at a fixed place
// of the screen above a main window that stands lower) just below the bar, shortened when
// the screen has no room for it there. A window placed over the window that raised it is
// moved only where it overlaps the bar's columns: beside the main window (the main window
// at one side of the screen, the raiser at the other) it stays over its raiser.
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
    if (placedOverItsRaiser(window) && (frame.right() < menuBar.left() || frame.left() > menuBar.right()))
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

// The window a dialog or progress window is centred over: the window that raised it (a
// dialog's parent; for a progress window the window of the run in progress, else the
// window the user is in), else the main window.
const QWidget* raiserOf(const QWidget* window, bool progressWindow)
{
    const auto usable = [window](const QWidget* w) {
        return w && w != window && w->isVisible() && !w->isMinimized() && w->windowType() != Qt::Popup
            && w->windowType() != Qt::ToolTip;
    };
    if (progressWindow) {
        const auto* run = qobject_cast<const QWidget*>(platform::dialogsOver());
        if (run && usable(run->window()))
            return run->window();
        if (const QWidget* active = QApplication::activeWindow(); usable(active))
            return active;
    }
    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (usable(parent))
        return parent;
    const QWidget* main = ownerWindow();
    return usable(main) ? main : nullptr;
}

// Places a window about to be mapped with its frame centred over `over`, on the screen and
// below the main menu bar. A window not created yet is placed by its frame; one whose
// native window exists already (a dialog as it is shown) by its client area, within the
// frame it will get: its native window was made for a place of its client area, and a
// frame's place set now would put the client area there, the frame a title bar higher.
void centreOver(QWidget* window, const QWidget* over)
{
    window->setProperty(CentredProperty, over != nullptr);
    if (over) {
        const QRect frame = platform::ui::centredOver(window, over);
        if (window->testAttribute(Qt::WA_WState_Created))
            window->setGeometry(frame.marginsRemoved(platform::ui::windowFrame(window)));
        else
            platform::ui::setFrameGeometry(window, frame);
    }
    keepInView(window);
}

// Places an unowned dialog once its own show handlers have run (its final size is known
// only then: a message box sizes itself there, and Qt centres a dialog there with a frame
// it guesses) and before the window system maps it, which is when the dialog's native
// window receives its Show event. A dialog the program placed before showing it keeps that
// place; any other is centred over the window that raised it. Both are then kept in view,
// once more after the window manager has framed them.
class PlaceBeforeMapping : public QObject {
public:
    PlaceBeforeMapping(QWidget* dialog, QWindow* handle, bool placedByProgram)
        : QObject(dialog)
        , dialog_(dialog)
        , handle_(handle)
        , placedByProgram_(placedByProgram)
    {
        setObjectName(QStringLiteral("calvorinPlaceBeforeMapping"));
        handle->installEventFilter(this);
    }
    // True while a place waits for the dialog's mapping (a dialog shown again before).
    static bool pending(const QWidget* dialog)
    {
        return dialog->findChild<PlaceBeforeMapping*>(
                   QStringLiteral("calvorinPlaceBeforeMapping"), Qt::FindDirectChildrenOnly)
            != nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != handle_ || event->type() != QEvent::Show)
            return false;
        handle_->removeEventFilter(this);
        setObjectName(QString());
        if (dialog_) {
            if (!placedByProgram_) {
                centreOver(dialog_, raiserOf(dialog_, false));
                // As Qt does after centring a dialog: not a place of the program's, so the
                // dialog is centred afresh should it be shown again.
                dialog_->setAttribute(Qt::WA_Moved, false);
            }
            keepShownWindowInView(dialog_);
        }
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> dialog_;
    QPointer<QWindow> handle_;
    bool placedByProgram_;
};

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

// Opens the dialogs the program shows without owning them (message boxes, file, input,
// colour and printer dialogs) centred over the window that raised them, on the screen and
// below the main menu bar: centred over a window just below the bar (the progress bar of a
// cancelled run), a message would cover the bar. Kept in view on the dialog's Show event
// alone, a dialog was moved before Qt centred it, and Qt then left it where it was moved:
// at the screen's left edge under the menu bar.
class KeepDialogsInView : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow() && !dialog->property(OwnedProperty).toBool() && ownerWindow()
                && dialog != ownerWindow()) {
                // Read before the dialog's own show handler, which centres it by Qt's rule
                // when the program has not placed it.
                const bool placedByProgram = dialog->testAttribute(Qt::WA_Moved);
                QWindow* handle = dialog->windowHandle();
                if (!handle)
                    keepShownWindowInView(dialog);
                else if (!PlaceBeforeMapping::pending(dialog))
                    new PlaceBeforeMapping(dialog, handle, placedByProgram);
            }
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

void showCentred(QWidget* window)
{
    if (!window || !window->isWindow())
        return;
    if (!window->isVisible()) {
        if (!window->testAttribute(Qt::WA_Resized))
            window->adjustSize();
        centreOver(window, raiserOf(window, true));
    }
    window->show();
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
