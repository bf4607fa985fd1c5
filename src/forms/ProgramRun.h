#pragma once
// The run of the program as the windows below the shell see it: the options it started
// with, the main window as the owner of every other window, and its end. The shell
// creates the main window (app::startProgram) and registers it here; the subsystems'
// windows only ever see it as a QWidget.
#include <QString>

class QWidget;

namespace forms {

struct StartOptions {
    bool forceDayMonthOrder = false; // EuroCalvorin_Pro: day-month whatever datestyle.key says
};

// The options of the run in progress.
StartOptions& startOptions();

// The main window as the owner of every other window (nullptr before start-up and after
// the end).
QWidget* ownerWindow();

// Registers the run's main window (the shell, once it has created it; nullptr forgets it).
void setOwnerWindow(QWidget* window);

// Hides a window, marks it as unloaded (the test kit no longer finds it by name) and
// deletes it once control returns to the event loop.
void releaseWindow(QWidget* window);

// Deletes at once the windows released since control last returned to the event loop,
// except `running` and the windows within it (their handlers are on the stack; nothing
// when `running` is gone). A long
// job inside one handler calls it between its steps, so that windows unloaded and shown
// afresh at every step do not pile up until the job ends.
void deleteReleasedWindows(const QWidget* running);

// Closes every window of the run and forgets the main window, without the exit path
// (tests use it between runs; the start-up uses it when it ended the program).
void closeProgram();

// Ends the program after the exit path: releases the main window, closes every window
// at once without their unload handlers, and leaves the event loop; during the start-up,
// the start-up stops at its next step and reports the end.
void endProgram();

// The start-up in progress, marked by the shell around it: it yields to the event loop
// once the main window shows, so File > Exit can come before any event loop runs that it
// could leave. finishStartup ends the mark and tells whether the exit path ran meanwhile;
// exitRequestedDuringStartup tells the start-up's steps so.
void beginStartup();
bool finishStartup();
bool exitRequestedDuringStartup();

// True when files can be created in the folder.
bool folderIsWritable(const QString& folder);

} // namespace forms
