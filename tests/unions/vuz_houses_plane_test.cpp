// The natal-by-transit house view (frmVUZEclipses_houses) from the drawing calls recorded
// in plane units: its frame, scales, headings and title, the labels and cusp lines of a
// house window (one across 0 Aries among them), where each natal and transit glyph stands
// and in which colour, the glyph printers with the transit slots, the printed page, and
// the corrections of the primary body and of the boxes, each ending in one drawing.
#include "UnionsFixture.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "platform/UiServices.h"
#include "platform/ui/Printer.h"
#include "platform/ui/Twips.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>

namespace {

using namespace uniontest;
using platform::ui::RGB;
using unions::frmVUZEclipses_houses;

constexpr double O = double(23.45f);
constexpr double E = 1.5 * O;
constexpr double M = 5.0;
constexpr std::uint32_t Yellow = RGB(255, 255, 0), Black = RGB(0, 0, 0), Red = RGB(255, 0, 0),
                        White = RGB(255, 255, 255);

// How a label's recorded box is anchored: its left edge, its middle or its right edge
// across; its top edge or its middle down.
enum class At { Left, Middle, Right, Top };

struct Label {
    QString text;
    At across;
    double x;
    At down;
    double y;
    int sign = 0; // the sign glyph that follows a degree label (0: none)
};

class VuzHousesPlaneTest : public UnionsTest {
protected:
    frmVUZEclipses_houses* openView()
    {
        auto* w = open<frmVUZEclipses_houses>();
        EXPECT_NE(w, nullptr);
        return w;
    }
    static const unions::UnionViewState& S() { return unions::VUZEclipsesHouses; }

    // Each label drawn exactly once where the table puts it (a degree label with its sign
    // glyph right after it, in the glyph font, on the same line).
    static void expectLabels(const std::vector<DrawCall>& calls, const std::vector<Label>& labels)
    {
        for (const Label& l : labels) {
            SCOPED_TRACE(l.text.toStdString());
            std::vector<size_t> at;
            for (size_t i = 0; i < calls.size(); ++i) {
                const DrawCall& c = calls[i];
                if (c.kind != DrawCall::Text || c.text != l.text)
                    continue;
                const double x = l.across == At::Left ? c.x : l.across == At::Middle ? centreX(c) : c.x + c.width;
                const double y = l.down == At::Top ? c.y : centreY(c);
                if (std::fabs(x - l.x) < 1e-5 && std::fabs(y - l.y) < 1e-5)
                    at.push_back(i);
            }
            ASSERT_EQ(at.size(), 1u);
            if (l.sign == 0)
                continue;
            ASSERT_LT(at[0] + 1, calls.size());
            const DrawCall& t = calls[at[0]];
            const DrawCall& g = calls[at[0] + 1];
            EXPECT_EQ(g.text, QString(QChar(l.sign)));
            EXPECT_EQ(g.fontName, core::Run.Glyph_Font_Name);
            EXPECT_EQ(g.fontSize, 10);
            EXPECT_NEAR(g.x, t.x + t.width, 1e-6) << "the sign follows the number";
            EXPECT_NEAR(centreY(g), centreY(t), 1e-6);
        }
    }
    // The text call that printed the glyph of a slot (at its recorded corner; where a
    // natal and a transit glyph share the corner, the natal one is drawn first).
    static DrawCall glyphCall(const std::vector<DrawCall>& calls, int slot)
    {
        std::vector<DrawCall> found;
        for (const DrawCall& c : ofKind(calls, DrawCall::Text))
            if (std::fabs(c.x - double(S().Glyph_X[slot])) < 1e-4 && std::fabs(c.y - double(S().Glyph_Y[slot])) < 1e-4
                && c.fontSize == 18)
                found.push_back(c);
        EXPECT_FALSE(found.empty()) << "slot " << slot;
        if (found.empty())
            return {};
        return slot > N ? found.back() : found.front();
    }
};

// The frame of the range view round a primary at 350: scale, grid with the corner left to
// the transit heading, declination and longitude scales, violet circles, both headings,
// the VUZ title and the hint.
TEST_F(VuzHousesPlaneTest, FrameScalesHeadingsAndTitle)
{
    natal(1, 350, 4);
    auto* w = openView();
    EXPECT_EQ(w->objectName(), QStringLiteral("frmVUZEclipses_houses"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Select and view VUZ planetary eclipses/unions"));
    const auto calls = redrawn(w);
    auto* pic = w->pic1;
    EXPECT_EQ(pic->objectName(), QStringLiteral("pic1"));
    EXPECT_EQ(pic->width(), platform::ui::twipsToPixels(6640 + 400));
    EXPECT_EQ(pic->height(), platform::ui::twipsToPixels(6627 + 400));
    EXPECT_NEAR(pic->ScaleLeft, -45.175, 1e-4);
    EXPECT_NEAR(pic->ScaleTop, 45.175, 1e-4);
    const auto t = pic->transform();
    EXPECT_NEAR(
        t.toDevice(45.175, 0).x() - t.toDevice(-45.175, 0).x(), 6640.0 / 15 * t.device.width() / pic->width(), 0.01);
    EXPECT_NEAR(
        t.toDevice(0, -45.175).y() - t.toDevice(0, 45.175).y(), 6627.0 / 15 * t.device.height() / pic->height(), 0.01);

    const double bottom = -E - 5 + 1.2;
    expectLines(calls,
        { { 9.9 - M - E, E, E - M - 1.6, E }, { 1.8 - M - E, O, E + M, O }, { 1.8 - M - E, O / 2, E + M, O / 2 },
            { 1.8 - M - E, -E, E + M, -E }, { 1.8 - M - E, -O, E + M, -O }, { 1.8 - M - E, -O / 2, E + M, -O / 2 },
            { M - E, E, M - E, bottom }, { M - O, E, M - O, bottom }, { M - O / 2, E, M - O / 2, bottom },
            { M + E, O, M + E, bottom }, { M + O, E, M + O, bottom }, { M + O / 2, E, M + O / 2, bottom } },
        RGB(64, 64, 64));
    const auto drawn = ofKind(calls, DrawCall::Line);
    ASSERT_GE(drawn.size(), 14u);
    EXPECT_NEAR(drawn[0].x2, 28.575, 1e-5);
    // The two axes through the centre and the two circles, violet.
    const std::uint32_t violet = RGB(160, 80, 255);
    EXPECT_EQ(drawn[12].color, violet);
    EXPECT_NEAR(drawn[12].y, 0, 1e-12);
    EXPECT_EQ(drawn[13].color, violet);
    EXPECT_NEAR(drawn[13].x, M, 1e-12);
    EXPECT_EQ(drawn.size(), 14u) << "the range view draws no cusp lines";
    const auto circles = ofKind(calls, DrawCall::Ellipse);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_NEAR(circles[0].radiusX, O, 1e-9);
    EXPECT_NEAR(circles[1].radiusX, E, 1e-9);
    for (const auto& c : circles) {
        EXPECT_EQ(c.color, violet);
        EXPECT_DOUBLE_EQ(c.x, M);
    }

    const double lon = -E - 5; // middle of the longitude scale's labels
    const std::vector<Label> labels = {
        // Declination scale, the top line without a label.
        { QStringLiteral("23.45\u00b0"), At::Left, -44.175, At::Middle, O },
        { QStringLiteral("11.73\u00b0"), At::Left, -44.175, At::Middle, O / 2 },
        { QStringLiteral("  0.00\u00b0"), At::Left, -44.175, At::Middle, 0 },
        { QStringLiteral("-11.73\u00b0"), At::Left, -44.175, At::Middle, -O / 2 },
        { QStringLiteral("-23.45\u00b0"), At::Left, -44.175, At::Middle, -O },
        { QStringLiteral("-35.18\u00b0"), At::Left, -44.175, At::Middle, -E },
        // Longitude scale: C + d on the left (through 0 Aries), C - d on the right.
        { QStringLiteral("25.18 "), At::Middle, M - E - 1, At::Middle, lon, 182 },
        { QStringLiteral("13.45 "), At::Middle, M - O - 1, At::Middle, lon, 182 },
        { QStringLiteral("1.73 "), At::Middle, M - O / 2 - 1, At::Middle, lon, 182 },
        { QStringLiteral("8.27 "), At::Middle, M + O / 2 - 1, At::Middle, lon, 193 },
        { QStringLiteral("26.55 "), At::Middle, M + O - 1, At::Middle, lon, 192 },
        { QStringLiteral("14.82 "), At::Middle, M + E - 1, At::Middle, lon, 192 },
        // The centre above the plane: 350 is 20.00 Pisces.
        { QStringLiteral("20.00 "), At::Middle, M - 1, At::Middle, E + 2, 193 },
        // The natal heading as the chart left it, the transit heading right-aligned.
        { QStringLiteral("Natal Name"), At::Left, -44.175, At::Top, 44.175 },
        { QStringLiteral("Solstice - red planets"), At::Right, 46.175, At::Top, 44.175 },
        // The title centred under the plane.
        { QStringLiteral("Planetary VUZ Eclipses/Unions"), At::Middle, M, At::Middle, -E - 8.3 },
    };
    expectLabels(calls, labels);
    const auto name = texts(calls, QStringLiteral("Natal Name"));
    const double line = name.at(0).height;
    const QString natalLines[] = { QStringLiteral("05 Mar 1990"), QStringLiteral("10.30 A.M. (5)"),
        QStringLiteral("73.59 West"), QStringLiteral("40.46 North") };
    const QString transitLines[] = { QStringLiteral("21 Jun 2024"), QStringLiteral("3.05 P.M. (-3.5)"),
        QStringLiteral("51.30 East"), QStringLiteral("35.41 North") };
    std::vector<Label> headings;
    for (int k = 0; k < 4; ++k) {
        headings.push_back({ natalLines[k], At::Left, -44.175, At::Top, 44.175 - (k + 1) * line });
        headings.push_back({ transitLines[k], At::Right, 46.175, At::Top, 44.175 - (k + 1) * line });
    }
    expectLabels(calls, headings);
    const auto title = texts(calls, QStringLiteral("Planetary VUZ Eclipses/Unions"));
    EXPECT_TRUE(title.at(0).fontBold);
    EXPECT_EQ(title.at(0).fontSize, 10);
    EXPECT_EQ(title.at(0).color, White);
    EXPECT_EQ(texts(calls, QStringLiteral("20.00 ")).at(0).color, Yellow) << "the centre label in the natal colour";
    EXPECT_EQ(w->Label5->text(), QStringLiteral("Click on glyph to draw perimeter"));
}

// A house window from the natal cusps (solar houses from a Sun at 350: house 1 runs from
// 350 across 0 Aries to 20): the house heading, the centre, both cusps with their signs
// and their blue lines 15 either side of the centre column; the bodies round the house's
// middle.
TEST_F(VuzHousesPlaneTest, HouseWindowLabelsAndCuspLines)
{
    chartdata::session().Current.Houses.House_System = QStringLiteral("Solar");
    natal(1, 350, 0);
    const struct {
        int house;
        double start, end, centre;
        int centreSign, endSign, startSign;
    } cases[] = {
        { 1, 350, 20, 5, 182, 182, 193 },
        { 12, 320, 350, 335, 193, 193, 192 },
        { 2, 20, 50, 35, 183, 183, 182 },
        { 7, 170, 200, 185, 188, 188, 187 },
    };
    auto* w = openView();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.house);
        w->Selected_House() = std::int16_t(c.house);
        const auto calls = redrawn(w);
        EXPECT_DOUBLE_EQ(w->House_Start(), c.start);
        EXPECT_DOUBLE_EQ(w->House_End(), c.end);
        EXPECT_DOUBLE_EQ(w->House_Center(), c.centre);
        EXPECT_DOUBLE_EQ(w->House_Width(), 30);
        EXPECT_DOUBLE_EQ(w->System_House_Cusps()[13], w->System_House_Cusps()[1]);
        const QString heading = QStringLiteral("Solar House %1").arg(c.house);
        expectLabels(calls,
            { { heading, At::Middle, M - 1, At::Middle, E + 6 },
                { unionscalc::Sign_Degrees_Text(c.centre), At::Middle, M - 1, At::Middle, E + 2, c.centreSign },
                { unionscalc::Sign_Degrees_Text(c.end), At::Middle, M - 15 - 1, At::Middle, E + 2, c.endSign },
                { unionscalc::Sign_Degrees_Text(c.start), At::Middle, M + 15 - 1, At::Middle, E + 2, c.startSign } });
        EXPECT_EQ(texts(calls, heading).at(0).fontSize, 13);
        std::vector<DrawCall> cusps;
        for (const auto& l : ofKind(calls, DrawCall::Line))
            if (l.color == RGB(0, 0, 255))
                cusps.push_back(l);
        ASSERT_EQ(cusps.size(), 2u);
        const double xs[2] = { M - 15, M + 15 };
        for (int k = 0; k < 2; ++k) {
            EXPECT_DOUBLE_EQ(cusps[k].x, xs[k]);
            EXPECT_DOUBLE_EQ(cusps[k].x2, xs[k]);
            EXPECT_NEAR(cusps[k].y, E, 1e-9);
            EXPECT_NEAR(cusps[k].y2, -38.975, 1e-5);
        }
    }
}

// Where each glyph stands (the middle of its box) and in which colour: the range view
// round the primary and a house view round the middle of a house across 0 Aries, natal
// bodies at their point's slot and transit bodies at point + Num_Points; wrap, parking
// beyond the band, clamping, the exactly opposite point, the primary's transit twin.
TEST_F(VuzHousesPlaneTest, GlyphPlacesAndColoursInBothViews)
{
    chartdata::session().Current.Houses.House_System = QStringLiteral("Solar");
    natal(1, 355, 2); // the primary (range view); in the house view the Sun's own box
    natal(3, 5, 3); // 10 past the primary across 0 Aries: left
    natal(5, 135.2, 0); // 140.2 ahead the short way: parked on the left
    natal(6, 40.2, -50); // declination clamped
    transit(1, 355, 2); // the primary's transit twin, red over it
    transit(3, 345, -40); // 10 behind: right, clamped
    transit(4, 30, 27); // the transit Moon ticked at the opening
    transit(5, 175, 1); // exactly opposite the primary: left
    transit(6, 329.825, 0);
    auto* w = openView();
    for (int p : { 3, 5, 6 })
        w->chkNatalPlanet[p + 52]->setValue(1);
    for (int p : { 1, 3, 5, 6 })
        w->chkTransitPlanet[p - 1]->setValue(1);

    const double park = E + 3;
    const struct {
        int house;
        int slot;
        double x, y;
        std::uint32_t colour;
    } cases[] = {
        // Range view, centre 355.
        { 0, 1, M, 2, Yellow },
        { 0, 3, M - 10, 3, Yellow },
        { 0, 5, M - park, 0, Yellow },
        { 0, 6, M - park, -E, Yellow },
        { 0, N + 1, M, 2, Red },
        { 0, N + 3, M + 10, -E, Red },
        { 0, N + 4, M - 35, 27, Red },
        { 0, N + 5, M - park, 1, Red },
        { 0, N + 6, M + 25.175, 0, Red },
        // House 1 of the solar houses from 355: 355 to 25, centre 10.
        { 1, 1, M + 15, 2, Yellow },
        { 1, 3, M + 5, 3, Yellow },
        { 1, 5, M - park, 0, Yellow },
        { 1, 6, M - 30.2, -E, Yellow },
        { 1, N + 1, M + 15, 2, Red },
        { 1, N + 3, M + 25, -E, Red },
        { 1, N + 4, M - 20, 27, Red },
        { 1, N + 5, M - park, 1, Red },
        { 1, N + 6, M + park, 0, Red },
    };
    int shownHouse = -1;
    std::vector<DrawCall> calls;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "house " << c.house << " slot " << c.slot);
        if (c.house != shownHouse) {
            w->Selected_House() = std::int16_t(c.house);
            calls = redrawn(w);
            shownHouse = c.house;
        }
        const QPointF at = glyphCentre(S(), c.slot);
        EXPECT_NEAR(at.x(), c.x, 1e-4);
        EXPECT_NEAR(at.y(), c.y - 0.5, 1e-4) << "on the screen half a degree lower";
        const DrawCall g = glyphCall(calls, c.slot);
        const int point = c.slot > N ? c.slot - N : c.slot;
        EXPECT_EQ(g.text, QString(QChar(194 + point)));
        EXPECT_EQ(g.color, c.colour);
        EXPECT_EQ(g.fontName, core::Run.Glyph_Font_Name);
    }
    // Slots of bodies not drawn, natal and transit alike, lie where no click reaches.
    for (int slot : { 2, 4, N + 2, N + 7, 2 * N })
        EXPECT_EQ(S().Glyph_X[slot], -32767.0f) << slot;
    // The range view draws the natal primary once, on the centre line.
    w->Selected_House() = 0;
    calls = redrawn(w);
    EXPECT_EQ(texts(calls, QString(QChar(195))).size(), 2u) << "the natal Sun and its transit twin";

    // On a white background the natal glyphs and the texts are black; transit ones red.
    w->cmdToggleBackgroundColor_Click();
    w->cmdToggleBackgroundColor_Click();
    ASSERT_EQ(w->Background_Color_Mode(), 1);
    calls = redrawn(w);
    EXPECT_EQ(glyphCall(calls, 3).color, Black);
    EXPECT_EQ(glyphCall(calls, N + 3).color, Red);
    EXPECT_EQ(texts(calls, QStringLiteral("Natal Name")).at(0).color, Black);
    EXPECT_EQ(ofKind(calls, DrawCall::Line).front().color, RGB(128, 128, 128));
}

// Extra bodies: an asteroid by its glyph, any other body by the first and the last
// character of its abbreviation Plane_Offset_X apart, its box the whole abbreviation's
// and one unit taller; point 20 as the Part of Fortune or the Vertex; transit bodies at
// their own slots.
TEST_F(VuzHousesPlaneTest, GlyphPrintersKeepTransitSlotsAndSplitAnAbbreviation)
{
    core::Tables.Num_Bodies = 24;
    core::Tables.Planet_Names[21] = QStringLiteral("ZeUs");
    core::Tables.Planet_Names[22] = QStringLiteral("sun/moon");
    core::Tables.Planet_Names[23] = QStringLiteral("sedna");
    core::Tables.Planet_Abbrevs[22] = QStringLiteral("sm");
    core::Tables.Planet_Abbrevs[23] = QStringLiteral("x");
    natal(1, 100, 0);
    for (int p : { 20, 21, 22, 23 }) {
        select(p);
        natal(p, 95 + p / 4.0, 0);
        transit(p, 110 - p / 4.0, 0);
    }
    const struct {
        int toggle, point20;
    } toggles[] = { { -1, 250 }, { 0, 214 } };
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.point20);
        core::Run.PoF_Vertex_Toggle = t.toggle;
        auto* w = openView();
        EXPECT_EQ(w->chkNatalPlanet[72]->text(), t.toggle ? QStringLiteral("PartF") : QStringLiteral("Vertex"));
        EXPECT_EQ(w->chkNatalPlanet[73]->text(), QStringLiteral("x0-ZeUs"));
        EXPECT_EQ(w->chkTransitPlanet[22]->text(), QStringLiteral("x2-sedna"));
        EXPECT_TRUE(w->optPrimaryPlanet[75]->isVisibleTo(w));
        EXPECT_FALSE(w->optPrimaryPlanet[76]->isVisibleTo(w));
        for (int p : { 20, 21, 22, 23 }) {
            w->chkNatalPlanet[p + 52]->setValue(1);
            w->chkTransitPlanet[p - 1]->setValue(1);
        }
        const auto calls = redrawn(w);
        const auto& s = S();
        EXPECT_EQ(texts(calls, QString(QChar(t.point20))).size(), 2u);
        EXPECT_EQ(texts(calls, QString(QChar(237))).size(), 2u) << "zeus, natal and transit";
        for (int slot : { 22, N + 22 }) {
            SCOPED_TRACE(slot);
            const DrawCall first = glyphCall(calls, slot);
            EXPECT_EQ(first.text, QStringLiteral("s"));
            const auto lasts = texts(calls, QStringLiteral("m"));
            std::vector<DrawCall> last;
            for (const auto& c : lasts)
                if (std::fabs(c.y - first.y) < 1e-9 && std::fabs(c.x - (first.x + 5 + first.width)) < 1e-6)
                    last.push_back(c);
            EXPECT_EQ(last.size(), 1u) << "the last character 5 units after the first";
            EXPECT_GT(s.Glyph_Width[slot], first.width) << "the box is the whole abbreviation's";
            EXPECT_LT(double(s.Glyph_X[slot] + s.Glyph_Width[slot]), last.empty() ? 0 : last[0].x + last[0].width);
            EXPECT_NEAR(s.Glyph_Height[slot], first.height + 1, 1e-4) << "one unit taller than its text";
            EXPECT_EQ(first.color, slot > N ? Red : Yellow);
        }
        // A one-character abbreviation is printed twice.
        EXPECT_EQ(texts(calls, QStringLiteral("x")).size(), 4u);
        EXPECT_EQ(s.Glyph_X[N + 24], -32767.0f);
    }
}

// The printed view: natal glyphs and every text black, glyphs not lowered, the page's
// scale round on the paper; afterwards the screen is drawn again and nothing of the
// printing is left behind. A printer that cannot start leaves nothing either.
TEST_F(VuzHousesPlaneTest, PrintedPageAndNoPrintingStateLeftBehind)
{
    natal(1, 100, 5);
    natal(3, 110, 3);
    transit(3, 95, -2);
    QTemporaryDir dir;
    auto& printer = platform::ui::printer();
    auto* w = openView();
    w->chkNatalPlanet[55]->setValue(1);
    w->chkTransitPlanet[2]->setValue(1);
    w->chkTransitPlanet[3]->setValue(0);
    for (const QPageSize::PageSizeId paper : { QPageSize::A4, QPageSize::Letter }) {
        SCOPED_TRACE(int(paper));
        printer.qprinter().setPageSize(QPageSize(paper));
        printer.settingsChanged();
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        QFile::remove(pdf);
        kit::setPrinterPdf(pdf);
        const double left = printer.ScaleLeft, width = printer.ScaleWidth;
        const int before = w->redrawCount();
        // The page's calls, its right edge and its device units per plane unit.
        std::vector<DrawCall> page;
        double pageRight = 0, ppuX = 0, ppuY = 0;
        printer.recorder = [&](const DrawCall& c) {
            page.push_back(c);
            pageRight = printer.ScaleLeft + printer.ScaleWidth;
            ppuX = printer.transform().pixelsPerUnitX();
            ppuY = printer.transform().pixelsPerUnitY();
        };
        w->cmdPrint_Click();
        printer.recorder = nullptr;
        kit::setPrinterPdf(QString());
        EXPECT_EQ(printer.lastDocumentPages(), 1);
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        EXPECT_EQ(w->redrawCount(), before + 2) << "the printer, then the screen";
        EXPECT_EQ(w->Printing_Unions(), 0);
        EXPECT_EQ(w->Union_Canvas(), static_cast<platform::ui::DrawSurface*>(w->pic1));
        EXPECT_DOUBLE_EQ(printer.ScaleLeft, left);
        EXPECT_DOUBLE_EQ(printer.ScaleWidth, width);
        EXPECT_NEAR(std::fabs(ppuX), std::fabs(ppuY), 1e-6 * std::fabs(ppuX)) << "circles round on the paper";

        std::vector<DrawCall> glyphs;
        for (const DrawCall& c : ofKind(page, DrawCall::Text))
            if (c.fontSize == 18)
                glyphs.push_back(c);
        ASSERT_EQ(glyphs.size(), 3u) << "the primary, natal Venus, transit Venus";
        EXPECT_EQ(glyphs[0].color, Black);
        EXPECT_EQ(glyphs[1].color, Black);
        EXPECT_EQ(glyphs[2].color, Red);
        EXPECT_NEAR(centreY(glyphs[1]), 3, 1e-6) << "not lowered on paper";
        EXPECT_NEAR(glyphCentre(S(), 3).y(), 2.5, 1e-6) << "lowered again on the screen";
        for (const DrawCall& c : ofKind(page, DrawCall::Text)) {
            if (c.fontSize != 18) {
                EXPECT_EQ(c.color, Black) << c.text.toStdString();
            }
        }
        const auto circles = ofKind(page, DrawCall::Ellipse);
        ASSERT_EQ(circles.size(), 2u);
        EXPECT_EQ(circles[1].color, RGB(160, 80, 255));
        const auto transitName = texts(page, QStringLiteral("Solstice - red planets"));
        ASSERT_EQ(transitName.size(), 1u);
        EXPECT_NEAR(transitName[0].x + transitName[0].width, pageRight - 4, 1e-6) << "4 inside the page's right edge";
    }

    // A printer that cannot start a page: told once, the screen drawn again, no state left.
    kit::UiScript ui;
    kit::setPrinterPdf(dir.filePath(QStringLiteral("no-such-folder/page.pdf")));
    w->cmdPrint_Click();
    kit::setPrinterPdf(QString());
    EXPECT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(w->Printing_Unions(), 0);
    EXPECT_EQ(w->Union_Canvas(), static_cast<platform::ui::DrawSurface*>(w->pic1));
    EXPECT_FALSE(printer.printing());
}

// The three corrections of an invalid primary (its button's handler: the Earth becomes
// the Sun, heliocentrically the Sun, Moon, Node, Ascendant, MC or point 20 the Earth; the
// drawing and "All within range": Mercury) and the refusal of boxes the mode cannot
// show; each ends in its final state with at most one drawing.
TEST_F(VuzHousesPlaneTest, PrimaryCorrectionsAndRefusedBoxesEndInOneDrawing)
{
    for (int p = 1; p <= 20; ++p) {
        natal(p, 10 * p, 0, 10 * p + 3, 0.5);
        transit(p, 10 * p + 1, 0, 10 * p + 4, 0.5);
    }
    auto* w = openView();

    // The button's handler, geocentric: the Earth selects the Sun.
    int before = w->redrawCount();
    w->optPrimaryPlanet[63]->click();
    EXPECT_TRUE(w->optPrimaryPlanet[53]->Value());
    EXPECT_EQ(w->redrawCount(), before + 1);
    // Heliocentric: each ruled-out primary selects the Earth, drawn once.
    chartdata::Switches.Helio = true;
    for (int index : { 53, 56, 65, 70, 71, 72 }) {
        SCOPED_TRACE(index);
        w->optPrimaryPlanet[54]->click();
        before = w->redrawCount();
        w->optPrimaryPlanet[index]->click();
        EXPECT_TRUE(w->optPrimaryPlanet[63]->Value());
        EXPECT_EQ(w->primaryPoint(), 11);
        EXPECT_EQ(w->redrawCount(), before + 1);
        EXPECT_EQ(w->Primary_Planet_Busy(), 0);
    }

    // Boxes the mode cannot show stay clear, without a drawing; the others draw once.
    const struct {
        int helio;
        int natalIndex, transitIndex;
    } refused[]
        = { { 0, 63, 10 }, { 1, 53, 0 }, { 1, 56, 3 }, { 1, 65, 12 }, { 1, 70, 17 }, { 1, 71, 18 }, { 1, 72, 19 } };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.natalIndex);
        chartdata::Switches.Helio = r.helio;
        before = w->redrawCount();
        w->chkNatalPlanet[r.natalIndex]->click();
        w->chkTransitPlanet[r.transitIndex]->click();
        EXPECT_EQ(w->chkNatalPlanet[r.natalIndex]->Value(), 0);
        EXPECT_EQ(w->chkTransitPlanet[r.transitIndex]->Value(), 0);
        EXPECT_EQ(w->redrawCount(), before);
    }
    chartdata::Switches.Helio = false;
    before = w->redrawCount();
    w->chkNatalPlanet[54]->click();
    EXPECT_EQ(w->redrawCount(), before + 1);

    // The drawing: the Sun primary, then "Helio" ticked in the data-entry window: the Sun
    // becomes Mercury, the boxes of the Sun and the Moon are cleared, all in one drawing.
    w->optPrimaryPlanet[53]->click();
    w->chkNatalPlanet[53]->setValue(1);
    w->chkTransitPlanet[3]->setValue(1);
    chartdata::Switches.Helio = true;
    before = w->redrawCount();
    const auto calls = redrawn(w);
    EXPECT_EQ(w->redrawCount(), before + 1);
    EXPECT_TRUE(w->optPrimaryPlanet[54]->Value()) << "Mercury, not the Earth";
    EXPECT_EQ(w->chkNatalPlanet[53]->Value(), 0);
    EXPECT_EQ(w->chkTransitPlanet[3]->Value(), 0);
    EXPECT_EQ(texts(calls, unionscalc::Sign_Degrees_Text(23)).size(), 1u) << "centred on Mercury's 23 heliocentric";

    // "All within range": back to the Sun geocentrically, then heliocentric again.
    chartdata::Switches.Helio = false;
    w->optPrimaryPlanet[53]->click();
    chartdata::Switches.Helio = true;
    before = w->redrawCount();
    w->cmdAllWithinRange_Click();
    EXPECT_TRUE(w->optPrimaryPlanet[54]->Value());
    EXPECT_EQ(w->redrawCount(), before + 1);
    // Geocentric with the Earth selected heliocentrically: the Sun.
    w->optPrimaryPlanet[63]->click();
    chartdata::Switches.Helio = false;
    before = w->redrawCount();
    w->cmdAllWithinRange_Click();
    EXPECT_TRUE(w->optPrimaryPlanet[53]->Value());
    EXPECT_EQ(w->redrawCount(), before + 1);
    EXPECT_EQ(w->Primary_Planet_Busy(), 0);
}

// The house view reads the natal cusps of the house system in use as the house wheel
// draws them, and leaves the chart's shared values as the chart computation left them.
TEST_F(VuzHousesPlaneTest, HouseViewFollowsEverySystemAndLeavesTheChartValues)
{
    natal(1, 100, 0);
    natal(5, 340, 3);
    auto* w = openView();
    for (const char* system : { "Placidus", "Koch", "Campanus", "Regiomontanus", "Equal Ascendant", "Equal MC", "Solar",
             "Vesk Astro", "Natural", "Arabic" }) {
        SCOPED_TRACE(system);
        chartdata::session().Current.Houses.House_System = QString::fromLatin1(system);
        engine::Calc_House_Cusps(chartdata::session().Chart_Context, engine::Zodiac {}, chartdata::session().Current);
        const auto wheel = chartdata::session().Current.Houses.House_Cusps;
        chartdata::session().Current.Positions.Planet_Long.fill(7);
        chartdata::session().Current.Houses.House_Labels = QStringLiteral("labels");
        chartdata::session().Current.ChartRun.House_Numbers = QStringLiteral("numbers");
        chartdata::session().Current.Houses.House_Cusps.fill(42);
        for (int house : { 1, 9, 10, 12 }) {
            w->Selected_House() = std::int16_t(house);
            const auto calls = redrawn(w);
            // House h of the wheel: cusp slots 4..12 hold houses 1..9, slots 1..3 houses 10..12.
            const auto cusp = [&](int h) { return wheel[h > 12 ? 4 : h <= 9 ? h + 3 : h - 9]; };
            EXPECT_NEAR(w->House_Start(), cusp(house), 1e-9) << house;
            EXPECT_NEAR(w->House_End(), cusp(house + 1), 1e-9) << house;
            EXPECT_EQ(texts(calls, QString::fromLatin1(system) + QStringLiteral(" House %1").arg(house)).size(), 1u);
        }
        EXPECT_EQ(chartdata::session().Current.Positions.Planet_Long[3], 7);
        EXPECT_EQ(chartdata::session().Current.Houses.House_Labels, QStringLiteral("labels"));
        EXPECT_EQ(chartdata::session().Current.ChartRun.House_Numbers, QStringLiteral("numbers"));
        EXPECT_EQ(chartdata::session().Current.Houses.House_Cusps[4], 42);
        chartdata::session().Current.Houses.House_Cusps = wheel;
    }
}

} // namespace
