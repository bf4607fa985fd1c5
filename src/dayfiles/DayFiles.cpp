/*
 * Names, reads and writes day-by-day ephemeris files in two forms: binary records of two singles,
 * and text with one number per line. The writers build the whole content in memory and hand it to
 * platform::writeFileWhole. The readers empty the caller's list first and report the outcome as a
 * DayFileStatus, which statusText puts into words. An EphemSeries supplies the exact length a
 * binary file must have.
 */
#include "dayfiles/DayFiles.h"

#include "platform/BinaryFile.h"
#include "platform/Conversions.h"
#include "platform/FileSystem.h"
#include "platform/Format.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>

namespace dayfiles {

const EphemSeries* seriesFromName(const QString& fileName)
{
    // The whole string is searched, so pass a bare file name: a folder with such a number in its
    // name would match too. "1900" wins when both numbers occur, and a name with neither gives
    // null.
    if (fileName.contains(QStringLiteral("1900")))
        return &Series_1900;
    if (fileName.contains(QStringLiteral("1750")))
        return &Series_1750;
    return nullptr;
}

QString kindSuffix(DayFileKind kind)
{
    switch (kind) {
    case DayFileKind::Geo:
        return QStringLiteral("geo.eph");
    case DayFileKind::Helio:
        return QStringLiteral("helio.eph");
    case DayFileKind::L:
        return QStringLiteral("l.eph");
    case DayFileKind::D:
        return QStringLiteral("d.eph");
    case DayFileKind::H:
        return QStringLiteral("h.eph");
    case DayFileKind::Lat:
        return QStringLiteral("lat.eph");
    }
    return {};
}

QString dayFileName(const QString& body, const EphemSeries& series, DayFileKind kind)
{
    return body + QLatin1String(series.year) + kindSuffix(kind);
}

QString mergedFileName(const QString& body, bool geo)
{
    // Unlike dayFileName, this puts no series year in the name: body "X" gives "X_geo.eph" or
    // "X_helio.eph".
    return body + (geo ? QStringLiteral("_geo.eph") : QStringLiteral("_helio.eph"));
}

BinaryEphemRecord recordAt(const char* bytes, qint64 index)
{
    // fromRawData copies nothing, so the view is good only while the caller's bytes live. The
    // index is not checked here; the caller must keep it within the buffer.
    const QByteArray view = QByteArray::fromRawData(bytes + index * Record_Bytes, Record_Bytes);
    return { platform::singleAt(view, 0), platform::singleAt(view, 4) };
}

void putRecord(char* bytes, qint64 index, const BinaryEphemRecord& record)
{
    // Mirrors recordAt, with the same offsets 0 and 4; change them together or written files no
    // longer read back.
    QByteArray one(Record_Bytes, '\0');
    platform::putSingle(one, 0, record.first);
    platform::putSingle(one, 4, record.longitude);
    std::memcpy(bytes + index * Record_Bytes, one.constData(), Record_Bytes);
}

QByteArray binaryBytes(const BinaryEphemFile& records)
{
    QByteArray bytes(qsizetype(records.size()) * Record_Bytes, '\0');
    for (std::size_t i = 0; i < records.size(); ++i)
        putRecord(bytes.data(), qint64(i), records[i]);
    return bytes;
}

BinaryEphemFile recordsFromBytes(const QByteArray& bytes, qint64 maxRecords)
{
    // Integer division drops an incomplete record at the end. A negative maxRecords sets no limit,
    // while 0 gives an empty list.
    qint64 count = bytes.size() / Record_Bytes;
    if (maxRecords >= 0 && count > maxRecords)
        count = maxRecords;
    BinaryEphemFile records(static_cast<std::size_t>(count));
    for (qint64 i = 0; i < count; ++i)
        records[std::size_t(i)] = recordAt(bytes.constData(), i);
    return records;
}

DayFileStatus readBinaryEphemFile(const QString& path, const EphemSeries& series, BinaryEphemFile& records)
{
    records.clear();
    QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return DayFileStatus::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DayFileStatus::CannotOpen;
    const qint64 size = binaryFileBytes(series);
    // Asks for exactly the expected length. Fewer bytes mean TooShort with an empty list; bytes
    // left over mean TooLong, but the records read so far are still handed back.
    const QByteArray bytes = file.read(size);
    if (bytes.size() < size)
        return DayFileStatus::TooShort;
    records = recordsFromBytes(bytes);
    return file.atEnd() ? DayFileStatus::Ok : DayFileStatus::TooLong;
}

bool hasSeriesLength(const QString& path, const EphemSeries& series)
{
    const QFileInfo info(path);
    // Compares the size alone, without opening the file, so it says nothing about the content.
    return info.exists() && info.isFile() && info.size() == binaryFileBytes(series);
}

bool writeBinaryEphemFile(const QString& path, const BinaryEphemFile& records, QString* errorText)
{
    return platform::writeFileWhole(path, binaryBytes(records), errorText);
}

QString asciiNumber(double value, AsciiNumberForm form)
{
    // By these patterns 7.5 becomes "7.5000" as Fixed4 and "007.5000" as Padded. SinglePrint first
    // narrows the value to single precision.
    switch (form) {
    case AsciiNumberForm::Fixed4:
        return platform::Format(value, QStringLiteral("0.0000"));
    case AsciiNumberForm::Padded:
        return platform::Format(value, QStringLiteral("000.0000"));
    case AsciiNumberForm::Hash:
        return platform::Format(value, QStringLiteral("##0.0000"));
    case AsciiNumberForm::SinglePrint:
        return platform::Str(float(value));
    }
    return {};
}

QByteArray asciiBytes(const AsciiEphemFile& values, AsciiNumberForm form)
{
    QByteArray bytes;
    // Twelve bytes per value is a reservation to save regrowth, not a limit on line length.
    bytes.reserve(qsizetype(values.size()) * 12);
    for (double v : values) {
        bytes += asciiNumber(v, form).toLatin1();
        bytes += "\r\n";
    }
    return bytes;
}

bool writeAsciiEphemFile(const QString& path, const AsciiEphemFile& values, AsciiNumberForm form, QString* errorText)
{
    return platform::writeFileWhole(path, asciiBytes(values, form), errorText);
}

DayFileStatus readAsciiEphemFile(const QString& path, AsciiEphemFile& values, qint64* badLine)
{
    values.clear();
    QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return DayFileStatus::Missing;
    QByteArray bytes;
    try {
        bytes = platform::readFileBytes(path, Max_Ascii_Ephem_File_Bytes);
    } catch (const platform::FileTooLarge&) {
        return DayFileStatus::TooLong;
    } catch (const platform::RuntimeError&) {
        return DayFileStatus::CannotOpen;
    }
    qint64 line = 0;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        // Lines count from 1 and blank ones are included, so badLine matches what a text editor
        // shows.
        ++line;
        const QByteArray text = bytes.mid(start, end - start).trimmed();
        // A line end: CR LF, LF or CR.
        qsizetype next = end;
        if (next < n && bytes[next] == '\r')
            ++next;
        // Takes the LF of a CR LF pair together with its CR. In "1.5", CR, LF, "2.5" the text ends
        // at 3, next moves to 4 and then 5, and the second value starts there.
        if (next < n && bytes[next] == '\n' && (next == end || bytes[next - 1] == '\r'))
            ++next;
        if (next == end && end < n)
            ++next;
        // Blank lines after the last value are no values.
        if (text.isEmpty()) {
            // A blank line with more text after it is not skipped; it goes on to the number test
            // below.
            bool restBlank = true;
            for (qsizetype k = next; k < n && restBlank; ++k)
                restBlank = bytes[k] == '\r' || bytes[k] == '\n' || bytes[k] == ' ' || bytes[k] == '\t';
            if (restBlank)
                break;
        }
        bool ok = false;
        const double v = platform::CDbl(QString::fromLatin1(text), &ok);
        if (!ok || !std::isfinite(v)) {
            if (badLine)
                *badLine = line;
            // No partial list is returned with NotANumber, whereas an empty file ends as Ok with
            // no values.
            values.clear();
            return DayFileStatus::NotANumber;
        }
        values.push_back(v);
        start = next;
    }
    return DayFileStatus::Ok;
}

QString statusText(DayFileStatus status)
{
    switch (status) {
    case DayFileStatus::Ok:
        return QStringLiteral("complete");
    case DayFileStatus::Missing:
        return QStringLiteral("missing");
    case DayFileStatus::CannotOpen:
        return QStringLiteral("cannot be opened");
    case DayFileStatus::TooShort:
        return QStringLiteral("too short");
    case DayFileStatus::TooLong:
        return QStringLiteral("too long");
    case DayFileStatus::NotANumber:
        return QStringLiteral("holds a line that is no number");
    }
    return {};
}

} // namespace dayfiles
