#include "WriteFile.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
