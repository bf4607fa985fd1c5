// Interpretation keys, data file names and headings; lookups through Open_Interp_File that
// never write; the file-number rule of Close_Interp_File; the shipped files (every key of
// the 20 core points holds a text of the expected form); the kind items and the folder
// dialog in the running program.
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "interpstore/InterpFiles.h"
#include "interpstore/Scrambler.h"
#include "interpstore/StringMap.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "tests/interpstore/StoreFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

using interpstore::StringMap;
using storetest::readAll;
using storetest::writeAll;

// Needs an earlier Open_Interp_File, which fills Interp_Maps[0]. The map stays in place after
// Close_Interp_File, so a lookup on a closed file is still possible.
QString lookup(const QString& key)
{
    return interpstore::InterpStore.Interp_Maps[0]->Interpretation_Decrypt(key, 0);
}

class InterpFilesTest : public storetest::StoreTest { };

TEST_F(InterpFilesTest, KeysFilesAndHeadings)
{
    // A key is T, the first point's short name, the aspect part and the second point's short name:
    // points 19 and 1 with 090 give Tmid090sun.
    EXPECT_EQ(interpstore::Interp_Key(19, QStringLiteral("090"), 1), "Tmid090sun");
    EXPECT_EQ(interpstore::Interp_Key(1, QStringLiteral("-011"), 4), "Tsun-011moo");
    EXPECT_EQ(interpstore::Interp_Key(20, QStringLiteral("000"), 18), "Tpar000asc");
    // Point 20 takes its short name from this table, so the same call now gives ver instead of
    // par. The new name also holds for the VERTEX heading at the end of this test; TearDown
    // restores the table.
    core::Tables.Planet_Names[20] = QStringLiteral("vertex");
    EXPECT_EQ(interpstore::Interp_Key(20, QStringLiteral("000"), 18), "Tver000asc");
    EXPECT_EQ(interpstore::Interp_Key(-1, QStringLiteral("000"), 1), "T000sun") << "an unknown point: no complete key";

    const QString parallel(QChar(char16_t(166))), contra(QChar(char16_t(177))), other(QChar(char16_t(165)));
    struct Part {
        QString cell;
        bool declination;
        QString expected;
    };
    // The two parallel signs map to 011 and -011 with or without the declination flag. The flag
    // matters for other cells: with it they become the fallback passed in, even when empty;
    // without it they pass through unchanged.
    const Part parts[] = {
        { parallel, true, "011" },
        { contra, true, "-011" },
        { other, true, "-xxx" },
        { QString(), true, "-xxx" },
        { parallel, false, "011" },
        { contra, false, "-011" },
        { other, false, other },
        { "090", false, "090" },
    };
    for (const Part& p : parts)
        EXPECT_EQ(interpstore::Interp_Aspect_Part(p.cell, p.declination, QStringLiteral("-xxx")), p.expected)
            << p.cell.toStdString() << " " << p.declination;

    core::Settings.InterpsFileParsedPathName = QStringLiteral("/data/interps/vorel2");
    // Used as the second digit of the file name when no kind is passed, hence 74 below; an
    // explicit kind of 1 overrides it and gives 41.
    core::Run.Interp_File_Choice = 4;
    EXPECT_EQ(interpstore::Interp_Data_File(interpstore::Helio_Lat_Set), "/data/interps/vorel2/coded_interp74.dat");
    EXPECT_EQ(interpstore::Interp_Data_File(interpstore::Geo_Long_Set, 1), "/data/interps/vorel2/coded_interp41.dat");
    // With no path set, the folder falls back to interps under the program folder.
    core::Settings.InterpsFileParsedPathName.clear();
    EXPECT_EQ(interpstore::Interp_Data_File(5, 2), platform::App_Path() + "/interps/coded_interp52.dat");

    // The arguments are first point, aspect number and second point: aspect 7 is the trine, 1 the
    // conjunction and 13 the contra-parallel.
    EXPECT_EQ(interpstore::Interp_Heading(2, 7, 1), "MERCURY TRINE YOUR SUN");
    EXPECT_EQ(interpstore::Interp_Heading(11, 1, 19), "EARTH/MOON COMPLEX CONJUNCT YOUR MIDHEAVEN");
    EXPECT_EQ(interpstore::Interp_Heading(13, 13, 20), "NODE CONTRA-PARALLEL YOUR VERTEX");
}

// Opens four files in turn (indexed, plain, damaged, missing), looks a key up twice in each and
// then compares existence, bytes and modification time with the state before. The missing file
// must not be created by the lookup.
TEST_F(InterpFilesTest, LookupsNeverWriteAndADamagedFileIsReportedOnce)
{
    const QString shipped = platform::joinPath(kit::buildProgramFolder(), QStringLiteral("interps/coded_interp41.dat"));
    ASSERT_TRUE(QFileInfo::exists(shipped));
    // Works on a copy, so the built program folder stays untouched.
    const QString indexed = file("coded_interp41.dat");
    ASSERT_TRUE(QFile::copy(shipped, indexed));

    // A plain-form file holding a scrambled text, as an older installation may have it.
    const QString plain = file("plain.dat");
    const QString body = QStringLiteral("Plain body = 1\r\n( )");
    {
        StringMap map;
        // The heading stays readable and only the body is scrambled, with the entry's own key as
        // the scrambling key. A lookup must therefore return the heading as it is and the body
        // unscrambled.
        map.SetAt(QStringLiteral("Tsun000sun"),
            QStringLiteral("[SUN CONJUNCT YOUR SUN]\r\n")
                + interpstore::Encrypt_Interpretation_Text(body, QStringLiteral("Tsun000sun")));
        map.setFileName(plain);
        map.WriteFile();
    }
    const QString damaged = file("damaged.dat");
    writeAll(damaged, QByteArray("not an interpretation file\r\n"));
    const QString missing = file("missing.dat");

    struct Case {
        QString path;
        QString key;
        QString expected; // "" for none
        int messages;
    };
    // The first key is in mixed case on purpose: lookups ignore case. A missing file yields no
    // text and no message, while a damaged one yields no text and one message.
    const QList<Case> cases {
        { indexed, "tSUN120MER", "[SUN TRINE YOUR MERCURY]\r\n", 0 },
        { plain, "Tsun000sun", "[SUN CONJUNCT YOUR SUN]\r\n" + body, 0 },
        { damaged, "Tsun000sun", "", 1 },
        { missing, "Tsun000sun", "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const bool existed = QFileInfo::exists(c.path);
        const QByteArray before = existed ? readAll(c.path) : QByteArray();
        // Catches a rewrite with identical contents, which comparing bytes alone would miss.
        const QDateTime stamp = QFileInfo(c.path).lastModified();
        ui_.clear();
        // The message is held back while this flag is set, so each case has to start with it
        // cleared. The damaged file is then looked up twice and still gives one message.
        interpstore::InterpStore.Lookup_Message_Shown = false;
        interpstore::Open_Interp_File(c.path);
        const QString text = lookup(c.key);
        // For the shipped file only the heading is known here, so just the start is compared.
        if (c.path == indexed) {
            EXPECT_TRUE(text.startsWith(c.expected)) << text.toStdString();
        } else {
            EXPECT_EQ(text, c.expected);
        }
        EXPECT_EQ(lookup(c.key), text) << "a second lookup gives the same";
        interpstore::Close_Interp_File();
        // Drops the maps so that the next case does not start with this one's entries.
        interpstore::InterpStore.Interp_Maps = {};
        EXPECT_EQ(ui_.messages().size(), c.messages) << ui_.messageLog().toStdString();
        if (c.messages > 0) {
            EXPECT_EQ(ui_.messages()[0].prompt, "Please load interpretation files 8/9 before click here.");
        }
        EXPECT_EQ(QFileInfo::exists(c.path), existed);
        if (existed) {
            EXPECT_EQ(readAll(c.path), before);
            EXPECT_EQ(QFileInfo(c.path).lastModified(), stamp);
        }
    }
}

TEST_F(InterpFilesTest, ACorruptTextBlockFailsTheLookupWithTheMessage)
{
    // Two texts; the first one's length field is made to run past the end of the file.
    const QString path = file("cut.dat");
    {
        StringMap map;
        map.SetAt(QStringLiteral("Ta"), QStringLiteral("[A]\r\nx"));
        map.SetAt(QStringLiteral("Tb"), QStringLiteral("[B]\r\ny"));
        map.setFileName(path);
        // The indexed file is on disk by the end of this scope, so the bytes can be read and
        // altered below.
        map.setIndexed(true);
    }
    QByteArray bytes = readAll(path);
    // Four bytes replace four, so everything after the length field keeps its offset. The new
    // length is 1073741824, stored as 00 00 00 40, far more than the file holds.
    bytes.replace(64 + 4, 4, storetest::le32({ 1 << 30 }));
    writeAll(path, bytes);

    interpstore::Open_Interp_File(path);
    // The file still opens and its intact text is still found; the damage shows only when the text
    // it belongs to is asked for.
    EXPECT_EQ(lookup(QStringLiteral("Tb")), "[B]\r\ny");
    EXPECT_EQ(lookup(QStringLiteral("Ta")), "");
    EXPECT_EQ(lookup(QStringLiteral("Ta")), "");
    ASSERT_EQ(ui_.messages().size(), 1) << "once until a caller starts afresh";
    EXPECT_EQ(ui_.messages()[0].prompt, "Please load interpretation files 8/9 before click here.");
    // Clearing the flag is how a caller starts afresh: the next failed lookup brings the second
    // message.
    interpstore::InterpStore.Lookup_Message_Shown = false;
    EXPECT_EQ(lookup(QStringLiteral("Ta")), "");
    EXPECT_EQ(ui_.messages().size(), 2);
    EXPECT_EQ(readAll(path), bytes);
}

// Close_Interp_File goes by the published file number, which the latest opened map takes over. It
// may close the store's file only while that number is still the store's own.
TEST_F(InterpFilesTest, ClosingTheFileNumberClosesOnlyTheStoresOwnFile)
{
    const QString a = file("a.dat"), b = file("b.dat");
    for (const QString& path : { a, b }) {
        StringMap map;
        // Both files use the same key, but the text ends in the file's base name, so a lookup
        // shows which file answered.
        map.SetAt(QStringLiteral("Tk"), QStringLiteral("[K]\r\n") + QFileInfo(path).baseName());
        map.setFileName(path);
        map.setIndexed(true);
    }
    interpstore::Open_Interp_File(a);
    // Another store takes a file after it: the published number is now that store's.
    StringMap other;
    ASSERT_TRUE(other.OpenFile(b, StringMap::Access::ReadOnly));
    // The number now belongs to the other map, so this call must close neither file; both lookups
    // below still succeed.
    interpstore::Close_Interp_File();
    EXPECT_EQ(lookup(QStringLiteral("Tk")), "[K]\r\na") << "not the handle it was asked to close";
    EXPECT_EQ(other.GetAt_Decrypt(QStringLiteral("Tk")), "[K]\r\nb");

    // Opening again publishes the store's own number, so this close takes effect.
    interpstore::Open_Interp_File(a);
    interpstore::Close_Interp_File();
    EXPECT_EQ(lookup(QStringLiteral("Tk")), "") << "its own file is closed";
    // The single message comes from the lookup after the close, which also shows that the earlier
    // lookup was silent.
    EXPECT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(other.GetAt_Decrypt(QStringLiteral("Tk")), "[K]\r\nb");
}

TEST_F(InterpFilesTest, TheShippedFilesHoldATextForEveryKeyOfTheCorePoints)
{
    struct PointName {
        int number;
        QString shortName, heading;
    };
    // Holds 21 entries: points 1 to 19, and point 20 twice, because its keys exist under both par
    // and ver.
    std::vector<PointName> points;
    for (int p = 1; p <= 19; ++p)
        points.push_back({ p, interpstore::Interp_Short_Name(p), interpstore::Interp_Heading_Name(p) });
    points.push_back({ 20, "par", "PART OF FORTUNE" });
    points.push_back({ 20, "ver", "VERTEX" });
    const auto& codes = core::Tables.Aspect_Name_Codes;
    const auto& names = core::Tables.Aspect_Names_Upper;
    for (int set = 4; set <= 7; ++set) {
        // Sets 4 and 6 use aspects 1 to 11; sets 5 and 7 use only 12 and 13, the parallel and the
        // contra-parallel.
        const bool longitude = set == 4 || set == 6;
        for (int kind = 1; kind <= 4; ++kind) {
            const QString path = platform::joinPath(
                kit::buildProgramFolder(), QStringLiteral("interps/coded_interp%1%2.dat").arg(set).arg(kind));
            SCOPED_TRACE(path.toStdString());
            StringMap map;
            ASSERT_TRUE(map.OpenFile(path, StringMap::Access::ReadOnly));
            ASSERT_TRUE(map.Indexed());
            // Each ordered pair of points, a point with itself included, has one text per aspect:
            // 21 * 21 * 11 = 4851 in a longitude file and 21 * 21 * 2 = 882 in the others. The
            // exact count also rules out surplus keys.
            EXPECT_EQ(map.count(), int(points.size() * points.size()) * (longitude ? 11 : 2));
            EXPECT_LT(map.count(), 32768);
            // Counts every bad text but prints only the first three per file, so that a wholly
            // wrong file does not flood the log with thousands of entries.
            int failures = 0;
            for (const PointName& a : points)
                for (int k = longitude ? 1 : 12; k <= (longitude ? 11 : 13); ++k)
                    for (const PointName& b : points) {
                        // For example sun, aspect 7 and mer give Tsun120mer, whose text must open
                        // with [SUN TRINE YOUR MERCURY].
                        const QString key = "T" + a.shortName + codes[std::size_t(k)] + b.shortName;
                        const QString text = map.GetAt_Decrypt(key);
                        const QString heading
                            = "[" + a.heading + " " + names[std::size_t(k)] + " YOUR " + b.heading + "]";
                        // A good text has its heading on a line of its own, an equals sign
                        // somewhere, and ( ) as its last line and nowhere earlier. Backslashes and
                        // braces must not occur at all.
                        const bool good = text.startsWith(heading + "\r\n") && text.contains(u'=')
                            && text.endsWith("\r\n( )") && text.indexOf("( )") == text.size() - 3
                            && !text.contains(u'\\') && !text.contains(u'{') && !text.contains(u'}');
                        if (!good && ++failures <= 3)
                            ADD_FAILURE() << key.toStdString() << ": " << text.toStdString();
                    }
            EXPECT_EQ(failures, 0);
        }
    }
}

} // namespace
