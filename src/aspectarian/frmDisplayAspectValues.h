#pragma once
// The aspect values graph: the 24 hourly sums of one date as green (positive) and red
// (negative) bars on a time axis from the noon before the date to the noon after it, in a
// 640 x 480 scale that stretches with the window. The window steps to the next or previous
// date, redraws, toggles its background, prints its picture and takes typed notes at the
// mouse. Its picture is kept (a picture box), so bars and notes survive being covered and
// are what Print prints.
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class QAction;
class QMenuBar;

namespace platform::ui {
class DrawSurface;
class PictureBox;
} // namespace platform::ui

namespace aspectarian {

// The date text shown as the graph writes it: "mm/dd/yyyy", or "dd/mm/yyyy" in day-month
// order; empty when the text is no date. shiftDays moves it first.
QString aspectChartDateText(const QString& dateText, int shiftDays, bool dayMonthOrder);

// The whole graph for the sums on the surface (already cleared, scale 640 x 480): grid,
// frame, hour ticks, the date labels of the three block boundaries (dateText and the day
// after), the blue zero line and the bars. Returns the y of the zero line.
double drawAspectValuesGraph(platform::ui::DrawSurface& s, const std::array<std::int32_t, 24>& sums,
    const QString& dateText, bool dayMonthOrder);

class frmDisplayAspectValues : public QWidget {
    Q_OBJECT
public:
    explicit frmDisplayAspectValues(QWidget* owner = nullptr);

    QMenuBar* menuBar = nullptr;
    QAction *mnuLoadAspectValues, *mnuNext, *mnuPrevious, *mnuRedrawReDraw, *mnuReDrawBackgroundColor, *mnuPrintGraph;
    // The drawing area under the menu bar.
    platform::ui::PictureBox* picture() const { return picture_; }

    void Form_Resize();
    void Form_MouseMove(int Button, int Shift, double X, double Y);
    void Form_KeyPress(const QString& typed);
    void mnuLoadAspectValues_Click();
    void mnuNext_Click();
    void mnuPrevious_Click();
    void mnuRedrawReDraw_Click();
    void mnuReDrawBackgroundColor_Click();
    void mnuPrintGraph_Click();

    // Fills the drawing area with its background colour (nothing drawn, no notes).
    void clear();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void stepDate(int days);
    platform::ui::PictureBox* picture_ = nullptr;
};

// Draws the graph of Aspect_Chart_Date on the open graph window (which the caller has
// cleared): the sums of that date, then the drawing; the caption names the date.
void Draw_Aspect_Values_Chart();

// The menu item "Calc/display aspect values" after the main window has made the natal
// chart alone the chart kind: both grids sorted by "Time Sep", "Exact" ticked, the grids
// reloaded in natal mode, the graph window opened anew on the natal date and drawn.
void showAspectValuesGraph();

} // namespace aspectarian
