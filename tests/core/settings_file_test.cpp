/*
 * Checks the settings file in both directions: the bytes written from Settings and the values read
 * back into it. defaultFileLines spells out the complete default file, which the first test
 * compares byte for byte; later tests change values, write, read and compare again, or feed single
 * lines to the reader. A test normally calls Read_INI_File first, because that fills Settings with
 * defaults for the temporary folder, and only then changes the fields it is about. The last test
 * covers window places, which are stored in the same Settings fields.
 */
#include "ProgramFolderFixture.h"
#include "core/SettingsFile.h"

#include <QDate>

using namespace core;

using SettingsFile = ProgramFolderTest;

namespace {

// Builds a selection string of two halves of 53 points, natal first and transit second. Each
// 1-based point is set in both halves, so opts({ 3 }) puts a "1" at indexes 2 and 55.
QString opts(std::initializer_list<int> natal)
{
    QString s(106, '0');
    for (int p : natal) {
        s[p - 1] = '1';
        s[53 + p - 1] = '1';
    }
    return s;
}

// The file written from the defaults, line by line, as a first start writes it.
QStringList defaultFileLines(const QString& folder)
{
    const QDate today = QDate::currentDate();
    QStringList l { "[Calvorin_Pro] - Do NOT change the order of these variables.", "FontSize= 8.5", "FontBold= 0",
        "FontItalic= 0", "StartScale= 287", "StartScale_sgl= 287", "StartScale_shl= 287" };
    // Adds one window's four lines in the file's fixed order: Top, Left, Height, Width. Note that
    // the height comes before the width in the arguments as well. The 22 calls below produce 88 of
    // the 138 expected lines.
    const auto place = [&l](const char* prefix, int top, int left, int height, int width) {
        l << QString("%1Top= %2").arg(prefix).arg(top) << QString("%1Left= %2").arg(prefix).arg(left)
          << QString("%1Height= %2").arg(prefix).arg(height) << QString("%1Width= %2").arg(prefix).arg(width);
    };
    place("DataGrdLongAspects", 5985, 6720, 2655, 7215);
    place("DataGrdDeclAspects", 8640, 6720, 2655, 7215);
    place("CrucialDataGrdLongAspects", 675, 6720, 2655, 7215);
    place("CrucialDataGrdDeclAspects", 3330, 6720, 2655, 7215);
    place("DataGrdAspects", 8640, 6720, 2655, 7215);
    place("DataGrdMidpointAspects", 8640, 6720, 7680, 5820);
    place("display_db_grid", 5380, 5720, 4965, 9675);
    place("frmDisplayArabicParts", 1000, 0, 2655, 4670);
    place("frmDisplayVOC", 1600, 0, 2655, 4670);
    place("Data0", 4640, 0, 2655, 8670);
    place("frmDisplaySynchInterps", 4640, 0, 2655, 8670);
    place("Data1", 4640, 2000, 2655, 8670);
    place("DataOutput2", 8640, 0, 2655, 11355);
    place("DataOutput3", 8640, 2000, 2655, 11355);
    place("frmResearchNotes", 1600, 60, 2655, 5850);
    place("frmLessonDisplay", 4600, 60, 2655, 5850);
    place("wheels_small_sym_geo", 620, 0, 5760, 5760);
    place("wheels_small_sym_helio", 620, 5760, 5760, 5760);
    // Spacing is part of the format being compared: numeric variables have a blank after "=",
    // while texts and the fixed group lines such as GeoGroup=1 have none. DataDirectory is
    // expected empty, although the other folder settings start from the program folder.
    l << "OutputNameFilePivotFile="
      << "InterpsFileParsedPathName=" + folder + "/interps"
      << "OutputNameFileLongitudeReport="
      << "OutputNameFileDeclinationReport="
      << "Blue_Opts=" + opts({}) << "Geo_Opts=" + opts({ 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12 }) << "GeoGroup=1"
      << "Synch_Opts=" + opts({ 3, 9, 10, 12 }) << "Crucial_Opts=" + opts({ 3, 9, 10, 12 }) << "CrucialGroup=1"
      << "OutputNameFileOPT="
      << "OutputNameFile_GeoOpt=" + folder + "/group1.sel"
      << "OutputNameFile_Crucial=" + folder + "/group1.cru"
      << "OutputNameFile_SynchOpt=" + folder + "/group1.syn"
      << "OutputNameFile_SynchPP=" + folder + "/GeneralUse.ord"
      << "StartMonth= 1"
      << "StartDay= 1"
      << "StartYear= 2000" << QString("EndMonth= %1").arg(today.month()) << QString("EndDay= %1").arg(today.day())
      << QString("EndYear= %1").arg(today.year()) << "OutputNameFileAspectarianFile="
      << "OutputNameFileRESEARCH="
      << "OutputNameFileDBASE_LESSONS="
      << "TimeOrbValue= 3";
    place("wheels_small_geo_houses", 620, 0, 9900, 11400); // large enough for its labels
    place("wheels_small_geo", 620, 0, 5760, 5760);
    place("wheels_small_helio", 620, 5760, 5760, 5760);
    l << "data_input_background_color= 12632256"
      << "TimeOrbFilter_days= 3"
      << "TimeOrbFilter_hours= 0"
      << "TimeOrbFilter_minutes= 0";
    place("natal_interps", 8640, 1000, 2655, 11355);
    l << "FIXFileParsedPathName=" + folder << "UNVFileParsedPathName=" + folder
      << "ZARAZAZU_EPHEMSParsedPathName=" + folder << "DataDirectory="
      << "BINARYFileParsedPathName=" + folder + "/binary_ephems"
      << "MergedBINARYFileParsedPathName=" + folder + "/merged_binary_ephems"
      << "OutputNameFileFIXFile="
      << "FIXED_BINARYFileParsedPathName=" + folder + "/fixed_binary"
      << "FIXED_ASCIIFileParsedPathName=" + folder + "/fixed_ascii"
      << "width_of_aspect_lines= 2"
      << "width_of_circle= 1"
      << "width_of_hexagon= 2"
      << "width_of_conjunction= 12"
      << "LineWidthCode=";
    return l;
}

// Ends every line with CR LF, the last one included, and encodes as Latin-1, so each character
// becomes one byte as in the written file.
QByteArray joinCrLf(const QStringList& lines)
{
    QByteArray b;
    for (const QString& l : lines)
        b += l.toLatin1() + "\r\n";
    return b;
}

} // namespace

TEST_F(SettingsFile, FirstStartWritesEveryDefaultInOrder)
{
    Read_INI_File(); // no file: defaults
    ASSERT_TRUE(Write_INI_File());
    const QStringList expected = defaultFileLines(folder());
    EXPECT_EQ(expected.size(), 138); // header, 136 settings, the line-width code
    const QByteArray written = read(Settings_File_Name);
    const QStringList got = QString::fromLatin1(written).split("\r\n");
    // This loop names the line that differs. value(i) gives an empty string past the end, so a
    // file that is too short fails the comparison instead of indexing out of range.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(got.value(i), expected[i]) << "line " << i + 1;
    // Catches what the loop cannot see, such as extra lines after the expected ones.
    EXPECT_EQ(written, joinCrLf(expected));
    EXPECT_EQ(Settings.Saved_DataDirectory, folder() + "/");
    EXPECT_EQ(Settings.Priority_Group, 1);
}

// The reader must find settings by key, not by position. The four changed fields cover a scale, a
// negative position, a path with a blank in it and a fraction, and the reversed file puts the
// header line last.
TEST_F(SettingsFile, LinesInAnotherOrderGiveTheSameSettings)
{
    Read_INI_File();
    Settings.StartScale = 300;
    Settings.Data0Left = -120;
    Settings.OutputNameFileOPT = "/charts/a b.opt";
    Settings.TimeOrbValue = 2.25f;
    ASSERT_TRUE(Write_INI_File());
    const QByteArray inOrder = read(Settings_File_Name);
    // Splitting leaves an empty part after the final CR LF; without skipping it the reversed file
    // would begin with an empty line.
    QStringList lines = QString::fromLatin1(inOrder).split("\r\n", Qt::SkipEmptyParts);
    std::reverse(lines.begin(), lines.end());
    write(Settings_File_Name, joinCrLf(lines));
    Read_INI_File();
    EXPECT_EQ(Settings.StartScale, 300);
    EXPECT_EQ(Settings.Data0Left, -120);
    EXPECT_EQ(Settings.OutputNameFileOPT, "/charts/a b.opt");
    EXPECT_EQ(Settings.TimeOrbValue, 2.25f);
    // Writing from the reread values must restore the original order and bytes.
    EXPECT_EQ(settingsFileBytes(), inOrder);
}

// Every written setting changed away from its default comes back after a write and a read.
TEST_F(SettingsFile, WrittenAndReadBackGivesEveryValue)
{
    Read_INI_File();
    int n = 0;
    for (const IniEntry& e : iniEntries()) {
        if (e.write != IniWrite::Variable)
            continue;
        // The counter makes most values differ from entry to entry, so two settings swapped in the
        // entry table would show up.
        ++n;
        std::visit(
            [n, &e](auto member) {
                auto& v = Settings.*member;
                using T = std::decay_t<decltype(v)>;
                // The values are picked to pass the reader's own rules unchanged. Selection
                // strings get 106 ones, and other texts include Latin-1 letters. Fractions end in
                // .25, which a float holds exactly, so the first would be 9.25. Pen widths cycle
                // through 1 to 12: n = 11 gives 12 and n = 12 gives 1. Other numbers start just
                // above 1000, within 16 bits.
                if constexpr (std::is_same_v<T, QString>)
                    v = (e.read == IniRead::AnyText && e.key.endsWith("_Opts"))
                        ? QString(106, '1')
                        : QString::fromLatin1("/x/\xe9t\xe9 %1").arg(n);
                else if constexpr (std::is_floating_point_v<T>)
                    v = T(8 + n + 0.25);
                else if (e.read == IniRead::LineWidth)
                    v = T(1 + n % 12); // a pen width the reader keeps as it is
                else
                    v = T(1000 + n);
            },
            e.field);
    }
    // Replaces the text given by the loop with a folder ending in a slash, the form in which
    // Saved_DataDirectory is compared below.
    Settings.DataDirectory = folder() + "/work/";
    const SettingsValues written = Settings;
    ASSERT_TRUE(Write_INI_File());
    // Clears the fields so that the values compared below have to come from the file.
    Settings = {};
    Read_INI_File();
    for (const IniEntry& e : iniEntries()) {
        // DataDirectory is left out because reading puts its value in Saved_DataDirectory and
        // leaves the field itself empty.
        if (e.write != IniWrite::Variable || e.key == "DataDirectory")
            continue;
        std::visit([&](auto member) { EXPECT_EQ(Settings.*member, written.*member) << e.key.toStdString(); }, e.field);
    }
    EXPECT_EQ(Settings.Saved_DataDirectory, folder() + "/work/");
    EXPECT_EQ(Settings.DataDirectory, "");
    EXPECT_EQ(Settings.LineWidthCode, written.LineWidthCode);
    // A second write from what was read reproduces the file, but for DataDirectory.
    Settings.DataDirectory = written.DataDirectory;
    EXPECT_EQ(settingsFileBytes(), read(Settings_File_Name));
}

// Each line stands alone in a file, so a refused value shows the default. Sizes and Top must be
// above 0, while Left may be zero or negative. Group numbers are taken from 1 to 10. Rounding
// sends halves to the even number, so 2.5 gives 2 and 3.5 gives 4. Keys match by prefix, which is
// why a StartScale_sgl_sym line also sets StartScale_sgl.
TEST_F(SettingsFile, ReaderRules)
{
    const struct {
        const char* line;
        // Runs after the line has been read and looks at the global Settings.
        std::function<bool()> check;
    } cases[] = {
        { "Data0Top=0", [] { return Settings.Data0Top == 4640; } },
        { "Data0Top=-5", [] { return Settings.Data0Top == 4640; } },
        { "Data0Left=0", [] { return Settings.Data0Left == 0; } },
        { "Data0Left=-300", [] { return Settings.Data0Left == -300; } },
        { "Data0Width=abc", [] { return Settings.Data0Width == 8670; } },
        { "FontSize= 7.5", [] { return Settings.FontSize == 8.5; } },
        { "FontSize= 7.75", [] { return Settings.FontSize == 7.75; } },
        { "StartScale= 2.5", [] { return Settings.StartScale == 2; } },
        { "StartScale= 3.5", [] { return Settings.StartScale == 4; } },
        { "StartScale=x", [] { return Settings.StartScale == 0; } },
        { "StartScale 300", [] { return Settings.StartScale == 287; } }, // tested with its "="
        { "StartScale_sgl_sym= 300",
            [] { return Settings.StartScale_sgl == 300 && Settings.StartScale_sgl_sym == 300; } },
        { "StartScale_shl_sym= 301",
            [] { return Settings.StartScale_shl == 301 && Settings.StartScale_shl_sym == 301; } },
        { "OutputNameFileOPT=", [] { return Settings.OutputNameFileOPT.isEmpty(); } },
        { "InterpsFileParsedPathName=", [] { return Settings.InterpsFileParsedPathName.endsWith("/interps"); } },
        { "Geo_Opts=", [] { return Settings.Geo_Opts.isEmpty(); } },
        { "Geo_Opts=a=b", [] { return Settings.Geo_Opts == "a=b"; } }, // value after the first "="
        { "startscale= 9", [] { return Settings.StartScale == 287; } }, // case-sensitive
        { "GeoGroup=7", [] { return Settings.GeoGroup == 7; } },
        { "GeoGroup=0", [] { return Settings.GeoGroup == 1; } },
        { "CrucialGroup=11", [] { return Settings.CrucialGroup == 1; } },
        { "SynchGroup=-3", [] { return Settings.SynchGroup == 1; } },
        { "SynchGroup=99999", [] { return Settings.SynchGroup == 1 && Settings.EndYear != 0; } },
        { "SynchGroup= 10", [] { return Settings.SynchGroup == 10; } },
        { "OutputNameFile_BlueOpt=/b/x.blu", [] { return Settings.OutputNameFile_BlueOpt == "/b/x.blu"; } },
        { "DataDirectory=",
            [] { return Settings.Saved_DataDirectory.endsWith('/') && Settings.DataDirectory.isEmpty(); } },
        { "data_input_background_color= 255", [] { return Settings.data_input_background_color == 255; } },
        { "data_input_background_color= 40000", [] { return Settings.data_input_background_color == 40000; } },
        { "TimeOrbValue= 1.5", [] { return Settings.TimeOrbValue == 1.5f; } },
        // The small wheels' places are 32-bit; their Top, Height and Width only when above 0.
        { "wheels_small_sym_helioLeft= 40000", [] { return Settings.wheels_small_sym_helioLeft == 40000; } },
        { "wheels_small_geoTop= 52000", [] { return Settings.wheels_small_geoTop == 52000; } },
        { "wheels_small_geoTop= -5", [] { return Settings.wheels_small_geoTop == 620; } },
        { "wheels_small_helioWidth= 0", [] { return Settings.wheels_small_helioWidth == 5760; } },
        { "LineWidthCode=ABCDEFG", [] { return Settings.LineWidthCode == "ABCDEFG"; } },
        // Pen widths stay within 1..12, as the line-width window keeps them.
        { "width_of_aspect_lines= 999", [] { return Settings.width_of_aspect_lines == 12; } },
        { "width_of_circle= 0", [] { return Settings.width_of_circle == 1; } },
        { "width_of_hexagon= -40", [] { return Settings.width_of_hexagon == 1; } },
        { "width_of_conjunction= 99999999",
            [] { return Settings.width_of_conjunction == 12 && Settings.EndYear != 0; } },
        { "width_of_circle= 3.5", [] { return Settings.width_of_circle == 4; } },
        { "width_of_hexagon= 7", [] { return Settings.width_of_hexagon == 7; } },
        { "[Calvorin_Pro] - header", [] { return Settings.FontSize == 8.5; } },
    };
    for (const auto& c : cases) {
        // Keeps a value taken by one case from reaching the next. Setting the defaults would not
        // be enough, since they leave OutputNameFile_BlueOpt as it was.
        Settings = {};
        write(Settings_File_Name, QByteArray(c.line) + "\r\n");
        Read_INI_File();
        EXPECT_TRUE(c.check()) << c.line;
    }
}

// A Width of 40000 does not fit the 16-bit field, whose largest value is 32767. The lines before
// it stay in force, the line itself keeps its default, and the valid lines after it are not read,
// so Data1Top remains 4640 and not 20.
TEST_F(SettingsFile, OverflowEndsTheReadingAtThatLine)
{
    write(Settings_File_Name, "StartScale= 100\r\nData0Top= 10\r\nData0Width= 40000\r\nData1Top= 20\r\nGeo_Opts=1\r\n");
    Read_INI_File();
    EXPECT_EQ(Settings.StartScale, 100);
    EXPECT_EQ(Settings.Data0Top, 10);
    EXPECT_EQ(Settings.Data0Width, 8670);
    EXPECT_EQ(Settings.Data1Top, 4640);
    EXPECT_EQ(Settings.Geo_Opts, opts({ 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12 }));
    // A negative Width is below the taking threshold, so it never overflows.
    write(Settings_File_Name, "Data0Width= -40000\r\nData1Top= 20\r\n");
    Read_INI_File();
    EXPECT_EQ(Settings.Data1Top, 20);
}

// The group numbers and the group file path are written as fixed text whatever Settings holds, so
// the next start begins with group 1. The four keys in the loop are understood by the reader but
// never written.
TEST_F(SettingsFile, FixedLinesAndReadOnlyKeysAreNotTakenFromTheVariables)
{
    Read_INI_File();
    Settings.GeoGroup = 4;
    Settings.CrucialGroup = 5;
    Settings.SynchGroup = 6;
    Settings.OutputNameFile_GeoOpt = "/elsewhere/group4.sel";
    Settings.StartScale_sgl_sym = 400;
    Settings.OutputNameFile_BlueOpt = "/b/x.blu";
    const QString text = QString::fromLatin1(settingsFileBytes());
    EXPECT_TRUE(text.contains("\r\nGeoGroup=1\r\n"));
    EXPECT_TRUE(text.contains("\r\nCrucialGroup=1\r\n"));
    EXPECT_TRUE(text.contains("\r\nOutputNameFile_GeoOpt=" + folder() + "/group1.sel\r\n"));
    for (const char* key : { "SynchGroup", "StartScale_sgl_sym", "StartScale_shl_sym", "OutputNameFile_BlueOpt" })
        EXPECT_FALSE(text.contains(QString("\r\n") + key)) << key;
    // The defaults leave the blue option file alone.
    setSettingsDefaults();
    EXPECT_EQ(Settings.OutputNameFile_BlueOpt, "/b/x.blu");
}

// A line break inside a path would split it in two, and here the second half would be read as an
// empty Geo_Opts. A character outside Latin-1 has no single byte to stand for it. Both texts are
// written empty, while the accented letter in the third path fits Latin-1 and survives.
TEST_F(SettingsFile, TextsTheFileCannotHoldAreWrittenEmpty)
{
    Read_INI_File();
    Settings.OutputNameFileOPT = "/charts/odd\nGeo_Opts=\n.opt";
    Settings.OutputNameFileRESEARCH = QString::fromUtf8("/notes/\u65e5.rch");
    Settings.OutputNameFileFIXFile = QString::fromLatin1("/fix/caf\xe9.fix");
    ASSERT_TRUE(Write_INI_File());
    const QByteArray bytes = read(Settings_File_Name);
    // The same count as for the default file, so the embedded line break added no line.
    EXPECT_EQ(bytes.count("\r\n"), 138);
    EXPECT_TRUE(bytes.contains("\r\nOutputNameFileOPT=\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nOutputNameFileRESEARCH=\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nOutputNameFileFIXFile=/fix/caf\xe9.fix\r\n"));
    Read_INI_File();
    // The selection still holds its default, which shows that the text inside the path was not
    // taken as a setting.
    EXPECT_EQ(Settings.Geo_Opts, opts({ 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12 }));
    EXPECT_EQ(Settings.OutputNameFileOPT, "");
    EXPECT_EQ(Settings.OutputNameFileFIXFile, QString::fromLatin1("/fix/caf\xe9.fix"));
}

// Reading from a folder that does not exist falls back to the defaults, but writing returns false
// and must not create the folder.
TEST_F(SettingsFile, UnwritableFolderReportsFailure)
{
    platform::setProgramFolder(folder() + "/missing");
    Read_INI_File();
    EXPECT_FALSE(Write_INI_File());
    EXPECT_FALSE(QFile::exists(folder() + "/missing"));
}

// The braces give Top, Left, Height and Width in that order. Fields of 16 bits take the nearest
// value they can hold: 40000 becomes 32767, -40000 becomes -32768, and 5760 would pass unchanged.
TEST_F(SettingsFile, WindowPlacesAreClampedToTheirFieldsRange)
{
    EXPECT_TRUE(storeWindowPlace("Data0", { 100, -200, 300, 400 }));
    const WindowPlace p = windowPlace("Data0");
    EXPECT_EQ(p.Top, 100);
    EXPECT_EQ(p.Left, -200);
    EXPECT_EQ(Settings.Data0Height, 300);
    EXPECT_EQ(Settings.Data0Width, 400);
    EXPECT_TRUE(storeWindowPlace("DataOutput2", { 40000, -40000, 70000, 5760 }));
    EXPECT_EQ(Settings.DataOutput2Top, 32767);
    EXPECT_EQ(Settings.DataOutput2Left, -32768);
    EXPECT_EQ(Settings.DataOutput2Height, 32767);
    // The small wheels keep 32-bit places: a window on a second screen is saved where it is.
    EXPECT_TRUE(storeWindowPlace("wheels_small_geo", { 40000, -40000, 70000, 5760 }));
    EXPECT_EQ(Settings.wheels_small_geoTop, 40000);
    EXPECT_EQ(Settings.wheels_small_geoLeft, -40000);
    EXPECT_EQ(windowPlace("wheels_small_geo").Height, 70000);
    // One window's name is the beginning of the other's, so the lookup has to match the whole
    // name, unlike the key matching in the file reader.
    EXPECT_EQ(Settings.wheels_small_geo_housesTop, 620); // its neighbour is untouched
    // An unknown name is refused on storing and gives a zero width on reading.
    EXPECT_FALSE(storeWindowPlace("NoSuchWindow", { 1, 2, 3, 4 }));
    EXPECT_EQ(windowPlace("NoSuchWindow").Width, 0);
}
