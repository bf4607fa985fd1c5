#pragma once
// Binary data in the program's file formats: little-endian fields (Int16, Int32, Single,
// Double, fixed-length single-byte strings) read from and written to byte blocks, and
// files of fixed-length records addressed by record number (1-based), as the research
// databases and the ephemeris day files use them.
#include "platform/RuntimeError.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

// Reads fields one after another from a byte block. Reading beyond the end gives zero
// bytes (a record read past the end of its file is all zeros), never a failure.
class ByteReader {
public:
    explicit ByteReader(const QByteArray& bytes, qsizetype offset = 0)
        : bytes_(bytes)
        , pos_(offset)
    { }

    std::uint8_t byte();
    std::int16_t int16();
    std::int32_t int32();
    float single();
    double real();
    // length bytes as a single-byte text, kept whole (trailing blanks included).
    QString fixedString(int length);

    void seek(qsizetype offset) { pos_ = offset; }
    void skip(qsizetype count) { pos_ += count; }
    qsizetype position() const { return pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }

private:
    void take(void* out, qsizetype count);

    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};

// Appends fields to a byte block.
class ByteWriter {
public:
    ByteWriter& byte(std::uint8_t v);
    ByteWriter& int16(std::int16_t v);
    ByteWriter& int32(std::int32_t v);
    ByteWriter& single(float v);
    ByteWriter& real(double v);
    // The text cut or padded with blanks to exactly length single bytes (characters
    // above 255 become "?"), as a fixed-length string field is stored.
    ByteWriter& fixedString(const QString& text, int length);
    // Zero bytes up to the given total size (record padding).
    ByteWriter& padTo(qsizetype size);

    const QByteArray& bytes() const { return bytes_; }
    qsizetype size() const { return bytes_.size(); }

private:
    ByteWriter& put(const void* data, qsizetype count);
    QByteArray bytes_;
};

// Little-endian fields at an offset of a byte block (zero beyond its end).
std::int16_t int16At(const QByteArray& bytes, qsizetype offset);
std::int32_t int32At(const QByteArray& bytes, qsizetype offset);
float singleAt(const QByteArray& bytes, qsizetype offset);
double realAt(const QByteArray& bytes, qsizetype offset);
// Writes fields in place, growing the block with zeros when needed.
void putInt16(QByteArray& bytes, qsizetype offset, std::int16_t v);
void putInt32(QByteArray& bytes, qsizetype offset, std::int32_t v);
void putSingle(QByteArray& bytes, qsizetype offset, float v);
void putReal(QByteArray& bytes, qsizetype offset, double v);
void putFixedString(QByteArray& bytes, qsizetype offset, const QString& text, int length);

// A file of fixed-length records, record 1 at byte 0. Records are read and written in
// place (a record database is updated record by record, not rewritten whole).
class RecordFile {
public:
    enum class Access { Read, ReadWrite };

    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens path with the given record length; ReadWrite creates a missing file.
    // Errors: RuntimeError 53 (Read of a missing file), 76 (missing folder), 75 (other).
    void open(const QString& path, int recordLength, Access access = Access::ReadWrite);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    const QString& path() const { return path_; }
    int recordLength() const { return recordLength_; }

    // Whole records in the file (a partial last record counts as one).
    qint64 recordCount() const;
    // Record recordNumber (1-based); beyond the end it reads as zero bytes.
    // Errors: RuntimeError 63 (number below 1), 52 (file not open), 57 (read failure).
    QByteArray read(qint64 recordNumber) const;
    // Records first .. first + count - 1 in one read into out (count * recordLength bytes):
    // the number of bytes the file held for them, which fill out from its start; the bytes
    // beyond them are left as they were and stand for zeros (a partial last record, records
    // past the end), as read gives them. Errors as read.
    qint64 readRun(qint64 first, qint64 count, char* out) const;
    // Writes the record (cut or padded with zeros to the record length); writing beyond
    // the end extends the file, zero-filling any gap. Errors as read (57 with the system's
    // reason, such as a full disk; the file keeps its old length), 75 when read-only.
    void write(qint64 recordNumber, const QByteArray& record);
    // Hands written records to the system (they go at once; kept for callers that ask).
    // Error: RuntimeError 57 when that fails.
    void flush();
    // The file's present length in bytes (0 when not open).
    qint64 length() const;

private:
    void checkNumber(qint64 recordNumber) const;

    std::unique_ptr<QFile> file_;
    QString path_;
    int recordLength_ = 0;
    bool writable_ = false;
};

} // namespace platform
