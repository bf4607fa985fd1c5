#pragma once
// The main window's database commands: load a database, load one into the athletes' or
// first-trade-date browser, view the personal record window, make a master file of blank
// records; and the unload of the record windows at exit.
namespace database {

void mnuFileOpenDB_Click();
void mnuAdvancedDatabase_Athletes_Click();
void mnuAdvancedDatabase_FTD_Click();
void mnuViewPersonalInfo_Click();
void mnuMakeMasterDatabaseFile_Click();

// Opens Database_Path as the open database (file 33) and refreshes the open record
// windows. False, after a message, when the file cannot be opened (nothing changes then).
bool openDatabaseForWindows();

// Unloads the personal record window (and with it every other record window).
void Unload_display_personal();

// Start-up: no database open, every record window closed, the choices forgotten.
void resetDatabaseRunState();

} // namespace database
