// The rich text box: text with CRLF line ends and positions that count them, the line
// queries, the RTF subset the reports write, single-byte files, and printing.
#include "platform/UiServices.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Printer.h"
#include "platform/ui/RichTextBox.h"
#include "tests/platform/WriteFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace platform::ui;
using platformtest::writeFile;

// Reads the bytes without any line-end translation, so CRLF can be checked as written. A file that
// can't be opened gives an empty array.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(RichTextBoxText, LineEndsArePairsAndPositionsCountThem)
{
    RichTextBox box;
    // The lone line feed is turned into a pair as well. In the resulting text d is at 5, the empty
    // line's pair at 10 and 11, and g at 12.
    box.setText(QStringLiteral("abc\ndef\r\n\r\nghi"));
    EXPECT_EQ(box.Text(), QStringLiteral("abc\r\ndef\r\n\r\nghi"));
    box.setSelStart(5); // "d"
    box.setSelLength(6); // "def\r\n\r"... up to the empty line's end
    EXPECT_EQ(box.SelStart(), 5);
    // Six characters from 5 would end between the CR at 10 and the LF at 11. The expectation uses
    // the length the box reports, so it only asks that SelText and SelLength agree.
    EXPECT_EQ(box.SelText(), QStringLiteral("def\r\n\r\n").left(box.SelLength()));
    box.setSelStart(10);
    box.setSelLength(5);
    EXPECT_EQ(box.SelText(), QStringLiteral("\r\nghi"));
    box.setSelStart(5);
    box.setSelLength(3);
    // The replacement takes the place of "def" alone; the line end after the selection stays.
    box.setSelText(QStringLiteral("X\r\nY"));
    EXPECT_EQ(box.Text(), QStringLiteral("abc\r\nX\r\nY\r\n\r\nghi"));
}

TEST(RichTextBoxText, LineQueries)
{
    RichTextBox box;
    box.setText(QStringLiteral("abc\r\nde\r\n\r\nfgh"));
    EXPECT_EQ(box.GetLineCount(), 4);
    struct Case {
        int line, index;
        const char* text;
    };
    // Each line starts two positions after the end of the text before it: "de" at 3 + 2 = 5, the
    // empty line at 7 + 2 = 9, "fgh" at 9 + 2 = 11.
    for (const Case& c : { Case { 0, 0, "abc" }, Case { 1, 5, "de" }, Case { 2, 9, "" }, Case { 3, 11, "fgh" } }) {
        EXPECT_EQ(box.LineIndex(c.line), c.index) << c.line;
        EXPECT_EQ(box.GetLine(c.line), QString::fromLatin1(c.text)) << c.line;
        EXPECT_EQ(box.LineFromChar(c.index), c.line) << c.line;
    }
    // A line past the end gives -1 as its index and an empty string as its text.
    EXPECT_EQ(box.LineIndex(4), -1);
    EXPECT_EQ(box.GetLine(9), QString());
    EXPECT_EQ(box.LineFromChar(3), 0) << "the line end belongs to its line";
    EXPECT_EQ(box.LineFromChar(4), 0);
    // LineLength takes a character position, not a line number: 6 is the e of "de", whose length
    // is 2 without its line end.
    EXPECT_EQ(box.LineLength(6), 2);
    box.setSelStart(12);
    EXPECT_EQ(box.LineFromChar(-1), 3) << "the caret's line";
    EXPECT_EQ(box.LineIndex(-1), 11);
    box.setText(QString());
    // An empty box still has one line.
    EXPECT_EQ(box.GetLineCount(), 1);
}

// The document preamble and lines of an interpretation report.
const char* ReportRtf
    = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
      "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;}"
      "\\margl864\\margr864\\margt864\\margb864 \\deflang1033\\pard\\plain\\f0\\cf0\\fs20 \\fi420 \\ri420 \\qc \r\n"
      "Romance Compatibility Report for Ann and Bob\r\n\\par \r\n"
      "\\ql \r\n\\par {\\b [SUN TRINE YOUR MERCURY]} A \\{braced\\} back\\\\slash,\\tab tab\\line next \\'b1 "
      "\\'e9t\\u233?\r\n\\par "
      "\\plain\\f1\\fs24\\cf1 {\\*\\generator Hidden;}yellow\\par }\r\n.";

TEST(RichTextBoxRtf, ReadsTheReportSubset)
{
    RichTextBox box;
    box.setTextRTF(QString::fromLatin1(ReportRtf));
    // The raw line breaks in the RTF source are not text. Only \par and \line end a line in the
    // result, which is why "next" starts a line of its own.
    const QStringList lines = box.Text().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 6) << box.Text().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Romance Compatibility Report for Ann and Bob"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("[SUN TRINE YOUR MERCURY] A {braced} back\\slash,\ttab"));
    // The first two characters are given as hexadecimal bytes, b1 being 177. The last is the
    // decimal code 233, and the question mark after it is a fallback that must not appear.
    EXPECT_EQ(lines[3],
        QStringLiteral("next ") + QChar(char16_t(177)) + QStringLiteral(" ") + QChar(char16_t(0xE9))
            + QStringLiteral("t") + QChar(char16_t(233)));
    EXPECT_EQ(lines[4], QStringLiteral("yellow"));
    EXPECT_EQ(box.Text().count(QStringLiteral("Arial")), 0) << "tables are not text";
    EXPECT_FALSE(box.Text().contains(QStringLiteral("Hidden")));
    EXPECT_FALSE(box.Text().contains('.')) << "what follows the closing brace is not read";
    EXPECT_EQ(box.printMarginLeft(), 864);

    // Formatting: the title centred in 10 points, the heading bold, the last line yellow
    // Courier New in 12 points.
    QTextDocument* doc = box.document();
    const QTextBlock title = doc->firstBlock();
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextCursor c(doc);
    // A text cursor's charFormat describes the character before its position, so 1 reads the first
    // letter. The +1 in the lookups below is there for the same reason. RTF sizes are in half
    // points, so \fs20 means 10.
    c.setPosition(1);
    EXPECT_NEAR(c.charFormat().font().pointSizeF(), 10, 0.01);
    EXPECT_TRUE(c.charFormat().font().families().contains(QStringLiteral("Arial")));
    // Positions are looked up in the document's plain text, where a line end is one character. An
    // index into Text(), which counts pairs, would be too far along.
    c.setPosition(doc->toPlainText().indexOf(QStringLiteral("SUN")) + 1);
    EXPECT_TRUE(c.charFormat().font().bold());
    EXPECT_EQ(doc->findBlock(c.position()).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    c.setPosition(doc->toPlainText().indexOf(QStringLiteral("A {")) + 1);
    EXPECT_FALSE(c.charFormat().font().bold()) << "bold ends with its group";
    c.setPosition(doc->toPlainText().indexOf(QStringLiteral("yellow")) + 1);
    // Colours are numbered from 0, so \cf1 is the second entry of the table.
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 255, 0));
    EXPECT_NEAR(c.charFormat().font().pointSizeF(), 12, 0.01);
    EXPECT_TRUE(c.charFormat().font().families().contains(QStringLiteral("Courier New")));
}

TEST(RichTextBoxFiles, SingleByteFilesWithCrLfWrittenWhole)
{
    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("temp_long.rtf"));
    writeFile(rtf, QByteArray(ReportRtf));
    RichTextBox box;
    ASSERT_TRUE(box.LoadFile(rtf, rtfRTF));
    const QString text = dir.filePath(QStringLiteral("report.txt"));
    ASSERT_TRUE(box.SaveFile(text, rtfText));
    const QByteArray saved = readBytes(text);
    EXPECT_TRUE(saved.startsWith("Romance Compatibility Report for Ann and Bob\r\n\r\n[SUN TRINE"));
    EXPECT_FALSE(saved.contains("\\par"));
    // One byte for each accented character or sign; UTF-8 would have written two.
    EXPECT_TRUE(saved.contains("next \xb1 \xe9t\xe9\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(saved.count('\n'), saved.count("\r\n"));

    // Plain text loads as plain text; a "rich text" file without RTF in it too.
    RichTextBox again;
    ASSERT_TRUE(again.LoadFile(text, rtfText));
    EXPECT_EQ(again.Text(), box.Text());
    // Asked for rich text, the box finds none in this file and has to take it as plain text.
    ASSERT_TRUE(again.LoadFile(text, rtfRTF));
    EXPECT_EQ(again.Text(), box.Text());
    // Rich text written and read back keeps the text.
    const QString copy = dir.filePath(QStringLiteral("copy.rtf"));
    ASSERT_TRUE(box.SaveFile(copy, rtfRTF));
    ASSERT_TRUE(again.LoadFile(copy, rtfRTF));
    EXPECT_EQ(again.Text(), box.Text());
    // A missing file changes nothing; an unwritable path reports failure.
    EXPECT_FALSE(again.LoadFile(dir.filePath(QStringLiteral("missing.rtf"))));
    EXPECT_EQ(again.Text(), box.Text());
    EXPECT_FALSE(box.SaveFile(dir.filePath(QStringLiteral("no/such/folder/x.txt")), rtfText));
}

TEST(RichTextBoxPrint, PrintsTheSelectionOrEverythingOverAsManyPagesAsNeeded)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    // This setting is shared by the whole program, so it is cleared at the end of the test; the
    // temporary folder it points into is deleted then.
    platform::printerOutputFile() = pdf;
    auto pages = [&] {
        // Counts the page objects in the PDF. The [^s] leaves out the /Pages node that groups
        // them.
        return int(QString::fromLatin1(readBytes(pdf)).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    };
    RichTextBox box;
    box.setFontSize(8.25);
    QStringList lines;
    // 300 lines of 8.25 points come to about 2475 points, close to three A4 pages of 842 points
    // even before margins and line spacing.
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("Line %1 of the report").arg(i);
    box.setText(lines.join(QStringLiteral("\r\n")));
    printer().Print(QString()); // the command prints an empty line first
    // Nothing is selected yet, so the whole text is printed. SelPrint also ends the document that
    // the Print above began.
    box.SelPrint(printer());
    EXPECT_FALSE(printer().printing()) << "the document is ended";
    EXPECT_GE(pages(), 3);
    EXPECT_EQ(printer().lastDocumentPages(), pages());
    box.setSelStart(0);
    // With only the first line selected, the new document fits on one page and takes the place of
    // the earlier file.
    box.setSelLength(int(lines[0].size()));
    box.SelPrint(printer());
    EXPECT_EQ(pages(), 1);
    platform::printerOutputFile().clear();
}

TEST(RichTextBoxKeys, KeyPressCanDiscardEsc)
{
    RichTextBox box;
    int seen = 0;
    // The handler gets the key by reference, and setting it to 0 discards the key press. `seen`
    // keeps the code from before that, so it ends as 27, the last key sent.
    QObject::connect(&box, &RichTextBox::KeyPress, [&](int& key) {
        seen = key;
        if (key == vbKeyEscape)
            key = 0;
    });
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_EQ(seen, 27);
    EXPECT_EQ(box.Text(), QStringLiteral("ab"));
}

// While a DeferredTextLayout lives, setText keeps its text out of the document, yet every
// reader, writer and user input meets the text set last; the last holder's end lays out
// what is still kept, and a box deleted meanwhile is passed by.
TEST(RichTextBoxDeferredText, ReadersInputAndTheEndSeeTheTextSetLast)
{
    // One box for each way the kept text is met: reading, typing, appending, and being left until
    // the end.
    RichTextBox read, typed, appended, left;
    read.setText(QStringLiteral("before"));
    // Held by pointer so that it can be destroyed while its text is still waiting.
    auto deleted = std::make_unique<RichTextBox>();
    {
        const DeferredTextLayout outer;
        {
            const DeferredTextLayout inner;
            read.setText(QStringLiteral("one"));
            read.setText(QStringLiteral("two\r\nlines"));
            EXPECT_EQ(read.toPlainText(), QStringLiteral("before")); // not laid out yet
            // toPlainText looks at the document as it stands, whereas GetLineCount first lays out
            // the kept text. The order matters: after this call toPlainText shows the new text
            // too. "one" was replaced before it was ever laid out.
            EXPECT_EQ(read.GetLineCount(), 2);
            EXPECT_EQ(read.GetLine(1), QStringLiteral("lines"));
            EXPECT_EQ(read.toPlainText(), QStringLiteral("two\nlines"));

            typed.setText(QStringLiteral("abc"));
            // The kept text has to be laid out before the key is handled. The caret is at the
            // start, so the x goes in front.
            QTest::keyClick(&typed, Qt::Key_X);
            EXPECT_EQ(typed.Text(), QStringLiteral("xabc"));

            appended.setText(QStringLiteral("first"));
            appended.appendText(QStringLiteral(" second"));
            EXPECT_EQ(appended.Text(), QStringLiteral("first second"));

            // Neither of these two boxes is read inside the block, so both still hold kept text
            // when the inner holder ends.
            left.setText(QStringLiteral("kept"));
            deleted->setText(QStringLiteral("gone"));
        }
        // The inner holder's end leaves the outer one deferring.
        EXPECT_EQ(left.toPlainText(), QString());
        // Destroyed with its text still waiting, before the outer holder ends and lays out the
        // rest.
        deleted.reset();
    }
    EXPECT_EQ(left.toPlainText(), QStringLiteral("kept"));
    // With no holder left, setText reaches the document immediately.
    left.setText(QStringLiteral("at once"));
    EXPECT_EQ(left.toPlainText(), QStringLiteral("at once"));
}

} // namespace
