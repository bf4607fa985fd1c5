#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "tests/kit/FullDisk.h"
#include "tests/platform/WriteFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using platformtest::writeFile;

namespace {
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}
} // namespace

TEST(Paths, OneInternalSeparator)
{
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        { "/opt/calvorin", "veskeph", "/opt/calvorin/veskeph" },
        { "/opt/calvorin", "\\veskeph", "/opt/calvorin/veskeph" },
        { "/opt/calvorin/", "interps\\vorel1", "/opt/calvorin/interps/vorel1" },
        { "", "a.txt", "a.txt" },
        { "C:\\data", "x.opt", "C:/data/x.opt" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(joinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
    EXPECT_EQ(internalPath("a\\b/c\\"), "a/b/c/");
}

TEST(FileSystem, ListsFilesInEitherCaseSortedWithoutRegardToCase)
{
    QTemporaryDir dir;
    for (const char* name : { "b.dat", "A.DAT", "c.Dat", "notes.txt", ".hidden.dat", "ephem001.dat" })
        writeFile(dir.filePath(name), "x");
    ASSERT_TRUE(makeFolder(dir.filePath("sub.dat")));
    EXPECT_EQ(listFiles(dir.path(), { "*.dat" }), (QStringList { "A.DAT", "b.dat", "c.Dat", "ephem001.dat" }));
    EXPECT_EQ(listFiles(dir.path(), { "ephem00?.dat", "*.TXT" }), (QStringList { "ephem001.dat", "notes.txt" }));
    EXPECT_EQ(listFiles(dir.filePath("missing"), { "*" }), QStringList {});
    EXPECT_EQ(listFolders(dir.path()), QStringList { "sub.dat" });
}

TEST(FileSystem, FoldersCopyDeleteLength)
{
    QTemporaryDir dir;
    EXPECT_TRUE(makeFolder(dir.filePath("interps\\vorel1")));
    EXPECT_TRUE(QDir(dir.filePath("interps/vorel1")).exists());
    EXPECT_TRUE(makeFolder(dir.filePath("interps"))); // existing: fine
    writeFile(dir.filePath("file"), "x");
    EXPECT_FALSE(makeFolder(dir.filePath("file")));
    EXPECT_FALSE(makeFolder(QString()));

    writeFile(dir.filePath("a.txt"), "12345");
    writeFile(dir.filePath("b.txt"), "old content");
    copyFile(dir.filePath("a.txt"), dir.filePath("b.txt"));
    EXPECT_EQ(fileLength(dir.filePath("b.txt")), 5);
    copyFile(dir.filePath("a.txt"), dir.filePath("a.txt")); // onto itself: unchanged
    EXPECT_EQ(fileLength(dir.filePath("a.txt")), 5);
    EXPECT_EQ(errorOf([&] { copyFile(dir.filePath("none"), dir.filePath("c.txt")); }), errFileNotFound);
    EXPECT_EQ(errorOf([&] { copyFile(dir.filePath("a.txt"), dir.filePath("no/c.txt")); }), errPathNotFound);
    removeFile(dir.filePath("b.txt"));
    EXPECT_FALSE(QFile::exists(dir.filePath("b.txt")));
    EXPECT_EQ(errorOf([&] { removeFile(dir.filePath("b.txt")); }), errFileNotFound);
    EXPECT_EQ(errorOf([&] { removeFile(dir.path()); }), errFileNotFound);
    EXPECT_EQ(errorOf([&] { fileLength(dir.filePath("b.txt")); }), errFileNotFound);
}

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// A write that cannot complete reports why and leaves the old file as it was, with no
// temporary file beside it.
TEST(WholeFileWriter, AFailedWriteLeavesTheOldFileAndReportsWhy)
{
    QTemporaryDir dir;
    const QByteArray old(4000, 'o');
    const QByteArray fresh(6000, 'n');
    writeFile(dir.filePath("Calvorin_Pro.INI"), old);
    {
        // The file may not grow past 1000 bytes: the write fails midway, as on a full disk.
        const kit::FileSizeLimit limit(1000);
        QString why;
        EXPECT_FALSE(writeFileWhole(dir.filePath("Calvorin_Pro.INI"), fresh, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(errorOf([&] { writeFileWhole(dir.filePath("Calvorin_Pro.INI"), fresh); }), errDiskFull);
        EXPECT_EQ(errorOf([&] { copyFile(dir.filePath("Calvorin_Pro.INI"), dir.filePath("copy.INI")); }), errDiskFull);
    }
    EXPECT_EQ(fileBytes(dir.filePath("Calvorin_Pro.INI")), old);
    EXPECT_EQ(folderEntries(dir.path()), QStringList { "Calvorin_Pro.INI" });

    // Other failures: the number tells which.
    writeFile(dir.filePath("taken"), "x");
    QDir(dir.path()).mkdir("folder.opt");
    const struct {
        QString path;
        int number;
    } failures[] = {
        { dir.filePath("no/such/folder/x.txt"), errPathNotFound },
        { dir.filePath("folder.opt"), errPathFileAccess },
        { dir.filePath("taken/x.txt"), errPathNotFound },
        { QString(), errBadFileName },
    };
    for (const auto& f : failures) {
        WholeFileWriter out(f.path);
        EXPECT_FALSE(out.open() && out.write(fresh) && out.commit()) << f.path.toStdString();
        EXPECT_EQ(out.errorNumber(), f.number) << f.path.toStdString();
        EXPECT_FALSE(out.errorText().isEmpty());
    }
    // A file the user may not write is refused (root may write anything).
    writeFile(dir.filePath("locked.opt"), "keep");
    QFile::setPermissions(dir.filePath("locked.opt"), QFile::ReadOwner);
    if (!QFileInfo(dir.filePath("locked.opt")).isWritable()) {
        EXPECT_EQ(errorOf([&] { writeFileWhole(dir.filePath("locked.opt"), fresh); }), errPermissionDenied);
        EXPECT_EQ(fileBytes(dir.filePath("locked.opt")), QByteArray("keep"));
    }
    EXPECT_TRUE(folderEntries(dir.path()).filter(".calvtmp").isEmpty())
        << folderEntries(dir.path()).join(' ').toStdString();

    // A successful write keeps the permissions of the file it replaces and follows a link.
    QFile::setPermissions(dir.filePath("taken"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    writeFileWhole(dir.filePath("taken"), fresh);
    EXPECT_EQ(fileBytes(dir.filePath("taken")), fresh);
    EXPECT_EQ(QFile::permissions(dir.filePath("taken")) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther),
        QFile::ReadGroup);
    ASSERT_TRUE(QFile::link(dir.filePath("taken"), dir.filePath("link")));
    writeFileWhole(dir.filePath("link"), "through the link");
    EXPECT_EQ(fileBytes(dir.filePath("taken")), QByteArray("through the link"));
    EXPECT_TRUE(QFileInfo(dir.filePath("link")).isSymLink());
}

// A long file written piece by piece (its bytes set out for the disk as they come, some
// megabytes at a time) arrives whole; one that fails after some of its bytes set out keeps
// the old file and leaves no temporary file.
TEST(WholeFileWriter, ALongFileWrittenPieceByPieceArrivesWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("summary.csv");
    QByteArray bytes(10 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + (i * 7 + i / 4099) % 26);
    const auto writeInPieces = [&](QString* why) {
        WholeFileWriter out(path);
        if (!out.open())
            return false;
        for (qsizetype at = 0; at < bytes.size(); at += 700001)
            if (!out.write(bytes.constData() + at, std::min<qsizetype>(700001, bytes.size() - at))) {
                *why = out.errorText();
                return false;
            }
        return out.commit();
    };
    QString why;
    ASSERT_TRUE(writeInPieces(&why));
    EXPECT_EQ(fileBytes(path), bytes);

    writeFile(path, "old");
    {
        const kit::FileSizeLimit limit(6 * 1024 * 1024);
        EXPECT_FALSE(writeInPieces(&why));
        EXPECT_FALSE(why.isEmpty());
    }
    EXPECT_EQ(fileBytes(path), QByteArray("old"));
    EXPECT_EQ(folderEntries(dir.path()), QStringList { "summary.csv" });
}

// The real thing: a file system without a free byte (needs the right to mount one).
TEST(WholeFileWriter, AFullFileSystemKeepsTheOldFile)
{
    const kit::SmallFileSystem disk(64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    const QByteArray old(4000, 'o');
    writeFile(disk.file("Calvorin_Pro.INI"), old);
    disk.fill();
    QString why;
    EXPECT_FALSE(writeFileWhole(disk.file("Calvorin_Pro.INI"), QByteArray(5000, 'n'), &why));
    EXPECT_EQ(why, qt_error_string(ENOSPC));
    EXPECT_EQ(fileBytes(disk.file("Calvorin_Pro.INI")), old);
    EXPECT_EQ(folderEntries(disk.path()), (QStringList { "Calvorin_Pro.INI", "filler" }));
    EXPECT_EQ(errorOf([&] { copyFile(disk.file("Calvorin_Pro.INI"), disk.file("copy.INI")); }), errDiskFull);
    EXPECT_EQ(folderEntries(disk.path()), (QStringList { "Calvorin_Pro.INI", "filler" }));
}

// A new file gets read and write less the process's mask, whichever writer makes it; a
// replaced file keeps its own permissions.
TEST(WholeFileWriter, NewFilesGetTheUsualPermissionsLessTheMask)
{
    const auto modeOf = [](const QString& path) {
        struct stat st { };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 07777u;
    };
    for (const mode_t mask : { 022, 077, 002 }) {
        QTemporaryDir dir;
        const mode_t saved = ::umask(mask);
        writeFileWhole(dir.filePath("Calvorin_Pro.INI"), "whole");
        copyFile(dir.filePath("Calvorin_Pro.INI"), dir.filePath("copy.INI"));
        writeFile(dir.filePath("kept.opt"), "x");
        ::chmod(QFile::encodeName(dir.filePath("kept.opt")).constData(), 0640);
        writeFileWhole(dir.filePath("kept.opt"), "replaced");
        ::umask(saved);
        for (const char* name : { "Calvorin_Pro.INI", "copy.INI" })
            EXPECT_EQ(modeOf(dir.filePath(name)), 0666u & ~mask) << name << " under umask " << std::oct << mask;
        EXPECT_EQ(modeOf(dir.filePath("kept.opt")), 0640u) << "under umask " << std::oct << mask;
    }
}

// Qt takes a write cut short (by a full disk, here a file size limit) for a success
// without a reason; the rest written again fails and says why.
TEST(WriteAllTo, AWriteCutShortSaysWhy)
{
    QTemporaryDir dir;
    const kit::FileSizeLimit limit(1000);
    QFile file(dir.filePath("qt.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(1400, 'q');
    QString why;
    EXPECT_FALSE(writeAllTo(file, block.constData(), block.size(), &why));
    EXPECT_EQ(why, qt_error_string(EFBIG));
}

// Temporary files of runs that ended are removed; those of running processes and every
// other file stay.
TEST(WholeFileWriter, StaleTemporaryFilesOfEndedRunsAreRemoved)
{
    QTemporaryDir dir;
    const QString ended = "999999999"; // beyond any process id the system gives
    const QString running = QString::number(::getppid());
    const QString self = QString::number(::getpid());
    const QStringList names = {
        ".calvtmp-" + ended + "-a1b2c3-Calvorin_Pro.INI",
        ".calvtmp-" + self + "-zz0000-group1.sel",
        ".calvtmp-" + running + "-a1b2c3-chart.opt",
        ".calvtmp-" + ended + "-A1B2C3-chart.opt", // not our letters
        ".calvtmp-x-a1b2c3-chart.opt",
        "Calvorin_Pro.INI.a1b2c3",
        "Calvorin_Pro.INI",
    };
    for (const QString& name : names)
        writeFile(dir.filePath(name), "x");
    QDir(dir.path()).mkpath("charts/deeper");
    writeFile(dir.filePath("charts/.calvtmp-" + ended + "-qqqqqq-a.opt"), "x");
    writeFile(dir.filePath("charts/deeper/.calvtmp-" + ended + "-qqqqqq-b.opt"), "x");
    QDir(dir.path()).mkdir(".calvtmp-" + ended + "-a1b2c3-folder");

    EXPECT_EQ(removeStaleTemporaryFiles(dir.path(), 1), 3);
    QStringList left = folderEntries(dir.path());
    left.sort();
    QStringList expected = names.mid(2);
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(folderEntries(dir.filePath("charts")).isEmpty());
    EXPECT_EQ(folderEntries(dir.filePath("charts/deeper")).size(), 1); // beyond the depth asked
    EXPECT_TRUE(QFileInfo(dir.filePath(".calvtmp-" + ended + "-a1b2c3-folder")).isDir());

    // The writers' own temporary names follow the pattern.
    const QString made = temporaryFileName("Calvorin_Pro.INI");
    EXPECT_TRUE(made.startsWith(".calvtmp-" + self + "-")) << made.toStdString();
    writeFile(dir.filePath(made), "x");
    EXPECT_EQ(removeStaleTemporaryFiles(dir.path()), 1);
}

// A save killed in the middle (a child process writing through a whole-file writer, killed
// after its first block) leaves its temporary file; the next save into that folder removes
// it. An unheld file just made under the name of a running process (the test runner's)
// stays for the grace period; this process's own, unheld, goes.
TEST(WholeFileWriter, TheNextSaveRemovesTheTemporaryFileOfAKilledSave)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("records.apd");
    int written[2];
    ASSERT_EQ(::pipe(written), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(written[0]);
        ::alarm(60); // ends the child should the test not kill it
        WholeFileWriter out(target);
        if (out.open() && out.write(QByteArray(64 * 1024, 'r')) && ::write(written[1], "w", 1) == 1)
            ::pause();
        ::_exit(1);
    }
    ::close(written[1]);
    char signal = 0;
    const bool wrote = ::read(written[0], &signal, 1) == 1;
    ::close(written[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(wrote) << "the child's save did not start";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const QStringList killed = folderEntries(dir.path());
    ASSERT_EQ(killed.size(), 1);
    EXPECT_TRUE(killed[0].startsWith(QStringLiteral(".calvtmp-%1-").arg(child))) << killed[0].toStdString();
    EXPECT_EQ(QFileInfo(dir.filePath(killed[0])).size(), 64 * 1024);
    const QStringList running = { ".calvtmp-" + QString::number(::getppid()) + "-a1b2c3-chart.opt" };
    for (const QString& name :
        running + QStringList { ".calvtmp-" + QString::number(::getpid()) + "-zz0000-group1.sel" })
        writeFile(dir.filePath(name), "x");

    QString why;
    ASSERT_TRUE(writeFileWhole(target, "saved", &why)) << why.toStdString();
    QStringList left = folderEntries(dir.path());
    left.sort();
    QStringList expected = running + QStringList { "records.apd" };
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(fileBytes(target), "saved");
}

namespace {

// The temporary file a writer has open in folder (the one entry starting ".calvtmp-").
QString temporaryIn(const QString& folder)
{
    const QStringList names = folderEntries(folder).filter(QRegularExpression("^\\.calvtmp-"));
    return names.size() == 1 ? QDir(folder).filePath(names[0]) : QString();
}

// Whether some open file holds a lock on path (tried from a descriptor of its own).
bool heldLocked(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace

// A writer holds a lock on its temporary file from open() to the rename; the clean-up
// removes only files nobody holds, whatever process id their name carries.
TEST(WholeFileWriter, TheCleanUpRemovesOnlyTemporaryFilesNobodyHolds)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("records.apd");
    {
        WholeFileWriter out(target);
        ASSERT_TRUE(out.open());
        const QString temporary = temporaryIn(dir.path());
        ASSERT_FALSE(temporary.isEmpty());
        EXPECT_TRUE(heldLocked(temporary)) << "a writer holds its temporary file";
        ASSERT_TRUE(out.write(QByteArray("saved")));
        EXPECT_TRUE(heldLocked(temporary));
        ASSERT_TRUE(out.commit()) << out.errorText().toStdString();
    }
    EXPECT_EQ(fileBytes(target), "saved");
    EXPECT_TRUE(temporaryIn(dir.path()).isEmpty());

    // A file named after a process that has ended here, but held open and locked (by a
    // writer in another PID namespace, or on another machine): it stays while held.
    const QString held = dir.filePath(".calvtmp-999999999-a1b2c3-chart.opt");
    writeFile(held, "x");
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(removeStaleTemporaryFiles(dir.path()), 0);
    ASSERT_TRUE(writeFileWhole(dir.filePath("other.opt"), "y", nullptr)); // a save's own clean-up
    EXPECT_TRUE(QFile::exists(held));
    ::close(fd);
    EXPECT_EQ(removeStaleTemporaryFiles(dir.path()), 1);
    EXPECT_FALSE(QFile::exists(held));
}

namespace {

// Sets a file's last change back by seconds.
void ageFile(const QString& path, int seconds)
{
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    const struct timespec times[2] = { { st.st_atime - seconds, 0 }, { st.st_mtime - seconds, 0 } };
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Runs `inside` as process 1 of a new PID namespace, in a child; its exit status, or
// NoNamespace where no PID namespace can be made here.
constexpr int NoNamespace = 77;
int exitStatusInNewPidNamespace(const std::function<int()>& inside)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::alarm(60);
        if (::unshare(CLONE_NEWPID) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0)
            ::_exit(NoNamespace);
        const pid_t first = ::fork(); // process 1 of the new namespace
        if (first == 0)
            ::_exit(inside());
        int status = 0;
        if (first < 0 || ::waitpid(first, &status, 0) != first || !WIFEXITED(status))
            ::_exit(2);
        ::_exit(WEXITSTATUS(status));
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

// Whether a writer lives is told by the lock, not by the number in the name: a file nobody
// holds goes whatever process id it carries (one of a process running here after a minute
// unchanged), a held one stays however old. Both clean-ups: a save's into its folder, and
// start-up's.
TEST(WholeFileWriter, TheLockNotTheProcessIdSaysWhetherAWriterLives)
{
    const QString self = QString::number(::getpid());
    const QString parent = QString::number(::getppid());
    struct Case {
        QString pid;
        bool heldByAWriter;
        int ageSeconds;
        bool removed;
    };
    const Case cases[] = {
        { "1", false, 120, true }, // process 1 runs here: a dead writer of another namespace
        { "1", false, 0, false }, // within the grace period of a writer that takes no lock
        { "1", true, 3600, false },
        { self, false, 0, true }, // this process's writers all hold their files
        { self, true, 3600, false },
        { parent, false, 120, true },
        { parent, true, 120, false },
        { "999999999", false, 0, true }, // an ended process
        { "999999999", true, 0, false },
    };
    for (const bool atStartUp : { false, true }) {
        QTemporaryDir dir;
        std::vector<int> locks;
        QStringList paths;
        for (const Case& c : cases) {
            const QString path = dir.filePath(
                QStringLiteral(".calvtmp-%1-a%2-chart.opt").arg(c.pid).arg(paths.size(), 5, 10, QLatin1Char('0')));
            writeFile(path, "x");
            ageFile(path, c.ageSeconds);
            if (c.heldByAWriter) {
                const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
                ASSERT_GE(fd, 0);
                ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
                locks.push_back(fd);
            }
            paths << path;
        }
        if (atStartUp)
            removeStaleTemporaryFiles(dir.path());
        else
            ASSERT_TRUE(writeFileWhole(dir.filePath("saved.opt"), "y", nullptr));
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const Case& c = cases[i];
            EXPECT_EQ(QFile::exists(paths[i]), !c.removed)
                << (atStartUp ? "start-up: " : "save: ") << QFileInfo(paths[i]).fileName().toStdString()
                << (c.heldByAWriter ? " held" : " unheld") << ", " << c.ageSeconds << " s old";
        }
        for (const int fd : locks)
            ::close(fd);
    }
}

// A writer that dies inside another PID namespace leaves its temporary file under the number
// it had there, 1, which names a running process here: once it has lain unchanged past the
// grace period, the next save into the folder removes it. Skipped where no PID namespace
// can be made.
TEST(WholeFileWriter, TheTemporaryFileOfAWriterThatDiedInAnotherPidNamespaceIsRemoved)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("records.apd");
    const int status = exitStatusInNewPidNamespace([&] {
        // Ends in the middle of the save, as a kill ends it: no destructor runs.
        WholeFileWriter out(target);
        ::_exit(out.open() && out.write(QByteArray(4096, 'r')) ? 0 : 3);
        return 3;
    });
    if (status == NoNamespace)
        GTEST_SKIP() << "no PID namespace can be made here";
    ASSERT_EQ(status, 0);

    const QString left = temporaryIn(dir.path());
    ASSERT_TRUE(QFileInfo(left).fileName().startsWith(".calvtmp-1-")) << left.toStdString();
    ASSERT_TRUE(writeFileWhole(dir.filePath("other.opt"), "y", nullptr));
    EXPECT_TRUE(QFile::exists(left)) << "within the grace period";
    ageFile(left, 120);
    removeStaleTemporaryFiles(dir.path()); // start-up's
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_FALSE(QFile::exists(target));
}

// The clean-up of a program started in another PID namespace (a container sharing the
// folder), which cannot see this process, leaves this process's save alone: the save ends
// with its bytes in place. Skipped where no PID namespace can be made.
TEST(WholeFileWriter, ASaveSurvivesTheCleanUpOfAnotherPidNamespace)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("records.apd");
    WholeFileWriter out(target);
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(out.write(QByteArray(64 * 1024, 'r')));
    ASSERT_FALSE(temporaryIn(dir.path()).isEmpty());

    const int status = exitStatusInNewPidNamespace([&] {
        // The start-up clean-up of a program there: this test's process id names no
        // process it can see.
        removeStaleTemporaryFiles(dir.path());
        return ::getpid() == 1 ? 0 : 3;
    });
    if (status == NoNamespace)
        GTEST_SKIP() << "no PID namespace can be made here";
    ASSERT_EQ(status, 0);

    EXPECT_FALSE(temporaryIn(dir.path()).isEmpty()) << "the save's temporary file is still there";
    ASSERT_TRUE(out.commit()) << out.errorText().toStdString();
    EXPECT_EQ(fileBytes(target), QByteArray(64 * 1024, 'r'));
}
