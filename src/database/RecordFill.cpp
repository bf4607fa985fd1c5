/*
 * Copies one database record from the file into the text boxes of the open record windows. The
 * number in the personal window's box selects the record, and the detail windows take that number
 * over. A shared template checks that a window may be filled, reads the record into the shared
 * recordfiles::Current.Database_Record and hands it to a lambda that knows that window's boxes.
 * After a change of database the captions are renewed first, then the same fill runs again. Data
 * goes only from the record to the windows here; nothing is written back.
 */
#include "database/RecordFill.h"

#include "database/DatabaseState.h"
#include "database/RecordDetailWindows.h"
#include "database/display_personal.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordText.h"

namespace database {

namespace {

// One section: runs when the window is loaded with its flag set and the record can be
// read; the detail windows take the record number first.
template <class W, class Fill> void section(std::int16_t flag, std::int32_t n, Fill fill)
{
    // The read stands last in the condition, so a window that is closed or not flagged costs no
    // file access. When the read fails, neither the number box nor the fields are touched, so the
    // two still belong together.
    W* w = forms::loadedForm<W>();
    if (!flag || !w || !recordfiles::Get_Database_Record(n))
        return;
    // The personal window's box is where n came from, so it is not written back. The test is made
    // at compile time, once for each window type.
    if constexpr (!std::is_same_v<W, display_personal>)
        w->txtRecordNumber->setText(QString::number(n));
    // The lambda gets a reference to the shared record, not a copy, so it must finish with it
    // before anything reads another record.
    fill(*w, recordfiles::Current.Database_Record);
}

QString byteText(std::uint8_t v)
{
    // The byte is promoted to int, so it comes out as decimal digits and not as a character: 7
    // gives "7", and 0 gives "0", not an empty box.
    return QString::number(v);
}

} // namespace

void Display_Database_Record()
{
    const display_personal* personal = forms::loadedForm<display_personal>();
    if (!personal)
        return;
    // Records are numbered from 1. With a count of 12, both 0 and 13 return here and the windows
    // keep what they show; with a count of 0 every number is refused.
    const std::int32_t n = personal->recordNumber();
    if (n < 1 || n > recordfiles::Current.Database_Record_Count)
        return;
    const auto& f = WindowFlags;

    section<display_personal>(f.Personal_Window_Open, n, [](display_personal& w, const recordfiles::ApdRecord& r) {
        w.txtPrimaryName->setText(r.PrimaryName.trimmed());
        w.txtFirstName->setText(r.FirstName.trimmed());
        w.txtMiddleName->setText(r.MiddleName.trimmed());
        w.txtLastName->setText(r.LastName.trimmed());
        w.txtMemberNumber->setText(r.MemberNumber.trimmed());
        w.txtSex->setText(r.Sex.trimmed());
        // No test for 0: a date never set shows as midnight ("12:00:00 AM").
        w.txtBirthDate->setText(recordfiles::generalDateText(r.ChartData[0].BirthDate.value()));
    });
    // Two separately named pairs of boxes instead of arrays: box 1 takes entry 0 and box 2 takes
    // entry 1.
    section<display_name_change>(
        f.NameChange_Window_Open, n, [](display_name_change& w, const recordfiles::ApdRecord& r) {
            w.txtNameChange1->setText(r.NameChange[0].Name.text());
            w.txtNC1_Date->setText(recordfiles::dateOrEmpty(r.NameChange[0].ChangeDate.value()));
            w.txtNameChange2->setText(r.NameChange[1].Name.text());
            w.txtNC2_Date->setText(recordfiles::dateOrEmpty(r.NameChange[1].ChangeDate.value()));
        });
    section<display_email_change>(
        f.EmailChange_Window_Open, n, [](display_email_change& w, const recordfiles::ApdRecord& r) {
            // The bound must match both the window's std::array size and the record's entries, as
            // neither index is checked.
            for (int k = 0; k < 5; ++k) {
                w.txtEmailChange[k]->setText(r.Email[k].Address.trimmed());
                w.txtEM_Date[k]->setText(recordfiles::dateOrEmpty(r.Email[k].EmailDate.value()));
            }
        });
    section<display_comments>(f.Comments_Window_Open, n, [](display_comments& w, const recordfiles::ApdRecord& r) {
        for (int k = 0; k < 20; ++k)
            w.txtComments[k]->setText(r.Comments[k].trimmed());
    });
    section<display_historical_dates>(
        f.HistoricalDates_Window_Open, n, [](display_historical_dates& w, const recordfiles::ApdRecord& r) {
            for (int k = 0; k < 20; ++k) {
                // This date is kept as text in the record, so it is shown without the date
                // conversion the other windows use.
                w.txtDate[k]->setText(r.HistoricalDates[k].DateText.text());
                w.txtComments[k]->setText(r.HistoricalDates[k].Comment.trimmed());
            }
        });
    section<display_numeric_historical_data>(
        f.NumericData_Window_Open, n, [](display_numeric_historical_data& w, const recordfiles::ApdRecord& r) {
            for (int k = 0; k < 30; ++k) {
                w.txtData[k]->setText(r.NumericData[k].Data.trimmed());
                w.txtComments[k]->setText(r.NumericData[k].Comment.trimmed());
            }
        });
    section<display_phone_change>(
        f.PhoneChange_Window_Open, n, [](display_phone_change& w, const recordfiles::ApdRecord& r) {
            // Row k joins entry k of three independent lists, each number with its own date.
            for (int k = 0; k < 5; ++k) {
                w.txtHomePhoneChange[k]->setText(r.HomePhone[k].Number.trimmed());
                w.txtHomePh_Date[k]->setText(recordfiles::dateOrEmpty(r.HomePhone[k].PhoneDate.value()));
                w.txtWorkPhoneChange[k]->setText(r.WorkPhone[k].Number.trimmed());
                w.txtWorkPh_Date[k]->setText(recordfiles::dateOrEmpty(r.WorkPhone[k].PhoneDate.value()));
                w.txtCellPhoneChange[k]->setText(r.CellPhone[k].Number.trimmed());
                w.txtCellPh_Date[k]->setText(recordfiles::dateOrEmpty(r.CellPhone[k].PhoneDate.value()));
            }
        });
    section<display_address_change>(
        f.AddressChange_Window_Open, n, [](display_address_change& w, const recordfiles::ApdRecord& r) {
            for (int k = 0; k < 4; ++k) {
                const recordfiles::AddressEntry& a = r.Address[k];
                w.txtAddress1[k]->setText(a.Address1.trimmed());
                w.txtAddress2[k]->setText(a.Address2.trimmed());
                w.txtAddress3[k]->setText(a.Address3.trimmed());
                w.txtCity[k]->setText(a.City.trimmed());
                w.txtState[k]->setText(a.State.trimmed());
                w.txtCountry[k]->setText(a.Country.trimmed());
                w.txtZIP[k]->setText(a.ZIP.trimmed());
                w.txtEff_Date[k]->setText(recordfiles::dateOrEmpty(a.Eff_Date.value()));
            }
        });
    section<display_birthdata_change>(
        f.BirthData_Window_Open, n, [](display_birthdata_change& w, const recordfiles::ApdRecord& r) {
            const recordfiles::ChartDataBlock& c = r.ChartData[0];
            // A stored value of 0 means no date and empties both date boxes, whereas the personal
            // window shows the same value as midnight. Hour and minute are filled regardless, so a
            // record without a date can still show "0" in them.
            const bool noDate = c.BirthDate.value() == 0;
            w.txtBirthDate->setText(noDate ? QString() : recordfiles::generalDateText(c.BirthDate.value()));
            w.txtBirthDate_for_Sorting->setText(noDate ? QString() : c.BirthDate_for_Sorting.text());
            w.txtBirthHour->setText(byteText(c.BirthHour));
            w.txtBirthMinute->setText(byteText(c.BirthMinute));
            w.txtBirthAM_PM->setText(c.BirthAM_PM.text());
            w.txtBirthTZ->setText(platform::trimBlanks(recordfiles::singleText(c.BirthTZ.value())));
            w.txtBirthPlace->setText(c.BirthPlace.trimmed());
        });
}

void Refresh_Record_Windows()
{
    if (display_personal* p = forms::loadedForm<display_personal>())
        p->setLoadedCaption();
    // A generic lambda, because each window is a class of its own with no common non-template base
    // that offers setLoadedCaption. The pointer is null for a window that is not loaded.
    const auto caption = [](auto* w) {
        if (w)
            w->setLoadedCaption();
    };
    caption(forms::loadedForm<display_name_change>());
    caption(forms::loadedForm<display_email_change>());
    caption(forms::loadedForm<display_comments>());
    caption(forms::loadedForm<display_phone_change>());
    caption(forms::loadedForm<display_address_change>());
    caption(forms::loadedForm<display_birthdata_change>());
    caption(forms::loadedForm<display_historical_dates>());
    caption(forms::loadedForm<display_numeric_historical_data>());
    // Captions are set for every loaded window, but this fill also requires the open flag. It
    // relies on Database_Record_Count already belonging to the new file, since the number is
    // checked against it.
    Display_Database_Record();
}

} // namespace database
