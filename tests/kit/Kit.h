#pragma once
// The test kit: runs the whole program in-process on a temporary program folder and
// drives its real windows the way a user would, by the names the windows and controls
// carry (their Qt objectName).
//
//   kit::ProgramFolder folder;             // temporary copy of the shipped program folder
//   kit::UiScript ui;                      // records every message box, answers by script
//   ui.answerMessages({platform::vbYes});
//   kit::Program program(folder.path());   // start-up, as from the executable ("Continue" pressed)
//   kit::typeInto("txtBirthHour", "10");   // focus, select all, type key by key
//   kit::click("cmdOK");
//   EXPECT_EQ(kit::gridCell("grdPositions", 1, 2), "...");
//   kit::trigger("mnuFileExit");           // a menu item by its name
//   EXPECT_EQ(ui.messages().front().title, "...");
//
// Dialogs: answerFileDialog(path) answers the next file dialog, cancelDialog() cancels the
// next one, answerColor(bgr) the next colour dialog, answerPrinter() accepts the next
// printer dialog. Unanswered message boxes take their first button; unanswered input
// boxes and dialogs are cancelled. Printed pages go to the PDF named by setPrinterPdf().
//
// Windows are made offscreen (QT_QPA_PLATFORM=offscreen) by the test main.
//
// This is the program part of the kit (it links the whole program); the finding, reading
// and acting helpers are its widget part, Widgets.h, which links no program library. Tests
// that start no window use ProgramFolder.h and UiScript.h alone, which link Qt Core only.
#include "app/Program.h"
#include "tests/kit/ProgramFolder.h"
#include "tests/kit/UiScript.h"
#include "tests/kit/Widgets.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class QWidget;
class Calvorin_Pro;

namespace kit {

// The whole program started in-process on a program folder; closed when the object goes.
// The title window's "Continue" is pressed as soon as start-up offers it (pressContinue).
class Program {
public:
    explicit Program(const QString& programFolder, const forms::StartOptions& options = {}, bool pressContinue = true);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    bool started() const { return started_; }
    Calvorin_Pro* mainWindow() const;

    // The present moment of every program a test starts, so that the start-up chart (and
    // everything drawn from it) is the same on every run; a test that set its own clock
    // before starting keeps it.
    static QDateTime fixedNow();

private:
    bool started_ = false;
    std::function<QDateTime()> savedClock_;
};

// The program's windows shown now, the main window, unloaded windows and popups left out.
QList<QWidget*> shownWindows();

} // namespace kit
