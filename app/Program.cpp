#include "app/Program.h"

#include "app/Calvorin_Pro.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryFile>

namespace app {
namespace {
QPointer<Calvorin_Pro>& mainWindowPointer()
{
    static QPointer<Calvorin_Pro> window;
    return window;
}
}  // namespace

StartOptions& startOptions()
{
    static StartOptions options;
    return options;
}

Calvorin_Pro* mainWindow() { return mainWindowPointer().data(); }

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
    auto* window = new Calvorin_Pro;
    window->setAttribute(Qt::WA_DeleteOnClose);
    mainWindowPointer() = window;
    window->show();
    return true;
}

void closeProgram()
{
    if (Calvorin_Pro* window = mainWindow()) {
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window;
    }
    mainWindowPointer() = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
}

int runProgram(int argc, char** argv, const StartOptions& options)
{
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Calvorin_Pro"));
    platform::ui::installWidgetUiHandlers();
    if (!startProgram(options))
        return 1;
    return application.exec();
}

}  // namespace app
