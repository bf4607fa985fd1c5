// The StarScope in the running program: the strip's drawing checked on its recorded draw
// calls (bodies and stars by half, declination limit and mode, star labels by mode and
// placement code, the century line of a star across 0 Aries), the step buttons, the motion
// window with Restore, and printing. Pictures and pages go to CALVORIN_SCREENSHOTS.
#include "UnionProgramFixture.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartDates.h"
#include "chartfiles/ChartFilesState.h"
#include "engine/EngineState.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/TextBox.h"
#include "unions/StarScopeState.h"
#include "unions/StarScope_routines.h"
#include "unions/frmPlanetMotion.h"
#include "unions/frmStarScope.h"
#include "unionscalc/FixedStars.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

using platform::ui::DrawCall;
using unions::StarScope;

// Colour expected of natal glyphs on the screen strip; the paper image is checked for having none
// of it.
constexpr std::uint32_t Yellow = platform::ui::RGB(255, 255, 0);
// Colour expected of transit glyphs, which is how a transit body is told from a natal one drawn at
// the same place.
constexpr std::uint32_t Red = platform::ui::RGB(255, 0, 0);

// Fixture that copies the global state these tests overwrite and puts it back afterwards, so a
// test may assign to StarScope, the chart results, the selected bodies or the date texts directly.
// Values typed into InputD's controls are not among the copies; a test that changes them has to
// think of them itself.
class StarScopeTest : public uniontest::UnionProgramFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the copies below hold the state it has prepared.
        // TearDown mirrors this by calling the base last.
        UnionProgramFixture::SetUp();
        starScope_ = StarScope;
        motion_ = unions::PlanetMotion;
        results_ = chartdata::session().Current.Results;
        geoOpts_ = core::Settings.Geo_Opts;
        dates_ = chartfiles::DateTexts;
    }
    void TearDown() override
    {
        // The windows close before the globals are restored. Closing the StarScope changes
        // StarScope_Open, so the other order would leave a freshly restored state modified again.
        forms::unloadForm<unions::frmPlanetMotion>();
        forms::unloadForm<unions::frmStarScope>();
        settle();
        StarScope = starScope_;
        unions::PlanetMotion = motion_;
        chartdata::session().Current.Results = results_;
        core::Settings.Geo_Opts = geoOpts_;
        chartfiles::DateTexts = dates_;
        UnionProgramFixture::TearDown();
    }

    // Opens the window through its menu entry and lets pending events run. The result is null if
    // the form did not load, so callers assert on it before using it.
    unions::frmStarScope* open()
    {
        kit::trigger(QStringLiteral("mnuData_StarScope"));
        settle();
        return forms::loadedForm<unions::frmStarScope>();
    }

    // The calls of one redraw.
    QList<DrawCall> redraw(unions::frmStarScope* w)
    {
        QList<DrawCall> calls;
        // The recorder holds a reference to the local list, so it must be removed before this
        // method returns. That works because Display_StarScope draws before it returns, with no
        // event loop needed in between.
        w->pic0->recorder = [&calls](const DrawCall& c) { calls << c; };
        unions::Display_StarScope();
        w->pic0->recorder = nullptr;
        return calls;
    }

    // Finds text calls by their exact string; a font size of 0 accepts any size. The size tells
    // the kinds of text apart: 18 for body glyphs, 9.75 for star labels and 6 for star marks.
    // These values are exact in binary, so comparing doubles with == is sound here.
    static QList<DrawCall> texts(const QList<DrawCall>& calls, const QString& text, double fontSize = 0)
    {
        QList<DrawCall> found;
        for (const DrawCall& c : calls)
            if (c.kind == DrawCall::Text && c.text == text && (fontSize == 0 || c.fontSize == fontSize))
                found << c;
        return found;
    }
    // Points count from 1, so point 1 is character 195 and point 5 is character 199. Point 20 can
    // have another character, which the body test handles itself.
    static QString glyph(int p) { return QString(QChar(194 + p)); }
    static QString starMark() { return QString(QChar(247)); }

    // Only point p selected, natal and transit, at longitude lon and declination decl.
    static void onlyPoint(int p, double lon, double decl)
    {
        // One character per point, natal points in the first half and transit points in the
        // second. Points count from 1 and the string from 0, so p = 5 sets index 4 and index
        // Num_Points + 4.
        QString opts(2 * core::Num_Points, u'0');
        opts[p - 1] = u'1';
        opts[core::Num_Points + p - 1] = u'1';
        core::Settings.Geo_Opts = opts;
        auto& r = chartdata::session().Current.Results;
        // The geocentric and heliocentric arrays get the same values, so switching the mode can
        // change whether the point is drawn but not where. In heliocentric mode the latitude takes
        // the place of the declination.
        r.Natal_Geo_Long[p] = r.Natal_Helio_Long[p] = r.Transit_Geo_Long[p] = r.Transit_Helio_Long[p] = lon;
        r.Natal_Geo_Decl[p] = r.Natal_Helio_Lat[p] = r.Transit_Geo_Decl[p] = r.Transit_Helio_Lat[p] = decl;
    }

    // A star list of the given lines and value files (name, longitudes, declinations).
    void writeStars(const QByteArray& list, const QList<std::tuple<QByteArray, QByteArray, QByteArray>>& values = {})
    {
        // Replaces the star list in the test's folder. A star's values live in two files named
        // after it, so "Lefty" reads "Leftyl.eph" for longitudes and "Leftyd.eph" for
        // declinations. Their first line is the value for 1900, the second the value a century
        // later.
        folder_.write(QStringLiteral("FixedStars/fixed star list.txt"), list);
        for (const auto& [name, l, d] : values) {
            folder_.write(QStringLiteral("FixedStars/") + QString::fromLatin1(name) + QStringLiteral("l.eph"), l);
            folder_.write(QStringLiteral("FixedStars/") + QString::fromLatin1(name) + QStringLiteral("d.eph"), d);
        }
    }

    static void helio(bool on)
    {
        // The mode is switched through InputD's own check box rather than a global, and settle
        // lets whatever the box sets off finish before the caller plants its values.
        chartdata::inputD()->setControlValue(QStringLiteral("chkHelio"), on ? 1 : 0);
        settle();
    }

    unions::StarScopeState starScope_;
    unions::PlanetMotionState motion_;
    engine::ChartResults results_;
    QString geoOpts_;
    chartfiles::ChartDateTexts dates_;
};

// The shipped star data: the strip shows labelled stars in both halves.
TEST_F(StarScopeTest, ShippedStarsAreLabelledInBothHalves)
{
    EXPECT_GE(unionscalc::Read_Fixed_Stars().size(), 60u);
    // The heading is there as the window opens, before any event or redraw.
    kit::trigger(QStringLiteral("mnuData_StarScope"));
    // open() is not used here because it settles first, and the heading has to be right before any
    // pending event has run.
    auto* w = forms::loadedForm<unions::frmStarScope>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Vesk StarScope for "))) << w->windowTitle().toStdString();
    EXPECT_EQ(w->Label1->text(), w->windowTitle());
    settle();
    EXPECT_TRUE(StarScope.StarScope_Open);
    for (const int half : { 1, 2 }) {
        SCOPED_TRACE(half);
        (half == 1 ? w->cmdVirLeoCanGemTauAri : w->cmdPisAquCapSagScoLib)->click();
        const QList<DrawCall> calls = redraw(w);
        // The mark is searched by its own font size, so neither a glyph nor a label can be counted
        // as a star.
        EXPECT_GE(texts(calls, starMark(), 6).size(), 20);
        // Regulus belongs to the first half and Antares to the second. Exactly one label also
        // rules out a star being labelled twice in one redraw.
        EXPECT_EQ(texts(calls, half == 1 ? QStringLiteral("Regulus") : QStringLiteral("Antares"), 9.75).size(), 1);
        EXPECT_TRUE(w->windowTitle().endsWith(
            half == 1 ? QStringLiteral(" - Virgo through Aries") : QStringLiteral(" - Pisces through Libra")));
        EXPECT_EQ(w->Label1->text(), w->windowTitle());
        EXPECT_TRUE(kit::grab(QStringLiteral("frmStarScope"), shot(QStringLiteral("starscope_half%1.png").arg(half))));
    }
    EXPECT_TRUE(w->Label2->text().startsWith(QStringLiteral("Prepared by ")));
    EXPECT_TRUE(kit::clippedTexts(w).isEmpty()) << kit::clippedTexts(w).join(u'\n').toStdString();
}

// Bodies by half, declination limit and mode (geocentric / heliocentric).
TEST_F(StarScopeTest, BodiesAreDrawnByHalfLimitAndMode)
{
    auto* w = open();
    ASSERT_TRUE(w);
    // Half 1 shows longitudes 0 to 180 with x equal to the longitude; half 2 shows 180 to 360 with
    // x = longitude - 180, so 190 lands at 10. Longitude 180 belongs to both halves, at x = 180 in
    // the first and x = 0 in the second.
    const struct {
        const char* what;
        int point;
        double lon, decl;
        bool helio;
        int half;
        bool drawn;
        double x; // the glyph's centre, strip units
    } cases[] = {
        { "180 in half 1, left edge", 2, 180.0, 0, false, 1, true, 180 },
        { "180 in half 2, right edge", 2, 180.0, 0, false, 2, true, 0 },
        { "190 only in half 2", 2, 190.0, 5, false, 1, false, 0 },
        { "190 in half 2", 2, 190.0, 5, false, 2, true, 10 },
        { "declination 45.0 drawn", 3, 100.0, 45.0, false, 1, true, 100 },
        { "declination -45.0 drawn", 3, 100.0, -45.0, false, 1, true, 100 },
        { "declination 45.01 not", 3, 100.0, 45.01, false, 1, false, 0 },
        { "Earth geocentric: never", 11, 100.0, 0, false, 1, false, 0 },
        { "Earth heliocentric", 11, 100.0, 0, true, 1, true, 100 },
        { "Sun heliocentric: never", 1, 100.0, 0, true, 1, false, 0 },
        { "Moon heliocentric: never", 4, 100.0, 0, true, 1, false, 0 },
        { "Node heliocentric: never", 13, 100.0, 0, true, 1, false, 0 },
        { "Ascendant heliocentric: never", 18, 100.0, 0, true, 1, false, 0 },
        { "MC heliocentric: never", 19, 100.0, 0, true, 1, false, 0 },
        { "point 20 heliocentric: never", 20, 100.0, 0, true, 1, false, 0 },
        { "Sun geocentric", 1, 100.0, 0, false, 1, true, 100 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode is set before the point is planted, so nothing the switch sets off can replace
        // the planted position.
        helio(c.helio);
        onlyPoint(c.point, c.lon, c.decl);
        StarScope.StarScope_Half = std::int16_t(c.half);
        // Point 20 shows character 250 while PoF_Vertex_Toggle is not 0, otherwise 214. Looking
        // for the wrong one would let the "never" case pass without proving anything.
        const QString g = c.point == 20 && core::Run.PoF_Vertex_Toggle != 0 ? QString(QChar(250)) : glyph(c.point);
        // onlyPoint selects the transit body too, yet one glyph at most is expected because the
        // window opens with the transit bodies hidden.
        const QList<DrawCall> natal = texts(redraw(w), g, 18);
        ASSERT_EQ(natal.size(), c.drawn ? 1 : 0);
        if (!c.drawn)
            continue;
        EXPECT_EQ(natal[0].color, Yellow);
        // The recorded x is the glyph's left edge and x grows to the left, so the centre lies half
        // a width below it on the scale. The vertical centre sits half a unit under the
        // declination: declination 5 gives 4.5.
        EXPECT_NEAR(natal[0].x - natal[0].width / 2, c.x, 1e-6) << "centred on its longitude";
        EXPECT_NEAR(natal[0].y - natal[0].height / 2, c.decl - 0.5, 1e-6);
    }
    // The check box belongs to InputD and is not covered by the copies in TearDown, so the mode is
    // set back by hand.
    helio(false);
}

// The transit bodies come and go with "VUZ/natal only", with the step buttons and the
// heading's transit part.
TEST_F(StarScopeTest, VuzBoxShowsTransitBodiesAndEnablesTheirSteps)
{
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->chkVUZ->Value(), 0);
    EXPECT_FALSE(w->cmdNext_Transit->isEnabled());
    EXPECT_FALSE(w->cmdPrev_Transit->isEnabled());
    // The natal and the transit body share one place, so the number of glyphs found tells directly
    // whether the transit chart is drawn.
    onlyPoint(5, 120, 10);
    EXPECT_EQ(texts(redraw(w), glyph(5), 18).size(), 1);
    kit::click(QStringLiteral("chkVUZ"));
    EXPECT_TRUE(w->cmdNext_Transit->isEnabled());
    QList<DrawCall> both = texts(redraw(w), glyph(5), 18);
    // An assert, because the next line reads the second element. Calls are recorded in drawing
    // order, and the natal bodies come before the transit bodies.
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[1].color, Red);
    // The word joins the two charts' parts of the heading, so its presence shows that the transit
    // part is there.
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral(" and ")));
    kit::click(QStringLiteral("chkVUZ"));
    EXPECT_FALSE(w->cmdNext_Transit->isEnabled());
    EXPECT_FALSE(w->cmdPrev_Transit->isEnabled());
    EXPECT_EQ(texts(redraw(w), glyph(5), 18).size(), 1);
    EXPECT_FALSE(w->windowTitle().contains(QStringLiteral(" and ")));
}

// Stars: the century line across 0 Aries, dates before 1900, the limit, the files that
// make a star, and the labels by mode and placement code.
TEST_F(StarScopeTest, StarsArePlacedAndLabelledFromTheirFiles)
{
    // A list line holds an abbreviation, a placement code and the name in fixed columns, which is
    // why the two-letter "Hi" is padded with a second blank. The blank line and the short "Sh"
    // must yield no star and must not end the reading, since "Bad Numbers" after them is still
    // expected. Wrapper runs from 359.5 to 0.9, that is +1.4 across 0 Aries.
    writeStars("Wrp r Wrapper\r\nAbv a Above Star\r\nLft l Lefty\r\nBlw b Below\r\nXxx x Lower Right\r\n"
               "Hi  r High\r\nNod r No Decl\r\n  \r\nSh\r\nBad r Bad Numbers\r\n",
        { { "Wrapper", "359.5\r\n0.9\r\n", "1\r\n1\r\n" }, { "Above Star", "100\r\n100\r\n", "10\r\n20\r\n" },
            { "Lefty", "110\r\n110\r\n", "0\r\n0\r\n" }, { "Below", "120\r\n120\r\n", "0\r\n0\r\n" },
            { "Lower Right", "130\r\n130\r\n", "0\r\n0\r\n" }, { "High", "140\r\n140\r\n", "45.5\r\n45.5\r\n" },
            { "Bad Numbers", "abc\r\n\r\n", "x\r\n" } });
    // This star gets a longitude file and no declination file, so it has to be left out
    // altogether.
    folder_.write(QStringLiteral("FixedStars/No Decll.eph"), "50\r\n50\r\n");
    auto* w = open();
    ASSERT_TRUE(w);
    // Labels move aside for glyphs, so a body near these stars would upset the label positions
    // checked below. At 300 it falls into half 2 at x = 120, well away from Wrapper's label near
    // 179.5.
    onlyPoint(2, 300, 0); // no body in half 1
    // Tells whether a star mark was drawn for a star at (x, y). The recorded corner lies 0.32375
    // to the left of the star and 0.5 above it, hence the two offsets.
    const auto markAt = [&](const QList<DrawCall>& calls, double x, double y) {
        for (const DrawCall& c : texts(calls, starMark(), 6))
            if (std::fabs(c.x - (x + 0.32375)) < 1e-6 && std::fabs(c.y - (y + 0.5)) < 1e-6)
                return true;
        return false;
    };

    // Half a century on: the wrapping star moves +0.7 to 0.2, not back to 179.25.
    chartfiles::DateTexts.Natal_Date_Text = QStringLiteral("1/1/1950");
    const double days = unionscalc::Days_Since_1900(chartfiles::DateTexts.Natal_Date_Text);
    // Fifty years of 365 days plus the 12 leap days from 1904 to 1948; 1900 itself was no leap
    // year.
    EXPECT_EQ(days, 18262);
    QList<DrawCall> calls = redraw(w);
    // Halfway from 359.5 to 360.9 is 360.2, which is 0.2 after the wrap. The day count is half a
    // day short of half a century (18262 against 18262.5), and the second term takes up that
    // difference.
    EXPECT_TRUE(markAt(calls, 0.2 + (days - 36525.0 / 2) * 1.4 / 36525, 1));
    // The declination rises by 10 in a century, so after 18262 of 36525 days it stands at about
    // 14.9999.
    EXPECT_TRUE(markAt(calls, 100, 10 + days * 10 / 36525));
    EXPECT_EQ(texts(calls, starMark(), 6).size(), 6)
        << "Wrapper, Above Star, Lefty, Below, Lower Right, Bad Numbers; not High (45.5), No Decl (no file)";
    EXPECT_TRUE(markAt(calls, 0, 0)) << "unreadable numbers count as 0";

    // Before 1900 the line runs backward.
    chartfiles::DateTexts.Natal_Date_Text = QStringLiteral("1/1/1800");
    const double before = unionscalc::Days_Since_1900(chartfiles::DateTexts.Natal_Date_Text);
    // A hundred years of 365 days plus 24 leap days, as 1800 was no leap year. The count is
    // negative, so the line through the two values is carried on past its first point.
    EXPECT_EQ(before, -36524);
    calls = redraw(w);
    // With the day count at almost minus one century, the declination comes out near 10 - 10 = 0.
    EXPECT_TRUE(markAt(calls, 100, 10 + before * 10 / 36525));
    EXPECT_TRUE(texts(calls, QStringLiteral("Wrapper"), 9.75).isEmpty()) << "358.1: in the other half";

    // Labels by mode and code (w, h: the label's size as the recorder measured it).
    chartfiles::DateTexts.Natal_Date_Text = QStringLiteral("1/1/1900");
    // On this date the day count is 0, so the stars stand at the first value of their files and x
    // and y can be read straight from there. Wrapper's 359.5 becomes 179.5 in half 2.
    const struct {
        QString full, abbr;
        // An offset that depends on the label's width can't be written as a constant: -101 stands
        // for half the width (centred labels) and -102 for the width plus 0.5 (labels to the
        // left). Other values of dx are used as they are.
        double x, y, dx, k; // dx, k: < -100 for the w/2 and w + 0.5 offsets
    } labels[] = {
        { QStringLiteral("Above Star"), QStringLiteral("Abv"), 100, 10, -101, 0.2 },
        { QStringLiteral("Lefty"), QStringLiteral("Lft"), 110, 0, -102, 2.3 },
        { QStringLiteral("Below"), QStringLiteral("Blw"), 120, 0, -101, 4.5 },
        { QStringLiteral("Lower Right"), QStringLiteral("Xxx"), 130, 0, -1.2, 4.3 },
        { QStringLiteral("Wrapper"), QStringLiteral("Wrp"), 359.5 - 180, 1, -1.5, 2.3 },
    };
    for (const int mode : { 0, 1, 2 }) {
        // Mode 0 shows full names, mode 1 abbreviations and mode 2 no labels.
        w->cmdStarScopeState[mode]->click();
        EXPECT_EQ(StarScope.Star_Label_Mode, mode);
        for (const int half : { 1, 2 }) {
            // The half is written straight into the state, which the next redraw reads; no button
            // is involved here.
            StarScope.StarScope_Half = std::int16_t(half);
            calls = redraw(w);
            for (const auto& l : labels) {
                SCOPED_TRACE((l.full + QStringLiteral(" mode %1 half %2").arg(mode).arg(half)).toStdString());
                // Wrapper is the one star of the table in half 2, so the label is expected exactly
                // when "is Wrapper" and "is half 2" agree.
                const bool inHalf = (l.full == QLatin1String("Wrapper")) == (half == 2);
                const QList<DrawCall> full = texts(calls, l.full, 9.75), abbr = texts(calls, l.abbr, 9.75);
                if (mode == 2 || !inHalf) {
                    EXPECT_TRUE(full.isEmpty() && abbr.isEmpty());
                    continue;
                }
                const QList<DrawCall>& shown = mode == 0 ? full : abbr;
                ASSERT_EQ(shown.size(), 1);
                // The other form of the name must be absent, so a redraw that printed both name
                // and abbreviation would fail.
                EXPECT_TRUE((mode == 0 ? abbr : full).isEmpty());
                const DrawCall& c = shown[0];
                // The width comes from the recorded call because it depends on the font. For
                // "Lefty" with width w the label starts at 110 + 0.32375 + w + 0.5 and runs toward
                // smaller x, ending half a unit to the left of the mark's corner.
                const double dx = l.dx == -101 ? c.width / 2 : l.dx == -102 ? c.width + 0.5 : l.dx;
                EXPECT_NEAR(c.x, l.x + 0.32375 + dx, 1e-6);
                // k lowers the label from the mark's top. For "Above Star" the top is 10 + 0.5 + h
                // - 0.2, so the bottom edge lies at 10.3, above the star; for "Below" it lies at
                // 0.5 - 4.5 = -4.
                EXPECT_NEAR(c.y, l.y + 0.5 + c.height - l.k, 1e-6);
            }
        }
    }
    // The label mode outlives the window; the half does not.
    forms::unloadForm<unions::frmStarScope>();
    settle();
    EXPECT_FALSE(StarScope.StarScope_Open);
    // Written while the window is closed, so finding 1 after the next opening proves that opening
    // sets the half. The label mode is still 2 from the last round of the loop above.
    StarScope.StarScope_Half = 2;
    w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(StarScope.Star_Label_Mode, 2);
    EXPECT_EQ(StarScope.StarScope_Half, 1);

    // No list: the strip without stars, no message.
    QFile::remove(folder_.file(QStringLiteral("FixedStars/fixed star list.txt")));
    // The list is read again at each redraw, so removing the file takes effect without reopening
    // the window.
    EXPECT_TRUE(texts(redraw(w), starMark(), 6).isEmpty());
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// A text's box in strip units: x grows to the left and y upward, and a text runs from its
// top-left corner toward smaller x and y.
struct TextBox {
    double xMin, xMax, yMin, yMax;
    explicit TextBox(const DrawCall& c)
        : xMin(c.x - c.width)
        , xMax(c.x)
        , yMin(c.y - c.height)
        , yMax(c.y)
    { }
    // Two boxes overlap when their ranges cross on both axes. The small margin keeps boxes that
    // merely touch from counting: one ending at x = 20 and one beginning at x = 20 are apart, even
    // with rounding in the last digits.
    bool overlaps(const TextBox& o) const
    {
        constexpr double e = 1e-9;
        return xMin < o.xMax - e && o.xMin < xMax - e && yMin < o.yMax - e && o.yMin < yMax - e;
    }
};

std::string describe(const DrawCall& c)
{
    return QStringLiteral("'%1' at (%2, %3) size %4 x %5")
        .arg(c.text)
        .arg(c.x)
        .arg(c.y)
        .arg(c.width)
        .arg(c.height)
        .toStdString();
}

// Star labels give way to the bodies' glyphs: a label that would cover a glyph moves to a
// free place near its star, clear of the other labels and inside the strip, while the glyph
// stays on its true position; a label with nothing in its way stays where its code puts it.
TEST_F(StarScopeTest, StarLabelsGiveWayToBodyGlyphs)
{
    auto* w = open();
    ASSERT_TRUE(w);
    chartfiles::DateTexts.Natal_Date_Text = QStringLiteral("1/1/2000");
    const double days = unionscalc::Days_Since_1900(chartfiles::DateTexts.Natal_Date_Text);
    // Names and abbreviations are both keys, so one map serves label mode 0 and label mode 1.
    QMap<QString, QString> codeOf; // label text (name or abbreviation) -> placement code
    double aldLon = 0, aldDecl = 0;
    for (const unionscalc::FixedStar& star : unionscalc::Read_Fixed_Stars()) {
        codeOf[star.Name] = codeOf[star.Abbreviation] = star.Placement;
        if (star.Name == QLatin1String("Aldebaran"))
            unionscalc::Star_Place(star, days, aldLon, aldDecl);
    }
    // The longitude stays 0 if Aldebaran is not in the list, so this also proves it was found.
    // Between 60 and 80, the offsets used below (-8 to +12) keep the bodies well inside half 1.
    ASSERT_GT(aldLon, 60);
    ASSERT_LT(aldLon, 80);

    // The strip runs from -L to +L in declination, which gives the bounds for moved labels.
    const double L = unions::StarScope_Decl_Limit();
    // The documented place of a label beside the mark drawn just before it.
    const auto documented = [&](const DrawCall& mark, const DrawCall& label) {
        const QString code = codeOf.value(label.text);
        const double w = label.width, h = label.height;
        // The values for labels to the right of the star, also used for a code that matches none
        // of the branches, including the empty one the map returns for an unknown text.
        double dx = -1.5, k = 2.3;
        if (code == QLatin1String("l"))
            dx = w + 0.5;
        else if (code == QLatin1String("a"))
            dx = w / 2, k = 0.2;
        else if (code == QLatin1String("b"))
            dx = w / 2, k = 4.5;
        else if (code == QLatin1String("x"))
            dx = -1.2, k = 4.3;
        // The offsets are added to the mark's recorded corner, not to the star's place; the
        // 0.32375 and 0.5 between the two are already in mark.x and mark.y.
        return QPointF(mark.x + dx, mark.y + h - k);
    };
    // Checks one redraw; returns the labels that left their documented place.
    const auto check = [&](const QList<DrawCall>& calls) {
        // Glyphs and labels are collected first and compared afterwards, so the result does not
        // depend on whether a glyph was drawn before or after a label. The list moved runs
        // parallel to labels.
        QList<DrawCall> glyphs, labels;
        QList<bool> moved;
        // Points into the caller's list, which outlives the loop. It holds the last star mark
        // seen, because a label is recorded after the mark it belongs to.
        const DrawCall* mark = nullptr;
        for (const DrawCall& c : calls) {
            if (c.kind != DrawCall::Text)
                continue;
            // Text is sorted by font size, and a 9.75 text counts as a star label only if a mark
            // is waiting for one.
            if (c.fontSize == 18)
                glyphs << c;
            else if (c.fontSize == 6 && c.text == starMark())
                mark = &c;
            else if (c.fontSize == 9.75 && mark) {
                const QPointF at = documented(*mark, c);
                labels << c;
                moved << (std::fabs(c.x - at.x()) > 1e-6 || std::fabs(c.y - at.y()) > 1e-6);
                // Near its star.
                EXPECT_LT(std::fabs(c.y - mark->y), 4 * c.height + 5) << describe(c);
                // Measured from the label's centre, so the limit is the same for a label on either
                // side of its star: one label width plus 5 units.
                EXPECT_LT(std::fabs(c.x - c.width / 2 - mark->x), c.width + 5) << describe(c);
                // A mark is used up by its label; a further text in label size without a new mark
                // is then not mistaken for a star label.
                mark = nullptr;
            }
        }
        QStringList movedLabels;
        for (int i = 0; i < labels.size(); ++i) {
            const TextBox box(labels[i]);
            for (const DrawCall& g : glyphs)
                EXPECT_FALSE(box.overlaps(TextBox(g))) << "label " << describe(labels[i]) << " covers glyph "
                                                       << int(g.text[0].unicode()) << " " << describe(g);
            // Labels left at their documented place are excused from the checks below, since the
            // codes alone may let them touch each other or the strip's edge. Covering a glyph is
            // forbidden to both kinds, which is why that check comes first.
            if (!moved[i])
                continue;
            movedLabels << labels[i].text;
            EXPECT_TRUE(box.xMin >= 0 && box.xMax <= 180 && box.yMin >= -L && box.yMax <= L)
                << "moved outside the strip: " << describe(labels[i]);
            // A moved label must be clear of the other labels, moved or not. Index i is skipped
            // because a box always overlaps itself.
            for (int j = 0; j < labels.size(); ++j)
                EXPECT_FALSE(j != i && box.overlaps(TextBox(labels[j])))
                    << describe(labels[i]) << " moved onto " << describe(labels[j]);
        }
        return movedLabels;
    };

    // No body in the way: every label where its code puts it.
    core::Settings.Geo_Opts = QString(2 * core::Num_Points, u'0');
    // With no body selected this also tests the formula in documented() itself: were it wrong,
    // labels would be reported as moved here.
    for (const int half : { 1, 2 }) {
        StarScope.StarScope_Half = std::int16_t(half);
        EXPECT_TRUE(check(redraw(w)).isEmpty());
    }

    struct Body {
        int point;
        // Added to Aldebaran's place. As x grows to the left, a negative dLon puts the body to the
        // right of the star.
        double dLon, dDecl; // from Aldebaran
    };
    const struct {
        const char* what;
        QList<Body> bodies;
    } cases[] = {
        { "Chiron on Aldebaran", { { core::Chiron_Point, 0, 0 } } },
        { "Chiron on Aldebaran's label", { { core::Chiron_Point, -3, 0.5 } } },
        { "Chiron below the label", { { core::Chiron_Point, -2, -2 } } },
        { "Sun and Moon on both sides", { { 1, 0, 0 }, { 4, 3.5, 0 }, { 12, -3.5, 0 } } },
        { "a crowd round Taurus",
            { { 1, 0, 0 }, { 2, -4, 3 }, { 3, 4, -3 }, { 5, -8, 6 }, { 6, 0, 5 }, { 7, 0, -5 }, { 12, -3, -1 },
                { 8, 10, 12 }, { 9, 12, 6 } } },
    };
    for (const auto& c : cases) {
        QString opts(2 * core::Num_Points, u'0');
        auto& r = chartdata::session().Current.Results;
        for (const Body& b : c.bodies) {
            // Only the natal half of the string is set, so one glyph per listed body is expected.
            opts[b.point - 1] = u'1';
            r.Natal_Geo_Long[b.point] = aldLon + b.dLon;
            r.Natal_Geo_Decl[b.point] = aldDecl + b.dDecl;
        }
        core::Settings.Geo_Opts = opts;
        StarScope.StarScope_Half = 1;
        for (const int mode : { 0, 1 }) {
            SCOPED_TRACE(QStringLiteral("%1, mode %2").arg(QLatin1String(c.what)).arg(mode).toStdString());
            StarScope.Star_Label_Mode = std::int16_t(mode);
            const QList<DrawCall> calls = redraw(w);
            // Counting the texts in glyph size shows that the label placement gets room by moving
            // labels and not by leaving out bodies.
            EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const DrawCall& d) { return d.fontSize == 18; }),
                c.bodies.size())
                << "every glyph drawn";
            const QStringList moved = check(calls);
            // Here a move is certain to be needed, so it is demanded; the other arrangements just
            // have to keep the general rules in check(). The string_view compares the characters,
            // where comparing the two char pointers would not.
            if (std::string_view(c.what) == "Chiron on Aldebaran") {
                EXPECT_TRUE(moved.contains(mode == 0 ? QStringLiteral("Aldebaran") : QStringLiteral("Ald")))
                    << moved.join(u',').toStdString();
                EXPECT_TRUE(kit::grab(QStringLiteral("frmStarScope"),
                    shot(QStringLiteral("starscope_chiron_aldebaran_mode%1.png").arg(mode))));
            }
        }
    }

    // Real charts, every body of both charts selected.
    chartdata::InputD* in = chartdata::inputD();
    const struct {
        const char *month, *day, *year, *transitMonth, *transitDay, *transitYear;
    } charts[] = {
        { "5", "17", "1960", "6", "21", "2024" },
        { "1", "1", "2000", "8", "3", "1987" },
        { "11", "30", "1942", "4", "12", "2031" },
    };
    // Switches the transit bodies on, so labels have to avoid the glyphs of both charts at once.
    w->chkVUZ->setValue(1);
    for (const auto& chart : charts) {
        core::Settings.Geo_Opts
            = geoOpts_; // the computation with the usual bodies (all would overfill its aspect list)
        in->setControlText(QStringLiteral("txtMonth"), QLatin1String(chart.month));
        in->setControlText(QStringLiteral("txtDay"), QLatin1String(chart.day));
        in->setControlText(QStringLiteral("txtYear"), QLatin1String(chart.year));
        in->setControlText(QStringLiteral("txtDiurnalMonth"), QLatin1String(chart.transitMonth));
        in->setControlText(QStringLiteral("txtDiurnalDay"), QLatin1String(chart.transitDay));
        in->setControlText(QStringLiteral("txtDiurnalYear"), QLatin1String(chart.transitYear));
        // Computes both charts from the texts above. The positions then come from the program and
        // not from planted values.
        in->cmdOK_Click();
        settle();
        // Selected after the computation, for the reason given above. The redraw reads the
        // selection afresh, so no second computation is needed.
        core::Settings.Geo_Opts = QString(2 * core::Num_Points, u'1');
        for (const int mode : { 0, 1 })
            for (const int half : { 1, 2 }) {
                SCOPED_TRACE(QStringLiteral("chart %1/%2/%3 and %4/%5/%6, mode %7, half %8")
                                 .arg(QLatin1String(chart.month), QLatin1String(chart.day), QLatin1String(chart.year),
                                     QLatin1String(chart.transitMonth), QLatin1String(chart.transitDay),
                                     QLatin1String(chart.transitYear))
                                 .arg(mode)
                                 .arg(half)
                                 .toStdString());
                StarScope.Star_Label_Mode = std::int16_t(mode);
                StarScope.StarScope_Half = std::int16_t(half);
                // The list of moved labels is not needed; the expectations inside check() do the
                // work. How many labels move depends on the chart.
                check(redraw(w));
                if (mode == 0) {
                    EXPECT_TRUE(kit::grab(QStringLiteral("frmStarScope"),
                        shot(QStringLiteral("starscope_chart%1_half%2.png").arg(chart.year).arg(half))));
                }
            }
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    }
}

// The step buttons move their chart by InputD's step; the recomputation redraws the view.
TEST_F(StarScopeTest, StepButtonsMoveTheirChart)
{
    auto* w = open();
    ASSERT_TRUE(w);
    chartdata::InputD* in = chartdata::inputD();
    in->setControlText(QStringLiteral("txtDelta"), QStringLiteral("1"));
    const QString natalDay = in->controlText(QStringLiteral("txtDay"));
    const QString transitDay = in->controlText(QStringLiteral("txtDiurnalDay"));
    w->cmdNext_Natal->click();
    settle();
    // Asks for a changed day and not for day + 1, so the test also holds when the starting day is
    // the last of a month.
    EXPECT_NE(in->controlText(QStringLiteral("txtDay")), natalDay);
    // The step leaves a note in this field of which chart it moved, "n" for the natal one.
    EXPECT_EQ(in->controlText(QStringLiteral("txtNatTran")), QStringLiteral("n"));
    // The heading shows the new date without an explicit redraw from the test, which proves that
    // the recomputation reached the window.
    EXPECT_TRUE(w->windowTitle().contains(chartfiles::headerDateText(chartfiles::DateTexts.Natal_Date_Text)));
    w->cmdPrev_Natal->click();
    settle();
    EXPECT_EQ(in->controlText(QStringLiteral("txtDay")), natalDay);
    // Needed before the click below: the transit buttons are disabled until the box is ticked, and
    // a click on a disabled button does nothing.
    w->chkVUZ->setValue(1);
    w->cmdNext_Transit->click();
    settle();
    EXPECT_NE(in->controlText(QStringLiteral("txtDiurnalDay")), transitDay);
    // Stepping the transit chart must leave the natal date alone.
    EXPECT_EQ(in->controlText(QStringLiteral("txtDay")), natalDay);
}

// "Planet Motion": periods -3 step the natal chart back three days; Restore puts back the
// dates, times and A.M./P.M. of the opening; Stop during a pause ends the run; a closed
// StarScope ends it and is not loaded again.
TEST_F(StarScopeTest, MotionStepsAndRestoreBringsTheDatesBack)
{
    auto* w = open();
    ASSERT_TRUE(w);
    chartdata::InputD* in = chartdata::inputD();
    // One unit per step. The dates set below lie in the middle of a month, so the steps (10 to 7,
    // 15 to 17) never cross its end and comparing the day text is enough.
    in->setControlText(QStringLiteral("txtDelta"), QStringLiteral("1"));
    in->setControlText(QStringLiteral("txtMonth"), QStringLiteral("3"));
    in->setControlText(QStringLiteral("txtDay"), QStringLiteral("10"));
    in->setControlText(QStringLiteral("txtYear"), QStringLiteral("1975"));
    in->setControlText(QStringLiteral("txtBirthHour"), QStringLiteral("7"));
    in->setControlText(QStringLiteral("txtBirthMinute"), QStringLiteral("05"));
    in->setControlValue(QStringLiteral("optAM"), 1);
    in->setControlText(QStringLiteral("txtDiurnalDay"), QStringLiteral("15"));
    in->cmdOK_Click();
    settle();
    w->cmdPlanetMotion->click();
    auto* m = forms::loadedForm<unions::frmPlanetMotion>();
    ASSERT_TRUE(m);
    // Opening the window leaves the flag set, so no motion is running until a Begin button is
    // pressed.
    EXPECT_TRUE(unions::PlanetMotion.Stop_Motion);
    EXPECT_EQ(m->txtTimePeriods->text(), QStringLiteral("10"));
    EXPECT_EQ(m->txtSpeed->text(), QStringLiteral("1"));

    m->txtTimePeriods->setText(QStringLiteral("-3"));
    // Speed 0 means no pause between the steps, so the whole run is over when click() returns and
    // the day can be checked at once.
    m->txtSpeed->setText(QStringLiteral("0"));
    m->cmdBeginNatalMotion->click();
    EXPECT_EQ(in->controlText(QStringLiteral("txtDay")), QStringLiteral("7"));
    EXPECT_FALSE(unions::PlanetMotion.Stop_Motion) << "stays false after a run that was not stopped";
    m->txtTimePeriods->setText(QStringLiteral("2"));
    m->cmdBeginTransitMotion->click();
    EXPECT_EQ(in->controlText(QStringLiteral("txtDiurnalDay")), QStringLiteral("17"));
    m->txtTimePeriods->setText(QStringLiteral("x"));
    m->cmdBeginNatalMotion->click();
    EXPECT_EQ(in->controlText(QStringLiteral("txtDay")), QStringLiteral("7")) << "no number: no step";

    // Changed on purpose, so that finding optAM set after Restore shows that the half of the day
    // is brought back too.
    in->setControlValue(QStringLiteral("optPM"), 1);
    m->cmdRestore->click();
    settle();
    EXPECT_EQ(in->controlText(QStringLiteral("txtDay")), QStringLiteral("10"));
    EXPECT_EQ(in->controlText(QStringLiteral("txtMonth")), QStringLiteral("3"));
    EXPECT_EQ(in->controlText(QStringLiteral("txtYear")), QStringLiteral("1975"));
    // "05" was typed and "5" comes back, so the test looks for the plain number and not for the
    // original text.
    EXPECT_EQ(in->controlText(QStringLiteral("txtBirthMinute")), QStringLiteral("5"));
    EXPECT_EQ(in->controlValue(QStringLiteral("optAM")), 1);
    EXPECT_EQ(in->controlText(QStringLiteral("txtDiurnalDay")), QStringLiteral("15"));
    // Reads the chart's input and not the text box, since Restore has to compute the charts anew
    // as well as fill in the fields.
    EXPECT_EQ(chartdata::session().Current.Input.Natal_Day, 10) << "recomputed";

    // Stop during the first pause (speed 0.5: two seconds): one step only.
    m->txtTimePeriods->setText(QStringLiteral("5"));
    m->txtSpeed->setText(QStringLiteral("0.5"));
    // Must be set up before the click, because click() does not return until the run ends. The
    // condition comes true after the first step, 10 to 11, and Stop is then pressed during the
    // pause; without it the run would go on to 15.
    const kit::WhenTrue stop([in] { return in->controlText(QStringLiteral("txtDay")) == QLatin1String("11"); },
        [m] { m->cmdStop->click(); });
    m->cmdBeginNatalMotion->click();
    EXPECT_EQ(in->controlText(QStringLiteral("txtDay")), QStringLiteral("11"));
    EXPECT_TRUE(unions::PlanetMotion.Stop_Motion);

    // Closing the StarScope during a pause ends the run; the view is not loaded again.
    const kit::WhenTrue close([in] { return in->controlText(QStringLiteral("txtDay")) == QLatin1String("12"); },
        [] { forms::unloadForm<unions::frmStarScope>(); });
    // The run starts from 11, and its first step to 12 triggers the closing. The motion window
    // stays open, so m may still be used afterwards.
    m->cmdBeginNatalMotion->click();
    settle();
    EXPECT_EQ(in->controlText(QStringLiteral("txtDay")), QStringLiteral("12"));
    EXPECT_EQ(forms::loadedForm<unions::frmStarScope>(), nullptr);
    m->txtSpeed->setText(QStringLiteral("0"));
    // With the StarScope closed, Begin has to do nothing: the day stays 12 although five periods
    // are still entered.
    m->cmdBeginNatalMotion->click();
    EXPECT_EQ(forms::loadedForm<unions::frmStarScope>(), nullptr);
    EXPECT_EQ(in->controlText(QStringLiteral("txtDay")), QStringLiteral("12"));
}

// "Print": the question, then the printer dialog; the window's image on one landscape page
// with the strip in paper colours; the screen colours and the orientation come back. A
// cancelled question or printer dialog prints nothing.
TEST_F(StarScopeTest, PrintsOneLandscapePageAndRestores)
{
    auto* w = open();
    ASSERT_TRUE(w);
    auto& printer = platform::ui::printer();
    const auto orientation = printer.qprinter().pageLayout().orientation();
    // The click on Print does not return while the question is open, so the answer is queued
    // beforehand and runs in the question's own event loop. The pointer is captured by value and
    // refers to a string literal, so it is still valid then.
    const auto answer
        = [](const char* button) { QTimer::singleShot(0, [button] { kit::click(QString::fromLatin1(button)); }); };

    // The question cancelled: no printer dialog, nothing printed.
    const QString none = shot(QStringLiteral("starscope_none.pdf"));
    // A file left by an earlier run would spoil the checks that nothing was printed.
    QFile::remove(none);
    kit::setPrinterPdf(none);
    answer("cmdCancel");
    w->cmdPrint->click();
    // The dialog log is empty because the question was declined before the printer dialog could
    // open.
    EXPECT_TRUE(ui_.dialogs().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(none));
    // The printer dialog cancelled: nothing printed.
    answer("cmdContinue");
    ui_.cancelDialog();
    w->cmdPrint->click();
    // The printer dialog did come up this time, so it was the cancelling there that prevented the
    // page.
    EXPECT_EQ(ui_.dialogs().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(none));

    for (const auto paper : { QPageSize::A4, QPageSize::Letter }) {
        printer.qprinter().setPageSize(QPageSize(paper));
        // The page size was changed directly on the QPrinter, so the wrapper around it has to be
        // told.
        printer.settingsChanged();
        const QString pdf = shot(
            paper == QPageSize::A4 ? QStringLiteral("starscope_a4.pdf") : QStringLiteral("starscope_letter.pdf"));
        QFile::remove(pdf);
        kit::setPrinterPdf(pdf);
        QList<DrawCall> calls;
        // Stays attached during the whole print so that any drawing on the window's strip would be
        // caught. It refers to a list local to this round and is therefore removed before the
        // round ends.
        w->pic0->recorder = [&calls](const DrawCall& c) { calls << c; };
        // Taken before printing, as the reference for the comparison afterwards.
        const QImage screen = w->pic0->picture();
        answer("cmdContinue");
        ui_.answerPrinter();
        w->cmdPrint->click();
        w->pic0->recorder = nullptr;
        EXPECT_EQ(printer.lastDocumentPages(), 1);
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        // The paper's strip is drawn apart: the window is neither redrawn nor recoloured.
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_EQ(w->pic0->picture(), screen);
        EXPECT_EQ(printer.qprinter().pageLayout().orientation(), orientation);
        // A null cursor means that no busy cursor is left behind after printing.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// The printed image: the window's controls and labels on white, the strip in the paper's
// colours (white ground, blue natal bodies) where the screen shows black with yellow bodies.
TEST_F(StarScopeTest, PaperImageIsTheWindowInPaperColours)
{
    auto* w = open();
    ASSERT_TRUE(w);
    // Both images are brought to one format so that their pixels can be compared by value.
    const QImage paper = w->paperImage().convertToFormat(QImage::Format_RGB32);
    const QImage screen = w->pic0->picture().convertToFormat(QImage::Format_RGB32);
    const double ratio = w->devicePixelRatioF();
    // The paper image is in device pixels: at a ratio of 2, a window of 800 x 600 gives 1600 x
    // 1200.
    ASSERT_EQ(paper.size(), (QSizeF(w->size()) * ratio).toSize());
    // The strip's corner is scaled by the ratio, while the size is taken from the picture itself,
    // which is in device pixels already.
    const QRect strip((QPointF(w->pic0->geometry().topLeft()) * ratio).toPoint(), screen.size());
    // Counts the pixels of exactly one colour, leaving out the top byte, which is not part of the
    // colour. The bounds are inclusive because QRect's bottom() and right() name the last row and
    // column inside the rectangle.
    const auto count = [](const QImage& image, const QRect& area, QRgb colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    };
    const int area = strip.width() * strip.height();
    // More than half the area must be plain ground, which leaves room for lines, glyphs and their
    // smoothed edges.
    EXPECT_GT(count(screen, screen.rect(), qRgb(0, 0, 0)), area / 2);
    EXPECT_GT(count(paper, strip, qRgb(255, 255, 255)), area / 2);
    EXPECT_GT(count(screen, screen.rect(), qRgb(255, 255, 0)), 0) << "natal bodies on the screen";
    EXPECT_GT(count(paper, strip, qRgb(0, 0, 255)), 0) << "natal bodies on paper";
    // No natal yellow may be left on paper, so the strip must have been drawn with the other
    // colours throughout.
    EXPECT_EQ(count(paper, strip, qRgb(255, 255, 0)), 0);
    // Around the strip: the window's ground is white on paper.
    EXPECT_EQ(paper.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
}

} // namespace
