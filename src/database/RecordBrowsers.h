#pragma once
// The record browsers: Athletes_db_display_form for databases of sports players and
// pitchers, FTD_db_display_form for first trade dates of stocks. Both page through the
// open database one record at a time, list every name for quick jumps, hand the chart data
// to the data-entry window and recompute, open the record date editor for the shown record
// and carry the subset buttons. The athletes' browser also shows the first six numeric
// entries under the labels stored in the record. The browsers never write the database.
#include "database/DatabaseWindow.h"

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

namespace platform::ui {
class ListBox;
}

namespace database {

// What the two browsers share; `athletes` adds the name parts and the six data fields.
class RecordBrowser : public QWidget {
    Q_OBJECT
public:
    using TextBox = platform::ui::TextBox;

    TextBox *txtRecordNumber, *txtPrimaryName, *txtBirthDate, *txtBirthDate_for_Sorting, *txtBirthHour, *txtBirthMinute,
        *txtBirthAM_PM, *txtBirthTZ, *txtBirthPlace;
    QLabel *lblBirthDate_for_Sorting, *lblNamesOnFile;
    platform::ui::ListBox* NamesOnFile;
    std::array<QPushButton*, 2> cmdPreviousNext {};
    QPushButton *cmdEditDate, *cmdEditTime, *cmdTransferBirthDate, *cmdAdd_to_Subset, *cmdCreateSubset,
        *cmdChangeSubset;
    // Athletes only (nullptr in the first-trade-date browser).
    TextBox *txtFirstName = nullptr, *txtMiddleName = nullptr, *txtLastName = nullptr;
    std::array<TextBox*, 6> txtData {};
    std::array<QLabel*, 6> lblData {};

    bool isAthletes() const { return athletes_; }
    // The record number the box names (0 when none).
    std::int32_t recordNumber() const;

    // Shows the record named by the record-number box; a number outside the database
    // changes nothing.
    void Update_Record();
    void txtRecordNumber_Change();
    void cmdPreviousNext_Click(int Index);
    void NamesOnFile_Click();
    void cmdEditDate_Click();
    void cmdEditTime_Click();
    void cmdTransferBirthDate_Click();
    void cmdAdd_to_Subset_Click();
    void cmdCreateSubset_Click();
    void cmdChangeSubset_Click();

protected:
    // flags: the window flags the browser is made with (DatabaseWindow passes its own).
    RecordBrowser(QWidget* owner, Qt::WindowFlags flags, bool athletes);
    // The load steps: place, record 1, caption, file name, name list, button states.
    void loadBrowser(const QString& captionPrefix);

private:
    void buildControls();
    void openEditor(int timeOnly);
    bool athletes_;
};

class Athletes_db_display_form : public DatabaseWindow<Athletes_db_display_form, RecordBrowser> {
    Q_OBJECT
public:
    explicit Athletes_db_display_form(QWidget* owner = nullptr);
    void Form_Load();
};

class FTD_db_display_form : public DatabaseWindow<FTD_db_display_form, RecordBrowser> {
    Q_OBJECT
public:
    explicit FTD_db_display_form(QWidget* owner = nullptr);
    void Form_Load();
};

// The browser that opened the date editor (Edit_From_Athletes chooses), when loaded.
RecordBrowser* editingBrowser();
// Unloads that browser and shows it afresh.
RecordBrowser* reopenEditingBrowser();

} // namespace database
