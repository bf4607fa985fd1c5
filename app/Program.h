#pragma once
// Starting and ending the program as a whole. The two executables and the test kit go
// through here; the program folder is the executable's folder unless a test set another.
#include <QString>

class Calvorin_Pro;

namespace app {

struct StartOptions {
    bool forceDayMonthOrder = false;  // EuroCalvorin_Pro: day-month whatever datestyle.key says
};

// The options of the run in progress.
StartOptions& startOptions();

// The main window of the run, or nullptr before start-up and after the end.
Calvorin_Pro* mainWindow();

// Creates and shows the main window and runs the start-up. Returns false when the
// start-up ended the program (an unusable program folder, a missing required file: the
// message has then been shown and nothing has been written), or when the user ended it
// with File > Exit while it ran (the exit path has then run).
bool startProgram(const StartOptions& options);

// Closes every window of the run and forgets the main window, without the exit path
// (tests use it between runs).
void closeProgram();

// Ends the program after the exit path: releases the main window, closes every window
// at once without their unload handlers, and leaves the event loop; during the start-up,
// the start-up stops and startProgram reports the end.
void endProgram();

// True once the exit path has run during the start-up in progress: its remaining steps
// are not taken.
bool exitRequestedDuringStartup();

// The whole program: QApplication, real dialogs, start-up, event loop.
int runProgram(int argc, char** argv, const StartOptions& options);

// True when files can be created in the folder.
bool folderIsWritable(const QString& folder);

}  // namespace app
