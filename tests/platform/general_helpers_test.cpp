/*
 * Checks small helpers for files, paths, strings, dates, disk space and message boxes, mostly by
 * running tables of inputs against expected results. The tests do not depend on each other: those
 * that need files make them in a temporary folder of their own, and the message box test swaps a
 * shared UI handler and puts it back. Much of the weight is on odd input, such as pipes,
 * wildcards, empty names and numbers out of range, where a helper must give a fixed answer or a
 * fixed error.
 */
#include "platform/GeneralHelpers.h"
#include "platform/UiServices.h"
#include "tests/platform/WriteFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;
using platformtest::writeFile;

TEST(FileExists, OnlyFilesThatCanBeReadNow)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("chart.opt"), "x");
    writeFile(dir.filePath("locked.opt"), "x");
    writeFile(dir.filePath("readonly.opt"), "x");
    // Without write permission the file must still count as existing, since only reading matters.
    QFile::setPermissions(dir.filePath("readonly.opt"), QFile::ReadOwner);
    QFile::setPermissions(dir.filePath("locked.opt"), QFile::WriteOwner);
    // The expected answer for the locked file comes from really opening it, so the test holds for
    // any user.
    const bool canReadLocked = QFile(dir.filePath("locked.opt")).open(QIODevice::ReadOnly); // true when run as root
    // A pipe in a file's place: opening it would wait for a writer for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.opt")).constData(), 0644), 0);
    // The wildcard names would match files made above if they were expanded; they must be taken
    // literally and so not be found.
    const struct {
        QString name;
        bool exists;
    } cases[] = {
        { dir.filePath("chart.opt"), true },
        { dir.filePath("readonly.opt"), true },
        { dir.filePath("missing.opt"), false },
        { dir.path(), false },
        { QString(), false },
        { dir.filePath("*.opt"), false },
        { dir.filePath("chart.op?"), false },
        { dir.filePath("locked.opt"), canReadLocked },
        { "/no/such/drive/x.opt", false },
        { dir.filePath("pipe.opt"), false },
        { "/dev/null", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(c.name), c.exists) << c.name.toStdString();
}

TEST(SplitPath, SplitsOnBothSeparatorsAndKeepsTheFolderWhenThereIsNone)
{
    // The cut is at the last separator of either kind, which belongs to neither part:
    // "/home/ann\old\jones.opt" gives "/home/ann\old" and "jones.opt". A lone leading separator,
    // as in "/jones.opt", gives an empty folder that still counts as named.
    const struct {
        const char* path;
        const char* name;
        const char* folder; // "(kept)" = the path names no folder
    } cases[] = {
        { "C:\\data\\chart.opt", "chart.opt", "C:\\data" },
        { "chart.opt", "chart.opt", "(kept)" },
        { "C:\\data\\", "", "C:\\data" },
        { "", "", "(kept)" },
        { "C:\\", "", "C:" },
        { "C:file", "C:file", "(kept)" },
        { "\\veskeph", "veskeph", "" },
        { "/home/ann/charts/jones.opt", "jones.opt", "/home/ann/charts" },
        { "/home/ann/charts/", "", "/home/ann/charts" },
        { "/jones.opt", "jones.opt", "" },
        { "/home/ann\\old\\jones.opt", "jones.opt", "/home/ann\\old" },
        { "charts/a\\b.opt", "b.opt", "charts/a" },
    };
    for (const auto& c : cases) {
        const PathParts parts = Split_Path(QString::fromLatin1(c.path));
        EXPECT_EQ(parts.name, QString::fromLatin1(c.name)) << c.path;
        const bool kept = std::string(c.folder) == "(kept)";
        // A null QString equals an empty one, so the folder comparison below cannot tell "no
        // folder" from an empty folder; hasFolder does.
        EXPECT_EQ(parts.hasFolder, !kept) << c.path;
        EXPECT_EQ(parts.folder, kept ? QString() : QString::fromLatin1(c.folder)) << c.path;
    }
}

TEST(ReadWholeFile, ContentOrError53)
{
    QTemporaryDir dir;
    // The explicit length carries the array past the zero byte: 5 letters, CR LF, three special
    // bytes and "en" make 12. Each byte must become the character of the same code, with line ends
    // left alone.
    QByteArray bytes("line1\r\n\x81\xe9\0end", 12);
    writeFile(dir.filePath("data.txt"), bytes);
    writeFile(dir.filePath("empty.txt"), "");
    writeFile(dir.filePath(".hidden.txt"), "secret");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.txt")).constData(), 0644), 0);
    const QString content = Read_Whole_File(dir.filePath("data.txt"));
    ASSERT_EQ(content.size(), 12);
    EXPECT_EQ(content[7].unicode(), 0x81);
    EXPECT_EQ(content[8].unicode(), 0xE9);
    EXPECT_EQ(content[9].unicode(), 0);
    EXPECT_EQ(Read_Whole_File(dir.filePath("empty.txt")), QString());
    // A hidden file, a folder and a pipe give the same error as a missing file, whereas the empty
    // file above is read without one.
    for (const QString& bad : { dir.filePath("missing.txt"), dir.filePath(".hidden.txt"), dir.path(), QString(),
             dir.filePath("*.txt"), dir.filePath("pipe.txt") }) {
        // Caught by hand because EXPECT_THROW would check the type only, not the number and
        // description.
        try {
            Read_Whole_File(bad);
            FAIL() << "read " << bad.toStdString();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errFileNotFound) << bad.toStdString();
            EXPECT_EQ(e.description(), "File not found");
        }
    }
}

TEST(ReplaceString, StartCountAndCompare)
{
    // start counts from 1, and text before it is kept: from 3 in "a/b/c" the slash at 2 stays,
    // giving "a/b_c". A count of -1 replaces all matches, while 0 and -5 replace just one.
    // Replaced text is not searched again, so "aaa" with "a" to "aa" ends at six letters. Compare
    // 1 ignores case.
    const struct {
        const char* expression;
        const char* find;
        const char* replacement;
        int start, count, compare;
        const char* expected;
    } cases[] = {
        { "a/b/c", "/", "_", 1, -1, 0, "a_b_c" },
        { "a/b/c", "/", "_", 1, 1, 0, "a_b/c" },
        { "a/b/c", "/", "_", 3, -1, 0, "a/b_c" },
        { "a/b/c", "", "_", 1, -1, 0, "a/b/c" },
        { "a/b/c", "/", "/", 1, -1, 0, "a/b/c" },
        { "aaa", "a", "aa", 1, -1, 0, "aaaaaa" },
        { "a/b/c", "/", "_", 1, 0, 0, "a_b/c" },
        { "a/b/c", "/", "_", 1, -5, 0, "a_b/c" },
        { "a/b/c", "/", "_", 10, -1, 0, "a/b/c" },
        { "AbcABC", "abc", "x", 1, -1, 0, "AbcABC" },
        { "AbcABC", "abc", "x", 1, -1, 1, "xx" },
        { "a/b", "/", "", 1, -1, 0, "ab" },
        { "a/b", "/", "_", 0, -1, 0, "a_b" },
        { "Jones*Smith?/x", "*", "_", 1, -1, 0, "Jones_Smith?/x" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Replace_String(c.expression, c.find, c.replacement, c.start, c.count, c.compare), c.expected)
            << c.expression << " " << c.find << "->" << c.replacement << " start " << c.start << " count " << c.count;
}

TEST(DaysInMonth, GregorianWithRollingMonths)
{
    // Months outside 1 to 12 roll into neighbouring years: month 14 of 2023 is February 2024, with
    // 29 days, and month -1 is November 2022, with 30. Of the century years, 1600 and 2000 are
    // leap years but 1700 and 1900 are not.
    const struct {
        int year, month, days;
    } cases[] = { { 2000, 2, 29 }, { 1900, 2, 28 }, { 2024, 2, 29 }, { 2023, 2, 28 }, { 2023, 12, 31 }, { 2023, 4, 30 },
        { 2023, 1, 31 }, { 2023, 0, 31 }, { 2023, 13, 31 }, { 2023, 14, 29 }, { 2024, 14, 28 }, { 2025, 14, 28 },
        { 2023, -1, 30 }, { 1600, 2, 29 }, { 1700, 2, 28 }, { 1750, 9, 30 } };
    for (const auto& c : cases)
        EXPECT_EQ(Days_In_Month(std::int16_t(c.year), std::int16_t(c.month)), c.days) << c.year << "/" << c.month;
}

TEST(DiskFreeSpace, BytesOrZero)
{
    QTemporaryDir dir;
    EXPECT_GT(Get_Disk_Free_Space(dir.path()), 0);
    // A path that cannot be resolved gives 0 rather than an exception, so callers cannot tell it
    // from a full disk.
    EXPECT_EQ(Get_Disk_Free_Space("/no/such/drive/"), 0);
    EXPECT_EQ(Get_Disk_Free_Space("c:\\"), 0);
    EXPECT_EQ(Get_Disk_Free_Space(QString()), 0);
}

TEST(ShowMessageBox, IconChosenByExactName)
{
    struct Shown {
        QString prompt, title;
        int style;
    };
    QList<Shown> shown;
    // Copied before msgBox is replaced, so that the last line can restore the full set.
    const UiHandlers saved = uiHandlers();
    uiHandlers().msgBox = [&shown](const QString& prompt, int style, const QString& title) {
        shown.push_back({ prompt, title, style });
        return int(vbOK);
    };
    // Names match with their exact case: "vbcritical" is not recognised and falls back to the
    // information icon, as do an empty and an unknown name.
    const struct {
        const char* icon;
        int style;
    } cases[] = { { "vbCritical", vbCritical }, { "vbQuestion", vbQuestion }, { "vbExclamation", vbExclamation },
        { "vbInformation", vbInformation }, { "vbcritical", vbInformation }, { "VBQUESTION", vbInformation },
        { "", vbInformation }, { "stop", vbInformation } };
    for (const auto& c : cases) {
        // Emptied for each case, so the size check proves one box per call.
        shown.clear();
        Show_Message_Box("Prompt text", c.icon, "Title text");
        ASSERT_EQ(shown.size(), 1) << c.icon;
        EXPECT_EQ(shown[0].style, vbOKOnly | c.style) << c.icon;
        EXPECT_EQ(msgBoxButtons(shown[0].style), vbOKOnly);
        EXPECT_EQ(shown[0].prompt, "Prompt text");
        EXPECT_EQ(shown[0].title, "Title text");
    }
    uiHandlers() = saved;
}
