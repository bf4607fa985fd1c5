#pragma once
// Edit_database_data_form ("Edit database data record"): edits either the birth date or
// the birth time, AM/PM and zone of the record a browser handed over (Edit_Record_Number)
// and writes it back, into the open database (after a question) or into a numbered copy
// of it. Its fields start from the data-entry window and the browser, and step with
// carries (day into month into year, minute into hour with AM/PM).
#include "database/DatabaseWindow.h"

#include <QString>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace platform::ui {
class OptionButton;
class SpinButton;
} // namespace platform::ui

namespace recordfiles {
struct ApdRecord;
}

namespace database {

class Edit_database_data_form : public DatabaseWindow<Edit_database_data_form> {
    Q_OBJECT
public:
    using TextBox = platform::ui::TextBox;
    using SpinButton = platform::ui::SpinButton;

    explicit Edit_database_data_form(QWidget* owner = nullptr);

    TextBox *txtMonth, *txtDay, *txtYear, *txtBirthHour, *txtBirthMinute, *txtTZ;
    SpinButton *udMonth, *udDay, *udYear, *udBirthHour, *udBirthMinute, *udTZ;
    QLabel *lblMonth, *lblDay, *lblYear, *lblBirthHour, *lblBirthMinute, *lblBirthTZ;
    QFrame* Frame1;
    platform::ui::OptionButton *optAM, *optPM;
    QPushButton *cmdEditThisRecord, *cmdXferNatalData;

    void Form_Load();
    void cmdEditThisRecord_Click();
    void cmdXferNatalData_Click();
    void txtBirthHour_Change();
    void udBirthMinute_Change();
    void udDay_Change();
    void udMonth_Change();

    // What the window would write into a record in its mode, or the reason it cannot
    // (the month, day and year form no date; the hour, minute or zone is no number).
    struct Change {
        QString problem;
        std::function<void(recordfiles::ApdRecord&)> apply;
    };
    Change recordChange() const;

private:
    void buildControls();
    void copyFromInputD();
};

} // namespace database
