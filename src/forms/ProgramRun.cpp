#include "forms/ProgramRun.h"

#include "forms/Forms.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryFile>
#include <QThread>
#include <QWidget>
#include <utility>

namespace forms {
namespace {
QPointer<QWidget>& mainWindowPointer()
{
    static QPointer<QWidget> window;
    return window;
}

struct StartupRun {
    bool running = false;
    bool exitRequested = false;
};
StartupRun& startupRun()
{
    static StartupRun run;
    return run;
}

// Closes every top-level window of the run at once, running no close handler.
void dropAllWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->property("calvorinUnloaded").toBool())
            continue;
        releaseWindow(w);
    }
}
} // namespace

StartOptions& startOptions()
{
    static StartOptions options;
    return options;
}

QWidget* ownerWindow()
{
    return mainWindowPointer().data();
}

void setOwnerWindow(QWidget* window)
{
    mainWindowPointer() = window;
    keepDialogsInView(window != nullptr);
}

namespace {
// Windows released and not yet deleted (a deleted one reads null).
QList<QPointer<QWidget>>& releasedWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}
} // namespace

void releaseWindow(QWidget* window)
{
    if (!window)
        return;
    window->hide();
    window->setProperty("calvorinUnloaded", true);
    window->deleteLater();
    auto& released = releasedWindows();
    released.removeAll(nullptr);
    released << window;
}

void deleteReleasedWindows(const QWidget* running)
{
    if (!running)
        return;
    const auto within = [running](const QWidget* w) {
        for (; w; w = w->parentWidget())
            if (w == running)
                return true;
        return false;
    };
    QList<QPointer<QWidget>> kept;
    for (const QPointer<QWidget>& w : std::exchange(releasedWindows(), {})) {
        if (w && within(w))
            kept << w;
        else if (w)
            QCoreApplication::sendPostedEvents(w, QEvent::DeferredDelete);
    }
    releasedWindows() += kept;
}

bool folderIsWritable(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.writetest-XXXXXX"));
    return probe.open();
}

void closeProgram()
{
    if (QWidget* window = ownerWindow()) {
        mainWindowPointer() = nullptr;
        delete window;
    }
    mainWindowPointer() = nullptr;
    dropAllWindows();
}

void endProgram()
{
    if (QWidget* window = ownerWindow()) {
        mainWindowPointer() = nullptr;
        releaseWindow(window);
    }
    dropAllWindows();
    // During the start-up no event loop of the program runs yet (the start-up yields from
    // within its steps): the program ends when the start-up returns, which it does at its
    // next step.
    if (startupRun().running)
        startupRun().exitRequested = true;
    // Only a running event loop is told to end: told with none running, Qt would make
    // every later event loop of the process return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void beginStartup()
{
    startupRun() = { true, false };
}

bool finishStartup()
{
    const bool exited = startupRun().exitRequested;
    startupRun() = {};
    return exited;
}

bool exitRequestedDuringStartup()
{
    return startupRun().running && startupRun().exitRequested;
}

} // namespace forms
