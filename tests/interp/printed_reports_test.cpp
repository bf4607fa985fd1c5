// The printed position and midpoint reports in the running program, sent to PDF and read
// back with pdftotext -bbox: where the footer, title, header block, headings and rows stand
// on the page, the rows of unselected points skipped, Cancel printing nothing.
#include "aspectgrids/AspectGridWindows.h"
#include "aspectgrids/AspectGridsState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/PositionGrids.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "interp/PrintedReports.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Printer.h"
#include "tests/interp/SampleChart.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// One word of the PDF's text with its box in points (top-left origin).
struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
    int page;
};

QList<Word> wordsOf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression page(QStringLiteral("<page "));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>|<page "));
    QList<Word> words;
    int pageNumber = 0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++pageNumber;
            continue;
        }
        words.append({ m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
            m.captured(4).toDouble(), m.captured(5), pageNumber });
    }
    return words;
}

class PrintedReportsTest : public interptest::ProgramTest {
protected:
    void SetUp() override
    {
        interptest::ProgramTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        interptest::sampleChart();
    }
    void TearDown() override
    {
        kit::setPrinterPdf(QString());
        interptest::ProgramTest::TearDown();
    }

    // Runs a File menu command with the printer dialog accepted; the words printed.
    QList<Word> print(const char* item)
    {
        const QString pdf = out_.filePath(QLatin1String(item) + QStringLiteral(".pdf"));
        kit::setPrinterPdf(pdf);
        ui_.answerPrinter();
        kit::trigger(QLatin1String(item));
        kit::setPrinterPdf(QString());
        if (const QString dir = kit::pictureFolder(); !dir.isEmpty())
            QFile::copy(pdf, dir + QStringLiteral("/") + QLatin1String(item) + QStringLiteral(".pdf"));
        return QFile::exists(pdf) ? wordsOf(pdf) : QList<Word>();
    }
    // The printable area of the page in points.
    static QRectF printable() { return platform::ui::printer().qprinter().pageLayout().paintRect(QPageLayout::Point); }
    static const Word* find(const QList<Word>& words, const QString& text, int page = 1)
    {
        for (const Word& w : words)
            if (w.text == text && w.page == page)
                return &w;
        return nullptr;
    }

    QTemporaryDir out_;
};

TEST_F(PrintedReportsTest, NatalPositionsStandWhereTheLayoutPutsThem)
{
    // Natal point 3 unselected: its row is skipped.
    core::Settings.Geo_Opts[2] = u'0';
    kit::click(QStringLiteral("cmdOK"));
    const QList<Word> words = print("mnuFilePrintNatalPositions");
    ASSERT_FALSE(words.isEmpty());
    const QRectF area = printable();
    auto x = [&](double twips) { return area.left() + twips / 20; };
    auto y = [&](double twips) { return area.top() + twips / 20; };
    constexpr double tolerance = 3; // points: the word boxes follow the glyphs, not the line

    // Footer at x 360 and the title ending at PW - 360, both on the line at PH - 540.
    const Word* footer = nullptr; // the glyph and the notice's first word make one word
    for (const Word& w : words)
        if (w.text.endsWith(core::Config.Contact_Line.section(u' ', 0, 0)) && !footer)
            footer = &w;
    const Word* title = find(words, QStringLiteral("Positions"));
    ASSERT_TRUE(footer && title);
    EXPECT_NEAR(title->xMax, area.right() - 18, tolerance);
    EXPECT_NEAR(title->yMin, y(area.height() * 20 - 540), tolerance);
    EXPECT_NEAR(footer->yMin, title->yMin, 0.5);
    EXPECT_LT(footer->xMin, x(360) + 20) << "the footer starts at the left margin, behind its glyph";

    // Header block at x 360 from y 360, one line per 198 twips.
    const Word* name = find(words, chartdata::session().Current.ChartRun.Natal_Chart_Name.section(u' ', 0, 0));
    ASSERT_NE(name, nullptr);
    EXPECT_NEAR(name->xMin, x(360), tolerance);
    EXPECT_NEAR(name->yMin, y(360), tolerance);
    const Word* date = find(words, QStringLiteral("Aug"));
    ASSERT_NE(date, nullptr);
    EXPECT_NEAR(date->yMin, y(558), tolerance);
    EXPECT_NE(find(words, QStringLiteral("04")), nullptr) << "dd mmm yyyy";
    EXPECT_NE(find(words, QStringLiteral("West")), nullptr);

    // Headings centred in 1000-twip columns at y 1152.
    const Word* geo = find(words, QStringLiteral("Geo"));
    const Word* lat = find(words, QStringLiteral("Lat"));
    ASSERT_TRUE(geo && lat);
    EXPECT_NEAR((geo->xMin + geo->xMax) / 2, x(360 + 1000 + 500), tolerance);
    EXPECT_NEAR((lat->xMin + lat->xMax) / 2, x(360 + 4000 + 500), tolerance);
    EXPECT_NEAR(geo->yMin, y(1152), tolerance);

    // Rows from y 1390 by 198: the selected points only (19 of the 20 core points).
    QList<double> rowTops;
    for (const Word& w : words)
        if (w.yMin > y(1390) - tolerance && w.yMin < title->yMin - tolerance && w.xMin < x(1360)) {
            bool known = false;
            for (double t : rowTops)
                known = known || std::fabs(t - w.yMin) < 1;
            if (!known)
                rowTops.append(w.yMin);
        }
    ASSERT_EQ(rowTops.size(), core::Num_Core_Points - 1);
    std::sort(rowTops.begin(), rowTops.end());
    EXPECT_NEAR(rowTops.front(), y(1390), tolerance);
    EXPECT_NEAR(rowTops.back() - rowTops.front(), (core::Num_Core_Points - 2) * 198.0 / 20, 1);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(PrintedReportsTest, TransitAndMidpointReports)
{
    kit::trigger(QStringLiteral("mnuDataDisplayTransitDataGrid")); // open before: closed afterwards
    const QList<Word> transit = print("mnuFilePrintTransitPositions");
    ASSERT_FALSE(transit.isEmpty());
    EXPECT_NE(find(transit, QStringLiteral("Transit")), nullptr);
    EXPECT_NE(find(transit, QStringLiteral("Mar")), nullptr) << "the second chart's date";
    EXPECT_EQ(kit::findWidget(QStringLiteral("TransitDataGrid")), nullptr);

    const QList<Word> midpoints = print("mnuFilePrintMidpoints");
    ASSERT_FALSE(midpoints.isEmpty());
    const Word* title = find(midpoints, QStringLiteral("Midpoints"));
    ASSERT_NE(title, nullptr);
    const Word* mp = find(midpoints, QStringLiteral("MP"));
    ASSERT_NE(mp, nullptr);
    // Centred over the grid's own first column width.
    const platform::ui::FlexGrid& grid = *forms::form<chartdata::MidpointGrid>()->grdOutput;
    const QRectF area = printable();
    EXPECT_NEAR((mp->xMin + mp->xMax) / 2, area.left() + (360 + grid.ColWidth(1) / 2.0) / 20, 3);
    // The rows too: the first pair's name and its longitude over the grid's widths.
    const Word* pair = find(midpoints, grid.TextMatrix(1, 1));
    ASSERT_NE(pair, nullptr) << grid.TextMatrix(1, 1).toStdString();
    EXPECT_NEAR((pair->xMin + pair->xMax) / 2, area.left() + (360 + grid.ColWidth(1) / 2.0) / 20, 3);
    const Word* geo = nullptr; // the degrees; the sign glyph may make a word of its own
    for (const Word& w : midpoints)
        if (!geo && w.page == 1 && w.text.startsWith(grid.TextMatrix(1, 2).left(5)))
            geo = &w;
    ASSERT_NE(geo, nullptr) << grid.TextMatrix(1, 2).toStdString();
    const double columnLeft = area.left() + (360 + grid.ColWidth(1)) / 20.0;
    EXPECT_GT(geo->xMin, columnLeft);
    EXPECT_LT(geo->xMin, columnLeft + grid.ColWidth(2) / 20.0) << "in the grid's second column";
    EXPECT_FALSE(kit::findWidget(QStringLiteral("MidpointGrid")) && kit::isVisible(QStringLiteral("MidpointGrid")))
        << "read hidden";
}

TEST_F(PrintedReportsTest, AspectPairsSideBySideOverSeveralPages)
{
    // A wide, low page, so that both blocks fit and the list runs over more than one page.
    platform::ui::Printer& printer = platform::ui::printer();
    const QPageSize before = printer.qprinter().pageLayout().pageSize();
    printer.qprinter().setPageSize(QPageSize(QSizeF(297, 110), QPageSize::Millimeter));
    printer.settingsChanged();
    const QList<Word> words = print("mnuFilePrintNatalAspects");
    const QRectF area = printable();
    printer.qprinter().setPageSize(before);
    printer.settingsChanged();
    ASSERT_FALSE(words.isEmpty());
    auto x = [&](double twips) { return area.left() + twips / 20; };
    auto y = [&](double twips) { return area.top() + twips / 20; };

    platform::ui::FlexGrid& longGrid = *forms::form<aspectgrids::DataGrdLongAspects>()->grdOutput;
    platform::ui::FlexGrid& declGrid = *forms::form<aspectgrids::DataGrdDeclAspects>()->grdOutput;
    const int lines = std::max(longGrid.Rows(), declGrid.Rows()) - 1;
    const int perPage = int(std::floor((area.height() * 20 - 820 - 1390) / 198)) + 1;
    ASSERT_GT(lines, perPage) << "the list must not fit on one page";
    int pages = 0;
    for (const Word& w : words)
        pages = std::max(pages, w.page);
    EXPECT_EQ(pages, (lines + perPage - 1) / perPage);

    std::array<double, 7> widths {};
    for (int k = 0; k < 7; ++k)
        widths[std::size_t(k)] = longGrid.ColWidth(k + 1);
    widths[4] -= 200;
    widths[5] += 100;
    widths[6] -= 650;
    double firstBlock = 0;
    for (double w : widths)
        firstBlock += w;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        // Each page: the whole frame; "Asp" over both blocks.
        const Word* natal = find(words, QStringLiteral("natal"), page);
        ASSERT_NE(natal, nullptr);
        EXPECT_NEAR(natal->xMin, x(360), 3);
        EXPECT_NEAR(natal->yMin, y(360), 3);
        EXPECT_NE(find(words, QStringLiteral("Aspects"), page), nullptr);
        QList<double> asp;
        for (const Word& w : words)
            if (w.page == page && w.text == QStringLiteral("Asp"))
                asp.append((w.xMin + w.xMax) / 2);
        ASSERT_EQ(asp.size(), 2);
        const double firstAsp = 360 + widths[0] + widths[1] + widths[2] / 2;
        EXPECT_NEAR(asp[0], x(firstAsp), 3);
        EXPECT_NEAR(asp[1], x(firstAsp + firstBlock - widths[0] + 375), 3);
    }
    // The report numbers its lines itself, going on over the pages.
    const Word* first = find(words, QStringLiteral("1"));
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->yMin, y(1390), 3);
    const Word* next = find(words, QString::number(perPage + 1), 2);
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->yMin, y(1390), 3);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(PrintedReportsTest, TransitModesPrintTheSecondChartBesideTheFirst)
{
    const int mode = core::Display.Data_Mode;
    core::Display.Data_Mode = 8;
    const QList<Word> words = print("mnuFilePrintNatalAspects");
    core::Display.Data_Mode = mode;
    ASSERT_FALSE(words.isEmpty());
    const QRectF area = printable();
    const Word* transit = find(words, QStringLiteral("transit"));
    ASSERT_NE(transit, nullptr);
    EXPECT_NEAR(transit->xMin, area.left() + 6522 / 20.0, 3);
    EXPECT_NEAR(transit->yMin, area.top() + 360 / 20.0, 3);
    EXPECT_NE(find(words, QStringLiteral("Mar")), nullptr) << "the second chart's date";
    EXPECT_NE(find(words, QStringLiteral("Tr")), nullptr);
}

// Every report of the File menu stays within the printable area on A4 and on Letter paper;
// the aspect pairs with their exact times, laid out for Letter, are narrowed to fit A4.
TEST_F(PrintedReportsTest, ReportsStayWithinThePrintableAreaOnA4AndLetter)
{
    kit::click(QStringLiteral("chkExact"));
    platform::ui::Printer& printer = platform::ui::printer();
    const QPageSize before = printer.qprinter().pageLayout().pageSize();
    for (const QPageSize::PageSizeId paper : { QPageSize::A4, QPageSize::Letter }) {
        printer.qprinter().setPageSize(QPageSize(paper));
        printer.settingsChanged();
        const QRectF area = printable();
        for (const char* item : { "mnuFilePrintNatalAspects", "mnuFilePrintNatalPositions", "mnuFilePrintMidpoints",
                 "mnuFilePrintTransitPositions" }) {
            const QList<Word> words = print(item);
            ASSERT_FALSE(words.isEmpty()) << item;
            double right = 0;
            for (const Word& w : words) {
                right = std::max(right, w.xMax);
                EXPECT_TRUE(w.xMin >= area.left() - 0.5 && w.xMax <= area.right() + 0.5 && w.yMin >= area.top() - 0.5
                    && w.yMax <= area.bottom() + 0.5)
                    << QPageSize::name(paper).toStdString() << ' ' << item << ": \"" << w.text.toStdString() << "\" at "
                    << w.xMin << ".." << w.xMax << " x " << w.yMin << ".." << w.yMax << " pt";
            }
            if (qstrcmp(item, "mnuFilePrintNatalAspects") == 0) {
                EXPECT_NE(find(words, QStringLiteral("Time")), nullptr) << "the exact time column";
                EXPECT_GT(right, area.right() - 360 / 20.0 - 60) << "the pairs use the page's width";
            }
        }
    }
    printer.qprinter().setPageSize(before);
    printer.settingsChanged();
}

// A sidereal chart's reports say "Sidereal" under the chart's lines, as the wheels do; a
// tropical chart's do not, also while the sidereal window is open and its Calculate was
// not pressed (the reports said "Sidereal" over tropical positions then).
TEST_F(PrintedReportsTest, SiderealReportsSaySoInTheirHeading)
{
    const char* const reports[] = { "mnuFilePrintNatalPositions", "mnuFilePrintTransitPositions",
        "mnuFilePrintMidpoints", "mnuFilePrintNatalAspects" };
    kit::trigger(QStringLiteral("mnuWesternSiderealChart"));
    ASSERT_EQ(chartdata::session().Current.Sidereal.Sidereal_On, -1);
    for (const char* item : reports) {
        const QList<Word> words = print(item);
        ASSERT_FALSE(words.isEmpty()) << item;
        EXPECT_EQ(find(words, QStringLiteral("Sidereal")), nullptr) << item << ": the chart is still tropical";
    }
    kit::click(QStringLiteral("cmdCalculate"));
    const QRectF area = printable();
    for (const char* item : reports) {
        SCOPED_TRACE(item);
        const QList<Word> words = print(item);
        ASSERT_FALSE(words.isEmpty());
        const Word* sidereal = find(words, QStringLiteral("Sidereal"));
        ASSERT_NE(sidereal, nullptr);
        EXPECT_NEAR(sidereal->xMin, area.left() + 360 / 20.0, 3);
        EXPECT_NEAR(sidereal->yMin, area.top() + (360 + 3 * 198) / 20.0, 3) << "under the name, date and place";
    }

    QWidget* window = kit::findWidget(QStringLiteral("SiderealForm"));
    ASSERT_NE(window, nullptr);
    window->close();
    kit::processEvents();
    ASSERT_EQ(chartdata::session().Current.Sidereal.Sidereal_On, 0);
    for (const char* item : reports) {
        const QList<Word> words = print(item);
        ASSERT_FALSE(words.isEmpty()) << item;
        EXPECT_EQ(find(words, QStringLiteral("Sidereal")), nullptr) << item;
    }
}

TEST_F(PrintedReportsTest, CancelPrintsNothing)
{
    const QString pdf = out_.filePath(QStringLiteral("cancel.pdf"));
    kit::setPrinterPdf(pdf);
    const aspectgrids::ClickedGlyph clicked = aspectgrids::Clicked;
    aspectgrids::Clicked.Clicked_Point = 1; // as after a click on the Sun: the single-point list has a point
    for (const char* item : { "mnuFilePrintNatalPositions", "mnuFilePrintTransitPositions", "mnuFilePrintMidpoints",
             "mnuFilePrintNatalAspects", "mnuFilePrintSinglePlanetsAspects" }) {
        ui_.cancelDialog();
        kit::trigger(QLatin1String(item));
        EXPECT_FALSE(QFile::exists(pdf)) << item;
        EXPECT_FALSE(platform::ui::printer().printing()) << item;
    }
    EXPECT_EQ(kit::findWidget(QStringLiteral("TransitDataGrid")), nullptr);
    aspectgrids::Clicked = clicked;
}

} // namespace
