#include "app/Program.h"

#include "app/Calvorin_Pro.h"
#include "core/AppState.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/Application.h"
#include "platform/ui/WidgetDialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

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

// The last start-up was ended by File > Exit while it ran.
bool endedByExit = false;

} // namespace

Calvorin_Pro* mainWindow()
{
    return qobject_cast<Calvorin_Pro*>(forms::ownerWindow());
}

bool startProgram(const forms::StartOptions& options)
{
    forms::startOptions() = options;
    const QString folder = platform::App_Path();
    if (!forms::folderIsWritable(folder)) {
        platform::MsgBox(QStringLiteral("The program folder %1 cannot be written to, so I cannot continue. "
                                        "Please run the program from a folder where you may create files.")
                             .arg(folder),
            platform::vbCritical, QStringLiteral("Program folder not writable"));
        return false;
    }
    // A fresh run: the run flags and the menu display state start from their defaults.
    core::Run = {};
    core::Display = {};
    auto* window = new Calvorin_Pro;
    forms::setOwnerWindow(window);
    forms::beginStartup();
    bool loaded = false;
    try {
        loaded = window->MDIForm_Load();
    } catch (const std::exception& error) {
        // A start-up step failed in a way none of them foresaw: said, and the program ends
        // cleanly instead of aborting.
        platform::ui::reportStoppedHandler(error, QStringLiteral("The program could not start."));
    }
    endedByExit = forms::finishStartup();
    if (endedByExit) {
        // The user ended the program while it started: the exit path has run (settings
        // written, windows released); nothing of the start-up stays.
        forms::closeProgram();
        return false;
    }
    if (!loaded) {
        // The start-up ended the program: no exit path, nothing written.
        forms::closeProgram();
        return false;
    }
    return true;
}

int runProgram(int argc, char** argv, const forms::StartOptions& options)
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
        return endedByExit ? 0 : 1;
    return application.exec();
}

} // namespace app
