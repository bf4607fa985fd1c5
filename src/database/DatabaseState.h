#pragma once
// Shared state of the research database windows: the file choices of the database
// dialogs, the record windows' open flags and what the record browsers hand to the date
// editor and the subset window. One struct per lifetime, each an inline variable; `X = {}`
// resets it (a test fixture saves and restores it).
//
// owner: database. The open database and its current record are in
// recordfiles/RecordFilesState.h, the files themselves (numbers 33 and 34) in
// recordfiles/DatabaseFiles.h.
#include <QString>
#include <cstdint>

namespace database {

// owner: database (GetTXTFileFilename, the lesson-file dialogs). The .csv choice is the
// chart data's list-file choice (chartdata::ChartFileDirs.OutputNameFileCSV);
// the lesson file last chosen is the setting core::Settings.OutputNameFileDBASE_LESSONS.
struct FileChoices {
    QString TXT_Path, TXT_Folder, TXT_FileName;
    // Where search files are written and lesson files were last chosen (no final
    // separator); empty until GetDBLessonsFileFilename or Get_Search_Files_Folder.
    QString DBase_Lessons_Folder;
};
inline FileChoices Choices;

// owner: database record windows. True (-1) from a window's load to its unload;
// Display_Database_Record fills only the windows whose flag is set.
struct RecordWindowFlags {
    std::int16_t Personal_Window_Open = 0;
    std::int16_t NameChange_Window_Open = 0;
    std::int16_t EmailChange_Window_Open = 0;
    std::int16_t Comments_Window_Open = 0;
    std::int16_t PhoneChange_Window_Open = 0;
    std::int16_t AddressChange_Window_Open = 0;
    std::int16_t BirthData_Window_Open = 0;
    std::int16_t HistoricalDates_Window_Open = 0;
    std::int16_t NumericData_Window_Open = 0;
};
inline RecordWindowFlags WindowFlags;

// owner: database (the record browsers). The record a browser hands to the date editor,
// and the subset file in hand.
struct BrowserHandOff {
    std::int32_t Edit_Record_Number = 0;
    std::int16_t Edit_From_Athletes = 0; // 1: opened from the athletes' browser
    std::int16_t Edit_Time_Only = 0; // 1: the editor edits the time, 0 the date
    QString Subset_Database_Path; // the subset last loaded or saved; "" for a new one
};
inline BrowserHandOff HandOff;

} // namespace database
