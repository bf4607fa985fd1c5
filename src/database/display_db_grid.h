#pragma once
// display_db_grid: the numeric data of the run of consecutive records that share the shown
// record's primary name (a pitcher's game log: one row per game, one column per
// statistic), as one table. Heading clicks sort the rows (columns 1 to 7 by number, the
// game date by date); a click on a game date hands the person's birth date and that
// game's date and opponent to the chart-data transfer window. The records are read into a
// record of its own: the record the record windows show stays current.
#include "database/DatabaseWindow.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform::ui {
class FlexGrid;
}

namespace database {

// Rows of text, row 0 and column 0 unused; columns 1 to 30 are the numeric entries.
using GridRow = std::array<QString, 31>;
using GridArray = std::vector<GridRow>;

// Quicksorts rows inLow..inHi of sarray ascending by column col, exchanging columns 1 to
// 30 only. Keys are read from the text at each comparison: as numbers, or as dates
// ("yyyy-mm-dd" or the program's date order); an empty or unreadable cell sorts first.
// Rows with equal keys keep no particular order.
void QuickSortAscending_Numbers_MultipleDim(int col, GridArray& sarray, std::int32_t inLow, std::int32_t inHi);
void QuickSortAscending_Date_MultipleDim(int col, GridArray& sarray, std::int32_t inLow, std::int32_t inHi);

class display_db_grid : public DatabaseWindow<display_db_grid> {
    Q_OBJECT
public:
    // Builds the grid and runs Form_Load.
    explicit display_db_grid(QWidget* owner = nullptr);

    platform::ui::FlexGrid* grdOutput;

    std::int32_t Grid_First_Record = 0, Grid_Last_Record = 0, Grid_Row_Count = 0;
    GridArray Grid_Data_Array;

    void Form_Load();
    void Setup_display_db_grid();
    void Display_actual_data_stored_in_grid_data_array();
    void Form_Resize();
    void grdOutput_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
};

} // namespace database
