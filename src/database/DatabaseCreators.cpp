#include "database/DatabaseCreators.h"

#include "chartdata/ChartDataState.h"
#include "chartdata/TransferWindows.h"
#include "core/AppState.h"
#include "database/DatabaseCommands.h"
#include "database/DatabaseDialogs.h"
#include "database/DatabaseState.h"
#include "platform/BinaryFile.h"
#include "platform/Format.h"
#include "platform/PickedFiles.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/WaitCursor.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace database {

namespace {

// The record the failure message names.
struct NamedRecord {
    QString id, name, birth;
};

void showReadFailure(const NamedRecord& good, const NamedRecord& bad)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString text = QStringLiteral("Your data file has errors, so I cannot continue.") + crlf + crlf
        + QStringLiteral("The last good record was:") + crlf + QStringLiteral("ID = ") + good.id + crlf
        + QStringLiteral("Name = ") + good.name + crlf + QStringLiteral("Birthdate = ") + good.birth + crlf + crlf
        + QStringLiteral("The current bad record is:") + crlf + QStringLiteral("ID = ") + bad.id + crlf
        + QStringLiteral("Name = ") + bad.name + crlf + QStringLiteral("Birthdate = ") + bad.birth + crlf + crlf;
    platform::MsgBox(
        text, platform::vbCritical | platform::vbOKOnly, QStringLiteral("Error in reading specified data file"));
}

// Adds the characters of `text` that the database does not keep to `lost`, each once.
void addLostCharacters(const QString& text, QStringList& lost)
{
    for (const QString& c : platform::charactersNotKept(text))
        if (!lost.contains(c))
            lost << c;
}

// The fill pass: the export's records written as records 1, 2, ... of file 34, each
// character they do not keep as "?". Returns those characters of the records written.
QStringList fillDatabase(recordfiles::ExportKind kind, platform::OutsideTextFile& file, const QString& exportPath)
{
    platform::RecordFile& out = recordfiles::Second_Database_File();
    try {
        out.close();
        out.open(recordfiles::Current.Database_Path, recordfiles::Apd_Record_Length);
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(QStringLiteral("The new database %1 could not be opened (%2).")
                             .arg(recordfiles::Current.Database_Path, e.description()),
            platform::vbExclamation, QStringLiteral("Database not filled"));
        return {};
    }
    // The export read again from its start; a read that fails (the file gone or changed
    // since the count) ends the pass as the end of the file does, with a message.
    const auto unread = [&exportPath](const platform::RuntimeError& e) {
        platform::MsgBox(QStringLiteral("The export %1 could not be read to its end (%2). The records read before "
                                        "are in the database.")
                             .arg(QDir::toNativeSeparators(exportPath), e.description()),
            platform::vbExclamation, QStringLiteral("Database not filled"));
    };
    try {
        file.rewind();
    } catch (const platform::RuntimeError& e) {
        unread(e);
        return {};
    }
    recordfiles::ExportReader reader(file, kind);
    const auto read = [&](QStringList& fields) {
        try {
            return reader.next(fields);
        } catch (const platform::RuntimeError& e) {
            unread(e);
            return recordfiles::ExportReader::Result::End;
        }
    };
    QStringList lost; // the characters of the records written that they do not keep
    QStringList fields;
    // A header that cannot be read ends the pass: the loop would read the file on from
    // wherever the failed read left it, and say so a second time.
    if (recordfiles::exportHasHeader(kind) && read(fields) == recordfiles::ExportReader::Result::End)
        return lost;
    NamedRecord good;
    recordfiles::ApdRecord record;
    for (std::int32_t n = 1;; ++n) {
        const recordfiles::ExportReader::Result result = read(fields);
        if (result == recordfiles::ExportReader::Result::End)
            break;
        const QString asRead = fields.join(u'\n');
        for (QString& f : fields)
            f = platform::keptCharacters(f);
        const NamedRecord current { QString::number(n), recordfiles::exportRecordName(kind, fields),
            recordfiles::exportBirthField(kind, fields) };
        if (result == recordfiles::ExportReader::Result::Incomplete
            || !recordfiles::buildExportRecord(kind, fields, n, record)) {
            showReadFailure(good, current);
            break;
        }
        QString error;
        if (!recordfiles::writeRecordAt(out, n, record, &error)) {
            platform::MsgBox(
                QStringLiteral("Record %1 could not be written to %2 (%3). The records before it are in the "
                               "database.")
                    .arg(n)
                    .arg(recordfiles::Current.Database_Path, error),
                platform::vbExclamation, QStringLiteral("Database not filled"));
            break;
        }
        good = current;
        addLostCharacters(asRead, lost);
    }
    return lost;
}

// One message for the characters the database could not keep.
void tellCharactersLost(const QStringList& lost)
{
    if (lost.isEmpty())
        return;
    platform::MsgBox(QStringLiteral("The database keeps its texts in single bytes, which cannot hold these characters "
                                    "of the export; they were written as \"?\":\r\n")
            + platform::characterListText(lost),
        platform::vbExclamation, QStringLiteral("Characters not kept"));
}

} // namespace

void Create_Database_From_Export(recordfiles::ExportKind kind)
{
    // The new database is written by a run of its own: during another run, said before
    // the export is asked for.
    if (!noRunInProgress(QStringLiteral("A database"), QStringLiteral("it")))
        return;
    // 1., 2. The export; one that cannot be read (a folder, a pipe, a device ...) is named
    // with the reason by the dialog and ends the run, as a missing one does without a word.
    // It is read piece by piece in each pass, never whole (its encoding found first: UTF-8
    // when the export is, what spreadsheets write today, else Windows-1252), and no further
    // than Max_Export_File_Bytes, however large the file system says it is.
    const std::optional<QString> chosen = kind == recordfiles::ExportKind::FirstTradeDates
        ? GetTXTFileFilename(0, recordfiles::Max_Export_File_Bytes)
        : chartdata::GetCSVFileFilename(0, recordfiles::Max_Export_File_Bytes);
    if (!chosen)
        return;
    const QString exportPath = *chosen;
    if (!QFileInfo::exists(exportPath))
        return;
    std::optional<platform::OutsideTextFile> file;
    // 3. Counting pass: whole records only (one cut short at the end is named by the fill).
    // An export of more records than a database is made with is refused before the
    // question: the records past the blank ones would all be written. An export that
    // cannot be read after all (changed since it was picked) is named with the reason
    // before any file is made.
    std::int32_t count = 0;
    try {
        file.emplace(exportPath, 1024 * 1024, recordfiles::Max_Export_File_Bytes);
        count = recordfiles::countExportRecords(*file, kind);
    } catch (const platform::RuntimeError& e) {
        platform::tellFileNotRead(exportPath, e);
        return;
    }
    if (count > Max_Database_Records) {
        const QString pattern = QStringLiteral("#,##0");
        platform::MsgBox(QStringLiteral("The file %1 holds %2 records, but a database holds at most %3. No "
                                        "database was created.")
                             .arg(exportPath, platform::Format(double(count), pattern),
                                 platform::Format(double(Max_Database_Records), pattern)),
            platform::vbExclamation, QStringLiteral("Too many records"));
        return;
    }
    // 4. The new file of blank records; a cancel leaves the open database as it was. The
    // data records may outnumber the blank ones: the drive must hold them all.
    if (!Create_Blank_Database_Records(count, count))
        return;
    // 5., 6. Fill pass.
    QStringList lost;
    {
        platform::ui::WaitCursor busy;
        lost = fillDatabase(kind, *file, exportPath);
    }
    tellCharactersLost(lost);
    // 7. The new database in the personal window.
    recordfiles::Close_Database_Files();
    if (recordfiles::Test_Open_File(recordfiles::Current.Database_Path))
        mnuViewPersonalInfo_Click();
}

void mnuCreateFTDDatabase_Click()
{
    Create_Database_From_Export(recordfiles::ExportKind::FirstTradeDates);
}
void mnuCreateBBPitchersDatabase_Click()
{
    Create_Database_From_Export(recordfiles::ExportKind::BaseballPitchers);
}
void mnuCreateMLBPlayersDatabase_Click()
{
    Create_Database_From_Export(recordfiles::ExportKind::MLBPlayers);
}
void mnuCreateNBAPlayersDatabase_Click()
{
    Create_Database_From_Export(recordfiles::ExportKind::NBAPlayers);
}
void mnuCreateNFLPlayersDatabase_Click()
{
    Create_Database_From_Export(recordfiles::ExportKind::NFLPlayers);
}
void mnuCreateNHLPlayersDatabase_Click()
{
    Create_Database_From_Export(recordfiles::ExportKind::NHLPlayers);
}

} // namespace database
