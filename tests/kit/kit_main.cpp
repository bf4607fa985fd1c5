// main() of the test programs that make windows: one application object for the whole run
// (the program's own, which reports errors thrown out of event handlers), offscreen unless
// the caller chose a platform (QT_QPA_PLATFORM), then GoogleTest. Listing the tests (CTest
// does so with the caller's environment, before it gives each test its own home) makes no
// application, so that it reads nothing from that home.
#include "platform/ui/Application.h"
#include "tests/kit/UiScript.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::ui::Application application(argc, argv);
    // Every script starts with no error noted as shown, so its first one is reported.
    kit::UiScript::onStart = &platform::ui::Application::resetErrorReports;
    return RUN_ALL_TESTS();
}
