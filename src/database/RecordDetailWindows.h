#pragma once
// The eight record detail windows: alternate names, e-mail addresses, comments, phone
// numbers, addresses, birth data, historical dates and numeric data of the record the
// personal window shows. Each follows the personal window's record number (filled by
// Display_Database_Record), and its "Save Record" reads that record again, copies its own
// boxes over the matching fields and writes it back. Control arrays are std::arrays whose
// elements carry the array's objectName and an "Index" property.
#include "database/DatabaseState.h"
#include "database/DatabaseWindow.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"

#include <array>
#include <cstdint>

class QGridLayout;
class QPushButton;

namespace database {

// The parts every detail window has: the read-only record-number box, "Save Record", the
// open flag, the caption followed by the record count, and the load steps.
template <class W> class RecordDetailWindow : public DatabaseWindow<W> {
public:
    using TextBox = platform::ui::TextBox;

    TextBox* txtRecordNumber = nullptr;
    QPushButton* cmdSaveRecord = nullptr;

    // The record number in the window's own box.
    std::int32_t recordNumber() const { return recordfiles::recordNumberOfText(txtRecordNumber->text()); }
    // The caption with the present record count.
    void setLoadedCaption()
    {
        this->setWindowTitle(captionPrefix_ + QString::number(recordfiles::Current.Database_Record_Count));
    }

protected:
    RecordDetailWindow(
        QWidget* owner, const char* name, const char* captionPrefix, std::int16_t RecordWindowFlags::*flag)
        : DatabaseWindow<W>(owner)
        , captionPrefix_(QString::fromLatin1(captionPrefix))
        , flag_(flag)
    {
        this->setObjectName(QString::fromLatin1(name));
    }
    ~RecordDetailWindow() override
    {
        // A window deleted without being unloaded (the program ends) clears its flag too.
        const QWidget* loaded = forms::loadedForm<W>();
        if (!loaded || loaded == this)
            WindowFlags.*flag_ = 0;
    }

    // The record-number box ("Record number:" or the given label) and "Save Record" in a
    // row of their own.
    void addRecordRow(QGridLayout* grid, int row, const char* label = "Record number:");
    // Form_Load: caption, show, place, open flag, the personal window's record number,
    // Display_Database_Record.
    void loadWindow();
    virtual void place() = 0;
    void Form_Unload() override { WindowFlags.*flag_ = 0; }

private:
    QString captionPrefix_;
    std::int16_t RecordWindowFlags::*flag_;
};

class display_name_change : public RecordDetailWindow<display_name_change> {
    Q_OBJECT
public:
    explicit display_name_change(QWidget* owner = nullptr);
    TextBox *txtNameChange1, *txtNameChange2, *txtNC1_Date, *txtNC2_Date;
    void cmdSaveRecord_Click();

protected:
    void place() override;
};

class display_email_change : public RecordDetailWindow<display_email_change> {
    Q_OBJECT
public:
    explicit display_email_change(QWidget* owner = nullptr);
    std::array<TextBox*, 5> txtEmailChange {}, txtEM_Date {};
    void cmdSaveRecord_Click();

protected:
    void place() override;
};

class display_comments : public RecordDetailWindow<display_comments> {
    Q_OBJECT
public:
    explicit display_comments(QWidget* owner = nullptr);
    std::array<TextBox*, 20> txtComments {};
    void cmdSaveRecord_Click();

protected:
    void place() override;
};

class display_phone_change : public RecordDetailWindow<display_phone_change> {
    Q_OBJECT
public:
    explicit display_phone_change(QWidget* owner = nullptr);
    std::array<TextBox*, 5> txtHomePhoneChange {}, txtHomePh_Date {}, txtWorkPhoneChange {}, txtWorkPh_Date {},
        txtCellPhoneChange {}, txtCellPh_Date {};
    void cmdSaveRecord_Click();

protected:
    void place() override;
};

class display_address_change : public RecordDetailWindow<display_address_change> {
    Q_OBJECT
public:
    explicit display_address_change(QWidget* owner = nullptr);
    std::array<TextBox*, 4> txtAddress1 {}, txtAddress2 {}, txtAddress3 {}, txtCity {}, txtState {}, txtCountry {},
        txtZIP {}, txtEff_Date {};
    void cmdSaveRecord_Click();

protected:
    void place() override;
};

class display_birthdata_change : public RecordDetailWindow<display_birthdata_change> {
    Q_OBJECT
public:
    explicit display_birthdata_change(QWidget* owner = nullptr);
    TextBox *txtBirthDate, *txtBirthHour, *txtBirthMinute, *txtBirthAM_PM, *txtBirthTZ, *txtBirthPlace,
        *txtBirthDate_for_Sorting;
    void cmdSaveRecord_Click();

protected:
    void place() override;
};

class display_historical_dates : public RecordDetailWindow<display_historical_dates> {
    Q_OBJECT
public:
    explicit display_historical_dates(QWidget* owner = nullptr);
    std::array<TextBox*, 20> txtDate {}, txtComments {};
    void cmdSaveRecord_Click();

protected:
    void place() override;
};

class display_numeric_historical_data : public RecordDetailWindow<display_numeric_historical_data> {
    Q_OBJECT
public:
    explicit display_numeric_historical_data(QWidget* owner = nullptr);
    std::array<TextBox*, 30> txtData {}, txtComments {};
    QPushButton* cmdTransferData = nullptr;
    void cmdSaveRecord_Click();
    void cmdTransferData_Click();

protected:
    void place() override;
};

} // namespace database
