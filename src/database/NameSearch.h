#pragma once
// The two windows that find a record of the open database by its primary name and show it
// in the record windows: frmSearch lists the records whose name contains a typed text,
// Names lists every stored name in alphabetical order. Both read only the name field of
// each record (PrimaryNameScan), so the record the record windows show stays current and a
// later save writes only that record.
#include "database/DatabaseWindow.h"

#include <cstdint>

class QLabel;
class QPushButton;

namespace platform::ui {
class ListBox;
}

namespace database {

class frmSearch : public DatabaseWindow<frmSearch> {
    Q_OBJECT
public:
    using TextBox = platform::ui::TextBox;

    // Builds the controls and runs Form_Load.
    explicit frmSearch(QWidget* owner = nullptr);

    QLabel *lblSearchTerm, *Label1;
    TextBox* txtSearchTerm;
    QPushButton* cmdSearch;
    platform::ui::ListBox* lstSearch;

    // The number of hits of the last search.
    int hitCount() const { return hits_; }

    void Form_Load();
    void cmdSearch_Click();
    void lstSearch_Click();

private:
    void buildControls();
    int hits_ = 0;
};

class Names : public DatabaseWindow<Names> {
    Q_OBJECT
public:
    explicit Names(QWidget* owner = nullptr);

    QLabel* lblNamesOnFile;
    platform::ui::ListBox* NamesOnFile;

    void Form_Load();
    void NamesOnFile_Click();
};

// A hit's line: the trimmed name, " [", the record number and "]".
QString searchHitLine(const QString& trimmedName, std::int32_t recordNumber);
// The record number a hit's line ends with (the last bracketed number); 0 when none.
std::int32_t recordNumberOfHitLine(const QString& line);

// The main window's "&Search": closes the search window when it is open and shows it anew;
// without an open database it then asks for one (a cancel closes the search window, and
// the personal window when the command opened it).
void mnuSearch_Click();
void Unload_frmSearch();
// "Display all alphabetically": the name list closed, or opened afresh.
void Unload_Names();
void Show_Names();
// Shows record n in the record windows, with the birth-data and numeric-data windows and
// a freshly built database grid (what a click on a search hit does).
void showRecordWithGrid(std::int32_t n);

} // namespace database
