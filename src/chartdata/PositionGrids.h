#pragma once
// The position grids: InputD's grdDataOutput (natal chart, or the transit chart in the
// bisect chart kind) and the grid of the TransitDataGrid window (transit chart), with the
// four declination/latitude formatters that other subsystems also use; and the frame of
// the MidpointGrid window (its grid grdOutput is filled by Fill_Midpoint_Grid).
#include <QString>
#include <QWidget>

class QLabel;

namespace platform::ui {
class FlexGrid;
}

namespace chartdata {

void Setup_Input_Data_Grid();
void Fill_Input_Data_Grid();
void Setup_Transit_Data_Grid();
void Fill_Transit_Data_Grid();

// Declination / latitude texts of a value for the given point (1..Num_Points; the point's
// flag in the chart's flag string adds the declination mark): "05N23" and " " + mark or
// two blanks. A point outside 1..Num_Points has no flag.
QString Format_Natal_Geo_Position(double value, int point);
QString Format_Transit_Geo_Position(double value, int point);
QString Format_Natal_Helio_Position(double value, int point);
QString Format_Transit_Helio_Position(double value, int point);

// The longitude cell text of a value: degrees, sign glyph and minutes when InputD's
// "Degrees" is ticked, else the position in the sign "00.00" and the sign glyph.
QString longitudeText(double longitude);

// The clipboard text of a position-grid click at row r, column c: "geo_" or "hel_",
// "nat_" or "tra_", the point's name cut or padded to five characters, the value "0.0000".
QString positionClipboardText(bool transit, int row, int col);

// TransitDataGrid: the transit positions, right-aligned in the main window.
class TransitDataGrid : public QWidget {
    Q_OBJECT
public:
    explicit TransitDataGrid(QWidget* owner = nullptr);
    ~TransitDataGrid() override;
    platform::ui::FlexGrid* grdDataOutput;
    void grdDataOutput_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// MidpointGrid: the frame of the midpoint grid window; its place is kept in the settings.
class MidpointGrid : public QWidget {
    Q_OBJECT
public:
    explicit MidpointGrid(QWidget* owner = nullptr);
    ~MidpointGrid() override;
    QLabel* Label1 = nullptr;
    platform::ui::FlexGrid* grdOutput;
    void Form_Resize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeGrid();
};

// The menu commands' opening of the two windows (unload, show owned by the main window;
// the transit grid then set up and filled).
void openTransitDataGrid();
void openMidpointGrid();

} // namespace chartdata
