#pragma once
// InputD ("Data Input"): the data-entry window, a child of the main window's MDI area.
// Its controls hold the natal and the transit chart for the whole program: every
// subsystem reads and writes them by name (the engine through the hooks that
// installServices() puts in engine::hooks). Also the orbs, the time step, the display
// switches, the optional-point switches and the position grid grdDataOutput.
//
// The constructor builds the controls (their design state); Form_Load (run once by
// chartdata::inputD() when the window is created) gives them their start values. Handlers
// are named after the program's event procedures and wired in wireEvents().
#include "chartdata/FieldFamily.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace platform::ui {
class CheckBox;
class FlexGrid;
class OptionButton;
class SpinButton;
class TextBox;
} // namespace platform::ui

namespace chartdata {

struct ChartBlockLayout;
struct ChartFieldBlock;

class InputD : public QWidget {
    Q_OBJECT
public:
    using TextBox = platform::ui::TextBox;
    using SpinButton = platform::ui::SpinButton;
    using OptionButton = platform::ui::OptionButton;
    using CheckBox = platform::ui::CheckBox;

    explicit InputD(QWidget* parent = nullptr);

    // ---- Natal chart fields
    TextBox *txtName, *txtPlace, *txtMonth, *txtDay, *txtYear, *txtBirthHour, *txtBirthMinute, *txtTZ;
    TextBox *txtLongDeg, *txtLongMin, *txtLatDeg, *txtLatMin;
    SpinButton *udMonth, *udDay, *udYear, *udBirthHour, *udBirthMinute, *udTZ, *udLongDeg, *udLongMin, *udLatDeg,
        *udLatMin;
    OptionButton *optAM, *optPM, *optWest, *optEast, *optNorth, *optSouth;
    // ---- Transit chart fields
    TextBox *txtDiurnalName, *txtDiurnalPlace, *txtDiurnalMonth, *txtDiurnalDay, *txtDiurnalYear, *txtDiurnalHour,
        *txtDiurnalMinute, *txtDiurnalTZ;
    TextBox *txtDiurnalLongDeg, *txtDiurnalLongMin, *txtDiurnalLatDeg, *txtDiurnalLatMin;
    SpinButton *udDiurnalMonth, *udDiurnalDay, *udDiurnalYear, *udDiurnalHour, *udDiurnalMinute, *udDiurnalTZ,
        *udDiurnalLongDeg, *udDiurnalLongMin, *udDiurnalLatDeg, *udDiurnalLatMin;
    OptionButton *optDiurnalAM, *optDiurnalPM, *optDiurnalWest, *optDiurnalEast, *optDiurnalNorth, *optDiurnalSouth;
    // ---- Option fields
    TextBox *txtOrb_gl, *txtOrb_gd, *txtOrb_hl, *txtOrb_hlat, *txtDelta, *txtNatTran, *txtVeskianLens;
    std::array<TextBox*, 2> txtTraditionalHarmonic {};
    // ---- Switches
    CheckBox *chkHelio, *chkExact, *chkShowGrids, *chkAspectsOnly, *chkDrgs, *chkApplyingOnly;
    CheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check7, *Check8, *Check9;
    // ---- Buttons and grid
    QPushButton *cmdOK, *cmdNow, *cmdNowTransit, *cmdPrev, *cmdNext, *cmdLoadAsTransit;
    platform::ui::FlexGrid* grdDataOutput;

    // The date and time fields of either chart (for the carries and the readers).
    DateFields natalDate() const { return { txtDay, txtMonth, txtYear }; }
    DateFields transitDate() const { return { txtDiurnalDay, txtDiurnalMonth, txtDiurnalYear }; }
    TimeFields natalTime() const { return { txtBirthHour, txtBirthMinute, optAM, optPM }; }
    TimeFields transitTime() const { return { txtDiurnalHour, txtDiurnalMinute, optDiurnalAM, optDiurnalPM }; }

    // Controls by name, as other subsystems reach them (index: element of a control
    // array). Text of a text box, label or button; Value of a check box (0/1) or option
    // button (1 set); setting runs the control's events as a user's change does.
    QString controlText(const QString& name, int index = 0) const;
    void setControlText(const QString& name, const QString& text, int index = 0);
    int controlValue(const QString& name, int index = 0) const;
    void setControlValue(const QString& name, int value, int index = 0);

    // Puts data_input_background_color (settings) on the window.
    void applyBackgroundColor();

    // ---- Event procedures
    void Form_Load();
    void Check_Click(int box); // Check1_Click .. Check9_Click
    void cmdOK_Click();
    void cmdNow_Click();
    void cmdNowTransit_Click();
    void cmdNext_Click();
    void cmdPrev_Click();
    void txtNatTran_Click();
    void chkHelio_Click();
    void chkExact_Click();
    void chkAspectsOnly_Click();
    void chkDrgs_Click();
    void chkApplyingOnly_Click();
    void chkShowGrids_Click();
    void grdDataOutput_Click();
    void cmdLoadAsTransit_Click();
    void txtBirthHour_Change();
    void txtDiurnalHour_Change();
    void udBirthMinute_Change();
    void udDiurnalMinute_Change();
    void udDay_Change();
    void udDiurnalDay_Change();
    void udMonth_Change();
    void udDiurnalMonth_Change();

    // The dialog and partial reader behind "Load As Transit". Read_OPT_As_Transit reads
    // lines 1 and 2 (the natal part) of a chart file into the transit fields: false when
    // the text ends early or an item does not fit.
    void Load_OPT_As_Transit();
    [[nodiscard]] bool Read_OPT_As_Transit(const QByteArray& fileBytes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    // The building steps, from the top down: each takes the row's top and returns the top
    // below what it added (twips).
    int addChartBlock(bool transit, int top, const ChartBlockLayout& layout);
    int addStepRows(int y);
    int addPointSwitchRows(int y);
    int addOrbRow(int y);
    void setDesignTexts();
    void wireEvents();
    void setTabOrder();
    void resizeGrid();
    QWidget* findControl(const QString& name, int index) const;
    std::array<CheckBox*, 10> pointChecks_ {};
    // Controls found by name, kept: the wheels and the chart computation ask for the same
    // few names thousands of times in a research run.
    mutable QHash<QString, QPointer<QWidget>> controlsByName_;
};

// The one InputD of the run: created (and loaded) on first use, as the main window's
// child in its MDI area.
InputD* inputD();
// The InputD when it exists, else nullptr (never creates it).
InputD* loadedInputD();

// The chart marker txtNatTran: "n" the natal chart, "t" the transit chart (what the time
// stepping moves); the wheel set-ups and the star view set it.
void setChartMarker(const QString& marker);

} // namespace chartdata
