#pragma once
// Record access to .apd files: the open database (file number 33) and the second file
// (34) that a creator or the subset window writes, record counts, the test-open, reading
// and saving records, the random record key and the name splitter of the creators.
//
// Qt Core only: research runs read records through Get_Database_Record without windows.
#include "recordfiles/ApdRecord.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace platform {
class RecordFile;
}

namespace recordfiles {

// The open database, file number 33 (records of 9349 bytes).
platform::RecordFile& Database_File();
// The second database file, number 34 (the file being written, or a subset being read).
platform::RecordFile& Second_Database_File();
// Closes both.
void Close_Database_Files();

// Records in a file of this length: length / 9349 rounded to the nearest whole number,
// halves to even (a partial record of less than half a record does not count).
std::int32_t recordCountOfLength(qint64 length);
// The record count of the file at path (0 when it does not exist).
std::int32_t recordCountOfFile(const QString& path);

// True when FileName can be opened for reading and writing; a missing file is created
// (empty) by the test. A folder, a bad folder or a locked file give False.
bool Test_Open_File(const QString& FileName);

// Opens Current.Database_Path as file 33 and sets Database_Record_Count from its length.
// False, with nothing changed, when the test-open of the path fails.
bool openCurrentDatabase();

// A record number as a box holds it: the text's leading number rounded to the nearest
// whole number (halves to even); 0 when there is none or it is beyond 32 bits.
std::int32_t recordNumberOfText(const QString& text);

// Reads record RecordNumber of file 33 whole into Current.Database_Record. False (and a
// blank current record) when the file is not open, the number is below 1 or the read
// fails; a record beyond the end of the file reads as blank.
bool Get_Database_Record(std::int32_t RecordNumber);

// The lowest record number of file 33 whose trimmed PrimaryName equals name exactly (case
// counts), reading only the names (the current record stays); 0 when none has it.
std::int32_t firstRecordNamed(const QString& name);

// Record n of a record file into out (blank when it cannot be read). Never throws.
bool readRecordAt(const platform::RecordFile& file, qint64 n, ApdRecord& out);
// Writes record n and hands it to the system; false with the reason in *error when the
// write fails (a full disk, a file that is not open). Never throws.
bool writeRecordAt(platform::RecordFile& file, qint64 n, const ApdRecord& record, QString* error = nullptr);

// The save of a record window: for 1 <= n <= Database_Record_Count, reads record n again,
// lets `change` copy the window's fields into it and writes it back whole as record n of
// file 33 (so a record another window or a scan read last is never written over record
// n). Any other n writes nothing. A failed read or write is reported in a message and
// leaves the file as it was; so is a file a run reads (fileInUse), with the research-run
// notice. True when the record was written.
bool Save_Database_Record(std::int32_t n, const std::function<void(ApdRecord&)>& change);

// Writes a copy of the database file `source` to `destination` in which record n is
// `record`, as the destination's whole new content (a temporary file renamed over it once
// complete, so a failure leaves any earlier file there as it was). False with the reason
// in *error when it fails.
bool copyDatabaseWithRecord(
    const QString& source, const QString& destination, qint64 n, const ApdRecord& record, QString* error = nullptr);

// A new random record key: 16 characters from "1".."9" and "A".."Z".
QString Generate_Record_Key();

// Splits FullName at its first blank into Parsed.Parsed_First_Name (before) and
// Parsed_Last_Name (after) and returns "last, first"; a name without a blank comes back
// unchanged, with an empty first name.
QString Split_Full_Name(const QString& FullName);

// The numbered name the .apd dialog proposes beside a database: a name ending in "_dddd"
// before its first point counts up (nfl_0007.apd gives nfl_0008.apd); any other name gets
// "_0001" (players.apd gives players_0001.apd). Always in the same folder, with ".apd".
QString numberedDatabaseName(const QString& path);

} // namespace recordfiles
