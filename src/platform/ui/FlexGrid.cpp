/*
 * Shows a table of text cells in a QTableView, addressed by grid row and column with the heading
 * row counted as row 0. The model holds texts, colours, alignments and sizes in twips; the view
 * sees the heading through headerData and the rows below it through data, so row numbers shift by
 * headerRows() between the two. Setters write to the model, tell the view, and have the columns
 * fitted to their contents later from the event loop. With redraw off, the model stays quiet and
 * sizes wait until setRedraw(true) resets and lays out everything once. Mouse, keyboard and
 * clickCell all end in row_ and col_, the current cell.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/ui/Colors.h"
#include "platform/ui/GlyphFont.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QAbstractTableModel>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace platform::ui {
namespace {
constexpr int DefaultColWidth = 960; // twips
constexpr int DefaultRowHeight = 240; // twips
constexpr std::uint32_t FixedBackColor = RGB(212, 208, 200);
// Outside 0 to 8, so qtAlignment goes by the text: numbers right, the rest left.
constexpr int AlignGeneral = 9;

// Codes 0 to 8 run down the vertical places first, then across: code 4 is in the middle group (3
// to 5) and 4 % 3 is 1, so it centres both ways; code 7 is right and vertically centred.
Qt::Alignment qtAlignment(int code, const QString& text)
{
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    if (code >= 0 && code <= 8) {
        h = code < 3 ? Qt::AlignLeft : code < 6 ? Qt::AlignHCenter : Qt::AlignRight;
        v = code % 3 == 0 ? Qt::AlignTop : code % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    } else {
        bool number = false;
        // An empty text does not parse as a number and so stays left.
        text.trimmed().toDouble(&number);
        h = number ? Qt::AlignRight : Qt::AlignLeft;
    }
    return h | v;
}
} // namespace

struct FlexCell {
    QString text;
    // Optional, so that black (0) set on a cell differs from no colour set.
    std::optional<std::uint32_t> back;
    int alignment = -1; // -1: the column's
};

// The cells behind the grid. View rows are grid rows below the heading row.
class FlexGridModel : public QAbstractTableModel {
public:
    // Counts the heading row, as do cells and rowHeight; rowCount() leaves it out.
    int rows = 2;
    int cols = 2;
    int fixedRows = 1;
    int fixedCols = 0;
    bool glyph = false;
    // While set, changes send no signals to the view. Whoever clears it must call reset(), since
    // the view still holds the old shape.
    bool quiet = false;
    std::vector<std::vector<FlexCell>> cells { 2, std::vector<FlexCell>(2) };
    std::vector<int> colAlignment = std::vector<int>(2, AlignGeneral);
    std::vector<int> colWidth = std::vector<int>(2, DefaultColWidth);
    std::vector<int> rowHeight = std::vector<int>(2, DefaultRowHeight);

    bool valid(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < cols; }
    // The smaller of the two, so a grid with no rows has no heading and cells[0] is not touched.
    int headerRows() const { return std::min(fixedRows, rows); }

    // Keeps the cells that still fit and gives new ones the defaults. The cells and the three size
    // and alignment lists must change together, because valid() checks only rows and cols before
    // they are indexed.
    void reshape(int newRows, int newCols)
    {
        if (!quiet)
            beginResetModel();
        rows = std::max(0, newRows);
        cols = std::max(0, newCols);
        cells.resize(size_t(rows));
        for (auto& row : cells)
            row.resize(size_t(cols));
        colAlignment.resize(size_t(cols), AlignGeneral);
        colWidth.resize(size_t(cols), DefaultColWidth);
        rowHeight.resize(size_t(rows), DefaultRowHeight);
        if (!quiet)
            endResetModel();
    }

    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    // A heading cell lives in the view's header, so it needs the header signal; grid row 3 under
    // one heading row is view row 2.
    void cellChanged(int r, int c)
    {
        if (quiet)
            return;
        if (r < headerRows())
            emit headerDataChanged(Qt::Horizontal, c, c);
        else
            emit dataChanged(index(r - headerRows(), c), index(r - headerRows(), c));
    }

    // The cell's own alignment wins; -1 falls back to the column's. The caller must pass a valid
    // cell.
    int alignmentOf(int r, int c) const
    {
        const int a = cells[size_t(r)][size_t(c)].alignment;
        return a >= 0 ? a : colAlignment[size_t(c)];
    }

    // Cells keep the text as the program wrote it; glyph codes are made only for showing and
    // measuring, so TextMatrix gives back what was set.
    QString shown(const QString& text) const { return glyph ? toGlyphCodes(text) : text; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : std::max(0, rows - headerRows());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : cols; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int r = index.row() + headerRows();
        const int c = index.column();
        if (!valid(r, c))
            return {};
        const FlexCell& cell = cells[size_t(r)][size_t(c)];
        switch (role) {
        case Qt::DisplayRole:
            return shown(cell.text);
        case Qt::TextAlignmentRole:
            return int(qtAlignment(alignmentOf(r, c), cell.text));
        case Qt::BackgroundRole:
            // A colour set on the cell wins over the grey of a fixed column.
            if (cell.back)
                return QBrush(toQColor(*cell.back));
            if (c < fixedCols)
                return QBrush(toQColor(FixedBackColor));
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || headerRows() == 0 || !valid(0, section))
            return {};
        const FlexCell& cell = cells[0][size_t(section)];
        switch (role) {
        // Headings are padded with blanks to set their column's width; the blanks would
        // push a centred heading off its column, so the heading shows without them.
        case Qt::DisplayRole:
            return shown(cell.text.trimmed());
        case Qt::TextAlignmentRole:
            return int(qtAlignment(alignmentOf(0, section), cell.text));
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }
};

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new FlexGridModel)
{
    // The grid becomes the model's parent and deletes it with itself.
    model_->setParent(this);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(false);
    // The header is a widget of its own, so its clicks do not reach the grid's mouse handlers;
    // they are passed on as clicks on grid row 0.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) { clickCell(0, section); });
    applySizes();
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::Rows() const
{
    return model_->rows;
}
int FlexGrid::Cols() const
{
    return model_->cols;
}
int FlexGrid::FixedRows() const
{
    return model_->fixedRows;
}
int FlexGrid::FixedCols() const
{
    return model_->fixedCols;
}

void FlexGrid::setRows(int rows)
{
    model_->reshape(rows, model_->cols);
    // Keeps the current cell inside the grid: at row 7, a cut to 5 rows moves it to row 4. With no
    // rows it stays at 0, and valid() then turns away access to it.
    row_ = std::clamp(row_, 0, std::max(0, rows - 1));
    refresh();
}

void FlexGrid::setCols(int cols)
{
    model_->reshape(model_->rows, cols);
    col_ = std::clamp(col_, 0, std::max(0, cols - 1));
    refresh();
}

void FlexGrid::setFixedRows(int rows)
{
    // At most one heading row, as headerData shows only cells[0].
    model_->fixedRows = std::clamp(rows, 0, 1);
    if (!model_->quiet)
        model_->reset();
    refresh();
}

void FlexGrid::setFixedCols(int cols)
{
    model_->fixedCols = std::max(0, cols);
    if (!model_->quiet)
        model_->reset();
    refresh();
}

// With redraw off nothing is laid out here; setRedraw(true) calls applySizes itself.
void FlexGrid::refresh()
{
    if (redraw_)
        applySizes();
}

// The width set by the program is a lower bound: 64 pixels set and 80 fitted gives 80. fitted_ can
// be shorter than the column count just after columns were added, until the next fit; such a
// column shows its set width.
int FlexGrid::shownWidth(int col) const
{
    const int set = twipsToPixels(model_->colWidth[size_t(col)]);
    if (set <= 0)
        return set; // a column of no width is hidden
    return std::max(set, fitted_.size() > size_t(col) ? fitted_[size_t(col)] : 0);
}

// The pixels a column needs for its heading and its cells, 0 when both are empty. A cell text of
// 43.5 pixels with grid lines on needs 43.5 + 6 + 1 = 50.5, so 51.
int FlexGrid::contentWidth(int col) const
{
    // Room the view leaves around a text: the heading's margins; a cell's focus frame and
    // margin, and the grid line drawn inside the cell's right edge. Texts are laid out at
    // fractional widths, so the width is rounded up.
    constexpr double HeadingPadding = 8, CellPadding = 6;
    const double gridLine = showGrid() ? 1 : 0;
    double need = 0;
    if (model_->headerRows() > 0) {
        const QString heading = model_->cells[0][size_t(col)].text.trimmed();
        if (!heading.isEmpty())
            need = QFontMetricsF(horizontalHeader()->font()).horizontalAdvance(model_->shown(heading)) + HeadingPadding;
    }
    // The widest cell is among those with the most characters: only those are measured.
    qsizetype longest = 0;
    for (int r = model_->headerRows(); r < model_->rows; ++r)
        longest = std::max(longest, model_->cells[size_t(r)][size_t(col)].text.size());
    if (longest > 0) {
        const QFontMetricsF fm(font());
        for (int r = model_->headerRows(); r < model_->rows; ++r) {
            const QString& text = model_->cells[size_t(r)][size_t(col)].text;
            // Texts up to two characters shorter are measured too, since letters differ in width:
            // with a longest of 10, those of 8, 9 and 10 characters.
            if (!text.isEmpty() && text.size() + 2 >= longest)
                need = std::max(need, fm.horizontalAdvance(model_->shown(text)) + CellPadding + gridLine);
        }
    }
    return int(std::ceil(need));
}

void FlexGrid::fitColumns()
{
    // Cleared first, so a fit still waiting in the event queue finds nothing to do.
    fitPending_ = false;
    // Starts from zero, so a column can become narrower again when its long texts are gone.
    fitted_.assign(size_t(model_->cols), 0);
    QHeaderView* h = horizontalHeader();
    for (int c = 0; c < model_->cols; ++c) {
        fitted_[size_t(c)] = contentWidth(c);
        const int width = shownWidth(c);
        if (h->sectionSize(c) != width)
            h->resizeSection(c, width);
    }
}

// The width at which the columns show without sideways scrolling: both frame edges, room for the
// vertical scroll bar whether or not it shows, and the column widths. It fits at once, since a
// queued fit may not have run yet.
int FlexGrid::fittingWidth()
{
    fitColumns();
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < model_->cols; ++c)
        width += std::max(0, shownWidth(c));
    return width;
}

// Gathers many changes into one fit: filling 500 cells in a loop queues a single call, which runs
// when control returns to the event loop. With redraw off none is queued.
void FlexGrid::scheduleFit()
{
    if (fitPending_ || !redraw_)
        return;
    fitPending_ = true;
    // A fit made meanwhile (setRedraw's, fittingWidth's) has taken the pending one's place:
    // turning redraw back on schedules a fit and makes one at once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (fitPending_)
                fitColumns();
        },
        Qt::QueuedConnection);
}

// Brings both headers in line with the model. The view must already know the model's shape,
// because sections exist only after the reset. Columns take the last fitted widths for now and the
// scheduled fit corrects them.
void FlexGrid::applySizes()
{
    QHeaderView* h = horizontalHeader();
    for (int c = 0; c < model_->cols; ++c)
        h->resizeSection(c, shownWidth(c));
    scheduleFit();
    const int hr = model_->headerRows();
    h->setVisible(hr > 0);
    if (hr > 0 && model_->rows > 0)
        h->setFixedHeight(std::max(1, twipsToPixels(model_->rowHeight[0])));
    QHeaderView* v = verticalHeader();
    const int standard = twipsToPixels(DefaultRowHeight);
    if (v->defaultSectionSize() != standard)
        v->setDefaultSectionSize(standard);
    for (int r = hr; r < model_->rows; ++r) {
        const int px = std::max(1, twipsToPixels(model_->rowHeight[size_t(r)]));
        // Rows of standard height already have it from the default section size, so just those
        // that differ, or still carry an earlier height, are resized.
        if (px != standard || v->sectionSize(r - hr) != px)
            v->resizeSection(r - hr, px);
    }
}

// A row outside the grid is ignored and the current one kept. Only row_ changes: the view's
// selection stays and no RowColChange is sent.
void FlexGrid::setRow(int row)
{
    if (row >= 0 && row < model_->rows)
        row_ = row;
}

void FlexGrid::setCol(int col)
{
    if (col >= 0 && col < model_->cols)
        col_ = col;
}

QString FlexGrid::Text() const
{
    return TextMatrix(row_, col_);
}
void FlexGrid::setText(const QString& text)
{
    setTextMatrix(row_, col_, text);
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    return model_->valid(row, col) ? model_->cells[size_t(row)][size_t(col)].text : QString();
}

// A cell outside the grid is ignored. A longer text may need a wider column, hence the fit.
void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (!model_->valid(row, col))
        return;
    model_->cells[size_t(row)][size_t(col)].text = text;
    model_->cellChanged(row, col);
    scheduleFit();
}

std::uint32_t FlexGrid::CellBackColor() const
{
    if (!model_->valid(row_, col_))
        return 0;
    // Returns 0 both for black and for a cell with no colour of its own.
    return model_->cells[size_t(row_)][size_t(col_)].back.value_or(0);
}

void FlexGrid::setCellBackColor(std::uint32_t bgr)
{
    if (!model_->valid(row_, col_))
        return;
    model_->cells[size_t(row_)][size_t(col_)].back = bgr;
    model_->cellChanged(row_, col_);
}

int FlexGrid::CellAlignment() const
{
    // The alignment in force, which is the column's when the cell has none of its own.
    return model_->valid(row_, col_) ? model_->alignmentOf(row_, col_) : AlignGeneral;
}

void FlexGrid::setCellAlignment(int alignment)
{
    if (!model_->valid(row_, col_))
        return;
    model_->cells[size_t(row_)][size_t(col_)].alignment = alignment;
    model_->cellChanged(row_, col_);
}

int FlexGrid::ColAlignment(int col) const
{
    return col >= 0 && col < model_->cols ? model_->colAlignment[size_t(col)] : AlignGeneral;
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= model_->cols)
        return;
    // Reaches the cells that have no alignment of their own. The whole column may change its look,
    // so the model is reset rather than one cell reported.
    model_->colAlignment[size_t(col)] = alignment;
    if (!model_->quiet)
        model_->reset();
}

int FlexGrid::ColWidth(int col) const
{
    return col >= 0 && col < model_->cols ? model_->colWidth[size_t(col)] : 0;
}

// Negative widths become 0, and 0 hides the column whatever its contents. Any other width can
// still show wider, see shownWidth.
void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= model_->cols)
        return;
    model_->colWidth[size_t(col)] = std::max(0, twips);
    if (redraw_)
        horizontalHeader()->resizeSection(col, shownWidth(col));
}

int FlexGrid::RowHeight(int row) const
{
    return row >= 0 && row < model_->rows ? model_->rowHeight[size_t(row)] : 0;
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= model_->rows)
        return;
    model_->rowHeight[size_t(row)] = std::max(0, twips);
    if (!redraw_)
        return;
    const int hr = model_->headerRows();
    // The model keeps a height of 0 as 0, but the row still shows one pixel tall.
    const int px = std::max(1, twipsToPixels(twips));
    if (row < hr)
        horizontalHeader()->setFixedHeight(px);
    else
        verticalHeader()->resizeSection(row - hr, px);
}

// Sets columns, headings, alignments and widths from one string: "<Name|^Year|>Sum" makes three
// columns aligned 1, 4 and 7, with the mark taken off the heading. What follows a semicolon is not
// used for the columns. An empty format still gives one column, because split returns one empty
// part.
void FlexGrid::setFormatString(const QString& format)
{
    formatString_ = format;
    QString columnsPart = format;
    const qsizetype semicolon = format.indexOf(';');
    if (semicolon >= 0)
        columnsPart = format.left(semicolon);
    const QStringList parts = columnsPart.split('|');
    const bool wasQuiet = model_->quiet;
    // Quiet for the whole loop, so the view gets one reset at the end. The former state is put
    // back afterwards, as redraw may be off.
    model_->quiet = true;
    // Adds rows if needed so that at least one data row follows the heading; this also makes sure
    // cells[0] exists below.
    model_->reshape(std::max(model_->rows, model_->fixedRows + 1), int(parts.size()));
    const QFontMetricsF fm(font());
    for (qsizetype c = 0; c < parts.size(); ++c) {
        QString text = parts[c];
        int alignment = AlignGeneral;
        if (!text.isEmpty() && (text[0] == '<' || text[0] == '^' || text[0] == '>')) {
            alignment = text[0] == '<' ? 1 : text[0] == '^' ? 4 : 7;
            text.remove(0, 1);
        }
        model_->colAlignment[size_t(c)] = alignment;
        if (model_->fixedRows > 0)
            model_->cells[0][size_t(c)].text = text;
        // Measured with its padding blanks, which is how they widen the column.
        const double px = fm.horizontalAdvance(model_->shown(text)) + 8;
        model_->colWidth[size_t(c)] = int(pixelsToTwips(std::ceil(px)));
    }
    model_->quiet = wasQuiet;
    if (!model_->quiet)
        model_->reset();
    col_ = std::clamp(col_, 0, std::max(0, model_->cols - 1));
    refresh();
}

// Turned off around a bulk fill and on again after it. A call that does not change the state does
// nothing, so nested pairs do not count: the first setRedraw(true) ends the quiet.
void FlexGrid::setRedraw(bool on)
{
    if (on == redraw_)
        return;
    redraw_ = on;
    model_->quiet = !on;
    if (on) {
        // The order matters: the reset gives the view its new sections, applySizes sizes them,
        // fitColumns widens them, and only then is painting allowed, so no half-laid grid shows.
        // redraw_ is already true, so applySizes can schedule a fit, which fitColumns then
        // replaces.
        model_->reset();
        applySizes();
        fitColumns();
        setUpdatesEnabled(true);
    } else {
        setUpdatesEnabled(false);
    }
}

// Empties the texts, headings included; colours, alignments, sizes and the shape stay.
void FlexGrid::Clear()
{
    for (auto& row : model_->cells)
        for (FlexCell& cell : row)
            cell.text.clear();
    if (!model_->quiet)
        model_->reset();
}

// Makes the clicked cell current and sends one RowColChange, even if the cell was current before.
// mouseRow_ and mouseCol_ keep the cell really clicked, while row_ and col_ may move: with one
// fixed row, a click on heading column 2 gives row 1, column 2.
void FlexGrid::applyClick(int row, int col)
{
    mouseRow_ = row;
    mouseCol_ = col;
    if (row < model_->headerRows()) {
        // A heading click selects the whole column: its first data row becomes current.
        row_ = model_->rows > model_->fixedRows ? model_->fixedRows : row;
        col_ = col;
    } else if (col < model_->fixedCols) {
        // A click on a fixed column selects the whole row.
        row_ = row;
        col_ = model_->cols > model_->fixedCols ? model_->fixedCols : col;
    } else {
        row_ = row;
        col_ = col;
    }
    // setCurrentIndex calls currentChanged, which would send a second RowColChange; the flag holds
    // it back.
    syncingCurrent_ = true;
    const QModelIndex current = model_->index(row_ - model_->headerRows(), col_);
    // With no data rows row_ is still the heading, the index is invalid and the selection is left
    // alone.
    if (current.isValid() && selectionModel())
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    syncingCurrent_ = false;
    emit RowColChange();
}

// A click made by code or on a heading, with the signals in the order of a real one: MouseDown,
// RowColChange, MouseUp, Click. The positions sent are 0.
void FlexGrid::clickCell(int row, int col, Qt::MouseButton button)
{
    if (!model_->valid(row, col))
        return;
    const int code = mouseButtonCode(button);
    mouseRow_ = row;
    mouseCol_ = col;
    emit MouseDown(code, 0, 0, 0);
    applyClick(row, col);
    emit MouseUp(code, 0, 0, 0);
    emit Click();
}

// Gives grid coordinates, or -1 for both where no cell lies under the point. The heading is not
// part of the viewport, so its row does not come back from here.
void FlexGrid::gridCellAt(const QPoint& viewportPos, int* row, int* col) const
{
    const QModelIndex index = indexAt(viewportPos);
    *row = index.isValid() ? index.row() + model_->headerRows() : -1;
    *col = index.isValid() ? index.column() : -1;
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    int r = -1, c = -1;
    gridCellAt(event->position().toPoint(), &r, &c);
    // Set before the base class runs, because it may move the current cell and send RowColChange,
    // whose handlers can then already read the clicked cell.
    if (r >= 0) {
        mouseRow_ = r;
        mouseCol_ = c;
    }
    QTableView::mousePressEvent(event);
    if (r >= 0)
        emit MouseDown(mouseButtonCode(event->button()), shiftStateOf(event->modifiers()), event->position().x(),
            event->position().y());
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    int r = -1, c = -1;
    gridCellAt(event->position().toPoint(), &r, &c);
    // The release point decides: let go over another cell, that one is clicked; let go outside the
    // cells, neither MouseUp nor Click is sent.
    if (r < 0)
        return;
    applyClick(r, c);
    emit MouseUp(mouseButtonCode(event->button()), shiftStateOf(event->modifiers()), event->position().x(),
        event->position().y());
    emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}

// Follows moves made by the view itself, such as the arrow keys or a press. An invalid current
// leaves row_ and col_ as they were.
void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (syncingCurrent_ || !current.isValid())
        return;
    row_ = current.row() + model_->headerRows();
    col_ = current.column();
    emit RowColChange();
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The font decides whether texts are mapped to glyph codes, so the mapping, the heading's
        // font and the widths all have to follow it.
        model_->glyph = isGlyphFont(font());
        horizontalHeader()->setFont(font());
        if (!model_->quiet)
            model_->reset();
        refresh();
    }
}

} // namespace platform::ui
