#pragma once
// The pivot window "Pivot Calculations": one day's prices typed in, or a record of a loaded
// price data file stepped to, give the pivot, two resistance and two support levels and
// the breakout and breakdown levels. The window also creates price data files, appends a
// day's prices to the file in use and saves the computed levels beside it. It reports
// through its status line and buttons, never with message boxes.
#include <QWidget>
#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace platform::ui {
class SpinButton;
class TextBox;
} // namespace platform::ui

namespace aspectarian {

class frmPivot : public QWidget {
    Q_OBJECT
public:
    // Form_Load: today's date, empty boxes, the data-point row disabled, the file in use
    // named in the status line.
    explicit frmPivot(QWidget* owner = nullptr);

    platform::ui::TextBox *txtMonth, *txtDay, *txtYear;
    platform::ui::SpinButton *udMonth, *udDay, *udYear;
    QLabel *lblMonth, *lblDay, *lblYear;
    // Index k is field k of a record: 0 open, 1 high, 2 low, 3 close, 4 volume, 5 open
    // interest. The labels carry the indexes of their rows (0 high ... 5 open interest).
    std::array<platform::ui::TextBox*, 6> txtDataEntry {};
    std::array<QLabel*, 6> lblDataEntry {};
    // Pivot, R1, R2, S1, S2, breakout, breakdown; lblDataOutput(1) is beside the pivot box
    // and lblDataOutput(0) beside R1.
    std::array<platform::ui::TextBox*, 7> txtDataOutput {};
    std::array<QLabel*, 7> lblDataOutput {};
    QLabel* lblDataPoint;
    platform::ui::TextBox* txtDataPoint;
    platform::ui::SpinButton* udDataPoint;
    QPushButton *cmdCalculate, *cmdAppendTo, *cmdCreate, *cmdClear, *cmdLoadFile, *cmdNow, *cmdSaveCSV;
    QLabel* lblLastDate;

    void cmdCalculate_Click();
    void cmdCreate_Click();
    void cmdLoadFile_Click();
    void cmdAppendTo_Click();
    void cmdSaveCSV_Click();
    void cmdClear_Click();
    void cmdNow_Click();
    void txtDataPoint_LostFocus();
    void udDataPoint_Change();
    void udDay_Change();
    void udMonth_Change();

    // The levels of the shown record of the loaded table into the result boxes.
    void CalcPivot();
    // The create dialog and the new, empty file (false when cancelled); the load dialog
    // (the chosen path, also put into OutputNameFilePivotFile; nothing when cancelled or
    // when the file is refused: no ordinary file, or larger than a price file).
    bool CreatePivotFileName();
    std::optional<QString> GetPivotFileName();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showLevels(bool computed);
    void showRowDate(int row);
    void fileButtonsFollowPath();
    QString dateDigits() const;
};

// The menu item "Calc daily resistance/support": the window anew.
void openPivotWindow();

} // namespace aspectarian
