#pragma once
// The PrimaryName of every record of a record file, one record after another, for the
// name search and the name list: the file is read in runs of whole records (about 1 MB)
// into one buffer, and only each record's name field is looked at, in place. Names come
// out as readRecordAt would give them: a partial last record as far as the file holds it,
// a record beyond the end of the file blank, a record whose read failed blank.
#include "recordfiles/ApdRecord.h"

#include <QLatin1StringView>
#include <cstdint>
#include <memory>

namespace platform {
class RecordFile;
}

namespace recordfiles {

class PrimaryNameScan {
public:
    // Records 1 .. count of file (which must outlive the scan).
    PrimaryNameScan(const platform::RecordFile& file, std::int32_t count);
    ~PrimaryNameScan();
    PrimaryNameScan(const PrimaryNameScan&) = delete;
    PrimaryNameScan& operator=(const PrimaryNameScan&) = delete;

    // Steps to the next record (the first at the first call); false after the last.
    bool next();
    // The record stepped to, from 1.
    std::int32_t recordNumber() const { return number_; }
    // False when the file could not be read there (not open, a read failure): the name
    // then reads as blank, and the next run of records is tried afresh.
    bool readOk() const { return runOk_; }
    // The name as stored, up to its first zero byte, trailing blanks kept (the bytes of
    // PrimaryName.text()); a view into the scan's buffer, good until the next step.
    QLatin1StringView storedName() const { return name_; }
    // The name without leading and trailing blanks (the bytes of PrimaryName.trimmed()).
    QLatin1StringView trimmedName() const;

private:
    void readRun();

    const platform::RecordFile& file_;
    std::int32_t count_ = 0;
    std::int32_t number_ = 0;
    std::int32_t runFirst_ = 1, runLast_ = 0; // the records the buffer holds
    qint64 runBytes_ = 0; // of them, the bytes the file held
    bool runOk_ = true;
    std::unique_ptr<char[]> buffer_;
    QLatin1StringView name_;
};

} // namespace recordfiles
