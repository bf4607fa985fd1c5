/*
 * Reads and writes little-endian binary data, in memory and as files of fixed-length records.
 * ByteReader and ByteWriter move through a byte array field by field, while the functions taking
 * an offset reach a field directly; both rest on fieldAt and putField for numbers. Reading past
 * the end gives zeros instead of an error, and RecordFile keeps the same rule for a short last
 * record. RecordFile counts records from 1, needs a successful open before reading or writing, and
 * reports failures as RuntimeError.
 */
#include "platform/BinaryFile.h"

#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Bytes outside the array count as zero, so a field cut off by the end still gets a value: an
// int32 read from just the bytes 01 02 is 513.
template <typename T> T fieldAt(const QByteArray& bytes, qsizetype offset)
{
    unsigned char raw[sizeof(T)] = {};
    for (qsizetype i = 0; i < qsizetype(sizeof(T)); ++i) {
        const qsizetype p = offset + i;
        if (p >= 0 && p < bytes.size())
            raw[i] = static_cast<unsigned char>(bytes[p]);
    }
    return qFromLittleEndian<T>(raw);
}

// Grows the array with zeros when the field ends past it, and never shortens it. The offset must
// not be negative, as nothing here checks it.
template <typename T> void putField(QByteArray& bytes, qsizetype offset, T v)
{
    if (bytes.size() < offset + qsizetype(sizeof(T)))
        bytes.resize(offset + qsizetype(sizeof(T)), '\0');
    qToLittleEndian<T>(v, bytes.data() + offset);
}

} // namespace

// ---- ByteReader ----

void ByteReader::take(void* out, qsizetype count)
{
    auto* dst = static_cast<unsigned char*>(out);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype p = pos_ + i;
        dst[i] = (p >= 0 && p < bytes_.size()) ? static_cast<unsigned char>(bytes_[p]) : 0;
    }
    // The position moves by the full count even past the end, so later fields keep their places in
    // the layout and read as zeros.
    pos_ += count;
}

std::uint8_t ByteReader::byte()
{
    std::uint8_t v = 0;
    take(&v, 1);
    return v;
}

std::int16_t ByteReader::int16()
{
    const auto v = fieldAt<std::int16_t>(bytes_, pos_);
    pos_ += 2;
    return v;
}

std::int32_t ByteReader::int32()
{
    const auto v = fieldAt<std::int32_t>(bytes_, pos_);
    pos_ += 4;
    return v;
}

float ByteReader::single()
{
    const auto v = fieldAt<float>(bytes_, pos_);
    pos_ += 4;
    return v;
}

double ByteReader::real()
{
    const auto v = fieldAt<double>(bytes_, pos_);
    pos_ += 8;
    return v;
}

// Takes exactly length bytes, one character each; blanks or zero bytes used as padding stay in the
// text. A negative length gives an empty text and does not move the position.
QString ByteReader::fixedString(int length)
{
    QByteArray raw(qMax(length, 0), '\0');
    take(raw.data(), raw.size());
    return QString::fromLatin1(raw);
}

// ---- ByteWriter ----

ByteWriter& ByteWriter::put(const void* data, qsizetype count)
{
    bytes_.append(static_cast<const char*>(data), count);
    return *this;
}

ByteWriter& ByteWriter::byte(std::uint8_t v)
{
    return put(&v, 1);
}

ByteWriter& ByteWriter::int16(std::int16_t v)
{
    // Writing at the current size appends, since putField grows the array by just the field's
    // width.
    putInt16(bytes_, bytes_.size(), v);
    return *this;
}

ByteWriter& ByteWriter::int32(std::int32_t v)
{
    putInt32(bytes_, bytes_.size(), v);
    return *this;
}

ByteWriter& ByteWriter::single(float v)
{
    putSingle(bytes_, bytes_.size(), v);
    return *this;
}

ByteWriter& ByteWriter::real(double v)
{
    putReal(bytes_, bytes_.size(), v);
    return *this;
}

ByteWriter& ByteWriter::fixedString(const QString& text, int length)
{
    putFixedString(bytes_, bytes_.size(), text, length);
    return *this;
}

// Only lengthens: data already longer than size is left whole, not cut.
ByteWriter& ByteWriter::padTo(qsizetype size)
{
    if (bytes_.size() < size)
        bytes_.resize(size, '\0');
    return *this;
}

// ---- fields at offsets ----

std::int16_t int16At(const QByteArray& bytes, qsizetype offset)
{
    return fieldAt<std::int16_t>(bytes, offset);
}
std::int32_t int32At(const QByteArray& bytes, qsizetype offset)
{
    return fieldAt<std::int32_t>(bytes, offset);
}
float singleAt(const QByteArray& bytes, qsizetype offset)
{
    return fieldAt<float>(bytes, offset);
}
double realAt(const QByteArray& bytes, qsizetype offset)
{
    return fieldAt<double>(bytes, offset);
}
void putInt16(QByteArray& bytes, qsizetype offset, std::int16_t v)
{
    putField(bytes, offset, v);
}
void putInt32(QByteArray& bytes, qsizetype offset, std::int32_t v)
{
    putField(bytes, offset, v);
}
void putSingle(QByteArray& bytes, qsizetype offset, float v)
{
    putField(bytes, offset, v);
}
void putReal(QByteArray& bytes, qsizetype offset, double v)
{
    putField(bytes, offset, v);
}

// Fills the field exactly: longer text is cut, shorter text is padded with blanks, not zeros.
// Characters above 255 have no single-byte form and become "?", so "Zoë" in a field of 5 is its
// three letters and two blanks.
void putFixedString(QByteArray& bytes, qsizetype offset, const QString& text, int length)
{
    if (length <= 0)
        return;
    if (bytes.size() < offset + length)
        bytes.resize(offset + length, '\0');
    for (int i = 0; i < length; ++i) {
        char c = ' ';
        if (i < text.size()) {
            const char16_t u = text[i].unicode();
            c = u < 256 ? char(u) : '?';
        }
        bytes[offset + i] = c;
    }
}

// ---- RecordFile ----

RecordFile::~RecordFile()
{
    close();
}

void RecordFile::open(const QString& path, int recordLength, Access access)
{
    // The old file is closed before any check, so an open that throws leaves the object without a
    // file, not with the previous one.
    close();
    if (recordLength <= 0)
        throw RuntimeError(errInvalidCall, QStringLiteral("Bad record length"));
    const QFileInfo info(path);
    if (path.isEmpty())
        throw RuntimeError(errBadFileName);
    if (!info.absoluteDir().exists())
        throw RuntimeError(errPathNotFound);
    // A missing file is an error only for reading; opened for writing, it is created by the open
    // below.
    if (info.isDir() || (access == Access::Read && !info.exists()))
        throw RuntimeError(errFileNotFound);
    auto file = std::make_unique<QFile>(path);
    // Written unbuffered: a record written is handed to the system at once, so a failure
    // shows at that write with the system's reason. Read buffered, for the record scans.
    if (!file->open(access == Access::Read ? QIODevice::ReadOnly : QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw RuntimeError(errPathFileAccess, file->errorString());
    file_ = std::move(file);
    path_ = path;
    recordLength_ = recordLength;
    writable_ = access == Access::ReadWrite;
}

void RecordFile::close()
{
    if (file_)
        file_->close();
    file_.reset();
    path_.clear();
    recordLength_ = 0;
    writable_ = false;
}

// Rounds up, so a partial last record counts: 250 bytes in records of 100 make (250 + 99) / 100 =
// 3.
qint64 RecordFile::recordCount() const
{
    if (!file_)
        return 0;
    return (file_->size() + recordLength_ - 1) / recordLength_;
}

qint64 RecordFile::length() const
{
    return file_ ? file_->size() : 0;
}

void RecordFile::checkNumber(qint64 recordNumber) const
{
    if (!file_)
        throw RuntimeError(errBadFileName);
    if (recordNumber < 1)
        throw RuntimeError(errBadRecordNumber);
}

// The result is recordLength_ bytes long, zero where the file has none. With 250 bytes and records
// of 100, record 3 gets 50 bytes from the file and 50 zeros; record 4 is all zeros.
QByteArray RecordFile::read(qint64 recordNumber) const
{
    checkNumber(recordNumber);
    QByteArray record(recordLength_, '\0');
    const qint64 start = (recordNumber - 1) * recordLength_;
    if (start >= file_->size())
        return record;
    if (!file_->seek(start))
        throw RuntimeError(errFileIo, file_->errorString());
    const qint64 got = file_->read(record.data(), recordLength_);
    if (got < 0)
        throw RuntimeError(errFileIo, file_->errorString());
    return record;
}

// Reads neighbouring records with one seek and returns the number of bytes, not records. The
// caller's buffer must hold count * recordLength_ bytes; what lies past the returned size is left
// untouched, so a short last record is not zero-filled as in read.
qint64 RecordFile::readRun(qint64 first, qint64 count, char* out) const
{
    checkNumber(first);
    if (count <= 0)
        return 0;
    const qint64 start = (first - 1) * recordLength_;
    const qint64 wanted = std::min(count * recordLength_, file_->size() - start);
    if (wanted <= 0)
        return 0;
    if (!file_->seek(start))
        throw RuntimeError(errFileIo, file_->errorString());
    const qint64 got = file_->read(out, wanted);
    if (got < 0)
        throw RuntimeError(errFileIo, file_->errorString());
    return got;
}

void RecordFile::write(qint64 recordNumber, const QByteArray& record)
{
    checkNumber(recordNumber);
    if (!writable_)
        throw RuntimeError(errPathFileAccess, QStringLiteral("The file is open for reading only"));
    // Cut or zero-filled to the exact length, so that the record neither runs into the next one
    // nor leaves old bytes behind.
    QByteArray data = record.left(recordLength_);
    data.resize(recordLength_, '\0');
    const qint64 start = (recordNumber - 1) * recordLength_;
    // Taken before the gap is filled, so that undoing a failed write removes the gap as well as
    // the record. Writing record 5 to a file of 250 bytes with records of 100 first extends it to
    // 400.
    const qint64 before = file_->size();
    if (before < start && !file_->resize(start))
        throw RuntimeError(errFileIo, file_->errorString());
    QString why;
    if (!file_->seek(start) || !writeAllTo(*file_, data.constData(), data.size(), &why)) {
        // The reason is fetched before the resize below, which could replace the file's error text
        // with its own.
        if (why.isEmpty())
            why = file_->errorString();
        // A record that would have lengthened the file is taken back whole (a full disk
        // leaves no part of one).
        if (file_->size() > before)
            file_->resize(before);
        throw RuntimeError(errFileIo, why);
    }
}

// Does nothing when no file is open.
void RecordFile::flush()
{
    if (file_ && !file_->flush())
        throw RuntimeError(errFileIo, file_->errorString());
}

} // namespace platform
