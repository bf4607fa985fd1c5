#pragma once
// Shared state of the research database files: the open database and its current record,
// and the parts of the last name split. One struct per lifetime, each an inline variable;
// `X = {}` resets it (a test fixture saves and restores it).
//
// owner: recordfiles. Qt Core only: research runs read records through it without
// windows; the record windows show and change the current record.
#include "recordfiles/ApdRecord.h"

#include <QString>
#include <cstdint>

namespace recordfiles {

// owner: recordfiles (Get_Database_Record; the opening commands and the creators set the
// path). The current record is the one the record windows show; their saves change its
// fields and write it back whole. Database_Record_Count bounds browsing, filling and saving.
struct CurrentDatabase {
    ApdRecord Database_Record {};
    std::int32_t Database_Record_Count = 0;
    // The .apd file chosen last, its folder (no final separator) and its file-name part;
    // the next .apd dialog starts from them.
    QString Database_Path, Database_Folder, Database_FileName;
};
inline CurrentDatabase Current;

// owner: recordfiles (Split_Full_Name). The two parts of the name last split.
struct ParsedNames {
    QString Parsed_First_Name, Parsed_Last_Name;
};
inline ParsedNames Parsed;

} // namespace recordfiles
