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
#include <QScreen>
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
