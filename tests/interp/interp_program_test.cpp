// The interpretation kind items and the folder dialog as a user meets them in the running
// program, and the shipped files answering every pair a sample chart forms.
#include "chartdata/CurrentChart.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "interpstore/InterpFiles.h"
#include "interpstore/StoreState.h"
#include "interpstore/StringMap.h"
#include "platform/Format.h"
#include "tests/interp/SampleChart.h"
#include "tests/kit/Kit.h"

#include <QAction>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The fixture adds no members; ProgramTest supplies the folder_ and ui_ that both tests work with.
class InterpInProgram : public interptest::ProgramTest { };

// The steps form a chain: a start folder expected of a dialog is the folder an earlier step left
// in the settings, so reordering the steps changes what later ones must expect.
TEST_F(InterpInProgram, KindItemsChooseTheFilesAndTheFolderDialogKeepsOnlyTheFolder)
{
    EXPECT_EQ(core::Run.Interp_File_Choice, 1) << "every run begins with Romance Compatibility";
    EXPECT_EQ(core::Settings.InterpsFileParsedPathName, folder_.path() + "/interps");
    kit::trigger(QStringLiteral("mnuInterpsSelectInterpFileMoneyTransits"));
    EXPECT_EQ(core::Run.Interp_File_Choice, 4);
    EXPECT_TRUE(kit::findAction(QStringLiteral("mnuInterpsSelectInterpFileMoneyTransits"))->isChecked());
    EXPECT_FALSE(kit::findAction(QStringLiteral("mnuInterpsSelectInterpFileRomanceInterAspects"))->isChecked());
    // Without a kind argument the file name follows the kind just chosen. With kind 4 the
    // geocentric longitude file ends in 44 and the heliocentric one in 64, so the set shows in the
    // first of the two digits.
    EXPECT_EQ(interpstore::Interp_Data_File(interpstore::Geo_Long_Set), folder_.file("interps/coded_interp44.dat"));
    EXPECT_EQ(interpstore::Interp_Data_File(interpstore::Helio_Long_Set), folder_.file("interps/coded_interp64.dat"));
    EXPECT_TRUE(QFileInfo::exists(interpstore::Interp_Data_File(interpstore::Geo_Long_Set)));

    // Picking any .dat file of a package folder selects that folder.
    ui_.answerFileDialog(folder_.file("interps/vorel2/coded_interp41.dat"));
    kit::trigger(QStringLiteral("mnuInterpsSelectInterpDirectory"));
    // Asserted rather than expected, because the next lines index the first recorded dialog.
    ASSERT_EQ(ui_.dialogs().size(), 1);
    const platform::CommonDialog& d = ui_.dialogs()[0].dialog;
    EXPECT_EQ(ui_.dialogs()[0].kind, platform::DialogKind::Open);
    EXPECT_EQ(d.DialogTitle, "Select directory where .dat files are located");
    EXPECT_EQ(d.Filter, "Vesk Interpretation Files (*.dat) | *.dat");
    EXPECT_EQ(d.DefaultExt, "dat");
    EXPECT_EQ(d.InitDir, folder_.path() + "/interps");
    EXPECT_TRUE(d.Flags & platform::cdlOFNFileMustExist);
    // The answer ended in vorel2/coded_interp41.dat; the setting keeps the part before the file
    // name.
    EXPECT_EQ(core::Settings.InterpsFileParsedPathName, folder_.file("interps/vorel2"));

    // The dialog starts in the folder chosen; cancelling keeps it; a Windows path splits too.
    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuInterpsSelectInterpDirectory"));
    EXPECT_EQ(ui_.dialogs().back().dialog.InitDir, folder_.file("interps/vorel2"));
    EXPECT_EQ(core::Settings.InterpsFileParsedPathName, folder_.file("interps/vorel2"));
    ui_.answerFileDialog(QStringLiteral("C:\\data\\interps\\vorel2\\coded_interp41.dat"));
    kit::trigger(QStringLiteral("mnuInterpsSelectInterpDirectory"));
    EXPECT_EQ(core::Settings.InterpsFileParsedPathName, "C:\\data\\interps\\vorel2");
    // With no folder set, the dialog starts in the interps folder of the program. Cancelling must
    // leave the setting empty instead of storing that fallback.
    core::Settings.InterpsFileParsedPathName.clear();
    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuInterpsSelectInterpDirectory"));
    EXPECT_EQ(ui_.dialogs().back().dialog.InitDir, folder_.path() + "/interps");
    EXPECT_EQ(core::Settings.InterpsFileParsedPathName, "");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// Looks the texts up directly in the data files, without making a report: two names of point 20,
// four kinds and eight aspect families give 64 file openings.
TEST_F(InterpInProgram, EveryPairOfASampleChartFindsItsText)
{
    interptest::sampleChart();

    const auto& a = chartdata::session().Current.Aspects;
    struct Family {
        const engine::AspectFamily* rows;
        int set;
        // Chooses how the middle part of the key is made; set for the latitude families as well as
        // the declination ones.
        bool declination;
    };
    // The NN and TN rows of a coordinate share one set of texts. The pointers lead into the
    // current chart, so the second pass reads the rows as they stand after the toggle.
    const Family families[]
        = { { &a.NN_Long, 4, false }, { &a.TN_Long, 4, false }, { &a.NN_Decl, 5, true }, { &a.TN_Decl, 5, true },
              { &a.NN_HLong, 6, false }, { &a.TN_HLong, 6, false }, { &a.NN_HLat, 7, true }, { &a.TN_HLat, 7, true } };
    for (const bool vertex : { false, true }) {
        // Toggled on the second pass alone; the assertion below also proves that the first pass
        // began with partf.
        if (vertex)
            kit::trigger(QStringLiteral("mnuDataPoF_VertexToggle"));
        ASSERT_EQ(core::Tables.Planet_Names[20], vertex ? "vertex" : "partf");
        // Keeps the loops from passing without having looked up a pair.
        ASSERT_GT(a.TN_Long.count(), 50);
        for (int kind = 1; kind <= 4; ++kind) {
            for (const Family& f : families) {
                interpstore::Open_Interp_File(interpstore::Interp_Data_File(f.set, kind));
                for (int k = 0; k < f.rows->count(); ++k) {
                    const std::size_t s = std::size_t(k);
                    const int p1 = int(f.rows->Planet1[s]), p2 = int(f.rows->Planet2[s]),
                              code = int(f.rows->AspCode[s]);
                    // A pair is looked up only when both of its points are core points.
                    if (p1 > core::Num_Core_Points || p2 > core::Num_Core_Points)
                        continue;
                    // Declination and latitude rows know two parts, 011 for code 7 and -011 for
                    // the others. Longitude rows use the angle with at least three digits, so an
                    // angle of 60 gives 060.
                    const QString part = f.declination
                        ? (code == 7 ? QStringLiteral("011") : QStringLiteral("-011"))
                        : platform::Format(core::Tables.Aspect_Angles[std::size_t(code)], QStringLiteral("000"));
                    const QString key = interpstore::Interp_Key(p1, part, p2);
                    const QString text = interpstore::InterpStore.Interp_Maps[0]->Interpretation_Decrypt(key, 0);
                    // A found text begins with its bracketed heading and holds an equals sign; an
                    // absent or wrongly decoded one stops the test with its key and kind.
                    ASSERT_TRUE(text.startsWith(u'[') && text.contains(u'=')) << key.toStdString() << " kind " << kind;
                }
                interpstore::Close_Interp_File();
            }
        }
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

} // namespace
