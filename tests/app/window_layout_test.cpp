// Every window of the program as a user opens it: each text fits its control in the
// fonts we ship (DejaVu Sans and the glyph font). With CALVORIN_SCREENSHOTS naming a folder
// each window is also saved there as a PNG, for a person to look at (run under a real
// display, e.g. xvfb-run with QT_QPA_PLATFORM=xcb, and QT_SCALE_FACTOR=2 for scale 2).
#include "app/Calvorin_Pro.h"
#include "core/AppState.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class WindowLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shots_ = kit::pictureFolder();
        if (!shots_.isEmpty())
            QDir().mkpath(shots_);
        program_ = std::make_unique<kit::Program>(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        kit::processEvents();
    }
    void TearDown() override { program_.reset(); }

    // Checks the named window and saves its picture when pictures are asked for.
    void look(const QString& name)
    {
        QWidget* w = kit::findWidget(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        ASSERT_TRUE(w->isVisible()) << name.toStdString();
        kit::processEvents();
        const QStringList clipped = kit::clippedTexts(w);
        EXPECT_TRUE(clipped.isEmpty()) << name.toStdString() << ":\n" << clipped.join('\n').toStdString();
        if (!shots_.isEmpty())
            w->window()->grab().save(shots_ + u'/' + name + QStringLiteral(".png"), "PNG");
    }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::unique_ptr<kit::Program> program_;
    QString shots_;
};

TEST_F(WindowLayoutTest, DataEntryAndWheels)
{
    look(QStringLiteral("InputD"));
    look(QStringLiteral("Wheels"));
    if (!shots_.isEmpty())
        program_->mainWindow()->grab().save(shots_ + QStringLiteral("/Calvorin_Pro.png"), "PNG");
    kit::trigger(QStringLiteral("mnuWheels_2SingleNatal"));
    look(QStringLiteral("Wheels_2"));
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal_houses"));
    look(QStringLiteral("wheels_small_geo_houses"));
}

// The child windows of the main window's work area (the wheel at its left, the data-entry
// window at its right) stay within reach when the main window shrinks: the work area
// scrolls over all of them. Started on a screen of 1366 x 768 or more, everything fits and
// no scroll bar shows. (Also run on screens of 1920 x 1080 and 1366 x 768.)
TEST_F(WindowLayoutTest, ChildWindowsStayReachableWhenTheMainWindowShrinks)
{
    Calvorin_Pro* main = program_->mainWindow();
    QMdiArea* area = main->mdiArea();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    const auto frameOf = [](const char* name) {
        QWidget* w = kit::findWidget(QLatin1String(name));
        return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    };
    QMdiSubWindow* input = frameOf("InputD");
    QMdiSubWindow* wheel = frameOf("Wheels");
    ASSERT_TRUE(input && wheel);
    const QRect screen = main->screen()->availableGeometry();
    if (screen.width() >= 1366 && screen.height() >= 768) {
        EXPECT_FALSE(h->isVisible());
        EXPECT_FALSE(v->isVisible());
        for (QMdiSubWindow* sub : { input, wheel })
            EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry()))
                << sub->widget()->objectName().toStdString();
    }
    for (const QSize size : { QSize(1400, 900), QSize(1100, 600) }) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        main->showNormal();
        main->resize(size);
        kit::processEvents();
        const QRect view = area->viewport()->rect();
        // Scrolled to the left and top: the wheel's top left corner; to the right: the whole
        // width of the data-entry window, its top and, scrolled down, its bottom.
        h->setValue(h->minimum());
        v->setValue(v->minimum());
        kit::processEvents();
        EXPECT_TRUE(view.contains(wheel->geometry().topLeft()));
        h->setValue(h->maximum());
        kit::processEvents();
        EXPECT_GE(input->geometry().left(), view.left());
        EXPECT_LE(input->geometry().right(), view.right());
        EXPECT_TRUE(view.contains(input->geometry().topRight())) << "Recalc and the name field in reach";
        v->setValue(v->maximum());
        kit::processEvents();
        EXPECT_LE(input->geometry().bottom(), view.bottom());
        EXPECT_LE(wheel->geometry().bottom(), view.bottom()) << "the wheel's bottom in reach";
        h->setValue(h->minimum());
        kit::processEvents();
        EXPECT_TRUE(view.contains(wheel->geometry().bottomLeft()));
    }
}

TEST_F(WindowLayoutTest, GridsAndPositionWindows)
{
    kit::click(QStringLiteral("chkShowGrids"));
    look(QStringLiteral("DataGrdLongAspects"));
    look(QStringLiteral("DataGrdDeclAspects"));
    kit::trigger(QStringLiteral("mnuMode1_Crucial"));
    look(QStringLiteral("DataGrdLongAspects_Crucial"));
    kit::trigger(QStringLiteral("mnuMode3"));
    look(QStringLiteral("MidpointGrid"));
    kit::trigger(QStringLiteral("mnuDataDisplayTransitDataGrid"));
    look(QStringLiteral("TransitDataGrid"));
    // Grids whose stored places coincide (the declination grid, the midpoint grid) open
    // cascaded, each in reach.
    QList<QPoint> corners;
    for (const char* name :
        { "DataGrdLongAspects", "DataGrdDeclAspects", "DataGrdLongAspects_Crucial", "MidpointGrid" }) {
        const QWidget* w = kit::findWidget(QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(corners.contains(w->frameGeometry().topLeft())) << name << " opened over another grid";
        corners << w->frameGeometry().topLeft();
        EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry())) << name;
    }
}

TEST_F(WindowLayoutTest, SelectionAndOptionWindows)
{
    const std::pair<const char*, const char*> dialogs[] = { { "mnuPlanetOptions", "Geo_Opt" },
        { "mnuCrucialPlanetOptions", "Crucial_Opt" }, { "mnuSelectBluePlanets", "Blue_Opt" } };
    for (const auto& [item, window] : dialogs) {
        kit::trigger(QLatin1String(item));
        look(QLatin1String(window));
    }
    kit::trigger(QStringLiteral("mnuSelectMidpoints"));
    look(QStringLiteral("frmSelectMPS_and_core"));
    kit::trigger(QStringLiteral("mnuDataTimeOrbFilter"));
    look(QStringLiteral("frmTimeOrbFilter"));
    kit::trigger(QStringLiteral("mnuDataDisplaySinglePlanetAspectsOnly"));
    look(QStringLiteral("frmDisplaySinglePlanetAspectsOnly"));
    core::Settings.LineWidthCode = QStringLiteral("abcdefg");
    ui_.answerInputs({ QStringLiteral("abcdefg") });
    kit::trigger(QStringLiteral("mnuDataLineWidth"));
    look(QStringLiteral("frmChangeLineWidths"));
}

TEST_F(WindowLayoutTest, TransferWindows)
{
    kit::trigger(QStringLiteral("mnuAPDOpenXferDataWindow"));
    look(QStringLiteral("frmDB_Transfer_Form"));
    kit::trigger(QStringLiteral("mnuConvert3FieldsCSV_to_OPT"));
    look(QStringLiteral("frmCSV_to_OPT_Form"));
}

} // namespace
