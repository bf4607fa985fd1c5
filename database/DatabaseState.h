#pragma once
// Shared state of the research databases: the open database and its current record, the
// file choices of the database dialogs, the record windows' open flags and what the
// record browsers hand to the date editor and the subset window. One struct per lifetime,
// each an inline variable; `X = {}` resets it (a test fixture saves and restores it).
//
// owner: database. Qt Core only: research runs read records through it without windows.
// The open database itself (file number 33) and the second file (34) are in
// database/DatabaseFiles.h.
#include "database/ApdRecord.h"

#include <QString>
#include <cstdint>

namespace database {

// owner: database (the opening commands, the creators, Get_Database_Record). The current
// record is the one the record windows show; their saves change its fields and write it
// back whole. Database_Record_Count bounds browsing, filling and saving.
struct CurrentDatabase {
    ApdRecord Database_Record {};
    std::int32_t Database_Record_Count = 0;
    // The .apd file chosen last, its folder (no final separator) and its file-name part;
    // the next .apd dialog starts from them.
    QString Database_Path, Database_Folder, Database_FileName;
};
inline CurrentDatabase Current;

// owner: database (GetTXTFileFilename, Split_Full_Name, the lesson-file dialogs). The .csv
// choice is the chart data's list-file choice (chartdata::ChartFileDirs.OutputNameFileCSV);
// the lesson file last chosen is the setting core::Settings.OutputNameFileDBASE_LESSONS.
struct FileChoices {
    QString TXT_Path, TXT_Folder, TXT_FileName;
    // Where search files are written and lesson files were last chosen (no final
    // separator); empty until GetDBLessonsFileFilename or Get_Search_Files_Folder.
    QString DBase_Lessons_Folder;
    // The two parts of the name last split by Split_Full_Name.
    QString Parsed_First_Name, Parsed_Last_Name;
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
