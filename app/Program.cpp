#include "app/Program.h"

#include "app/Calvorin_Pro.h"
#include "core/AppState.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/Application.h"
#include "platform/ui/WidgetDialogs.h"

namespace app {

Calvorin_Pro* mainWindow() { return qobject_cast<Calvorin_Pro*>(ownerWindow()); }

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
    setOwnerWindow(window);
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
        closeProgram();
        return false;
    }
    return true;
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
