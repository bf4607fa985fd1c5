// main() of every test program: one application object for the whole run (the program's
// own, which reports errors thrown out of event handlers), offscreen unless the caller
// chose a platform (QT_QPA_PLATFORM), then GoogleTest.
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::ui::Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
