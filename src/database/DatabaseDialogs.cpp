/*
 * Asks for .txt and .apd files through one shared helper and writes new databases of blank
 * records. The helper puts an answer straight into the shared choice fields, so a chosen .apd path
 * becomes the current database choice before its file is written. The blank-file creator therefore
 * keeps a copy of the earlier choice and puts it back when the space check or the write fails. The
 * open database files are closed and the record count is set only once the new file is complete.
 */
#include "database/DatabaseDialogs.h"

#include "core/AppState.h"
#include "database/DatabaseState.h"
#include "forms/FileDialogs.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "platform/Conversions.h"
#include "platform/FileSystem.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/WaitCursor.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"

#include <QApplication>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace database {

namespace {

using platform::ui::WaitCursor;

// The .txt and .apd dialogs: titled "Specify .<ext> file to load" (or save), the answer
// kept in path, name and folder. A file to load that is there is checked before it is kept:
// an ordinary file (its readers take any size).
std::optional<QString> askFile(std::int16_t SaveMode, const QString& extension, const QString& filterText,
    const QString& initDir, const QString& proposed, QString& path, QString& name, QString& folder,
    qint64 readLimit = platform::Any_Size)
{
    // Mode 0 opens and any other value saves; the read limit is passed on only for opening, so a
    // name to save goes without that check.
    const bool load = SaveMode == 0;
    const bool database = extension == u"apd";
    return forms::askFileName({ .kind = load ? platform::DialogKind::Open : platform::DialogKind::Save,
        .title = QStringLiteral("Specify .%1 %2 to %3")
                     .arg(extension, database ? QStringLiteral("database file") : QStringLiteral("file"),
                         load ? QStringLiteral("load") : QStringLiteral("save")),
        .defaultExt = extension,
        .initDir = initDir,
        .fileName = proposed,
        .filter = filterText,
        .path = &path,
        .name = &name,
        .folder = &folder,
        .reads = load ? std::optional<qint64>(readLimit) : std::nullopt });
}

} // namespace

std::optional<QString> GetTXTFileFilename(std::int16_t SaveMode, qint64 readLimit)
{
    auto& ch = Choices;
    // The choice fields serve both as the proposal and as the place for the answer. With no
    // earlier choice the dialog starts in the program folder.
    return askFile(SaveMode, QStringLiteral("txt"), QStringLiteral(".txt Files (*.txt) | *.txt"),
        ch.TXT_Path.isEmpty() ? platform::App_Path() : ch.TXT_Folder, ch.TXT_Path, ch.TXT_Path, ch.TXT_FileName,
        ch.TXT_Folder, readLimit);
}

std::optional<QString> GetAPDFileFilename(std::int16_t SaveMode, bool FromCurrent)
{
    auto& c = recordfiles::Current;
    const bool none = c.Database_Path.isEmpty();
    // With no database chosen yet, no name is proposed, even with FromCurrent, and the dialog
    // starts in DatabaseFiles under the program folder.
    const QString proposed = none ? QString()
        : FromCurrent             ? recordfiles::numberedDatabaseName(c.Database_Path)
                                  : c.Database_Path;
    return askFile(SaveMode, QStringLiteral("apd"), QStringLiteral(".apd Database Files (*.apd) | *.apd"),
        none ? platform::programFile(QStringLiteral("DatabaseFiles")) : c.Database_Folder, proposed, c.Database_Path,
        c.Database_FileName, c.Database_Folder);
}

namespace {

// False, after the message, when the drive of path has less free space than `bytes`.
bool roomOnDrive(const QString& path, std::int64_t records, std::int64_t bytes)
{
    // The drive is looked up through the folder, since the file itself may not exist yet.
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    // A drive that cannot be queried counts as having room; a write that fails there is still
    // reported by the caller.
    if (!storage.isValid() || storage.bytesAvailable() >= bytes)
        return true;
    const QString pattern = QStringLiteral("#,##0");
    const qint64 free = storage.bytesAvailable();
    platform::MsgBox(
        QStringLiteral("The database %1 would need %2 bytes (%3 %4 of %5 bytes), but only %6 free on its drive. No "
                       "file was created.")
            .arg(path, platform::Format(double(bytes), pattern), platform::Format(double(records), pattern),
                records == 1 ? QStringLiteral("record") : QStringLiteral("records"),
                platform::Format(double(recordfiles::Apd_Record_Length), pattern),
                platform::Format(double(free), pattern)
                    + (free == 1 ? QStringLiteral(" byte is") : QStringLiteral(" bytes are"))),
        platform::vbCritical, QStringLiteral("Not enough space on drive"));
    return false;
}

} // namespace

bool noRunInProgress(const QString& what, const QString& again)
{
    // "A database" and "it" become "A database cannot be created" and "Create it".
    return forms::noRunInProgress(
        nullptr, what + QStringLiteral(" cannot be created"), QStringLiteral("Create ") + again);
}

bool Create_Blank_Database_Records(std::int32_t DefaultCount, std::int64_t RecordsToFill)
{
    if (!noRunInProgress(QStringLiteral("A database"), QStringLiteral("it")))
        return false;
    // One run at a time: the writing lets window events through.
    forms::LongRun run(nullptr);
    // The run is begun before the question and lasts until the function returns, so it covers the
    // dialogs as well as the writing.
    if (!run.began())
        return false;
    auto& c = recordfiles::Current;
    std::int32_t count = 0;
    for (;;) {
        // Fractions are rounded half to even before the range test: 2.5 gives 2, and 0.5 gives 0,
        // which ends the command like a cancel. Negative numbers and those above 99999 bring the
        // question back.
        const double answer = platform::roundHalfEven(
            platform::Val(platform::InputBox(QStringLiteral("Enter how many blank records you wish to create:"),
                QStringLiteral("Number of records"), QString::number(DefaultCount))));
        if (answer == 0)
            return false;
        if (answer >= 1 && answer <= Max_Database_Records) {
            count = std::int32_t(answer);
            break;
        }
    }

    // The dialog overwrites path, folder and name on success, so they are copied first; a cancel
    // leaves them alone and needs no restoring.
    const recordfiles::CurrentDatabase before = c;
    if (!GetAPDFileFilename(1, false))
        return false;
    // The file holds the blank records and any written past them: checked before a byte
    // is written.
    const std::int64_t records = std::max<std::int64_t>(count, RecordsToFill);
    // The larger count decides: 10 blank records with 250 to fill need 250 * 9349 = 2,337,250
    // bytes.
    if (!roomOnDrive(c.Database_Path, records, records * recordfiles::Apd_Record_Length)) {
        c.Database_Path = before.Database_Path;
        c.Database_Folder = before.Database_Folder;
        c.Database_FileName = before.Database_FileName;
        return false;
    }

    // The records go to a temporary file that replaces any earlier file of that name only
    // once it is complete.
    QString error;
    {
        // The inner block ends the hourglass and the writer before a failure message is shown.
        WaitCursor hourglass;
        run.showProgress(forms::RunProgress::Plain);
        platform::WholeFileWriter file(c.Database_Path);
        if (!file.open())
            error = file.errorText();
        const QByteArray blank(recordfiles::Apd_Record_Length, '\0');
        // Starting at -1 makes the first record report even at 0 percent. With 250 records,
        // records 1 and 2 give 0 and record 3 gives 300 / 250 = 1, the next report.
        std::int64_t shown = -1;
        for (std::int32_t i = 1; i <= count && error.isEmpty(); ++i) {
            // The bar moves in whole percents: tell it only when it does.
            const std::int64_t percent = std::int64_t(i) * 100 / count;
            if (percent != shown) {
                run.tell(i, count);
                shown = percent;
            }
            run.step();
            if (!file.write(blank))
                error = file.errorText();
        }
        // After a failed write the commit is skipped, so an earlier file of that name stays.
        if (error.isEmpty() && !file.commit())
            error = file.errorText();
        run.closeProgress();
    }
    if (!error.isEmpty()) {
        const QString path = c.Database_Path;
        c.Database_Path = before.Database_Path;
        c.Database_Folder = before.Database_Folder;
        c.Database_FileName = before.Database_FileName;
        platform::MsgBox(QStringLiteral("The database file %1 could not be written (%2). No file was created or "
                                        "changed.")
                             .arg(path, error),
            platform::vbExclamation, QStringLiteral("Database not created"));
        return false;
    }
    // These files may still belong to the database chosen before; the count then comes from the
    // new file.
    recordfiles::Close_Database_Files();
    c.Database_Record_Count = recordfiles::recordCountOfFile(c.Database_Path);
    return true;
}

} // namespace database
