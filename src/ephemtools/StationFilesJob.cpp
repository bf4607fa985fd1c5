#include "ephemtools/StationFilesJob.h"

#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "dayfiles/DayFiles.h"
#include "engine/EngineState.h"
#include "ephemtoolscalc/CalcStationFiles.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "forms/FileDialogs.h"
#include "forms/LongRun.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "platform/ui/WaitCursor.h"

#include <QFileInfo>

namespace ephemtools {

bool Get_Station_ASCII_Filename()
{
    auto& s = ephemtoolscalc::StationFiles;
    // The chosen file names the body whose four text day files are read (each checked as
    // it is read); it is checked itself first.
    return forms::askFileName(
        { .kind = platform::DialogKind::Open,
            .title = QStringLiteral("Select ASCII ephem file to use"),
            .defaultExt = QStringLiteral("eph"),
            .initDir = !s.Station_Input_Folder.isEmpty() ? s.Station_Input_Folder
                                                         : platform::programFile(QStringLiteral("ephems/loadephems")),
            .filter = QStringLiteral("ASCII Ephemeris Files (*1900l.eph) | *1900l.eph"),
            .path = &s.Station_Input_File,
            .folder = &s.Station_Input_Folder,
            .reads = dayfiles::Max_Ascii_Ephem_File_Bytes })
        .has_value();
}

bool Get_Station_Output_Folder()
{
    auto& s = ephemtoolscalc::StationFiles;
    // Only the folder of the accepted name is used.
    return forms::askFileName(
        { .kind = platform::DialogKind::Save,
            .title = QStringLiteral("Select directory for output files"),
            .defaultExt = QStringLiteral("stt"),
            .initDir = !s.Station_Output_Folder.isEmpty() ? s.Station_Output_Folder
                                                          : platform::programFile(QStringLiteral("PlanetaryStation")),
            .fileName = QStringLiteral("autoname"),
            .filter = QStringLiteral("Planetary Station Data Files (*.stt) | *.stt"),
            .folder = &s.Station_Output_Folder })
        .has_value();
}

void Create_Station_Files()
{
    // One run at a time (during another, said before anything is asked); its dialogs and
    // messages open over the main window.
    if (!forms::noRunInProgress(
            nullptr, QStringLiteral("Planetary station files cannot be generated"), QStringLiteral("Generate them")))
        return;
    forms::LongRun run(nullptr);
    if (!run.began())
        return;
    auto& s = ephemtoolscalc::StationFiles;
    if (!Get_Station_ASCII_Filename() || !Get_Station_Output_Folder())
        return;
    if (!QFileInfo(s.Station_Input_File).isFile())
        return;
    s.Station_File_Name = QFileInfo(s.Station_Input_File).fileName();
    const qsizetype at = s.Station_File_Name.indexOf(QStringLiteral("1900"));
    if (at < 0)
        return;
    s.Station_Body_Name = s.Station_File_Name.left(at).toLower();

    platform::ui::WaitCursor hourglass;
    run.showProgress(forms::RunProgress::None);
    ephemtoolscalc::Station.Unconfirmed_Turn_Shown = false;
    // The stations' dates are the date conversions of the job: the last becomes the last
    // date conversion (the ephemeris table window shows it).
    s.Station_Date_Text.clear();
    QStringList notes;
    for (const char* c : { "l", "d", "h", "lat" }) {
        const QString code = QLatin1String(c);
        const QString path = ephemtoolscalc::quantityFile(s.Station_Input_Folder, s.Station_Body_Name, code);
        if (path.isEmpty())
            continue; // a missing quantity file is skipped
        std::vector<float> values = ephemtoolscalc::readQuantityFile(path, dayfiles::Series_1900.days, notes);
        if (values.empty())
            continue;
        ephemtoolscalc::Station.Station_Day_Values = std::move(values);
        QString why;
        if (!ephemtoolscalc::Write_Station_File(code, &why))
            notes << s.Station_Body_Name + QStringLiteral("1900") + code + QStringLiteral(".stt: ") + why;
    }
    ephemtoolscalc::Station.Station_Day_Values.clear();
    if (!s.Station_Date_Text.isEmpty())
        chartdata::session().Current.LastDate.Date_Text = s.Station_Date_Text;
    if (!notes.isEmpty())
        platform::MsgBox(notes.join(QStringLiteral("\r\n")), platform::vbExclamation,
            QStringLiteral("Generate planetary station info"));
}

} // namespace ephemtools
