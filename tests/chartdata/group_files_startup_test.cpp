// The planet group and priority files at start-up: every start rewrites the group-1
// defaults and reads them back, whatever the files held before.
#include "chartfiles/ChartFilesState.h"
#include "core/AppState.h"
#include "tests/kit/Kit.h"

#include <gtest/gtest.h>

namespace {

// A selection string holds the natal points at positions 1 to N and the same points for the
// transit chart at N + 1 to 2N.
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

// Gives the positions that ones() should find for the same points in both halves: { 3, 9 } becomes
// 3, 9, N + 3, N + 9. The transit half gets a loop of its own because ones() reports positions in
// rising order and the lists are compared element by element.
QList<int> natalAndTransit(std::initializer_list<int> points)
{
    QList<int> at;
    for (int p : points)
        at << p;
    for (int p : points)
        at << N + p;
    return at;
}

} // namespace

TEST(GroupFilesStartup, EveryStartRewritesAndReadsTheGroupOneDefaults)
{
    // The files have to be in the folder before the program object is made, since start-up is what
    // rewrites them.
    kit::ProgramFolder folder;
    // Whatever the files held before, and whatever the settings file selected.
    folder.write("group1.sel", "pluto-n\r\n");
    folder.write("group1.cru", "");
    folder.write("group1.syn", "moon-t\r\n");
    folder.write("GeneralUse.ord", "n. sun=1\r\n");
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started()) << ui.messageLog().toStdString();

    // The natal block comes first and the transit block after it, in the program's own order of
    // the bodies; the files are compared byte for byte, so the order counts.
    QByteArray sel, selT;
    for (const char* n : { "sun", "mercury", "venus", "moon", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto",
             "earth", "chiron", "ceres", "pallas", "vesta", "juno" }) {
        sel += QByteArray(n) + "-n\r\n";
        selT += QByteArray(n) + "-t\r\n";
    }
    EXPECT_EQ(folder.read("group1.sel"), sel + selT);
    EXPECT_EQ(folder.read("group1.cru"),
        "venus-n\r\nneptune-n\r\npluto-n\r\nchiron-n\r\nvenus-t\r\nneptune-t\r\npluto-t\r\nchiron-t\r\n");
    // The synchronicity defaults are the same list without the Moon, which is also why position 4
    // is missing from Synch_Opts below.
    QByteArray syn = sel + selT;
    syn.replace("moon-n\r\n", "").replace("moon-t\r\n", "");
    EXPECT_EQ(folder.read("group1.syn"), syn);
    const QByteArray ord = folder.read("GeneralUse.ord");
    EXPECT_TRUE(ord.startsWith("n. sun=70\r\nn. mercury=15\r\n")) << ord.left(60).constData();
    EXPECT_TRUE(ord.contains("n. mc =10\r\nn. partf=40\r\nt. sun=80\r\n"));
    EXPECT_TRUE(ord.endsWith("t. partf=0\r\n\r\n" + core::Config.File_Notice_Line.toLatin1() + "\r\n"));
    // 40 priority lines, the blank line and the notice line make 42.
    EXPECT_EQ(ord.count("\r\n"), 42);

    // Position 13 is skipped although the file lists its bodies without a gap: Chiron is 12 and
    // Ceres 14.
    EXPECT_EQ(
        ones(core::Settings.Geo_Opts), natalAndTransit({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17 }));
    EXPECT_EQ(ones(core::Settings.Crucial_Opts), natalAndTransit({ 3, 9, 10, 12 }));
    EXPECT_EQ(ones(core::Settings.Synch_Opts), natalAndTransit({ 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17 }));
    EXPECT_EQ(core::Settings.Geo_Opts.size(), 2 * N);
    EXPECT_EQ(chartfiles::Groups.Geo_Group_Masks[1], core::Settings.Geo_Opts);
    const auto& w = chartfiles::Groups.Planet_Priorities;
    // The priorities read back match the lines checked above: Sun 70 natal and 80 transit, and MC
    // 10 at point 19.
    EXPECT_EQ(w[1], 70);
    EXPECT_EQ(w[N + 1], 80);
    EXPECT_EQ(w[19], 10);
    EXPECT_EQ(w[N + 19], 0);
    EXPECT_EQ(w[12], 93);
    EXPECT_EQ(w[N + 12], 98);

    // No extra body is chosen at start-up.
    EXPECT_EQ(core::Tables.Num_Bodies, 21);
    EXPECT_EQ(chartfiles::ExtraBodies.Num_Midpoint_Ephems, 0);
    EXPECT_EQ(chartfiles::ExtraBodies.Num_Midpoint_Files_Found, 0);
    EXPECT_EQ(core::Run.Ephem_Files_Missing, 0);
    EXPECT_TRUE(core::Run.Group_Load_Messages.isEmpty());
}
