#pragma once
// The synchronization runs and their files: choosing the synch planet file, turning the
// "Synch planets selected" pane into the point lists, the one-day run (one search per
// chosen file, then the rating), the day-by-day run over a range of months (one .sbd file
// per month) and the saves of the result panes. Each works on the window's texts through
// SynchPanes; the file dialogs are the main window's shared dialog.
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {
struct CommonDialog;
}

namespace synch {

class SynchPanes;

// The open dialog for synch planet files ("Load synchronization file data"): asks for
// Synch_Files_Wanted files into Synch_File_List (entries from 1) and makes the first
// OutputNameFile_SynchOpt; false when the user cancelled (OutputNameFile_SynchOpt then
// unchanged, Synch_File_Count 0), and false after a message when a file cannot be read
// (missing, no ordinary file, larger than Max_Synch_File_Bytes), the files chosen before
// then staying in use.
bool Get_Synch_File_Names();
// Get_Synch_File_Names for one file (Synch_Files_Wanted = 1).
bool askOneSynchFile();

// False for a synch planet file larger than Max_Synch_File_Bytes (one chosen before that
// has grown since): it is read as a file that is not there.
bool synchFileWithinLimit(const QString& path);

// The pane "Synch planets selected" as the runs fill it: a synch planet file loaded as
// plain text (left as it is when the file cannot be read). Reading ends once both point
// lists have met an entry past the Max_Synch_Entries they take.
void loadSelectionPane(SynchPanes& panes, const QString& path);

// Writes the selection pane to temp2g.txt in the program folder and takes from its lines
// the entries holding "-n" or "-t" (Synch_Planet_List) and those holding "-n"
// (Synch_Natal_Planet_List), at most Max_Synch_Entries each; the caption names the file.
void Load_Synch_Planet_Lists(SynchPanes& panes);

// The lines of the ticked boxes of the planet-list window, natal boxes first: the box
// caption in lower case without an extra-body prefix, trimmed, then "-n" or "-t", each
// ended by CR LF. captions and ticked hold the 2 x Num_Points boxes in index order.
QString synchPlanetListText(const QStringList& captions, const QList<bool>& ticked);
// That text, from the planet-list window Syn_Opt, into the selection pane (the lists are
// left as Syn_Opt's Apply made them). Elsewhere called List_Synch_Form_Selection.
void Build_Synch_Planet_List(SynchPanes& panes);

// Refills the selection pane with every chosen file: its name, then its lines (or, with
// Synch_From_Form set, "from Select Synch Planets form" and the window's selection).
void DisplayAllSynchFilesSelected(SynchPanes& panes);

// "Load Synch File": choose a synch planet file and load it into the pane and the lists.
void cmdLoadSynchFiles_Click(SynchPanes& panes);

// "Calc Synch": the one-day run for the charts now computed. False when no synch file is
// named or the named one is gone (the message has been shown; nothing ran).
bool cmdCalcSynchOneDay_Click(SynchPanes& panes);

// "Calc Synch - x days": asks for the day file name, then runs Calc_Synch_For_Days.
void cmdCalcSynchForDays_Click(SynchPanes& panes);
// The day-by-day run over the window's month range into Synch_Day_File_Name: one
// computation and one-day run per day, one .sbd file per calendar month. Leaves the
// transit date at the last day computed.
void Calc_Synch_For_Days(SynchPanes& panes);

// The "Synchronization Files Used" block of a day file.
QString Print_Synch_Files_Used();

// The save dialogs of the day-by-day and one-day files: the chosen path, also put into
// Synch_Day_File_Name or Synch_One_Day_File_Name; nothing when cancelled.
std::optional<QString> Get_SBD_File_Name();
std::optional<QString> Get_S1D_File_Name();

// "Save Synch Results", "Save Natal Results", "Save Transit Results": the pane's text and
// a line end into the chosen file; a cancelled dialog writes nothing.
void cmdSaveSynch_Click(SynchPanes& panes);
void cmdSaveNatal_Click(SynchPanes& panes);
void cmdSaveTransits_Click(SynchPanes& panes);

// The file name the save dialogs propose: InputD's natal name, then its transit name
// unless the transit chart is named "now" (any letter case), then the extension.
QString proposedResultName(const QString& extension);

} // namespace synch
