#pragma once
// Two windows that move charts in and out of the program without touching the chart on
// screen until asked:
//  - frmDB_Transfer_Form ("Transfer Data"): a staging copy of InputD's natal and transit
//    fields, filled from InputD when it loads, from a chart file (its menu item) or from
//    the database grid, and handed to InputD by "Transfer data to main screen";
//  - frmCSV_to_OPT_Form (".csv to .opt Data Form"): turns a list of name, date and place
//    records into chart files, with the time, zone and coordinates typed once.
// Both are owned top-level windows reached through forms::form / forms::openForm.
#include "chartdata/FieldFamily.h"
#include "platform/PickedFiles.h"

#include <QWidget>
#include <cstdint>
#include <optional>

class QAction;
class QCloseEvent;
class QHideEvent;
class QPushButton;

namespace platform {
class TextWriter;
} // namespace platform

namespace platform::ui {
class CheckBox;
class OptionButton;
class SpinButton;
class TextBox;
} // namespace platform::ui

namespace chartdata {

class frmDB_Transfer_Form : public QWidget {
    Q_OBJECT
public:
    using TextBox = platform::ui::TextBox;
    using SpinButton = platform::ui::SpinButton;
    using OptionButton = platform::ui::OptionButton;

    // Builds the controls and runs Form_Load.
    explicit frmDB_Transfer_Form(QWidget* owner = nullptr);

    TextBox *txtName, *txtPlace, *txtMonth, *txtDay, *txtYear, *txtBirthHour, *txtBirthMinute, *txtLongDeg, *txtLongMin,
        *txtLatDeg, *txtLatMin, *txtTZ;
    TextBox *txtDiurnalName, *txtDiurnalPlace, *txtDiurnalMonth, *txtDiurnalDay, *txtDiurnalYear, *txtDiurnalHour,
        *txtDiurnalMinute, *txtDiurnalLongDeg, *txtDiurnalLongMin, *txtDiurnalLatDeg, *txtDiurnalLatMin, *txtDiurnalTZ;
    SpinButton *udMonth, *udDay, *udYear, *udBirthHour, *udBirthMinute, *udLongDeg, *udLongMin, *udLatDeg, *udLatMin,
        *udTZ;
    SpinButton *udDiurnalMonth, *udDiurnalDay, *udDiurnalYear, *udDiurnalHour, *udDiurnalMinute, *udDiurnalLongDeg,
        *udDiurnalLongMin, *udDiurnalLatDeg, *udDiurnalLatMin, *udDiurnalTZ;
    OptionButton *optAM, *optPM, *optWest, *optEast, *optNorth, *optSouth;
    OptionButton *optDiurnalAM, *optDiurnalPM, *optDiurnalWest, *optDiurnalEast, *optDiurnalNorth, *optDiurnalSouth;
    QPushButton* cmdXferData;
    QAction* mnuLoadOPTFile;

    void Form_Load();
    void Form_Unload();
    void cmdXferData_Click();
    void mnuLoadOPTFile_Click();
    void txtBirthHour_Change();
    void txtDiurnalHour_Change();
    void udBirthMinute_Change();
    void udDiurnalMinute_Change();
    void udDay_Change();
    void udDiurnalDay_Change();
    void udMonth_Change();
    void udDiurnalMonth_Change();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    bool unloaded_ = false;
};

class frmCSV_to_OPT_Form : public QWidget {
    Q_OBJECT
public:
    using TextBox = platform::ui::TextBox;
    using SpinButton = platform::ui::SpinButton;
    using OptionButton = platform::ui::OptionButton;

    explicit frmCSV_to_OPT_Form(QWidget* owner = nullptr);

    TextBox *txtBirthHour, *txtBirthMinute, *txtTZ, *txtLatDeg, *txtLatMin, *txtLongDeg, *txtLongMin;
    OptionButton *optAM, *optPM, *optNorth, *optSouth, *optWest, *optEast;
    SpinButton *udBirthHour, *udBirthMinute, *udTZ, *udLatDeg, *udLatMin, *udLongDeg, *udLongMin;
    platform::ui::CheckBox* chkIndex;
    QPushButton* cmdConvert;

    // The whole run: list file, output folder, one chart file per record. Records that
    // cannot be written (a bad date, a name that is no file name, a write failure, items
    // missing at the end) are skipped and listed in one message at the end.
    void cmdConvert_Click();
    // Asks for the output folder and puts it into OPTFileParsedPathName; false when
    // cancelled (the folder then unchanged).
    bool GetOPTDirectory();
    // Writes one record's chart file (natal and transit alike). False when DateText is no
    // date in the program's date order.
    bool Write_CSV_OPT_File(
        platform::TextWriter& out, const QString& Name, const QString& DateText, const QString& Place);
    void txtBirthHour_Change();
    void udBirthMinute_Change();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
};

// The list-file dialog of the database tools (0 open, else save): the chosen path, also
// put into OutputNameFileCSV, CSVFileName and CSVFileParsedPathName; nothing when cancelled
// or, opened, when the file is no ordinary file of at most readLimit bytes (a message said
// why; the three then unchanged).
std::optional<QString> GetCSVFileFilename(std::int16_t Mode, qint64 readLimit = platform::Any_Size);

// The main menu's openers (unload when loaded, then show afresh).
void openTransferForm();
void openCSVToOPTForm();

} // namespace chartdata
