// The declination hexagon, the aspect lines and the glyph clicks in the running program:
// a chart with crowded declinations and several parallels fills the hexagon and writes the
// overflow list; the line families choose the lines drawn; a click on a glyph selects its
// point (left) or writes its lines (right). Pictures go to CALVORIN_SCREENSHOTS.
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "interp/InformationWindows.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"
#include "wheels/ClickIdentification.h"
#include "wheels/DeclinationHexagon.h"
#include "wheels/WheelModes.h"
#include "wheels/WheelWindows.h"
#include "wheels/WheelsState.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int N = core::Num_Points;

struct Row {
    int p1, p2, code;
    double orb;
};

void setFamily(engine::AspectFamily& f, const std::vector<Row>& rows)
{
    const std::size_t size = std::size_t(core::Config.Num_Aspects) + 1;
    f.Planet1.assign(size, 0);
    f.Planet2.assign(size, 0);
    f.AspCode.assign(size, 0);
    f.Orb.assign(size, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        f.Planet1[i] = rows[i].p1;
        f.Planet2[i] = rows[i].p2;
        f.AspCode[i] = rows[i].code;
        f.Orb[i] = rows[i].orb;
    }
    f.stored = int(rows.size());
}

struct Colours {
    int red = 0, green = 0, blue = 0, lightGreen = 0;
};

// Pixels near the line colours: squares red (200, 0, 0), trines green (0, 200, 0),
// quincunxes blue (0, 0, 200), conjunctions and declination lines light green (0, 255, 0).
Colours countColours(const QImage& image)
{
    Colours c;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb v = img.pixel(x, y);
            const int r = qRed(v), g = qGreen(v), b = qBlue(v);
            c.red += r >= 180 && r <= 220 && g < 40 && b < 40;
            c.green += g >= 180 && g <= 220 && r < 40 && b < 40;
            c.blue += b >= 180 && b <= 220 && r < 40 && g < 40;
            c.lightGreen += g >= 240 && r < 40 && b < 40;
        }
    return c;
}

class WheelClicksProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shots_ = kit::pictureFolder();
        if (shots_.isEmpty())
            shots_ = temp_.path();
        QDir().mkpath(shots_);
        program_ = std::make_unique<kit::Program>(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        kit::processEvents();
        stageCrowdedChart();
    }
    void TearDown() override { program_.reset(); }

    // Points 1..20 shown, spread in longitude; eight of them rising between 21 and 23
    // degrees north (more than group 5 holds), the others over the other groups; three
    // parallels and contra-parallels, and one longitude aspect of each colour.
    static void stageCrowdedChart()
    {
        auto& r = chartdata::session().Current.Results;
        auto& run = chartdata::session().Current.ChartRun;
        QString opts = core::Settings.Geo_Opts;
        for (int p = 1; p <= 20; ++p)
            opts[p - 1] = u'1';
        core::Settings.Geo_Opts = opts;
        const std::map<int, std::pair<double, char>> decl { { 1, { 21.2, 'r' } }, { 2, { 21.5, 'r' } },
            { 3, { 21.7, 'r' } }, { 5, { 21.9, 'r' } }, { 6, { 22.1, 'r' } }, { 7, { 22.3, 'r' } },
            { 9, { 22.5, 'r' } }, { 10, { 22.8, 'r' } }, { 4, { -24.0, 'f' } }, { 8, { 1.5, 'f' } },
            { 12, { 5.0, 'r' } }, { 13, { 10.0, 'f' } }, { 14, { -4.0, 'r' } }, { 15, { -12.0, 'f' } },
            { 16, { 25.0, 'r' } }, { 17, { 24.0, 'f' } }, { 18, { -25.0, 'r' } }, { 19, { -22.0, 'f' } },
            { 20, { 22.0, 'f' } } };
        QString flags = QString(N, QLatin1Char(' '));
        for (int p = 1; p <= 20; ++p)
            r.Natal_Geo_Long[p] = std::fmod(17.0 * p + 5, 360.0);
        for (const auto& [p, v] : decl) {
            r.Natal_Geo_Decl[p] = v.first;
            flags[p - 1] = QLatin1Char(v.second);
        }
        run.Natal_Geo_Decl_Flags = flags;
        setFamily(chartdata::session().Current.Aspects.NN_Decl,
            { { 12, 8, 7, 0.5 }, { 13, 15, 18, 0.8 }, { 12, 14, 18, -0.3 } });
        setFamily(chartdata::session().Current.Aspects.NN_Long,
            { { 1, 6, 4, 1.2 }, { 2, 7, 5, 0.4 }, { 3, 8, 11, -0.7 }, { 9, 10, 2, 0.2 }, { 3, 14, 5, 2.0 } });
        core::Display.Aspect_Line_Mode = 0;
        wheels::Redisplay_Chartwheels();
        kit::processEvents();
    }

    static wheels::Wheels* wheel() { return wheels::loadedWheels(); }

    // Clicks the window at a point given in its own drawing units.
    static void clickAt(QWidget* w, Qt::MouseButton button, double x, double y)
    {
        auto* surface = dynamic_cast<platform::ui::DrawSurface*>(w);
        ASSERT_NE(surface, nullptr);
        const QPointF px = surface->transform().toDevice(x, y);
        QTest::mouseClick(w, button, {}, px.toPoint());
        kit::processEvents();
    }

    QString shot(const char* name) const { return shots_ + u'/' + QLatin1String(name); }

    QTemporaryDir temp_;
    QString shots_;
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::unique_ptr<kit::Program> program_;
};

TEST_F(WheelClicksProgramTest, CrowdedDeclinationsFillTheHexagonAndWriteTheOverflowList)
{
    ASSERT_NE(wheel(), nullptr);
    const auto& d = wheels::Draw;
    const auto& h = wheels::Hexagon;
    // Group 5 held eight: Mercury was thinned, six took its slots, one overflowed.
    EXPECT_EQ(h.Decl_Group_Of_Point[2], 13);
    int inGroup5 = 0;
    for (int p : { 1, 3, 5, 6, 7, 9, 10 })
        inGroup5 += d.Decl_Click_Y[p] == 120 ? 1 : 0;
    EXPECT_EQ(inGroup5, 6);
    EXPECT_EQ(d.Overflow_Happened, 1);
    EXPECT_EQ(d.Overflow_Text.count(QStringLiteral("\r\n")), 1) << d.Overflow_Text.toStdString();
    auto* overflow = kit::find<Overflow>(QStringLiteral("Overflow"));
    ASSERT_NE(overflow, nullptr);
    EXPECT_TRUE(overflow->RichText1->Text().contains(QStringLiteral(" (geo) is at ")));
    // Every other point stands in its own group.
    for (int p : { 4, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20 })
        EXPECT_TRUE(d.Decl_Click_X[p] != 0 || d.Decl_Click_Y[p] != 0) << "point " << p;
    const Colours c = countColours(wheel()->picture());
    EXPECT_GT(c.lightGreen, 50) << "declination lines and the conjunction arc";
    EXPECT_TRUE(kit::grab(QStringLiteral("Calvorin_Pro"), shot("hexagon_crowded.png")));
    EXPECT_TRUE(wheel()->picture().save(shot("hexagon_crowded_wheel.png")));
}

TEST_F(WheelClicksProgramTest, AspectLinesFollowTheChosenFamily)
{
    struct Case {
        const char* item;
        bool red, green, blue;
    };
    const std::vector<Case> cases { { "mnuVUZAllAspects", true, true, true }, { "mnuVUZ150", false, false, true },
        { "mnuVUZNegative", true, false, false }, { "mnuVUZPureLinkages", false, true, false },
        { "mnuVUZNone", false, false, false } };
    for (const Case& c : cases) {
        kit::trigger(QLatin1String(c.item));
        ASSERT_NE(wheel(), nullptr);
        const Colours n = countColours(wheel()->picture());
        EXPECT_EQ(n.red > 20, c.red) << c.item << " red " << n.red;
        EXPECT_EQ(n.green > 20, c.green) << c.item << " green " << n.green;
        EXPECT_EQ(n.blue > 20, c.blue) << c.item << " blue " << n.blue;
    }
    kit::trigger(QStringLiteral("mnuVUZ150"));
    EXPECT_TRUE(wheel()->picture().save(shot("lines_quincunx_only.png")));
}

TEST_F(WheelClicksProgramTest, ClickingAGlyphSelectsItsPointAndWritesItsLines)
{
    ASSERT_NE(wheel(), nullptr);
    const auto& d = wheels::Draw;
    auto& clicked = aspectgrids::Clicked;
    clicked = {};

    // Left click inside the longitude glyph of point 3.
    clickAt(wheel(), Qt::LeftButton, d.Glyph_Click_X[3] + 2, d.Glyph_Click_Y[3] - 2);
    EXPECT_EQ(clicked.Clicked_Point, 3);
    EXPECT_EQ(clicked.Clicked_Decl, 0);
    QWidget* list = kit::findWidget(QStringLiteral("DataGrdAspects"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());

    // A click at the centre, where nothing is drawn, changes nothing.
    clickAt(wheel(), Qt::LeftButton, 0, 0);
    EXPECT_EQ(clicked.Clicked_Point, 3);

    // Left click on the declination glyph of point 12.
    clickAt(wheel(), Qt::LeftButton, d.Decl_Click_X[12] + 2, d.Decl_Click_Y[12] - 2);
    EXPECT_EQ(clicked.Clicked_Point, 12);
    EXPECT_EQ(clicked.Clicked_Decl, 1);

    // Right click on it: position line, motion, the parallels in the middle pane.
    const int before = chartdata::session().Current.LineLists.Output_Lines_Count;
    clickAt(wheel(), Qt::RightButton, d.Decl_Click_X[12] + 2, d.Decl_Click_Y[12] - 2);
    EXPECT_EQ(chartdata::session().Current.LineLists.Output_Lines_Count, before + 1);
    const QString line = chartdata::session().Current.LineLists.Output_Lines[before];
    EXPECT_TRUE(line.startsWith(QStringLiteral(" Natal ") + core::Tables.Planet_Names[12] + " is at 05.0000N"))
        << line.toStdString();
    auto* out = kit::find<OutputD2>(QStringLiteral("OutputD2"));
    ASSERT_NE(out, nullptr);
    const QString middle = out->RichText_Middle->Text();
    EXPECT_TRUE(middle.contains(QStringLiteral("n. ") + core::Tables.Planet_Names[12].left(5))) << middle.toStdString();
    EXPECT_TRUE(middle.contains(QStringLiteral("par "))) << middle.toStdString();
    EXPECT_TRUE(middle.contains(QStringLiteral("con "))) << middle.toStdString();
    EXPECT_EQ(
        out->windowTitle(), QStringLiteral("Planet Data - Aspect Data (left double-click on window to clear data)"));
    // The shipped symbolism text of the point in front of the right pane.
    EXPECT_TRUE(out->RichText2->Text().startsWith(QStringLiteral("Chiron: "))) << out->RichText2->Text().toStdString();

    // Right click on the longitude glyph of point 2: its trine listed on top.
    clickAt(wheel(), Qt::RightButton, d.Glyph_Click_X[2] + 2, d.Glyph_Click_Y[2] - 2);
    ASSERT_EQ(chartdata::session().Current.LineLists.Output_Lines_Count, before + 2);
    EXPECT_TRUE(chartdata::session().Current.LineLists.Output_Lines[before + 1].startsWith(
        QStringLiteral(" Natal ") + core::Tables.Planet_Names[2] + " is at "));
    out = kit::find<OutputD2>(QStringLiteral("OutputD2"));
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->RichText_Middle->Text().startsWith(QStringLiteral("n. ") + core::Tables.Planet_Names[2].left(5)))
        << out->RichText_Middle->Text().toStdString();
    EXPECT_TRUE(kit::grab(QStringLiteral("OutputD2"), shot("clicked_point_output.png")));
}

// In the duo window a click comes in the second wheel's coordinates; a glyph of the first
// (geocentric) wheel is found where it was drawn, in the normal and the full-screen view.
TEST_F(WheelClicksProgramTest, DuoClicksFindTheFirstWheelsGlyphsInBothViews)
{
    struct View {
        bool full;
        double cx1, cy1, cx2, cy2; // the centres the duo paint lays the two wheels on
    };
    for (const View& v : { View { false, 99, 88, -104, -91 }, View { true, 142, 76, -143, -74 } }) {
        kit::trigger(QStringLiteral("mnuWheels_2SingleNatal"));
        if (v.full != (core::Display.CW_View == 1)) {
            kit::trigger(QStringLiteral("mnuDataViewCWView"));
        }
        ASSERT_EQ(core::Display.CW_View == 1, v.full);
        wheels::Wheels_2* duo = wheels::loadedWheels_2();
        ASSERT_NE(duo, nullptr);
        const auto& d = wheels::Draw;
        // The first wheel's scale: the window's present one moved by the centres' difference.
        platform::ui::ScaleTransform first = duo->transform();
        first.ScaleLeft += v.cx1 - v.cx2;
        first.ScaleTop += v.cy1 - v.cy2;
        const platform::ui::ScaleTransform second = duo->transform();
        const QImage image = duo->picture().convertToFormat(QImage::Format_RGB32);
        int code = 0;
        for (int p = 1; p <= 20 && code == 0; ++p) {
            const double gx = d.Glyph_Click_X_First[p], gy = d.Glyph_Click_Y_First[p];
            if (gx == 0 && gy == 0)
                continue;
            const QPointF at = first.toDevice(gx + 2, gy - 2);
            const QPointF user = second.toUser(at);
            if (wheels::duoClickedHelio(user.x(), user.y()) == 0)
                code = p;
        }
        ASSERT_NE(code, 0);
        const double gx = d.Glyph_Click_X_First[code], gy = d.Glyph_Click_Y_First[code];
        // The glyph is really drawn there: dark pixels inside its box.
        const QRect box
            = QRectF(first.toDevice(gx, gy), first.toDevice(gx + d.Glyph_Text_Width, gy - d.Glyph_Text_Height))
                  .normalized()
                  .toAlignedRect();
        int dark = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 100)
                    ++dark;
        EXPECT_GT(dark, 3) << "full " << v.full << " point " << code;
        aspectgrids::Clicked = {};
        QTest::mouseClick(duo, Qt::LeftButton, {}, first.toDevice(gx + 2, gy - 2).toPoint());
        kit::processEvents();
        EXPECT_EQ(aspectgrids::Clicked.Clicked_Point, code) << "full " << v.full;
        EXPECT_EQ(aspectgrids::Clicked.Duo_Clicked_Helio, 0);
        if (v.full) {
            EXPECT_TRUE(duo->picture().save(shot("duo_full_screen.png")));
        }
    }
    kit::trigger(QStringLiteral("mnuDataViewCWView"));
}

// With "Degrees" ticked the position reads degrees, sign and minutes; the clipboard gets
// the point's line; a transit longitude on the combined wheel reports " Trans ".
// A glyph's readout (its daily motion and its stations) is of the chart on screen, in the
// zodiac that chart was computed in: the sidereal window open without its Calculate
// pressed changes no line of it (the motion and stations were once looked up in the
// window's zodiac).
TEST_F(WheelClicksProgramTest, GlyphReadoutsTakeTheZodiacOfTheChartOnScreen)
{
    kit::click(QStringLiteral("cmdOK"));
    kit::processEvents();
    const auto& d = wheels::Draw;
    const auto readouts = [&d] {
        QStringList lines;
        for (int p = 2; p <= 10; ++p) {
            const int before = chartdata::session().Current.LineLists.Output_Lines_Count;
            clickAt(wheel(), Qt::RightButton, d.Glyph_Click_X[p] + 1, d.Glyph_Click_Y[p] - 1);
            if (chartdata::session().Current.LineLists.Output_Lines_Count > before)
                lines << chartdata::session().Current.LineLists.Output_Lines[before];
        }
        return lines;
    };
    const QStringList tropical = readouts();
    ASSERT_GE(tropical.size(), 5);
    ASSERT_TRUE(tropical.join('\n').contains(QStringLiteral("station"))) << tropical.join('\n').toStdString();

    kit::trigger(QStringLiteral("mnuWesternSiderealChart"));
    ASSERT_EQ(chartdata::session().Current.Sidereal.Sidereal_On, -1);
    EXPECT_EQ(readouts().join('\n').toStdString(), tropical.join('\n').toStdString());
    if (QWidget* sidereal = kit::findWidget(QStringLiteral("SiderealForm")))
        sidereal->close(); // tropical again, for what follows in this process
}

TEST_F(WheelClicksProgramTest, RightClickTextsInDegreesAndForTransitPoints)
{
    kit::click(QStringLiteral("chkDrgs"));
    ASSERT_TRUE(kit::checked(QStringLiteral("chkDrgs")));
    stageCrowdedChart();
    const auto& d = wheels::Draw;
    const int before = chartdata::session().Current.LineLists.Output_Lines_Count;
    clickAt(wheel(), Qt::RightButton, d.Glyph_Click_X[2] + 2, d.Glyph_Click_Y[2] - 2);
    ASSERT_EQ(chartdata::session().Current.LineLists.Output_Lines_Count, before + 1);
    // Mercury at 39 degrees: 9 Taurus 0.
    EXPECT_TRUE(chartdata::session().Current.LineLists.Output_Lines[before].startsWith(
        QStringLiteral(" Natal mercury is at 09 tau 00, ")))
        << chartdata::session().Current.LineLists.Output_Lines[before].toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("geo_nat_mercu39.0000"));

    kit::trigger(QStringLiteral("mnuWheelsVUZ"));
    ASSERT_EQ(core::Display.VUZ_Mode, 1);
    int code = 0;
    for (int c = N + 1; c <= N + 20 && code == 0; ++c)
        if (d.Glyph_Click_X[c] != 0 || d.Glyph_Click_Y[c] != 0)
            code = c;
    ASSERT_NE(code, 0);
    const wheels::GlyphHit expected = wheels::findWheelsGlyph(2, d.Glyph_Click_X[code] + 1, d.Glyph_Click_Y[code] - 1);
    ASSERT_EQ(expected.code, code) << "no lower glyph overlaps it";
    const int count = chartdata::session().Current.LineLists.Output_Lines_Count;
    clickAt(wheel(), Qt::RightButton, d.Glyph_Click_X[code] + 1, d.Glyph_Click_Y[code] - 1);
    ASSERT_EQ(chartdata::session().Current.LineLists.Output_Lines_Count, count + 1);
    EXPECT_TRUE(chartdata::session().Current.LineLists.Output_Lines[count].startsWith(
        QStringLiteral(" Trans ") + core::Tables.Planet_Names[code - N] + " is at "))
        << chartdata::session().Current.LineLists.Output_Lines[count].toStdString();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("geo_tra_")));
}

} // namespace
