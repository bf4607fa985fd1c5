#pragma once
// The six database creators of the "Create database" menu: a spreadsheet export of first
// trade dates, baseball pitchers' games or MLB, NBA, NFL or NHL players becomes a new
// .apd database, one record per data row, which then opens in the personal record window.
#include "recordfiles/ExportRecords.h"

namespace database {

// The whole run for one kind: export dialog, counting pass, the blank file (the count
// proposed), fill pass, the new database opened in the personal window. An export of more
// than Max_Database_Records records is refused with a message naming both numbers before
// anything is asked or written. A cancel leaves the open database as it was; an export
// with a bad birth date, or that ends inside a record, stops the fill with a message
// naming the last good and the bad record, and the records written so far stay. The export
// is read as UTF-8 when it is UTF-8 (or carries its mark), else as Windows-1252; characters
// that the records' single-byte text does not keep (platform::charactersNotKept: above
// U+00FF, and the control characters U+0080 to U+009F) are written as "?" and listed once,
// in one message.
void Create_Database_From_Export(recordfiles::ExportKind kind);

void mnuCreateFTDDatabase_Click();
void mnuCreateBBPitchersDatabase_Click();
void mnuCreateMLBPlayersDatabase_Click();
void mnuCreateNBAPlayersDatabase_Click();
void mnuCreateNFLPlayersDatabase_Click();
void mnuCreateNHLPlayersDatabase_Click();

} // namespace database
