// The interpretation of a clicked aspect-grid row in the running program: the key and
// data file of every window, the texts in OutputD2, OutputD3 and natal_interps; OutputD2's
// pane layout and both windows' remembered places; the interpretation list and its page.
#include "aspectgrids/AspectGridWindows.h"
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "engine/LineLists.h"
#include "forms/Forms.h"
#include "interp/GridInterpretation.h"
#include "interp/InformationWindows.h"
#include "interp/InterpState.h"
#include "interp/InterpretationList.h"
#include "interp/natal_interps.h"
#include "interpstore/InterpFiles.h"
#include "interpstore/StoreState.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "tests/interp/SampleChart.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"
#include "wheels/WheelsState.h"

#include <QAction>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

using aspectgrids::GridWindowKind;

// Drives the real windows and reads the shared state behind them. The helpers find a suitable row
// in a loaded grid and work out the expected text through Grid_Row_Lookup and the interpretation
// store, so the tests depend on what the sample chart yields, not on fixed row numbers. A test
// clicks that row and compares the pane, the page file and the list counts. Clicked, Display,
// Switches and the settings are globals, so each must be set before the click or the opening that
// reads it.
class InterpretationWindowsTest : public interptest::ProgramTest {
protected:
    // A natal point with a conjunction, square, trine or opposition (0: none).
    static int majorAspectPoint()
    {
        // The parallel lists AspCode and Planet1 share one index, so the result is the first
        // planet of the first matching pair. Zero doubles as "nothing found", which is why the
        // point test asserts a value above 0 before using it.
        const auto& nn = chartdata::session().Current.Aspects.NN_Long;
        for (int k = 0; k < nn.count(); ++k)
            if (const int code = int(nn.AspCode[std::size_t(k)]); code == 2 || code == 4 || code == 5 || code == 6)
                return int(nn.Planet1[std::size_t(k)]);
        return 0;
    }
    static platform::ui::FlexGrid* grid(GridWindowKind kind)
    {
        // The null result lets a test stop at an ASSERT when the window is not loaded. The pointer
        // belongs to the window, so it must be fetched again after unloadGridWindow.
        aspectgrids::AspectGridWindow* w = aspectgrids::loadedGridWindow(kind);
        return w ? w->grdOutput : nullptr;
    }
    // The first row whose aspect cell is one of `aspects`.
    static int rowWith(platform::ui::FlexGrid& g, const QStringList& aspects)
    {
        // Row 0 holds the headings and is skipped, so a hit is at least 1 and ASSERT_GT(row, 0)
        // also catches the -1 of a failed search. Column 3 is the aspect cell.
        for (int r = 1; r < g.Rows(); ++r)
            if (aspects.contains(g.TextMatrix(r, 3)))
                return r;
        return -1;
    }
    // The text the shipped file of the set holds for the row, as the lookup gives it.
    static QString storedText(platform::ui::FlexGrid& g, int row, GridWindowKind kind)
    {
        // The lookup takes only the cells of columns 0, 2, 3 and 4; column 1 plays no part in the
        // key. The switches, the clicked glyph and the file choice come from global state, so call
        // this with the same state the click will meet.
        const interp::GridRowLookup l = interp::Grid_Row_Lookup(
            kind, g.TextMatrix(row, 0), g.TextMatrix(row, 2), g.TextMatrix(row, 3), g.TextMatrix(row, 4));
        // The store is shared with the program, so the file is closed again here, before the
        // test's click makes the program do its own lookup.
        interpstore::Open_Interp_File(l.path);
        const QString text = interpstore::InterpStore.Interp_Maps[0]->Interpretation_Decrypt(l.key, 0);
        interpstore::Close_Interp_File();
        return text;
    }
};

TEST_F(InterpretationWindowsTest, KeysAndFilesOfEveryWindow)
{
    // "Helio" is read from the switches, the duo wheel from this.
    int duo = 0;
    // Captured by reference, so each case below switches the duo wheel on or off just by assigning
    // duo before the lookup.
    aspectgrids::GridHooks.duoWheelShown = [&] { return duo; };
    const QString parallel(QChar(char16_t(166))), contra(QChar(char16_t(177))), other(QChar(char16_t(165)));
    struct Case {
        GridWindowKind kind;
        int helio, duo, clickedDecl, choice;
        QString kindCell, first, aspect, second;
        const char* key;
        const char* file;
    };
    // A key is "T", three letters of the first point, the aspect and three letters of the second;
    // "mc " becomes "mid". In the declination windows the glyphs become 011, -011 or xxx. The
    // file's first digit is 4 for longitude and 5 for declination, plus 2 when heliocentric; the
    // second is the chosen set. So Decl with Helio on and choice 4 gives 74. With the duo wheel a
    // blank kind cell gives 41 even while Helio is on.
    const Case cases[] = {
        { GridWindowKind::Long, 0, 0, 0, 1, "", "mc ", "090", "sun", "Tmid090sun", "coded_interp41.dat" },
        { GridWindowKind::LongCrucial, 1, 0, 0, 2, "", "sun", "120", "mercu", "Tsun120mer", "coded_interp62.dat" },
        { GridWindowKind::Decl, 0, 0, 0, 3, "", "sun", parallel, "moon", "Tsun011moo", "coded_interp53.dat" },
        { GridWindowKind::DeclCrucial, 0, 0, 0, 1, "", "venus", contra, "mars", "Tven-011mar", "coded_interp51.dat" },
        { GridWindowKind::Decl, 1, 0, 0, 4, "", "venus", other, "mars", "Tven-xxxmar", "coded_interp74.dat" },
        // The point-aspect list: the glyph itself for any other code; its own coordinate.
        { GridWindowKind::Point, 0, 0, 1, 1, "", "sun", parallel, "moon", "Tsun011moo", "coded_interp51.dat" },
        { GridWindowKind::Point, 0, 0, 1, 1, "", "sun", other, "moon", "Tsun\u00a5moo", "coded_interp51.dat" },
        { GridWindowKind::Point, 1, 0, 0, 3, "", "jupit", "060", "satur", "Tjup060sat", "coded_interp63.dat" },
        // The combined list of the duo wheel: a row marked "H" is heliocentric.
        { GridWindowKind::Long, 0, 1, 0, 1, "H", "sun", "000", "moon", "Tsun000moo", "coded_interp61.dat" },
        { GridWindowKind::Long, 1, 1, 0, 1, " ", "sun", "000", "moon", "Tsun000moo", "coded_interp41.dat" },
        { GridWindowKind::Long, 1, 1, 0, 1, "*", "sun", "000", "moon", "Tsun000moo", "coded_interp61.dat" },
    };
    for (const Case& c : cases) {
        // Some keys occur in several cases, such as Tsun000moo, so on a failure look at the
        // expected file name as well to tell which case it was.
        SCOPED_TRACE(c.key);
        // These four assignments must precede the lookup, which receives only the row's cells as
        // arguments. Every case sets all of them, so nothing carries over from the case before.
        chartdata::Switches.Helio = c.helio != 0;
        duo = c.duo;
        aspectgrids::Clicked.Clicked_Decl = std::int16_t(c.clickedDecl);
        core::Run.Interp_File_Choice = c.choice;
        const interp::GridRowLookup l = interp::Grid_Row_Lookup(c.kind, c.kindCell, c.first, c.aspect, c.second);
        // One key holds a character outside ASCII, which is two bytes in UTF-8; reading it as
        // Latin-1 would make two characters of it and the comparison would fail.
        EXPECT_EQ(l.key, QString::fromUtf8(c.key));
        EXPECT_EQ(l.path, folder_.file(QStringLiteral("interps/") + QLatin1String(c.file)));
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(InterpretationWindowsTest, TheRowNumberOfAListWindowShowsTheStoredTextInOutputD2)
{
    interptest::sampleChart();
    // A click toggles the box, so it is clicked only when not yet ticked; otherwise the grids
    // would be switched off.
    if (kit::value(QStringLiteral("chkShowGrids")) != 1)
        kit::click(QStringLiteral("chkShowGrids"));
    for (const GridWindowKind kind : { GridWindowKind::Long, GridWindowKind::Decl }) {
        platform::ui::FlexGrid* g = grid(kind);
        ASSERT_NE(g, nullptr);
        const int row = kind == GridWindowKind::Long ? rowWith(*g, { "120", "090" })
                                                     : rowWith(*g, { QString(QChar(char16_t(166))) });
        ASSERT_GT(row, 0);
        // Taken before the click, from the cells as shown, so the expected text does not come from
        // the window under test.
        const QString text = storedText(*g, row, kind);
        // Stops the test when the lookup found no real text, since an empty string on both sides
        // would let the later comparisons pass.
        ASSERT_TRUE(text.startsWith(u'[')) << text.toStdString();
        EXPECT_TRUE(text.contains(kind == GridWindowKind::Long ? "INE YOUR" : " PARALLEL YOUR"));
        g->clickCell(row, 1);
        OutputD2* out = forms::loadedForm<OutputD2>();
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(out->isVisible());
        EXPECT_EQ(out->RichText1->Text(), "\r\n" + text + "\r\n") << "the list reset, then this text";
        // The page file holds one byte per character, hence Latin-1. In the second round it must
        // hold the declination text alone, which shows that the first text was dropped.
        EXPECT_EQ(folder_.read("reports/lastpage2.txt"), ("\r\n" + text + "\r\n").toLatin1());
    }
    // The heliocentric files while "Helio" is ticked.
    kit::click(QStringLiteral("chkHelio"));
    // Grid and row are looked up again, because the heliocentric list need not have the same rows
    // as the one searched before.
    platform::ui::FlexGrid* g = grid(GridWindowKind::Long);
    ASSERT_NE(g, nullptr);
    // Any of these five aspects will do, as only a phrase of the heliocentric text is checked
    // below and not the whole text.
    const int row = rowWith(*g, { "000", "060", "090", "120", "180" });
    ASSERT_GT(row, 0);
    g->clickCell(row, 1);
    const QString helioText = forms::loadedForm<OutputD2>()->RichText1->Text();
    EXPECT_TRUE(helioText.contains("Seen from the Sun")) << helioText.toStdString();

    // A row without aspect: the window opens with its list reset and nothing added.
    g->setTextMatrix(row, 3, QString());
    g->clickCell(row, 1);
    EXPECT_EQ(forms::loadedForm<OutputD2>()->RichText1->Text(), "\r\n");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(InterpretationWindowsTest, ThePointListShowsNatalInterpretationsOrTheTwoChartText)
{
    interptest::sampleChart();
    const int point = majorAspectPoint();
    ASSERT_GT(point, 0);
    // Cleared first because a leftover Clicked_Decl would send the point list's lookup to the
    // declination files, 51 instead of 41.
    aspectgrids::Clicked = {};
    aspectgrids::Clicked.Clicked_Point = std::int16_t(point);
    core::Display.VUZ_Mode = 0;
    aspectgrids::showGridWindow(GridWindowKind::Point);
    platform::ui::FlexGrid* g = grid(GridWindowKind::Point);
    ASSERT_NE(g, nullptr);
    // These aspects match the four codes majorAspectPoint accepts, so the chosen point should have
    // such a row in its list.
    const int row = rowWith(*g, { "000", "090", "120", "180" });
    ASSERT_GT(row, 0);

    // The natal wheel: natal_interps opens for the row; each view appends its composition.
    g->clickCell(row, 2);
    natal_interps* n = forms::loadedForm<natal_interps>();
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(interp::NatalInterp.Natal_Interp_Row, row);
    EXPECT_EQ(n->windowTitle(), "Natal Interpretations - Full");
    const QString full = n->RichText1->Text();
    EXPECT_TRUE(full.startsWith("Your ")) << full.toStdString();
    kit::trigger(QStringLiteral("mnuRomanceOnly"));
    const QString both = n->RichText1->Text();
    EXPECT_TRUE(both.startsWith(full));
    // Checked besides the prefix, since a command that appended nothing would also leave a text
    // starting with the old one.
    EXPECT_GT(both.size(), full.size());
    kit::trigger(QStringLiteral("mnuMoneyOnly"));
    EXPECT_TRUE(n->RichText1->Text().startsWith(both));
    EXPECT_EQ(n->windowTitle(), "Natal Interpretations - Money only");
    // Sent to the viewport, as that is the child widget of a Qt scroll area that receives the
    // mouse events.
    QTest::mouseDClick(n->RichText1->viewport(), Qt::LeftButton);
    EXPECT_EQ(n->RichText1->Text(), "");
    // Full has to be the last view chosen here: the next row click composes the last view, and its
    // text is compared with full.
    kit::trigger(QStringLiteral("mnuFull"));
    EXPECT_EQ(n->RichText1->Text(), full) << "after clearing, only the new composition";
    // The next row click starts afresh and composes the last view chosen.
    g->clickCell(row, 3);
    // Fetched anew, since the click may have reloaded the window and left n dangling.
    natal_interps* again = forms::loadedForm<natal_interps>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->RichText1->Text(), full);

    // The two-chart wheel: one stored text in OutputD3, only the last clicked listed.
    core::Display.VUZ_Mode = 1;
    aspectgrids::Clicked.Clicked_Point = std::int16_t(core::Num_Points + 1);
    // The list still open was built for the natal wheel. It is unloaded so that showing it builds
    // the rows for the new mode and point, and g must then be fetched again.
    aspectgrids::unloadGridWindow(GridWindowKind::Point);
    aspectgrids::showGridWindow(GridWindowKind::Point);
    g = grid(GridWindowKind::Point);
    ASSERT_NE(g, nullptr);
    ASSERT_GT(g->Rows(), 2);
    // Both texts are read before the first click, so these lookups do not come between the two
    // clicks.
    const QString first = storedText(*g, 1, GridWindowKind::Point);
    const QString second = storedText(*g, 2, GridWindowKind::Point);
    ASSERT_TRUE(first.startsWith("[SUN ")) << first.toStdString();
    // Two different rows, clicked in columns 1 and 5, show that the column does not matter and
    // that the second text replaces the first in the pane.
    g->clickCell(1, 1);
    g->clickCell(2, 5);
    OutputD3* out = forms::loadedForm<OutputD3>();
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->isVisible());
    EXPECT_EQ(out->windowTitle(), "Interpretation");
    EXPECT_EQ(out->RichText1->Text(), "\r\n" + second + "\r\n");
    // The two lists differ here: the full one has kept both clicked texts, while the display list
    // holds just the latest.
    EXPECT_EQ(interp::InterpLists.Interp_List_Count, 2);
    EXPECT_EQ(interp::InterpLists.Interp_Display_List_Count, 1);

    // A new chart closes OutputD3 and empties both lists.
    kit::click(QStringLiteral("cmdOK"));
    // Lets pending window events run, so that a deferred close has taken effect before the form is
    // looked for.
    kit::processEvents();
    EXPECT_EQ(forms::loadedForm<OutputD3>(), nullptr);
    EXPECT_EQ(interp::InterpLists.Interp_List_Count, 0);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(InterpretationWindowsTest, TheInterpretationPageListsNewestFirst)
{
    // Starts from empty lists, so that the missing page file and the exact page below do not
    // depend on earlier entries.
    interp::Clear_Interp_List();
    interp::Display_Interp_List();
    EXPECT_FALSE(folder_.exists("reports/lastpage3.txt")) << "no text yet: nothing written";
    EXPECT_FALSE(forms::form<OutputD3>()->isVisible());
    for (const char* text : { "A", "B" })
        interp::Add_Interp_To_List(QLatin1String(text));
    interp::Display_Interp_List();
    // The page is a line break followed by each text with its own line break, so adding A and then
    // B gives B before A. Adding alone does not write; Display_Interp_List does.
    EXPECT_EQ(folder_.read("reports/lastpage3.txt"), QByteArray("\r\nB\r\nA\r\n"));
    EXPECT_TRUE(forms::form<OutputD3>()->isVisible());

    // Minimized: neither rewritten nor shown again.
    forms::form<OutputD3>()->showMinimized();
    interp::Add_Interp_To_List(QStringLiteral("C"));
    interp::Display_Interp_List();
    // C is in the list by now, but the page still holds the two older texts because the minimized
    // window skipped the whole display step.
    EXPECT_EQ(folder_.read("reports/lastpage3.txt"), QByteArray("\r\nB\r\nA\r\n"));
    forms::form<OutputD3>()->showNormal();

    // A double-click empties both lists and the pane.
    QTest::mouseDClick(forms::form<OutputD3>()->RichText1->viewport(), Qt::LeftButton);
    EXPECT_EQ(forms::form<OutputD3>()->RichText1->Text(), "");
    EXPECT_EQ(interp::InterpLists.Interp_List_Count, 0);
    EXPECT_EQ(interp::InterpLists.Interp_Display_List_Count, 0);

    // The 16-bit count stops the list.
    interp::InterpLists.Interp_List_Count = 32767;
    // 32767 is the largest 16-bit signed count. With 32769 entries, indexes up to 32768 exist, so
    // adding one more would show up as a failed expectation and not as an access beyond the list.
    interp::InterpLists.Interp_List = QStringList(32769);
    interp::Add_Interp_To_List(QStringLiteral("one too many"));
    // An ASSERT, because the next lines index the first message. The display count below must stay
    // 0: a refused text enters neither list.
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].prompt, "Buffer cannot hold any more data.");
    EXPECT_EQ(ui_.messages()[0].title, "Warning!");
    EXPECT_EQ(interp::InterpLists.Interp_Display_List_Count, 0);
}

TEST_F(InterpretationWindowsTest, OutputD2LaysOutItsThreePanes)
{
    using platform::ui::twipsToPixels;
    chartdata::Switches.Exact = false;
    auto& s = core::Settings;
    // The form takes its place from these settings on opening, so they are set first. They are in
    // twips, 15 to the pixel: 11355 by 2655 is 757 by 177 pixels.
    s.DataOutput2Left = 600;
    s.DataOutput2Top = 900;
    s.DataOutput2Width = 11355;
    s.DataOutput2Height = 2655;
    OutputD2* w = forms::openForm<OutputD2>();
    kit::processEvents();
    EXPECT_EQ(w->windowTitle(), "Planet Data - Aspect Data (left double-click on window to clear data)");
    EXPECT_EQ(w->RichText1->geometry(), QRect(0, 0, twipsToPixels(4880), w->height()));
    EXPECT_EQ(w->RichText_Middle->geometry(), QRect(twipsToPixels(4880), 0, twipsToPixels(3700), w->height()));
    EXPECT_EQ(w->RichText2->x(), twipsToPixels(4880) + twipsToPixels(3700));
    // 4880 and 3700 are not multiples of 15, so each is turned into whole pixels before going back
    // to twips. Adding the twips directly could be a pixel off from where the panes really stand.
    const int leftPanes = (twipsToPixels(4880) + twipsToPixels(3700)) * 15;
    EXPECT_EQ(w->RichText2->width(), twipsToPixels(w->frameGeometry().width() * 15 - leftPanes - 120));

    // "Exact" widens the middle pane at the next layout pass, not at once.
    chartdata::Switches.Exact = true;
    EXPECT_EQ(w->RichText_Middle->width(), twipsToPixels(3700));
    // The resize is what brings on the layout pass; the switch alone changed nothing, as the line
    // above shows.
    w->resize(w->width() + 200, w->height());
    kit::processEvents();
    EXPECT_EQ(w->RichText_Middle->width(), twipsToPixels(6800));
    EXPECT_EQ(s.DataOutput2Width, (w->frameGeometry().width()) * 15) << "the place is stored at each pass";

    // Narrower than the two left panes + 120 twips: widened to them + 520, RichText2 400.
    w->resize(200, w->height());
    kit::processEvents();
    const int panes = (twipsToPixels(4880) + twipsToPixels(6800)) * 15;
    EXPECT_EQ(w->frameGeometry().width(), twipsToPixels(panes + 520));
    EXPECT_EQ(w->RichText2->width(), twipsToPixels(400));

    // Minimized: no layout, no stored place.
    const std::int16_t storedWidth = s.DataOutput2Width;
    w->showMinimized();
    // 900 pixels are 13500 twips, clearly different from the roughly 12200 stored before, so an
    // unwanted store while minimized would be noticed.
    w->resize(900, 300);
    kit::processEvents();
    EXPECT_EQ(s.DataOutput2Width, storedWidth);
    w->showNormal();

    // Double-clicks: the right pane alone; the middle pane and the aspect data behind it.
    w->RichText2->setText(QStringLiteral("symbolism"));
    w->RichText_Middle->setText(QStringLiteral("aspects"));
    // The pane is filled from this text when the form loads, so clearing the pane alone would
    // bring the old data back at the next opening.
    wheels::Hexagon.Aspect_Data_Text = QStringLiteral("aspects");
    QTest::mouseDClick(w->RichText2->viewport(), Qt::LeftButton);
    EXPECT_EQ(w->RichText2->Text(), "");
    // The middle pane must survive the double-click on the right one, which is why the right pane
    // is tried first.
    EXPECT_EQ(w->RichText_Middle->Text(), "aspects");
    QTest::mouseDClick(w->RichText_Middle->viewport(), Qt::LeftButton);
    EXPECT_EQ(w->RichText_Middle->Text(), "");
    EXPECT_EQ(wheels::Hexagon.Aspect_Data_Text, "");
    forms::openForm<OutputD2>();
    EXPECT_EQ(forms::form<OutputD2>()->RichText_Middle->Text(), "") << "a reload shows it empty too";
}

TEST_F(InterpretationWindowsTest, OutputD3AndNatalInterpsKeepTheirPlaces)
{
    auto& s = core::Settings;
    s.DataOutput3Left = 2000;
    s.DataOutput3Top = 3000;
    s.DataOutput3Width = 9000;
    s.DataOutput3Height = 3000;
    OutputD3* d3 = forms::openForm<OutputD3>();
    kit::processEvents();
    // 9000 twips: 600 pixels, the frame counted as far as the hidden window knows it.
    EXPECT_NEAR(d3->frameGeometry().width(), 600, 10);
    EXPECT_EQ(d3->RichText1->geometry(), d3->rect());
    d3->resize(500, 250);
    kit::processEvents();
    // The stored size is that of the frame, not of the client area that resize sets, so it is 500
    // * 15 = 7500 twips plus the width of the borders.
    EXPECT_EQ(s.DataOutput3Width, d3->frameGeometry().width() * 15);
    EXPECT_EQ(s.DataOutput3Height, d3->frameGeometry().height() * 15);
    EXPECT_EQ(d3->RichText1->geometry(), d3->rect());

    s.natal_interpsWidth = 9000;
    s.natal_interpsHeight = 3000;
    natal_interps* n = forms::openForm<natal_interps>();
    kit::processEvents();
    EXPECT_NEAR(n->frameGeometry().width(), 600, 10);
    EXPECT_DOUBLE_EQ(n->RichText1->font().pointSizeF(), 9);
    n->resize(640, 300);
    kit::processEvents();
    EXPECT_EQ(s.natal_interpsWidth, n->frameGeometry().width() * 15);
    EXPECT_EQ(n->RichText1->width(), n->width());
    // QRect::bottom() is the last row inside the rectangle, so a pane reaching the window's lower
    // edge ends at height - 1.
    EXPECT_EQ(n->RichText1->geometry().bottom(), n->height() - 1);
    EXPECT_TRUE(kit::findAction(QStringLiteral("mnuFull")));
    EXPECT_EQ(kit::findAction(QStringLiteral("mnuRomanceOnly"))->text(), "Romance only");
    EXPECT_EQ(kit::findAction(QStringLiteral("mnuMoneyOnly"))->text(), "Money only");
}

// On request (CALVORIN_SCREENSHOTS=<folder>), pictures of the three windows for a look.
using InterpretationWindowsTestPictures = kit::PictureTest<InterpretationWindowsTest>;

TEST_F(InterpretationWindowsTestPictures, Screenshots)
{
    const QString folder = kit::pictureFolder();
    interptest::sampleChart();
    if (kit::value(QStringLiteral("chkShowGrids")) != 1)
        kit::click(QStringLiteral("chkShowGrids"));
    platform::ui::FlexGrid* g = grid(GridWindowKind::Long);
    ASSERT_NE(g, nullptr);
    g->clickCell(rowWith(*g, { "120" }), 1);
    // Sample lines go into both the shared text and the pane, so the picture shows a filled middle
    // pane and the two agree.
    wheels::Hexagon.Aspect_Data_Text = QStringLiteral("sun   120 mercu  a 1.20\r\nsun   090 mars   s 3.05\r\n");
    forms::form<OutputD2>()->RichText_Middle->setText(wheels::Hexagon.Aspect_Data_Text);
    interpstore::Symbolism.Symbolism_Texts[1].clear();
    forms::form<OutputD2>()->RichText2->setText(QStringLiteral("The Sun: the self, vitality and purpose."));
    kit::processEvents();
    EXPECT_TRUE(kit::grab(QStringLiteral("OutputD2"), QDir(folder).filePath("OutputD2.png")));

    aspectgrids::Clicked = {};
    aspectgrids::Clicked.Clicked_Point = std::int16_t(majorAspectPoint());
    aspectgrids::showGridWindow(GridWindowKind::Point);
    platform::ui::FlexGrid* p = grid(GridWindowKind::Point);
    p->clickCell(rowWith(*p, { "000", "090", "120", "180" }), 2);
    kit::trigger(QStringLiteral("mnuRomanceOnly"));
    EXPECT_TRUE(kit::grab(QStringLiteral("natal_interps"), QDir(folder).filePath("natal_interps.png")));

    core::Display.VUZ_Mode = 1;
    aspectgrids::Clicked.Clicked_Point = std::int16_t(core::Num_Points + 1);
    // The point list is still open from the natal picture and has to be built again for the
    // two-chart mode before its first row is clicked.
    aspectgrids::unloadGridWindow(GridWindowKind::Point);
    aspectgrids::showGridWindow(GridWindowKind::Point);
    grid(GridWindowKind::Point)->clickCell(1, 1);
    kit::processEvents();
    EXPECT_TRUE(kit::grab(QStringLiteral("OutputD3"), QDir(folder).filePath("OutputD3.png")));
}

} // namespace
