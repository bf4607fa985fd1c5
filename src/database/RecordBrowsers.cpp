/*
 * Runs the two browser windows that page through the open database; RecordBrowser does the work
 * and the two derived forms add their names, captions and form slots. The record-number box drives
 * the display: the step buttons and the name list write a number into it, its Change signal runs
 * Update_Record, and that copies the record read into recordfiles::Current to the boxes. The shown
 * values then go to the data-entry window for a new chart, or the record number goes through
 * HandOff to the date editor. HandOff also tells editingBrowser and reopenEditingBrowser which
 * browser the editor belongs to.
 */
#include "database/RecordBrowsers.h"

#include "chartdata/CalculateCharts.h"
#include "chartdata/FieldFamily.h"
#include "chartdata/InputD.h"
#include "database/DatabaseState.h"
#include "database/DatabaseSubsetCreation.h"
#include "database/Edit_database_data_form.h"
#include "database/display_personal.h"
#include "engine/ChartComputation.h"
#include "platform/BinaryFile.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/WaitCursor.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordText.h"
#include "wheels/HouseWheel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace database {

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::addStepButtons;
using platform::ui::addTextBox;
using platform::ui::asElement;
using platform::ui::moveTwips;

namespace {

using platform::ui::WaitCursor;

} // namespace

// athletes_ is set before the body runs because buildControls reads it to choose captions and to
// decide which boxes exist. No record is read here; the derived constructor calls Form_Load once
// this base is complete.
RecordBrowser::RecordBrowser(QWidget* owner, Qt::WindowFlags flags, bool athletes)
    : QWidget(owner, flags)
    , athletes_(athletes)
{
    buildControls();
}

// Lays out the fields in a grid on the left and the name list on the right. The next free grid row
// is counted in row, so the order of the blocks is the order on screen, and the blocks left out
// for first trade dates leave no gap.
void RecordBrowser::buildControls()
{
    auto* columns = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    columns->addLayout(grid);
    int row = 0;
    // Puts a caption in column 0 and its box across columns 1 to 3, then moves to the next row.
    // Both widgets are returned because the sort-date row keeps its label too, which loadBrowser
    // greys out with the box.
    const auto labelled = [&](const QString& caption, const char* name, int length, int visible, bool centred = false) {
        auto* label = addLabel(this, QString(), caption);
        grid->addWidget(label, row, 0, Qt::AlignRight);
        TextBox* t = addTextBox(
            this, QString::fromLatin1(name), { .maxLength = length, .visibleChars = visible, .centred = centred });
        grid->addWidget(t, row, 1, 1, 3, Qt::AlignLeft);
        ++row;
        return std::pair { label, t };
    };
    {
        auto* steps = new QHBoxLayout;
        grid->addWidget(addLabel(this, QString(), QStringLiteral("Record number:")), row, 0, Qt::AlignRight);
        txtRecordNumber = addTextBox(
            this, QStringLiteral("txtRecordNumber"), { .maxLength = 5, .visibleChars = 5, .centred = true });
        steps->addWidget(txtRecordNumber);
        cmdPreviousNext = addStepButtons(this, QStringLiteral("cmdPreviousNext"), steps);
        steps->addStretch(1);
        grid->addLayout(steps, row++, 1, 1, 3);
    }
    txtPrimaryName = labelled(
        athletes_ ? QStringLiteral("Player's Name:") : QStringLiteral("Company Name:"), "txtPrimaryName", 60, 36)
                         .second;
    // In the first-trade-date browser these three pointers stay null, so code that touches them
    // has to test athletes_ first, as Update_Record does.
    if (athletes_) {
        txtFirstName = labelled(QStringLiteral("First Name:"), "txtFirstName", 20, 20).second;
        txtMiddleName = labelled(QStringLiteral("Middle Name:"), "txtMiddleName", 20, 20).second;
        txtLastName = labelled(QStringLiteral("Last Name:"), "txtLastName", 20, 20).second;
    }
    txtBirthDate = labelled(
        athletes_ ? QStringLiteral("Birth date:") : QStringLiteral("First trade date:"), "txtBirthDate", 60, 22)
                       .second;
    const auto sortRow = labelled(athletes_ ? QStringLiteral("BD (for sort):") : QStringLiteral("FTD (for sort):"),
        "txtBirthDate_for_Sorting", 10, 10);
    lblBirthDate_for_Sorting = sortRow.first;
    lblBirthDate_for_Sorting->setObjectName(QStringLiteral("lblBirthDate_for_Sorting"));
    txtBirthDate_for_Sorting = sortRow.second;
    {
        // Hour, minute and AM/PM on one line.
        auto* line = new QHBoxLayout;
        grid->addWidget(addLabel(this, QString(), QStringLiteral("Hour:")), row, 0, Qt::AlignRight);
        txtBirthHour
            = addTextBox(this, QStringLiteral("txtBirthHour"), { .maxLength = 2, .visibleChars = 3, .centred = true });
        line->addWidget(txtBirthHour);
        line->addSpacing(8);
        line->addWidget(addLabel(this, QString(), QStringLiteral("Minute:")));
        txtBirthMinute = addTextBox(
            this, QStringLiteral("txtBirthMinute"), { .maxLength = 2, .visibleChars = 3, .centred = true });
        line->addWidget(txtBirthMinute);
        line->addSpacing(8);
        line->addWidget(addLabel(this, QString(), QStringLiteral("AM/PM:")));
        txtBirthAM_PM
            = addTextBox(this, QStringLiteral("txtBirthAM_PM"), { .maxLength = 2, .visibleChars = 3, .centred = true });
        line->addWidget(txtBirthAM_PM);
        line->addStretch(1);
        grid->addLayout(line, row++, 1, 1, 3);
    }
    txtBirthTZ = labelled(QStringLiteral("Time zone:"), "txtBirthTZ", 5, 5, true).second;
    txtBirthPlace = labelled(QStringLiteral("Birth Place:"), "txtBirthPlace", 30, 24).second;
    if (athletes_) {
        // Captions for the time before a record is shown; Update_Record overwrites them with the
        // labels stored in the record.
        static const char* const designLabels[6]
            = { "Team:", "Number:", "Position:", "Weight:", "From:", "Years in league:" };
        for (int i = 0; i < 6; ++i) {
            lblData[i] = addLabel(this, QStringLiteral("lblData"), QString::fromLatin1(designLabels[i]));
            lblData[i]->setProperty("Index", i);
            grid->addWidget(lblData[i], row, 0, Qt::AlignRight);
            txtData[i]
                = asElement(addTextBox(this, QStringLiteral("txtData"), { .maxLength = 30, .visibleChars = 18 }), i);
            grid->addWidget(txtData[i], row++, 1, 1, 3, Qt::AlignLeft);
        }
    }
    {
        auto* buttons = new QGridLayout;
        cmdTransferBirthDate
            = addButton(this, QStringLiteral("cmdTransferBirthDate"), QStringLiteral("Transfer birth date"));
        cmdEditDate = addButton(this, QStringLiteral("cmdEditDate"), QStringLiteral("Edit/Save DATE for this record"));
        cmdEditTime = addButton(this, QStringLiteral("cmdEditTime"), QStringLiteral("Edit/Save TIME for this record"));
        cmdAdd_to_Subset = addButton(this, QStringLiteral("cmdAdd_to_Subset"), QStringLiteral("Add to subset"));
        cmdCreateSubset = addButton(this, QStringLiteral("cmdCreateSubset"), QStringLiteral("Create subset"));
        cmdChangeSubset = addButton(this, QStringLiteral("cmdChangeSubset"), QStringLiteral("Change subset"));
        buttons->addWidget(cmdTransferBirthDate, 0, 0, 1, 3);
        buttons->addWidget(cmdEditDate, 1, 0, 1, 3);
        buttons->addWidget(cmdEditTime, 2, 0, 1, 3);
        buttons->addWidget(cmdAdd_to_Subset, 3, 0);
        buttons->addWidget(cmdCreateSubset, 3, 1);
        buttons->addWidget(cmdChangeSubset, 3, 2);
        grid->addLayout(buttons, row++, 0, 1, 4);
    }
    grid->setRowStretch(row, 1);

    auto* names = new QVBoxLayout;
    lblNamesOnFile = addLabel(this, QStringLiteral("lblNamesOnFile"), QString());
    NamesOnFile = platform::ui::addListBox(this, QStringLiteral("NamesOnFile"));
    NamesOnFile->setSorted(true);
    NamesOnFile->setMinimumWidth(fontMetrics().horizontalAdvance(QString(28, QLatin1Char('n'))));
    names->addWidget(lblNamesOnFile);
    names->addWidget(NamesOnFile, 1);
    columns->addLayout(names, 1);

    // The time boxes' texts before the first record replaces them.
    txtBirthHour->setText(QStringLiteral("12"));
    txtBirthMinute->setText(QStringLiteral("0"));
    txtBirthTZ->setText(QStringLiteral("4"));
    txtBirthAM_PM->setText(QStringLiteral("PM"));
    // Set before the Change signal is connected below, so writing the 1 reads no record yet;
    // loadBrowser does the first read itself.
    txtRecordNumber->setText(QStringLiteral("1"));

    // Has to run after the boxes are made, since findChildren sees just the children that exist so
    // far.
    for (TextBox* t : findChildren<TextBox*>())
        t->setSelectAllOnFocus(true);
    chartdata::attachField(txtBirthHour, true, chartdata::KeyFilter::Digits);
    chartdata::attachField(txtBirthMinute, true, chartdata::KeyFilter::Digits);
    chartdata::attachField(txtBirthTZ, true, chartdata::KeyFilter::SignedDecimal);

    connect(txtRecordNumber, &TextBox::Change, this, &RecordBrowser::txtRecordNumber_Change);
    for (int i = 0; i < 2; ++i)
        connect(cmdPreviousNext[i], &QPushButton::clicked, this, [this, i] { cmdPreviousNext_Click(i); });
    connect(NamesOnFile, &platform::ui::ListBox::Click, this, &RecordBrowser::NamesOnFile_Click);
    connect(cmdEditDate, &QPushButton::clicked, this, &RecordBrowser::cmdEditDate_Click);
    connect(cmdEditTime, &QPushButton::clicked, this, &RecordBrowser::cmdEditTime_Click);
    connect(cmdTransferBirthDate, &QPushButton::clicked, this, &RecordBrowser::cmdTransferBirthDate_Click);
    connect(cmdAdd_to_Subset, &QPushButton::clicked, this, &RecordBrowser::cmdAdd_to_Subset_Click);
    connect(cmdCreateSubset, &QPushButton::clicked, this, &RecordBrowser::cmdCreateSubset_Click);
    connect(cmdChangeSubset, &QPushButton::clicked, this, &RecordBrowser::cmdChangeSubset_Click);
    // No subset is chosen yet. loadBrowser enables the create and change buttons, and the add
    // button waits for one of those two.
    cmdAdd_to_Subset->setEnabled(false);
    cmdCreateSubset->setEnabled(false);
    cmdChangeSubset->setEnabled(false);
}

std::int32_t RecordBrowser::recordNumber() const
{
    return recordfiles::recordNumberOfText(txtRecordNumber->text());
}

// Runs from the derived Form_Load, after buildControls has put 1 in the record-number box, so
// Update_Record starts with the first record. The caption and the list heading take the count and
// the path from recordfiles::Current, which must already describe the open database.
void RecordBrowser::loadBrowser(const QString& captionPrefix)
{
    show();
    const auto m = mainWindowTwips();
    moveTwips(this, m.Left + 60, m.Top + 640);
    Update_Record();
    const auto& c = recordfiles::Current;
    setWindowTitle(captionPrefix + platform::counted(c.Database_Record_Count, u"record", u"records"));
    lblNamesOnFile->setText(platform::Split_Path(c.Database_Path).name);
    fillNameList(NamesOnFile);
    lblBirthDate_for_Sorting->setEnabled(false);
    txtBirthDate_for_Sorting->setEnabled(false);
    cmdCreateSubset->setEnabled(true);
    cmdChangeSubset->setEnabled(true);
}

void RecordBrowser::Update_Record()
{
    // The tests run left to right, so a record is read only when its number is in range. With 120
    // records, 0 and 121 stop here, as does a failed read, and the boxes keep the previous
    // record's values.
    const std::int32_t n = recordNumber();
    if (n < 1 || n > recordfiles::Current.Database_Record_Count || !recordfiles::Get_Database_Record(n))
        return;
    const recordfiles::ApdRecord& r = recordfiles::Current.Database_Record;
    const recordfiles::ChartDataBlock& c = r.ChartData[0];
    txtPrimaryName->setText(r.PrimaryName.trimmed());
    // A stored date of 0 stands for no date, so both date boxes are emptied rather than showing
    // the day that serial 0 would name.
    const bool noDate = c.BirthDate.value() == 0;
    txtBirthDate->setText(noDate ? QString() : recordfiles::generalDateText(c.BirthDate.value()));
    txtBirthDate_for_Sorting->setText(noDate ? QString() : c.BirthDate_for_Sorting.text());
    txtBirthHour->setText(QString::number(c.BirthHour));
    txtBirthMinute->setText(QString::number(c.BirthMinute));
    txtBirthAM_PM->setText(c.BirthAM_PM.text());
    txtBirthTZ->setText(platform::trimBlanks(recordfiles::singleText(c.BirthTZ.value())));
    txtBirthPlace->setText(c.BirthPlace.trimmed());
    if (!athletes_)
        return;
    txtFirstName->setText(r.FirstName.trimmed());
    txtMiddleName->setText(r.MiddleName.trimmed());
    txtLastName->setText(r.LastName.trimmed());
    for (int i = 0; i < 6; ++i) {
        // The label sits in the entry's Comment field and the value in Data. An entry with an
        // empty label is hidden even when its Data holds text.
        const QString label = r.NumericData[i].Comment.trimmed();
        txtData[i]->setText(r.NumericData[i].Data.trimmed());
        lblData[i]->setText(label);
        // An entry without a label hides its label and its box.
        lblData[i]->setVisible(!label.isEmpty());
        txtData[i]->setVisible(!label.isEmpty());
    }
}

void RecordBrowser::txtRecordNumber_Change()
{
    Update_Record();
}

// Writes the neighbouring number into the box and leaves the rest to its Change signal. With 10
// records, next does nothing at 10 and previous nothing at 1. An empty box counts as 0, so next
// then goes to record 1 if there is one.
void RecordBrowser::cmdPreviousNext_Click(int Index)
{
    const std::int32_t n = recordNumber();
    if (Index == 1 && n < recordfiles::Current.Database_Record_Count)
        txtRecordNumber->setText(QString::number(n + 1));
    else if (Index == 0 && n >= 2)
        txtRecordNumber->setText(QString::number(n - 1));
}

void RecordBrowser::NamesOnFile_Click()
{
    WaitCursor hourglass;
    // A result of 0 means no record was found, and the box stays as it is. The list is sorted, so
    // a line's position does not give its record number; the name has to be looked up.
    if (const std::int32_t n = recordfiles::firstRecordNamed(platform::trimBlanks(NamesOnFile->Text())))
        txtRecordNumber->setText(QString::number(n));
}

// Leaves the request in HandOff before opening the editor, so that the new window finds it: the
// record number, the browser that asked (1 for athletes, 0 for first trade dates) and whether the
// time alone is wanted (1) or the date (0).
void RecordBrowser::openEditor(int timeOnly)
{
    auto& h = HandOff;
    h.Edit_Record_Number = recordNumber();
    h.Edit_From_Athletes = athletes_ ? 1 : 0;
    h.Edit_Time_Only = std::int16_t(timeOnly);
    forms::openForm<Edit_database_data_form>();
}

void RecordBrowser::cmdEditDate_Click()
{
    openEditor(0);
}

void RecordBrowser::cmdEditTime_Click()
{
    openEditor(1);
}

// Copies the shown birth data to the data-entry window and recomputes the charts. Name and date go
// first, and if that call returns false the method stops there. It works from the boxes, so text
// typed over the stored values is passed on too.
void RecordBrowser::cmdTransferBirthDate_Click()
{
    if (!transferNatalNameAndDate(txtPrimaryName->text(), txtBirthDate->text()))
        return;
    chartdata::InputD* input = chartdata::inputD();
    // An empty box leaves the data-entry window's own value standing; the same holds for the
    // minute, the zone and the place below.
    if (!txtBirthHour->text().isEmpty())
        input->txtBirthHour->setText(txtBirthHour->text());
    if (!txtBirthMinute->text().isEmpty())
        input->txtBirthMinute->setText(txtBirthMinute->text());
    if (!txtBirthTZ->text().isEmpty())
        input->txtTZ->setText(txtBirthTZ->text());
    if (!txtBirthPlace->text().isEmpty())
        input->txtPlace->setText(txtBirthPlace->text());
    // Compared in lower case, so PM, Pm and pm all count. Any other text, an empty box included,
    // leaves the AM/PM choice as it was.
    const QString half = txtBirthAM_PM->text().toLower();
    if (half == u"pm")
        input->optPM->setValue(true);
    else if (half == u"am")
        input->optAM->setValue(true);
    if (chartdata::CalculateCharts())
        wheels::Reshow_Open_House_Wheel();
}

void RecordBrowser::cmdAdd_to_Subset_Click()
{
    Add_To_Subset(txtPrimaryName->text(), txtRecordNumber->text());
}

void RecordBrowser::cmdCreateSubset_Click()
{
    Create_Subset();
    cmdAdd_to_Subset->setEnabled(true);
}

void RecordBrowser::cmdChangeSubset_Click()
{
    if (Change_Subset())
        cmdAdd_to_Subset->setEnabled(true);
}

// ---------------------------------------------------------------- the two browsers

Athletes_db_display_form::Athletes_db_display_form(QWidget* owner)
    : DatabaseWindow(owner, true)
{
    setObjectName(QStringLiteral("Athletes_db_display_form"));
    setWindowTitle(QStringLiteral("Athletes' database display window"));
    Form_Load();
}

void Athletes_db_display_form::Form_Load()
{
    // The slot is set before loading, so a lookup of this form during loadBrowser finds this
    // window.
    forms::formSlot<Athletes_db_display_form>() = this;
    loadBrowser(QStringLiteral("Athletes' database display window - "));
}

FTD_db_display_form::FTD_db_display_form(QWidget* owner)
    : DatabaseWindow(owner, false)
{
    setObjectName(QStringLiteral("FTD_db_display_form"));
    setWindowTitle(QStringLiteral("First trade date database display window"));
    Form_Load();
}

void FTD_db_display_form::Form_Load()
{
    forms::formSlot<FTD_db_display_form>() = this;
    loadBrowser(QStringLiteral("First trade date database display window - "));
}

RecordBrowser* editingBrowser()
{
    // openEditor set Edit_From_Athletes, and any value other than 1 picks the first-trade-date
    // browser. This asks for a loaded window, whereas reopenEditingBrowser makes a new one.
    if (HandOff.Edit_From_Athletes == 1)
        return forms::loadedForm<Athletes_db_display_form>();
    return forms::loadedForm<FTD_db_display_form>();
}

RecordBrowser* reopenEditingBrowser()
{
    // The new window begins at record 1, because its controls are built afresh; a caller that
    // wants the edited record shown has to set the number again. A pointer got earlier from
    // editingBrowser must not be used after this.
    if (HandOff.Edit_From_Athletes == 1)
        return forms::openForm<Athletes_db_display_form>();
    return forms::openForm<FTD_db_display_form>();
}

} // namespace database
