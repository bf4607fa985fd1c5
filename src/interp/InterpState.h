#pragma once
// Shared state of the interpretations, reports and text windows, one struct per lifetime,
// each an inline variable; `X = {}` resets it.
//
// The interpretation store, the scramblers and the symbol file readers (library
// interpstore, Qt Core only) keep theirs in interpstore/StoreState.h:
// interpstore::InterpStore (Interp_Maps, Interp_File_Number, Lookup_Message_Shown),
// interpstore::Scrambler (Scrambler_Alphabet_Index, Scrambler_Seed), interpstore::Symbolism
// and interpstore::Symbols.
//
// What the callers of the interpretation texts use (interpstore/InterpFiles.h,
// interpstore/StringMap.h, interpstore/Scrambler.h):
// - Every lookup: key = Interp_Key(first point, aspect part, second point) (the first
//   point is the second chart's in a transit x natal pair; the aspect part is the
//   longitude angle text "000".."180", or "011" / "-011" for the parallels, from
//   core::Tables.Aspect_Name_Codes or Interp_Aspect_Part for a grid cell); path =
//   Interp_Data_File(set) with Geo_Long_Set 4, Geo_Decl_Set 5, Helio_Long_Set 6,
//   Helio_Lat_Set 7 for the chosen kind (core::Run.Interp_File_Choice); when
//   platform::FileExists(path): Open_Interp_File(path), then
//   InterpStore.Interp_Maps[0]->Interpretation_Decrypt(key, 0) (plain text: heading, CR LF,
//   body) or Interpretation_Decrypt_RTF (rich text: line breaks as RTF_NewLine), then
//   Close_Interp_File(). A longitude key of other than 10 characters is not looked up.
// - A run of lookups (a grid click, a report) sets InterpStore.Lookup_Message_Shown =
//   false as it starts, so a damaged file is reported once per run, not once per text.
// - The reports (rich text): Convert_CRLF_To_RTF for their own texts; the heading of a
//   stored text is the text up to its first "]" (Interp_Heading gives the same form,
//   "SUN TRINE YOUR MERCURY", for the master list and the revision files; point 20's
//   texts under "par" keys are headed "PART OF FORTUNE", those under "ver" "VERTEX").
//   The synastry report keeps only texts with "=" while its filter is on: every shipped
//   text has a rating line with "=".
// - The master list and the revision editor: Interp_Heading_Name / Interp_Heading, and the
//   reverse parse of a heading to its key with Interp_Key.
// - The notes, lessons and search files: Make_Random_Encryption_Seed, then
//   Encrypt_Decrypt_Text(text, Scrambler.Scrambler_Seed, 0) with the file's alphabet in
//   Scrambler.Scrambler_Alphabet_Index; reading back, mode 1 with the seed read from the
//   file and the text followed by its line break.
#include "core/AppState.h"
#include "interpstore/StoreState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace interp {

// owner: interp (the synchronization interpretation viewer frmDisplaySynchInterps and its
// Filter menu; the main window's "Wizard/Synch" sets the filter). Synch_Interp_Helio: 0 the
// report of a geocentric longitude group, 1 of a heliocentric one. Synch_Interp_Filter:
// True (-1) for the filtered report (elsewhere called Synch_Interps_Filtered).
struct SynchInterpOptions {
    int Synch_Interp_Helio = 0;
    int Synch_Interp_Filter = 0;
};
inline SynchInterpOptions SynchInterp;

// owner: interp. Natal_Interp_Kind: the view of natal_interps (0 full, 1 romance only,
// 2 money only), kept for the next row. Natal_Interp_Row: the row of DataGrdAspects whose
// natal interpretation Display_Natal_Interps composes (written by its row click).
struct NatalInterpState {
    std::int16_t Natal_Interp_Kind = 0;
    std::int16_t Natal_Interp_Row = 0;
};
inline NatalInterpState NatalInterp;

// owner: interp (Add_Interp_To_List; Clear_Interp_List empties the display list; a
// double-click in OutputD3 and each chart computation empty both). Each list keeps one
// empty entry after its last text; the display list is what OutputD3 shows, oldest at 0.
struct InterpListState {
    QStringList Interp_List = QStringList(2);
    std::int16_t Interp_List_Count = 0;
    QStringList Interp_Display_List = QStringList(2);
    std::int16_t Interp_Display_List_Count = 0;
};
inline InterpListState InterpLists;

// owner: interp (the report builders, InterpReports.h). Report_Text: the rich-text
// document last built. Report_Title: the title line of the last longitude grid report or
// synastry report, as typed (the proposed save name of OutputD0 and
// frmDisplaySynchInterps); Report_Title_DeclLat: that of the declination report (OutputD1).
struct ReportState {
    QString Report_Text;
    QString Report_Title;
    QString Report_Title_DeclLat;
};
inline ReportState Reports;

// owner: interp (frmReviseInterps). Selected_Interp_Line: the master-list line last
// clicked; it outlives the window, so a Save after reopening uses it. Revision_File_Path:
// the revision file last saved.
struct RevisionState {
    QString Selected_Interp_Line;
    QString Revision_File_Path;
};
inline RevisionState Revision;

// owner: interp (GetRESEARCHFileFilename). The folder of the research-notes file last
// chosen; the file itself is the setting OutputNameFileRESEARCH.
struct ResearchNotesState {
    QString Research_Folder;
};
inline ResearchNotesState ResearchNotes;

// owner: interp (the help viewers frmHelpFiles and frmHelpMidpointFiles, and the text
// file viewer frmReadFiles). Kept for the run only, never in the settings file: the file
// each window showed last (path and folder), so that a reopened window shows it again and
// its dialogs start beside it. ReadFiles_Paths: the file of each of the viewer's panes
// ("" until one was loaded or saved there).
struct TextWindowFiles {
    QString Help_File_Path;
    QString Help_Folder;
    QString Midpoint_Help_File_Path;
    QString Midpoint_Help_Folder;
    std::array<QString, 3> ReadFiles_Paths {};
};
inline TextWindowFiles TextFiles;

} // namespace interp
