#include "database/SearchFileExport.h"

#include "chartdata/ChartFile.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFileFormat.h"
#include "core/AppState.h"
#include "database/DatabaseDialogs.h"
#include "database/DatabaseState.h"
#include "database/LessonFiles.h"
#include "database/RecordFill.h"
#include "database/display_personal.h"
#include "forms/Forms.h"
#include "forms/LongRun.h"
#include "interpstore/Scrambler.h"
#include "interpstore/StoreState.h"
#include "platform/Conversions.h"
#include "platform/Format.h"
#include "platform/GeneralHelpers.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/WaitCursor.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordReader.h"
#include "recordfiles/RecordText.h"

#include <QStringList>
#include <optional>

namespace database {

namespace {

// At most 20 lines of a list for a message, then how many more there are.
QString shortList(const QStringList& lines)
{
    constexpr qsizetype shown = 20;
    QString text = lines.mid(0, shown).join(u'\n');
    if (lines.size() > shown)
        text += QStringLiteral("\n... and %1 more").arg(lines.size() - shown);
    return text;
}

// Where a record's name and birth date come from.
enum class Source { Record, PersonalWindow };

// Writes the search files of the records of `database` into DBase_Lessons_Folder, reading
// them through a reader of its own: the file as it stood when the export began, whatever
// database the windows load meanwhile. (The path is a copy: the windows' path changes with
// what they load.)
void runExport(Source source, forms::LongRun& run, const QString database)
{
    QString error;
    const std::optional<recordfiles::RecordReader> reader = recordfiles::RecordReader::open(database, &error);
    if (!reader) {
        platform::MsgBox(QStringLiteral("The database %1 could not be read (%2). No search files were written.")
                             .arg(database, error),
            platform::vbExclamation, QStringLiteral("Search files"));
        return;
    }
    platform::ui::WaitCursor hourglass;
    run.showProgress(forms::RunProgress::WithCancel);

    const QString databaseName = platform::Split_Path(database).name;
    const QString folder = Choices.DBase_Lessons_Folder;
    chartdata::InputD* input = chartdata::inputD();
    QStringList noDate, notWritten;
    // As the database is counted when it is opened: a last record of at least half its
    // length counts, its missing bytes read as zeros.
    const std::int32_t count = recordfiles::recordCountOfLength(reader->length());
    recordfiles::ApdRecord record;
    for (std::int32_t i = 1; i <= count; ++i) {
        run.tell(
            i, count, QStringLiteral("Processing record %1 out of ") + platform::counted(count, u"record", u"records"));
        run.step();
        reader->read(i, record);

        QString name, dateText;
        if (source == Source::Record) {
            name = record.PrimaryName.trimmed();
            dateText = recordfiles::dateOrEmpty(record.ChartData[0].BirthDate.value());
        } else {
            // As the personal window shows the record, which follows the export while it
            // shows the export's database.
            name = platform::trimBlanks(record.PrimaryName.trimmed());
            dateText = recordfiles::generalDateText(record.ChartData[0].BirthDate.value());
            display_personal* personal = forms::loadedForm<display_personal>();
            if (personal && recordfiles::sameFile(recordfiles::Current.Database_Path, database))
                personal->txtRecordNumber->setText(QString::number(i));
        }
        const auto date = recordfiles::typedDate(dateText);
        if (!date) {
            // No chart without a birth date: the record is named at the end.
            noDate << QStringLiteral("%1 (record %2)").arg(name).arg(i);
        } else {
            input->txtName->setText(name);
            input->txtMonth->setText(QString::number(date->date().month()));
            input->txtDay->setText(QString::number(date->date().day()));
            input->txtYear->setText(QString::number(date->date().year()));
            QString plain;
            // The chart-entry fields are the same for every record: a refusal (already
            // reported) would repeat for each one.
            if (!searchFilePlainText(databaseName, plain))
                break;
            const QString fileName = searchFileName(input->txtName->text(), i);
            QString error;
            if (!platform::writeFileWhole(
                    folder + QLatin1Char('/') + fileName, platform::toSingleByte(scrambledSearchFile(plain)), &error))
                notWritten << QStringLiteral("%1 (%2)").arg(fileName, error);
        }
        if (run.step()) {
            run.sayStopped();
            break;
        }
    }
    run.closeProgress();
    if (!noDate.isEmpty() || !notWritten.isEmpty()) {
        QString text;
        if (!noDate.isEmpty())
            text += QStringLiteral("These records have no birth date and got no search file:\n") + shortList(noDate);
        if (!notWritten.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral("\n\n"))
                + QStringLiteral("These search files could not be written:\n") + shortList(notWritten);
        platform::MsgBox(text, platform::vbExclamation, QStringLiteral("Search files"));
    }
}

// The steps both runs share after the database: the lesson number, the folder, the run.
// The run lets window events through; a second start meanwhile is refused (the caller
// asked noRunInProgress before its first dialog).
void askAndRun(Source source)
{
    forms::LongRun run(source == Source::PersonalWindow ? forms::loadedForm<display_personal>() : nullptr);
    if (!run.began())
        return;
    if (!askLessonNumber(QStringLiteral("Enter the number of the dbase/lesson you wish to create: ")))
        return;
    if (!Get_Search_Files_Folder())
        return;
    runExport(source, run, recordfiles::Current.Database_Path);
}

bool searchFilesMayBeMade()
{
    return noRunInProgress(QStringLiteral("Search files"), QStringLiteral("them"));
}

} // namespace

bool askLessonNumber(const QString& prompt)
{
    for (;;) {
        const double answer = platform::roundHalfEven(platform::Val(
            platform::InputBox(prompt, QStringLiteral("Enter dbase/lesson number"), QStringLiteral("1"))));
        if (answer == 0)
            return false;
        if (answer >= 1 && answer <= 24) {
            interpstore::Scrambler.Scrambler_Alphabet_Index = std::int16_t(answer);
            return true;
        }
    }
}

bool searchFilePlainText(const QString& databaseFileName, QString& text)
{
    platform::TextWriter out;
    if (!chartdata::Write_OPT_File(out))
        return false;
    out.line(QString(10, QLatin1Char('*')));
    out.line(databaseFileName);
    out.line(QString(10, QLatin1Char('+')));
    text = out.content();
    return true;
}

QString scrambledSearchFile(const QString& plain)
{
    interpstore::Make_Random_Encryption_Seed();
    const QString& seed = interpstore::Scrambler.Scrambler_Seed;
    return seed + QStringLiteral("\r\n") + interpstore::Encrypt_Decrypt_Text(plain, seed, 0) + QStringLiteral("\r\n");
}

void mnuVeskOracleCreateVeskianSearchFiles_Click()
{
    if (!searchFilesMayBeMade())
        return;
    if (!GetAPDFileFilename(0, false))
        return;
    if (!recordfiles::openCurrentDatabase())
        return;
    // Record windows open on the former database now show the chosen one.
    Refresh_Record_Windows();
    askAndRun(Source::Record);
}

void Batch_Create_DB_Files_From_Personal_Window()
{
    if (!searchFilesMayBeMade())
        return;
    askAndRun(Source::PersonalWindow);
}

QString searchFileName(const QString& chartName, std::int32_t n)
{
    return chartfiles::safeFileName(
        chartName + QLatin1Char('_') + QString::number(n) + QLatin1Char('.') + lessonFileExtension());
}

} // namespace database
