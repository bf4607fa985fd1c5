#pragma once
// The grid control of the result and database windows: a table of text cells whose
// contents live in the control itself, so reports, prints and clicks read them back
// whether or not the window is visible.
//
//  - Rows and Cols count every row and column, the heading row 0 included; FixedRows (0 or
//    1) is the heading row, shown as the table's header; FixedCols columns are shaded.
//  - Current cell: Row and Col, its Text, CellBackColor and CellAlignment. TextMatrix(row,
//    col) reads and writes any cell without moving the current cell.
//  - FormatString "^* |^#  |<Name" sets the columns: one per "|"-separated part, the part's
//    text becomes the heading in row 0, its first character the column's alignment ("<"
//    left, "^" centre, ">" right) and its length the column's width.
//  - ColWidth and RowHeight in twips (15 per pixel); RowHeight(0) is the heading's height.
//    A column is shown at least as wide as its heading and its widest cell in the grid's
//    fonts (ColWidth keeps the width set); a column set to width 0 stays hidden. Headings
//    show without the blanks that pad them.
//  - Redraw false stops repainting while a filler writes cells; true shows the result.
//  - Clicks: a click on a cell makes it current; a click on the heading row selects the
//    whole column, which makes row FixedRows (the first data row) and the clicked column
//    current; MouseRow and MouseCol tell the cell under the mouse (row 0 for the heading).
//    Click runs after that. clickCell() does the same as a user's click (for code that
//    acts as the user).
//  - In the glyph font (VeskGeo) cells show the font's symbols for codes 128 and above.
// Alignment codes: 0..8 left/centre/right by top/centre/bottom (0 left top, 1 left centre,
// 3 centre top, 4 centre centre, 7 right centre), 9 general (text left, numbers right).
#include <QTableView>
#include <cstdint>
#include <vector>

namespace platform::ui {

class FlexGridModel;

class FlexGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int Rows READ Rows WRITE setRows)
    Q_PROPERTY(int Cols READ Cols WRITE setCols)
    Q_PROPERTY(int Row READ Row WRITE setRow)
    Q_PROPERTY(int Col READ Col WRITE setCol)
    Q_PROPERTY(QString Text READ Text WRITE setText)
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const;
    void setFixedRows(int rows);
    int FixedCols() const;
    void setFixedCols(int cols);

    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    QString Text() const;
    void setText(const QString& text);
    std::uint32_t CellBackColor() const;
    void setCellBackColor(std::uint32_t bgr);
    int CellAlignment() const;
    void setCellAlignment(int alignment);

    Q_INVOKABLE QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    QString FormatString() const { return formatString_; }
    void setFormatString(const QString& format);

    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // Empties every cell's text (the shape and the colours stay).
    void Clear();
    // The width the grid needs to show every column without scrolling sideways: its
    // columns as shown (fitted to their texts now), its frame and a vertical scroll bar.
    int fittingWidth();
    // A left (or other) click on a cell, as the user's: MouseRow/MouseCol, the current cell
    // by the rules above, then MouseDown, MouseUp and Click.
    void clickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton);

signals:
    void Click();
    void DblClick();
    void RowColChange();
    // Positions in pixels of the grid's viewport (0 for clickCell).
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void applySizes();
    // The column's width on the screen: as set, or wider where its texts need it.
    int shownWidth(int col) const;
    int contentWidth(int col) const;
    void fitColumns();
    void scheduleFit();
    void refresh();
    void applyClick(int row, int col);
    void gridCellAt(const QPoint& viewportPos, int* row, int* col) const;
    FlexGridModel* model_;
    QString formatString_;
    bool redraw_ = true;
    bool syncingCurrent_ = false;
    bool fitPending_ = false;
    std::vector<int> fitted_; // pixels each column's texts need
    int row_ = 1;
    int col_ = 0;
    int mouseRow_ = 0;
    int mouseCol_ = 0;
};

} // namespace platform::ui
