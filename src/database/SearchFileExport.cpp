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
#include "platform/GeneralHelpers.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/WaitCursor.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordText.h"

#include <QStringList>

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

// Writes the search files of records 1 to Database_Record_Count into DBase_Lessons_Folder.
void runExport(Source source, forms::LongRun& run)
{
    auto& c = recordfiles::Current;
    platform::ui::WaitCursor hourglass;
    run.showProgress(forms::RunProgress::WithCancel);

    const QString databaseName = platform::Split_Path(c.Database_Path).name;
    const QString folder = Choices.DBase_Lessons_Folder;
    chartdata::InputD* input = chartdata::inputD();
    QStringList noDate, notWritten;
    const std::int32_t count = c.Database_Record_Count;
    for (std::int32_t i = 1; i <= count; ++i) {
        run.tell(i, count, QStringLiteral("Processing record %1 out of %2 records"));
        run.step();
        recordfiles::Get_Database_Record(i);

        QString name, dateText;
        if (source == Source::Record) {
            name = c.Database_Record.PrimaryName.trimmed();
            dateText = recordfiles::dateOrEmpty(c.Database_Record.ChartData[0].BirthDate.value());
        } else {
            display_personal* personal = forms::form<display_personal>();
            personal->txtRecordNumber->setText(QString::number(i));
            name = platform::trimBlanks(personal->txtPrimaryName->text());
            dateText = personal->txtBirthDate->text();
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
// The run lets window events through: a second start meanwhile does nothing.
void askAndRun(Source source)
{
    forms::LongRun run(source == Source::PersonalWindow ? forms::loadedForm<display_personal>() : nullptr);
    if (!run.began())
        return;
    if (!askLessonNumber(QStringLiteral("Enter the number of the dbase/lesson you wish to create: ")))
        return;
    if (!Get_Search_Files_Folder())
        return;
    runExport(source, run);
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
    askAndRun(Source::PersonalWindow);
}

QString searchFileName(const QString& chartName, std::int32_t n)
{
    return chartfiles::safeFileName(
        chartName + QLatin1Char('_') + QString::number(n) + QLatin1Char('.') + lessonFileExtension());
}

} // namespace database
