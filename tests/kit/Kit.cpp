/*
 * Starts and closes the program inside the test process and lists its open windows. The
 * constructor puts a clock and a program folder in place before start-up, and the destructor
 * undoes both after closing. Both settings are global, so two Program objects should not overlap.
 */
#include "tests/kit/Kit.h"

#include "app/Calvorin_Pro.h"
#include "chartdata/ChartDataState.h"
#include "forms/ProgramRun.h"
#include "platform/ProgramFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace kit {

// ---------------------------------------------------------------- the program

Program::Program(const QString& programFolder, const forms::StartOptions& options, bool pressContinue)
{
    savedClock_ = chartdata::Clock.now;
    if (!chartdata::Clock.now)
        chartdata::Clock.now = &Program::fixedNow;
    platform::setProgramFolder(programFolder);
    // Presses the title window's button as a user would, once it offers "Continue".
    QTimer presser;
    presser.setInterval(5);
    QObject::connect(&presser, &QTimer::timeout, [pressContinue] {
        if (!pressContinue)
            return;
        // Looked up afresh on each tick, because start-up runs inside app::startProgram and the
        // title window may not exist yet or may be gone again.
        auto* title = findWidget(QStringLiteral("TitleScreen"));
        auto* button = title ? title->findChild<QAbstractButton*>(QStringLiteral("cmdOK")) : nullptr;
        if (button && button->text() == QLatin1String("Continue"))
            button->click();
    });
    presser.start();
    started_ = app::startProgram(options);
    presser.stop();
    processEvents();
}

Program::~Program()
{
    // The windows close and pending events run while the folder and clock are still set, so
    // closing code sees the same surroundings as start-up.
    forms::closeProgram();
    processEvents();
    platform::setProgramFolder(QString());
    chartdata::Clock.now = savedClock_;
}

QDateTime Program::fixedNow()
{
    return QDateTime(QDate(2024, 3, 5), QTime(15, 7, 42));
}

Calvorin_Pro* Program::mainWindow() const
{
    return app::mainWindow();
}

QList<QWidget*> shownWindows()
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || isUnloaded(w) || w == forms::ownerWindow())
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::Drawer)
            continue;
        out << w;
    }
    return out;
}

} // namespace kit
