// The main window's commands on the chart data: Switch Data, the exchange presets, the
// toggles, the 1750 set, the fixed-point file, the background colour, the line-width code
// and the Moon check of the void-of-course table.
#include "app/Calvorin_Pro.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/ExtraBodySelection.h"
#include "chartdata/InputD.h"
#include "core/AppState.h"
#include "engine/Context.h"
#include "engine/EngineState.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "tests/kit/Kit.h"

#include <QAction>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Geo_Opts is filled below with 2 * N flags, so the length of that string follows the number of
// points in core.
constexpr int N = core::Num_Points;

// Each test runs a whole program in a folder of its own, with the dialogs and messages answered
// and recorded by ui_. The point tables, the chart results and the clock are shared by the process
// and outlive the program, so the fixture saves or resets them around each test; a test that
// changes other shared state must not count on the fixture to undo it.
class ChartCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both copies are taken before the program starts, so that TearDown also undoes what the
        // start itself writes to them.
        savedTables_ = core::Tables;
        savedResults_ = chartdata::session().Current.Results;
        // A fixed "now" makes results that depend on the current time repeatable: the transfer
        // test below expects the year 2024 from it.
        chartdata::Clock.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(15, 7, 42)); };
        program_ = std::make_unique<kit::Program>(folder_.path());
        // A failed assertion here skips the test body, but TearDown still runs, so everything it
        // touches must already be valid at this point.
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        // Drops what was recorded during the start, so the message and dialog counts in a test
        // cover only its own commands.
        ui_.clear();
        // The window is only borrowed from the program: w_ must not be used once program_ has been
        // reset.
        w_ = chartdata::loadedInputD();
        ASSERT_NE(w_, nullptr);
    }
    void TearDown() override
    {
        // The program ends first, while the fixed clock is still in place. Were the tables and
        // results put back before it, anything written while it closes could overwrite the
        // restored values.
        program_.reset();
        chartdata::Clock.now = nullptr;
        core::Tables = savedTables_;
        chartdata::session().Current.Results = savedResults_;
    }

    // Every chart field of InputD as "name=value", natal and transit.
    QStringList fields(bool transit) const
    {
        QStringList out;
        for (auto* t : w_->findChildren<platform::ui::TextBox*>()) {
            const QString n = t->objectName();
            // The comparison with the flag serves both sides: a name holding "Diurnal" is taken
            // when transit is true, a name without it when transit is false. Text boxes that are
            // no chart input are left out by the suffix check.
            if (n.contains(QLatin1String("Diurnal")) == transit && isChartField(n))
                out << n + u'=' + t->text();
        }
        // Option buttons are not filtered by isChartField, so every one of the window takes part,
        // on the side its name gives.
        for (auto* o : w_->findChildren<platform::ui::OptionButton*>())
            if (o->objectName().contains(QLatin1String("Diurnal")) == transit)
                out << o->objectName() + u'=' + (o->Value() ? u'1' : u'0');
        // Sorting makes two lists comparable whatever order findChildren returns the controls in.
        out.sort();
        return out;
    }
    // Matching the end of the name covers both sides with one list: txtBirthHour and
    // txtDiurnalHour both end in "Hour".
    static bool isChartField(const QString& n)
    {
        static const QStringList chart { "Name", "Place", "Month", "Day", "Year", "Hour", "Minute", "TZ", "LongDeg",
            "LongMin", "LatDeg", "LatMin" };
        for (const QString& c : chart)
            if (n.endsWith(c))
                return true;
        return false;
    }
    // Brings transit entries to the natal names so that the two sides can be compared.
    // "txtDiurnalHour=9" becomes "txtHour=9" and then "txtBirthHour=9"; an entry that is natal
    // already passes unchanged. The replacement works on the whole "name=value" text, so test
    // values must not contain these name parts.
    static QStringList withoutDiurnal(QStringList list)
    {
        for (QString& s : list) {
            s.remove(QStringLiteral("Diurnal"));
            s.replace(QStringLiteral("txtHour"), QStringLiteral("txtBirthHour"));
            s.replace(QStringLiteral("txtMinute"), QStringLiteral("txtBirthMinute"));
        }
        // Renaming can change the alphabetical order, so the list is sorted once more before it is
        // compared.
        list.sort();
        return list;
    }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::unique_ptr<kit::Program> program_;
    chartdata::InputD* w_ = nullptr;
    core::PointTables savedTables_;
    engine::ChartResults savedResults_;
};

} // namespace

TEST_F(ChartCommandsTest, SwitchDataExchangesTheChartsAndTwiceRestoresThem)
{
    // The two charts get different names, hours and option buttons, so a field the exchange left
    // where it was would show as a difference.
    w_->txtName->setText(QStringLiteral("Jones"));
    w_->txtPlace->setText(QStringLiteral("Boston"));
    w_->txtBirthHour->setText(QStringLiteral("3"));
    w_->optPM->setValue(true);
    w_->optEast->setValue(true);
    w_->optSouth->setValue(true);
    w_->txtDiurnalName->setText(QStringLiteral("Smith"));
    w_->txtDiurnalHour->setText(QStringLiteral("9"));
    w_->optDiurnalAM->setValue(true);
    w_->optDiurnalWest->setValue(true);
    // A pair with both buttons clear stays clear on the other side.
    w_->optDiurnalNorth->setValue(false);
    w_->optDiurnalSouth->setValue(false);
    // Both sides are read before the first exchange; these lists are the reference for the crossed
    // comparison and for the restored one.
    const QStringList natal = fields(false), transit = fields(true);

    kit::trigger(QStringLiteral("mnuDataSwitchData"));
    // After one exchange the natal side must equal the former transit side and the reverse. The
    // names are levelled on both operands, since each list carries the names of its own side.
    EXPECT_EQ(withoutDiurnal(fields(false)), withoutDiurnal(transit));
    EXPECT_EQ(withoutDiurnal(fields(true)), withoutDiurnal(natal));
    EXPECT_EQ(chartdata::session().Current.ChartRun.Natal_Chart_Name, QStringLiteral("Smith")); // recomputed

    kit::trigger(QStringLiteral("mnuDataSwitchData"));
    // After the second exchange each side is compared with its own earlier list, so the names
    // match as they are and need no levelling.
    EXPECT_EQ(fields(false), natal);
    EXPECT_EQ(fields(true), transit);
}

TEST_F(ChartCommandsTest, ExchangePresetsSetZoneAndPlaceInBothCharts)
{
    w_->txtPlace->setText(QStringLiteral("Home"));
    w_->txtDiurnalPlace->setText(QStringLiteral("Away"));
    // East and South are set first, so that the West and North found at the end must come from the
    // preset and not from the starting state.
    w_->optEast->setValue(true);
    w_->optDiurnalSouth->setValue(true);
    kit::trigger(QStringLiteral("mnuDataCoordinatesEDT"));
    // The zone is read between the two presets to show that the second one replaces the first: 4
    // here, 6 after CST.
    EXPECT_EQ(w_->txtTZ->text(), QStringLiteral("4"));
    kit::trigger(QStringLiteral("mnuDataCoordinatesCST"));
    // The prefix builds the control names of both charts: "txt%1TZ" gives txtTZ for the empty
    // prefix and txtDiurnalTZ for the other.
    for (const char* prefix : { "", "Diurnal" }) {
        const QString p = QString::fromLatin1(prefix);
        EXPECT_EQ(kit::text(QStringLiteral("txt%1TZ").arg(p)), QStringLiteral("6")) << prefix;
        EXPECT_EQ(kit::text(QStringLiteral("txt%1LongDeg").arg(p)), QStringLiteral("87")) << prefix;
        EXPECT_EQ(kit::text(QStringLiteral("txt%1LongMin").arg(p)), QStringLiteral("38")) << prefix;
        EXPECT_EQ(kit::text(QStringLiteral("txt%1LatDeg").arg(p)), QStringLiteral("41")) << prefix;
        EXPECT_EQ(kit::text(QStringLiteral("txt%1LatMin").arg(p)), QStringLiteral("52")) << prefix;
    }
    EXPECT_TRUE(w_->optWest->Value() && w_->optNorth->Value());
    EXPECT_TRUE(w_->optDiurnalWest->Value() && w_->optDiurnalNorth->Value());
    // A preset sets the coordinates and the zone but leaves the place names the user typed.
    EXPECT_EQ(w_->txtPlace->text(), QStringLiteral("Home"));
    EXPECT_EQ(w_->txtDiurnalPlace->text(), QStringLiteral("Away"));
}

TEST_F(ChartCommandsTest, PartOfFortuneVertexToggleSwitchesPointTwenty)
{
    QAction* item = kit::findAction(QStringLiteral("mnuDataPoF_VertexToggle"));
    ASSERT_NE(item, nullptr);
    // The text before the first toggle begins with "PartF"; the toggle itself writes "Part of F.",
    // so this first wording does not come back at the end of the test.
    EXPECT_EQ(item->text(), QStringLiteral("PartF/Vertex toggle (P. of F. now on)"));
    kit::trigger(QStringLiteral("mnuDataPoF_VertexToggle"));
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(item->text(), QStringLiteral("Part of F./Vertex toggle (Vertex now on)"));
    EXPECT_EQ(w_->Check3->text(), QStringLiteral("VT"));
    EXPECT_EQ(core::Tables.Planet_Names[20], QStringLiteral("vertex"));
    // The flag is 0 while the Vertex is on and -1 while the Part of Fortune is on, so code reading
    // it must not expect 1. It has to change together with the tick, the menu text, the check box
    // caption and the name of point 20.
    EXPECT_EQ(core::Run.PoF_Vertex_Toggle, 0);
    kit::trigger(QStringLiteral("mnuDataPoF_VertexToggle"));
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(item->text(), QStringLiteral("Part of F./Vertex toggle (P. of F. now on)"));
    EXPECT_EQ(w_->Check3->text(), QStringLiteral("PF"));
    EXPECT_EQ(core::Tables.Planet_Names[20], QStringLiteral("partf"));
    EXPECT_EQ(core::Run.PoF_Vertex_Toggle, -1);
}

TEST_F(ChartCommandsTest, TransferToggleCopiesTheNatalPlaceOrSetsTransitNow)
{
    w_->txtTZ->setText(QStringLiteral("8"));
    w_->txtLongDeg->setText(QStringLiteral("122"));
    // The transit zone starts at 0, different from the natal 8, so the later match can only come
    // from the copy.
    w_->txtDiurnalTZ->setText(QStringLiteral("0"));
    QAction* item = kit::findAction(QStringLiteral("mnuDataTransferNatalCoordZone2Transit"));
    // The rest of the test relies on the item starting ticked: the first trigger then clears it
    // and the second sets it again.
    ASSERT_TRUE(item->isChecked());
    kit::trigger(QStringLiteral("mnuDataTransferNatalCoordZone2Transit")); // untick: transit now
    EXPECT_FALSE(item->isChecked());
    // The year comes from the clock fixed in SetUp.
    EXPECT_EQ(w_->txtDiurnalYear->text(), QStringLiteral("2024"));
    kit::trigger(QStringLiteral("mnuDataTransferNatalCoordZone2Transit")); // tick: copy natal
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(w_->txtDiurnalTZ->text(), QStringLiteral("8"));
    EXPECT_EQ(w_->txtDiurnalLongDeg->text(), QStringLiteral("122"));
}

// Before the 1750 set is loaded, a chart of 1750 to 1899 is refused with the message that
// names the menu item that loads it; the item is then ticked (and used once), the years
// widen and the chart computes.
TEST_F(ChartCommandsTest, EphemerisSet1750IsNamedWhenMissingAndTickedWhenLoaded)
{
    const QString outOfRange
        = QStringLiteral("You have entered a date outside the range of my ephemeris. Please enter another date.");
    // The longer message is the plain refusal with a hint added, so a change to the first sentence
    // must be made for both kinds of refusal.
    const QString hint = outOfRange
        + QStringLiteral("\r\n\r\nDates from 1750 to 1899 need the 1750-1900 ephemeris: choose Data > \"1750-1900 "
                         "Ephemeris\", then Recalc.");
    // Natal and transit dates, and what Recalc says of them.
    const struct {
        const char* field;
        const char* year;
        QString message;
    } cases[] = {
        { "txtYear", "1800", hint },
        { "txtYear", "1750", hint },
        { "txtYear", "1899", hint },
        { "txtDiurnalYear", "1850", hint },
        { "txtYear", "1749", outOfRange },
        { "txtYear", "2051", outOfRange },
    };
    // The cases stand on the edges of the range the set covers: 1750 and 1899 get the hint, while
    // 1749 and 2051 get the plain refusal, since loading the set would not help there. One transit
    // date shows that both charts are checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.year);
        auto* year = w_->findChild<platform::ui::TextBox*>(QLatin1String(c.field));
        const QString before = year->text();
        year->setText(QLatin1String(c.year));
        ui_.clear();
        kit::click(QStringLiteral("cmdOK"));
        // A fatal check, because the next lines read the first message and there must be one.
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].prompt, c.message);
        EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Error - Some Data Produced Is Inaccurate"));
        // The accepted year is put back, so that each case has exactly one date out of range and
        // one message.
        year->setText(before);
    }

    QAction* item = kit::findAction(QStringLiteral("mnuData1750EphemerisOption"));
    // The menu is opened before the item is read, here and after loading, so that the checks see
    // the item as it stands in an open menu.
    kit::openMenuOf(QStringLiteral("mnuData1750EphemerisOption"));
    EXPECT_TRUE(item->isVisible());
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(item->isEnabled());
    kit::trigger(QStringLiteral("mnuData1750EphemerisOption"));
    kit::openMenuOf(QStringLiteral("mnuData1750EphemerisOption"));
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isChecked()) << "ticked once loaded";
    EXPECT_FALSE(item->isEnabled()) << "loaded once per run";
    // The checks below only make sense when an ephemeris folder was found, so the test stops here
    // without one.
    ASSERT_NE(engine::Loaded.Ephem_Folder_Found, 0);
    EXPECT_EQ(engine::Loaded.Ephem_1750_Loaded, 1);
    // The lower limit of the year spin buttons must move for the natal and the transit chart
    // alike, or one of them could not be stepped down to the new years.
    EXPECT_EQ(w_->udYear->Min(), 1750);
    EXPECT_EQ(w_->udDiurnalYear->Min(), 1750);
    ui_.clear();
    // The same year 1800 that was refused above is now computed without a message, which ties the
    // change to the loaded set.
    w_->txtYear->setText(QStringLiteral("1800"));
    kit::click(QStringLiteral("cmdOK"));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(chartdata::session().Current.Input.Natal_Year, 1800);
}

// While a research run's threads read the loaded days (a context with a reader of its own
// exists), neither the
// 1750 set nor another choice of extra bodies is loaded, nor the Part of Fortune/Vertex
// choice changed: a notice, and nothing changes; once they are done, the 1750 set loads.
TEST_F(ChartCommandsTest, TheEphemerisStaysAsItIsWhileAResearchRunReadsIt)
{
    QAction* item = kit::findAction(QStringLiteral("mnuData1750EphemerisOption"));
    QAction* pofVertex = kit::findAction(QStringLiteral("mnuDataPoF_VertexToggle"));
    // The values each of the three commands could change are noted before the run begins and
    // compared after every refusal.
    const int bodies = core::Tables.Num_Bodies;
    const QString opts = core::Settings.Geo_Opts;
    const auto names = core::Tables.Planet_Names;
    const bool pofTicked = pofVertex->isChecked();
    const int pofToggle = core::Run.PoF_Vertex_Toggle;
    {
        // The refusals last as long as this object lives: it is the reader with a copy of its own,
        // and the end of the block releases it.
        const engine::Context reading(engine::Context::Reader::OwnCopy);
        // Each lambda has a type of its own, so they are wrapped in std::function to form one list
        // the loop can walk.
        for (const auto& change :
            { std::function<void()>([] { kit::trigger(QStringLiteral("mnuData1750EphemerisOption")); }),
                std::function<void()>([] { chartdata::applyExtraBodySelection({ QStringLiteral("ERI") }); }),
                std::function<void()>([] { kit::trigger(QStringLiteral("mnuDataPoF_VertexToggle")); }) }) {
            ui_.clear();
            change();
            ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
            // All three commands give the same title, and after each one all the noted values are
            // checked, not only those that command would touch.
            EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Research run in progress"));
            EXPECT_EQ(engine::Loaded.Ephem_1750_Loaded, 0);
            EXPECT_EQ(core::Tables.Num_Bodies, bodies);
            EXPECT_EQ(core::Settings.Geo_Opts, opts);
            EXPECT_EQ(core::Tables.Planet_Names, names);
            EXPECT_EQ(pofVertex->isChecked(), pofTicked);
            EXPECT_EQ(core::Run.PoF_Vertex_Toggle, pofToggle);
        }
        kit::openMenuOf(QStringLiteral("mnuData1750EphemerisOption"));
        // A refused load must leave the item unticked and enabled, or the user could not choose it
        // again after the run.
        EXPECT_FALSE(item->isChecked());
        EXPECT_TRUE(item->isEnabled());
    }
    ui_.clear();
    // The command refused inside the block now succeeds, so it was the living reader that held it
    // back and nothing else.
    kit::trigger(QStringLiteral("mnuData1750EphemerisOption"));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(engine::Loaded.Ephem_1750_Loaded, 1);
}

TEST_F(ChartCommandsTest, FixedEphemerisDataIsWrittenForTheSelectedPoints)
{
    // Cancelled: nothing written.
    ui_.cancelDialog();
    // The answer to a dialog is set up before the command is given, since the dialog is asked
    // while the trigger runs.
    kit::trigger(QStringLiteral("mnuFileSaveFixedEphemData"));
    ASSERT_EQ(ui_.dialogs().size(), 1);
    const auto& d = ui_.dialogs().front().dialog;
    EXPECT_EQ(d.DialogTitle, QStringLiteral("Specify .fix data file to save"));
    EXPECT_EQ(d.Filter, QStringLiteral(".fix Database Files (*.fix) | *.fix"));
    EXPECT_TRUE(d.FileName.startsWith(chartdata::session().Current.ChartRun.Natal_Chart_Name + u'_'))
        << d.FileName.toStdString();
    EXPECT_TRUE(d.FileName.endsWith(QLatin1String(".fix")));

    // No point selected: an empty file.
    core::Settings.Geo_Opts = QString(2 * N, QLatin1Char('0'));
    const QString path = folder_.file(QStringLiteral("points.fix"));
    ui_.answerFileDialog(path);
    kit::trigger(QStringLiteral("mnuFileSaveFixedEphemData"));
    EXPECT_EQ(core::Settings.OutputNameFileFIXFile, path);
    // The folder of the chosen file is kept apart from its full path, without the file name.
    EXPECT_EQ(core::Settings.FIXFileParsedPathName, folder_.path());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(folder_.read(QStringLiteral("points.fix")).isEmpty());

    // The flags count from 0 and the results from 1: flag 0 selects the sun, whose values stand at
    // index 1.
    core::Settings.Geo_Opts[0] = QLatin1Char('1');
    chartdata::session().Current.Results.Natal_Geo_Long[1] = 15.5;
    chartdata::session().Current.Results.Natal_Geo_Decl[1] = -3.25;
    ui_.answerFileDialog(path);
    kit::trigger(QStringLiteral("mnuFileSaveFixedEphemData"));
    // Angles are written with three whole digits and four decimals, the sign in front: 15.5 gives
    // 015.5000 and -3.25 gives -003.2500.
    EXPECT_TRUE(folder_.read(QStringLiteral("points.fix")).startsWith("sun,015.5000,-003.2500,"));
}

TEST_F(ChartCommandsTest, BackgroundColourIsChosenOrKept)
{
    const std::int32_t before = core::Settings.data_input_background_color;
    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuDataSetDataInputBackgroundColor"));
    // A cancelled dialog must keep the stored colour and not replace it with a default.
    EXPECT_EQ(core::Settings.data_input_background_color, before);
    ui_.answerColor(core::colourValue(10, 20, 30));
    kit::trigger(QStringLiteral("mnuDataSetDataInputBackgroundColor"));
    EXPECT_EQ(core::Settings.data_input_background_color, std::int32_t(core::colourValue(10, 20, 30)));
    // The choice must reach the open window at once, not only the settings.
    EXPECT_EQ(w_->palette().color(QPalette::Window), QColor(10, 20, 30));
    // The cancelled dialog is counted as well, hence two.
    ASSERT_EQ(ui_.dialogs().size(), 2);
    EXPECT_EQ(ui_.dialogs().back().kind, platform::DialogKind::Color);
}

TEST_F(ChartCommandsTest, LineWidthAsksForTheCodeAndRefusesAWrongOne)
{
    // Counts the messages whose title and prompt both match; the whole condition is added as 0 or
    // 1. Messages dropped by ui_.clear() no longer count, so each step starts again from zero.
    const auto refusals = [this] {
        int n = 0;
        for (const auto& m : ui_.messages())
            n += m.title == QLatin1String("Wrong code")
                && m.prompt == QLatin1String("That is not the code. The line widths stay as they are.");
        return n;
    };
    // The empty default code opens nothing, whatever is answered: a code is refused with
    // the message; a cancelled box (it answers empty) says nothing.
    ui_.answerInputs({ QStringLiteral("letmein") });
    kit::trigger(QStringLiteral("mnuDataLineWidth"));
    ASSERT_EQ(ui_.inputs().size(), 1);
    EXPECT_EQ(ui_.inputs().front().prompt, QStringLiteral("Please enter the 7-letter code"));
    EXPECT_EQ(ui_.inputs().front().title, QStringLiteral("Code required"));
    EXPECT_EQ(ui_.inputs().front().defaultText, QString());
    EXPECT_EQ(refusals(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(kit::findWidget(QStringLiteral("frmChangeLineWidths")), nullptr);
    ui_.clear();
    ui_.answerInputs({ QString() });
    kit::trigger(QStringLiteral("mnuDataLineWidth"));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(kit::findWidget(QStringLiteral("frmChangeLineWidths")), nullptr);

    // The code of the settings opens the line-width window; another answer is refused.
    core::Settings.LineWidthCode = QStringLiteral("abcdefg");
    ui_.clear();
    // Differs from the stored code in its last letter only, so a comparison of just the beginning
    // would fail here.
    ui_.answerInputs({ QStringLiteral("abcdefh") });
    kit::trigger(QStringLiteral("mnuDataLineWidth"));
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(kit::findWidget(QStringLiteral("frmChangeLineWidths")), nullptr);
    ui_.clear();
    ui_.answerInputs({ QStringLiteral("abcdefg") });
    kit::trigger(QStringLiteral("mnuDataLineWidth"));
    EXPECT_EQ(refusals(), 0);
    EXPECT_NE(kit::findWidget(QStringLiteral("frmChangeLineWidths")), nullptr);
}

TEST_F(ChartCommandsTest, VoidOfCourseMoonNeedsTheMoon)
{
    // Flag 3 is the one the command reads for the Moon; the rest of the selection stays as the
    // program set it.
    core::Settings.Geo_Opts[3] = QLatin1Char('0');
    kit::trigger(QStringLiteral("mnuWestern_VOC_Moon"));
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(
        ui_.messages().front().prompt, QStringLiteral("You must select the Moon in order for this feature to work."));
    EXPECT_EQ(ui_.messages().front().title, QStringLiteral("Moon not selected in Select Planets"));
    // The mask keeps bits 4 to 6 of the style, so the check holds whatever the other bits say.
    EXPECT_EQ(ui_.messages().front().style & 0x70, 16);
    ui_.clear();
    core::Settings.Geo_Opts[3] = QLatin1Char('1');
    kit::trigger(QStringLiteral("mnuWestern_VOC_Moon"));
    // With the Moon selected the void-of-course table opens without a message.
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_NE(kit::findWidget(QStringLiteral("VOCMoonForm")), nullptr);
}

TEST_F(ChartCommandsTest, SolarArcClearsShowGrids)
{
    // The box is ticked first, so the 0 below must be the work of the command.
    w_->chkShowGrids->setValue(1);
    kit::trigger(QStringLiteral("mnuWesternSolarArcProgressions"));
    EXPECT_EQ(w_->chkShowGrids->Value(), 0);
}
