/*
 * Names lesson files and asks the user where to load or save them. GetDBLessonsFileFilename and
 * Get_Search_Files_Folder each work out a starting place and a proposed name, then hand over to
 * askLessonFile, which fills in what the dialogs share. The dialog's results go into shared
 * settings, so the next call starts from the last choice. The extension is read afresh on each
 * call and follows the lesson number of that moment.
 */
#include "database/LessonFiles.h"

#include "chartdata/CurrentChart.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFileFormat.h"
#include "core/AppState.h"
#include "database/DatabaseDialogs.h"
#include "database/DatabaseState.h"
#include "engine/EngineState.h"
#include "forms/FileDialogs.h"
#include "interpstore/NotesFile.h"
#include "interpstore/StoreState.h"
#include "platform/GeneralHelpers.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/TextBox.h"

namespace database {

namespace {

// A lesson dialog: extension and filter of the lesson number in hand. A lesson file to load
// is checked first: an ordinary file no larger than a notes file.
std::optional<QString> askLessonFile(platform::DialogKind kind, const QString& filterName, const QString& initDir,
    const QString& proposed, const QString& title, QString* path)
{
    const QString e = lessonFileExtension();
    // A null path means the caller wants only the folder kept. The size limit is set for Open
    // alone, since a file to be saved need not exist yet.
    return forms::askFileName({ .kind = kind,
        .title = title,
        .defaultExt = e,
        .initDir = initDir,
        .fileName = proposed,
        .filter = QStringLiteral("%1 (*.%2) | *.%2").arg(filterName, e),
        .path = path,
        .folder = &Choices.DBase_Lessons_Folder,
        .reads = kind == platform::DialogKind::Open ? std::optional<qint64>(interpstore::Max_Notes_File_Bytes)
                                                    : std::nullopt });
}

QString researchFolder()
{
    return platform::programFile(QStringLiteral("research"));
}

} // namespace

QString lessonFileExtension()
{
    // Pads the number to two digits, so 7 gives "x07" and 12 gives "x12".
    return QStringLiteral("x%1").arg(int(interpstore::Scrambler.Scrambler_Alphabet_Index), 2, 10, QLatin1Char('0'));
}

std::optional<QString> GetDBLessonsFileFilename(std::int16_t SaveMode)
{
    const QString e = lessonFileExtension();
    const QString last = core::Settings.OutputNameFileDBASE_LESSONS;
    const bool save = SaveMode != 0;
    QString proposed;
    if (save) {
        const chartdata::InputD* input = chartdata::inputD();
        const QString name = input->txtName->text();
        // With natal name "A" and transit name "B" in lesson 7, the proposal is "A_B.x07"; when
        // the transit is "now", it is "A.x07".
        const QString base = chartdata::session().Current.ChartRun.Transit_Chart_Name.toLower() == u"now"
            ? name
            : name + QLatin1Char('_') + input->txtDiurnalName->text();
        // A chart name may hold "/" or ":"; the proposal stays a plain name in the folder.
        proposed = chartfiles::safeFileName(base + QLatin1Char('.') + e);
    } else if (last.right(3).toLower() == e) {
        // The last file is proposed only if its ending fits the current lesson: "a.x07" is offered
        // in lesson 7, but in lesson 8 the name stays empty.
        proposed = platform::Split_Path(last).name;
    }
    return askLessonFile(save ? platform::DialogKind::Save : platform::DialogKind::Open,
        QStringLiteral("Research Notes Files"), last.isEmpty() ? researchFolder() : last, proposed,
        save ? QStringLiteral("Save dbase/lessons file") : QStringLiteral("Load dbase/lessons file"),
        &core::Settings.OutputNameFileDBASE_LESSONS);
}

bool Get_Search_Files_Folder()
{
    const QString e = lessonFileExtension();
    const QString folder = Choices.DBase_Lessons_Folder;
    // Only the folder of the accepted name is kept.
    return askLessonFile(platform::DialogKind::Save, QStringLiteral("DBase/Lessons Files"),
        folder.isEmpty() ? researchFolder() : folder, QStringLiteral("auto-name.") + e,
        QStringLiteral("Select directory to save Veskian Search files"), nullptr)
        .has_value();
}

} // namespace database
