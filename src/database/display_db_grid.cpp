/*
 * Fills a table with the numeric entries of neighbouring records that carry the same primary name
 * as the record on show. Setup_display_db_grid finds the run in the database file and copies its
 * text into Grid_Data_Array; Display_actual_data_stored_in_grid_data_array copies that array into
 * the visible grid. A heading click sorts the array, not the grid, and displays it again, so both
 * keep the same row order. A click on a date cell fills the transfer form. The window's place is
 * kept in core::Settings, and Form_Is_Loading holds back writes while it is being set.
 */
#include "database/display_db_grid.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/TransferWindows.h"
#include "core/AppState.h"
#include "database/RecordDetailWindows.h"
#include "database/display_personal.h"
#include "platform/BinaryFile.h"
#include "platform/Conversions.h"
#include "platform/GeneralHelpers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordText.h"

#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <optional>

namespace database {

namespace {

constexpr int Grid_Cols = 31;
constexpr int DateCol = 10, OpponentCol = 13;
// Minus infinity lies below every finite key, so cells without a usable value gather at the top of
// an ascending sort.
constexpr double Missing = -std::numeric_limits<double>::infinity();

double numberKey(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : Missing;
}

double dateKey(const QString& text)
{
    const auto serial = recordfiles::typedDateSerial(text.trimmed());
    return serial ? *serial : Missing;
}

// The quicksort of both key kinds: the pivot is the middle row (halves to even); the
// smaller side is sorted by recursion and the larger one in the loop, so a long column of
// equal keys cannot run the stack deep.
template <class Key> void quickSortRows(int col, GridArray& a, std::int32_t inLow, std::int32_t inHi, Key key)
{
    if (col < 0 || col >= Grid_Cols)
        return;
    // An empty array gives last = -1, which pulls inHi below inLow, and the loop does not run.
    const auto last = std::int32_t(a.size()) - 1;
    inLow = std::max(inLow, 0);
    inHi = std::min(inHi, last);
    while (inLow < inHi) {
        std::int32_t i = inLow, j = inHi;
        // The sum is taken in double, so two large row numbers cannot overflow 32 bits. Rows 1 to
        // 4 give 2.5 and pivot row 2; rows 1 to 6 give 3.5 and pivot row 4.
        const auto m = std::int32_t(platform::roundHalfEven((double(inLow) + double(inHi)) / 2));
        // The pivot's key is kept as a value because the exchanges below may move the pivot row
        // itself.
        const double pivot = key(a[std::size_t(m)][std::size_t(col)]);
        while (i <= j) {
            // The comparisons are strict, so a row equal to the pivot stops both scans and is
            // exchanged. That splits a run of equal keys near its middle instead of leaving it all
            // on one side.
            while (key(a[std::size_t(i)][std::size_t(col)]) < pivot && i < inHi)
                ++i;
            while (key(a[std::size_t(j)][std::size_t(col)]) > pivot && j > inLow)
                --j;
            if (i <= j) {
                // Whole rows move together, which keeps a game's entries in one row; column 0 is
                // left out.
                for (int c = 1; c < Grid_Cols; ++c)
                    std::swap(a[std::size_t(i)][std::size_t(c)], a[std::size_t(j)][std::size_t(c)]);
                ++i;
                --j;
            }
        }
        // Left part inLow..j, right part i..inHi.
        if (j - inLow < inHi - i) {
            if (inLow < j)
                quickSortRows(col, a, inLow, j, key);
            inLow = i;
        } else {
            if (i < inHi)
                quickSortRows(col, a, i, inHi, key);
            inHi = j;
        }
    }
}

// The record number the numeric-data window shows (the personal window's without it).
std::int32_t shownRecordNumber()
{
    // The numeric-data window takes precedence. With neither window loaded the result is 0, which
    // Setup_display_db_grid treats as no record.
    if (const auto* numeric = forms::loadedForm<display_numeric_historical_data>())
        return numeric->recordNumber();
    return personalRecordNumber();
}

// Month, day and year of a typed date into three boxes; empty boxes when it is no date.
void putDate(const QString& text, platform::ui::TextBox* month, platform::ui::TextBox* day, platform::ui::TextBox* year)
{
    const auto date = recordfiles::typedDate(platform::trimBlanks(text));
    month->setText(date ? QString::number(date->date().month()) : QString());
    day->setText(date ? QString::number(date->date().day()) : QString());
    year->setText(date ? QString::number(date->date().year()) : QString());
}

} // namespace

void QuickSortAscending_Numbers_MultipleDim(int col, GridArray& sarray, std::int32_t inLow, std::int32_t inHi)
{
    quickSortRows(col, sarray, inLow, inHi, numberKey);
}

void QuickSortAscending_Date_MultipleDim(int col, GridArray& sarray, std::int32_t inLow, std::int32_t inHi)
{
    quickSortRows(col, sarray, inLow, inHi, dateKey);
}

display_db_grid::display_db_grid(QWidget* owner)
    : DatabaseWindow(owner)
{
    setObjectName(QStringLiteral("display_db_grid"));
    setWindowTitle(QStringLiteral("Database Data Grid"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    grdOutput = new platform::ui::FlexGrid(this);
    grdOutput->setObjectName(QStringLiteral("grdOutput"));
    column->addWidget(grdOutput);
    connect(grdOutput, &platform::ui::FlexGrid::Click, this, &display_db_grid::grdOutput_Click);
    // Form_Load goes on to fill grdOutput, so the grid has to exist before this call.
    Form_Load();
}

void display_db_grid::Form_Load()
{
    forms::formSlot<display_db_grid>() = this;
    auto& loading = chartdata::Grids.Form_Is_Loading;
    // Setting the geometry can raise move and resize events. While this flag is set, Form_Resize
    // ignores them and the stored place is not overwritten with a half-applied one.
    loading = 1;
    const auto& s = core::Settings;
    platform::ui::setGeometryTwips(
        this, { s.display_db_gridLeft, s.display_db_gridTop, s.display_db_gridWidth, s.display_db_gridHeight });
    loading = 0;
    Setup_display_db_grid();
}

void display_db_grid::Setup_display_db_grid()
{
    grdOutput->setRedraw(false);
    const std::int32_t count = recordfiles::Current.Database_Record_Count;
    const std::int32_t r = shownRecordNumber();
    // Two records are needed: shown keeps the record on display for its name and the headings,
    // while other is overwritten by each read of the run.
    recordfiles::ApdRecord shown, other;
    const bool valid = r >= 1 && r <= count && recordfiles::readRecordAt(recordfiles::Database_File(), r, shown);
    const QString name = shown.PrimaryName.text();
    setWindowTitle(QStringLiteral("Database Data Grid - ") + name);

    Grid_First_Record = r;
    // Without a valid record the last number is one below the first, so the row count comes to 0
    // and just the heading row remains.
    Grid_Last_Record = valid ? r : r - 1;
    if (valid) {
        const auto sameName = [&](std::int32_t k) {
            return recordfiles::readRecordAt(recordfiles::Database_File(), k, other)
                && other.PrimaryName.text() == name;
        };
        // The run grows outwards from the shown record, and a different name or a failed read ends
        // it. If record 7 of 10 is shown and records 5 to 8 share its name, first becomes 5, last
        // 8 and the count 4. A later record with that name beyond a gap is not found.
        while (Grid_First_Record > 1 && sameName(Grid_First_Record - 1))
            --Grid_First_Record;
        while (Grid_Last_Record < count && sameName(Grid_Last_Record + 1))
            ++Grid_Last_Record;
    }
    Grid_Row_Count = Grid_Last_Record - Grid_First_Record + 1;
    // One extra row keeps array rows and grid rows on the same index, with row 0 standing for the
    // headings.
    Grid_Data_Array.assign(std::size_t(Grid_Row_Count) + 1, GridRow {});
    for (std::int32_t k = 1; k <= Grid_Row_Count; ++k) {
        recordfiles::readRecordAt(recordfiles::Database_File(), Grid_First_Record + k - 1, other);
        // Grid column j holds numeric entry j - 1, because column 0 is taken by the row number.
        for (int j = 1; j < Grid_Cols; ++j)
            Grid_Data_Array[std::size_t(k)][std::size_t(j)] = other.NumericData[std::size_t(j - 1)].Data.trimmed();
    }

    grdOutput->setRows(int(Grid_Row_Count) + 1);
    grdOutput->setCols(Grid_Cols);
    grdOutput->setFixedRows(1);
    grdOutput->setFixedCols(1);
    grdOutput->setRow(0);
    for (int j = 0; j < Grid_Cols; ++j) {
        grdOutput->setCol(j);
        // The headings are the comments of the shown record; comments in the other records of the
        // run do not appear.
        grdOutput->setText(j == 0 ? QStringLiteral("#") : shown.NumericData[std::size_t(j - 1)].Comment.trimmed());
        grdOutput->setCellBackColor(0xE0E0E0);
        grdOutput->setCellAlignment(3);
    }
    // One width for each column, by index: DateCol gets 1020 and OpponentCol 920. A change of
    // Grid_Cols needs a matching change here, since missing entries would become 0.
    static constexpr std::array<int, Grid_Cols> widths { 380, 600, 600, 600, 600, 600, 380, 380, 60, 60, 1020, 1020,
        540, 920, 380, 380, 380, 380, 380, 380, 380, 600, 380, 380, 380, 380, 380, 380, 380, 380, 380 };
    for (int j = 0; j < Grid_Cols; ++j)
        grdOutput->setColWidth(j, widths[std::size_t(j)]);
    grdOutput->setRedraw(true);
    Display_actual_data_stored_in_grid_data_array();
}

void display_db_grid::Display_actual_data_stored_in_grid_data_array()
{
    grdOutput->setRedraw(false);
    // Both sizes limit the loop, so neither the grid nor the array is indexed past its end.
    for (int k = 1; k < grdOutput->Rows() && k < int(Grid_Data_Array.size()); ++k) {
        // The number is the row's present position, so it runs from 1 downwards after a sort too
        // and does not identify a record.
        grdOutput->setTextMatrix(k, 0, QString::number(k));
        for (int j = 1; j < Grid_Cols; ++j)
            grdOutput->setTextMatrix(k, j, Grid_Data_Array[std::size_t(k)][std::size_t(j)]);
    }
    grdOutput->setRedraw(true);
}

void display_db_grid::grdOutput_Click()
{
    const int row = grdOutput->MouseRow();
    const int col = grdOutput->MouseCol();
    if (row == 0) {
        // The sort is ascending on every click; a second click on the same heading does not
        // reverse it.
        if (col >= 1 && col <= 7)
            QuickSortAscending_Numbers_MultipleDim(col, Grid_Data_Array, 1, Grid_Row_Count);
        else if (col == DateCol)
            QuickSortAscending_Date_MultipleDim(col, Grid_Data_Array, 1, Grid_Row_Count);
        else
            return;
        Display_actual_data_stored_in_grid_data_array();
        return;
    }
    if (col != DateCol || row < 1 || row > Grid_Row_Count)
        return;
    // The form is shown and raised when the flag says it is not open; otherwise the click just
    // refills its boxes.
    if (!chartdata::ChartFileDirs.Transfer_Window_Open) {
        auto* transfer = forms::form<chartdata::frmDB_Transfer_Form>();
        transfer->show();
        transfer->raise();
    }
    chartdata::frmDB_Transfer_Form* t = forms::form<chartdata::frmDB_Transfer_Form>();
    const display_personal* personal = forms::loadedForm<display_personal>();
    // The name and birth date come from two other windows. Where one of them is not loaded, its
    // boxes are emptied, so nothing from an earlier click stays behind.
    t->txtName->setText(personal ? platform::trimBlanks(personal->txtPrimaryName->text()) : QString());
    const auto* birth = forms::loadedForm<display_birthdata_change>();
    putDate(birth ? birth->txtBirthDate->text() : QString(), t->txtMonth, t->txtDay, t->txtYear);
    // The cells are read from the grid as displayed, so the values belong to the clicked row
    // whatever sort came before.
    t->txtDiurnalName->setText(grdOutput->TextMatrix(row, OpponentCol));
    putDate(grdOutput->TextMatrix(row, DateCol), t->txtDiurnalMonth, t->txtDiurnalDay, t->txtDiurnalYear);
}

void display_db_grid::Form_Resize()
{
    // A minimized, loading or hidden window has no place worth keeping, so the stored one stays.
    if (isMinimized() || chartdata::Grids.Form_Is_Loading != 0 || !isVisible())
        return;
    const platform::ui::TwipsGeometry g = platform::ui::storedGeometryTwips(this);
    auto& s = core::Settings;
    s.display_db_gridHeight = std::int16_t(g.Height);
    s.display_db_gridWidth = std::int16_t(g.Width);
    s.display_db_gridTop = std::int16_t(g.Top);
    s.display_db_gridLeft = std::int16_t(g.Left);
}

void display_db_grid::resizeEvent(QResizeEvent* event)
{
    DatabaseWindow::resizeEvent(event);
    Form_Resize();
}

void display_db_grid::moveEvent(QMoveEvent* event)
{
    DatabaseWindow::moveEvent(event);
    Form_Resize();
}

void display_db_grid::changeEvent(QEvent* event)
{
    DatabaseWindow::changeEvent(event);
    // Losing activation stores the place once more, in addition to the move and resize events.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        Form_Resize();
}

} // namespace database
