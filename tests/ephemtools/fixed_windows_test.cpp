// The four windows of the fixed-point, viewer and adjustment tools reached the only way a
// user reaches them: the main window's hidden "Open EphemsMidpoint", then the workshop's
// menu items; each is shown, owned by the workshop window, freshly loaded when opened
// again, and every text fits its control in the program's fonts; pictures on request
// (tests/kit/Pictures.h).
#include "core/AppState.h"
#include "ephemtools/EphemsMidpoint.h"
#include "ephemtools/frmBatch.h"
#include "ephemtools/frmDisplay.h"
#include "ephemtools/frmViewASCII.h"
#include "ephemtools/mult_InputD.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "forms/Forms.h"
#include "platform/TextFile.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>
#include <utility>

namespace {

using namespace ephemtools;
using namespace ephemtoolscalc;

class FixedWindows : public ::testing::Test {
protected:
    void TearDown() override
    {
        forms::unloadForm<EphemsMidpoint>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Workshop = saved_;
    }
    // A set of text day files to adjust.
    void writeMarsSet()
    {
        QDir(folder_.path()).mkpath(QStringLiteral("ASCII_ephems"));
        for (const char* suffix : { "l", "d", "h", "lat" })
            platform::writeFileWhole(
                folder_.file(QStringLiteral("ASCII_ephems/mars1900%1.eph").arg(QLatin1String(suffix))),
                QByteArray("1.0000\r\n").repeated(54788));
    }
    static QList<QWidget*> fourWindows()
    {
        return { forms::loadedForm<frmDisplay>(), forms::loadedForm<frmBatch>(), forms::loadedForm<frmViewASCII>(),
            forms::loadedForm<mult_InputD>() };
    }
    WorkshopState saved_ = Workshop;
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    kit::Program program_ { folder_.path() };
};

TEST_F(FixedWindows, AllFourAreReachedThroughTheWorkshopAndTheirTextsFit)
{
    ASSERT_TRUE(program_.started()) << ui_.messageLog().toStdString();
    ui_.clear();
    writeMarsSet();

    kit::trigger(QStringLiteral("mnuAdvancedOpenEphemsMidpoint"));
    EphemsMidpoint* workshop = forms::loadedForm<EphemsMidpoint>();
    ASSERT_NE(workshop, nullptr);

    kit::trigger(QStringLiteral("mnuCreateFixed"));
    kit::trigger(QStringLiteral("mnuBatchFixed"));
    kit::trigger(QStringLiteral("mnuCompareASCIIEphemFiles"));
    // "Adjust ephems" asks for one file of the set first; a cancel opens nothing.
    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuAdjustEphems"));
    EXPECT_EQ(forms::loadedForm<mult_InputD>(), nullptr);
    ui_.answerFileDialog(folder_.file(QStringLiteral("ASCII_ephems/mars1900d.eph")));
    kit::trigger(QStringLiteral("mnuAdjustEphems"));
    ASSERT_NE(forms::loadedForm<mult_InputD>(), nullptr);
    EXPECT_EQ(forms::loadedForm<mult_InputD>()->Label3->text(), QStringLiteral("File loaded = mars1900"));
    kit::processEvents();

    for (QWidget* w : fourWindows()) {
        ASSERT_NE(w, nullptr);
        const QString name = w->objectName();
        EXPECT_TRUE(w->isVisible()) << name.toStdString();
        EXPECT_EQ(w->parentWidget(), workshop) << name.toStdString();
        EXPECT_EQ(kit::findWidget(name), w) << name.toStdString();
        EXPECT_EQ(kit::clippedTexts(w), QStringList()) << name.toStdString();
    }

    // Opening the viewer again unloads the open one and shows a fresh one.
    frmViewASCII* first = forms::loadedForm<frmViewASCII>();
    first->Start.setDate(5, 5, 1950);
    kit::trigger(QStringLiteral("mnuCompareASCIIEphemFiles"));
    frmViewASCII* second = forms::loadedForm<frmViewASCII>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Start.date(), QDate(1900, 1, 1));
}

// The two fixed-point windows share one remembered place: opened one after
// the other, in either order, the second stands beside the first, both on the screen (on a
// screen too small for both side by side, at least not at the first one's place). CTest
// runs it also on a 1920 x 1080 screen.
TEST_F(FixedWindows, TheSecondFixedPointWindowOpensBesideTheFirst)
{
    ASSERT_TRUE(program_.started()) << ui_.messageLog().toStdString();
    kit::trigger(QStringLiteral("mnuAdvancedOpenEphemsMidpoint"));
    for (const auto& [first, second] :
        { std::pair { "mnuCreateFixed", "mnuBatchFixed" }, std::pair { "mnuBatchFixed", "mnuCreateFixed" } }) {
        forms::unloadForm<frmDisplay>();
        forms::unloadForm<frmBatch>();
        kit::trigger(QLatin1String(first));
        kit::trigger(QLatin1String(second));
        kit::processEvents();
        const QWidget* display = forms::loadedForm<frmDisplay>();
        const QWidget* batch = forms::loadedForm<frmBatch>();
        ASSERT_TRUE(display && batch);
        const QRect a = display->frameGeometry(), b = batch->frameGeometry();
        const QRect area = display->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(a) && area.contains(b)) << first << " then " << second;
        EXPECT_NE(a.topLeft(), b.topLeft()) << first << " then " << second;
        if (a.width() + b.width() > area.width())
            continue;
        EXPECT_FALSE(a.intersects(b)) << first << " then " << second << ": (" << a.x() << ", " << a.y() << ") "
                                      << a.width() << " x " << a.height() << " and (" << b.x() << ", " << b.y() << ") "
                                      << b.width() << " x " << b.height();
    }
}

using FixedWindowsPictures = kit::PictureTest<FixedWindows>;

TEST_F(FixedWindowsPictures, OnRequest)
{
    ASSERT_TRUE(program_.started()) << ui_.messageLog().toStdString();
    writeMarsSet();
    kit::trigger(QStringLiteral("mnuAdvancedOpenEphemsMidpoint"));
    for (const char* item : { "mnuCreateFixed", "mnuBatchFixed", "mnuCompareASCIIEphemFiles" })
        kit::trigger(QLatin1String(item));
    ui_.answerFileDialog(folder_.file(QStringLiteral("ASCII_ephems/mars1900d.eph")));
    kit::trigger(QStringLiteral("mnuAdjustEphems"));
    for (QWidget* w : fourWindows()) {
        ASSERT_NE(w, nullptr);
        const QString name = w->objectName();
        EXPECT_TRUE(kit::grab(name, kit::pictureFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
}

} // namespace
