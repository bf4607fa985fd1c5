// Starts the program through the test kit from outside the project and checks that the
// main window is there.
#include "tests/kit/Kit.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    kit::ProgramFolder folder;
    kit::Program program(folder.path());
    if (!program.started() || !kit::findWidget("Calvorin_Pro")) {
        std::puts("consumer_check: the program did not start");
        return 1;
    }
    std::puts("consumer_check: started");
    return 0;
}
