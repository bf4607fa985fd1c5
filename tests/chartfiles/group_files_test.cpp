// Planet group and priority files: the differences between the readers, the lines they
// write, and the installation of the applied extra bodies. (What every start writes and
// reads: tests/chartdata/group_files_startup_test.cpp.)
#include "chartfiles/ChartFilesState.h"
#include "chartfiles/ExtraBodies.h"
#include "chartfiles/GroupFiles.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "platform/ProgramFolder.h"
#include "tests/kit/ProgramFolder.h"
#include "tests/kit/UiScript.h"

#include <gtest/gtest.h>

namespace {

constexpr int N = core::Num_Points;

// The positions (1-based) holding "1" in a selection string.
QList<int> ones(const QString& opts)
{
    QList<int> at;
    for (int i = 0; i < opts.size(); ++i)
        if (opts.at(i) == QLatin1Char('1'))
            at << i + 1;
    return at;
}

// A bare program folder with the shared state saved and the tables at their start values.
class GroupFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setProgramFolder(folder_.path());
        core::Tables = {};
        core::Run.Group_Load_Messages.clear();
        chartfiles::Groups = {};
        chartfiles::ExtraBodies = {};
    }
    void TearDown() override
    {
        platform::setProgramFolder(QString());
        core::Tables = tables_;
        core::Settings = settings_;
        core::Run = run_;
        chartfiles::Groups = groups_;
        chartfiles::ExtraBodies = extra_;
    }
    void write(const QString& name, const QByteArray& bytes) { folder_.write(name, bytes); }

    kit::ProgramFolder folder_ { kit::ProgramFolder::Empty };
    kit::UiScript ui_;

private:
    core::PointTables tables_ = core::Tables;
    core::SettingsValues settings_ = core::Settings;
    core::RunFlags run_ = core::Run;
    chartfiles::PlanetGroupState groups_ = chartfiles::Groups;
    chartfiles::ExtraBodyState extra_ = chartfiles::ExtraBodies;
};

// One line of a group file read by each reader: where its "1" goes and what it reports.
TEST_F(GroupFilesTest, GroupReadersTrimOrNotAndMarkNatalOnlyByLowerCaseN)
{
    struct Case {
        const char* line;
        QList<int> sel; // positions set by the select/crucial readers
        const char* selMessage;
        QList<int> syn; // positions set by the synchronization reader
        const char* synMessage;
    };
    const Case cases[] = {
        { "venus-n", { 3 }, "", { 3 }, "" },
        { "VENUS-N", { N + 3 }, "", { N + 3 }, "" }, // name ignores case, the mark does not
        { "venus-n ", { 3 }, "", { N + 3 }, "" }, // only the select reader trims
        { "  venus-t", { N + 3 }, "", {}, "  venus-t for group1.syn\r\n" },
        { "mc -n", { 19 }, "", { 19 }, "" }, // the MC's name holds a blank
        { "mc-n", {}, "mc-n for group1.sel\r\n", {}, "mc-n for group1.syn\r\n" },
        { "sun-x", { N + 1 }, "", { N + 1 }, "" },
        { "sun", {}, "", {}, "" }, // no hyphen: skipped silently
        { "north-node-n", {}, "north-node-n for group1.sel\r\n", {}, "north-node-n for group1.syn\r\n" },
        { "-", {}, "- for group1.sel\r\n", {}, "- for group1.syn\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QByteArray text = QByteArray(c.line) + "\r\n";
        write("group1.sel", text);
        write("group1.cru", text);
        write("group1.syn", text);
        chartfiles::Read_Select_Group_File();
        EXPECT_EQ(ones(core::Settings.Geo_Opts), c.sel);
        EXPECT_EQ(core::Run.Group_Load_Messages, QString::fromLatin1(c.selMessage));
        chartfiles::Read_Crucial_Group_File();
        EXPECT_EQ(ones(core::Settings.Crucial_Opts), c.sel);
        chartfiles::Read_Synch_Group_File();
        EXPECT_EQ(ones(core::Settings.Synch_Opts), c.syn);
        EXPECT_EQ(core::Run.Group_Load_Messages, QString::fromLatin1(c.synMessage));
    }
}

TEST_F(GroupFilesTest, ReadersFindInstalledExtraBodiesAndKeepOtherGroups)
{
    core::Tables.Planet_Names[21] = "]sedna";
    core::Tables.Num_Bodies = 22;
    chartfiles::Groups.Geo_Group_Masks[2] = "kept";
    write("group1.sel", "]Sedna-n\r\n]sedna-t\r\n[eros-n\r\nsun-n\r\nsun-n\r\n");
    core::Run.Ephem_Files_Missing = 1;
    chartfiles::Read_Select_Group_File();
    EXPECT_EQ(ones(core::Settings.Geo_Opts), (QList<int> { 1, 21, N + 21 }));
    EXPECT_EQ(core::Run.Group_Load_Messages, "[eros-n for group1.sel\r\n");
    EXPECT_EQ(core::Run.Ephem_Files_Missing, 0);
    EXPECT_EQ(chartfiles::Groups.Geo_Group_Masks[2], "kept");

    // A group in use outside the table gives an empty selection, not a failure.
    core::Settings.GeoGroup = 42;
    chartfiles::Read_Select_Group_File();
    EXPECT_EQ(core::Settings.Geo_Opts, QString(2 * N, '0'));
}

TEST_F(GroupFilesTest, PriorityReaderTakesNameBetweenStopAndEquals)
{
    write("GeneralUse.ord",
        "n. sun=70\r\n"
        "x. sun=12\r\n" // any mark but "n" is transit
        "N. venus=44\r\n"
        "n. mc=5\r\n" // without the MC's blank: unknown
        "n. mc =7\r\n"
        "n. moon=abc\r\n" // no number: left at 0
        "n. mars=70000\r\n" // beyond 16 bits: left at 0
        "n. jupiter=2.5\r\n" // rounded, halves to even
        "a=b. c\r\n" // "=" before ". ": no name, skipped
        "n. saturn=1\r\nn. saturn=9\r\n"
        "\r\n"
            + core::Config.File_Notice_Line.toLatin1() + "\r\n");
    chartfiles::Groups.Planet_Priorities[30] = 99;
    chartfiles::Read_Priorities_File();
    const auto& w = chartfiles::Groups.Planet_Priorities;
    EXPECT_EQ(w[1], 70);
    EXPECT_EQ(w[N + 1], 12);
    EXPECT_EQ(w[N + 3], 44);
    EXPECT_EQ(w[19], 7);
    EXPECT_EQ(w[4], 0);
    EXPECT_EQ(w[5], 0);
    EXPECT_EQ(w[6], 2);
    EXPECT_EQ(w[7], 9);
    EXPECT_EQ(w[30], 0); // recreated at every read
    EXPECT_EQ(core::Run.Group_Load_Messages, "mc - GeneralUse.ord\r\n");
}

TEST_F(GroupFilesTest, MissingGroupFileReadsAsEmptySelection)
{
    chartfiles::Read_Crucial_Group_File();
    EXPECT_EQ(core::Settings.Crucial_Opts, QString(2 * N, '0'));
    EXPECT_TRUE(core::Run.Group_Load_Messages.isEmpty());
}

TEST_F(GroupFilesTest, GroupFileLinesListNatalThenTransitUpToTheLastPoint)
{
    QString mask(2 * N, '0');
    mask[19 - 1] = '1';
    mask[N + 2 - 1] = '1';
    mask[1 - 1] = '1';
    mask[30 - 1] = '1';
    core::Tables.Planet_Names[30] = "x";
    EXPECT_EQ(chartfiles::groupFileLines(mask, 20), (QStringList { "sun-n", "mc -n", "mercury-t" }));
    EXPECT_EQ(chartfiles::groupFileLines(mask, N), (QStringList { "sun-n", "mc -n", "x-n", "mercury-t" }));
}

// ---------------------------------------------------------------- Find_Midpoint_Ephem_Files

TEST_F(GroupFilesTest, InstallsTheChoiceSortedWithoutFixedNames)
{
    struct Case {
        QStringList chosen;
        QStringList installed;
    };
    const Case cases[] = {
        { {}, {} }, { { "zeta", "alpha" }, { "alpha", "zeta" } },
        { { "sun", "SUN", "mc " }, { "SUN" } }, // fixed names exactly, case-sensitive
        { { "abc1900geo", "x1900" }, { "abc", "x" } }, // cut before an embedded 1900
        { { "[eros", "[eros" }, { "[eros", "[eros" } }, // duplicates kept
        { { "b", "B", "]sedna", "[eros" }, { "B", "[eros", "]sedna", "b" } }, // character codes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.join(',').toStdString());
        core::Tables = {};
        chartfiles::ExtraBodies.Selected_Universal_Names = QStringList { QString() } + c.chosen;
        chartfiles::ExtraBodies.Num_Selected_Universals = std::int16_t(c.chosen.size());
        core::Tables.Num_Bodies = 21;
        chartfiles::Find_Midpoint_Ephem_Files();
        EXPECT_EQ(core::Tables.Num_Bodies, 21 + c.installed.size());
        EXPECT_EQ(chartfiles::ExtraBodies.Num_Midpoint_Ephems, c.installed.size());
        EXPECT_EQ(chartfiles::ExtraBodies.Num_Midpoint_Files_Found, c.chosen.size());
        for (int k = 0; k < c.installed.size(); ++k)
            EXPECT_EQ(core::Tables.Planet_Names[21 + k], c.installed[k]);
        EXPECT_EQ(core::Tables.Planet_Names[21 + c.installed.size()], "unused");
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(GroupFilesTest, MoreThanThirtyThreeKeepsTheFirstInOrderAndWarnsOnce)
{
    QStringList chosen { QString() };
    for (int i = 35; i >= 1; --i)
        chosen << QStringLiteral("body%1").arg(i, 2, 10, QLatin1Char('0'));
    chartfiles::ExtraBodies.Selected_Universal_Names = chosen;
    chartfiles::ExtraBodies.Num_Selected_Universals = 35;
    chartfiles::Find_Midpoint_Ephem_Files();
    EXPECT_EQ(core::Tables.Num_Bodies, N + 1);
    EXPECT_EQ(chartfiles::ExtraBodies.Num_Midpoint_Ephems, 33);
    EXPECT_EQ(core::Tables.Planet_Names[21], "body01");
    EXPECT_EQ(core::Tables.Planet_Names[N], "body33");
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, "WARNING!");
    EXPECT_TRUE(ui_.messages()[0].prompt.startsWith("You have too many midpoint ephemeris files loaded in your "));
    EXPECT_TRUE(ui_.messages()[0].prompt.endsWith(
        " directory. I am ignoring the extra files. You may only have a maximum of 33 midpoints."));

    // A caller that left Num_Bodies past the fixed points never writes beyond the last slot.
    core::Tables.Num_Bodies = 50;
    chartfiles::Find_Midpoint_Ephem_Files();
    EXPECT_EQ(core::Tables.Num_Bodies, N + 1);
}

} // namespace
