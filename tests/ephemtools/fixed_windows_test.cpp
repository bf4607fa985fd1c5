// The four windows of the fixed-point, viewer and adjustment tools as shown: every text
// fits its control in the program's fonts; pictures on request.
#include "app/Forms.h"
#include "ephemtools/frmBatch.h"
#include "ephemtools/frmDisplay.h"
#include "ephemtools/frmViewASCII.h"
#include "ephemtools/mult_InputD.h"
#include "platform/ProgramFolder.h"
#include "tests/kit/Kit.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FixedWindows, TextsFitAndPicturesOnRequest)
{
    QTemporaryDir dir;
    platform::setProgramFolder(dir.path());
    kit::UiScript ui;
    ephemtools::openFixedDisplay(nullptr);
    ephemtools::openFixedBatch(nullptr);
    ephemtools::openViewASCII(nullptr);
    ephemtools::openAdjustEphems(nullptr, dir.filePath(QStringLiteral("mars1900l.eph")));
    kit::processEvents(50);
    const QString shots = qEnvironmentVariable("CALVORIN_SCREENSHOT_DIR");
    for (const char* name : { "frmDisplay", "frmBatch", "frmViewASCII", "mult_InputD" }) {
        const QString n = QString::fromLatin1(name);
        QWidget* w = kit::findWidget(n);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
        EXPECT_EQ(kit::clippedTexts(w), QStringList()) << name;
        if (!shots.isEmpty())
            EXPECT_TRUE(kit::grab(n, shots + QLatin1Char('/') + n + QStringLiteral(".png")));
    }
    app::unloadForm<ephemtools::frmDisplay>();
    app::unloadForm<ephemtools::frmBatch>();
    app::unloadForm<ephemtools::frmViewASCII>();
    app::unloadForm<ephemtools::mult_InputD>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (shots.isEmpty())
        GTEST_SKIP() << "set CALVORIN_SCREENSHOT_DIR to take the pictures";
}

}  // namespace
