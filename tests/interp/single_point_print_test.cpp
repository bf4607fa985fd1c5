// File > "Print a single planet's aspects" in the running program: before a glyph has been
// clicked it says what to click and opens no printer dialog; after a click on a glyph of the
// wheel it prints the clicked point's list.
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/UiServices.h"
#include "platform/ui/DrawSurface.h"
#include "platform/ui/Printer.h"
#include "tests/interp/SampleChart.h"
#include "tests/kit/Kit.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SinglePointPrintTest : public interptest::ProgramTest {
protected:
    void SetUp() override
    {
        clicked_ = aspectgrids::Clicked;
        aspectgrids::Clicked = {}; // as the program starts: no glyph clicked
        interptest::ProgramTest::SetUp();
    }
    void TearDown() override
    {
        kit::setPrinterPdf(QString());
        interptest::ProgramTest::TearDown();
        aspectgrids::Clicked = clicked_;
    }
    aspectgrids::ClickedGlyph clicked_;
    QTemporaryDir out_;
};

TEST_F(SinglePointPrintTest, SaysWhatToClickBeforeAGlyphIsClickedThenPrintsItsList)
{
    interptest::sampleChart();
    ui_.clear();
    const QString pdf = out_.filePath(QStringLiteral("single.pdf"));
    kit::setPrinterPdf(pdf);

    kit::trigger(QStringLiteral("mnuFilePrintSinglePlanetsAspects"));
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages().front().title, QStringLiteral("Print a single planet's aspects"));
    EXPECT_TRUE(ui_.messages().front().prompt.contains(QStringLiteral("Click a planet's glyph")))
        << ui_.messages().front().prompt.toStdString();
    EXPECT_TRUE(ui_.dialogs().isEmpty()) << "no printer dialog";
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(platform::ui::printer().printing());

    // A left click on the glyph of a point with a major aspect (one the list shows in every
    // line family) opens its list; the command then prints it.
    const engine::AspectFamily& aspects = chartdata::session().Current.Aspects.NN_Long;
    int point = 0;
    for (std::size_t k = 0; k < aspects.Planet1.size() && aspects.Planet1[k] != 0 && point == 0; ++k)
        if (const int code = int(aspects.AspCode[k]); code >= 2 && code <= 6)
            point = int(aspects.Planet1[k]);
    ASSERT_GT(point, 0);
    wheels::Wheels* wheel = wheels::loadedWheels();
    ASSERT_NE(wheel, nullptr);
    const auto& d = wheels::Draw;
    ASSERT_TRUE(d.Glyph_Click_X[point] != 0 || d.Glyph_Click_Y[point] != 0);
    QTest::mouseClick(wheel, Qt::LeftButton, {},
        static_cast<platform::ui::DrawSurface*>(wheel)
            ->transform()
            .toDevice(d.Glyph_Click_X[point] + 2, d.Glyph_Click_Y[point] - 2)
            .toPoint());
    kit::processEvents();
    ASSERT_EQ(aspectgrids::Clicked.Clicked_Point, point);
    ui_.clear();
    ui_.answerPrinter();
    kit::trigger(QStringLiteral("mnuFilePrintSinglePlanetsAspects"));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.dialogs().size(), 1);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(platform::ui::printer().lastDocumentPages(), 1);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(
        QString::fromUtf8(p.readAllStandardOutput()).contains(core::Tables.Planet_Names[point].left(5).trimmed()))
        << "the point's aspects are printed";
}

} // namespace
