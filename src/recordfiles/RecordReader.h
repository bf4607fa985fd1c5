#pragma once
// A run's own reader of a database file: the file as it stood when the run took it (its
// path, its length and record count then, its records), read through a handle of its own.
// What the windows do meanwhile (load another database, close or replace file 33) never
// reaches the run. The one thing a handle cannot keep out is a write into the same file,
// so while a reader lives the windows write nothing into its file: fileInUse tells them,
// and Save_Database_Record refuses with the notice.
//
// owner: the run that takes it at its start (a search summary over a database, the
// search-file export). Qt Core only. One thread reads through a reader at a time.
#include "recordfiles/ApdRecord.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace recordfiles {

class RecordReader {
public:
    // The file at path as it stands now; nothing (with the system's reason in *error) when
    // it cannot be opened for reading.
    static std::optional<RecordReader> open(const QString& path, QString* error = nullptr);
    ~RecordReader();
    RecordReader(RecordReader&&) noexcept;
    RecordReader& operator=(RecordReader&&) noexcept;

    // The path it was opened with.
    const QString& path() const;
    // The file's length in bytes when it was opened.
    qint64 length() const;
    // The whole records the file held then (a partial last record is not counted).
    std::int32_t count() const;
    // Record n as the file held it when opened: bytes past that length read as zeros (a
    // partial last record padded, a record beyond it blank). False, with a blank record,
    // when n is below 1 or the read fails.
    bool read(std::int32_t n, ApdRecord& out) const;

private:
    struct Handle;
    explicit RecordReader(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

// True when the two paths name one file (the same path, or paths that resolve to the same
// file through links or relative parts).
bool sameFile(const QString& a, const QString& b);

// True while a live reader reads the file at path.
bool fileInUse(const QString& path);

} // namespace recordfiles
