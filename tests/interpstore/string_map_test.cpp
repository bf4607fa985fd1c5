// The interpretation store: both file forms byte for byte, case-insensitive keys, the
// SetAt case rule, refused files, the text import, the free-block list and the
// decrypting lookups.
#include "interpstore/Scrambler.h"
#include "interpstore/StringMap.h"
#include "platform/RuntimeError.h"
#include "tests/interpstore/StoreFixture.h"

#include <QFileInfo>

namespace {

using interpstore::StringMap;
using storetest::le16;
using storetest::le32;
using storetest::longAt;
using storetest::readAll;
using storetest::writeAll;

// Several tests build an indexed store in an inner block and look at its file afterwards: a
// modified store is written as it is destroyed, so the bytes are complete only once the block has
// ended.
class StringMapTest : public storetest::StoreTest {
protected:
    // b, a, c inserted in this order: b at the root, a left, c right.
    static void fillBac(StringMap& map)
    {
        // The order of these calls fixes the entry numbers (b 0, a 1, c 2) that the byte tests
        // expect in the tree links. Sorting the calls would change the expected files.
        map.SetAt(QStringLiteral("b"), QStringLiteral("B1"));
        map.SetAt(QStringLiteral("a"), QStringLiteral("A"));
        map.SetAt(QStringLiteral("c"), QStringLiteral("CC"));
    }
};

TEST_F(StringMapTest, PlainFormBytes)
{
    const QString path = file("plain.dat");
    {
        StringMap map;
        fillBac(map);
        map.setFileName(path);
        map.WriteFile();
        EXPECT_FALSE(map.IsModified());
    }
    // Header: signature, entry count, number of the root entry. Each record then holds parent,
    // left and right as entry numbers (-1 for none), the key with a 16-bit length and the text
    // with a 16-bit length. Records stand in insertion order, so b is entry 0 and its links 1 and
    // 2 name a and c.
    const QByteArray expected = le32({ 0x4D530001, 3, 0 }) + le32({ -1, 1, 2 }) + le16(1) + "b" + le16(2) + "B1"
        + le32({ 0, -1, -1 }) + le16(1) + "a" + le16(1) + "A" + le32({ 0, -1, -1 }) + le16(1) + "c" + le16(2) + "CC";
    EXPECT_EQ(readAll(path), expected);

    // The root records no parent, so the tree counts as damaged and is rebalanced on
    // opening: a, b, c in order, b (the middle) at the root. Lookups work either way.
    StringMap map;
    ASSERT_TRUE(map.OpenFile(path));
    EXPECT_FALSE(map.Indexed());
    EXPECT_EQ(map.count(), 3);
    EXPECT_EQ(map.keys(), QStringList({ "a", "b", "c" }));
    // The file had b as entry 0. Root 1 shows that rebalancing also renumbers the entries in key
    // order.
    EXPECT_EQ(map.root(), 1);
    EXPECT_EQ(map.GetAt(QStringLiteral("C")), "CC");
    EXPECT_EQ(map.fileNumber(), 0) << "a plain file is read whole and closed";
    EXPECT_EQ(readAll(path), expected) << "opening writes nothing";
}

TEST_F(StringMapTest, IndexedFormBytes)
{
    const QString path = file("indexed.dat");
    {
        StringMap map;
        fillBac(map);
        map.setFileName(path);
        map.setIndexed(true);
        EXPECT_TRUE(map.IsModified());
        map.setIsModified(false);
        EXPECT_TRUE(map.IsModified()) << "False is ignored while indexed";
    } // the store ends: written, because modified
    // Text blocks from offset 64 (capacity, length, text), then the index block with
    // 1,024 bytes to spare, filled with spaces; the header names it. Bytes 20..63 unused.
    QByteArray expected = le32({ 0x49530001, 3, 0, 93, 0 }) + QByteArray(44, '\0');
    // Each block takes 8 bytes plus its text: B1 fills 64 to 73, A 74 to 82 and CC 83 to 92. That
    // puts the index block at 93, the fourth header field.
    expected += le32({ 2, 2 }) + "B1" + le32({ 1, 1 }) + "A" + le32({ 2, 2 }) + "CC";
    ASSERT_EQ(expected.size(), 93);
    // An index record has the same links and key as a plain one, but ends in the offset of its
    // text block instead of the text. Each takes 12 + 2 + 1 + 4 = 19 bytes, 57 for the three.
    const QByteArray records = le32({ -1, 1, 2 }) + le16(1) + "b" + le32({ 64 }) + le32({ 0, -1, -1 }) + le16(1) + "a"
        + le32({ 74 }) + le32({ 0, -1, -1 }) + le16(1) + "c" + le32({ 83 });
    expected += le32({ 57 + 1024, 57 + 1024 }) + records + QByteArray(1024, ' ');
    EXPECT_EQ(readAll(path), expected);

    StringMap map;
    ASSERT_TRUE(map.OpenFile(path));
    EXPECT_TRUE(map.Indexed());
    // Unlike a plain store, an indexed one keeps its file open, because the texts stay there and
    // are fetched by offset. The shared Interp_File_Number follows the store just opened.
    EXPECT_NE(map.fileNumber(), 0);
    EXPECT_EQ(interpstore::InterpStore.Interp_File_Number, map.fileNumber());
    EXPECT_EQ(map.GetAt(QStringLiteral("B")), "B1");
    EXPECT_EQ(map.GetAt(QStringLiteral("a")), "A");
    EXPECT_EQ(map.GetAt(QStringLiteral("x")), "");
}

TEST_F(StringMapTest, AnEmptyIndexedStoreWritesHeaderAndSpareIndexBlock)
{
    const QString path = file("new.dat");
    {
        StringMap map;
        EXPECT_FALSE(map.OpenFile(path));
        map.setFileName(path);
        // Switching to the indexed form creates the file at once, while the store is still alive.
        // The file name must therefore be set first.
        map.setIndexed(true);
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(map.GetAt_Decrypt(QStringLiteral("Tsun000sun")), "");
    }
    // With no entries the root is -1 and the index block follows the header area directly, at 64.
    // The size is 64 + 8 + 1024 = 1096 bytes.
    const QByteArray expected
        = le32({ 0x49530001, 0, -1, 64, 0 }) + QByteArray(44, '\0') + le32({ 1024, 1024 }) + QByteArray(1024, ' ');
    EXPECT_EQ(readAll(path).size(), 1096);
    EXPECT_EQ(readAll(path), expected);
}

TEST_F(StringMapTest, KeysCompareWithoutLetterCase)
{
    StringMap map;
    map.SetAt(QStringLiteral("Tsun120mer"), QStringLiteral("Text"));
    // The second call finds the entry of the first and replaces its text, so the count stays 1.
    map.SetAt(QStringLiteral("TSUN120MER"), QStringLiteral("Other"));
    EXPECT_EQ(map.count(), 1);
    EXPECT_TRUE(map.Lookup(QStringLiteral("tsun120MER")));
    QString data;
    EXPECT_TRUE(map.Lookup(QStringLiteral("TSUN120MER"), &data));
    EXPECT_EQ(data, "Other");
    EXPECT_FALSE(map.Lookup(QStringLiteral("Tsun120me")));
}

TEST_F(StringMapTest, ATextDifferingOnlyInLetterCaseIsNotStored)
{
    for (bool indexed : { false, true }) {
        SCOPED_TRACE(indexed ? "indexed" : "plain");
        const QString path = file(indexed ? "case_i.dat" : "case_p.dat");
        StringMap map;
        map.SetAt(QStringLiteral("k"), QStringLiteral("Some Text"));
        map.setFileName(path);
        if (indexed)
            map.setIndexed(true);
        // Writing clears the modified flag, which setIndexed had set. Without this the checks
        // below could not tell whether SetAt changed anything.
        map.WriteFile();
        ASSERT_FALSE(map.IsModified());
        map.SetAt(QStringLiteral("K"), QStringLiteral("SOME TEXT"));
        EXPECT_FALSE(map.IsModified());
        EXPECT_EQ(map.GetAt(QStringLiteral("k")), "Some Text");
        // The added "!" makes this more than a difference of letter case, so the whole new text is
        // stored, its small letters included.
        map.SetAt(QStringLiteral("K"), QStringLiteral("Some text!"));
        EXPECT_TRUE(map.IsModified());
        EXPECT_EQ(map.GetAt(QStringLiteral("k")), "Some text!");
    }
}

TEST_F(StringMapTest, FilesThatAreNotStoresAreRefused)
{
    // The smallest possible plain record, 16 bytes: three links of -1, an empty key and an empty
    // text.
    const QByteArray plainEntry = le32({ -1, -1, -1 }) + le16(0) + le16(0);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each case breaks one rule of the header or the records. The count may run from 0 to
    // 1,000,000, the records must all be present (one case announces 2 and holds 1), lengths may
    // not be negative, and the index block must lie inside the file (5000 is far past the 64 bytes
    // here).
    const Case cases[] = {
        { "count -1", le32({ 0x4D530001, -1, 0 }) },
        { "count 1,000,001", le32({ 0x4D530001, 1000001, 0 }) },
        { "other signature", le32({ 0x4D530002, 0, -1 }) },
        { "too short", QByteArray("\x01\x00\x53", 3) },
        { "records cut short", le32({ 0x4D530001, 2, 0 }) + plainEntry },
        { "negative key length", le32({ 0x4D530001, 1, 0 }) + le32({ -1, -1, -1 }) + le16(-5) + le16(0) },
        { "index block beyond the end", le32({ 0x49530001, 1, 0, 5000, 0 }) + QByteArray(44, '\0') },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(QStringLiteral("bad.dat"));
        writeAll(path, c.bytes);
        StringMap map;
        // An entry made beforehand shows that a refused file does not clear or half fill the
        // store.
        map.SetAt(QStringLiteral("kept"), QStringLiteral("x"));
        EXPECT_FALSE(map.OpenFile(path));
        EXPECT_EQ(map.GetAt(QStringLiteral("kept")), "x") << "the store is unchanged";
        EXPECT_EQ(readAll(path), c.bytes);
    }
    StringMap map;
    EXPECT_FALSE(map.OpenFile(file("missing.dat")));
    EXPECT_FALSE(QFileInfo::exists(file("missing.dat")));
}

TEST_F(StringMapTest, AMillionEntriesPassTheHeaderTest)
{
    // A plain file of 1,000,000 entries with empty keys: accepted, and the damaged tree
    // (every entry without parent, all keys equal) is rebalanced without degrading.
    const QString path = file("million.dat");
    const QByteArray entry = le32({ -1, -1, -1 }) + le16(0) + le16(0);
    // The largest count accepted; one more is refused in the test above. The file comes to 12 + 16
    // * 1,000,000 bytes.
    QByteArray bytes = le32({ 0x4D530001, 1000000, 0 });
    bytes.reserve(12 + 16 * 1000000);
    for (int k = 0; k < 1000000; ++k)
        bytes += entry;
    writeAll(path, bytes);
    StringMap map;
    ASSERT_TRUE(map.OpenFile(path));
    EXPECT_EQ(map.count(), 1000000);
    EXPECT_TRUE(map.Lookup(QString()));
    EXPECT_FALSE(map.Lookup(QStringLiteral("a")));
}

TEST_F(StringMapTest, RebalancingTakesTheMiddleRoundedHalfToEven)
{
    // Four keys: the middle of 0..3 is 2 (1.5 rounds to 2), of 0..1 it is 0 (0.5 to 0).
    const QString path = file("four.dat");
    {
        StringMap map;
        for (const char* k : { "a", "b", "c", "d" })
            map.SetAt(QString::fromLatin1(k), QString::fromLatin1(k).toUpper());
        // Range 0..3 gives root 2 (c). Its left part 0..1 gives 0 (a), which leaves b as the right
        // child of a, and its right part is d alone. Rounding halves up would put b above a
        // instead.
        map.ReBalance();
        EXPECT_EQ(map.root(), 2);
        map.setFileName(path);
        map.WriteFile();
    }
    const QByteArray bytes = readAll(path);
    // Records of 18 bytes from offset 12: a (parent 2, right 1), b (parent 0), c (root:
    // its parent field keeps the value it had, 1), d (parent 2).
    const auto links = [&](int entry) {
        // 12 bytes of header, then 18 per record: 12 for the links and 3 each for the one-letter
        // key and text with their lengths. Keys or texts of another length would break this
        // arithmetic.
        const int at = 12 + 18 * entry;
        return std::array<std::int32_t, 3> { longAt(bytes, at), longAt(bytes, at + 4), longAt(bytes, at + 8) };
    };
    EXPECT_EQ(longAt(bytes, 8), 2);
    EXPECT_EQ(links(0), (std::array<std::int32_t, 3> { 2, -1, 1 }));
    EXPECT_EQ(links(1), (std::array<std::int32_t, 3> { 0, -1, -1 }));
    // The 1 is left over from insertion: keys added in ascending order form a chain to the right,
    // where c hung below b, entry 1.
    EXPECT_EQ(links(2), (std::array<std::int32_t, 3> { 1, 0, 3 }));
    EXPECT_EQ(links(3), (std::array<std::int32_t, 3> { 2, -1, -1 }));
}

TEST_F(StringMapTest, ImportAsciiReadsKeysAndTexts)
{
    struct Case {
        const char* name;
        QByteArray source;
        QStringList keys;
        QStringList texts;
    };
    // A "#" line starts a key, which ends before a colon and loses trailing blanks; the lines up
    // to the next "#" line are its text. Lines before the first key and under a "#!" line are
    // dropped. An empty line still counts as text, so "#j" is stored with a bare line break, while
    // "#last" with nothing after it is not stored.
    const QList<Case> cases {
        { "only a skipped key", "#!skip\r\ntext\r\n", {}, {} },
        { "key with colon, trailing blanks", "preamble\r\n#key :\r\na\r\nb  \r\n", { "key" }, { "a\r\nb\r\n" } },
        { "leading spaces of the text go", "#k\r\n   text\r\n#j\r\n\r\n", { "j", "k" }, { "\r\n", "text\r\n" } },
        { "a last # line adds nothing", "#k\r\nx\r\n#last\r\n", { "k" }, { "x\r\n" } },
        { "no # line at all", "just text\r\n", {}, {} },
        { "a text without line end gets one", "#k\r\nx", { "k" }, { "x\r\n" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file("source.txt");
        writeAll(path, c.source);
        StringMap map;
        ASSERT_TRUE(map.ImportAscii(path));
        // Set even when the source yields no entry, as in the first case.
        EXPECT_TRUE(map.IsModified());
        EXPECT_EQ(map.keys(), c.keys);
        QStringList texts;
        for (const QString& k : map.keys())
            texts << map.GetAt(k);
        EXPECT_EQ(texts, c.texts);
    }
    StringMap map;
    map.SetAt(QStringLiteral("old"), QStringLiteral("x"));
    EXPECT_FALSE(map.ImportAscii(file("missing.txt")));
    EXPECT_EQ(map.count(), 0) << "cleared even when the file cannot be read";
}

TEST_F(StringMapTest, FreedBlocksKeepOffsetOrderAndAreReused)
{
    const QString path = file("free.dat");
    StringMap map;
    map.SetAt(QStringLiteral("a"), QString(10, u'a'));
    map.SetAt(QStringLiteral("b"), QString(20, u'b'));
    map.SetAt(QStringLiteral("c"), QString(30, u'c'));
    map.setFileName(path);
    map.setIndexed(true); // blocks at 64 (10), 82 (20), 110 (30)
    map.WriteFile();
    // New texts that fit no freed block free 64, then 110, then 82 (between the two).
    map.SetAt(QStringLiteral("a"), QString(40, u'A'));
    map.SetAt(QStringLiteral("c"), QString(50, u'C'));
    map.SetAt(QStringLiteral("b"), QString(60, u'B'));
    QByteArray bytes = readAll(path);
    // The list head is the header field at offset 16. In a free block the length field, 4 bytes
    // in, holds the offset of the next free block, and 0 ends the list. The three blocks touch (64
    // + 18 = 82, 82 + 28 = 110) but stay separate entries.
    EXPECT_EQ(longAt(bytes, 16), 64);
    EXPECT_EQ(longAt(bytes, 64 + 4), 82);
    EXPECT_EQ(longAt(bytes, 82 + 4), 110);
    EXPECT_EQ(longAt(bytes, 110 + 4), 0);
    // A text of 20 characters takes the first free block that holds it: 82.
    map.SetAt(QStringLiteral("d"), QString(20, u'd'));
    bytes = readAll(path);
    // Block 64 holds only 10 characters and is passed over; its link now skips to 110.
    EXPECT_EQ(longAt(bytes, 64 + 4), 110) << "82 left the list";
    EXPECT_EQ(longAt(bytes, 82 + 4), 20) << "its length field holds the text's length";
    EXPECT_EQ(bytes.mid(82 + 8, 20), QByteArray(20, 'd'));
    EXPECT_EQ(map.GetAt(QStringLiteral("d")), QString(20, u'd'));
    EXPECT_EQ(map.GetAt(QStringLiteral("b")), QString(60, u'B'));
}

TEST_F(StringMapTest, AFreeListOutOfOrderIsACorruptFile)
{
    const QString path = file("corrupt.dat");
    {
        StringMap map;
        map.SetAt(QStringLiteral("a"), QString(10, u'a'));
        map.SetAt(QStringLiteral("b"), QString(10, u'b'));
        map.setFileName(path);
        map.setIndexed(true);
    }
    // Free list: 82 first, whose next points back to 64.
    QByteArray bytes = readAll(path);
    // The head field now names 82, and the link of block 82 leads back to 64. Offsets in the list
    // must rise.
    bytes.replace(16, 4, le32({ 82 }));
    bytes.replace(82 + 4, 4, le32({ 64 }));
    writeAll(path, bytes);
    StringMap map;
    // Opening succeeds despite the bad list; the error comes when SetAt needs room. Both blocks
    // hold 10 characters, so the text of 50 fits neither and the search reaches the backward link.
    ASSERT_TRUE(map.OpenFile(path));
    try {
        map.SetAt(QStringLiteral("c"), QString(50, u'c'));
        ADD_FAILURE() << "no error";
    } catch (const platform::RuntimeError& e) {
        EXPECT_EQ(e.number(), interpstore::Corrupt_Data_File_Error);
        EXPECT_EQ(e.description(), QStringLiteral("Corrupt data file '") + path + "'");
    }
}

TEST_F(StringMapTest, DecryptingLookupsSplitHeadingAndBody)
{
    const QString path = file("texts.dat");
    // The closing "( )" is the notice that makes the body count as scrambled. The text before it
    // is scrambled except for the last three characters, here "3" and the line break.
    const QString body = QStringLiteral("Line one.\r\nLine two = 3\r\n( )");
    {
        StringMap map;
        map.SetAt(QStringLiteral("Tsun000moo"),
            QStringLiteral("[SUN CONJUNCT YOUR MOON]\r\n")
                + interpstore::Encrypt_Interpretation_Text(body, QStringLiteral("Tsun000moo")));
        map.SetAt(QStringLiteral("Tnone"), QStringLiteral("no heading at all"));
        // Not decoded in the plain form.
        EXPECT_TRUE(map.GetAt_Decrypt(QStringLiteral("Tnone")) == "no heading at all");
        map.setFileName(path);
        map.setIndexed(true);
    }
    StringMap map;
    ASSERT_TRUE(map.OpenFile(path));
    // The seed comes from the key in upper case, so a lookup in other letter case still
    // unscrambles the body.
    EXPECT_EQ(map.GetAt_Decrypt(QStringLiteral("TSUN000MOO")), QStringLiteral("[SUN CONJUNCT YOUR MOON]\r\n") + body);
    // Every CR LF pair gains a "\par " after it, the one ending the heading included. The last
    // check shows that a lone line feed gains none.
    EXPECT_EQ(map.GetAt_Decrypt_RTF(QStringLiteral("Tsun000moo")),
        QStringLiteral("[SUN CONJUNCT YOUR MOON]\r\n\\par Line one.\r\n\\par Line two = 3\r\n\\par ( )"));
    EXPECT_EQ(map.GetAt_Decrypt(QStringLiteral("Tnone")), "\r\n") << "no \"]\": the line break alone";
    EXPECT_EQ(map.GetAt_Decrypt(QStringLiteral("Tabsent")), "");
    EXPECT_EQ(
        interpstore::Convert_CRLF_To_RTF(QStringLiteral("a\r\n\r\nb\n")), QStringLiteral("a\r\n\\par \r\n\\par b\n"));
}

TEST_F(StringMapTest, RenamingAnIndexedStoreCopiesItsFile)
{
    const QString first = file("first.dat"), second = file("second.dat");
    StringMap map;
    fillBac(map);
    map.setFileName(first);
    map.setIndexed(true);
    map.WriteFile();
    map.setFileName(first.toUpper());
    EXPECT_EQ(map.fileName(), first) << "names compare without letter case";
    // A truly new name copies the file and moves the store to the copy. Later changes reach
    // second.dat, and first.dat keeps its three entries.
    map.setFileName(second);
    EXPECT_EQ(map.fileName(), second);
    EXPECT_TRUE(QFileInfo::exists(first));
    map.SetAt(QStringLiteral("d"), QStringLiteral("DDD"));
    // Brings the index in the file up to date, so that another store opening it finds d.
    map.WriteFile();
    StringMap copy;
    ASSERT_TRUE(copy.OpenFile(second));
    EXPECT_EQ(copy.GetAt(QStringLiteral("d")), "DDD");
    EXPECT_EQ(copy.GetAt(QStringLiteral("b")), "B1");
    StringMap original;
    ASSERT_TRUE(original.OpenFile(first));
    EXPECT_FALSE(original.Lookup(QStringLiteral("d")));

    // Back to the plain form: the texts come back into memory.
    map.setIndexed(false);
    EXPECT_FALSE(map.Indexed());
    EXPECT_EQ(map.GetAt(QStringLiteral("c")), "CC");
}

TEST_F(StringMapTest, AReadOnlyStoreRefusesToWrite)
{
    const QString path = file("ro.dat");
    {
        StringMap map;
        fillBac(map);
        map.setFileName(path);
        map.setIndexed(true);
    }
    const QByteArray before = readAll(path);
    StringMap map;
    // Reading works as usual, but each changing call throws, including the switch to the plain
    // form.
    ASSERT_TRUE(map.OpenFile(path, StringMap::Access::ReadOnly));
    EXPECT_EQ(map.GetAt(QStringLiteral("a")), "A");
    EXPECT_THROW(map.SetAt(QStringLiteral("z"), QStringLiteral("Z")), platform::RuntimeError);
    EXPECT_THROW(map.setIndexed(false), platform::RuntimeError);
    EXPECT_THROW(map.Clear(), platform::RuntimeError);
    EXPECT_EQ(readAll(path), before);
}

} // namespace
