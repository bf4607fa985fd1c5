// main() of the test programs that make windows: one application object for the whole run
// (the program's own, which reports errors thrown out of event handlers), offscreen unless
// the caller chose a platform (QT_QPA_PLATFORM), then GoogleTest.
#include "platform/ui/Application.h"
#include "tests/kit/UiScript.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::ui::Application application(argc, argv);
    // Every script starts with no error noted as shown, so its first one is reported.
    kit::UiScript::onStart = &platform::ui::Application::resetErrorReports;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
