// The aspect values graph: its layout in the 640 x 480 scale as drawing calls, the date
// steps, and the window opened from its menu item on the start-up chart: the sums equal an
// independent count of the grids' rows, notes, background, print.
#include "app/Calvorin_Pro.h"
#include "aspectarian/AspectarianState.h"
#include "aspectarian/frmDisplayAspectValues.h"
#include "aspectarian/frmSetAspectValues.h"
#include "aspectgrids/AspectGridWindows.h"
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "forms/Forms.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DrawSurface.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Printer.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

using platform::ui::DrawCall;
using platform::ui::QBColor;

struct Recorded {
    std::vector<DrawCall> calls;
    std::vector<DrawCall> of(DrawCall::Kind kind, std::optional<std::uint32_t> color = std::nullopt) const
    {
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (c.kind == kind && (!color || c.color == *color))
                out.push_back(c);
        return out;
    }
};

Recorded drawGraph(const std::array<std::int32_t, 24>& sums, const QString& date, bool dayMonth, double* zero = nullptr)
{
    platform::ui::ImageSurface s(QSize(640, 480));
    s.Scale(0, 0, 640, 480);
    Recorded r;
    s.recorder = [&r](const DrawCall& c) { r.calls.push_back(c); };
    const double y0 = aspectarian::drawAspectValuesGraph(s, sums, date, dayMonth);
    if (zero)
        *zero = y0;
    return r;
}

constexpr double W = 145;

TEST(AspectValuesGraph, EmptyGraphGridFrameTicksAndZeroLineAtTheBottom)
{
    double zero = 0;
    const Recorded r = drawGraph({}, "3/14/2004", false, &zero);
    EXPECT_DOUBLE_EQ(zero, 403);
    EXPECT_TRUE(r.of(DrawCall::Box).empty());
    // Six grid lines and the frame in dark grey, the two midnights in dark grey as well.
    const auto grey = r.of(DrawCall::Line, QBColor(8));
    ASSERT_EQ(grey.size(), 6u + 2u + 2u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(grey[std::size_t(i)].x, 39);
        EXPECT_DOUBLE_EQ(grey[std::size_t(i)].x2, 619);
        EXPECT_DOUBLE_EQ(grey[std::size_t(i)].y, 3 + 80 * i);
    }
    EXPECT_DOUBLE_EQ(grey[6].y2, 407);
    EXPECT_DOUBLE_EQ(grey[8].x, 184);
    EXPECT_DOUBLE_EQ(grey[9].x, 474);
    // 25 hour ticks below and above, three longer boundary ticks each.
    const auto black = r.of(DrawCall::Line, QBColor(0));
    ASSERT_EQ(black.size(), 50u + 6u);
    EXPECT_DOUBLE_EQ(black.front().x, 184);
    EXPECT_DOUBLE_EQ(black[48].x, 474);
    // The blue zero line along the bottom.
    const auto blue = r.of(DrawCall::Line, QBColor(9));
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_DOUBLE_EQ(blue[0].y, 403);
    EXPECT_DOUBLE_EQ(blue[0].x, 39);
    EXPECT_DOUBLE_EQ(blue[0].x2, 619);
}

TEST(AspectValuesGraph, LabelsOfTheThreeBoundaries)
{
    for (const bool dayMonth : { false, true }) {
        SCOPED_TRACE(dayMonth);
        const Recorded r = drawGraph({}, dayMonth ? "14/3/2004" : "3/14/2004", dayMonth);
        QStringList texts;
        for (const DrawCall& t : r.of(DrawCall::Text))
            texts << t.text + u'@' + QString::number(t.x) + u'/' + (t.color == QBColor(12) ? u'r' : u'b');
        if (!dayMonth)
            EXPECT_EQ(texts,
                QStringList({ "03@181/b", "14@181/b", "04@181/b", "day 14@320/b", "noon@323/b", "03@471/r", "15@471/r",
                    "04@471/r" }));
        else
            EXPECT_EQ(texts,
                QStringList({ "14@181/b", "03@181/b", "04@181/b", "day 14@320/b", "noon@323/b", "15@471/r", "03@471/r",
                    "04@471/r" }));
        // Rows three quarters of a line apart from y = 408.
        const auto text = r.of(DrawCall::Text);
        ASSERT_EQ(text.size(), 8u); // noon's third row is empty
        EXPECT_DOUBLE_EQ(text[0].y, 408);
        EXPECT_NEAR(text[1].y - text[0].y, 0.75 * text[0].height, 1e-9);
    }
}

TEST(AspectValuesGraph, BarsOnTheZeroLine)
{
    const struct {
        const char* name;
        std::array<std::int32_t, 24> sums;
        double zero;
        // hour, top, bottom, colour number
        std::vector<std::tuple<int, double, double, int>> bars;
    } cases[] = {
        { "+6 at 9, -4 at 15",
            [] {
                std::array<std::int32_t, 24> s {};
                s[9] = 6;
                s[15] = -4;
                return s;
            }(),
            243, { { 9, 3, 243, 10 }, { 15, 243, 403, 12 } } },
        { "one sum of 3",
            [] {
                std::array<std::int32_t, 24> s {};
                s[4] = 3;
                return s;
            }(),
            403, { { 4, 3, 403, 10 } } },
        // Every sum above 0: the zero line on the bottom edge, the largest bar to the top.
        { "all positive",
            [] {
                std::array<std::int32_t, 24> s;
                s.fill(100);
                s[0] = 200;
                return s;
            }(),
            403, { { 0, 3, 403, 10 }, { 1, 203, 403, 10 } } },
        // Every sum below 0: the zero line on the top edge.
        { "all negative",
            [] {
                std::array<std::int32_t, 24> s;
                s.fill(-150);
                s[23] = -300;
                return s;
            }(),
            3, { { 22, 3, 203, 12 }, { 23, 3, 403, 12 } } },
        { "the 32-bit ends",
            [] {
                std::array<std::int32_t, 24> s {};
                s[0] = INT32_MAX;
                s[1] = INT32_MIN;
                return s;
            }(),
            403 + 400.0 * INT32_MIN / (double(INT32_MAX) - double(INT32_MIN)),
            { { 0, 3, -1, 10 }, { 1, -1, 403, 12 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double zero = 0;
        const Recorded r = drawGraph(c.sums, "3/14/2004", false, &zero);
        EXPECT_NEAR(zero, c.zero, 1e-9);
        const auto boxes = r.of(DrawCall::Box);
        int nonZero = 0;
        for (std::int32_t v : c.sums)
            nonZero += v != 0;
        ASSERT_EQ(int(boxes.size()), nonZero);
        for (const auto& [hour, top, bottom, colour] : c.bars) {
            SCOPED_TRACE(hour);
            const DrawCall* bar = nullptr;
            for (const DrawCall& b : boxes)
                if (std::abs((b.x + b.x2) / 2 - (184 + hour * W / 12)) < 1e-9)
                    bar = &b;
            ASSERT_NE(bar, nullptr);
            EXPECT_NEAR(bar->x2 - bar->x, W / 12, 1e-9);
            EXPECT_NEAR(std::min(bar->y, bar->y2), top < 0 ? zero : top, 1e-9);
            EXPECT_NEAR(std::max(bar->y, bar->y2), bottom < 0 ? zero : bottom, 1e-9);
            EXPECT_EQ(bar->color, QBColor(colour));
        }
    }
    // Hour 23 ends half an hour before the second midnight.
    std::array<std::int32_t, 24> s {};
    s[23] = 1;
    const auto last = drawGraph(s, "3/14/2004", false).of(DrawCall::Box);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_NEAR(std::max(last[0].x, last[0].x2), 474 - W / 24, 1e-9);
}

TEST(AspectValuesGraph, DateSteps)
{
    EXPECT_EQ(aspectarian::aspectChartDateText("12/31/2004", 1, false), "01/01/2005");
    EXPECT_EQ(aspectarian::aspectChartDateText("3/1/2004", -1, false), "02/29/2004");
    EXPECT_EQ(aspectarian::aspectChartDateText("1/3/2004", -1, true), "29/02/2004");
    EXPECT_EQ(aspectarian::aspectChartDateText("5/17/1960", 0, false), "05/17/1960");
    EXPECT_EQ(aspectarian::aspectChartDateText("no date", 1, false), "");
}

// The program on a copy of its folder (its start-up chart is the test's present moment),
// with the graph opened from its menu item.
class AspectValuesGraphWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedValues_ = aspectarian::AspectValues;
        savedGraph_ = aspectarian::AspectGraph;
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        ui_.clear();
        kit::trigger(QStringLiteral("mnuTradingToolsCalc_DisplayAspectValues"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w_ = forms::loadedForm<aspectarian::frmDisplayAspectValues>();
        ASSERT_NE(w_, nullptr);
    }
    void TearDown() override
    {
        kit::setPrinterPdf(QString());
        program_.reset();
        aspectarian::AspectValues = savedValues_;
        aspectarian::AspectGraph = savedGraph_;
    }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
    aspectarian::frmDisplayAspectValues* w_ = nullptr;
    aspectariancalc::AspectValueTables savedValues_;
    aspectarian::AspectGraphState savedGraph_;
};

// The sums of a date counted from the grids' cells by the test's own reading: rows whose
// date column starts with the date as mm/dd/yyyy, the hour from characters 14..15 after
// the date's three blanks, the kind by the table of angles and glyph codes.
std::array<std::int32_t, 24> independentCount(const QString& mmddyyyy, const aspectariancalc::AspectValueTables& v)
{
    std::array<double, 24> exact {};
    std::array<std::int32_t, 24> sums {};
    const std::map<QString, int> longKinds { { "000", 8 }, { "030", 6 }, { "060", 7 }, { "072", 5 }, { "090", 1 },
        { "120", 9 }, { "144", 4 }, { "150", 3 }, { "180", 2 } };
    for (auto kind : { aspectgrids::GridWindowKind::Long, aspectgrids::GridWindowKind::Decl }) {
        const auto* grid = aspectgrids::loadedGridWindow(kind)->grdOutput;
        for (int r = 1; r < grid->Rows(); ++r) {
            const QString at = grid->TextMatrix(r, 7);
            if (!at.startsWith(mmddyyyy))
                continue;
            const int hour = at.mid(13, 2).toInt();
            const QString a = grid->TextMatrix(r, 3);
            int index = -1;
            if (kind == aspectgrids::GridWindowKind::Long)
                index = longKinds.count(a) ? longKinds.at(a) : -1;
            else
                index = a == QString(QChar(166)) ? 10 : a == QString(QChar(177)) ? 0 : -1;
            if (index < 0)
                continue;
            const bool saturn = grid->TextMatrix(r, 2) == "satur" || grid->TextMatrix(r, 4) == "satur";
            const double value = (saturn ? v.Saturn_Aspect_Values : v.Aspect_Values)[std::size_t(index)];
            exact[std::size_t(hour)] = std::nearbyint(exact[std::size_t(hour)] + value);
        }
    }
    for (int h = 0; h < 24; ++h)
        sums[std::size_t(h)] = std::int32_t(exact[std::size_t(h)]);
    return sums;
}

TEST_F(AspectValuesGraphWindow, OpensOnTheNatalChartsExactAspectsAndSumsThem)
{
    // The opening action: natal chart alone, "Exact" ticked, natal mode, sorted by time.
    EXPECT_EQ(chartdata::inputD()->chkExact->Value(), 1);
    EXPECT_EQ(core::Display.Data_Mode, 1);
    EXPECT_EQ(aspectgrids::GridFlags.LongGrid_Sort_Column, 6);
    EXPECT_EQ(aspectgrids::GridFlags.DeclGrid_Sort_Column, 6);
    ASSERT_NE(aspectgrids::loadedGridWindow(aspectgrids::GridWindowKind::Long), nullptr);
    ASSERT_NE(aspectgrids::loadedGridWindow(aspectgrids::GridWindowKind::Decl), nullptr);
    const QString natal = chartfiles::DateTexts.Natal_Date_Text;
    EXPECT_EQ(aspectarian::AspectGraph.Aspect_Chart_Date, natal);
    EXPECT_EQ(w_->windowTitle(), "Aspect values chart for " + natal);
    const QStringList menus { "&Load aspect value data/file", "&Next", "&Previous", "&Redraw",
        "Toggle &Background color", "Print" };
    QStringList shown;
    for (QAction* a : w_->menuBar->actions())
        shown << a->text();
    EXPECT_EQ(shown, menus);

    // Distinct values, halves and a Saturn set; then the days around the natal date.
    aspectarian::AspectValues.Aspect_Values = { -1, -2.5, -3, 4.5, 5, 6, 1.5, 8, 10, 20, 0.5 };
    aspectarian::AspectValues.Saturn_Aspect_Values = { 100, -200, -300, 400, 500, 600, 700, 800, 1000, 2000, 0.5 };
    int hoursWithBars = 0;
    w_->mnuPrevious->trigger();
    w_->mnuPrevious->trigger();
    for (int day = -2; day <= 2; ++day) {
        const QString date = aspectarian::aspectChartDateText(natal, day, false);
        SCOPED_TRACE(date.toStdString());
        EXPECT_EQ(aspectarian::AspectGraph.Aspect_Chart_Date, date);
        EXPECT_EQ(aspectarian::Hourly.Hourly_Aspect_Values, independentCount(date, aspectarian::AspectValues));
        for (std::int32_t v : aspectarian::Hourly.Hourly_Aspect_Values)
            hoursWithBars += v != 0;
        w_->mnuNext->trigger();
    }
    // The start-up chart has exact aspects around its date.
    EXPECT_GT(hoursWithBars, 0);
    EXPECT_EQ(ui_.messages().size(), 0) << ui_.messageLog().toStdString();
}

TEST_F(AspectValuesGraphWindow, NotesBackgroundPrintAndTheValueWindow)
{
    aspectarian::AspectValues.Aspect_Values.fill(1);
    aspectarian::AspectValues.Saturn_Aspect_Values.fill(-1);
    w_->mnuRedrawReDraw->trigger();
    platform::ui::PictureBox* pic = w_->picture();
    std::vector<DrawCall> notes;
    pic->recorder = [&notes](const DrawCall& c) {
        if (c.kind == DrawCall::Text)
            notes.push_back(c);
    };
    // Keys typed after the mouse went to (100, 200): drawn from 8 units above it, one
    // after another; control keys draw nothing.
    w_->Form_MouseMove(0, 0, 100.4, 199.6);
    QTest::keyClicks(w_, "ab");
    QTest::keyClick(w_, Qt::Key_Return);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].text, "a");
    EXPECT_NEAR(notes[0].x, 100, 1e-9);
    EXPECT_NEAR(notes[0].y, 192, 1e-9);
    EXPECT_NEAR(notes[1].x, std::lround(100 + notes[0].width), 1e-9);
    pic->recorder = nullptr;

    // The background toggle: white, then light grey again, the main window with it.
    const std::uint32_t start = pic->BackColor();
    w_->mnuReDrawBackgroundColor->trigger();
    EXPECT_EQ(pic->BackColor(), QBColor(15));
    EXPECT_EQ(program_->mainWindow()->palette().color(QPalette::Window), platform::ui::toQColor(QBColor(15)));
    w_->mnuReDrawBackgroundColor->trigger();
    EXPECT_EQ(pic->BackColor(), QBColor(7));
    EXPECT_EQ(program_->mainWindow()->palette().color(QPalette::Window), platform::ui::toQColor(QBColor(7)));
    EXPECT_NE(start, QBColor(15));

    // Print: the window's picture on one page of the PDF.
    const QString pdf = folder_.file("graph.pdf");
    kit::setPrinterPdf(pdf);
    w_->mnuPrintGraph->trigger();
    EXPECT_GT(QFile(pdf).size(), 1000);
    EXPECT_EQ(platform::ui::printer().lastDocumentPages(), 1);

    // "Load aspect value data/file" opens the value window, the graph stays as drawn.
    w_->mnuLoadAspectValues->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(forms::loadedForm<aspectarian::frmSetAspectValues>(), nullptr);
    EXPECT_NE(forms::loadedForm<aspectarian::frmDisplayAspectValues>(), nullptr);
}

using AspectValuesGraphWindowPictures = kit::PictureTest<AspectValuesGraphWindow>;

TEST_F(AspectValuesGraphWindowPictures, ScreenshotsOnRequest)
{
    const QString folder = kit::pictureFolder();
    aspectarian::AspectValues.Aspect_Values = { -1, -2.5, -3, 4.5, 5, 6, 1.5, 8, 10, 20, 0.5 };
    aspectarian::AspectValues.Saturn_Aspect_Values = { 3, -6, -9, 4, 5, 6, 7, 8, 10, 20, -0.5 };
    w_->resize(900, 500);
    w_->mnuRedrawReDraw->trigger();
    w_->Form_MouseMove(0, 0, 60, 60);
    QTest::keyClicks(w_, "Note: Moon trine Sun");
    const QString out = folder;
    EXPECT_TRUE(
        kit::grab(QStringLiteral("frmDisplayAspectValues"), out + QStringLiteral("/frmDisplayAspectValues.png")));
    kit::setPrinterPdf(out + QStringLiteral("/frmDisplayAspectValues.pdf"));
    w_->mnuPrintGraph->trigger();
}

} // namespace
