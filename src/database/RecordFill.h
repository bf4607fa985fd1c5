#pragma once
// Display_Database_Record: the only way the record windows receive record data. It reads
// the record named by the personal window's record-number box and fills every record
// window whose open flag is set, each from a fresh read of that record.
namespace database {

// A number outside 1 .. Database_Record_Count (or no personal window) changes nothing.
// Afterwards Database_Record holds that record as it is in the file.
void Display_Database_Record();

// After another database has been opened: the open record windows take the new record
// count into their captions and show the record their number names in the new file.
void Refresh_Record_Windows();

} // namespace database
