// The grid: cells written through the current cell and read back without a visible
// window, the format string, sizes in twips, redraw off while filling, the glyph font,
// and clicks on cells and on the heading row.
#include "platform/ui/Colors.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GlyphFont.h"
#include "platform/ui/Twips.h"
#include "tests/kit/Widgets.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace platform::ui;

const QString LongFormat = QStringLiteral("^* |^#  |^natal |^Asp   |^natal  |^Deg Sep    |^Time Sep    |^Date    ");

// Fills a grid the way the aspect list fillers do: format string, rows, shaded column 0,
// then cell by cell through Col, Row and Text.
void fillAspectGrid(FlexGrid& g, int aspects)
{
    g.setRedraw(false);
    g.setFormatString(LongFormat);
    g.setRows(aspects + 1);
    for (int r = 0; r <= aspects; ++r) {
        g.setRowHeight(r, 250);
        g.setRow(r);
        g.setCol(0);
        g.setCellBackColor(RGB(224, 224, 224));
    }
    g.setColWidth(0, 180);
    for (int r = 1; r <= aspects; ++r) {
        g.setRow(r);
        g.setCol(1);
        g.setText(QString::number(r));
        g.setCol(2);
        g.setText(QStringLiteral("sun  "));
        g.setCol(3);
        g.setText(QStringLiteral("%1").arg(r * 30, 3, 10, QChar('0')));
        g.setCol(4);
        g.setText(QStringLiteral("moon "));
    }
    g.setRedraw(true);
}

TEST(FlexGridCells, FormatStringSetsColumnsHeadingsAlignmentAndWidths)
{
    FlexGrid g;
    g.setFormatString(LongFormat);
    EXPECT_EQ(g.Cols(), 8);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("#  "));
    EXPECT_EQ(g.TextMatrix(0, 7), QStringLiteral("Date    "));
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(g.ColAlignment(c), 4) << c;
    // Widths follow the heading texts, blanks included.
    EXPECT_GT(g.ColWidth(6), g.ColWidth(1));
    EXPECT_GT(g.ColWidth(1), 0);
    EXPECT_EQ(g.ColWidth(1) % 15, 0);
    g.setFormatString(QStringLiteral("* |<Name|>Value"));
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.ColAlignment(0), 9);
    EXPECT_EQ(g.ColAlignment(1), 1);
    EXPECT_EQ(g.ColAlignment(2), 7);
    EXPECT_EQ(g.FormatString(), QStringLiteral("* |<Name|>Value"));
}

TEST(FlexGridCells, ContentsLiveInTheControlAndReadBackWhileHidden)
{
    auto* g = new FlexGrid; // a hidden top-level window, as a grid window not yet shown
    g->setObjectName(QStringLiteral("grdTestOutput"));
    fillAspectGrid(*g, 3);
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(kit::gridCell(QStringLiteral("grdTestOutput"), 2, 3), QStringLiteral("060"));
    g->setRow(3);
    g->setCol(2);
    EXPECT_EQ(g->Text(), QStringLiteral("sun  "));
    g->setRow(1);
    g->setCol(0);
    EXPECT_EQ(g->CellBackColor(), RGB(224, 224, 224));
    EXPECT_EQ(g->ColWidth(0), 180);
    EXPECT_EQ(g->RowHeight(2), 250);
    // Growing keeps the cells; shrinking drops the rows beyond; out-of-range reads are empty.
    g->setRows(6);
    EXPECT_EQ(g->TextMatrix(3, 3), QStringLiteral("090"));
    EXPECT_EQ(g->TextMatrix(5, 3), QString());
    g->setRows(2);
    EXPECT_EQ(g->TextMatrix(3, 3), QString());
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("030"));
    g->setRow(7); // out of range: the current cell stays
    EXPECT_EQ(g->Row(), 1);
    g->Clear();
    EXPECT_EQ(g->TextMatrix(1, 3), QString());
    EXPECT_EQ(g->TextMatrix(0, 3), QString());
    delete g;
}

TEST(FlexGridView, ShowsTheCellsAfterRedrawWithHeadingAndTwipSizes)
{
    FlexGrid g;
    fillAspectGrid(g, 5);
    g.resize(600, 300);
    g.show();
    QApplication::processEvents();
    EXPECT_TRUE(g.horizontalHeader()->isVisible());
    EXPECT_EQ(g.model()->rowCount(), 5);
    // Headings show without the blanks that pad them; the cell keeps them.
    EXPECT_EQ(g.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Asp"));
    EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("Asp   "));
    EXPECT_EQ(g.model()->index(1, 3).data().toString(), QStringLiteral("060"));
    EXPECT_EQ(g.rowHeight(0), 17); // 250 twips
    EXPECT_EQ(g.ColWidth(0), 180);
    EXPECT_TRUE(kit::clippedTexts(&g).isEmpty()) << kit::clippedTexts(&g).join('\n').toStdString();
    // A column keeps its width in twips where its texts fit, and widens where they do not.
    const int setWidth = g.ColWidth(7);
    const int dateColumn = twipsToPixels(setWidth);
    EXPECT_EQ(g.horizontalHeader()->sectionSize(7), dateColumn);
    g.setTextMatrix(2, 7, QStringLiteral("12/31/2024 23:59 (exact)"));
    QApplication::processEvents();
    EXPECT_GT(g.horizontalHeader()->sectionSize(7), dateColumn);
    EXPECT_TRUE(kit::clippedTexts(&g).isEmpty()) << kit::clippedTexts(&g).join('\n').toStdString();
    EXPECT_EQ(g.ColWidth(7), setWidth); // the width set is kept (printed reports use it)
    g.setColWidth(7, 0); // a column of no width stays hidden
    EXPECT_EQ(g.horizontalHeader()->sectionSize(7), 0);
    EXPECT_EQ(g.model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(224, 224, 224));
    // Written while redraw is off: nothing shown changes until redraw is on again.
    g.setRedraw(false);
    g.setTextMatrix(1, 3, QStringLiteral("180"));
    g.setRows(8);
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("180"));
    g.setRedraw(true);
    EXPECT_EQ(g.model()->rowCount(), 7);
    EXPECT_EQ(g.model()->index(0, 3).data().toString(), QStringLiteral("180"));
}

TEST(FlexGridView, GlyphFontCellsShowTheFontsCodesAndKeepTheirBytes)
{
    ASSERT_TRUE(addGlyphFont(kit::buildProgramFolder() + QStringLiteral("/VeskGeo.ttf")));
    FlexGrid g;
    g.setFont(QFont(glyphFontFamily(), 9));
    g.setRows(2);
    g.setCols(2);
    const QString parallel(QChar(char16_t(166)));
    g.setTextMatrix(1, 1, parallel);
    g.setTextMatrix(0, 1, QStringLiteral("Asp"));
    EXPECT_EQ(g.TextMatrix(1, 1), parallel);
    EXPECT_EQ(g.model()->index(0, 1).data().toString(), QString(QChar(char16_t(0xF0A6))));
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Asp"));
    g.setFont(QFont(QStringLiteral("Arial"), 9));
    EXPECT_EQ(g.model()->index(0, 1).data().toString(), parallel);
    removeGlyphFont();
}

TEST(FlexGridClicks, HeadingSelectsTheColumnAndACellBecomesCurrent)
{
    FlexGrid g;
    fillAspectGrid(g, 4);
    g.resize(700, 300);
    g.show();
    QApplication::processEvents();
    QStringList clicks;
    QObject::connect(&g, &FlexGrid::Click, [&] {
        clicks << QStringLiteral("%1,%2 mouse %3,%4").arg(g.Row()).arg(g.Col()).arg(g.MouseRow()).arg(g.MouseCol());
    });
    // A real click on a data cell.
    const QModelIndex cell = g.model()->index(2, 4); // grid row 3
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(cell).center());
    // A real click on the heading of column 5.
    QHeaderView* header = g.horizontalHeader();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(5) + 5, header->height() / 2));
    // The same through clickCell, and a fixed column.
    g.clickCell(0, 2);
    g.setFixedCols(1);
    g.clickCell(2, 0);
    EXPECT_EQ(clicks, (QStringList { "3,4 mouse 3,4", "1,5 mouse 0,5", "1,2 mouse 0,2", "2,1 mouse 2,0" }));
    // A heading click on a grid with no data rows keeps the heading row.
    FlexGrid empty;
    empty.setFormatString(LongFormat);
    empty.setRows(1);
    empty.clickCell(0, 3);
    EXPECT_EQ(empty.Row(), 0);
    EXPECT_EQ(empty.Col(), 3);
}

} // namespace
