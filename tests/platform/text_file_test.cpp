/*
 * Checks the writing and reading of text files, first in memory and then on disk. TextWriter lays
 * out print lines and comma-separated lines, which TextReader takes back as whole lines or as
 * single items. The file tests write into temporary folders and compare exact bytes, the order of
 * callbacks and the numbers carried by RuntimeError. The last tests decode text of unknown origin,
 * whole and in blocks, and check which characters a target encoding cannot hold. They share one
 * table of cases, so both ways of reading are held to the same results.
 */
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {
// An unopenable file yields a marker text instead of empty bytes, so a comparison with expected
// contents fails visibly and is not mistaken for an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}
} // namespace

// Texts start right at their zone, while numbers carry a leading blank for the sign and a trailing
// blank. So the text "5" and the number 0 in neighbouring zones start one column apart, and a row
// ending in a number has a blank before its CR LF where the row ending in "False" has none.
TEST(PrintLine, NumbersAndTextsInFourteenColumnZones)
{
    TextWriter out;
    // The quoted name takes 7 columns and is padded with 7 blanks to the next zone at 14. The
    // number 0 prints as 3 characters and is padded with 11.
    out.printZones({ quoted("Jones"), "1960", "5", "17", "15", "30", 0, "5", 1, 0 });
    out.printZones({ quoted("New York"), "73.98334", "40.76667", 0, 0 });
    out.printZones({ 99, 99, 3, 1, 1, 1, "False" });
    out.printZones({ 0, 1 });
    const char* expected
        = "\"Jones\"       1960          5             17            15            30             0            5       "
          "       1             0 \r\n"
          "\"New York\"    73.98334      40.76667       0             0 \r\n"
          " 99            99            3             1             1             1            False\r\n"
          " 0             1 \r\n";
    EXPECT_EQ(out.bytes().toStdString(), std::string(expected));
}

TEST(PrintLine, ZoneJoinTabAndSpc)
{
    // Each case builds on a fresh writer, so columns count from the start of its own first line.
    // The expected text holds every line end, which shows whether a call closed its line or left
    // it open.
    const struct {
        std::function<void(TextWriter&)> build;
        const char* expected;
    } cases[] = {
        { [](TextWriter& w) {
             w.printLine({ "a", "b" });
         },
            "ab\r\n" },
        { [](TextWriter& w) {
             w.printLine({ "a", Join, "b" });
         },
            "ab\r\n" },
        { [](TextWriter& w) {
             w.printLine({ "a", Zone, "b" });
         },
            "a             b\r\n" },
        { [](TextWriter& w) {
             // A leading Zone skips a whole empty zone: "b" lands after 14 blanks.
             w.printLine({ Zone, "b" });
         },
            "              b\r\n" },
        { [](TextWriter& w) {
             // Fourteen characters fill the first zone exactly, so the position is already the
             // start of the second. Zone still moves on to the next one, and "x" comes after 28
             // columns. The case below, with 13 characters, needs just one blank to reach column
             // 14.
             w.printLine({ "12345678901234", Zone, "x" });
         },
            "12345678901234              x\r\n" },
        { [](TextWriter& w) {
             w.printLine({ "1234567890123", Zone, "x" });
         },
            "1234567890123 x\r\n" },
        { [](TextWriter& w) {
             // The blanks between numbers are their own: " 1 ", " 2 " and "-3 " put side by side
             // give two blanks between 1 and 2 but one before the minus sign.
             w.printLine({ 1, 2, -3 });
         },
            " 1  2 -3 \r\n" },
        { [](TextWriter& w) {
             // A trailing Join or Zone keeps the line open, so the next printLine goes on in the
             // same line. Zone also pads to the next zone before it stops.
             w.printLine({ "a", Join }).printLine({ "b" });
         },
            "ab\r\n" },
        { [](TextWriter& w) {
             w.printLine({ "a", Zone }).printLine({ "b" });
         },
            "a             b\r\n" },
        { [](TextWriter& w) { w.print("ab").tab(5).print("c").endLine(); }, "ab  c\r\n" },
        { [](TextWriter& w) { w.print("abcdef").tab(3).print("c").endLine(); }, "abcdef\r\n  c\r\n" },
        { [](TextWriter& w) { w.print("a").spc(3).print("b").endLine(); }, "a   b\r\n" },
        { [](TextWriter& w) {
             // No zero is written before the decimal point. The float shows 7 significant digits
             // and the double 15, so the argument's type decides the precision.
             w.printLine({ 0.5, -0.25, 2.0f / 3.0f, 1.0 / 3.0 });
         },
            " .5 -.25  .6666667  .333333333333333 \r\n" },
        { [](TextWriter& w) {
             w.printLine({ true, Zone, false });
         },
            "True          False\r\n" },
        { [](TextWriter& w) {
             // The integer types print as numbers, std::uint8_t included, while a plain char
             // prints as text without blanks. An overload that took the 8-bit type for a character
             // would break the last item.
             w.printLine({ std::int16_t(-7), 'c', 40000u, qsizetype(12), std::uint8_t(200) });
         },
            "-7 c 40000  12  200 \r\n" },
        { [](TextWriter& w) { w.line("key=value").line(); }, "key=value\r\n\r\n" },
    };
    for (const auto& c : cases) {
        TextWriter w;
        c.build(w);
        EXPECT_EQ(w.bytes().toStdString(), std::string(c.expected));
    }
}

TEST(WriteLine, QuotesTextsAndLeavesNumbersBare)
{
    TextWriter w;
    // The comma inside the name is why texts are quoted here: unquoted, it would read back as two
    // items. Numbers get no padding blanks, unlike in print lines, and an empty text still leaves
    // a pair of quotes.
    w.writeLine({ "Smith, John", 12, -2.5, 0.5, true, false, "" });
    w.writeLine({});
    EXPECT_EQ(w.bytes(), QByteArray("\"Smith, John\",12,-2.5,.5,#TRUE#,#FALSE#,\"\"\r\n\r\n"));
}

TEST(TextReader, LineInputAcceptsCrLfLfAndCr)
{
    // A line end closes a line and does not open another, so "a\nb" and "a\r\nb\r\n" both give two
    // lines. Empty text gives no line at all, while a lone CR LF gives one empty line. Blanks and
    // quotes stay in the line as they are.
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        { "a\r\nb\r\n", { "a", "b" } },
        { "a\nb", { "a", "b" } },
        { "a\rb\r", { "a", "b" } },
        { "a\r\n\r\nb", { "a", "", "b" } },
        { "", {} },
        { "\r\n", { "" } },
        { " x,\"y\" \r\n", { " x,\"y\" " } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitLines(QString::fromLatin1(c.text)), c.lines) << c.text;

    TextReader r(QByteArray("only\r\n"));
    // Taking the line also takes its line end, so the reader is at the end at once and a further
    // call raises an error instead of returning an empty line.
    EXPECT_EQ(r.lineInput(), "only");
    EXPECT_TRUE(r.atEnd());
    try {
        r.lineInput();
        FAIL() << "read past the end";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errInputPastEnd);
    }
}

// The file read line by line gives the lines splitLines gives for its whole text, also
// where a CR LF straddles the reader's 64 KB blocks, and tells whether a line end
// followed each line; reading stops when asked.
TEST(TextFiles, LineByLineReadingSplitsAsLineInput)
{
    QTemporaryDir dir;
    // With 65,535 characters in front, the CR is the last byte of the first 65,536-byte block and
    // the next byte opens the second. An LF there belongs to the same line end, but a second CR
    // there ends an empty line of its own.
    const QByteArray nearBlock(64 * 1024 - 1, 'x');
    // The text with a zero byte is given its length of 5, since a plain literal would end at the
    // zero.
    const QByteArray texts[] = { "a\r\nb\r\n", "a\nb", "a\rb\r", "a\r\n\r\nb", "", "\r\n", "a\r\r\nb\n\r",
        QByteArray("n\0l\r\n", 5), nearBlock + "\r\nnext", nearBlock + "\r\rnext\r\n" };
    for (const QByteArray& text : texts) {
        const QString path = dir.filePath("lines.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        QStringList lines;
        QList<bool> ended;
        forEachLine(path, [&](const QString& line, bool end) {
            lines << line;
            ended << end;
            return true;
        });
        EXPECT_EQ(lines, splitLines(fromSingleByte(text))) << text.left(20).toStdString();
        // Every line but the last must have been ended by something. The last one counts as ended
        // only if the text closes with CR or LF.
        for (qsizetype i = 0; i < ended.size(); ++i)
            EXPECT_EQ(ended[i], i + 1 < ended.size() || text.endsWith('\r') || text.endsWith('\n')) << i;
    }
    int taken = 0;
    // The file still holds the last text of the loop, which has three lines. The callback returns
    // false on its first call, so a count above 1 would mean that reading went on.
    forEachLine(dir.filePath("lines.txt"), [&](const QString&, bool) { return ++taken < 1; });
    EXPECT_EQ(taken, 1);
    // The bytes of the lines, and the bytes read after each block: stopped there, no more
    // lines come.
    {
        const QString path = dir.filePath("blocks.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("ab\r\n").repeated(40000)); // 160,000 bytes: three blocks
        f.close();
        int lines = 0;
        QList<qint64> read;
        forEachLineBytes(
            path,
            [&](QByteArrayView line, bool) {
                EXPECT_EQ(line, "ab");
                ++lines;
                return true;
            },
            [&](qint64 bytes) {
                read << bytes;
                return true;
            });
        EXPECT_EQ(lines, 40000);
        // The second callback gets running totals, not block sizes: two full blocks of 65,536
        // bytes, then the remaining 28,928 bring it to 160,000.
        EXPECT_EQ(read, QList<qint64>({ 65536, 131072, 160000 }));
        lines = 0;
        // The lines of a block are handed out before the callback for that block is asked. Four
        // bytes a line divide 65,536 evenly, so 16,384 whole lines arrive before the stop.
        forEachLineBytes(
            path,
            [&](QByteArrayView, bool) {
                ++lines;
                return true;
            },
            [](qint64) { return false; });
        EXPECT_EQ(lines, 65536 / 4) << "the lines of the first block";
    }
    // A folder is reported with the same error number as a missing file.
    for (const QString& missing : { dir.filePath("none.txt"), dir.path() }) {
        try {
            forEachLine(missing, [](const QString&, bool) { return true; });
            FAIL() << "read " << missing.toStdString();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errFileNotFound);
        }
    }
}

TEST(TextReader, ItemsFollowQuotesCommasBlanksAndLineEnds)
{
    // Quoted items keep commas and blanks; unquoted texts run to comma or line end;
    // numbers end at a blank; line ends only separate items.
    TextReader r(QString::fromLatin1("\"Smith, John\"  1960          5 \r\n"
                                     "New York City, 12.5,,\"x\"\r\n"
                                     "   -73.98334   40.5\n"
                                     "#TRUE#,#FALSE#\r\n"
                                     "1e3 &H10\r\n"
                                     "last"));
    // No comma follows the closing quote; the blanks alone part the name from 1960.
    EXPECT_EQ(r.inputString(), "Smith, John");
    EXPECT_EQ(r.inputNumber(), 1960);
    EXPECT_EQ(r.inputItem(), "5");
    EXPECT_EQ(r.inputString(), "New York City");
    EXPECT_EQ(r.inputNumber(), 12.5);
    EXPECT_EQ(r.inputString(), ""); // the empty item between two commas
    EXPECT_EQ(r.inputString(), "x");
    EXPECT_EQ(r.inputNumber(), -73.98334);
    EXPECT_EQ(r.inputNumber(), 40.5);
    // The marks written for Booleans read as numbers: #TRUE# as -1 and #FALSE# as 0. The next line
    // shows the exponent form and the hexadecimal form, where &H10 is 16.
    EXPECT_EQ(r.inputNumber(), -1);
    EXPECT_EQ(r.inputNumber(), 0);
    EXPECT_EQ(r.inputNumber(), 1000);
    EXPECT_EQ(r.inputNumber(), 16);
    EXPECT_FALSE(r.atEnd());
    EXPECT_EQ(r.inputString(), "last");
    EXPECT_TRUE(r.atEnd());
    EXPECT_THROW(r.inputNumber(), RuntimeError);
}

TEST(TextReader, TrailingBlankLinesEndTheItems)
{
    // The loop relies on atEnd() looking past blanks and line ends. If it reported more data after
    // the 2, a third inputNumber() would raise an error at the end of the text.
    for (const char* text : { "1 2\r\n", "1 2", "1,2\r\n\r\n  \r\n", "1\n2\n\n" }) {
        TextReader r(QByteArray { text });
        double sum = 0;
        int count = 0;
        while (!r.atEnd()) {
            sum += r.inputNumber();
            ++count;
        }
        EXPECT_EQ(count, 2) << text;
        EXPECT_EQ(sum, 3) << text;
    }
    // An empty line between items is no item here, whereas lineInput would return it as an empty
    // line.
    TextReader r(QByteArray("a\r\n\r\nb"));
    EXPECT_EQ(r.inputString(), "a");
    EXPECT_FALSE(r.atEnd());
    EXPECT_EQ(r.inputString(), "b");
}

TEST(TextReader, ReadsBackWhatPrintWrote)
{
    TextWriter w;
    // The name has to be quoted because it holds a comma. The text "15" is written bare, so it
    // reads back as a number just like 1960.
    w.printZones({ quoted("Jones, Ann"), 1960, 5, 17, "15", 30, 0, 5.5, 1, 0 });
    w.printZones({ quoted("Paris"), "-2.33333", "48.86667", 0, 0 });
    TextReader r(w.bytes());
    EXPECT_EQ(r.inputString(), "Jones, Ann");
    for (double v : { 1960.0, 5.0, 17.0, 15.0, 30.0, 0.0, 5.5, 1.0, 0.0 })
        EXPECT_EQ(r.inputNumber(), v);
    EXPECT_EQ(r.inputString(), "Paris");
    EXPECT_EQ(r.inputNumber(), -2.33333);
    EXPECT_EQ(r.inputNumber(), 48.86667);
    EXPECT_EQ(r.inputNumber(), 0);
    EXPECT_EQ(r.inputNumber(), 0);
    EXPECT_TRUE(r.atEnd());
}

TEST(TextFiles, SingleByteTextRoundTrips)
{
    // This gathers 254 byte values, zero included, each of which must become the character with
    // the same code.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all.append(char(b));
    const QString text = fromSingleByte(all);
    EXPECT_EQ(text.size(), all.size());
    for (qsizetype i = 0; i < all.size(); ++i) // glyph codes (128 and above) stay one character each
        EXPECT_EQ(text[i].unicode(), static_cast<unsigned char>(all[i])) << i;
    EXPECT_EQ(toSingleByte(text), all);
    // The euro sign lies above U+00FF and becomes "?" here, although Windows-1252 has a byte for
    // it. That encoding is reached through encodeText instead.
    EXPECT_EQ(toSingleByte(QString(QChar(0x20AC))), QByteArray("?"));
}

TEST(TextFiles, WholeFileWritesReplaceAtomicallyAndReportErrors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("chart.opt");
    TextWriter first(path);
    first.line("one");
    first.commit();
    EXPECT_EQ(fileBytes(path), QByteArray("one\r\n"));

    TextWriter second(path);
    second.line(QString::fromLatin1("d\xe9j\xe0"));
    second.commit();
    EXPECT_EQ(fileBytes(path), QByteArray("d\xe9j\xe0\r\n"));
    // Hidden entries are listed too, so a temporary file with a leading dot would also be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "chart.opt" }); // no temporary left

    TextWriter more(path, TextWriter::Mode::Append);
    // The trailing Zone leaves the line open at column 14, counted from 0, and the "y" of the next
    // call lands there. In Append mode the commit keeps the earlier line of the file.
    more.printLine({ "x", Zone });
    EXPECT_EQ(more.column(), 14);
    more.printLine({ "y" });
    more.commit();
    EXPECT_EQ(fileBytes(path), QByteArray("d\xe9j\xe0\r\nx             y\r\n"));

    // Creating the writer and adding lines raises nothing even though the folder is missing; the
    // failure shows at commit. Given a string, commit returns false and fills in the reason;
    // without one it throws. A failed commit can be called again.
    TextWriter lost(dir.filePath("no/such/folder/x.txt"));
    lost.line("x");
    QString why;
    EXPECT_FALSE(lost.commit(&why));
    EXPECT_FALSE(why.isEmpty());
    try {
        lost.commit();
        FAIL() << "missing folder accepted";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errPathNotFound);
    }

    try {
        TextReader::open(dir.filePath("missing.txt"));
        FAIL() << "missing file opened";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errFileNotFound);
    }
    EXPECT_THROW(readTextLines(dir.path()), RuntimeError);
    EXPECT_EQ(readTextLines(path), (QStringList { QString::fromLatin1("d\xe9j\xe0"), "x             y" }));
}

namespace {

// One sample of outside bytes with the text and the encoding that decoding must report. The label
// goes into the failure messages.
struct OutsideCase {
    const char* what;
    QByteArray bytes;
    QString text;
    TextEncoding encoding;
};

// Outside texts and how they read.
std::vector<OutsideCase> outsideCases()
{
    // "Élodie" and "Ibáñez" as a spreadsheet writes them today, as older tools wrote them,
    // and with the marks Qt names.
    const QString names = QStringLiteral("\u00c9lodie,Ib\u00e1\u00f1ez");
    // The same names give different bytes: É is C3 89 in UTF-8 but the single byte C9 in Latin-1.
    // C9 followed by "l" is not valid UTF-8, so that sample falls back to Windows-1252, which
    // agrees with Latin-1 from A0 to FF.
    const QByteArray utf8 = names.toUtf8();
    const QByteArray latin1 = names.toLatin1();
    TextEncoding windows1252;
    windows1252.windows1252 = true;
    // In the three-part encodings the last value tells whether the bytes begin with a mark. The
    // UTF-16 sample has an explicit length because of its zero byte: 41 00 is "A" and 42 01 is
    // U+0142, low byte first. Plain ASCII and empty input report the default encoding, as nothing
    // in them points to UTF-8 or Windows-1252.
    return {
        { "UTF-8", utf8, names, { true, QStringConverter::Utf8, false } },
        { "UTF-8 with its mark", "\xef\xbb\xbf" + utf8, names, { true, QStringConverter::Utf8, true } },
        { "UTF-16 LE with its mark", QByteArray("\xff\xfe\x41\x00\x42\x01", 6), QStringLiteral("A\u0142"),
            { true, QStringConverter::Utf16LE, true } },
        { "single bytes", latin1, names, windows1252 },
        // Not UTF-8: a lone continuation byte, an overlong form, a cut sequence.
        { "a lone continuation byte", "caf\x80", QStringLiteral("caf\u20ac"), windows1252 },
        { "an overlong slash", "a\xc0\xaf", QStringLiteral("a\u00c0\u00af"), windows1252 },
        { "a sequence cut at the end", "Ib\xc3", QStringLiteral("Ib\u00c3"), windows1252 },
        // A spreadsheet export in Windows-1252: 0x80 to 0x9F are its letters and marks, not
        // control characters; its five undefined bytes stand for themselves.
        { "Windows-1252", "O\x92Neil,\x8aimon \x8e\xe1k,\x8cuvre,\x9f,\x93\x85\x94",
            QStringLiteral("O\u2019Neil,\u0160imon \u017d\u00e1k,\u0152uvre,\u0178,\u201c\u2026\u201d"), windows1252 },
        { "Windows-1252's undefined bytes", "\x81\x8d\x8f\x90\x9d\xff",
            QStringLiteral("\u0081\u008d\u008f\u0090\u009d\u00ff"), windows1252 },
        { "plain ASCII", "Smith,1960", QStringLiteral("Smith,1960"), {} },
        { "nothing", QByteArray(), QString(), {} },
    };
}

} // namespace

TEST(OutsideText, UnicodeWhenValidOrMarkedElseWindows1252)
{
    for (const OutsideCase& c : outsideCases()) {
        // The encoding is compared as well as the text because writing back depends on it: UTF-8
        // with and without a mark decodes to the same text but must give different bytes.
        const DecodedText d = decodeOutsideText(c.bytes);
        EXPECT_EQ(d.text, c.text) << c.what;
        EXPECT_EQ(d.encoding, c.encoding) << c.what;
        // Written back in the encoding it was read in, the file is what it was.
        EXPECT_EQ(encodeText(d.text, d.encoding), c.bytes) << c.what;
    }
}

TEST(OutsideText, CharactersBeyondSingleBytesAreListedOnce)
{
    const QString text = QStringLiteral("\u0141ukasz \u015awi\u0105tek, \u00c9lodie, \u0141\u00f3d\u017a ")
        + QString::fromUcs4(U"\U0001F600\U0001F600");
    // The list keeps the order of first appearance. É and ó are left out since they lie below
    // U+0100, and the repeated U+0141 and the repeated emoji count once each, which leaves five.
    const QStringList found = charactersBeyondSingleByte(text);
    EXPECT_EQ(found,
        (QStringList { QStringLiteral("\u0141"), QStringLiteral("\u015a"), QStringLiteral("\u0105"),
            QStringLiteral("\u017a"), QString::fromUcs4(U"\U0001F600") }));
    // Five characters with a limit of 2 leave "3 more". An emoji takes two UTF-16 units but is
    // named as one character with its full code.
    EXPECT_EQ(characterListText(found, 2), QStringLiteral("\u0141 (U+0141), \u015a (U+015A) and 3 more"));
    EXPECT_EQ(characterListText({ QString::fromUcs4(U"\U0001F600") }), QString::fromUcs4(U"\U0001F600 (U+1F600)"));
    EXPECT_TRUE(charactersBeyondSingleByte(QStringLiteral("\u00c9lodie \u00ff")).isEmpty());
}

// A file from outside read block by block reads as its bytes read whole, whatever the size
// of the blocks: a character cut by a block's end is read whole in the next piece, and a
// byte that makes the file no UTF-8 after many blocks of UTF-8 still makes it Windows-1252.
TEST(OutsideText, AFileReadBlockByBlockReadsAsItsBytesReadWhole)
{
    std::vector<OutsideCase> cases = outsideCases();
    // Each repeat takes 11 bytes in UTF-8: 2 for É, 6 for "lodie" and its blank, 3 for the euro
    // sign. Blocks of 4 therefore cut characters again and again; the block ending at byte 12
    // splits the second É.
    const QString long8 = QString(QStringLiteral("\u00c9lodie \u20ac")).repeated(40) + QString::fromUcs4(U"\U0001F600");
    TextEncoding windows1252;
    windows1252.windows1252 = true;
    cases.push_back({ "long UTF-8", long8.toUtf8(), long8, { true, QStringConverter::Utf8, false } });
    // Only 3 of the emoji's 4 bytes are left, so the text stops being valid UTF-8 at its very end.
    // The expected text comes from decoding the whole bytes at once, which is the reference for
    // reading in blocks.
    cases.push_back({ "long UTF-8, one byte cut off its end", long8.toUtf8().chopped(1),
        decodeOutsideText(long8.toUtf8().chopped(1)).text, windows1252 });
    cases.push_back({ "long UTF-8, a lone byte far on", long8.toUtf8() + "\x80",
        decodeOutsideText(long8.toUtf8() + "\x80").text, windows1252 });
    QStringEncoder utf16(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
    cases.push_back({ "long UTF-16 BE with its mark", utf16(long8), long8, { true, QStringConverter::Utf16BE, true } });
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("outside.txt"));
    for (const OutsideCase& c : cases) {
        {
            // The inner scope closes the file before it is read, so that all its bytes are on disk
            // by then.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        // Blocks of 5 and 7 bytes also cut the two-byte units of UTF-16, and the largest size
        // takes every case in one block.
        for (const qint64 block : { 4, 5, 7, 64, 1 << 20 }) {
            OutsideTextFile file(path, block);
            // The encoding is asked for before any piece is read, so it must already rest on the
            // whole file. Judging by the first block would report UTF-8 for the cases whose bad
            // byte comes last.
            EXPECT_EQ(file.encoding(), c.encoding) << c.what << ", blocks of " << block;
            for (int pass = 0; pass < 2; ++pass) {
                QString text, piece;
                while (file.next(piece)) {
                    // In the marked UTF-8 sample the first four bytes are the mark and half of É,
                    // which make no whole character. Such a block must not come out as an empty
                    // piece.
                    EXPECT_FALSE(piece.isEmpty());
                    text += piece;
                }
                EXPECT_EQ(text, c.text) << c.what << ", blocks of " << block << ", pass " << pass;
                // The second pass must give the same text, so rewinding has to drop whatever was
                // held over from a cut character as well as go back to the start.
                file.rewind();
            }
        }
    }
    EXPECT_THROW(OutsideTextFile(dir.filePath(QStringLiteral("missing.txt"))), RuntimeError);
    EXPECT_THROW(OutsideTextFile(dir.path()), RuntimeError);
}

// What a record or chart file does not keep of outside text: characters above U+00FF and
// the control characters U+0080 to U+009F (blanks or boxes in a name), each once, each
// written as one "?"; Windows-1252 holds its own letters and nothing else.
TEST(OutsideText, CharactersNotKeptAreListedAndReplaced)
{
    const QString text = QStringLiteral("O\u2019Neil \u0085\u00e9\u0092 \u0160\u0160 \u009f\u00a0\u007f")
        + QString::fromUcs4(U"\U0001F600");
    const QStringList found = charactersNotKept(text);
    EXPECT_EQ(found,
        (QStringList { QStringLiteral("\u2019"), QStringLiteral("\u0085"), QStringLiteral("\u0092"),
            QStringLiteral("\u0160"), QStringLiteral("\u009f"), QString::fromUcs4(U"\U0001F600") }));
    EXPECT_EQ(keptCharacters(text), QStringLiteral("O?Neil ?\u00e9? ?? ?\u00a0\u007f?"));
    // A control character is named by its code alone.
    EXPECT_EQ(characterListText(found, 3), QStringLiteral("\u2019 (U+2019), U+0085, U+0092 and 3 more"));

    TextEncoding windows1252;
    windows1252.windows1252 = true;
    // U+0081 can be written because byte 81 is undefined in Windows-1252 and stands for itself.
    // U+0080 cannot, because byte 80 already means the euro sign; writing it would read back as a
    // different character.
    EXPECT_EQ(charactersNotEncoded(QStringLiteral("\u0160\u20ac\u00e9\u0141\u0081\u0080"), windows1252),
        (QStringList { QStringLiteral("\u0141"), QStringLiteral("\u0080") }));
    EXPECT_EQ(encodeText(QStringLiteral("\u0160\u20ac\u00e9\u0141\u0081\u0080"), windows1252),
        QByteArray("\x8a\x80\xe9?\x81?"));
    // The default encoding holds é but not U+0160, which Windows-1252 can write as byte 8A. UTF-8
    // has a form for both, so nothing is listed for it.
    EXPECT_EQ(charactersNotEncoded(QStringLiteral("\u0160\u00e9"), {}), QStringList { QStringLiteral("\u0160") });
    EXPECT_TRUE(charactersNotEncoded(QStringLiteral("\u0160"), { true, QStringConverter::Utf8, false }).isEmpty());
}
