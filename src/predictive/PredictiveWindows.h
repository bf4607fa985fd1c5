#pragma once
// The three predictive chart windows and their shared frame:
//  - ProgressForm ("Vesk Progressions"): secondary progressions, a day for a year;
//  - SolarArcForm ("Solar Arc Progressions"): solar arc directions of the transit chart;
//  - ReturnsForm ("Solar/Lunar Returns"): solar and lunar returns.
// Each holds a copy of InputD's natal chart (its natal block) and one further date (its
// date block), computes from them and writes the result as text into InputD's natal or
// transit fields; the user recalculates there. The solar arc and the returns are new
// computations in the zodiac the user has chosen (the sidereal window's); one made in the
// sidereal zodiac names its chart so (" - Sidereal solar return") while the chart is
// computed sidereally (chartdata::writeModeName), which its wheel and reports then say.
// The frame: the natal and date blocks with
// their spin buttons and carries, "Now", "Transfer natal data to main screen" and the
// menu item "&Load .opt file".
#include "chartdata/ChartFieldBlock.h"
#include "predictive/ToolWindow.h"

#include <array>
#include <cstdint>

class QAction;
class QPushButton;

namespace platform::ui {
class CheckBox;
class OptionButton;
class SpinButton;
class TextBox;
} // namespace platform::ui

namespace predictivecalc {
struct NatalFields;
}

namespace predictive {

class PredictiveChartWindow : public ToolWindow {
    Q_OBJECT
public:
    using TextBox = platform::ui::TextBox;
    using SpinButton = platform::ui::SpinButton;
    using OptionButton = platform::ui::OptionButton;

    // ---- Natal block
    TextBox *txtName, *txtPlace, *txtMonth, *txtDay, *txtYear, *txtBirthHour, *txtBirthMinute, *txtTZ;
    TextBox *txtLatDeg, *txtLatMin, *txtLongDeg, *txtLongMin;
    SpinButton *udMonth, *udDay, *udYear, *udBirthHour, *udBirthMinute, *udTZ, *udLatDeg, *udLatMin, *udLongDeg,
        *udLongMin;
    OptionButton *optAM, *optPM, *optNorth, *optSouth, *optWest, *optEast;
    // ---- Date block
    TextBox *txtDiurnalMonth, *txtDiurnalDay, *txtDiurnalYear;
    SpinButton *udDiurnalMonth, *udDiurnalDay, *udDiurnalYear;
    QPushButton* cmdNowTransit;
    QPushButton* cmdXferNatalData = nullptr;
    QAction* mnuLoad;

    void cmdNowTransit_Click();
    virtual void cmdXferNatalData_Click();
    void mnuLoad_Click();
    void txtBirthHour_Change();
    void udBirthMinute_Change();
    void udDay_Change();
    void udMonth_Change();
    void udDiurnalDay_Change();
    void udDiurnalMonth_Change();

    // The natal block as numbers, and the day number of the date block.
    predictivecalc::NatalFields natalFields() const;
    double targetDayNumber() const;

protected:
    // name, caption, the date block's heading and the chart-file reader's mode.
    PredictiveChartWindow(QWidget* owner, const char* name, const char* caption, const char* dateHeading, int fileMode);
    // Adds a command button (as wide as the widest caption) below the last control.
    QPushButton* addCommand(const char* name, const char* caption);
    // The top (twips) below the last control, for the window's own controls.
    int nextY() const { return y_; }
    void setNextY(int y) { y_ = y; }
    // Adds "Transfer natal data to main screen", fixes the size and runs Form_Load:
    // placement, the window's flags, the copy from InputD, the date block.
    void finishLoad();
    virtual void setFlags() { }
    virtual void fillDateBlock();

private:
    int fileMode_;
    int y_ = 0;
    QList<QPushButton*> commands_;
};

class ProgressForm : public DefaultInstanceWindow<ProgressForm, PredictiveChartWindow> {
    Q_OBJECT
public:
    explicit ProgressForm(QWidget* owner = nullptr);
    platform::ui::CheckBox* chkConvertTimeAsProgression;
    QPushButton *cmdXferProgressedDataToNatal, *cmdXferProgressedDataToTransit;

    void chkConvertTimeAsProgression_Click();
    void cmdXferProgressedDataToNatal_Click() { Calc_Progression(1); }
    void cmdXferProgressedDataToTransit_Click();
    // Target 1 natal chart of InputD, 2 its transit chart, other values write nothing.
    // False when nothing was written.
    bool Calc_Progression(int target);

protected:
    void setFlags() override;
    void Form_Unload() override;
};

class SolarArcForm : public DefaultInstanceWindow<SolarArcForm, PredictiveChartWindow> {
    Q_OBJECT
public:
    explicit SolarArcForm(QWidget* owner = nullptr);
    QPushButton *cmdXferSolarArcDataToTransit, *cmdReCalc;

    void cmdXferSolarArcDataToTransit_Click() { Calc_Solar_Arc(); }
    // Recomputes and shows natal (inside) and solar-arc (outside) charts in one wheel.
    void cmdReCalc_Click();
    void Calc_Solar_Arc();

protected:
    void setFlags() override;
    void Form_Unload() override;
};

class ReturnsForm : public DefaultInstanceWindow<ReturnsForm, PredictiveChartWindow> {
    Q_OBJECT
public:
    explicit ReturnsForm(QWidget* owner = nullptr);
    std::array<OptionButton*, 2> optReturnsType {}; // 0 "Solar", 1 "Lunar"
    QPushButton *cmdXferReturnDataToNatal, *cmdXferReturnDataToTransit;

    void cmdXferNatalData_Click() override;
    void cmdXferReturnDataToNatal_Click() { Calc_Return(1); }
    void cmdXferReturnDataToTransit_Click() { Calc_Return(2); }
    void Calc_Return(int target);

protected:
    void fillDateBlock() override;
};

// The menu items' openers: unload the window when it is open, show a fresh one.
void openProgressForm();
void openSolarArcForm();
void openReturnsForm();

} // namespace predictive
