#pragma once
// Starting the program as a whole. The two executables and the test kit go through here;
// the program folder is the executable's folder unless a test set another. The run's
// options, the owner window and the end live below the subsystems
// (forms/Program.h).
#include "forms/ProgramRun.h"

class Calvorin_Pro;

namespace app {

// The main window of the run, or nullptr before start-up and after the end.
Calvorin_Pro* mainWindow();

// Creates and shows the main window and runs the start-up. Returns false when the
// start-up ended the program (an unusable program folder, a missing required file: the
// message has then been shown and nothing has been written), or when the user ended it
// with File > Exit while it ran (the exit path has then run).
bool startProgram(const forms::StartOptions& options);

// The whole program: QApplication, real dialogs, start-up, event loop.
int runProgram(int argc, char** argv, const forms::StartOptions& options);

} // namespace app
