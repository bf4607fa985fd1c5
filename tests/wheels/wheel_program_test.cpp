// The wheels in the running program: the start-up's chart computation shows the natal
// wheel, the wheel menus switch the mode, and "Print wheel" prints the wheel in use on one
// page. Pictures of the main window go to the folder named by CALVORIN_SCREENSHOTS.
#include "WheelProgramFixture.h"
#include "app/Calvorin_Pro.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/ui/Printer.h"
#include "tests/kit/Kit.h"
#include "wheels/GlyphPlacement.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int N = core::Num_Points;

class WheelProgramTest : public wheeltest::WheelProgramFixture {
protected:
    // Every selected point of the natal chart (and of the transit chart when combined) has
    // its glyph recorded, and no two glyphs of a wheel share an angle.
    static void expectEveryPointDrawn(bool combined, bool helio)
    {
        const QString& opts = core::Settings.Geo_Opts;
        std::set<double> angles;
        int shown = 0;
        for (int code = 1; code <= (combined ? 2 * N : N); ++code) {
            if (opts.mid(code - 1, 1) != QLatin1String("1") || wheels::hiddenAtCentre(code, helio))
                continue;
            ++shown;
            angles.insert(wheels::Placement.Point_Glyph_Angle[code]);
            EXPECT_TRUE(wheels::Draw.Glyph_Click_X[code] != 0 || wheels::Draw.Glyph_Click_Y[code] != 0)
                << "point code " << code;
        }
        EXPECT_GT(shown, 5);
        EXPECT_EQ(int(angles.size()), shown);
    }
};

TEST_F(WheelProgramTest, StartUpShowsTheNatalWheelAndTheMenusSwitchModes)
{
    QWidget* single = kit::findWidget(QStringLiteral("Wheels"));
    ASSERT_NE(single, nullptr) << "the start-up's chart computation shows the natal wheel";
    EXPECT_TRUE(single->isVisible());
    EXPECT_EQ(single->windowTitle(), QStringLiteral("Chartwheels"));
    expectEveryPointDrawn(false, false);
    EXPECT_TRUE(kit::grab(QStringLiteral("Calvorin_Pro"), shot("program_natal.png")));

    kit::trigger(QStringLiteral("mnuWheelsVUZ"));
    EXPECT_EQ(core::Display.VUZ_Mode, 1);
    ASSERT_NE(kit::findWidget(QStringLiteral("Wheels")), nullptr);
    expectEveryPointDrawn(true, false);
    EXPECT_TRUE(kit::grab(QStringLiteral("Calvorin_Pro"), shot("program_combined.png")));

    kit::trigger(QStringLiteral("mnuWheels_2SingleNatal"));
    EXPECT_EQ(core::Display.VUZ_Mode, 0);
    EXPECT_EQ(kit::findWidget(QStringLiteral("Wheels")), nullptr);
    ASSERT_NE(kit::findWidget(QStringLiteral("Wheels_2")), nullptr);
    EXPECT_EQ(wheels::Staging.Duo_Wheel_Shown, 1);
    EXPECT_TRUE(kit::grab(QStringLiteral("Calvorin_Pro"), shot("program_duo_natal.png")));

    kit::trigger(QStringLiteral("mnuWheelsDuoVUZ"));
    ASSERT_NE(kit::findWidget(QStringLiteral("Wheels_2")), nullptr);
    EXPECT_TRUE(kit::grab(QStringLiteral("Calvorin_Pro"), shot("program_duo_combined.png")));

    // The full-screen view: the wheel window takes the main window's width less 75 twips
    // and the duo wheels grow to 118.
    const int narrow = kit::findWidget(QStringLiteral("Wheels_2"))->width();
    kit::trigger(QStringLiteral("mnuDataViewCWView"));
    EXPECT_EQ(core::Display.CW_View, 1);
    ASSERT_NE(kit::findWidget(QStringLiteral("Wheels_2")), nullptr);
    EXPECT_GT(kit::findWidget(QStringLiteral("Wheels_2"))->width(), narrow);
    EXPECT_EQ(wheels::Draw.Duo_Wheel_Size, 118);
    EXPECT_TRUE(kit::grab(QStringLiteral("Calvorin_Pro"), shot("program_duo_full_screen.png")));
    kit::trigger(QStringLiteral("mnuDataViewCWView"));
    EXPECT_EQ(core::Display.CW_View, 0);

    // Back to the single natal wheel, printed on one page.
    kit::trigger(QStringLiteral("mnuWheelsSingleNatal"));
    const auto screenAngles = wheels::Placement.Point_Glyph_Angle;
    const int startScale = core::Settings.StartScale;
    // Cancel in the printer dialog ends the command: no page, the wheel as it was.
    QWidget* before = kit::findWidget(QStringLiteral("Wheels"));
    kit::setPrinterPdf(temp_.filePath(QStringLiteral("cancelled.pdf")));
    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuFilePrintWheel"));
    EXPECT_FALSE(QFileInfo::exists(temp_.filePath(QStringLiteral("cancelled.pdf"))));
    EXPECT_EQ(kit::findWidget(QStringLiteral("Wheels")), before) << "not even redrawn";
    EXPECT_EQ(core::Settings.StartScale, startScale);
    kit::setPrinterPdf(shot("program_natal.pdf"));
    ui_.answerPrinter();
    kit::trigger(QStringLiteral("mnuFilePrintWheel"));
    EXPECT_EQ(platform::ui::printer().lastDocumentPages(), 1);
    EXPECT_TRUE(kit::printerScaleIsDefault()) << "the print leaves the printer's scale behind";
    EXPECT_EQ(wheels::Placement.Point_Glyph_Angle, screenAngles);
    ASSERT_NE(kit::findWidget(QStringLiteral("Wheels")), nullptr) << "the wheel is shown again after the print";
    EXPECT_EQ(core::Settings.StartScale, startScale) << "the window keeps its scale after a print";
}

// The wheel scale saved in the settings file is the scale the wheel is drawn with: the
// first window and every redraw at the same size keep it; a window of another size (the
// full-screen view) takes the scale that fits it.
TEST(WheelScale, TheSavedScaleIsUsedAndKeptByRedraws)
{
    kit::ProgramFolder folder;
    folder.write(QStringLiteral("Calvorin_Pro.INI"), "[Calvorin_Pro] - header\r\nStartScale= 300\r\n");
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started()) << ui.messageLog().toStdString();
    kit::processEvents();
    auto* w = qobject_cast<wheels::Wheels*>(kit::findWidget(QStringLiteral("Wheels")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(core::Settings.StartScale, 300);
    EXPECT_DOUBLE_EQ(w->ScaleLeft, -300) << "drawn with the saved scale";
    kit::click(QStringLiteral("cmdOK"));
    w = qobject_cast<wheels::Wheels*>(kit::findWidget(QStringLiteral("Wheels")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(core::Settings.StartScale, 300) << "a recalculation keeps it";
    EXPECT_DOUBLE_EQ(w->ScaleLeft, -300);
    kit::trigger(QStringLiteral("mnuDataViewCWView"));
    EXPECT_NE(core::Settings.StartScale, 300) << "the wider window of the full-screen view fits its own scale";
    kit::trigger(QStringLiteral("mnuDataViewCWView"));
}

} // namespace
