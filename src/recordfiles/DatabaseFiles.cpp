/*
 * Opens .apd files and counts, reads, saves and copies their records, using two shared record
 * files and the state in Current and Parsed. openCurrentDatabase comes first: it opens file 33 and
 * sets the record count that later bounds Save_Database_Record and firstRecordNamed. A save reads
 * the record again, changes it in Current.Database_Record and writes it back. readRecordAt and
 * writeRecordAt turn the record file's RuntimeError into a false result, so their callers need no
 * try block.
 */
#include "recordfiles/DatabaseFiles.h"

#include "platform/BinaryFile.h"
#include "platform/Conversions.h"
#include "platform/FileSystem.h"
#include "platform/GeneralHelpers.h"
#include "platform/Message.h"
#include "platform/Random.h"
#include "platform/RuntimeError.h"
#include "platform/UiServices.h"
#include "recordfiles/PrimaryNameScan.h"
#include "recordfiles/RecordFilesState.h"
#include "recordfiles/RecordReader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace recordfiles {

platform::RecordFile& Database_File()
{
    // Created on the first call; later calls return the same object, so opening or closing it here
    // affects every user of file 33.
    static platform::RecordFile file;
    return file;
}

platform::RecordFile& Second_Database_File()
{
    static platform::RecordFile file;
    return file;
}

void Close_Database_Files()
{
    Database_File().close();
    Second_Database_File().close();
}

std::int32_t recordCountOfLength(qint64 length)
{
    // 14023 bytes are 1.49995 records and count as 1; 14024 bytes are 1.50005 and count as 2.
    const double count = platform::roundHalfEven(double(length) / Apd_Record_Length);
    // Clamped while still a double, because converting a value outside the 32-bit range to an
    // integer is undefined.
    return std::int32_t(std::clamp(count, 0.0, double(std::numeric_limits<std::int32_t>::max())));
}

std::int32_t recordCountOfFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? recordCountOfLength(info.size()) : 0;
}

bool Test_Open_File(const QString& FileName)
{
    if (FileName.isEmpty() || QFileInfo(FileName).isDir())
        return false;
    QFile file(FileName);
    // ReadWrite does not truncate, so an existing file keeps its contents.
    const bool opened = file.open(QIODevice::ReadWrite);
    file.close();
    return opened;
}

bool openCurrentDatabase()
{
    auto& c = Current;
    if (!Test_Open_File(c.Database_Path))
        return false;
    platform::RecordFile& file = Database_File();
    try {
        file.open(c.Database_Path, Apd_Record_Length);
    } catch (const platform::RuntimeError&) {
        file.close();
        return false;
    }
    // Set only after the open succeeded. A file the test-open has just created has length 0 and
    // gives 0 records.
    c.Database_Record_Count = recordCountOfLength(file.length());
    return true;
}

std::int32_t recordNumberOfText(const QString& text)
{
    const double n = platform::roundHalfEven(platform::Val(text));
    // Written as a negated comparison so that a NaN is refused too. Negative numbers pass ("-3"
    // gives -3), so a range check is left to the caller. "2.5" gives 2 and "3.5" gives 4.
    if (!(std::abs(n) <= double(std::numeric_limits<std::int32_t>::max())))
        return 0;
    return std::int32_t(n);
}

bool readRecordAt(const platform::RecordFile& file, qint64 n, ApdRecord& out)
{
    try {
        out = ApdRecord::fromBytes(file.read(n));
        return true;
    } catch (const platform::RuntimeError&) {
        // Blanked so that the caller cannot go on with the record read before.
        out = ApdRecord {};
        return false;
    }
}

bool writeRecordAt(platform::RecordFile& file, qint64 n, const ApdRecord& record, QString* error)
{
    try {
        file.write(n, record.toBytes());
        // Inside the try, so a RuntimeError raised by the flush also counts as a failed write.
        file.flush();
        return true;
    } catch (const platform::RuntimeError& e) {
        if (error)
            *error = e.description();
        return false;
    }
}

bool Get_Database_Record(std::int32_t RecordNumber)
{
    return readRecordAt(Database_File(), RecordNumber, Current.Database_Record);
}

bool Save_Database_Record(std::int32_t n, const std::function<void(ApdRecord&)>& change)
{
    auto& c = Current;
    if (n < 1 || n > c.Database_Record_Count)
        return false;
    // A run reading this file takes its records as they stood when it started.
    if (fileInUse(c.Database_Path)) {
        platform::MsgBox(platform::researchRunNotice(
            QStringLiteral("Record %1 cannot be saved while a research run is reading %2. Save it again when the run "
                           "has ended.")
                .arg(n)
                .arg(platform::Split_Path(c.Database_Path).name)));
        return false;
    }
    const QString title = QStringLiteral("Record not saved");
    // This replaces Current.Database_Record with what the file holds now. Whatever `change` does
    // not touch, the reserved bytes included, is therefore written back as it was read.
    if (!Get_Database_Record(n)) {
        platform::MsgBox(QStringLiteral("Record %1 of %2 could not be read, so it was not saved.")
                             .arg(n)
                             .arg(platform::Split_Path(c.Database_Path).name),
            platform::vbExclamation, title);
        return false;
    }
    change(c.Database_Record);
    QString error;
    if (!writeRecordAt(Database_File(), n, c.Database_Record, &error)) {
        // The name and the reason go into one arg call: with separate calls, a "%3" inside the
        // file name would be taken for a placeholder.
        platform::MsgBox(QStringLiteral("Record %1 could not be written to %2 (%3). The file keeps what it held.")
                             .arg(n)
                             .arg(platform::Split_Path(c.Database_Path).name, error),
            platform::vbExclamation, title);
        return false;
    }
    return true;
}

bool copyDatabaseWithRecord(
    const QString& source, const QString& destination, qint64 n, const ApdRecord& record, QString* error)
{
    // Returns false so that each failing step can store its reason and leave in one statement.
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    // Until commit is called the new content is only in the temporary file, so the early returns
    // below leave the destination alone.
    platform::WholeFileWriter out(destination);
    if (!out.open())
        return fail(out.errorText());
    // The source up to record n, the record, then the source beyond it; a source that
    // ends before record n is followed by zeros up to it.
    const qint64 start = (n - 1) * Apd_Record_Length;
    // Reads in pieces of at most 1 MiB, so a large database is never held in memory whole.
    // Reaching the end of the source early is a success; the caller sees it from in.pos().
    const auto copy = [&](qint64 count) { // count bytes of the source, fewer when it ends
        while (count > 0) {
            const QByteArray chunk = in.read(std::min<qint64>(count, 1 << 20));
            // An empty piece means either the end of the file or a read error; only the error
            // state tells them apart.
            if (chunk.isEmpty())
                return in.error() == QFileDevice::NoError ? true : fail(in.errorString());
            if (!out.write(chunk))
                return fail(out.errorText());
            count -= chunk.size();
        }
        return true;
    };
    if (!copy(start))
        return false;
    // With n = 3, start is 18698. A source of one record ends at 9349, so 9349 zero bytes follow
    // before the new record.
    if (in.pos() < start && !out.write(QByteArray(start - in.pos(), '\0')))
        return fail(out.errorText());
    if (!out.write(record.toBytes()))
        return fail(out.errorText());
    // Skips the old record n. When n is the last record, or lies beyond the end, nothing remains
    // to copy.
    if (in.size() > start + Apd_Record_Length) {
        if (!in.seek(start + Apd_Record_Length))
            return fail(in.errorString());
        if (!copy(in.size() - in.pos()))
            return false;
    }
    if (!out.commit())
        return fail(out.errorText());
    return true;
}

QString Generate_Record_Key()
{
    QString key;
    key.reserve(16);
    for (int i = 0; i < 16; ++i) {
        int c = 0;
        // The draw gives codes 49 to 90, "1" to "Z". Codes 58 to 64 between the digits and the
        // letters are punctuation and are drawn again, which leaves 35 possible characters.
        do
            c = int(platform::Rnd() * 42 + 49);
        while (c >= 58 && c <= 64);
        key += QChar(c);
    }
    return key;
}

QString Split_Full_Name(const QString& FullName)
{
    // The parts stay in the shared Parsed until the next call; buildExportRecord takes them from
    // there right after the split.
    auto& ch = Parsed;
    const qsizetype p = FullName.indexOf(u' ');
    if (p < 0) {
        ch.Parsed_First_Name.clear();
        ch.Parsed_Last_Name = FullName;
        return FullName;
    }
    // Only the first blank separates: "A B C" gives first name "A", last name "B C" and the result
    // "B C, A".
    ch.Parsed_First_Name = FullName.left(p);
    ch.Parsed_Last_Name = FullName.mid(p + 1);
    return ch.Parsed_Last_Name + QStringLiteral(", ") + ch.Parsed_First_Name;
}

QString numberedDatabaseName(const QString& path)
{
    const QString name = platform::Split_Path(path).name;
    // The extra 1 drops the separator between folder and name.
    const QString folder = path.size() > name.size() ? path.left(path.size() - name.size() - 1) : QString();
    const qsizetype point = name.indexOf(u'.');
    const QString stem = point < 0 ? name : name.left(point);
    static const QRegularExpression numbered(QStringLiteral("^(.*)_(\\d{4})$"));
    const QRegularExpressionMatch m = numbered.match(stem);
    // The 4 is a minimum width: 7 + 1 becomes "0008", while 9999 + 1 becomes "10000".
    const QString next = m.hasMatch()
        ? m.captured(1) + u'_' + QStringLiteral("%1").arg(m.captured(2).toInt() + 1, 4, 10, QLatin1Char('0'))
        : stem + QStringLiteral("_0001");
    const QString file = next + QStringLiteral(".apd");
    return folder.isEmpty() ? file : folder + u'/' + file;
}

std::int32_t firstRecordNamed(const QString& name)
{
    PrimaryNameScan names(Database_File(), Current.Database_Record_Count);
    // The scan runs upward from the start, so the first match has the lowest number. A record that
    // cannot be read ends the search with 0.
    while (names.next() && names.readOk())
        if (names.trimmedName() == name)
            return names.recordNumber();
    return 0;
}

} // namespace recordfiles
