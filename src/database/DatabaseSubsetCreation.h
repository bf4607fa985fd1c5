#pragma once
// DatabaseSubsetCreation: the records a researcher picks in a record browser, listed as
// "name (record number)" in alphabetical order, and written as a new, smaller .apd
// database (a subset): each entry becomes a record holding the identity and chart data of
// the record it names. A saved subset can be loaded back ("Change subset"), changed and
// saved again.
#include "database/DatabaseWindow.h"

#include <cstdint>

class QLabel;
class QPushButton;

namespace platform::ui {
class ListBox;
}

namespace database {

class DatabaseSubsetCreation : public DatabaseWindow<DatabaseSubsetCreation> {
    Q_OBJECT
public:
    explicit DatabaseSubsetCreation(QWidget* owner = nullptr);

    platform::ui::ListBox* NamesOnFile;
    QLabel* lblNamesOnFile;
    QPushButton *cmdSaveSubsetDB, *cmdDeleteHighlightedName;

    void Form_Load();
    void cmdDeleteHighlightedName_Click();
    void cmdSaveSubsetDB_Click();
    // Writes num_records subset records, made from the first num_records entries in list
    // order and the records of the open database they name, as the whole new content of
    // full_specified_filename (a temporary file renamed over it once complete). False,
    // after a message, when it cannot be written (an earlier file of that name then stays).
    bool Create_subset_database(std::int32_t num_records, const QString& full_specified_filename);

    // "Database Subset Creation - Records = <count>".
    void setRecordsCaption(qsizetype count);
};

// The browsers' three buttons. Add: the entry "<name> (<record number>)" from the
// browser's boxes; a number outside 1 .. Database_Record_Count is refused with a message
// (false). Create: an empty subset window. Change: a saved subset chosen in the Open
// dialog, listed by name and member number (false when cancelled).
bool Add_To_Subset(const QString& name, const QString& recordNumberText);
void Create_Subset();
bool Change_Subset();

// The record number of an entry: the number after its last "(" (0 when there is none).
std::int32_t subsetEntryNumber(const QString& entry);

} // namespace database
