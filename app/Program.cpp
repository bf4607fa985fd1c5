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

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {
namespace {
QPointer<Calvorin_Pro>& mainWindowPointer()
{
    static QPointer<Calvorin_Pro> window;
    return window;
}

// The start-up in progress, and whether the exit path ran during it: the start-up yields
// to the event loop once the main window shows, so File > Exit can come before any event
// loop runs that it could leave.
struct StartupRun {
    bool running = false;
    bool exitRequested = false;
    bool endedByExit = false; // the last start-up was ended so
};
StartupRun& startupRun()
{
    static StartupRun run;
    return run;
}

// While the application object connects to the window system. Qt ends the program with a
// fatal message when it cannot (no display, or one not yet accepting connections): that
// is a failure to start, said on the error output with a failure status, not a crash
// (an abort with a core dump, as it was).
QtMessageHandler qtMessages = nullptr;
const char* programName = "Calvorin_Pro";

void windowSystemMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (qtMessages)
        qtMessages(type, context, text);
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s cannot start: no window system could be reached (DISPLAY is \"%s\").\n", programName,
            qEnvironmentVariable("DISPLAY").toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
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
    startupRun() = {true, false, false};
    bool loaded = false;
    try {
        loaded = window->MDIForm_Load();
    } catch (const std::exception& error) {
        // A start-up step failed in a way none of them foresaw: said, and the program ends
        // cleanly instead of aborting.
        platform::ui::reportStoppedHandler(error, QStringLiteral("The program could not start."));
    }
    const bool exited = startupRun().exitRequested;
    startupRun() = {false, false, exited};
    if (exited) {
        // The user ended the program while it started: the exit path has run (settings
        // written, windows released); nothing of the start-up stays.
        mainWindowPointer() = nullptr;
        dropAllWindows();
        return false;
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

bool exitRequestedDuringStartup()
{
    return startupRun().running && startupRun().exitRequested;
}

int runProgram(int argc, char** argv, const StartOptions& options)
{
    if (argc > 0 && argv[0] && *argv[0]) {
        const char* slash = std::strrchr(argv[0], '/');
        programName = slash ? slash + 1 : argv[0];
    }
    qtMessages = qInstallMessageHandler(windowSystemMessage);
    platform::ui::Application application(argc, argv);
    qInstallMessageHandler(qtMessages);
    application.setApplicationName(QStringLiteral("Calvorin_Pro"));
    platform::ui::installWidgetUiHandlers();
    if (!startProgram(options))
        return startupRun().endedByExit ? 0 : 1;
    return application.exec();
}

}  // namespace app
