#include "database/DatabaseCommands.h"

#include "core/AppState.h"
#include "database/DatabaseDialogs.h"
#include "database/DatabaseState.h"
#include "database/NameSearch.h"
#include "database/RecordBrowsers.h"
#include "database/RecordFill.h"
#include "database/display_personal.h"
#include "forms/Forms.h"
#include "platform/UiServices.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"

namespace database {

namespace {

// The Open dialog of the opening commands, then the opening itself. False when the
// dialog was cancelled or the file cannot be opened.
bool chooseAndOpen(bool ask)
{
    if (ask && !GetAPDFileFilename(0, false))
        return false;
    return openDatabaseForWindows();
}

} // namespace

bool openDatabaseForWindows()
{
    if (!recordfiles::openCurrentDatabase()) {
        platform::MsgBox(QStringLiteral("The database file %1 could not be opened for reading and writing. The "
                                        "database that was open stays open.")
                             .arg(recordfiles::Current.Database_Path),
            platform::vbExclamation, QStringLiteral("Database not opened"));
        return false;
    }
    Refresh_Record_Windows();
    return true;
}

void mnuFileOpenDB_Click()
{
    chooseAndOpen(true);
}

void mnuAdvancedDatabase_Athletes_Click()
{
    if (!chooseAndOpen(true))
        return;
    forms::unloadForm<FTD_db_display_form>();
    forms::openForm<Athletes_db_display_form>();
}

void mnuAdvancedDatabase_FTD_Click()
{
    if (!chooseAndOpen(true))
        return;
    forms::unloadForm<Athletes_db_display_form>();
    forms::openForm<FTD_db_display_form>();
}

void mnuViewPersonalInfo_Click()
{
    if (!chooseAndOpen(recordfiles::Current.Database_Path.isEmpty()))
        return;
    Unload_Names();
    forms::unloadForm<display_personal>();
    forms::openForm<display_personal>();
}

void mnuMakeMasterDatabaseFile_Click()
{
    // The new file becomes the open database, so no window is left on a closed file.
    if (Create_Blank_Database_Records(15000))
        openDatabaseForWindows();
}

void Unload_display_personal()
{
    forms::unloadForm<display_personal>();
}

void resetDatabaseRunState()
{
    recordfiles::Close_Database_Files();
    recordfiles::Current = {};
    Choices = {};
    WindowFlags = {};
    HandOff = {};
}

} // namespace database
