// The data transfer window (copy from and to InputD, chart files read into it) and the
// CSV import (file naming, chart file layout, records skipped and reported).
#include "InputDFixture.h"
#include "chartdata/ChartDataState.h"
#include "chartdata/ChartFile.h"
#include "chartdata/CurrentChart.h"
#include "chartdata/TransferWindows.h"
#include "core/AppState.h"
#include "engine/EngineState.h"
#include "forms/Forms.h"
#include "platform/TextFile.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WidgetDialogs.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

using chartdata_test::InputDTest;
using platform::ui::OptionButton;
using platform::ui::TextBox;

namespace {

// The chart fields (12 texts and 6 option buttons per chart) of a window as "name=value".
QStringList chartFields(const QWidget* w)
{
    QStringList out;
    // The names left out are text boxes beyond the chart fields. Without this filter InputD's list
    // could not be compared with that of the transfer window.
    for (auto* t : w->findChildren<TextBox*>())
        if (!t->objectName().startsWith(QLatin1String("txtOrb")) && t->objectName() != QLatin1String("txtDelta")
            && t->objectName() != QLatin1String("txtNatTran")
            && t->objectName() != QLatin1String("txtTraditionalHarmonic")
            && t->objectName() != QLatin1String("txtVeskianLens"))
            out << t->objectName() + u'=' + t->text();
    for (auto* o : w->findChildren<OptionButton*>())
        out << o->objectName() + u'=' + (o->Value() ? u'1' : u'0');
    // findChildren follows the widget tree, which may differ between two windows; sorting makes
    // the lists comparable by name.
    out.sort();
    return out;
}

// Destroys the windows that were unloaded but still wait for their deferred deletion, so that
// later lookups and checks do not meet them.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Adds isolation to the InputD fixture: the tests change the global settings and the chart file
// folders, so the settings are saved and restored around each test and the folders start empty.
class TransferWindowTest : public InputDTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so the copy holds the settings as
        // the base left them and is put back before the base cleans up.
        InputDTest::SetUp();
        savedSettings_ = core::Settings;
        chartdata::ChartFileDirs = {};
    }
    void TearDown() override
    {
        core::Settings = savedSettings_;
        InputDTest::TearDown();
    }
    // Opens the window through its menu item, as a user does. The result is null when no form is
    // loaded, so callers assert on it before use. When the window is already open, this replaces
    // it with a fresh one.
    chartdata::frmDB_Transfer_Form* openTransfer()
    {
        kit::trigger(QStringLiteral("mnuAPDOpenXferDataWindow"));
        settle();
        return forms::loadedForm<chartdata::frmDB_Transfer_Form>();
    }
    core::SettingsValues savedSettings_;
};

// The window takes its fields from InputD at each opening, so edits made in it are lost when it is
// opened again.
TEST_F(TransferWindowTest, OpensWithInputDsFieldsAndStartsAfreshEachTime)
{
    input_->txtName->setText(QStringLiteral("Jones"));
    input_->txtDiurnalPlace->setText(QStringLiteral("Paris"));
    input_->optEast->setValue(true);
    input_->optDiurnalSouth->setValue(true);
    // A pair with both buttons clear arrives clear.
    input_->optDiurnalAM->setValue(false);
    input_->optDiurnalPM->setValue(false);
    EXPECT_FALSE(chartdata::ChartFileDirs.Transfer_Window_Open);
    auto* t = openTransfer();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Transfer Data"));
    EXPECT_TRUE(chartdata::ChartFileDirs.Transfer_Window_Open);
    const QStringList fromInput = chartFields(input_);
    EXPECT_EQ(chartFields(t), fromInput);
    // Two charts with 12 texts and 6 buttons each make 36. The count also keeps the comparison
    // above from passing on two empty lists.
    EXPECT_EQ(chartFields(t).size(), 36);

    // This edit is never transferred, so the reopened window must show InputD's Jones again.
    t->txtName->setText(QStringLiteral("Edited"));
    auto* again = openTransfer();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->txtName->text(), QStringLiteral("Jones"));

    again->close();
    // The form is looked up only after the deferred deletes have been sent.
    settle();
    EXPECT_FALSE(chartdata::ChartFileDirs.Transfer_Window_Open);
    EXPECT_EQ(forms::loadedForm<chartdata::frmDB_Transfer_Form>(), nullptr);
}

// Changes fields of both charts in the window and sends them to InputD with one click. The new
// chart name and year in the session show that a recalculation followed the copy.
TEST_F(TransferWindowTest, TransferCopiesEveryFieldIntoInputDAndRecomputes)
{
    auto* t = openTransfer();
    ASSERT_NE(t, nullptr);
    t->txtName->setText(QStringLiteral("Staged"));
    t->txtYear->setText(QStringLiteral("1975"));
    t->txtBirthHour->setText(QStringLiteral("4"));
    t->optPM->setValue(true);
    t->optSouth->setValue(true);
    t->txtDiurnalName->setText(QStringLiteral("Other"));
    t->txtDiurnalTZ->setText(QStringLiteral("-3"));
    t->optDiurnalEast->setValue(true);
    // Shows that the lists differ beforehand; otherwise the equality after the click would prove
    // nothing.
    EXPECT_NE(chartFields(input_), chartFields(t));
    kit::click(QStringLiteral("cmdXferData"));
    EXPECT_EQ(chartFields(input_), chartFields(t));
    EXPECT_EQ(chartdata::session().Current.ChartRun.Natal_Chart_Name, QStringLiteral("Staged"));
    EXPECT_EQ(chartdata::session().Current.Input.Natal_Year, 1975);
    // The transfer leaves the window open with its contents, ready for further edits.
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->txtName->text(), QStringLiteral("Staged"));
}

// The loaded file fills the window's fields and leaves InputD's alone, but two settings do change:
// the remembered file name and the selection of points.
TEST_F(TransferWindowTest, ChartFileLoadsIntoTheWindowOnly)
{
    // A file written from a chart of InputD, then InputD changed.
    input_->txtName->setText(QStringLiteral("FromFile"));
    input_->txtDiurnalName->setText(QStringLiteral("TransitFile"));
    input_->txtDiurnalHour->setText(QStringLiteral("7"));
    input_->optDiurnalPM->setValue(true);
    // One character for each natal point and then one for each transit point; index 12 is point
    // 13.
    QString opts(2 * core::Num_Points, QLatin1Char('0'));
    opts[12] = QLatin1Char('1'); // Node
    core::Settings.Geo_Opts = opts;
    platform::TextWriter out;
    // The writer takes the fields from InputD and the selection from the settings as they are now,
    // so both are altered only after this call.
    ASSERT_TRUE(chartdata::Write_OPT_File(out));
    folder_.write(QStringLiteral("staged.opt"), out.bytes());
    input_->txtName->setText(QStringLiteral("Screen"));
    input_->txtDiurnalName->setText(QStringLiteral("ScreenTransit"));
    // With the selection cleared, a 1 at index 12 later can only have come from the file.
    core::Settings.Geo_Opts = QString(2 * core::Num_Points, QLatin1Char('0'));

    auto* t = openTransfer();
    ASSERT_NE(t, nullptr);
    const QStringList screen = chartFields(input_);
    const QString path = folder_.file(QStringLiteral("staged.opt"));
    // The answer is queued before the menu item is triggered, because the dialog is asked for
    // while the command runs.
    ui_.answerFileDialog(path);
    kit::trigger(QStringLiteral("mnuLoadOPTFile"));
    EXPECT_EQ(t->txtName->text(), QStringLiteral("FromFile"));
    EXPECT_EQ(t->txtDiurnalName->text(), QStringLiteral("TransitFile"));
    EXPECT_EQ(t->txtDiurnalHour->text(), QStringLiteral("7"));
    EXPECT_TRUE(t->optDiurnalPM->Value());
    EXPECT_EQ(chartFields(input_), screen);
    EXPECT_EQ(core::Settings.OutputNameFileOPT, path);
    EXPECT_EQ(core::Settings.Geo_Opts.at(12), QLatin1Char('1'));

    // A cancelled dialog changes nothing.
    t->txtName->setText(QStringLiteral("Kept"));
    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuLoadOPTFile"));
    EXPECT_EQ(t->txtName->text(), QStringLiteral("Kept"));
}

// The transfer window has its own copies of InputD's field rules; they must act on its own fields
// even though the names are the same.
TEST_F(TransferWindowTest, HourRuleAndCarriesActOnTheWindowsOwnFields)
{
    auto* t = openTransfer();
    ASSERT_NE(t, nullptr);
    const QString inputHour = input_->txtBirthHour->text();
    t->optAM->setValue(true);
    // Hours above 12 are turned into the 12-hour form: 15 becomes 3, and the choice moves from AM
    // to PM.
    t->txtBirthHour->setText(QStringLiteral("15"));
    EXPECT_EQ(t->txtBirthHour->text(), QStringLiteral("3"));
    EXPECT_TRUE(t->optPM->Value());
    t->txtMonth->setText(QStringLiteral("12"));
    t->txtYear->setText(QStringLiteral("2000"));
    // Stepping past December wraps the month to 1 and carries into the year, from 2000 to 2001.
    t->udMonth->stepUp();
    EXPECT_EQ(t->txtMonth->text(), QStringLiteral("1"));
    EXPECT_EQ(t->txtYear->text(), QStringLiteral("2001"));
    EXPECT_EQ(input_->txtBirthHour->text(), inputHour);
}

// ---------------------------------------------------------------- CSV import

class CsvImportTest : public TransferWindowTest {
protected:
    // Like openTransfer, gives null when the form did not load.
    chartdata::frmCSV_to_OPT_Form* openImport()
    {
        kit::trigger(QStringLiteral("mnuConvert3FieldsCSV_to_OPT"));
        settle();
        return forms::loadedForm<chartdata::frmCSV_to_OPT_Form>();
    }
    // Runs a conversion of the list text into the sub-folder out.
    void convert(const QByteArray& list, const QString& out = QStringLiteral("out"))
    {
        folder_.write(QStringLiteral("list.csv"), list);
        QDir(folder_.path()).mkpath(out);
        // Answers are used in the order they are queued: first the list to read, then a name
        // inside the output folder. Of the second answer only the folder matters, so the file
        // named there is not created.
        ui_.answerFileDialog(folder_.file(QStringLiteral("list.csv")));
        ui_.answerFileDialog(folder_.file(out + QStringLiteral("/does_not_matter.opt")));
        kit::click(QStringLiteral("cmdConvert"));
    }
    // Sorted by name, so the results can be compared with a fixed list.
    QStringList outFiles(const QString& out = QStringLiteral("out")) const
    {
        return QDir(folder_.file(out)).entryList(QDir::Files, QDir::Name);
    }
};

// Checks the form's starting values, the numbered names and the exact bytes of one chart file.
TEST_F(CsvImportTest, DesignValuesAndTheExampleFileNames)
{
    auto* f = openImport();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(".csv to .opt Data Form"));
    EXPECT_EQ(f->txtBirthHour->text(), QStringLiteral("12"));
    EXPECT_TRUE(f->optPM->Value());
    EXPECT_EQ(f->txtTZ->text(), QStringLiteral("4"));
    EXPECT_EQ(f->chkIndex->Value(), 1);

    QString opts(2 * core::Num_Points, QLatin1Char('0'));
    opts[11] = QLatin1Char('1'); // Chiron
    core::Settings.Geo_Opts = opts;
    const QByteArray list("Ann Lee,3/4/1960,Boston\r\nBob Roy,5/6/1970,Denver\r\n");
    convert(list);
    // The number put before the name starts at 1000 and grows by 10 with each record, which keeps
    // the files in list order when sorted by name.
    EXPECT_EQ(outFiles(), QStringList({ "1000Ann Lee.opt", "1010Bob Roy.opt" }));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    ASSERT_GE(ui_.dialogs().size(), 2);
    EXPECT_EQ(ui_.dialogs()[0].dialog.DialogTitle, QStringLiteral("Specify .csv file to load"));
    EXPECT_EQ(ui_.dialogs()[1].dialog.DialogTitle, QStringLiteral("Specify directory for .opt files"));
    EXPECT_EQ(ui_.dialogs()[1].dialog.FileName, QStringLiteral("does_not_matter.opt"));
    EXPECT_EQ(chartdata::ChartFileDirs.OPTFileParsedPathName, folder_.file(QStringLiteral("out")));

    // Name, date and place come from the record, while hour 12 and zone 4 are the form's values
    // checked above. The date 3/4/1960 is written as year, month, day. The same chart is written a
    // second time further down, as the file's second chart.
    EXPECT_EQ(folder_.read(QStringLiteral("out/1000Ann Lee.opt")),
        QByteArray(
            "\"Ann Lee\"      1960          3             4            12            0              0            "
            "4              1             0 \r\n"
            "\"Boston\"      73.98334      40.76667       0             0 \r\n"
            " 99            99            3             1             1             1            False\r\n")
            + QByteArray(" 0             0             0             1             0 \r\n")
            + QByteArray("\"Ann Lee\"      1960          3             4            12            0              0     "
                         "       4\r\n"
                         "\"Boston\"      73.98334      40.76667\r\n"
                         " 0             1 \r\n"));

    // Unticked: the names alone; the counter restarts, so a second run replaces files.
    f->chkIndex->setValue(0);
    convert(list, QStringLiteral("plain"));
    EXPECT_EQ(outFiles(QStringLiteral("plain")), QStringList({ "Ann Lee.opt", "Bob Roy.opt" }));
    // Had the counter run on, the folder would now also hold files numbered 1020 and 1030.
    f->chkIndex->setValue(1);
    convert(list);
    EXPECT_EQ(outFiles(), QStringList({ "1000Ann Lee.opt", "1010Bob Roy.opt" }));
}

// Records are made by counting items in threes, whatever line they stand on. The nine items here
// make three records, the third of them starting with Cy at the end of the second line.
TEST_F(CsvImportTest, ItemsNotLinesMakeTheRecords)
{
    ASSERT_NE(openImport(), nullptr);
    // Zero reads the month first, so 1/2/1980 gives month 1 and day 2 in the file checked below.
    core::Run.Day_Month_Order = 0;
    // Quoted items keep their commas; blanks at the ends go; a fourth item on a line
    // becomes the next record's name; the same name twice leaves the later record.
    convert("  \"Lee, Ann\" , 3/4/1960 , \"Boston, MA\"\r\nBob,5/6/1970,Denver,Cy\r\n1/2/1980,Rome\r\n");
    EXPECT_EQ(outFiles(), QStringList({ "1000Lee, Ann.opt", "1010Bob.opt", "1020Cy.opt" }));
    const QByteArray cy = folder_.read(QStringLiteral("out/1020Cy.opt"));
    EXPECT_TRUE(cy.startsWith("\"Cy\"           1980          1             2 ")) << cy.constData();
    EXPECT_TRUE(folder_.read(QStringLiteral("out/1000Lee, Ann.opt")).contains("\"Boston, MA\""));
}

TEST_F(CsvImportTest, DatesFollowTheProgramsDateOrder)
{
    ASSERT_NE(openImport(), nullptr);
    // With 1 the day comes first: 3/4/1960 is the third of April, and the file holds month 4
    // before day 3.
    core::Run.Day_Month_Order = 1;
    convert("Ann,3/4/1960,Boston\r\n");
    EXPECT_TRUE(
        folder_.read(QStringLiteral("out/1000Ann.opt")).startsWith("\"Ann\"          1960          4             3 "));
}

TEST_F(CsvImportTest, UnusableRecordsAreSkippedAndReportedAtTheEnd)
{
    auto* f = openImport();
    ASSERT_NE(f, nullptr);
    // Without the number the file name rests on the record's name alone, which makes the name ".."
    // unusable.
    f->chkIndex->setValue(0);
    // Record 1 has no valid date, record 2 no usable file name, and record 5 ends before its
    // place. Record 3 is kept, with the slash and the colon of its name turned into underscores.
    convert("Ann,not a date,Boston\r\n..,1/2/1990,X\r\nA/B:C,1/2/1990,Y\r\nGood,1/2/1990,Z\r\nTail,1/2/1990\r\n");
    EXPECT_EQ(outFiles(), QStringList({ "A_B_C.opt", "Good.opt" }));
    // All skipped records are gathered into one message, numbered by their place in the list,
    // instead of one message for each.
    ASSERT_EQ(ui_.messages().size(), 1);
    const QString prompt = ui_.messages().front().prompt;
    EXPECT_TRUE(prompt.contains(QLatin1String("Record 1 (Ann)"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QLatin1String("Record 2"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QLatin1String("Record 5 (Tail)"))) << prompt.toStdString();
    EXPECT_FALSE(prompt.contains(QLatin1String("Record 4"))) << prompt.toStdString();
    // Nothing escaped the chosen folder.
    EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("A/B:C.opt"))));
}

// A list from a spreadsheet in UTF-8 keeps its accents in the chart files (single bytes);
// one in single bytes reads as before. Characters a chart file cannot hold become "?" and
// are named once.
TEST_F(CsvImportTest, ListsAreReadInTheirEncoding)
{
    auto* f = openImport();
    ASSERT_NE(f, nullptr);
    f->chkIndex->setValue(0);
    const QString list = QStringLiteral("\u00c9lodie Marchetti,3/4/1960,Besan\u00e7on\r\n");
    // The same text three ways: UTF-8, UTF-8 with a leading byte order mark, and single bytes. The
    // mark must not end up in the first name.
    for (const QByteArray& bytes : { list.toUtf8(), "\xef\xbb\xbf" + list.toUtf8(), list.toLatin1() }) {
        // Forgets the messages of the previous round, so the emptiness check applies to this one.
        ui_.clear();
        convert(bytes);
        EXPECT_EQ(outFiles(), QStringList({ QStringLiteral("\u00c9lodie Marchetti.opt") }));
        const QByteArray chart = folder_.read(QStringLiteral("out/\u00c9lodie Marchetti.opt"));
        EXPECT_TRUE(chart.startsWith("\"\xc9lodie Marchetti\"")) << chart.constData();
        EXPECT_TRUE(chart.contains("\"Besan\xe7on\"")) << chart.constData();
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
        // Removes the result, so the next encoding has to write its own file to pass.
        QFile::remove(folder_.file(QStringLiteral("out/\u00c9lodie Marchetti.opt")));
    }
    ui_.clear();
    convert(QStringLiteral("\u0141ukasz Nowak,3/4/1960,\u0141\u00f3d\u017a\r\n").toUtf8());
    // The file name keeps the letter that the contents cannot hold: only the text inside the file
    // gets a question mark.
    const QByteArray chart = folder_.read(QStringLiteral("out/\u0141ukasz Nowak.opt"));
    EXPECT_TRUE(chart.startsWith("\"?ukasz Nowak\"")) << chart.constData();
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Characters not kept"));
    // The letter U+0141 occurs in both the name and the place but is listed once, in order of
    // first appearance. The ó between them fits in a single byte and is not listed.
    EXPECT_TRUE(ui_.messages()[0].prompt.endsWith(QStringLiteral("\u0141 (U+0141), \u017a (U+017A)")))
        << ui_.messages()[0].prompt.toStdString();
}

// A list in Windows-1252 (not UTF-8) is read as Windows-1252: the typographic apostrophe
// and Š are named once and written as "?" in the chart files, never as control characters;
// a byte Windows-1252 leaves undefined is no character of a file name. (They used to reach
// the chart files and the file names as control characters U+0080 to U+009F.)
TEST_F(CsvImportTest, WindowsListsAreReadAsWindows1252)
{
    auto* f = openImport();
    ASSERT_NE(f, nullptr);
    f->chkIndex->setValue(0);
    // Byte 92 stands for U+2019 and byte 8A for U+0160, while 81 has no character. The literal is
    // split after \x81 because the following e would be read as another digit of the escape.
    convert("Sean O\x92Neil,3/4/1960,\x8aibenik\r\nAnn\x81"
            "e,1/2/1990,Z\xfcrich\r\n");
    // The undefined byte becomes an underscore in the file name, while the apostrophe, a valid
    // character there, is kept.
    EXPECT_EQ(outFiles(), QStringList({ QStringLiteral("Ann_e.opt"), QStringLiteral("Sean O\u2019Neil.opt") }));
    const QByteArray sean = folder_.read(QStringLiteral("out/Sean O\u2019Neil.opt"));
    EXPECT_TRUE(sean.startsWith("\"Sean O?Neil\"")) << sean.constData();
    EXPECT_TRUE(sean.contains("\"?ibenik\"")) << sean.constData();
    const QByteArray ann = folder_.read(QStringLiteral("out/Ann_e.opt"));
    EXPECT_TRUE(ann.startsWith("\"Ann?e\"")) << ann.constData();
    // The byte FC is the same letter in the list and in the chart file, so it passes through
    // unchanged.
    EXPECT_TRUE(ann.contains("\"Z\xfcrich\"")) << ann.constData();
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Characters not kept"));
    // The undefined byte is given by its code alone, as it has no character to show.
    EXPECT_TRUE(ui_.messages()[0].prompt.endsWith(QStringLiteral("\u2019 (U+2019), \u0160 (U+0160), U+0081")))
        << ui_.messages()[0].prompt.toStdString();
}

// Cancels each of the two dialogs in turn, first the folder and then the list.
TEST_F(CsvImportTest, CancelledDialogsWriteNothing)
{
    ASSERT_NE(openImport(), nullptr);
    folder_.write(QStringLiteral("list.csv"), "Ann,3/4/1960,Boston\r\n");
    // A folder remembered from before must survive the cancelled choice, and it is also where the
    // folder dialog is expected to start.
    chartdata::ChartFileDirs.OPTFileParsedPathName = QStringLiteral("/remembered");
    ui_.answerFileDialog(folder_.file(QStringLiteral("list.csv")));
    ui_.cancelDialog();
    kit::click(QStringLiteral("cmdConvert"));
    EXPECT_EQ(chartdata::ChartFileDirs.OPTFileParsedPathName, QStringLiteral("/remembered"));
    ASSERT_EQ(ui_.dialogs().size(), 2);
    EXPECT_EQ(ui_.dialogs()[1].dialog.InitDir, QStringLiteral("/remembered"));

    ui_.cancelDialog();
    kit::click(QStringLiteral("cmdConvert"));
    // The second run adds one dialog to the two before: cancelling the list ends the command
    // before the folder is asked for.
    EXPECT_EQ(ui_.dialogs().size(), 3);
    EXPECT_TRUE(ui_.messages().isEmpty());
}

// The form's own values are checked ahead of the dialogs, so no answer is queued and none may be
// asked for.
TEST_F(CsvImportTest, MinutesOfSixtyAreRefusedBeforeTheRun)
{
    auto* f = openImport();
    ASSERT_NE(f, nullptr);
    f->txtLongMin->setText(QStringLiteral("75"));
    kit::click(QStringLiteral("cmdConvert"));
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages().front().prompt.contains(QLatin1String("longitude minutes")));
    EXPECT_TRUE(ui_.dialogs().isEmpty());
}

// The real dialog: the output folder of the CSV command can be an empty folder (the
// proposed name is accepted in it, though no such file is there).
TEST_F(CsvImportTest, TheRealFolderDialogTakesAnEmptyFolder)
{
    auto* f = openImport();
    ASSERT_NE(f, nullptr);
    // A copy of the scripted handlers, because this test replaces them with the ones that open
    // real widgets.
    const platform::UiHandlers script = platform::uiHandlers();
    platform::ui::installWidgetUiHandlers();
    QTemporaryDir empty;
    chartdata::ChartFileDirs.OPTFileParsedPathName = empty.path();
    // Starts with a value other than the expected one, so the check on the mode fails if the timer
    // never reached the dialog.
    QFileDialog::FileMode mode = QFileDialog::Directory;
    // GetOPTDirectory does not return until the dialog closes, so the test cannot accept it from
    // the next line. The timer fires inside the dialog's own event loop and does it from there.
    QTimer poll; // accepts the dialog, with its proposed name, once it is open
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                // Stopped before accepting, so that it cannot fire again while the dialog is
                // closing.
                poll.stop();
                mode = dialog->fileMode();
                // accept is protected in QFileDialog but public in QDialog, hence the cast. The
                // call is virtual, so the file dialog's own checks still run.
                static_cast<QDialog*>(dialog)->accept();
                return;
            }
    });
    poll.start(0);
    const bool chosen = f->GetOPTDirectory();
    // The scripted handlers return before the expectations, so later tests have them again
    // whatever the checks find.
    platform::uiHandlers() = script;
    // This mode admits a name that does not exist yet; a mode for existing files would refuse the
    // proposed name in an empty folder.
    EXPECT_EQ(mode, QFileDialog::AnyFile);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(chartdata::ChartFileDirs.OPTFileParsedPathName, empty.path());
    // Choosing the folder creates no file under the proposed name.
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}
