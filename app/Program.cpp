#include "app/Program.h"

#include "app/Calvorin_Pro.h"
#include "app/Forms.h"
#include "core/AppState.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/Application.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryFile>
#include <QThread>

namespace app {
namespace {
QPointer<Calvorin_Pro>& mainWindowPointer()
{
    static QPointer<Calvorin_Pro> window;
    return window;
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
}  // namespace

StartOptions& startOptions()
{
    static StartOptions options;
    return options;
}

Calvorin_Pro* mainWindow() { return mainWindowPointer().data(); }

QWidget* ownerWindow() { return mainWindowPointer().data(); }

void releaseWindow(QWidget* window)
{
    if (!window)
        return;
    window->hide();
    window->setProperty("calvorinUnloaded", true);
    window->deleteLater();
}

bool folderIsWritable(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.writetest-XXXXXX"));
    return probe.open();
}

bool startProgram(const StartOptions& options)
{
    startOptions() = options;
    const QString folder = platform::App_Path();
    if (!folderIsWritable(folder)) {
        platform::MsgBox(QStringLiteral("The program folder %1 cannot be written to, so I cannot continue. "
                                        "Please run the program from a folder where you may create files.")
                             .arg(folder),
                         platform::vbCritical, QStringLiteral("Program folder not writable"));
        return false;
    }
    // A fresh run: the run flags and the menu display state start from their defaults.
    Run = {};
    Display = {};
    auto* window = new Calvorin_Pro;
    mainWindowPointer() = window;
    bool loaded = false;
    try {
        loaded = window->MDIForm_Load();
    } catch (const std::exception& error) {
        // A start-up step failed in a way none of them foresaw: said, and the program ends
        // cleanly instead of aborting.
        platform::ui::reportStoppedHandler(error, QStringLiteral("The program could not start."));
    }
    if (!loaded) {
        // The start-up ended the program: no exit path, nothing written.
        mainWindowPointer() = nullptr;
        delete window;
        dropAllWindows();
        return false;
    }
    return true;
}

void closeProgram()
{
    if (Calvorin_Pro* window = mainWindow()) {
        mainWindowPointer() = nullptr;
        delete window;
    }
    mainWindowPointer() = nullptr;
    dropAllWindows();
}

void endProgram()
{
    if (Calvorin_Pro* window = mainWindow()) {
        mainWindowPointer() = nullptr;
        releaseWindow(window);
    }
    dropAllWindows();
    // Only a running event loop is told to end: told with none running, Qt would make
    // every later event loop of the process return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

int runProgram(int argc, char** argv, const StartOptions& options)
{
    platform::ui::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("Calvorin_Pro"));
    platform::ui::installWidgetUiHandlers();
    if (!startProgram(options))
        return 1;
    return application.exec();
}

}  // namespace app
