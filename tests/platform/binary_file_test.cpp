/*
 * Pins down how numbers, fixed-width strings and numbered records are laid out in binary files.
 * The field tests build a byte block in sequence or at chosen offsets, and the first reads one
 * block back both ways, so the two kinds of access must agree on one layout. The record tests use
 * a file in a temporary folder, where later checks depend on the bytes left by earlier writes.
 * Failures arrive as RuntimeError, mostly checked by the number it carries.
 */
#include "platform/BinaryFile.h"
#include "tests/kit/FullDisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

TEST(BinaryFields, LittleEndianLayout)
{
    ByteWriter w;
    w.int16(-2).int32(0x01020304).single(1.5f).real(-0.1).fixedString("ab", 4).fixedString("abcdef", 3).byte(0xE9);
    // The fields follow one another without padding: int16 at offset 0, int32 at 2, single at 6,
    // real at 10, the strings at 18 and 22, the byte at 25. The offsets used further down come
    // from this. "ab" is filled up with blanks (20) to 4 characters and "abcdef" is cut to 3.
    const QByteArray expected = QByteArray::fromHex("feff"
                                                    "04030201"
                                                    "0000c03f"
                                                    "9a9999999999b9bf"
                                                    "61622020"
                                                    "616263"
                                                    "e9");
    EXPECT_EQ(w.bytes().toHex(), expected.toHex());

    ByteReader r(w.bytes());
    EXPECT_EQ(r.int16(), -2);
    EXPECT_EQ(r.int32(), 0x01020304);
    EXPECT_EQ(r.single(), 1.5f);
    EXPECT_EQ(r.real(), -0.1);
    EXPECT_EQ(r.fixedString(4), "ab  ");
    EXPECT_EQ(r.fixedString(3), "abc");
    EXPECT_EQ(r.byte(), 0xE9);
    EXPECT_TRUE(r.atEnd());
    // beyond the end: zeros, not a failure
    EXPECT_EQ(r.int32(), 0);
    EXPECT_EQ(r.real(), 0.0);

    EXPECT_EQ(int16At(w.bytes(), 0), -2);
    EXPECT_EQ(int16At(w.bytes(), w.size() - 1), 0xE9); // half past the end reads the other byte as zero
    EXPECT_EQ(realAt(w.bytes(), 10), -0.1);
    EXPECT_EQ(singleAt(w.bytes(), 6), 1.5f);
}

TEST(BinaryFields, InPlaceWritesGrowTheBlock)
{
    QByteArray b;
    putReal(b, 8, std::numeric_limits<double>::max());
    EXPECT_EQ(b.size(), 16);
    EXPECT_EQ(realAt(b, 8), std::numeric_limits<double>::max());
    putInt32(b, 0, std::numeric_limits<std::int32_t>::min());
    putInt16(b, 4, 32767);
    // This starts 4 bytes past the end of the 16-byte block, so the block grows to 22 and bytes 16
    // to 19 become zero. Character 0x81 must come out as one byte; UTF-8 would make it two.
    putFixedString(b, 20, QString::fromLatin1("\x81xyz"), 2);
    EXPECT_EQ(int32At(b, 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(int16At(b, 4), 32767);
    EXPECT_EQ(b.mid(16), QByteArray("\0\0\0\0\x81x", 6));
    putSingle(b, 0, -3.25f);
    EXPECT_EQ(singleAt(b, 0), -3.25f);
}

TEST(RecordFile, RecordsByNumber)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("people.apd");
    RecordFile f;
    f.open(path, 10);
    EXPECT_EQ(f.recordCount(), 0);
    f.write(1, "first");
    // Record 3 is written while only record 1 exists, so the count is 3 after two writes: it
    // follows the highest record, not the number of writes.
    f.write(3, "third record is too long");
    EXPECT_EQ(f.recordCount(), 3);
    EXPECT_EQ(f.read(1), QByteArray("first\0\0\0\0\0", 10));
    EXPECT_EQ(f.read(2), QByteArray(10, '\0')); // the gap reads as zeros
    EXPECT_EQ(f.read(3), QByteArray("third reco"));
    EXPECT_EQ(f.read(9), QByteArray(10, '\0')); // past the end
    f.write(1, "FIRST");
    EXPECT_EQ(f.read(1).left(5), QByteArray("FIRST"));
    // A run of records in one read: the bytes the file holds, the rest left alone.
    QByteArray run(50, '#');
    // Records 2 to 6 are asked for, but the file ends after record 3. The result counts bytes, not
    // records: 2 x 10 = 20. The '#' filling shows which part of the buffer was touched.
    EXPECT_EQ(f.readRun(2, 5, run.data()), 20);
    EXPECT_EQ(run, QByteArray(10, '\0') + QByteArray("third reco") + QByteArray(30, '#'));
    EXPECT_EQ(f.readRun(4, 2, run.data()), 0);
    EXPECT_EQ(f.readRun(1, 0, run.data()), 0);
    EXPECT_EQ(run.left(20), QByteArray(10, '\0') + QByteArray("third reco"));
    EXPECT_THROW(f.readRun(0, 1, run.data()), RuntimeError);
    for (qint64 bad : { 0LL, -1LL }) {
        try {
            f.read(bad);
            FAIL() << "record " << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errBadRecordNumber);
        }
    }
    f.close();
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.size(), 30);

    RecordFile ro;
    ro.open(path, 10, RecordFile::Access::Read);
    EXPECT_EQ(ro.read(3), QByteArray("third reco"));
    EXPECT_THROW(ro.write(1, "x"), RuntimeError);

    RecordFile missing;
    try {
        missing.open(dir.filePath("none.apd"), 10, RecordFile::Access::Read);
        FAIL() << "missing file opened";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errFileNotFound);
    }
    EXPECT_FALSE(missing.isOpen());
    EXPECT_THROW(missing.read(1), RuntimeError);
    EXPECT_THROW(missing.readRun(1, 1, run.data()), RuntimeError);
    try {
        // Opening for writing accepts a missing file but not a missing folder, and the two cases
        // have different error numbers.
        missing.open(dir.filePath("no/folder.apd"), 10);
        FAIL() << "missing folder accepted";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errPathNotFound);
    }
}

// A record that cannot be written whole (the disk full, here a size limit) says why and
// leaves the file without a part of it.
TEST(RecordFile, AFailedWriteSaysWhyAndLeavesNoPartialRecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("people.apd");
    RecordFile f;
    f.open(path, 100);
    f.write(1, "first");
    {
        // Record 2 would fill bytes 100 to 199 and so crosses the limit at 150, where a part of it
        // could reach the file; record 4 would start at 300, wholly beyond it. After either
        // failure the length must be 100 again.
        const kit::FileSizeLimit limit(150);
        for (qint64 n : { 2, 4 }) { // the next record, and one beyond a gap
            try {
                f.write(n, "second");
                FAIL() << "record " << n << " written past the limit";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), errFileIo);
                EXPECT_EQ(e.description(), qt_error_string(EFBIG)) << "record " << n;
            }
            EXPECT_EQ(f.length(), 100) << "record " << n;
        }
    }
    // The limit ended with the block above; the same open RecordFile must still take the record
    // that failed before.
    f.write(2, "second");
    EXPECT_EQ(f.read(2).left(6), QByteArray("second"));
}
