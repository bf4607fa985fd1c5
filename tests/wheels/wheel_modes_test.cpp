// The wheel modes and their redraw: what each set-up stages, which window each mode
// shows, the natal-lines flag, and the windows' paint (glyphs recorded for every shown
// point, a zero-size window drawing nothing).
#include "chartdata/CurrentChart.h"
#include "chartfiles/ChartFilesState.h"
#include "platform/ui/Colors.h"
#include "platform/ui/TextBox.h"
#include "tests/wheels/WheelsFixture.h"
#include "wheels/GlyphPlacement.h"
#include "wheels/WheelModes.h"

#include <QImage>

namespace wheels_test {
namespace {

using wheels::Draw;
using wheels::Staging;

// Stages a made-up natal and transit chart in the shared session, runs a wheel set-up or redraw,
// and reads back what came of it. Data goes from the session's results into Staging and the
// current positions, then into Draw and Placement when a window paints, so the tests check the
// staging, the recorded glyph places, which window is loaded, and the pixels of its picture. Mode
// flags such as VUZ_Mode, Duo_Wheel_Shown and Helio are globals that choose the path, so a test
// sets them before it calls the set-up or redraw.
class WheelModesTest : public WheelsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that nothing it does can overwrite the chart written
        // below.
        WheelsTest::SetUp();
        auto& r = chartdata::session().Current.Results;
        auto& run = chartdata::session().Current.ChartRun;
        // Each coordinate set has its own start and step, so a table copied from the wrong set
        // shows up as different numbers. Point 1 gets 46.3 natal geocentric, 124.7 natal
        // heliocentric, 211.9 transit geocentric and 263.3 transit heliocentric. The remainder
        // keeps longitudes below 360: natal point 13 is 397.9, stored as 37.9.
        for (int p = 1; p <= 13; ++p) {
            select(p, true);
            r.Natal_Geo_Long[p] = std::fmod(17.0 + 29.3 * p, 360.0);
            r.Natal_Geo_Decl[p] = -20 + 3.1 * p;
            r.Natal_Helio_Long[p] = std::fmod(101.0 + 23.7 * p, 360.0);
            r.Natal_Helio_Lat[p] = 0.1 * p;
            r.Transit_Geo_Long[p] = std::fmod(200.0 + 11.9 * p, 360.0);
            r.Transit_Geo_Decl[p] = 5 - p;
            r.Transit_Helio_Long[p] = std::fmod(250.0 + 13.3 * p, 360.0);
            r.Transit_Helio_Lat[p] = -0.2 * p;
        }
        const QString blanks(N, QLatin1Char(' '));
        run.Natal_Geo_Retro_Flags = blanks;
        // The string counts from 0 and the points from 1, so index 2 marks point 3 and, below,
        // index 5 marks transit point 6.
        run.Natal_Geo_Retro_Flags[2] = u'R';
        run.Natal_Helio_Retro_Flags = blanks;
        run.Transit_Geo_Retro_Flags = blanks;
        run.Transit_Geo_Retro_Flags[5] = u'R';
        run.Natal_Geo_Decl_Flags = run.Natal_Helio_Lat_Flags = QString(N, QLatin1Char('r'));
        run.Transit_Geo_Decl_Flags = run.Transit_Helio_Lat_Flags = QString(N, QLatin1Char('f'));
        run.Natal_Chart_Name = QStringLiteral("Test natal");
        run.Transit_Chart_Name = QStringLiteral("Test transit");
        chartfiles::DateTexts.Natal_Date_Text = QStringLiteral("1/1/2000");
        chartfiles::DateTexts.Transit_Date_Text = QStringLiteral("3/5/2024");
        chartdata::session().Current.Input.Transit_Hour = 3.07f;
        chartdata::session().Current.Input.Transit_AMPM = QStringLiteral("P.M.");
        chartdata::session().Current.Input.Transit_TZ = -4.5f;
        // The sign and the direction word disagree on purpose of the check: the header test
        // expects "73.59 East", the number without its sign and the word as given here.
        chartdata::session().Current.Input.Transit_Longitude = -73.59f;
        chartdata::session().Current.Input.Transit_EastWest = QStringLiteral("East");
        chartdata::session().Current.Input.Transit_Latitude = 40.45f;
        chartdata::session().Current.Input.Transit_NorthSouth = QStringLiteral("North");
        core::Display.Chart_Kind_Name = QStringLiteral("Natal");
    }
};

TEST_F(WheelModesTest, NatalSetUpStagesTheNatalChartAndShowsTheSingleWindow)
{
    core::Display.VUZ_Mode = 0;
    wheels::Setup_Natal_Chartwheel();
    EXPECT_EQ(chartdata::inputD()->txtNatTran->text(), QStringLiteral("n"));
    // The window draws the fixed sectors; the engine's cusps are not written.
    const double cusps[] = { 0, 90, 120, 150, 180, 210, 240, 270, 300, 330, 0, 30, 60 };
    // Marker values no wheel would use: if the set-up wrote to the engine's houses, the 7 and the
    // label text would be gone afterwards. The set-up has to run again after they are planted.
    chartdata::session().Current.Houses.House_Cusps.fill(7);
    chartdata::session().Current.Houses.House_Labels = QStringLiteral("the engine's");
    wheels::Setup_Natal_Chartwheel();
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(Draw.Wheel_Cusps[k], cusps[k]) << k;
    EXPECT_EQ(chartdata::session().Current.Houses.House_Cusps[1], 7);
    EXPECT_EQ(chartdata::session().Current.Houses.House_Labels, QStringLiteral("the engine's"));
    ASSERT_NE(wheels::loadedWheels(), nullptr);
    EXPECT_TRUE(wheels::loadedWheels()->isVisible());
    // A natal set-up with no duo wheel chosen must leave the second window unloaded, not just
    // hidden.
    EXPECT_EQ(wheels::loadedWheels_2(), nullptr);
    EXPECT_EQ(Staging.Duo_Wheel_Shown, 0);
    for (int p = 1; p <= 13; ++p)
        EXPECT_EQ(Draw.Wheel_Long[p], chartdata::session().Current.Results.Natal_Geo_Long[p]) << p;
    EXPECT_EQ(Draw.Wheel_Long_Marks, chartdata::session().Current.ChartRun.Natal_Geo_Retro_Flags);
    EXPECT_EQ(chartdata::session().Current.ChartRun.Chart_Header_Lines.value(1), QStringLiteral("Test natal"));
    EXPECT_EQ(wheels::loadedWheels()->windowTitle(), QStringLiteral("Chartwheels"));

    // Heliocentric with "Helio" ticked.
    chartdata::Switches.Helio = true;
    // The switch is read during the set-up, so the chart must be staged again before Draw holds
    // the heliocentric longitudes.
    wheels::Setup_Natal_Chartwheel();
    for (int p = 1; p <= 13; ++p)
        EXPECT_EQ(Draw.Wheel_Long[p], chartdata::session().Current.Results.Natal_Helio_Long[p]) << p;
}

TEST_F(WheelModesTest, EveryShownPointIsPrintedWhereThePlacementPutIt)
{
    core::Display.VUZ_Mode = 0;
    wheels::Setup_Natal_Chartwheel();
    for (int p = 1; p <= 13; ++p) {
        if (p == 11)
            continue; // no Earth on a geocentric ring
        // Both coordinates at 0 stand for a glyph that was not drawn; one of them alone may be 0
        // for a glyph on an axis.
        EXPECT_TRUE(Draw.Glyph_Click_X[p] != 0 || Draw.Glyph_Click_Y[p] != 0) << "point " << p;
        // The angle comes from the placement step and the click position from the paint, so
        // comparing them ties the two stages together.
        const double a = wheels::Placement.Point_Glyph_Angle[p];
        // The glyph stands near its angle on the ring of radius 205.
        const double x = Draw.Glyph_Click_X[p] + Draw.Glyph_Text_Width * 0.4;
        // The recorded position is a corner of the text, with y growing upwards. Going 0.4 of the
        // width right and 0.4 of the height down lands near the middle of the glyph.
        const double y = Draw.Glyph_Click_Y[p] - Draw.Glyph_Text_Height * 0.4;
        // atan2 answers between -180 and 180 while the placement counts to 360, so larger angles
        // are brought down first: 339.3 becomes -20.7. The 8 degrees allow for the rough middle.
        EXPECT_NEAR(std::atan2(y, x) * 180 / M_PI, a > 180 ? a - 360 : a, 8) << "point " << p;
    }
    EXPECT_EQ(Draw.Glyph_Click_X[11], 0);
}

TEST_F(WheelModesTest, RedrawOfTheDuoNatalModeShowsWheels2AndClearsNatalLines)
{
    core::Display.VUZ_Mode = 0;
    // Set to true beforehand so that the check after the redraw proves it was cleared.
    core::Display.Show_Natal_Aspect_Lines = true;
    Staging.Duo_Wheel_Shown = 1;
    wheels::Redisplay_Chartwheels();
    EXPECT_FALSE(core::Display.Show_Natal_Aspect_Lines);
    ASSERT_NE(wheels::loadedWheels_2(), nullptr);
    EXPECT_EQ(wheels::loadedWheels(), nullptr);
    EXPECT_TRUE(wheels::loadedWheels_2()->isVisible());
    EXPECT_EQ(wheels::loadedWheels_2()->windowTitle(), QStringLiteral("Duo Chartwheels"));
    for (int p = 1; p <= 13; ++p) {
        // The first pass takes the geocentric longitudes from the current positions; the second
        // has its own staged table with the heliocentric ones.
        EXPECT_EQ(chartdata::session().Current.Positions.Planet_Long[p],
            chartdata::session().Current.Results.Natal_Geo_Long[p]);
        EXPECT_EQ(Staging.Planet_Long_Pass2[p], chartdata::session().Current.Results.Natal_Helio_Long[p]);
    }
    // The second pass drew the heliocentric wheel last.
    EXPECT_EQ(Draw.Duo_Pass, 1);
    // Both passes write the same Draw tables, so after the paint they hold the values of the
    // second wheel.
    for (int p = 1; p <= 13; ++p)
        EXPECT_EQ(Draw.Wheel_Long[p], chartdata::session().Current.Results.Natal_Helio_Long[p]);
    EXPECT_FALSE(Staging.House_Numbers_Pass2.isEmpty());
}

TEST_F(WheelModesTest, CombinedSetUpStagesBothChartsWithoutShowing)
{
    core::Display.Chart_Kind_Name = QStringLiteral("NatalTransit");
    wheels::Setup_VUZ_Chartwheel();
    EXPECT_EQ(core::Display.VUZ_Mode, 1);
    EXPECT_EQ(chartdata::inputD()->txtNatTran->text(), QStringLiteral("t"));
    EXPECT_EQ(wheels::loadedWheels(), nullptr);
    for (int p = 1; p <= 13; ++p) {
        EXPECT_EQ(Staging.VUZ_Natal_Long[p], chartdata::session().Current.Results.Natal_Geo_Long[p]);
        EXPECT_EQ(Staging.VUZ_Transit_Long[p], chartdata::session().Current.Results.Transit_Geo_Long[p]);
        // The current positions hold one chart at a time, and after a combined set-up that is the
        // transit chart.
        EXPECT_EQ(chartdata::session().Current.Positions.Planet_Long[p],
            chartdata::session().Current.Results.Transit_Geo_Long[p]);
    }
    const auto& h1 = chartdata::session().Current.ChartRun.Chart_Header_Lines;
    const auto& h2 = chartdata::session().Current.ChartRun.Chart_Header_Lines_2;
    EXPECT_EQ(h1.value(1), QStringLiteral("Test natal - black planets"));
    EXPECT_EQ(h2.value(1), QStringLiteral("Test transit - red planets"));
    // The date text is read month first: 3/5/2024 is the 5th of March.
    EXPECT_EQ(h2.value(2), QStringLiteral("05 Mar 2024"));
    EXPECT_EQ(h2.value(3), QStringLiteral("3.07 P.M. (-4.5)"));
    EXPECT_EQ(h2.value(4), QStringLiteral("73.59 East"));
    EXPECT_EQ(h2.value(5), QStringLiteral("40.45 North"));

    // Shown: natal and transit glyphs on one ring, the outer chart's retrograde mark kept.
    wheels::Show_Single_Chartwheel();
    ASSERT_NE(wheels::loadedWheels(), nullptr);
    // The marks of both charts are joined in one string, N natal characters and then the transit
    // ones. Position N + 5, counted from 0, is therefore transit point 6, marked in SetUp.
    EXPECT_EQ(Draw.Wheel_Long_Marks.mid(N + 5, 1), QStringLiteral("R"));
    EXPECT_TRUE(Draw.Glyph_Click_X[N + 1] != 0 || Draw.Glyph_Click_Y[N + 1] != 0);

    // Heliocentric: the outer chart has no longitude marks.
    chartdata::Switches.Helio = true;
    wheels::Setup_VUZ_Chartwheel();
    EXPECT_TRUE(Staging.VUZ_Transit_Long_Marks.isEmpty());
    EXPECT_EQ(Staging.VUZ_Transit_Decl_Marks, chartdata::session().Current.ChartRun.Transit_Helio_Lat_Flags);
}

TEST_F(WheelModesTest, CombinedSetUpCopiesTheOuterChartOnlyForNatalTransit)
{
    // With a chart kind other than NatalTransit the outer ring repeats the natal longitudes,
    // although transit results are present in the session.
    core::Display.Chart_Kind_Name = QStringLiteral("Natal");
    wheels::Setup_VUZ_Chartwheel();
    for (int p = 1; p <= 13; ++p)
        EXPECT_EQ(Staging.VUZ_Transit_Long[p], chartdata::session().Current.Results.Natal_Geo_Long[p]);
}

TEST_F(WheelModesTest, DuoCombinedSetUpStagesBothCoordinates)
{
    core::Display.Chart_Kind_Name = QStringLiteral("NatalTransit");
    // These two flags together lead the redraw to the combined duo wheel; with VUZ_Mode at 0 the
    // same call draws the natal duo.
    Staging.Duo_Wheel_Shown = 1;
    core::Display.VUZ_Mode = 1;
    wheels::Redisplay_Chartwheels();
    ASSERT_NE(wheels::loadedWheels_2(), nullptr);
    for (int p = 1; p <= 13; ++p) {
        EXPECT_EQ(Staging.VUZ_Natal_Long_Pass2[p], chartdata::session().Current.Results.Natal_Helio_Long[p]);
        EXPECT_EQ(Staging.VUZ_Transit_Long_Pass2[p], chartdata::session().Current.Results.Transit_Helio_Long[p]);
        EXPECT_EQ(Staging.VUZ_Transit_Long[p], chartdata::session().Current.Results.Transit_Geo_Long[p]);
        EXPECT_EQ(chartdata::session().Current.Positions.Planet_Long[p],
            chartdata::session().Current.Results.Transit_Geo_Long[p]);
    }
    // The second pass is heliocentric, and there the outer chart carries no retrograde marks.
    EXPECT_TRUE(Staging.VUZ_Transit_Long_Marks_Pass2.isEmpty());
    EXPECT_FALSE(Staging.VUZ_Transit_House_Numbers_Pass2.isEmpty());
}

TEST_F(WheelModesTest, ResizeSetsStartScaleAndAZeroSizeWindowDrawsNothing)
{
    core::Display.VUZ_Mode = 0;
    wheels::Setup_Natal_Chartwheel();
    wheels::Wheels* w = wheels::loadedWheels();
    ASSERT_NE(w, nullptr);

    w->resize(300, 600); // portrait
    // The resize takes effect through events, so they must be processed before the scale is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(core::Settings.StartScale, 244);

    // Landscape: 225 x |W| / |H - 20|, with W and H the extents just before the paint.
    const double W = std::fabs(w->ScaleWidth) * 800 / w->width();
    const double H = std::fabs(w->ScaleHeight) * 500 / w->height();
    w->resize(800, 500);
    QCoreApplication::processEvents();
    // The height is negative with y growing upwards, so |H - 20| becomes H + 20 once H is made
    // positive: for -480 both give 500.
    EXPECT_NEAR(core::Settings.StartScale, 225 * W / (H + 20), 1.0);

    // A vertical unit stays 1.0254 horizontal units long.
    const auto t = w->transform();
    // 11235 / 1024 is about 10.972, and 11.25 divided by that is about 1.0254. The ratio holds
    // whatever the window's shape.
    EXPECT_NEAR(std::fabs(t.pixelsPerUnitY() / t.pixelsPerUnitX()), 11.25 / (11235.0 / 1024), 1e-3);

    // A marker in the click table: a paint that got as far as recording glyphs would replace the
    // 42.
    Draw.Glyph_Click_X[1] = 42;
    w->resize(0, 0);
    QCoreApplication::processEvents();
    // Called directly, so the check does not depend on a paint event reaching a window without any
    // area.
    w->Form_Paint();
    EXPECT_EQ(Draw.Glyph_Click_X[1], 42); // nothing painted, click tables kept
}

} // namespace
} // namespace wheels_test

namespace wheels_test {
namespace {

// Pixels of exactly this colour in a picture.
int pixelsOf(const QImage& image, QRgb rgb)
{
    // The mask drops the alpha byte. The match is exact, so edge pixels blended with the
    // background do not count.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF) ? 1 : 0;
    return count;
}

TEST_F(WheelModesTest, HarmonicBlockAndHexagonFollowTheirSettings)
{
    const QRgb lightRed = platform::ui::toQColor(platform::ui::QBColor(12)).rgb();
    const QRgb violet = platform::ui::toQColor(chartdata::session().Current.ChartRun.Veskian_Lens_Colour).rgb();
    core::Display.VUZ_Mode = 0;
    // At harmonic 1 the light red block is left out. The two halves of the test swap both
    // settings, so each colour is checked once present and once absent.
    chartdata::session().Current.ChartRun.Natal_Harmonic = chartdata::session().Current.ChartRun.Transit_Harmonic = 1;
    core::Options.Options_Values[17] = 1;
    wheels::Setup_Natal_Chartwheel();
    QImage plain = wheels::loadedWheels()->picture();
    EXPECT_EQ(pixelsOf(plain, lightRed), 0);
    EXPECT_GT(pixelsOf(plain, violet), 100);

    chartdata::session().Current.ChartRun.Natal_Harmonic = 5;
    core::Options.Options_Values[17] = 0;
    wheels::Setup_Natal_Chartwheel();
    QImage harmonic = wheels::loadedWheels()->picture();
    EXPECT_GT(pixelsOf(harmonic, lightRed), 20) << "HARMONIC / CHART (5) in light red";
    EXPECT_EQ(pixelsOf(harmonic, violet), 0) << "no hexagon";
}

} // namespace
} // namespace wheels_test

namespace wheels_test {
namespace {

TEST_F(WheelModesTest, AspectsOnlyOnACombinedWheelShowsTheTransitPointsOfAspectingNatalPoints)
{
    // One stored aspect between points 1 and 3; the second slot of each list is a zero entry
    // beyond the stored count.
    engine::AspectFamily f;
    f.Planet1 = { 1, 0 };
    f.Planet2 = { 3, 0 };
    f.AspCode = { 5, 0 }; // a trine counts in family 0
    f.Orb = { 1, 0 };
    f.stored = 1;
    chartdata::session().Current.Aspects.NN_Long = f;
    core::Display.Aspect_Line_Mode = 0;
    core::Display.Chart_Kind_Name = QStringLiteral("NatalTransit");
    chartdata::Switches.Aspects_Only = true;
    wheels::Setup_VUZ_Chartwheel();
    wheels::Show_Single_Chartwheel();
    // A reference into the global Placement, so it also shows the values after the reset and the
    // redraw further down.
    const auto& angle = wheels::Placement.Point_Glyph_Angle;
    for (int p : { 1, 3 }) {
        EXPECT_NE(angle[p], 0) << "natal " << p;
        EXPECT_NE(angle[N + p], 0) << "transit " << p;
    }
    // An angle of 0 means the point was not placed. These points have longitudes in both charts
    // but take part in no stored aspect, so both their natal and transit glyphs stay away.
    for (int p : { 2, 5, 6 }) {
        EXPECT_EQ(angle[p], 0) << "natal " << p;
        EXPECT_EQ(angle[N + p], 0) << "transit " << p;
    }

    // Family 5 (no aspect lines) shows no point of the ring.
    wheels::Placement = {};
    core::Display.Aspect_Line_Mode = 5;
    wheels::Redisplay_Chartwheels();
    for (int code = 1; code <= 2 * N; ++code)
        EXPECT_EQ(angle[code], 0) << code;
}

} // namespace
} // namespace wheels_test
