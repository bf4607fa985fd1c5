// The synchronization window in the running program, driven as a user drives it: opened
// from "Wizard/Synch", a synch planet file loaded, "Calc Synch", the prioritized report,
// "Save Synch Results"; the hidden day-by-day run and saves started from the test.
#include "chartdata/InputD.h"
#include "forms/Forms.h"
#include "interp/InterpState.h"
#include "platform/TextFile.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "synch/Synch_Ratings.h"
#include "tests/synch/SynchFixture.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

namespace {

using namespace synchtest;

class SynchWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        ui_.clear();
        // A fixed transit chart: 5 March 2007, 12:00 P.M., zone 0.
        setTransit("3", "5", "2007");
        input()->setControlText("txtDiurnalHour", "12");
        input()->setControlText("txtDiurnalMinute", "0");
        input()->setControlText("txtDiurnalTZ", "0");
        input()->setControlValue("optDiurnalPM", 1);
        input()->setControlText("txtDiurnalName", "Bob");
        input()->setControlText("txtName", "Ann");
        input()->cmdOK->click();
    }
    void TearDown() override { program_.reset(); }

    static chartdata::InputD* input() { return chartdata::loadedInputD(); }
    static void setTransit(const QString& month, const QString& day, const QString& year)
    {
        input()->setControlText("txtDiurnalMonth", month);
        input()->setControlText("txtDiurnalDay", day);
        input()->setControlText("txtDiurnalYear", year);
    }
    static synch::Synch_Ratings* window() { return forms::loadedForm<synch::Synch_Ratings>(); }
    static QString pane(const char* name)
    {
        auto* p = window() ? window()->findChild<platform::ui::RichTextBox*>(QLatin1String(name)) : nullptr;
        return p ? p->Text() : QStringLiteral("<no pane>");
    }

    SavedState saved_;
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
};

TEST_F(SynchWindowTest, OpensWithEveryControlInItsPlace)
{
    // On the first start no synch planet file is in use yet: the selection pane is empty.
    kit::trigger("mnuFindSynch");
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->windowTitle(), "Synchronizations");
    EXPECT_EQ(pane("RichText3"), QString());

    // As on every later start, the settings name group1.syn of the program folder.
    core::Settings.OutputNameFile_SynchOpt = folder_.file("group1.syn");
    interp::SynchInterp.Synch_Interp_Filter = 0;
    kit::trigger("mnuFindSynch");
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(interp::SynchInterp.Synch_Interp_Filter, -1);
    EXPECT_EQ(window()->windowTitle(), "Wizard/synchronization from group1.syn");
    struct Control {
        const char* name;
        const char* caption;
        int left, top, width, height;
        bool visible, enabled;
    };
    const Control controls[] = {
        { "cmdLoadSynchFiles", "Load Synch File", 90, 60, 2000, 525, true, true },
        { "cmdCalcSynchOneDay", "Calc Synch", 90, 660, 2000, 525, true, true },
        { "cmdSelectPlanetaryPriority", "Select Planetary Priority", 90, 1320, 2000, 585, true, true },
        { "cmdLoadSGLWindow", "View individual synch/geo natal", 2250, 60, 1700, 525, true, false },
        { "cmdLoadDGLWindow", "View prioritized synch/geo VUZ", 2250, 660, 1700, 525, true, false },
        { "cmdLoadSHLWindow", "View individual synch/helio natal", 4050, 60, 1700, 525, true, false },
        { "cmdLoadDHLWindow", "View prioritized synch/helio VUZ", 4050, 660, 1700, 525, true, false },
        { "cmdSaveNatal", "Save Natal Results", 2250, 1320, 1700, 585, false, true },
        { "cmdSaveTransits", "Save Transit Results", 4050, 1320, 1700, 585, false, true },
        { "cmdCalcSynchForDays", "Calc Synch - x days", 5850, 750, 2000, 525, false, true },
        { "cmdCreate_Select_Sync", "Select Synch Planets", 9810, 660, 1700, 585, true, true },
        { "cmdSaveSynch", "Save Synch Results", 9810, 1320, 1700, 585, true, true },
        { "txtOuterOrb_gl", "4.00", 8550, 60, 420, 285, true, true },
        { "txtOuterOrb_gd", "1.50", 9360, 60, 420, 285, true, true },
        { "txtOuterOrb_hl", "4.00", 10200, 60, 420, 285, true, true },
        { "txtOuterOrb_hlat", "0.45", 11070, 60, 420, 285, true, true },
        { "RichText3", nullptr, 60, 2280, 4170, 5025, true, true },
        { "RichText4", nullptr, 4320, 2280, 7200, 5025, true, true },
        { "RichText1", nullptr, 60, 2280, 5685, 2325, false, true },
        { "RichText2", nullptr, 5835, 2280, 5685, 2325, false, true },
    };
    using platform::ui::twipsToPixels;
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* w = window()->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(w, nullptr);
        if (c.caption) {
            EXPECT_EQ(kit::text(QLatin1String(c.name)), QLatin1String(c.caption));
        }
        EXPECT_EQ(w->geometry(),
            QRect(twipsToPixels(c.left), twipsToPixels(c.top), twipsToPixels(c.width), twipsToPixels(c.height)));
        EXPECT_EQ(w->isVisibleTo(window()), c.visible);
        EXPECT_EQ(w->isEnabled(), c.enabled);
    }
    for (const char* hidden : { "txtMonth", "txtYear", "txtDiurnalMonth", "txtDiurnalYear", "udMonth", "udYear",
             "udDiurnalMonth", "udDiurnalYear" }) {
        QWidget* w = window()->findChild<QWidget*>(QLatin1String(hidden));
        ASSERT_NE(w, nullptr) << hidden;
        EXPECT_FALSE(w->isVisibleTo(window())) << hidden;
    }
    // Both ends of the month range show the transit month.
    EXPECT_EQ(window()->txtMonth->text(), "3");
    EXPECT_EQ(window()->txtDiurnalMonth->text(), "3");
    EXPECT_EQ(window()->txtYear->text(), "2007");
    EXPECT_EQ(window()->txtDiurnalYear->text(), "2007");
    // The selection pane lists the synch planet file in use, by name, then its lines.
    EXPECT_TRUE(pane("RichText3").startsWith("group1.syn\r\nsun-n\r\nmercury-n\r\n"))
        << pane("RichText3").toStdString();
    EXPECT_EQ(synchcalc::Selection.Synch_Planet_Count, 30);
    EXPECT_EQ(synchcalc::Selection.Synch_Natal_Planet_Count, 15);
    EXPECT_EQ(folder_.read("temp2g.txt").left(17), "sun-n\r\nmercury-n\r");
}

// A synch planet file is read until both point lists have met a line they leave out:
// the pane and the work file hold the lines up to there (the comment included), the lists
// the first 106 points and the first 106 natal points, and one message says more were left
// out. A file past 1 MB is refused with its name and the limit, the file in use staying.
TEST_F(SynchWindowTest, ASynchPlanetFileIsReadAsFarAsItsPointsAreUsed)
{
    kit::trigger("mnuFindSynch");
    QByteArray text = "a comment line\r\n", held;
    for (int k = 0; k < 300; ++k) {
        text += k % 2 ? "mars-t\r\n" : "sun-n\r\n";
        if (k == 2 * synchcalc::Max_Synch_Entries)
            held = text; // up to the 107th natal line
    }
    folder_.write("long.syn", text + "a last line\r\n");
    ui_.answerFileDialog(folder_.file("long.syn"));
    kit::click("cmdLoadSynchFiles");
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages().front().title, "Limit reached");
    EXPECT_EQ(synchcalc::Selection.Synch_Planet_Count, synchcalc::Max_Synch_Entries);
    EXPECT_EQ(synchcalc::Selection.Synch_Natal_Planet_Count, synchcalc::Max_Synch_Entries);
    EXPECT_EQ(folder_.read("temp2g.txt"), held);
    EXPECT_EQ(pane("RichText3"), "long.syn\r\n" + QString::fromLatin1(held) + "\r\n\r\n");

    folder_.write("huge.syn", QByteArray(1024 * 1024 + 1, 'x'));
    ui_.clear();
    ui_.answerFileDialog(folder_.file("huge.syn"));
    kit::click("cmdLoadSynchFiles");
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages().front().title, "File too large");
    EXPECT_TRUE(ui_.messages().front().prompt.contains("huge.syn"));
    EXPECT_TRUE(ui_.messages().front().prompt.contains("read up to 1 MB"));
    EXPECT_EQ(core::Settings.OutputNameFile_SynchOpt, folder_.file("long.syn"));
    EXPECT_EQ(synch::Files.Synch_File_Count, 1);
}

TEST_F(SynchWindowTest, OrbBoxesTakeDigitsAndPointsOnly)
{
    kit::trigger("mnuFindSynch");
    kit::typeInto("txtOuterOrb_gl", "-a3.5.2x");
    EXPECT_EQ(kit::text("txtOuterOrb_gl"), "3.5.");
    window()->txtMonth->show(); // hidden in the window; shown here to be typed into
    window()->txtMonth->setFocus();
    window()->txtMonth->selectAllText();
    QTest::keyClicks(window()->txtMonth, "1a2");
    EXPECT_EQ(window()->txtMonth->text(), "12");
    // A second point is accepted; the orb is the number before it.
    kit::typeInto("txtOuterOrb_gl", "2.5.");
    EXPECT_EQ(window()->orbText(0), "2.5.");
    EXPECT_FLOAT_EQ(synchcalc::synchOrb(window()->orbText(0)), 2.5f);
}

TEST_F(SynchWindowTest, MonthsWrapIntoTheYear)
{
    kit::trigger("mnuFindSynch");
    auto* ud = window()->udMonth;
    window()->txtMonth->setText("12");
    ud->stepUp();
    EXPECT_EQ(window()->txtMonth->text(), "1");
    EXPECT_EQ(window()->txtYear->text(), "2008");
    ud->stepDown();
    EXPECT_EQ(window()->txtMonth->text(), "12");
    EXPECT_EQ(window()->txtYear->text(), "2007");
    window()->txtDiurnalMonth->setText("1");
    window()->udDiurnalMonth->stepDown();
    EXPECT_EQ(window()->txtDiurnalMonth->text(), "12");
    EXPECT_EQ(window()->txtDiurnalYear->text(), "2006");
}

TEST_F(SynchWindowTest, OneDayRunAsANewUserDoesIt)
{
    kit::trigger("mnuFindSynch");
    // Load group1.syn, as shipped by every start.
    ui_.answerFileDialog(folder_.file("group1.syn"));
    kit::click("cmdLoadSynchFiles");
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().dialog.DialogTitle, "Load synchronization file data");
    EXPECT_EQ(ui_.dialogs().front().dialog.Filter, "Synchronization Data Files (*.syn) | *.syn");
    EXPECT_TRUE(pane("RichText3").startsWith("group1.syn\r\nsun-n\r\n"));

    kit::click("cmdCalcSynchOneDay");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    const QString report = pane("RichText4");
    const QStringList lines = platform::splitLines(report);
    ASSERT_GE(lines.size(), 8);
    EXPECT_TRUE(lines.at(0).startsWith("Ann - ")) << lines.at(0).toStdString();
    EXPECT_EQ(lines.at(1), "Bob - 05 Mar 2007 at 12.00 P.M. (0) at " + lines.at(1).section(" at ", 2));
    EXPECT_EQ(lines.at(3), "Synch file used = group1.syn");
    EXPECT_EQ(lines.at(5), "Geo longitude synchronization");
    EXPECT_TRUE(report.endsWith("end of synch file used - group1.syn\r\n" + QString(69, u'-') + "\r\n\r\n"));
    // The prioritized report lists what the tables hold, in their order.
    const auto& r = synchcalc::Results;
    for (int g = 1; g <= r.Synch_Group_Count[0]; ++g)
        EXPECT_TRUE(report.contains(r.Synch_Groups[g][0][2] + "\r\n")) << g;
    for (int g = 2; g <= r.Synch_Group_Count[0]; ++g)
        EXPECT_GE(r.Geo_Synch_Priority[g - 1], r.Geo_Synch_Priority[g]);
    // The hidden listing panes hold the listing of the file, closed by 69 "-" and an empty line.
    EXPECT_TRUE(pane("RichText1").endsWith("\r\n" + QString(69, u'-') + "\r\n\r\n"));
    EXPECT_TRUE(pane("RichText2").contains("Geo longitude synchronization (transits)\r\n"));
    for (const char* view : { "cmdLoadSGLWindow", "cmdLoadDGLWindow", "cmdLoadSHLWindow", "cmdLoadDHLWindow" })
        EXPECT_TRUE(kit::isEnabled(QLatin1String(view))) << view;
    picture("Synch_Ratings");
    kit::click("cmdLoadDGLWindow");
    EXPECT_EQ(synch::WheelPaging.Synch_Wheel_VUZ_sgl, 1);
    EXPECT_EQ(synch::WheelPaging.Synch_Number_sgl, 1);

    // Save Synch Results: the pane's text and a line end.
    const QString saved = folder_.file("reports/mine.s1d");
    ui_.clear();
    ui_.answerFileDialog(saved);
    kit::click("cmdSaveSynch");
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().dialog.FileName, "AnnBob.s1d");
    EXPECT_EQ(ui_.dialogs().front().dialog.DefaultExt, "s1d");
    EXPECT_EQ(folder_.read("reports/mine.s1d"), platform::toSingleByte(report + "\r\n"));
    // The listing files of the last search.
    EXPECT_TRUE(folder_.read("reports/synch_gl.txt").startsWith("n. "))
        << folder_.read("reports/synch_gl.txt").left(40).toStdString();
}

TEST_F(SynchWindowTest, NoSynchFileOrAMissingOneStopsWithAMessage)
{
    kit::trigger("mnuFindSynch");
    struct Case {
        QString setting;
        const char* prompt;
    };
    for (const Case& c : { Case { QString(), "You have not specified a synch file to use - please do so." },
             Case { folder_.file("gone.syn"),
                 "The file you tried to use no longer exists. Please select another file." } }) {
        ui_.clear();
        synch::Files.Synch_File_Count = 0;
        core::Settings.OutputNameFile_SynchOpt = c.setting;
        const QString before = pane("RichText4");
        kit::click("cmdCalcSynchOneDay");
        ASSERT_EQ(ui_.messages().size(), 1);
        EXPECT_EQ(ui_.messages().front().prompt, QLatin1String(c.prompt));
        EXPECT_EQ(ui_.messages().front().title, "No file found");
        EXPECT_EQ(pane("RichText4"), before);
        EXPECT_FALSE(kit::isEnabled("cmdLoadDGLWindow"));
    }
}

TEST_F(SynchWindowTest, CancelledSavesWriteNothing)
{
    core::Settings.OutputNameFile_SynchOpt = folder_.file("group1.syn");
    kit::trigger("mnuFindSynch");
    kit::click("cmdCalcSynchOneDay");
    const auto before = QDir(folder_.file("reports")).entryList(QDir::Files);
    for (void (synch::Synch_Ratings::*save)() : { &synch::Synch_Ratings::cmdSaveSynch_Click,
             &synch::Synch_Ratings::cmdSaveNatal_Click, &synch::Synch_Ratings::cmdSaveTransits_Click }) {
        ui_.clear();
        ui_.cancelDialog();
        (window()->*save)();
        EXPECT_EQ(ui_.dialogs().size(), 1);
    }
    EXPECT_EQ(QDir(folder_.file("reports")).entryList(QDir::Files), before);
    // Accepted, the natal save writes the natal listing pane.
    ui_.clear();
    ui_.answerFileDialog(folder_.file("reports/n.n1d"));
    window()->cmdSaveNatal_Click();
    EXPECT_EQ(ui_.dialogs().front().dialog.DialogTitle, "Save NATAL synchronization one day file data");
    EXPECT_EQ(folder_.read("reports/n.n1d"), platform::toSingleByte(pane("RichText1") + "\r\n"));
}

TEST_F(SynchWindowTest, TheDayByDayRunWritesOneFilePerMonth)
{
    kit::trigger("mnuFindSynch");
    ui_.answerFileDialog(folder_.file("group1.syn"));
    kit::click("cmdLoadSynchFiles");
    ui_.clear();
    window()->txtMonth->setText("2");
    window()->txtDiurnalMonth->setText("3");
    ui_.answerFileDialog(folder_.file("reports/year.sbd"));
    window()->cmdCalcSynchForDays_Click();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs().front().dialog.DialogTitle, "Save synchronization day by day file data");

    QByteArray synchFile = folder_.read("group1.syn");
    const QByteArray block = "Synchronization Files Used\r\n{group1.syn}\r\n\r\n" + synchFile + "\r\n\r\n";
    for (int month : { 2, 3 }) {
        SCOPED_TRACE(month);
        const QByteArray bytes = folder_.read(QStringLiteral("reports/year_%1_2007.sbd").arg(month));
        ASSERT_TRUE(bytes.startsWith(block)) << bytes.left(200).toStdString();
        const QStringList days = QString::fromLatin1(bytes.mid(block.size())).split("START OF NEW DAY\r\n");
        ASSERT_EQ(days.size(), (month == 2 ? 28 : 31) + 1);
        EXPECT_EQ(days.front(), QString());
        for (int d = 1; d < days.size(); ++d)
            EXPECT_TRUE(days.at(d).endsWith(QString(69, u'-') + "\r\n\r\n-----\r\n\r\n\r\n\r\n")) << d;
        // Each day's report names its own transit date.
        EXPECT_TRUE(
            days.at(1).contains(QStringLiteral("Bob - 01 %1 2007 at 12.00 P.M.").arg(month == 2 ? "Feb" : "Mar")));
        EXPECT_TRUE(days.back().contains(month == 2 ? "Bob - 28 Feb 2007 at" : "Bob - 31 Mar 2007 at"));
    }
    EXPECT_FALSE(folder_.exists("reports/year_4_2007.sbd"));
    // The run leaves the transit date at the last day computed, and the listing files hold
    // that day's listings (written once, at the end of the run): a one-day run for the same
    // day writes the same bytes.
    EXPECT_EQ(input()->controlText("txtDiurnalMonth"), "3");
    EXPECT_EQ(input()->controlText("txtDiurnalDay"), "31");
    const QStringList listingFiles { "reports/synch_gl.txt", "reports/synch_gd.txt", "reports/synch_hl.txt",
        "reports/synch_hlat.txt" };
    QList<QByteArray> listings;
    for (const QString& file : listingFiles)
        listings << folder_.read(file);
    EXPECT_TRUE(listings.front().contains("n. sun"));
    kit::click("cmdCalcSynchOneDay");
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(folder_.read(listingFiles[c]), listings[c]) << listingFiles[c].toStdString();
}

// A list naming points the program does not know: every run looks each name up once and
// says the unknown ones together when it ends, each as the list wrote it (names are looked
// up by their first five letters, and "foobar" used to be said as "fooba"), then searches
// with the points it knows. The day-by-day run over January 2001 (31 searches, "-n" entries
// in both lists) used to stop for 93 boxes; the one-day run and the symmetry search
// resolve the same way.
TEST_F(SynchWindowTest, UnknownNamesAreSaidOncePerRunWhicheverRunMeetsThem)
{
    folder_.write(
        "unknown.syn", "sun-n\r\nzzzzz-n\r\nfoobar-n\r\nmoon-t\r\nqqqqq-t\r\nfoobaz-t\r\nmars-n\r\nvenus-t\r\n");
    const QString unknownBox
        = "I was looking for the planet named zzzzz - I could not find it. I have left it out.\r\n"
          "I was looking for the planet named foobar - I could not find it. I have left it out.\r\n"
          "I was looking for the planet named qqqqq - I could not find it. I have left it out.\r\n"
          "I was looking for the planet named foobaz - I could not find it. I have left it out.";
    kit::trigger("mnuFindSynch");
    ui_.answerFileDialog(folder_.file("unknown.syn"));
    kit::click("cmdLoadSynchFiles");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    struct Run {
        const char* what;
        std::function<void()> start;
    };
    const Run runs[] = {
        { "day by day, January 2001",
            [&] {
                window()->txtMonth->setText("1");
                window()->txtYear->setText("2001");
                window()->txtDiurnalMonth->setText("1");
                window()->txtDiurnalYear->setText("2001");
                ui_.answerFileDialog(folder_.file("reports/jan.sbd"));
                window()->cmdCalcSynchForDays_Click();
            } },
        { "one day", [] { kit::click("cmdCalcSynchOneDay"); } },
        { "symmetry search",
            [] {
                kit::trigger("mnuDataFindSymmetricalPatterns");
                kit::click("cmdCalcSymmetricalPatterns");
            } },
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        ui_.clear();
        run.start();
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages().front().title, "Could not find proper planet name");
        EXPECT_EQ(ui_.messages().front().prompt, unknownBox);
        EXPECT_EQ(platform::msgBoxIcon(ui_.messages().front().style), platform::vbInformation);
    }
    // The day run searched every day with the points it knows.
    const QStringList days
        = QString::fromLatin1(folder_.read("reports/jan_1_2001.sbd")).split("START OF NEW DAY\r\n").mid(1);
    EXPECT_EQ(days.size(), 31);
    EXPECT_TRUE(folder_.read("reports/synch_gl.txt").contains("n. sun"));
    EXPECT_TRUE(folder_.read("reports/synch_gl.txt").contains("t. venus"));

    // A clean list stops for nothing.
    ui_.clear();
    ui_.answerFileDialog(folder_.file("group1.syn"));
    kit::click("cmdLoadSynchFiles");
    kit::click("cmdCalcSynchOneDay");
    window()->txtDiurnalMonth->setText("1");
    ui_.answerFileDialog(folder_.file("reports/clean.sbd"));
    window()->cmdCalcSynchForDays_Click();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_TRUE(folder_.exists("reports/clean_1_2001.sbd"));
}

} // namespace
