/*
 * Checks the small configuration readers by writing a file's exact bytes, calling the reader and
 * comparing the globals it fills. The cases also pin what happens to the file itself: the arrays
 * and date style files are created when missing and left untouched when present, while a missing
 * heading file stays missing. Readers share the global state between cases, so a case that depends
 * on a starting value sets it first.
 */
#include "ProgramFolderFixture.h"
#include "core/ConfigFiles.h"

using namespace core;

using ConfigFiles = ProgramFolderTest;

TEST_F(ConfigFiles, ArraysFileCapacities)
{
    const struct {
        const char* content;
        int aspects;
        int synchs;
    } cases[] = {
        { "Num_Aspects=3000\r\nnum_synchs_syms_allowed_in_array=500\r\n", 3000, 500 },
        { "  Num_Aspects = 2000  \r\n", 2000, 1000 }, // blanks around line and value
        { "num_aspects=3000\r\n", 1500, 1000 }, // the key is case-sensitive
        { "Num_Aspects=\r\n", 0, 1000 }, // no number gives 0
        { "Num_Aspects=100\nNum_Aspects=200\n", 200, 1000 }, // later lines win; LF lines read
        { "Num_Aspects=2500.5\r\n", 2500, 1000 }, // halves to even
        { "Num_Aspects=40000\r\nnum_synchs_syms_allowed_in_array=7\r\n", 1500, 7 }, // overflow ignored
        { "Num_Aspects=-5\r\n", 1500, 1000 }, // a negative capacity is ignored
        { "Num_AspectsMax=12\r\nother=9\r\n", 12, 1000 }, // prefix match, other lines ignored
        { "", 1500, 1000 },
    };
    for (const auto& c : cases) {
        // A refused value leaves the old one in place, so the defaults must return before each
        // case. Otherwise the 40000 line would show 2500 from the case before it instead of 1500.
        Set_Global_Defaults();
        write(Arrays_File_Name, c.content);
        Read_Arrays_File();
        EXPECT_EQ(Config.Num_Aspects, c.aspects) << c.content;
        EXPECT_EQ(Config.num_synchs_syms_allowed_in_array, c.synchs) << c.content;
        EXPECT_EQ(read(Arrays_File_Name), QByteArray(c.content)) << "an existing file is never rewritten";
    }
}

TEST_F(ConfigFiles, MissingArraysFileIsWrittenWithTheDefaults)
{
    Set_Global_Defaults();
    Read_Arrays_File();
    EXPECT_EQ(read(Arrays_File_Name), QByteArray("Num_Aspects=1500\r\nnum_synchs_syms_allowed_in_array=1000\r\n"));
    EXPECT_EQ(Config.Num_Aspects, 1500);
}

// The first three lines are the headings and the rest is the text. Each text line is given CR LF,
// even when the file used LF or ended without a line end, so "D" becomes "D\r\n".
TEST_F(ConfigFiles, PrintoutHeading)
{
    const struct {
        const char* content;
        const char* h1;
        const char* h2;
        const char* h3;
        const char* text;
    } cases[] = {
        { "A\r\nB\r\nC\r\n", "A", "B", "C", "" },
        { "A\r\nB\r\nC\r\nD\r\nE\r\n", "A", "B", "C", "D\r\nE\r\n" },
        { "A\nB\nC\nD", "A", "B", "C", "D\r\n" },
        { "A\r\n", "A", "", "", "" }, // fewer than three lines: the rest is empty
        { "", "", "", "", "" },
        { "A\r\n\r\n\r\n\r\nE\r\n", "A", "", "", "\r\nE\r\n" },
    };
    for (const auto& c : cases) {
        // A leftover value shows that the reader clears a heading the file does not supply, as
        // with the empty file.
        Printout.Printout_Heading_1 = "stale";
        write(Printout_Info_File_Name, c.content);
        Read_Printout_Info_File();
        EXPECT_EQ(Printout.Printout_Heading_1, c.h1) << c.content;
        EXPECT_EQ(Printout.Printout_Heading_2, c.h2) << c.content;
        EXPECT_EQ(Printout.Printout_Heading_3, c.h3) << c.content;
        EXPECT_EQ(Printout.Printout_Heading_Text, c.text) << c.content;
    }
}

TEST_F(ConfigFiles, PrintoutHeadingMissingFileAndTwoHundredLineLimit)
{
    Printout.Printout_Heading_Text = "stale";
    Read_Printout_Info_File();
    EXPECT_EQ(Printout.Printout_Heading_Text, "");
    EXPECT_FALSE(exists(Printout_Info_File_Name));

    QByteArray content = "1\r\n2\r\n3\r\n";
    QString expected;
    for (int k = 4; k <= 210; ++k) {
        content += QByteArray::number(k) + "\r\n";
        if (k <= 203)
            expected += QString::number(k) + "\r\n";
    }
    write(Printout_Info_File_Name, content);
    Read_Printout_Info_File();
    EXPECT_EQ(Printout.Printout_Heading_Text, expected);
}

// Lines are trimmed before the test for a leading asterisk, so the indented "*=?" is skipped too,
// while an asterisk inside a message is kept. The list has an empty entry at each end, which makes
// messages count from 1: two messages give four entries.
TEST_F(ConfigFiles, MessageListSkipsHeadingsSeparatorsAndEmptyLines)
{
    write(Error_Message_File_Name,
        "*Messages*\r\n*\r\n*=?\r\n\r\n   First message  \r\nSecond * message\r\n  *=?  \r\n*framed*\r\n");
    Read_Error_Message_File();
    EXPECT_EQ(Messages.Error_Message_Count, 2);
    EXPECT_EQ(Messages.Error_Messages, (QStringList { "", "First message", "Second * message", "" }));
}

TEST_F(ConfigFiles, MessageListOfTheShippedFile)
{
    const QString shipped = QStringLiteral(CALVORIN_SOURCE_DIR "/data/errormsg.txt");
    QFile f(shipped);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << shipped.toStdString();
    const QByteArray bytes = f.readAll();
    // Equal counts mean that no LF stands without its CR.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << "every line ends in CR LF";
    for (char c : bytes)
        EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 32 && c < 127)) << "plain single-byte text";
    write(Error_Message_File_Name, bytes);
    Read_Error_Message_File();
    EXPECT_GT(Messages.Error_Message_Count, 10);
    EXPECT_EQ(Messages.Error_Messages.size(), Messages.Error_Message_Count + 2);
    EXPECT_EQ(Messages.Error_Messages.front(), "");
    EXPECT_EQ(Messages.Error_Messages.back(), "");
    for (int k = 1; k <= Messages.Error_Message_Count; ++k)
        EXPECT_FALSE(Messages.Error_Messages[k].startsWith('*')) << k;
}

// Only the first line counts. The word is accepted in either case and with blanks around it, but
// "1" must stand at the very start of the line, so " 1" is not American.
TEST_F(ConfigFiles, DateStyle)
{
    const struct {
        const char* content;
        bool american;
    } cases[] = {
        { "American\r\n", true },
        { "  AMERICAN  \r\n", true },
        { "1\r\n", true },
        { " 1\r\n", false },
        { "\r\nAmerican\r\n", false },
        { "", false },
        { "european\r\n", false },
        { "american", true },
    };
    for (const auto& c : cases) {
        write(Date_Style_File_Name, c.content);
        EXPECT_EQ(Read_Date_Style_File(), c.american) << '"' << c.content << '"';
        EXPECT_EQ(read(Date_Style_File_Name), QByteArray(c.content));
    }
}

// A missing file means American, whereas an existing empty file does not.
TEST_F(ConfigFiles, MissingDateStyleIsCreatedAmerican)
{
    EXPECT_TRUE(Read_Date_Style_File());
    EXPECT_EQ(read(Date_Style_File_Name), QByteArray("American\r\n"));
}
