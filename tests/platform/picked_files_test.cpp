// Files the user picks: what is refused before a reader opens it and the message that says
// why, the bounded read of a file whatever size the file system reports, and the answer of
// a file dialog kept where the command remembers it.
#include "platform/PickedFiles.h"
#include "platform/TextFile.h"
#include "tests/kit/SpecialFiles.h"
#include "tests/kit/UiScript.h"
#include "tests/platform/WriteFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using platformtest::writeFile;

// Each kind of file a reader cannot take is refused by what the file system says, before
// anything is opened that could wait (a pipe without a writer would wait for ever), and the
// message names the file and the reason.
TEST(PickedFiles, EachFileAReaderCannotTakeIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("chart.opt"), QByteArray(100, 'x'));
    writeFile(dir.filePath("locked.opt"), "x");
    QFile::setPermissions(dir.filePath("locked.opt"), QFileDevice::WriteOwner);
    const bool canReadLocked = QFile(dir.filePath("locked.opt")).open(QIODevice::ReadOnly); // true as root
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.opt")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(dir.filePath("gone.opt"), dir.filePath("dangling.opt")));
    QDir(dir.path()).mkdir("folder.opt");
    using Kind = FileRefusal::Kind;
    const struct {
        QString path;
        qint64 limit;
        std::optional<Kind> refused;
        const char* message; // the message after the file's name; "" for none
    } cases[] = {
        { dir.filePath("chart.opt"), 100, std::nullopt, "" },
        { dir.filePath("chart.opt"), Any_Size, std::nullopt, "" },
        { dir.filePath("chart.opt"), 99, Kind::TooLarge, "is too large to load: it holds 100 bytes, and files" },
        { dir.filePath("none.opt"), 100, Kind::Missing, "was not read: it does not exist." },
        { dir.filePath("dangling.opt"), 100, Kind::Missing, "was not read: it does not exist." },
        { QString(), 100, Kind::Missing, "was not read: it does not exist." },
        { dir.filePath("folder.opt"), 100, Kind::Folder, "was not read: it is a folder." },
        { dir.filePath("pipe.opt"), 100, Kind::NotOrdinary,
            "was not read: it is a pipe (FIFO), not an ordinary file." },
        { "/dev/null", 100, Kind::NotOrdinary, "was not read: it is a device, not an ordinary file." },
        { dir.filePath("locked.opt"), 100, canReadLocked ? std::nullopt : std::optional(Kind::Unreadable),
            canReadLocked ? "" : "was not read: Permission denied." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const std::optional<FileRefusal> refused = pickedFileRefusal(c.path, c.limit);
        ASSERT_EQ(refused.has_value(), c.refused.has_value());
        kit::UiScript ui;
        if (refused) {
            EXPECT_EQ(refused->kind, *c.refused);
            tellFileRefused(c.path, *refused, c.limit);
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].title, *c.refused == Kind::TooLarge ? "File too large" : "File not read");
            EXPECT_TRUE(ui.messages()[0].prompt.startsWith(QStringLiteral("The file ") + c.path + u' ' + c.message))
                << ui.messageLog().toStdString();
            ui.clear();
        }
        // The check with its message; a missing file is the command's (it makes the file, or
        // has its own message, or none).
        const bool told = c.refused && *c.refused != Kind::Missing;
        EXPECT_EQ(pickedFileReadable(c.path, c.limit), !told);
        EXPECT_EQ(ui.messages().size(), told ? 1 : 0) << ui.messageLog().toStdString();
    }
    // The sizes in bytes: one byte over a limit in megabytes reads as over it.
    writeFile(dir.filePath("chart.opt"), QByteArray(1024 * 1024 + 1, 'x'));
    kit::UiScript ui;
    EXPECT_FALSE(pickedFileReadable(dir.filePath("chart.opt"), 1024 * 1024));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].prompt.contains(
        QStringLiteral("it holds 1,048,577 bytes, and files of this kind are read up to 1 MB (1,048,576 bytes)")))
        << ui.messageLog().toStdString();
}

// A read takes at most its limit, whatever size the file system reports: one byte more is
// FileTooLarge, a file whose size reads 0 but which gives far more is stopped there, and a
// pipe or a folder is refused without waiting.
TEST(PickedFiles, AReadStopsAtItsLimitWhateverTheSizeSays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prices.prn");
    writeFile(path, QByteArray("ab\r\n").repeated(1000));
    EXPECT_EQ(readFileBytes(path, 4000).size(), 4000);
    EXPECT_EQ(readFileBytes(path).size(), 4000);
    for (qint64 limit : { 3999, 0 }) {
        try {
            readFileBytes(path, limit);
            FAIL() << "read past " << limit;
        } catch (const FileTooLarge& e) {
            EXPECT_EQ(e.limit(), limit);
            EXPECT_EQ(e.number(), errPathFileAccess);
        }
    }
    writeFile(dir.filePath("empty.prn"), QByteArray());
    EXPECT_EQ(readFileBytes(dir.filePath("empty.prn"), 0), QByteArray());
    // Line by line, the lines of the blocks within the limit come before the refusal.
    int lines = 0;
    EXPECT_THROW(forEachLine(
                     path,
                     [&](const QString&, bool) {
                         ++lines;
                         return true;
                     },
                     3999),
        FileTooLarge);
    EXPECT_EQ(lines, 0) << "the file is one block";

    // A pipe a writer would feed 40 MB: refused, and nothing of it taken.
    kit::FedPipe pipe(dir.filePath("pipe.prn"), 40 * 1024 * 1024);
    ASSERT_TRUE(pipe.made());
    const struct {
        QString path;
        int number;
    } refused[] = { { pipe.path(), errPathFileAccess }, { dir.path(), errFileNotFound },
        { dir.filePath("none.prn"), errFileNotFound }, { "/dev/zero", errPathFileAccess } };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            readFileBytes(c.path, 100);
            FAIL() << "read";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
        EXPECT_THROW(forEachLine(c.path, [](const QString&, bool) { return true; }), RuntimeError);
        EXPECT_THROW(OutsideTextFile file(c.path), RuntimeError);
    }
    EXPECT_LT(pipe.release(), 2 * 1024 * 1024) << "no more than a pipe's buffer was written";

    const std::optional<QString> endless = kit::endlessEmptyFile();
    if (!endless)
        GTEST_SKIP() << "no /proc/self/pagemap to read";
    constexpr qint64 Limit = 4 * 1024 * 1024;
    const std::optional<qint64> before = kit::bytesReadByProcess();
    EXPECT_THROW(readFileBytes(*endless, Limit), FileTooLarge);
    const std::optional<qint64> after = kit::bytesReadByProcess();
    if (before && after) {
        EXPECT_GT(*after - *before, Limit);
        EXPECT_LT(*after - *before, Limit + 1024 * 1024) << "read no further than the limit";
    }
    EXPECT_THROW(forEachLine(
                     *endless, [](const QString&, bool) { return true; }, Limit),
        FileTooLarge);
}

// The answer of a dialog is kept in the command's path, name and folder only when it is
// taken: a cancel or a refused file leaves them as they were. The dialog and the refusal
// open over the window that asked.
TEST(PickedFiles, TheAnswerIsKeptWhereTheCommandRemembersItOnlyWhenTaken)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("jones.opt"), "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.opt")).constData(), 0644), 0);
    QObject window;
    window.setObjectName("InputD");
    CommonDialog dialog;
    const QString oldPath = "/old/smith.opt", oldName = "smith.opt", oldFolder = "/old";
    const struct {
        const char* what;
        std::optional<QString> answer; // nothing: cancelled
        std::optional<qint64> reads;
        bool taken;
        QString folder; // kept afterwards
    } cases[] = {
        { "opened", dir.filePath("jones.opt"), 1000, true, dir.path() },
        { "saved", dir.filePath("new.opt"), std::nullopt, true, dir.path() },
        { "in the root folder", QStringLiteral("/jones.opt"), std::nullopt, true, "/" },
        { "without a folder", QStringLiteral("jones.opt"), std::nullopt, true, oldFolder },
        { "cancelled", std::nullopt, 1000, false, oldFolder },
        { "a pipe", dir.filePath("pipe.opt"), 1000, false, oldFolder },
        { "too large", dir.filePath("jones.opt"), 0, false, oldFolder },
        { "missing", dir.filePath("none.opt"), 1000, true, dir.path() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString path = oldPath, name = oldName, folder = oldFolder;
        kit::UiScript ui;
        if (c.answer)
            ui.answerFileDialog(*c.answer);
        const std::optional<QString> chosen = pickFile(dialog,
            { .kind = c.reads ? DialogKind::Open : DialogKind::Save,
                .title = "Load natal and transit data",
                .defaultExt = "opt",
                .initDir = oldPath,
                .fileName = oldName,
                .filter = "Natal and Transit Data Files (*.opt) | *.opt",
                .path = &path,
                .name = &name,
                .folder = &folder,
                .reads = c.reads,
                .over = &window });
        ASSERT_EQ(ui.dialogs().size(), 1);
        const kit::DialogRecord& asked = ui.dialogs()[0];
        EXPECT_EQ(asked.over, "InputD");
        EXPECT_EQ(asked.dialog.DialogTitle, "Load natal and transit data");
        EXPECT_EQ(asked.dialog.FileName, oldName);
        EXPECT_EQ(asked.dialog.InitDir, oldPath);
        EXPECT_EQ(asked.dialog.Flags, 2050);
        EXPECT_EQ(asked.dialog.FilterIndex, 1);
        EXPECT_EQ(chosen.has_value(), c.taken);
        EXPECT_EQ(path, c.taken ? *c.answer : oldPath);
        EXPECT_EQ(name, c.taken ? QFileInfo(*c.answer).fileName() : oldName);
        EXPECT_EQ(folder, c.folder);
        // A refused file is named over the window that asked; a cancel, or a missing file
        // (the command's), says nothing.
        const bool refused = c.answer && !c.taken;
        ASSERT_EQ(ui.messages().size(), refused ? 1 : 0) << ui.messageLog().toStdString();
        if (refused) {
            EXPECT_TRUE(ui.messages()[0].prompt.contains(*c.answer));
            EXPECT_EQ(ui.messages()[0].over, "InputD");
        }
    }
}

// A line is given as readLine gives it, no more than `keep` bytes of it kept, and the bytes
// read counted, kept or not: a file of one endless line reads through in fixed pieces.
TEST(PickedFiles, LinesAreReadKeepingTheirStartOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("day.eph");
    writeFile(path, "12.5\r\n" + QByteArray(10000, '7') + "\nlast");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    qint64 read = 0;
    const struct {
        qint64 keep;
        QByteArray line;
        qint64 readAfter;
    } lines[] = { { 4, "12.5", 6 }, { 4, "7777", 10007 }, { 100, "last", 10011 } };
    for (const auto& l : lines) {
        EXPECT_EQ(readLineKeeping(file, l.keep, &read), l.line);
        EXPECT_EQ(read, l.readAfter);
    }
    EXPECT_TRUE(file.atEnd());
}
