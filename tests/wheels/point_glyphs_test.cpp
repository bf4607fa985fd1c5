// A point's glyph and colour on a drawing surface: which glyph-font character each point
// draws, the two-character abbreviations of the extra bodies, and the colour rules.
#include "core/AppState.h"
#include "platform/ui/Colors.h"
#include "platform/ui/GlyphFont.h"
#include "tests/kit/Kit.h"
#include "wheels/PointGlyphs.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::ui::ImageSurface;

// Keeps four core globals, the tables, run flags, display state and settings, as each test found
// them, so that a test may overwrite them freely. The picture tests compare whole images from
// draw(): one drawn by the wheels code, one by printing the expected characters directly.
class PointGlyphsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tables_ = core::Tables;
        run_ = core::Run;
        display_ = core::Display;
        settings_ = core::Settings;
        // The font is registered before any drawing, since draw() selects it by name only.
        platform::ui::addGlyphFont(kit::buildProgramFolder() + QStringLiteral("/VeskGeo.ttf"));
    }
    // GoogleTest runs this after a failed assertion too, so changed globals do not leak into the
    // next test.
    void TearDown() override
    {
        core::Tables = tables_;
        core::Run = run_;
        core::Display = display_;
        core::Settings = settings_;
    }

    // What a drawing step leaves on a fresh image in the glyph font, with the pen where
    // the step ended.
    struct Drawn {
        QImage image;
        double x = 0, y = 0;
    };
    // Each call starts with the same size, font and pen position, so two results differ only by
    // what their steps drew. The image is copied out because the surface ends with this call.
    static Drawn draw(const std::function<void(ImageSurface&)>& step)
    {
        ImageSurface surface(QSize(120, 60));
        surface.FontName = QStringLiteral("VeskGeo");
        surface.FontSize = 16;
        surface.CurrentX = 150;
        surface.CurrentY = 150;
        step(surface);
        return { surface.image().copy(), surface.CurrentX, surface.CurrentY };
    }

private:
    core::PointTables tables_;
    core::RunFlags run_;
    core::DisplayState display_;
    core::SettingsValues settings_;
};

} // namespace

TEST_F(PointGlyphsTest, PlanetGlyphsAndThePartOfFortune)
{
    core::Run.PoF_Vertex_Toggle = -1;
    // Points 1 to 19 take consecutive characters, 195 to 213. Point 20 continues the run with 214
    // when the toggle is 0, but draws 250 when it is -1.
    for (int p = 1; p <= 19; ++p)
        EXPECT_EQ(wheels::planetGlyph(p), QString(QChar(194 + p))) << p;
    EXPECT_EQ(wheels::planetGlyph(20), QString(QChar(250)));
    core::Run.PoF_Vertex_Toggle = 0;
    EXPECT_EQ(wheels::planetGlyph(20), QString(QChar(214)));

    // On the surface: the same picture as the character printed directly, and the pen on
    // the next line.
    core::Run.PoF_Vertex_Toggle = -1;
    const Drawn glyph = draw([](ImageSurface& s) { wheels::PrintPlanetGlyph(s, 20); });
    const Drawn direct = draw([](ImageSurface& s) { s.Print(QString(QChar(250))); });
    const Drawn vertex = draw([](ImageSurface& s) { s.Print(QString(QChar(214))); });
    EXPECT_EQ(glyph.image, direct.image);
    // Guards the equality above: if the font drew characters 250 and 214 alike, that match would
    // prove nothing about the toggle.
    EXPECT_NE(glyph.image, vertex.image);
    EXPECT_EQ(glyph.x, direct.x);
    EXPECT_EQ(glyph.y, direct.y);
}

TEST_F(PointGlyphsTest, ExtraBodiesDrawTheirAsteroidGlyphOrTheirAbbreviation)
{
    auto& t = core::Tables;
    // The name is matched without regard to case but as a whole: "Pandora" gives character 215 +
    // 18 = 233, while the leading bracket of "[pandora" gives an empty string, and the
    // abbreviation is drawn instead.
    t.Planet_Names[21] = QStringLiteral("Pandora"); // asteroid 18 in any case
    t.Planet_Names[22] = QStringLiteral("[pandora");
    t.Planet_Abbrevs[22] = QStringLiteral("[P");
    t.Planet_Names[23] = QStringLiteral("sappho");
    t.Planet_Abbrevs[23] = QStringLiteral("s10");
    EXPECT_EQ(wheels::extraBodyAsteroidGlyph(21), QString(QChar(215 + 18)));
    EXPECT_EQ(wheels::extraBodyAsteroidGlyph(22), QString());

    const Drawn asteroid = draw([](ImageSurface& s) { wheels::PrintExtraBodyGlyph(s, 21); });
    EXPECT_EQ(asteroid.image, draw([](ImageSurface& s) { s.Print(QString(QChar(233))); }).image);

    // The abbreviation's characters side by side on the pen's line, then the next line.
    const Drawn abbrev = draw([](ImageSurface& s) { wheels::PrintExtraBodyGlyph(s, 22); });
    const Drawn byHand = draw([](ImageSurface& s) {
        // The start is kept because the second character is placed from it, one text width of "["
        // to the right. Print then ends the line, which gives the y compared below.
        const double x = s.CurrentX;
        s.PrintOnLine(QStringLiteral("["));
        s.CurrentX = x + s.TextWidth(QStringLiteral("["));
        s.Print(QStringLiteral("P"));
    });
    EXPECT_EQ(abbrev.image, byHand.image);
    EXPECT_EQ(abbrev.y, byHand.y);
    // The same two characters in reverse order must look different, so the order is tested as
    // well.
    EXPECT_NE(abbrev.image, draw([](ImageSurface& s) { s.Print(QStringLiteral("P[")); }).image);

    // An abbreviation of three characters shows all three.
    const Drawn three = draw([](ImageSurface& s) { wheels::PrintExtraBodyGlyph(s, 23); });
    // This is what would appear if the middle character of "s10" were dropped.
    const Drawn lastTwo = draw([](ImageSurface& s) { s.Print(QStringLiteral("s0")); });
    EXPECT_NE(three.image, lastTwo.image);
}

TEST_F(PointGlyphsTest, ColourRules)
{
    using platform::ui::RGB;
    auto& s = core::Settings;
    // One character per point, point p at index p - 1. Natal points are 1 to 53 and transit points
    // 54 to 106, so 56 is the transit counterpart of 3 (3 + 53).
    s.Crucial_Opts = QString(106, u'0');
    s.Blue_Opts = QString(106, u'0');
    // Point 3 natal and 56 transit are both crucial and blue; 4 and 57 only blue.
    for (int p : { 3, 56 })
        s.Crucial_Opts[p - 1] = u'1';
    for (int p : { 3, 4, 56, 57 })
        s.Blue_Opts[p - 1] = u'1';

    struct Case {
        int point;
        bool crucialMode;
        int blueShown;
        std::uint32_t colour;
    };
    const std::uint32_t black = 0, red = RGB(200, 0, 0), lightBlue = platform::ui::QBColor(9),
                        lavender = RGB(128, 128, 255), magenta = RGB(230, 0, 230);
    // Crucial wins over blue, and blue over the plain colour, black for natal and red for transit.
    // Point 3 goes from light blue to lavender when crucial mode is off, then to black when blue
    // is not shown either. Points 53, 54 and 106 test the ends of the two ranges.
    const Case cases[] = {
        { 3, true, -1, lightBlue },
        { 56, true, -1, magenta }, // crucial comes first
        { 3, false, -1, lavender },
        { 56, false, -1, lavender },
        { 3, false, 0, black },
        { 56, false, 0, red },
        { 4, true, -1, lavender },
        { 57, true, -1, lavender },
        { 4, true, 0, black },
        { 57, true, 0, red },
        { 1, true, -1, black },
        { 54, true, -1, red },
        { 53, false, 0, black },
        { 106, false, 0, red },
    };
    for (const Case& c : cases) {
        core::Display.Blue_Planets_Shown = c.blueShown;
        EXPECT_EQ(wheels::planetForeColor(c.point, c.crucialMode), c.colour)
            << "point " << c.point << " crucial " << c.crucialMode << " blue " << c.blueShown;
    }
    // Ties the shared constant to the colour in the table, as the menu test below compares against
    // the constant.
    EXPECT_EQ(core::Light_Blue_Colour, lightBlue);
}

// Unlike the table test, which passes the crucial mode as an argument, this one runs the program
// and lets the menu item decide it.
TEST_F(PointGlyphsTest, CrucialColoursFollowTheMenuCheckMark)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started()) << ui.messageLog().toStdString();
    // Set after the program has started, so that nothing done at start can replace it.
    core::Settings.Crucial_Opts = QString(106, u'0');
    core::Settings.Crucial_Opts[2] = u'1'; // Venus, natal

    ImageSurface surface(QSize(10, 10));
    // The trigger below toggles the item, so it has to begin unchecked for the second colour to
    // mean "on".
    ASSERT_FALSE(kit::checked("mnuDataViewCrucialPlanets"));
    wheels::SetPlanetForeColor(surface, 3);
    EXPECT_EQ(surface.ForeColor, 0u);
    kit::trigger("mnuDataViewCrucialPlanets");
    EXPECT_TRUE(wheels::crucialColoursOn());
    wheels::SetPlanetForeColor(surface, 3);
    EXPECT_EQ(surface.ForeColor, core::Light_Blue_Colour);
}
