// Click identification on the large wheels (hit boxes, search order, the duo window's two
// wheels) and the list of every aspect of a clicked point.
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/CurrentChart.h"
#include "forms/Forms.h"
#include "interp/InformationWindows.h"
#include "tests/wheels/WheelsFixture.h"
#include "wheels/ClickIdentification.h"
#include "wheels/planets_every_aspect.h"

#include <QTest>

namespace wheels_test {
namespace {

using wheels::Draw;

class ClickTest : public WheelsTest {
protected:
    void SetUp() override
    {
        WheelsTest::SetUp();
        hexagon_ = wheels::Hexagon;
        within_ = aspectgrids::WithinTime;
        clicked_ = aspectgrids::Clicked;
        predictive_ = chartdata::session().Current.Predictive;
        wheels::Hexagon = {};
        aspectgrids::WithinTime = {};
        Draw.Glyph_Text_Width = 10;
        Draw.Glyph_Text_Height = 12;
        core::Config.Small_Wheel_Scale = 4;
    }
    void TearDown() override
    {
        wheels::Hexagon = hexagon_;
        aspectgrids::WithinTime = within_;
        aspectgrids::Clicked = clicked_;
        chartdata::session().Current.Predictive = predictive_;
        WheelsTest::TearDown();
    }

    struct Row {
        int p1, p2, code;
        double orb, time;
        QString text;
    };
    // The family and its within-time set with the same rows.
    static void setRows(engine::AspectFamily& f, aspectgrids::WithinTimeFamily& wt, const std::vector<Row>& rows)
    {
        const std::size_t size = std::size_t(core::Config.Num_Aspects) + 1;
        f.Planet1.assign(size, 0);
        f.Planet2.assign(size, 0);
        f.AspCode.assign(size, 0);
        f.Orb.assign(size, 0);
        wt.reset(int(size) - 1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            f.Planet1[i] = wt.Planet1[i] = rows[i].p1;
            f.Planet2[i] = wt.Planet2[i] = rows[i].p2;
            f.AspCode[i] = wt.AspCode[i] = rows[i].code;
            f.Orb[i] = wt.Orb[i] = rows[i].orb;
            wt.Time[i] = rows[i].time;
            wt.Text[i] = rows[i].text;
        }
        f.stored = int(rows.size());
    }

private:
    wheels::DeclHexagonState hexagon_;
    aspectgrids::WithinTimeResults within_;
    aspectgrids::ClickedGlyph clicked_;
    engine::PredictiveMode predictive_;
};

TEST_F(ClickTest, HitBoxesIncludeTheirEdges)
{
    // Longitude box: x from 50 to 50 + 10 - 4, y from 30 - 12 - 4 up to 30.
    EXPECT_TRUE(wheels::glyphBoxHit(50, 30, 56, 14));
    EXPECT_TRUE(wheels::glyphBoxHit(50, 30, 50, 30));
    EXPECT_FALSE(wheels::glyphBoxHit(50, 30, 56.01, 20));
    EXPECT_FALSE(wheels::glyphBoxHit(50, 30, 52, 13.99));
    EXPECT_FALSE(wheels::glyphBoxHit(50, 30, 52, 30.01));
    // Declination glyph: the right-click box is 7 by 7.5; the left click uses the larger one.
    EXPECT_TRUE(wheels::declRightBoxHit(50, 30, 57, 22.5));
    EXPECT_FALSE(wheels::declRightBoxHit(50, 30, 52, 30 - 7.6));
    Draw.Decl_Click_X[5] = 50;
    Draw.Decl_Click_Y[5] = 30;
    EXPECT_EQ(wheels::findWheelsGlyph(2, 52, 30 - 7.6).code, 0);
    const wheels::GlyphHit left = wheels::findWheelsGlyph(1, 52, 30 - 7.6);
    EXPECT_EQ(left.code, 5);
    EXPECT_EQ(left.decl, 1);
}

TEST_F(ClickTest, SearchOrderAndUndrawnPoints)
{
    // Overlapping boxes: the lower code wins; for one code the longitude glyph wins.
    Draw.Glyph_Click_X[9] = 100;
    Draw.Glyph_Click_Y[9] = 100;
    Draw.Decl_Click_X[7] = 102;
    Draw.Decl_Click_Y[7] = 98;
    Draw.Glyph_Click_X[7] = 101;
    Draw.Glyph_Click_Y[7] = 99;
    const wheels::GlyphHit hit = wheels::findWheelsGlyph(1, 103, 95);
    EXPECT_EQ(hit.code, 7);
    EXPECT_EQ(hit.decl, 0);
    // Points not drawn keep (0, 0): a click at the centre finds nothing.
    EXPECT_EQ(wheels::findWheelsGlyph(1, 1, -1).code, 0);
    EXPECT_EQ(wheels::findWheelsGlyph(2, 1, -1).code, 0);
}

TEST_F(ClickTest, DuoWindowSidesAndTheFirstWheelsOffset)
{
    EXPECT_EQ(wheels::duoClickedHelio(0, -169), 1);
    EXPECT_EQ(wheels::duoClickedHelio(0, -170), 0);
    double dx = 0, dy = 0;
    wheels::duoFirstWheelOffset(false, dx, dy);
    EXPECT_EQ(dx, 203);
    EXPECT_EQ(dy, 179);
    wheels::duoFirstWheelOffset(true, dx, dy);
    EXPECT_EQ(dx, 285);
    EXPECT_EQ(dy, 150);

    // A geocentric glyph recorded at (300, 250) is tested at (97, 71) in the normal view.
    core::Display.CW_View = 0;
    Draw.Glyph_Click_X_First[6] = 300;
    Draw.Glyph_Click_Y_First[6] = 250;
    EXPECT_EQ(wheels::findDuoGlyph(1, 98, 70, 0).code, 6);
    EXPECT_EQ(wheels::findDuoGlyph(1, 301, 249, 0).code, 0);
    // The second wheel skips the points it has no position for, the first the Earth.
    Draw.Glyph_Click_X[1] = 40;
    Draw.Glyph_Click_Y[1] = 40;
    Draw.Glyph_Click_X[N + 11] = 60;
    Draw.Glyph_Click_Y[N + 11] = 60;
    EXPECT_EQ(wheels::findDuoGlyph(1, 41, 39, 1).code, 0);
    EXPECT_EQ(wheels::findDuoGlyph(1, 61, 59, 1).code, N + 11);
    Draw.Glyph_Click_X_First[11] = 300 + 60;
    Draw.Glyph_Click_Y_First[11] = 250 + 60;
    EXPECT_EQ(wheels::findDuoGlyph(1, 158, 130, 0).code, 0);
}

TEST_F(ClickTest, EveryAspectLinesOfATransitAndANatalPoint)
{
    core::Display.VUZ_Mode = 1;
    core::Display.Exact_Aspects_On = 1;
    setRows(chartdata::session().Current.Aspects.TN_Long, aspectgrids::WithinTime.WT_TN_Long,
        { { 1, 4, 4, 1.25, 3.5, QStringLiteral("3/9/2024 10:00") }, { 2, 1, 5, -0.001, 9999, QStringLiteral("***") },
            { 3, 4, 6, -2.0, 12.25, QStringLiteral("3/18/2024 16:00") } });
    // The transit Sun is the first point of row 0 only.
    const QString sun = wheels::Longitude_Aspects_Text(N + 1);
    EXPECT_EQ(sun, QStringLiteral("t. sun   090 n. moon  a 1.25  3.50d     3/9/2024 10:00\r\n\r\n"));
    // The natal Moon is the second point of rows 0 and 2; the new block goes on top.
    const QString moon = wheels::Longitude_Aspects_Text(4);
    EXPECT_EQ(moon,
        QStringLiteral("t. sun   090 n. moon  a 1.25  3.50d     3/9/2024 10:00\r\n"
                       "t. venus 180 n. moon  s 2.00  12.25d    3/18/2024 16:00\r\n\r\n")
            + sun);
    // Name cut to five, orb -0.001 marked a (the text keeps its sign), no exact moment.
    const QString sunNatal = wheels::Longitude_Aspects_Text(1).section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_EQ(sunNatal, QStringLiteral("t. mercu 120 n. sun   a -0.00  > 500d    ***"));
    // Applying only leaves out the separating orb itself.
    chartdata::Switches.Applying_Only_Ticked = true;
    EXPECT_TRUE(wheels::Longitude_Aspects_Text(1).startsWith(QStringLiteral("\r\n")));
    // Progressed times count in years.
    chartdata::Switches.Applying_Only_Ticked = false;
    chartdata::session().Current.Predictive.Progressions_On = -1;
    chartdata::session().Current.Predictive.Progressed_Chart = -1;
    EXPECT_TRUE(wheels::Longitude_Aspects_Text(N + 1).startsWith(
        QStringLiteral("t. sun   090 n. moon  a 1.25  3.50y     3/9/2024 10:00\r\n")));
}

TEST_F(ClickTest, EveryDeclinationAspectOfANatalChart)
{
    core::Display.VUZ_Mode = 0;
    core::Display.Exact_Aspects_On = 0;
    setRows(chartdata::session().Current.Aspects.NN_Decl, aspectgrids::WithinTime.WT_NN_Decl,
        { { 2, 6, 7, 0.5, 1, QString() }, { 5, 6, 18, -1.5, 2, QString() }, { 2, 5, 7, 0.1, 3, QString() } });
    EXPECT_EQ(wheels::Declination_Aspects_Text(6),
        QStringLiteral("n. mercu par n. jupit a 0.50  \r\nn. mars  con n. jupit s 1.50  \r\n\r\n"));
    // A sort of the result family alone: the exact time is taken from the row of the same aspect.
    core::Display.Exact_Aspects_On = 1;
    auto& f = chartdata::session().Current.Aspects.NN_Decl;
    std::swap(f.Planet1[0], f.Planet1[2]);
    std::swap(f.Planet2[0], f.Planet2[2]);
    std::swap(f.Orb[0], f.Orb[2]);
    aspectgrids::WithinTime.WT_NN_Decl.Text[0] = QStringLiteral("moment of row 0");
    EXPECT_TRUE(wheels::Declination_Aspects_Text(6).contains(QStringLiteral("a 0.50  1.00d     moment of row 0")));
}

// The middle pane of OutputD2 keeps the running history: a new window shows it, a
// double-click empties it.
TEST_F(ClickTest, AspectDataOutlivesTheWindowUntilDoubleClicked)
{
    wheels::Hexagon.Aspect_Data_Text = QStringLiteral("n. sun   090 n. moon  a 1.00  \r\n\r\n");
    forms::unloadForm<OutputD2>();
    OutputD2* out = forms::openForm<OutputD2>();
    EXPECT_EQ(out->RichText_Middle->Text(), wheels::Hexagon.Aspect_Data_Text);
    QTest::mouseDClick(out->RichText_Middle->viewport(), Qt::LeftButton);
    EXPECT_TRUE(wheels::Hexagon.Aspect_Data_Text.isEmpty());
    EXPECT_TRUE(out->RichText_Middle->Text().isEmpty());
    forms::unloadForm<OutputD2>();
}

} // namespace
} // namespace wheels_test
