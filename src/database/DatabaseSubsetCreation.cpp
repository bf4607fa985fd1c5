/*
 * Collects records of the open database in a sorted list and writes them out as a smaller .apd
 * file. The list text is the only store of what was picked: each entry ends in a number in
 * parentheses, and saving reads that number back out of the text to find the record. Adding goes
 * to the window's default instance, while creating and changing a subset open a window through
 * openForm after setting the shared subset path that the window shows on loading. Source records
 * are read into a local record, so the current one is not disturbed.
 */
#include "database/DatabaseSubsetCreation.h"

#include "core/AppState.h"
#include "database/DatabaseState.h"
#include "forms/FileDialogs.h"
#include "platform/BinaryFile.h"
#include "platform/FileSystem.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/RuntimeError.h"
#include "platform/UiServices.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WaitCursor.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordReader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace database {

using platform::ui::addButton;
using platform::ui::addLabel;
using platform::ui::moveTwips;

namespace {

const QString Subset_Filter = QStringLiteral(".apd Database Subset Files (*.apd) | *.apd");

// The subset dialogs on the shared file dialog: the chosen path, nothing on cancel. A
// subset to load is checked first: an ordinary file that is there (its records are read
// where needed, so of any size).
std::optional<QString> askSubsetFile(
    platform::DialogKind kind, const QString& proposed, const QString& title, QObject* over = nullptr)
{
    // Only an Open dialog asks for the check of the file; a subset to save may be a new name.
    return forms::askFileName({ .kind = kind,
        .title = title,
        .defaultExt = QStringLiteral("apd"),
        .initDir = recordfiles::Current.Database_Folder,
        .fileName = proposed,
        .filter = Subset_Filter,
        .reads = kind == platform::DialogKind::Open ? std::optional<qint64>(platform::Any_Size) : std::nullopt,
        .over = over });
}

// The subset record made from record r: its key is new; its identity and chart data are
// those of r; everything else stays zero.
recordfiles::ApdRecord subsetRecord(const recordfiles::ApdRecord& r)
{
    recordfiles::ApdRecord s;
    s.RecordKey = recordfiles::Generate_Record_Key();
    s.MemberNumber = r.MemberNumber;
    s.PrimaryName = r.PrimaryName;
    s.FirstName = r.FirstName;
    s.LastName = r.LastName;
    // Only the first chart block is carried over, and of it only the birth date, time and zone
    // fields below. A blank source therefore gives a record that is empty but for its new key.
    const recordfiles::ChartDataBlock& from = r.ChartData[0];
    recordfiles::ChartDataBlock& to = s.ChartData[0];
    to.BirthDate_for_Sorting = from.BirthDate_for_Sorting;
    to.BirthDate = from.BirthDate;
    to.BirthHour = from.BirthHour;
    to.BirthMinute = from.BirthMinute;
    to.BirthAM_PM = from.BirthAM_PM;
    to.BirthTZ = from.BirthTZ;
    return s;
}

} // namespace

DatabaseSubsetCreation::DatabaseSubsetCreation(QWidget* owner)
    : DatabaseWindow(owner)
{
    setObjectName(QStringLiteral("DatabaseSubsetCreation"));
    setWindowTitle(QStringLiteral("Database Subset Creation"));
    auto* layout = new QVBoxLayout(this);
    lblNamesOnFile = addLabel(this, QStringLiteral("lblNamesOnFile"), QString());
    NamesOnFile = platform::ui::addListBox(this, QStringLiteral("NamesOnFile"));
    // The list order is also the record order of the saved file, so a subset is written sorted by
    // entry text.
    NamesOnFile->setSorted(true);
    // The width is measured in the window's own font, as 34 letters n, so it grows with the font.
    NamesOnFile->setMinimumSize(fontMetrics().horizontalAdvance(QString(34, QLatin1Char('n'))), 320);
    auto* buttons = new QHBoxLayout;
    cmdSaveSubsetDB = addButton(this, QStringLiteral("cmdSaveSubsetDB"), QStringLiteral("Save subset database"));
    cmdDeleteHighlightedName
        = addButton(this, QStringLiteral("cmdDeleteHighlightedName"), QStringLiteral("Delete highlighted name"));
    buttons->addWidget(cmdSaveSubsetDB);
    buttons->addWidget(cmdDeleteHighlightedName);
    layout->addWidget(lblNamesOnFile);
    layout->addWidget(NamesOnFile, 1);
    layout->addLayout(buttons);
    connect(cmdSaveSubsetDB, &QPushButton::clicked, this, &DatabaseSubsetCreation::cmdSaveSubsetDB_Click);
    connect(
        cmdDeleteHighlightedName, &QPushButton::clicked, this, &DatabaseSubsetCreation::cmdDeleteHighlightedName_Click);
    // This comes last because it shows the window and writes to the label, so the controls must
    // exist by then.
    Form_Load();
}

void DatabaseSubsetCreation::Form_Load()
{
    // The window takes its slot before it is shown: the base class treats a hidden window that is
    // not in the slot as unloaded and runs its Form_Unload.
    forms::formSlot<DatabaseSubsetCreation>() = this;
    show();
    const auto m = mainWindowTwips();
    // Offsets are in twips, 1440 to the inch, so 9390 is about 6.5 inches right of the main
    // window's left edge.
    moveTwips(this, m.Left + 9390, m.Top + 580);
    // The path must be set before the window is opened; an empty path stands for a new subset.
    lblNamesOnFile->setText(platform::Split_Path(HandOff.Subset_Database_Path).name);
}

void DatabaseSubsetCreation::setRecordsCaption(qsizetype count)
{
    setWindowTitle(QStringLiteral("Database Subset Creation - Records = ") + QString::number(count));
}

void DatabaseSubsetCreation::cmdDeleteHighlightedName_Click()
{
    // A negative index means that no entry is highlighted, and the click then does nothing.
    const int selected = NamesOnFile->ListIndex();
    if (selected >= 0)
        NamesOnFile->RemoveItem(selected);
}

void DatabaseSubsetCreation::cmdSaveSubsetDB_Click()
{
    // Its dialogs and messages over this window, also while a run goes on.
    const platform::DialogsOver over(this);
    auto& c = recordfiles::Current;
    const std::int32_t count = NamesOnFile->ListCount();
    const QString name = c.Database_FileName;
    // The last four characters, the extension, are cut off: "people.apd" has 10, so 6 are kept and
    // the proposal is "people_subset.apd". The lower bound of 0 matters because QString::left
    // returns the whole string for a negative length.
    const QString proposed
        = c.Database_Folder + u'/' + name.left(std::max<qsizetype>(0, name.size() - 4)) + QStringLiteral("_subset.apd");
    const std::optional<QString> chosen = askSubsetFile(
        platform::DialogKind::Save, proposed, QStringLiteral("Specify .apd subset database file to save"), this);
    if (!chosen)
        return;
    const QString path = *chosen;
    // Never over the open database, whose records the subset is made from.
    if (recordfiles::sameFile(path, c.Database_Path)) {
        platform::MsgBox(QStringLiteral("%1 is the database the subset is made from, so the subset was not saved over "
                                        "it. Please choose another name.")
                             .arg(platform::Split_Path(path).name),
            platform::vbExclamation, QStringLiteral("Subset not saved"));
        return;
    }
    // A file that a research run is reading must not be replaced under it, so the save is refused
    // until another name is chosen or the run has ended.
    if (recordfiles::fileInUse(path)) {
        platform::MsgBox(platform::researchRunNotice(
            QStringLiteral("The subset cannot be saved as %1 while a research run is reading that file. Please choose "
                           "another name, or save it when the run has ended.")
                .arg(platform::Split_Path(path).name)));
        return;
    }
    // Reached only after both refusals, so a refused name leaves the earlier subset path and label
    // as they were.
    HandOff.Subset_Database_Path = path;
    lblNamesOnFile->setText(platform::Split_Path(path).name);
    Create_subset_database(count, path);
}

bool DatabaseSubsetCreation::Create_subset_database(std::int32_t num_records, const QString& full_specified_filename)
{
    // Held in an optional so that the hourglass can be ended before the messages below, not only
    // at the return.
    std::optional<platform::ui::WaitCursor> busy(std::in_place);
    platform::WholeFileWriter out(full_specified_filename);
    QString error;
    QStringList unknown;
    if (!out.open())
        error = out.errorText();
    // The records are read into a record of their own: the record the windows show stays
    // the current one.
    recordfiles::ApdRecord source;
    // List entries count from 0, records of the database from 1. The first write error ends the
    // loop.
    for (std::int32_t i = 0; i < num_records && error.isEmpty(); ++i) {
        const QString entry = NamesOnFile->List(i);
        const std::int32_t r = subsetEntryNumber(entry);
        // The range is tested before the read, so a number outside the database is never used as a
        // file position. A read that fails is treated like an unknown number.
        if (r < 1 || r > recordfiles::Current.Database_Record_Count
            || !recordfiles::readRecordAt(recordfiles::Database_File(), r, source)) {
            // An entry that names no record of the open database becomes a blank record.
            unknown << entry;
            // Without this reset the record read for an earlier entry would be saved again under
            // this one.
            source = recordfiles::ApdRecord {};
        }
        // A blank source still goes through here, so every list entry yields one record and the
        // file's record count matches num_records.
        const QByteArray bytes = subsetRecord(source).toBytes();
        if (!out.write(bytes))
            error = out.errorText();
    }
    if (error.isEmpty() && !out.commit())
        error = out.errorText();
    // Ends the hourglass before either message box waits for the user.
    busy.reset();
    if (!error.isEmpty()) {
        platform::MsgBox(QStringLiteral("The subset %1 could not be written (%2). No file was created or changed.")
                             .arg(full_specified_filename, error),
            platform::vbExclamation, QStringLiteral("Subset not saved"));
        return false;
    }
    // Shown only after a successful commit, since the text says the entries were saved.
    if (!unknown.isEmpty())
        platform::MsgBox(QStringLiteral("These entries name no record of %1; they were saved as blank records:\r\n")
                             .arg(platform::Split_Path(recordfiles::Current.Database_Path).name)
                + unknown.join(QStringLiteral("\r\n")),
            platform::vbInformation, QStringLiteral("Subset saved"));
    return true;
}

std::int32_t subsetEntryNumber(const QString& entry)
{
    // The last parenthesis is taken because a name may contain some itself. In "Smith (Jr) (27)",
    // 15 characters long, p is 11, and 15 - 11 - 2 = 2 characters from position 12 give "27"; the
    // 2 leaves out both parentheses.
    const qsizetype p = entry.lastIndexOf(u'(');
    if (p < 0)
        return 0;
    return recordfiles::recordNumberOfText(entry.mid(p + 1, std::max<qsizetype>(0, entry.size() - p - 2)));
}

bool Add_To_Subset(const QString& name, const QString& recordNumberText)
{
    // The number is checked here against the open database, so a bad one is refused before any
    // entry is made.
    const std::int32_t n = recordfiles::recordNumberOfText(recordNumberText);
    if (n < 1 || n > recordfiles::Current.Database_Record_Count) {
        platform::MsgBox(QStringLiteral("Record number %1 is not a record of %2 (1 to %3), so it was not added to the "
                                        "subset.")
                             .arg(recordNumberText, platform::Split_Path(recordfiles::Current.Database_Path).name)
                             .arg(recordfiles::Current.Database_Record_Count),
            platform::vbExclamation, QStringLiteral("Not added to the subset"));
        return false;
    }
    DatabaseSubsetCreation* w = forms::form<DatabaseSubsetCreation>();
    // The number goes in as the text given, in the form that subsetEntryNumber takes apart when
    // the subset is saved.
    w->NamesOnFile->AddItem(name + QStringLiteral(" (") + recordNumberText + u')');
    w->setRecordsCaption(w->NamesOnFile->ListCount());
    return true;
}

void Create_Subset()
{
    // Cleared before the window opens, because loading it shows the name from this path.
    HandOff.Subset_Database_Path.clear();
    forms::openForm<DatabaseSubsetCreation>();
}

bool Change_Subset()
{
    const std::optional<QString> chosen
        = askSubsetFile(platform::DialogKind::Open, QString(), QStringLiteral("Load subset you want to change"));
    platform::RecordFile& subset = recordfiles::Second_Database_File();
    // The second database file is shared, so whatever it had open is closed first, even when the
    // dialog was cancelled.
    subset.close();
    if (!chosen)
        return false;
    const QString path = *chosen;
    // Set before the window is opened below, whose loading puts this name in its label.
    HandOff.Subset_Database_Path = path;
    std::int32_t count = 0;
    // If opening fails, count stays 0: after the message the window still opens, with an empty
    // list and a caption of 0 records.
    try {
        subset.open(path, recordfiles::Apd_Record_Length);
        count = recordfiles::recordCountOfLength(subset.length());
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(QStringLiteral("The subset %1 could not be opened (%2).").arg(path, e.description()),
            platform::vbExclamation, QStringLiteral("Subset not loaded"));
    }
    DatabaseSubsetCreation* w = forms::openForm<DatabaseSubsetCreation>();
    w->setRecordsCaption(count);
    // Repainting is off while the entries go in one by one and must be turned on again afterwards.
    w->NamesOnFile->setRedraw(false);
    recordfiles::ApdRecord r;
    for (std::int32_t i = 1; i <= count; ++i) {
        recordfiles::readRecordAt(subset, i, r);
        // Both fields are trimmed so that the padding of the stored text does not end up in the
        // entry.
        w->NamesOnFile->AddItem(r.PrimaryName.trimmed() + QStringLiteral(" (") + r.MemberNumber.trimmed() + u')');
    }
    w->NamesOnFile->setRedraw(true);
    // The list now holds all that is needed, so the file is not kept open while the window is
    // used.
    subset.close();
    return true;
}

} // namespace database
