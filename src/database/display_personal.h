#pragma once
// display_personal: the personal record window, hub of the record windows. Its record-
// number box names the record every record window shows (Display_Database_Record fills
// them on every change of it); it steps through the records, saves the six name fields,
// opens the eight detail windows and the name list, closes them all, and turns the
// record's name and birth date into the natal chart of InputD.
#include "database/DatabaseWindow.h"

#include <array>

class QPushButton;

namespace platform::ui {
class CheckBox;
}

namespace database {

class display_personal : public DatabaseWindow<display_personal> {
    Q_OBJECT
public:
    using TextBox = platform::ui::TextBox;

    // Builds the controls and runs Form_Load.
    explicit display_personal(QWidget* owner = nullptr);
    ~display_personal() override;

    TextBox *txtPrimaryName, *txtFirstName, *txtMiddleName, *txtLastName, *txtMemberNumber, *txtSex, *txtBirthDate,
        *txtRecordNumber;
    std::array<QPushButton*, 2> cmdPreviousNext {};
    QPushButton *cmdSaveRecord, *cmdCloseAll, *cmdTransferBirthDate;
    platform::ui::CheckBox* chkDisplayAllAlphabetically;
    QPushButton *cmdGotoNameChange, *cmdGotoEmailChange, *cmdGotoComments, *cmdGotoPhoneChange, *cmdGotoAddressChange,
        *cmdGotoBirthData, *cmdGotoHistoricalDates, *cmdGotoNumericHistoricalData, *cmdBatchCreateDBFiles;

    // The record number the box names (its leading number, halves to even; 0 when none).
    std::int32_t recordNumber() const;
    // "Database display window - file loaded = <file> - <count> records".
    void setLoadedCaption();

    void Form_Load();
    void txtRecordNumber_Change();
    void cmdPreviousNext_Click(int Index);
    void cmdSaveRecord_Click();
    void cmdTransferBirthDate_Click();
    void chkDisplayAllAlphabetically_Click();
    void cmdGotoNameChange_Click();
    void cmdGotoEmailChange_Click();
    void cmdGotoComments_Click();
    void cmdGotoPhoneChange_Click();
    void cmdGotoAddressChange_Click();
    void cmdGotoBirthData_Click();
    void cmdGotoHistoricalDates_Click();
    void cmdGotoNumericHistoricalData_Click();
    void cmdCloseAll_Click();
    void cmdBatchCreateDBFiles_Click();

protected:
    void Form_Unload() override;

private:
    void buildControls();
};

// The personal window's record number when it is loaded, else 0.
std::int32_t personalRecordNumber();

// Writes the natal name and the month, day and year of a typed date into InputD. False,
// after a message, when the date text is no date (nothing is written then).
bool transferNatalNameAndDate(const QString& name, const QString& dateText);

} // namespace database
