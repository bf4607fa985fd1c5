// The union plane and the pictorial display, from the drawing calls recorded in plane
// units: scale, grid, labels, circles, headings, title, where every body's glyph stands,
// the colours, the house window and the glyph printers.
#include "UnionsFixture.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"

#include <cmath>

namespace {

using namespace uniontest;
using platform::ui::RGB;

constexpr double O = double(23.45f);
constexpr double E = 1.5 * O;
constexpr double M = 5.0;

TEST_F(UnionsTest, PlaneScaleGridAndDeclinationLabels)
{
    natal(1, 123.456, 10);
    auto* w = open<unions::frmEclipses>();
    const auto calls = redrawn(w);
    auto* pic = w->picture();

    // The scale: +-45.175 over 6640 x 6627 twips at the picture's top left.
    EXPECT_NEAR(pic->ScaleLeft, -45.175, 1e-4);
    EXPECT_NEAR(pic->ScaleTop, 45.175, 1e-4);
    const auto t = pic->transform();
    EXPECT_NEAR(
        t.toDevice(45.175, 0).x() - t.toDevice(-45.175, 0).x(), 6640.0 / 15 * t.device.width() / pic->width(), 0.01);
    EXPECT_NEAR(
        t.toDevice(0, -45.175).y() - t.toDevice(0, 45.175).y(), 6627.0 / 15 * t.device.height() / pic->height(), 0.01);

    // The twelve grid lines in the dark grey of the black background, in their order.
    const std::uint32_t grid = RGB(64, 64, 64);
    const double bottom = -E - 5 + 1.2;
    expectLines(calls,
        { { 9.9 - M - E, E, E + M, E }, { 1.8 - M - E, O, E + M, O }, { 1.8 - M - E, O / 2, E + M, O / 2 },
            { 1.8 - M - E, -E, E + M, -E }, { 1.8 - M - E, -O, E + M, -O }, { 1.8 - M - E, -O / 2, E + M, -O / 2 },
            { M - E, E, M - E, bottom }, { M - O, E, M - O, bottom }, { M - O / 2, E, M - O / 2, bottom },
            { M + E, E, M + E, bottom }, { M + O, E, M + O, bottom }, { M + O / 2, E, M + O / 2, bottom } },
        grid);
    const auto drawn = ofKind(calls, DrawCall::Line);
    ASSERT_GE(drawn.size(), 12u);
    EXPECT_NEAR(drawn[0].x, -30.275, 1e-5);
    EXPECT_NEAR(drawn[1].x, -38.375, 1e-5);
    EXPECT_NEAR(drawn[6].y2, -38.975, 1e-5);

    // Declination labels, centred on their lines, white on the black background.
    const struct {
        const char* text;
        double y;
    } labels[] = { { "23.45\u00b0", O }, { "11.73\u00b0", O / 2 }, { "  0.00\u00b0", 0 }, { "-11.73\u00b0", -O / 2 },
        { "-23.45\u00b0", -O }, { "-35.18\u00b0", -E } };
    for (const auto& l : labels) {
        const auto found = texts(calls, QString::fromUtf8(l.text));
        ASSERT_EQ(found.size(), 1u) << l.text;
        EXPECT_NEAR(found[0].x, -44.175, 1e-5) << l.text;
        EXPECT_NEAR(centreY(found[0]), l.y, 1e-6) << l.text;
        EXPECT_EQ(found[0].color, RGB(255, 255, 255));
        EXPECT_EQ(found[0].fontName, QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(found[0].fontSize, 8);
    }

    // Circles and axes in red on the black background.
    const auto circles = ofKind(calls, DrawCall::Ellipse);
    ASSERT_EQ(circles.size(), 2u);
    for (const auto& c : circles) {
        EXPECT_DOUBLE_EQ(c.x, M);
        EXPECT_DOUBLE_EQ(c.y, 0);
        EXPECT_EQ(c.color, RGB(255, 0, 0));
    }
    EXPECT_NEAR(circles[0].radiusX, O, 1e-9);
    EXPECT_NEAR(circles[1].radiusX, E, 1e-9);
    EXPECT_NEAR(circles[1].radiusY, E, 0.1) << "round on the screen";

    // Heading at the top left, title centred under the plane, the hint under the picture.
    const auto name = texts(calls, QStringLiteral("Natal Name"));
    ASSERT_EQ(name.size(), 1u);
    EXPECT_NEAR(name[0].x, -44.175, 1e-5);
    EXPECT_NEAR(name[0].y, 44.175, 1e-5);
    const auto lat = texts(calls, QStringLiteral("40.46 North"));
    ASSERT_EQ(lat.size(), 1u);
    EXPECT_NEAR(lat[0].y, 44.175 - 4 * lat[0].height, 1e-5) << "five lines one under the other";
    const auto title = texts(calls, QStringLiteral("Planetary Eclipses/Unions"));
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NEAR(centreX(title[0]), M, 1e-6);
    EXPECT_NEAR(centreY(title[0]), -E - 8.3, 1e-6);
    EXPECT_TRUE(title[0].fontBold);
    EXPECT_EQ(title[0].fontSize, 10);
    EXPECT_EQ(w->Label5->text(), QStringLiteral("Click on glyph to draw perimeter"));

    // The centre heading: 123.456 is 3.46 Leo (character 186), centred 1 left of the column.
    const auto centre = texts(calls, QStringLiteral("3.46 "));
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_NEAR(centreX(centre[0]), M - 1, 1e-6);
    EXPECT_NEAR(centreY(centre[0]), E + 2, 1e-6);
    std::vector<DrawCall> leo;
    for (const auto& t : texts(calls, QString(QChar(186))))
        if (std::fabs(centreY(t) - (E + 2)) < 1e-6)
            leo.push_back(t);
    ASSERT_EQ(leo.size(), 1u);
    EXPECT_NEAR(leo[0].x, centre[0].x + centre[0].width, 1e-6) << "the sign follows the number";
    EXPECT_EQ(leo[0].fontName, core::Run.Glyph_Font_Name);
}

// The longitude labels under the six columns, left to right (sign window 1 and a primary
// at 350 degrees).
TEST_F(UnionsTest, LongitudeLabelsCountFromTheCentre)
{
    const struct {
        int window;
        double primary;
        const char* texts[6];
        int signs[6];
    } cases[] = {
        { 1, 0, { "5.18 ", "23.45 ", "11.73 ", "18.27 ", "6.55 ", "24.82 " }, { 184, 183, 183, 182, 182, 193 } },
        { 0, 350, { "25.18 ", "13.45 ", "1.73 ", "8.27 ", "26.55 ", "14.82 " }, { 182, 182, 182, 193, 192, 192 } },
        // A label longitude on a sign boundary reads 0.00 of the next sign (30 + 11.725 - 11.725).
        { 0, 30 + O / 2, { "16.90 ", "5.18 ", "23.45 ", "0.00 ", "18.27 ", "6.55 " },
            { 184, 184, 183, 183, 182, 182 } },
    };
    const double columns[6] = { M - E, M - O, M - O / 2, M + O / 2, M + O, M + E };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.primary);
        natal(1, c.primary, 0);
        auto* w = open<unions::frmEclipses>();
        unions::Eclipses.Window_Number = std::int16_t(c.window);
        const auto calls = redrawn(w);
        std::vector<DrawCall> row;
        for (const auto& t : ofKind(calls, DrawCall::Text))
            if (std::fabs(centreY(t) - (-E - 5)) < 0.6)
                row.push_back(t);
        ASSERT_EQ(row.size(), 12u);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(row[2 * k].text, QString::fromLatin1(c.texts[k])) << k;
            EXPECT_NEAR(centreX(row[2 * k]), columns[k] - 1, 1e-6);
            EXPECT_EQ(row[2 * k + 1].text, QString(QChar(c.signs[k]))) << k;
            EXPECT_NEAR(row[2 * k + 1].x, row[2 * k].x + row[2 * k].width, 1e-6);
        }
    }
}

// Where each body's glyph stands (its box's centre): the longitude offset with its wrap
// across 0 Aries, parking beyond the frame, clamping beyond the top and bottom.
TEST_F(UnionsTest, BodiesStandAtTheirOffsetsFromThePrimary)
{
    const struct {
        double primary, primaryDecl, lon, decl;
        double x, y;
    } cases[] = {
        { 355, 0, 5, 3, M - 10, 3 }, // past 0 Aries: to the left
        { 5, -8, 355, -3, M + 10, -3 }, // behind, across 0 Aries: to the right
        { 100, 0, 100 + 35.175, 0, M - 35.175, 0 }, // on the frame
        { 100, 0, 100 - 35.175, 0, M + 35.175, 0 },
        { 100, 0, 135.2, 0, M - E - 3, 0 }, // parked beyond the frame
        { 100, 0, 64.8, 0, M + E + 3, 0 },
        { 280, 0, 100, 0, M - E - 3, 0 }, // exactly opposite: R - L = 180, left
        { 100, 0, 280, 0, M + E + 3, 0 }, // R - L = -180, right
        { 100, 12, 110, 40, M - 10, E }, // declinations clamped to the frame
        { 100, -60, 90, -50, M + 10, -E },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.primary << " / " << c.lon);
        natal(1, c.primary, c.primaryDecl);
        natal(3, c.lon, c.decl);
        auto* w = open<unions::frmEclipses>();
        w->Check1[2]->setValue(1);
        const auto& s = unions::Eclipses;
        const QPointF venus = glyphCentre(s, 3);
        EXPECT_NEAR(venus.x(), c.x, 1e-4);
        EXPECT_NEAR(venus.y(), c.y - 0.5, 1e-4) << "on screen half a degree lower";
        const QPointF sun = glyphCentre(s, 1);
        EXPECT_NEAR(sun.x(), M, 1e-4) << "the primary on the centre line";
        EXPECT_NEAR(sun.y(), unionscalc::Plane_Y(c.primaryDecl) - 0.5, 1e-4);
    }
}

TEST_F(UnionsTest, ColoursFollowTheBackground)
{
    natal(1, 100, 0);
    natal(2, 105, 2);
    auto* w = open<unions::frmEclipses>();
    w->Check1[1]->setValue(1);
    const struct {
        int background;
        std::uint32_t grid, text, circles, glyphs;
    } cases[] = {
        { 2, RGB(64, 64, 64), RGB(255, 255, 255), RGB(255, 0, 0), RGB(255, 255, 0) },
        { 0, RGB(128, 128, 128), RGB(0, 0, 0), RGB(160, 80, 255), RGB(0, 0, 0) },
        { 1, RGB(128, 128, 128), RGB(0, 0, 0), RGB(160, 80, 255), RGB(0, 0, 0) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.background);
        unions::Eclipses.Background_Index = std::int16_t(c.background);
        const auto calls = redrawn(w);
        EXPECT_EQ(ofKind(calls, DrawCall::Line).front().color, c.grid);
        EXPECT_EQ(texts(calls, QStringLiteral("23.45\u00b0")).front().color, c.text);
        EXPECT_EQ(ofKind(calls, DrawCall::Ellipse).front().color, c.circles);
        EXPECT_EQ(texts(calls, QString(QChar(196))).front().color, c.glyphs) << "Mercury";
    }
}

TEST_F(UnionsTest, TwoChartViewDrawsTransitBodiesInRedAfterTheNatalOnes)
{
    natal(1, 100, 0);
    natal(2, 110, 5);
    transit(2, 95, -4);
    transit(1, 100, 0);
    auto* w = open<unions::frmVUZEclipses>();
    EXPECT_EQ(w->chkNatalPlanet[53]->Value(), 1) << "opens with the natal Sun";
    EXPECT_EQ(w->chkTransitPlanet[3]->Value(), 1) << "... and the transit Moon";
    w->chkTransitPlanet[3]->setValue(0);
    w->chkNatalPlanet[54]->setValue(1);
    w->chkTransitPlanet[1]->setValue(1);
    w->chkTransitPlanet[0]->setValue(1);
    const auto calls = redrawn(w);
    const auto& s = unions::VUZEclipses;

    // The natal Sun primary once, at the centre; the transit Sun over it in red at slot 54.
    const auto suns = texts(calls, QString(QChar(195)));
    ASSERT_EQ(suns.size(), 2u) << "the natal loop leaves out the primary drawn on the centre line";
    EXPECT_EQ(suns[0].color, RGB(255, 255, 0));
    EXPECT_EQ(suns[1].color, RGB(255, 0, 0));
    EXPECT_NEAR(glyphCentre(s, N + 1).x(), M, 1e-4);
    EXPECT_NEAR(glyphCentre(s, 2).x(), M - 10, 1e-4);
    EXPECT_NEAR(glyphCentre(s, N + 2).x(), M + 5, 1e-4);
    EXPECT_NEAR(glyphCentre(s, N + 2).y(), -4.5, 1e-4);
    EXPECT_EQ(s.Glyph_X[N + 4], 0.0f) << "transit slots of bodies not drawn stay 0";
    EXPECT_EQ(s.Glyph_X[4], -32767.0f);
    const auto mercuries = texts(calls, QString(QChar(196)));
    ASSERT_EQ(mercuries.size(), 2u);
    EXPECT_EQ(mercuries[0].color, RGB(255, 255, 0));
    EXPECT_EQ(mercuries[1].color, RGB(255, 0, 0));

    // The transit heading, right-aligned at 46.175; violet circles; the VUZ title.
    const struct {
        const char* text;
    } heading[] = { { "Solstice - red planets" }, { "21 Jun 2024" }, { "3.05 P.M. (-3.5)" }, { "51.30 East" },
        { "35.41 North" } };
    double y = 44.175;
    for (const auto& h : heading) {
        const auto found = texts(calls, QString::fromLatin1(h.text));
        ASSERT_EQ(found.size(), 1u) << h.text;
        EXPECT_NEAR(found[0].x + found[0].width, 46.175, 1e-5) << h.text;
        EXPECT_NEAR(found[0].y, y, 1e-5) << h.text;
        y -= found[0].height;
    }
    EXPECT_EQ(ofKind(calls, DrawCall::Ellipse).front().color, RGB(160, 80, 255));
    EXPECT_EQ(texts(calls, QStringLiteral("Planetary VUZ Eclipses/Unions")).size(), 1u);
    const auto top = ofKind(calls, DrawCall::Line);
    EXPECT_NEAR(top[0].x2, E - M - 1.6, 1e-9) << "the top edge leaves room for the transit heading";
    EXPECT_NEAR(top[9].y, O, 1e-9) << "the right edge starts at the upper declination line";
}

// The house window: its cusps from the natal houses of the house system in use, the house
// heading, the two cusp labels and lines; the shared chart values stay as they were.
TEST_F(UnionsTest, HouseWindowShowsTheHouseAndLeavesTheChartValues)
{
    natal(1, 100, 0);
    natal(5, 340, 3);
    auto* w = open<unions::frmEclipses_houses>();
    chartdata::session().Current.Positions.Planet_Long.fill(7);
    chartdata::session().Current.Houses.House_Labels = QStringLiteral("labels");
    chartdata::session().Current.ChartRun.House_Numbers = QStringLiteral("numbers");
    chartdata::session().Current.Houses.House_Cusps.fill(42);
    w->Check1[4]->setValue(1);
    unions::EclipsesHouses.Window_Number = 12;
    const auto calls = redrawn(w);
    const auto& s = unions::EclipsesHouses;

    // Natural houses: house 12 runs from 330 to 0 Aries, across 0 Aries.
    EXPECT_DOUBLE_EQ(s.House_Window_Start, 330);
    EXPECT_DOUBLE_EQ(s.House_Window_End, 0);
    EXPECT_DOUBLE_EQ(s.House_Window_Centre, 345);
    EXPECT_DOUBLE_EQ(s.House_Window_Width, 30);
    EXPECT_DOUBLE_EQ(s.House_Cusps[13], s.House_Cusps[1]);
    const auto heading = texts(calls, QStringLiteral("Natural House 12"));
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_NEAR(centreX(heading[0]), M - 1, 1e-6);
    EXPECT_NEAR(centreY(heading[0]), E + 6, 1e-6);
    EXPECT_EQ(heading[0].fontSize, 13);
    const auto centre = texts(calls, QStringLiteral("15.00 "));
    ASSERT_EQ(centre.size(), 1u);
    EXPECT_NEAR(centreX(centre[0]), M - 1, 1e-6);
    const auto cusps = texts(calls, QStringLiteral("0.00 "));
    ASSERT_GE(cusps.size(), 2u);
    EXPECT_NEAR(centreX(cusps[0]), M - 15 - 1, 1e-6) << "the end cusp left of the centre";
    EXPECT_NEAR(centreX(cusps[1]), M + 15 - 1, 1e-6) << "the start cusp right of it";
    std::vector<DrawCall> cuspLines;
    for (const auto& l : ofKind(calls, DrawCall::Line))
        if (l.color == RGB(0, 0, 255))
            cuspLines.push_back(l);
    ASSERT_EQ(cuspLines.size(), 2u);
    EXPECT_DOUBLE_EQ(cuspLines[0].x, M - 15);
    EXPECT_DOUBLE_EQ(cuspLines[1].x, M + 15);
    EXPECT_NEAR(cuspLines[0].y, E, 1e-9);
    EXPECT_NEAR(cuspLines[0].y2, -38.975, 1e-5);
    // The plane centred on the house: Mars at 340 stands 5 right of the centre; no primary
    // glyph on the centre line (the Sun's box is not ticked).
    EXPECT_NEAR(glyphCentre(s, 5).x(), M + 5, 1e-4);
    EXPECT_EQ(s.Glyph_X[1], -32767.0f);
    EXPECT_EQ(texts(calls, QString(QChar(195))).size(), 0u);

    EXPECT_EQ(chartdata::session().Current.Positions.Planet_Long[3], 7);
    EXPECT_EQ(chartdata::session().Current.Houses.House_Labels, QStringLiteral("labels"));
    EXPECT_EQ(chartdata::session().Current.ChartRun.House_Numbers, QStringLiteral("numbers"));
    EXPECT_EQ(chartdata::session().Current.Houses.House_Cusps[4], 42);
    EXPECT_EQ(s.House_Labels.mid(40, 10).trimmed(), QStringLiteral("12TH HOUSE")) << "Mars in the view's own labels";
}

TEST_F(UnionsTest, HouseWindowFollowsTheHouseSystemInUse)
{
    natal(1, 100, 0);
    auto* w = open<unions::frmEclipses_houses>();
    for (const char* system : { "Placidus", "Koch", "Equal Ascendant", "Solar", "Vesk Astro" }) {
        SCOPED_TRACE(system);
        chartdata::session().Current.Houses.House_System = QString::fromLatin1(system);
        unions::EclipsesHouses.Window_Number = 1;
        const auto calls = redrawn(w);
        // What the house wheel draws: the first house from the wheel-ordered cusps.
        engine::Calc_House_Cusps(chartdata::session().Chart_Context, engine::Zodiac {}, chartdata::session().Current);
        EXPECT_NEAR(
            unions::EclipsesHouses.House_Window_Start, chartdata::session().Current.Houses.House_Cusps[4], 1e-9);
        EXPECT_NEAR(unions::EclipsesHouses.House_Window_End, chartdata::session().Current.Houses.House_Cusps[5], 1e-9);
        EXPECT_EQ(texts(calls, QString::fromLatin1(system) + QStringLiteral(" House 1")).size(), 1u);
    }
}

TEST_F(UnionsTest, GlyphPrintersChooseTheCharacterAndRecordTheBox)
{
    core::Tables.Num_Bodies = 24;
    core::Tables.Planet_Names[21] = QStringLiteral("ZeUs");
    core::Tables.Planet_Names[22] = QStringLiteral("sun/moon");
    core::Tables.Planet_Names[23] = QStringLiteral("sedna");
    core::Tables.Planet_Abbrevs[22] = QStringLiteral("su");
    core::Tables.Planet_Abbrevs[23] = QStringLiteral("se");
    for (int p : { 20, 21, 22, 23 }) {
        select(p);
        natal(p, 100 + p, 0);
        transit(p, 100 + p, 0);
    }
    natal(1, 100, 0);
    const struct {
        int toggle;
        int pofCode;
    } toggles[] = { { -1, 250 }, { 0, 214 } };
    for (const auto& t : toggles) {
        core::Run.PoF_Vertex_Toggle = t.toggle;
        auto* w = open<unions::frmVUZEclipses>();
        for (int p : { 20, 21, 22 }) {
            w->chkNatalPlanet[p + 52]->setValue(1);
            w->chkTransitPlanet[p - 1]->setValue(1);
        }
        const auto calls = redrawn(w);
        const auto& s = unions::VUZEclipses;
        EXPECT_EQ(texts(calls, QString(QChar(t.pofCode))).size(), 2u) << "point 20, natal and transit";
        EXPECT_EQ(texts(calls, QString(QChar(237))).size(), 2u) << "zeus, in any case";
        const auto abbreviation = texts(calls, QStringLiteral("su"));
        ASSERT_EQ(abbreviation.size(), 2u) << "a body without a glyph shows its abbreviation";
        EXPECT_NEAR(s.Glyph_Height[22], abbreviation[0].height + 1, 1e-4) << "one unit taller than its text";
        EXPECT_NEAR(s.Glyph_Width[22], abbreviation[0].width, 1e-4);
        EXPECT_NEAR(double(s.Glyph_X[22]), abbreviation[0].x, 1e-4) << "printed in its box";
        EXPECT_NEAR(s.Glyph_Width[N + 22], abbreviation[1].width, 1e-4) << "the transit one at its own slot";
        EXPECT_NEAR(texts(calls, QString(QChar(t.pofCode))).front().height, s.Glyph_Height[20], 1e-4);
    }
    // The house windows print an abbreviation as one text too, inside its box.
    auto* houses = open<unions::frmEclipses_houses>();
    houses->Check1[22]->setValue(1);
    const auto calls = redrawn(houses);
    const auto se = texts(calls, QStringLiteral("se"));
    ASSERT_EQ(se.size(), 1u);
    EXPECT_NEAR(se[0].x, double(unions::EclipsesHouses.Glyph_X[23]), 1e-4);
}

TEST_F(UnionsTest, LoadNamesTheExtraBodiesAndPoint20)
{
    const struct {
        int bodies;
        bool secondColumn;
    } cases[] = { { 21, false }, { 28, false }, { 29, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bodies);
        core::Tables.Num_Bodies = std::int16_t(c.bodies);
        for (int p = 21; p < c.bodies; ++p)
            core::Tables.Planet_Names[p] = QStringLiteral("body%1").arg(p);
        core::Run.PoF_Vertex_Toggle = c.bodies == 29 ? 0 : -1;
        auto* w = open<unions::frmEclipses>();
        for (int p = 21; p <= N; ++p) {
            EXPECT_EQ(w->Check1[p - 1]->isVisibleTo(w), p < c.bodies) << p;
            EXPECT_EQ(w->optPrimaryPlanet[p + 52]->isVisibleTo(w), p < c.bodies) << p;
        }
        if (c.bodies > 21) {
            EXPECT_EQ(w->Check1[20]->text(), QStringLiteral("x0-body21"));
            EXPECT_EQ(w->optPrimaryPlanet[73]->text(), QStringLiteral("x0-body21"));
        }
        EXPECT_EQ(w->Label2->isVisibleTo(w), c.secondColumn);
        EXPECT_EQ(w->Label4->isVisibleTo(w), c.secondColumn);
        const QString point20 = c.bodies == 29 ? QStringLiteral("Vertex") : QStringLiteral("PartF");
        EXPECT_EQ(w->Check1[19]->text(), point20);
        EXPECT_EQ(w->optPrimaryPlanet[72]->text(), point20);
        EXPECT_TRUE(w->optPrimaryPlanet[53]->Value());

        auto* v = open<unions::frmVUZEclipses>();
        if (c.bodies > 21) {
            EXPECT_EQ(v->chkTransitPlanet[20]->text(), QStringLiteral("x0-body21"));
            EXPECT_EQ(v->chkNatalPlanet[73]->text(), QStringLiteral("x0-body21"));
            EXPECT_TRUE(v->optPrimaryPlanet[73]->isVisibleTo(v));
        }
        EXPECT_EQ(v->chkTransitPlanet[19]->text(), point20);
        EXPECT_EQ(v->chkNatalPlanet[72]->text(), point20);
        EXPECT_EQ(v->findChildren<QLabel*>(QStringLiteral("Label6")).size(), 1);
        EXPECT_EQ(v->Label6->text(), QStringLiteral("P"));
    }
}

// The corrections of the primary body and the refusal of bodies the mode cannot show, each
// choice ending in one drawing.
TEST_F(UnionsTest, PrimaryAndBoxesFollowTheCoordinateMode)
{
    for (int p = 1; p <= 20; ++p)
        natal(p, 10 * p, 0, 10 * p + 3, 0.5);
    auto* w = open<unions::frmEclipses>();
    int before = w->redrawCount();

    // Geocentric: choosing the Earth selects the Sun, drawn once.
    w->optPrimaryPlanet[63]->click();
    EXPECT_TRUE(w->optPrimaryPlanet[53]->Value());
    EXPECT_EQ(w->redrawCount(), before + 1);
    // Ticking the Earth leaves it unticked and draws nothing.
    before = w->redrawCount();
    w->Check1[10]->click();
    EXPECT_EQ(w->Check1[10]->Value(), 0);
    EXPECT_EQ(w->redrawCount(), before);

    // Heliocentric: choosing the Moon selects the Earth; the Ascendant stays unticked.
    chartdata::Switches.Helio = true;
    w->optPrimaryPlanet[56]->click();
    EXPECT_TRUE(w->optPrimaryPlanet[63]->Value());
    w->Check1[17]->click();
    EXPECT_EQ(w->Check1[17]->Value(), 0);

    // A drawing that finds a ruled-out primary (the mode changed under it) takes Mercury;
    // heliocentric longitudes label the plane.
    chartdata::Switches.Helio = false;
    w->optPrimaryPlanet[53]->click();
    chartdata::Switches.Helio = true;
    const auto calls = redrawn(w);
    EXPECT_TRUE(w->optPrimaryPlanet[54]->Value());
    EXPECT_EQ(w->primaryPoint(), 2);
    EXPECT_EQ(texts(calls, unionscalc::Sign_Degrees_Text(23)).size(), 1u) << "Mercury's heliocentric 23 degrees";

    // No primary set at all: the Sun geocentrically, Mercury heliocentrically.
    w->optPrimaryPlanet[54]->setValue(false);
    EXPECT_EQ(w->primaryPoint(), 2);
    chartdata::Switches.Helio = false;
    EXPECT_EQ(w->primaryPoint(), 1);
    redrawn(w);
    EXPECT_TRUE(w->optPrimaryPlanet[53]->Value()) << "the drawing selects it";
}

} // namespace
