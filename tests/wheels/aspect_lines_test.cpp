// The aspect lines of the large wheels: the family table, colours and widths, and what the
// painters draw on the single wheel window (checked at the lines' own pixels).
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/CurrentChart.h"
#include "engine/Formatting.h"
#include "platform/ui/Colors.h"
#include "tests/wheels/WheelsFixture.h"
#include "wheels/AspectLines.h"
#include "wheels/WheelPainters.h"

#include <QImage>

namespace wheels_test {
namespace {

using wheels::Draw;
using wheels::Placement;

// Checks the rules as plain functions, without a window or the fixture.
TEST(AspectLineRules, FamiliesColoursAndWidths)
{
    struct Case {
        int mode, code, p1, p2;
        bool decl, drawn;
    };
    // Codes 7 and 18 are the declination aspects, parallel and contraparallel. Some modes also
    // depend on the points: in mode 3 a contraparallel is drawn for 7 and 2 but not for 1 and 2,
    // mode 7 refuses a code 11 line that touches point 7, and mode 8 draws one that does.
    const std::vector<Case> cases {
        { 0, 4, 1, 2, false, true },
        { 0, 14, 1, 2, false, false },
        { 0, 7, 1, 2, true, true },
        { 1, 11, 1, 2, false, true },
        { 1, 5, 1, 2, false, false },
        { 1, 7, 1, 2, true, false },
        { 2, 3, 1, 2, false, true },
        { 2, 18, 1, 2, true, false },
        { 3, 6, 1, 2, false, true },
        { 3, 18, 1, 2, true, false },
        { 3, 18, 7, 2, true, true },
        { 4, 16, 1, 2, false, true },
        { 5, 2, 1, 2, false, false },
        { 5, 7, 1, 2, true, false },
        { 6, 3, 1, 2, false, false },
        { 6, 2, 1, 2, false, true },
        { 7, 11, 1, 2, false, true },
        { 7, 11, 1, 7, false, false },
        { 7, 18, 1, 2, true, true },
        { 8, 4, 1, 2, false, false },
        { 8, 11, 7, 2, false, true },
        { 8, 18, 3, 7, true, true },
        { 8, 7, 3, 7, true, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(wheels::lineFamilyDraws(c.mode, c.code, c.p1, c.p2, c.decl), c.drawn)
            << "mode " << c.mode << " code " << c.code << " points " << c.p1 << "," << c.p2 << " decl " << c.decl;

    EXPECT_EQ(wheels::aspectLineColour(2), core::Light_Green_Colour);
    EXPECT_EQ(wheels::aspectLineColour(4), core::Red_Colour);
    EXPECT_EQ(wheels::aspectLineColour(5), core::Green_Colour);
    EXPECT_EQ(wheels::aspectLineColour(11), core::Blue_Colour);
    // This colour belongs to the chart run and is no constant, so the expected value is read from
    // the same place.
    EXPECT_EQ(wheels::aspectLineColour(16), chartdata::session().Current.ChartRun.Quintile_Colour);
    // The width follows the size of the orb and ignores its sign. The cases fit 4 less the whole
    // degrees, with 1 as the least: -1.5 gives 3, 2.5 gives 2, and both 3.0 and 7.0 give 1.
    for (const auto& [orb, width] :
        std::vector<std::pair<double, int>> { { 0.4, 4 }, { -1.5, 3 }, { 2.5, 2 }, { 3.0, 1 }, { 7.0, 1 } })
        EXPECT_EQ(wheels::variableLineWidth(orb), width) << orb;
}

// Paints aspect rows set by hand between glyph angles set by hand, then looks for the line colours
// at computed places. No wheel or glyph has to be drawn first, since the painters take their end
// points from Placement and Draw.
class AspectLinesTest : public WheelsTest {
protected:
    void SetUp() override
    {
        // The base comes first because it clears Draw, Placement and the switches and deselects
        // the points, which would undo the settings below. The switches copied next are thus the
        // cleared ones; the base holds the real ones.
        WheelsTest::SetUp();
        switches_ = chartdata::Switches;
        // The base fixture does not save this state, and the single-point check changes it.
        inputRun_ = chartdata::InputDRun;
        core::Options.Options_Values[43] = 0;
        core::Display.VUZ_Mode = 0;
        core::Display.Aspect_Line_Mode = 0;
        core::Display.Show_Natal_Aspect_Lines = false;
        core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('1'));
        Placement.Aspect_Only_Mask = Placement.Decl_Aspect_Only_Mask = QString(2 * N, QLatin1Char('1'));
        window_ = wheels::loadWheels();
        // chordMiddle and the sample points use the same radius of 200, so a change here has to be
        // made there too.
        Draw.Wheel_Size = 200;
        // Glyph angles in degrees by point number; slot N + 1 is the transit Sun, used by the
        // combined wheel.
        for (const auto& [p, a] : std::vector<std::pair<int, double>> {
                 { 1, 30 }, { 6, 150 }, { 2, 200 }, { 7, 320 }, { 9, 350 }, { 10, 10 }, { N + 1, 90 } })
            Placement.Point_Glyph_Angle[p] = a;
    }
    void TearDown() override
    {
        chartdata::Switches = switches_;
        chartdata::InputDRun = inputRun_;
        WheelsTest::TearDown();
    }

    // Each row is first point, second point, aspect code and orb, where a negative orb means
    // separating. Rows fill the arrays from index 0.
    static void setRows(engine::AspectFamily& f, const std::vector<std::array<double, 4>>& rows)
    {
        // The arrays get their full length of Num_Aspects + 1, whatever the number of rows. The
        // loop below does not check it, so a test may not pass more rows than that.
        const std::size_t size = std::size_t(core::Config.Num_Aspects) + 1;
        f.Planet1.assign(size, 0);
        f.Planet2.assign(size, 0);
        f.AspCode.assign(size, 0);
        f.Orb.assign(size, 0);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            f.Planet1[i] = rows[i][0];
            f.Planet2[i] = rows[i][1];
            f.AspCode[i] = rows[i][2];
            f.Orb[i] = rows[i][3];
        }
        f.stored = int(rows.size());
    }

    // Paints the lines afresh on a white window.
    QImage paint(bool decl = false)
    {
        // Puts (0, 0) in the middle of the window with y growing upward, the units in which the
        // tests give their points.
        window_->Scale(-300, 225, 300, -225);
        // Set again before each paint: the checks that a line is absent depend on the lines of the
        // previous paint being gone.
        window_->setBackColor(platform::ui::QBColor(15));
        const wheels::WheelTarget t = wheels::wheelTarget(window_, wheels::WheelDevice::Screen, false);
        decl ? wheels::Draw_Decl_Aspect_Lines(t) : wheels::Draw_Aspect_Lines(t);
        return window_->picture().convertToFormat(QImage::Format_RGB32);
    }

    // A pixel of the colour (within 40 per channel) near the point in wheel units.
    bool colourNear(const QImage& image, double x, double y, std::uint32_t colour) const
    {
        // Goes through the window's current scale, so the image must come from a paint made with
        // that same scale.
        const QPointF c = window_->transform().toDevice(x, y);
        // The program's colours keep red in the lowest byte and blue in the third, the reverse of
        // QRgb, so the channels are taken apart by hand.
        const int r = int(colour & 0xFF), g = int((colour >> 8) & 0xFF), b = int((colour >> 16) & 0xFF);
        // Searches a block of 5 by 5 pixels, which absorbs rounding of the position and softened
        // line edges.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p(int(std::lround(c.x())) + dx, int(std::lround(c.y())) + dy);
                if (!image.rect().contains(p))
                    continue;
                const QRgb v = image.pixel(p);
                if (std::abs(qRed(v) - r) < 40 && std::abs(qGreen(v) - g) < 40 && std::abs(qBlue(v) - b) < 40)
                    return true;
            }
        return false;
    }
    // Midpoint of the chord between two glyph angles on the wheel (k = 0.9775).
    static std::pair<double, double> chordMiddle(double a1, double a2)
    {
        // The wheel is slightly flattened, so only y takes the factor k. For angles 30 and 150 the
        // cosines cancel and the sines add up to 1, which gives (0, 97.75).
        const double R = 200, k = 0.9775;
        return { R * (engine::Cos_Deg(a1) + engine::Cos_Deg(a2)) / 2,
            k * R * (engine::Sin_Deg(a1) + engine::Sin_Deg(a2)) / 2 };
    }

    wheels::Wheels* window_ = nullptr;

private:
    chartdata::DisplaySwitches switches_;
    chartdata::InputDRunState inputRun_;
};

TEST_F(AspectLinesTest, LongitudeLinesByFamilyOrbAndWheel)
{
    // Square Sun-Jupiter, separating trine Mercury-Saturn, conjunction Neptune-Pluto across 0.
    setRows(chartdata::session().Current.Aspects.NN_Long, { { 1, 6, 4, 1.2 }, { 2, 7, 5, -0.5 }, { 9, 10, 2, 0.3 } });
    // The middles are about (0, 98) for the square and (-17, -96) for the trine, far enough apart
    // that neither line is taken for the other.
    const auto [sx, sy] = chordMiddle(30, 150);
    const auto [tx, ty] = chordMiddle(200, 320);
    QImage img = paint();
    EXPECT_TRUE(colourNear(img, sx, sy, core::Red_Colour));
    EXPECT_TRUE(colourNear(img, 201, 0, core::Light_Green_Colour)) << "the arc runs from 350 through 0 to 10";
    // The opposite side of the rim stays empty, which shows that the arc takes the short way of 20
    // degrees and not the 340 degrees round the wheel.
    EXPECT_FALSE(colourNear(img, -201, 0, core::Light_Green_Colour));
    // The trine is dashed: some pixels of it along the chord.
    int trinePixels = 0;
    // A single point could fall into a gap between dashes, so 19 points along the chord are tried
    // and at least four must show the colour.
    for (int i = 1; i < 20; ++i) {
        const double t = i / 20.0;
        const double x = 200 * ((1 - t) * engine::Cos_Deg(200) + t * engine::Cos_Deg(320));
        const double y = 0.9775 * 200 * ((1 - t) * engine::Sin_Deg(200) + t * engine::Sin_Deg(320));
        trinePixels += colourNear(img, x, y, core::Green_Colour) ? 1 : 0;
    }
    EXPECT_GT(trinePixels, 3);

    // Applying only: the separating trine goes.
    chartdata::Switches.Applying_Only = 1;
    img = paint();
    EXPECT_FALSE(colourNear(img, tx, ty, core::Green_Colour));
    EXPECT_TRUE(colourNear(img, sx, sy, core::Red_Colour));
    chartdata::Switches.Applying_Only = 0;

    // The line family: quincunxes only draws none of these.
    core::Display.Aspect_Line_Mode = 1;
    img = paint();
    EXPECT_FALSE(colourNear(img, sx, sy, core::Red_Colour));
    core::Display.Aspect_Line_Mode = 0;

    // One point only: Mercury's trine stays, the square goes.
    chartdata::InputDRun.Single_Planet_Aspects_On = -1;
    // The square joins points 1 and 6, neither of which is point 2, so it has to vanish.
    chartdata::InputDRun.Single_Planet_Point = 2;
    img = paint();
    EXPECT_FALSE(colourNear(img, sx, sy, core::Red_Colour));
    chartdata::InputDRun.Single_Planet_Aspects_On = 0;

    // A heliocentric wheel draws no line of the Sun.
    chartdata::Switches.Helio = true;
    // The same row drew a red line as a geocentric aspect above, so its absence now comes from the
    // heliocentric rule and not from the data.
    setRows(chartdata::session().Current.Aspects.NN_HLong, { { 1, 6, 4, 1.2 } });
    img = paint();
    EXPECT_FALSE(colourNear(img, sx, sy, core::Red_Colour));
}

TEST_F(AspectLinesTest, CombinedWheelWithNatalLinesRestoresItsMode)
{
    core::Display.VUZ_Mode = 1;
    core::Display.Show_Natal_Aspect_Lines = true;
    core::Display.Chart_Kind_Name = QStringLiteral("NatalTransit");
    setRows(chartdata::session().Current.Aspects.TN_Long,
        { { 1, 6, 4, -1.0 } }); // transit Sun at 90 to natal Jupiter at 150
    // The natal row uses other points and another colour than the transit row, so each pass can be
    // recognised on its own.
    setRows(chartdata::session().Current.Aspects.NN_Long, { { 2, 7, 5, 0.5 } });
    const auto [vx, vy] = chordMiddle(90, 150);
    const auto [nx, ny] = chordMiddle(200, 320);
    QImage img = paint();
    // The natal lines are drawn in a pass of their own within the combined wheel. A mode left
    // changed by it would make the next paint treat the window as another kind of wheel.
    EXPECT_EQ(core::Display.VUZ_Mode, 1);
    EXPECT_TRUE(colourNear(img, vx, vy, core::Red_Colour)) << "solid in the combined pass although separating";
    int natal = 0;
    // Tries points up to 4.5 units either side of the chord's middle at one height; the chord is
    // nearly level there, so they stay within reach of the pixel search.
    for (int i = 1; i < 20; ++i) {
        const double t = i / 20.0;
        natal += colourNear(img, nx + (t - 0.5) * 10, ny, core::Green_Colour) ? 1 : 0;
    }
    EXPECT_GT(natal, 0);

    // Another chart kind: only the natal pass draws.
    core::Display.Chart_Kind_Name = QStringLiteral("NatalBisect");
    img = paint();
    EXPECT_FALSE(colourNear(img, vx, vy, core::Red_Colour));
    EXPECT_EQ(core::Display.VUZ_Mode, 1);
}

TEST_F(AspectLinesTest, DeclinationLinesJoinPrintedGlyphsAwayFromTheAxis)
{
    // Declination lines run between the recorded glyph positions and not between wheel angles.
    // Points 3 and 5 stand on opposite sides, and the middle of their line is (0, 55).
    Draw.Decl_Click_X[3] = -150;
    Draw.Decl_Click_Y[3] = 50;
    Draw.Decl_Click_X[5] = 150;
    Draw.Decl_Click_Y[5] = 60;
    Draw.Decl_Click_X[8] = 70; // within 80 of the axis
    Draw.Decl_Click_Y[8] = -80;
    setRows(chartdata::session().Current.Aspects.NN_Decl, { { 3, 5, 7, 0.2 }, { 3, 8, 18, 0.4 }, { 5, 9, 7, 0.1 } });
    const QImage img = paint(true);
    EXPECT_TRUE(colourNear(img, 0, 55, core::Light_Green_Colour));
    // (-40, -15) is the middle between points 3 and 8, whose line is left out because point 8
    // stands only 70 from the axis.
    EXPECT_FALSE(colourNear(img, -40, -15, core::Light_Green_Colour));
    // Point 9 was not printed (0, 0): no line from Venus toward the centre.
    EXPECT_FALSE(colourNear(img, 75, 30, core::Light_Green_Colour));
    // Within-time lines read their own sets: empty here, nothing drawn.
    window_->setBackColor(platform::ui::QBColor(15));
    wheels::Draw_Time_Window_Decl_Aspect_Lines(wheels::wheelTarget(window_, wheels::WheelDevice::Screen, false));
    EXPECT_FALSE(colourNear(window_->picture().convertToFormat(QImage::Format_RGB32), 0, 55, core::Light_Green_Colour));
}

} // namespace
} // namespace wheels_test
