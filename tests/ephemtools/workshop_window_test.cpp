// The ephemeris workshop window, reached through the main window's hidden "Open
// EphemsMidpoint": its load, the automatic names, the midpoint tools from text and binary
// day files (singly and in a batch), the harmonic tools, the merge and the conversion menu,
// all on full-length day files made in a temporary data folder.
#include "core/AppState.h"
#include "dayfiles/DayFiles.h"
#include "ephemtools/EphemsMidpoint.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "ephemtoolscalc/WorkshopRoutines.h"
#include "ephemtoolscalc/WorkshopTools.h"
#include "forms/Forms.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

using namespace ephemtools;
using namespace ephemtoolscalc;
using namespace dayfiles;

namespace {

// A text day file of the series' length whose lines repeat the given values (the number
// text as given, CR LF after each line).
QByteArray cycleFile(const EphemSeries& series, const QList<QByteArray>& values)
{
    // Line k takes values[k % size], so two values alternate and four repeat every fourth line.
    // The list must not be empty, because the remainder would then divide by zero.
    QByteArray bytes;
    // A line such as "-23.5000" with its CR LF takes 10 bytes, so 12 a line leaves room and spares
    // the buffer from growing over tens of thousands of appends.
    bytes.reserve(qsizetype(series.days) * 12);
    for (qint64 k = 0; k < series.days; ++k)
        bytes += values[qsizetype(k % values.size())] + "\r\n";
    return bytes;
}

// A binary day file of the series' length, every record (angle + 100, longitude).
QByteArray binaryFile(const EphemSeries& series, float angle, float longitude, qint64 records = -1)
{
    // A negative count stands for the full length of the series, while 0 would give an empty file.
    // The angle is stored 100 higher, so a declination of -1.5 lies in the file as 98.5, followed
    // by the longitude. Both are 4-byte floats, which makes 8 bytes a record.
    dayfiles::BinaryEphemFile r(
        std::size_t(records < 0 ? series.days : records), dayfiles::BinaryEphemRecord { angle + 100.0f, longitude });
    return dayfiles::binaryBytes(r);
}

// Splitting at LF alone leaves the CR on the end of each line, so comparisons have to add it. Text
// that ends in a line break also gives one empty last item: "a\r\n" becomes "a\r" and "".
QList<QByteArray> lines(const QByteArray& bytes)
{
    return bytes.split('\n');
}

// Record k has its angle at offset 8 * k and its longitude at 8 * k + 4. The offset isn't checked
// against the size, so callers assert the file's size first. Copying the bytes avoids reading a
// float from an address that may not be aligned for one.
float singleAt(const QByteArray& bytes, qint64 offset)
{
    float v = 0;
    std::memcpy(&v, bytes.constData() + offset, 4);
    return v;
}

// Each test starts the program in a temporary program folder and keeps its day files in a second
// one, data_, with "out" inside it for results. A test writes its files, calls open(), waits until
// the list has caught up, selects names, queues the answers to the dialogs and then clicks or
// triggers. What the tools did is read back from the files, the recorded messages and Label1.
// Workshop is global, so it is copied before a test and put back afterwards.
class WorkshopWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This stands before the ASSERTs because TearDown runs even if one of them ends SetUp, and
        // it would then restore an empty state.
        savedWorkshop_ = Workshop;
        ASSERT_TRUE(program_.started());
        ASSERT_TRUE(QDir(data_.path()).mkpath(QStringLiteral("out")));
        // The window takes its folder from this setting as it loads, so it has to be set before
        // open(). The closing slash matters too: the tests expect DataDirectory to equal this text
        // exactly.
        core::Settings.Saved_DataDirectory = data_.path() + '/';
    }
    void TearDown() override { Workshop = savedWorkshop_; }

    // A failed ASSERT in here leaves just this helper, and the calling test runs on. The file is
    // closed when f goes out of scope, so its bytes are on hand for the program as soon as the
    // call returns.
    void writeData(const QString& name, const QByteArray& bytes) const
    {
        QFile f(data_.path() + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A file that can't be opened reads as empty, the same as a file without bytes. Checks on the
    // size or the first characters therefore fail for a missing file, but comparing two missing
    // files would succeed.
    QByteArray readFile(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString out(const QString& name) const { return data_.path() + QStringLiteral("/out/") + name; }

    // Opens the workshop through its hidden menu item and waits until the left list shows
    // at least the given names.
    EphemsMidpoint* open(const QStringList& expected = {})
    {
        // The trigger works although the menu item is hidden. If no window was loaded the result
        // is null, which is why callers assert it before going on.
        kit::trigger(QStringLiteral("mnuAdvancedOpenEphemsMidpoint"));
        EphemsMidpoint* w = forms::loadedForm<EphemsMidpoint>();
        if (w)
            waitFor(w, expected);
        return w;
    }
    // QFileSystemModel fills its folder in the background, so names turn up some time after a file
    // is written or a filter changes. The wait looks at the left list only, compares names with
    // their case, and ends at once when no names are given. Its outcome isn't returned, so a name
    // that fails to appear shows in a later check.
    static void waitFor(EphemsMidpoint* w, const QStringList& expected)
    {
        const auto shown = [&] {
            const QStringList names = w->listedFiles(w->fil_list_1);
            for (const QString& n : expected)
                if (!names.contains(n))
                    return false;
            return true;
        };
        kit::waitUntil(shown);
    }
    // Replaces the selection of one list and leaves the other list alone. Names are taken relative
    // to the window's current folder, and a name the model doesn't know fails the test and ends
    // the helper before the remaining names are selected.
    static void select(EphemsMidpoint* w, QListView* list, const QStringList& names)
    {
        // This relies on the list showing the file system model directly. With a proxy model in
        // between, the cast would give null and the index lookup below would fail.
        auto* model = qobject_cast<QFileSystemModel*>(list->model());
        list->selectionModel()->clearSelection();
        for (const QString& name : names) {
            const QModelIndex index = model->index(w->folder() + '/' + name);
            ASSERT_TRUE(index.isValid()) << name.toStdString();
            list->selectionModel()->select(index, QItemSelectionModel::Select);
        }
    }
    // n1 and n2 are the numbers of characters taken from the first and the second name, counted
    // from 1, while the option arrays start at 0. So 3 marks the element at index 2.
    static void setAbbrevs(EphemsMidpoint* w, int n1, int n2, bool underscore, bool alnum)
    {
        w->optAbbrev_1[n1 - 1]->setValue(true);
        w->optAbbrev_2[n2 - 1]->setValue(true);
        w->chk_Underscore->setValue(underscore ? 1 : 0);
        w->chkUseOnlyAlphaNumeric->setValue(alnum ? 1 : 0);
    }
    // The Sun and Mars in both series: longitudes that wrap across 0 and stand exactly
    // opposite, declinations of both signs, Mars's heliocentric files.
    void writeSunAndMars() const
    {
        // Longitudes repeat every four lines and declinations every two, so line k of a Sun file
        // always meets the same partner line of Mars. The Sun gets no "h" or "lat" file, since the
        // Earth that replaces it in those midpoints is worked out from the Sun's longitude.
        for (const EphemSeries* s : { &Series_1900, &Series_1750 }) {
            const QString y = QLatin1String(s->year);
            writeData("sun" + y + "l.eph", cycleFile(*s, { "350.0000", "100.0000", "0.0000", "10.0000" }));
            writeData("sun" + y + "d.eph", cycleFile(*s, { "23.5000", "10.0000" }));
            writeData("mars" + y + "l.eph", cycleFile(*s, { "10.0000", "280.0000", "0.0000", "350.0000" }));
            writeData("mars" + y + "d.eph", cycleFile(*s, { "-23.5000", "-11.0000" }));
            writeData("mars" + y + "h.eph", cycleFile(*s, { "300.0000" }));
            writeData("mars" + y + "lat.eph", cycleFile(*s, { "1.5000" }));
        }
    }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    // The initializer reads folder_.path(), and members are built in the order they are declared,
    // so folder_ has to stay above this line.
    kit::Program program_ { folder_.path() };
    QTemporaryDir data_;
    WorkshopState savedWorkshop_;
};

} // namespace

TEST_F(WorkshopWindow, LoadsOnTheDataFolderWithItsFoldersControlsAndHiddenMenuItem)
{
    EXPECT_FALSE(kit::findAction(QStringLiteral("mnuAdvancedOpenEphemsMidpoint"))->isVisible());
    // One short line is enough here, because this test needs the files to be listed and doesn't
    // process them.
    writeData(QStringLiteral("sun1900l.eph"), "1\r\n");
    writeData(QStringLiteral("sun1750l.eph"), "1\r\n");
    writeData(QStringLiteral("sun1900d.eph"), "1\r\n");
    EphemsMidpoint* w = open({ QStringLiteral("sun1750l.eph"), QStringLiteral("sun1900l.eph") });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("EphemsMidpoint"));
    // Nothing is said about the selection before the user asks for a pair.
    EXPECT_EQ(kit::text(QStringLiteral("Label1")), QString());
    EXPECT_EQ(core::Settings.DataDirectory, data_.path() + '/');
    // Both lists start on "*l.eph" although the first filter option is the one marked.
    EXPECT_EQ(w->patterns(), QStringList { QStringLiteral("*l.eph") });
    EXPECT_TRUE(w->optShowProperFilter[0]->Value());
    // The declination file is in the folder but fails "*l.eph", so its absence shows that the
    // pattern is applied and not merely reported.
    EXPECT_FALSE(w->listedFiles(w->fil_list_1).contains(QStringLiteral("sun1900d.eph")));
    EXPECT_EQ(kit::text(QStringLiteral("txtHarmonicValue")), QStringLiteral("1"));
    // These folders belong to the program folder, not to the data folder. Of the harmonic folders
    // the first, the last and one in between are sampled.
    for (const char* f : { "adjusted_files", "ASCII_ephems", "ephemsbasic", "fix", "fixed_ascii", "fixed_binary",
             "binary_ephems", "merged_binary_ephems", "harm01", "harm17", "harm30" })
        EXPECT_TRUE(QFileInfo(folder_.file(QLatin1String(f))).isDir()) << f;
    const char* const menus[][2] = { { "mnuCreateFixed", "Create &Fixed" }, { "mnuBatchFixed", "&Batch Fixed" },
        { "mnuConvertASCIItoBinary", "&Convert ASCII to binary" },
        { "mnuMerge1750with1900", "&Merge 1750 files with 1900 files" }, { "mnuAdjustEphems", "&Adjust ephems" },
        { "mnuCompareASCIIEphemFiles", "Compare ASCII &ephemeris files" } };
    for (const auto& m : menus)
        EXPECT_EQ(kit::findAction(QLatin1String(m[0]))->text(), QLatin1String(m[1]));

    // A filter option sets its own pattern.
    kit::click(QStringLiteral("optShowProperFilter")); // the first of the array is marked: no change
    // The options are clicked out of order, third and then second, so each click has to change the
    // pattern for its check to pass.
    w->optShowProperFilter[2]->click();
    EXPECT_EQ(w->patterns(), QStringList { QStringLiteral("*.eph") });
    w->optShowProperFilter[1]->click();
    EXPECT_EQ(w->patterns().size(), 4);

    // The harmonic box takes digits only.
    kit::typeInto(QStringLiteral("txtHarmonicValue"), QStringLiteral("7a"));
    // The typed text replaces the "1" that stood there, otherwise the result would be "17". The
    // letter is dropped without disturbing the digit before it.
    EXPECT_EQ(kit::text(QStringLiteral("txtHarmonicValue")), QStringLiteral("7"));

    // Opening it again loads it afresh; a data folder that is gone falls back to the
    // program folder.
    core::Settings.Saved_DataDirectory = data_.path() + QStringLiteral("/gone/");
    // From here on the test uses the new pointer, because loading afresh may have replaced the
    // window that w points to.
    EphemsMidpoint* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(kit::text(QStringLiteral("txtHarmonicValue")), QStringLiteral("1"));
    // Comparing QFileInfo objects compares the places they stand for, so two spellings of the same
    // folder count as equal.
    EXPECT_EQ(QFileInfo(again->folder()), QFileInfo(folder_.path()));
    EXPECT_EQ(core::Settings.DataDirectory, again->folder() + '/');
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(WorkshopWindow, AutomaticNamesAndSelections)
{
    EphemsMidpoint* w = open();
    ASSERT_NE(w, nullptr);
    // A name is n1 characters of the first file, an underscore if asked for, and n2 characters of
    // the second. With alnum on, letters become lower case and other characters are skipped before
    // counting: "UB-313x.eph" gives "ub3", and "a-b.eph" gives "abe", where the "e" comes from the
    // extension. With alnum off the case stays, so "Moon" and "sun" give "Mos" instead of "mos".
    const struct {
        int n1, n2;
        bool underscore, alnum;
        const char *file1, *file2, *name;
    } cases[] = {
        { 3, 3, true, true, "sun1900l.eph", "moon1900l.eph", "sun_moo" },
        { 1, 2, false, true, "sun1900l.eph", "mars1900l.eph", "sma" },
        { 1, 2, false, true, "mars1900l.eph", "sun1900l.eph", "msu" },
        { 2, 1, false, false, "Moon1900l.eph", "sun1900l.eph", "Mos" },
        { 2, 1, false, true, "Moon1900l.eph", "sun1900l.eph", "mos" },
        { 3, 3, true, true, "UB-313x.eph", "a-b.eph", "ub3_abe" },
    };
    for (const auto& c : cases) {
        setAbbrevs(w, c.n1, c.n2, c.underscore, c.alnum);
        w->GetName_of_EphemFile(QLatin1String(c.file1), QLatin1String(c.file2));
        EXPECT_EQ(Workshop.Output_Ephem_Name, QLatin1String(c.name)) << c.file1 << " " << c.file2;
    }
    EXPECT_EQ(EphemsMidpoint::Fetch_alpha_numeric_filename(QStringLiteral("UB313_x.eph"), 4), QStringLiteral("ub31"));
    EXPECT_EQ(EphemsMidpoint::Fetch_alpha_numeric_filename(QStringLiteral("a-b.eph"), 3), QStringLiteral("abe"));
    // Where fewer characters are left than asked for, the result is simply shorter: 3 were wanted
    // and one remains.
    EXPECT_EQ(EphemsMidpoint::Fetch_alpha_numeric_filename(QStringLiteral("-x"), 3), QStringLiteral("x"));

    // Selection counts: nothing on the left, one left and none right, one left and three right.
    for (const char* n : { "sun1900l.eph", "mars1900l.eph", "moon1900l.eph", "node1900l.eph" })
        writeData(QLatin1String(n), "1\r\n");
    // These files are written while the window is already open, so the list has to pick them up by
    // itself before anything can be selected.
    waitFor(w, { "sun1900l.eph", "mars1900l.eph", "moon1900l.eph", "node1900l.eph" });
    w->GetSelectedFiles();
    EXPECT_EQ(Workshop.Num_Selected_Files, 0);
    kit::click(QStringLiteral("cmdMakeMidpointEphems"));
    EXPECT_EQ(kit::text(QStringLiteral("Label1")), QStringLiteral("You did not select any files. Start again."));
    select(w, w->fil_list_1, { QStringLiteral("sun1900l.eph") });
    w->GetSelectedFiles();
    EXPECT_EQ(Workshop.Num_Selected_Files, 1);
    select(w, w->fil_list_2,
        { QStringLiteral("node1900l.eph"), QStringLiteral("mars1900l.eph"), QStringLiteral("moon1900l.eph") });
    w->GetSelectedFiles();
    // This has to be an ASSERT, because the lines below take the first entry and step one past
    // begin(), which an empty list doesn't allow.
    ASSERT_EQ(Workshop.Num_Selected_Files, 4);
    EXPECT_EQ(Workshop.Selected_Files.first(), QStringLiteral("sun1900l.eph"));
    // The left file must come first, but the order of the right-hand files isn't fixed. Comparing
    // sets accepts whatever order the selection gives.
    EXPECT_EQ(QSet<QString>(Workshop.Selected_Files.begin() + 1, Workshop.Selected_Files.end()),
        QSet<QString>({ "node1900l.eph", "mars1900l.eph", "moon1900l.eph" }));
    ui_.clear();
    kit::click(QStringLiteral("cmdMakeMidpointEphems"));
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Incorrect"));
    EXPECT_EQ(ui_.messages()[0].prompt, QStringLiteral("Please select 2 and only 2 files."));
    EXPECT_EQ(kit::text(QStringLiteral("Label1")), QStringLiteral("Please select 2 and only 2 files."));
    // The wrong number of files is refused before the user is asked where to save.
    EXPECT_TRUE(ui_.dialogs().isEmpty());
}

TEST_F(WorkshopWindow, DialogsKeepTheCaseOfFoldersAndAnEarlyStopPutsTheDataFolderBack)
{
    EphemsMidpoint* w = open();
    ASSERT_NE(w, nullptr);
    // Workshop is global and may hold a folder already. It is emptied here so that the check after
    // the cancel can tell whether the cancel wrote something.
    Workshop.Workshop_Folder.clear();
    Workshop.Workshop_File_Name.clear();
    ui_.cancelDialog();
    // The argument picks the dialog: 0 opens a file and 1 saves one, as the recorded kinds show.
    EXPECT_FALSE(w->GetEPHFileFilename(0));
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs()[0].kind, platform::DialogKind::Open);
    EXPECT_EQ(ui_.dialogs()[0].dialog.DialogTitle,
        QStringLiteral("Load ASCII .eph ephemeris file (select any .eph of any planet)"));
    EXPECT_EQ(ui_.dialogs()[0].dialog.InitDir, folder_.file(QStringLiteral("ASCII_ephems")));
    EXPECT_EQ(ui_.dialogs()[0].dialog.Filter, QStringLiteral("ASCII .eph Ephemeris Files (*.eph) | *.eph"));
    EXPECT_TRUE(Workshop.Workshop_Folder.isEmpty());

    ui_.clear();
    ASSERT_TRUE(QDir(data_.path()).mkpath(QStringLiteral("Mixed/Case")));
    ui_.answerFileDialog(data_.path() + QStringLiteral("/Mixed/Case/Sun1900L.eph"));
    w->GetEPHFileFilename(1);
    EXPECT_EQ(ui_.dialogs()[0].kind, platform::DialogKind::Save);
    EXPECT_EQ(ui_.dialogs()[0].dialog.DialogTitle, QStringLiteral("Save ASCII .eph ephemeris file"));
    EXPECT_EQ(Workshop.Workshop_File_Name, data_.path() + QStringLiteral("/Mixed/Case/Sun1900L.eph"));
    EXPECT_EQ(Workshop.Workshop_Folder, data_.path() + QStringLiteral("/Mixed/Case"));

    ui_.answerFileDialog(data_.path() + QStringLiteral("/Mixed/auto_name.eph"));
    w->Get_directory_to_save_FIXED_ASCII_EPH_files(data_.path());
    // The list was last cleared before the save dialog, so that one is number 0, this one is 1 and
    // the output dialog below is 2.
    EXPECT_EQ(
        ui_.dialogs()[1].dialog.DialogTitle, QStringLiteral("Select directory to save fixed ASCII .eph files into"));
    EXPECT_EQ(core::Settings.FIXED_ASCIIFileParsedPathName, data_.path() + QStringLiteral("/Mixed"));
    EXPECT_EQ(Workshop.Workshop_Folder, data_.path() + QStringLiteral("/Mixed/Case")); // not this dialog's business

    // A name that is no .eph leaves the output name; its folder is used as it is spelt.
    Workshop.Output_Ephem_Name = QStringLiteral("sun_moo");
    ui_.answerFileDialog(data_.path() + QStringLiteral("/Mixed/Case/Other.txt"));
    w->GetOutputFile_Filename();
    EXPECT_EQ(ui_.dialogs()[2].dialog.FileName, QStringLiteral("sun_moo"));
    EXPECT_EQ(ui_.dialogs()[2].dialog.InitDir, folder_.file(QStringLiteral("veskeph")));
    EXPECT_EQ(Workshop.Output_Ephem_Name, QStringLiteral("sun_moo"));
    // Unlike Workshop_Folder, the output folder is kept with a closing slash.
    EXPECT_EQ(Workshop.Output_Ephem_Folder, data_.path() + QStringLiteral("/Mixed/Case/"));
    ui_.answerFileDialog(data_.path() + QStringLiteral("/Mixed/My_Name.eph"));
    w->GetOutputFile_Filename();
    // Here the answer does end in .eph, so its name replaces "sun_moo", without the extension and
    // with its capitals kept.
    EXPECT_EQ(Workshop.Output_Ephem_Name, QStringLiteral("My_Name"));

    // The binary pair moves the data folder to ASCII_ephems for a while; a cancelled output
    // dialog stops it early, and the data folder is put back all the same.
    for (const EphemSeries* s : { &Series_1900, &Series_1750 })
        for (const char* body : { "sun", "mars" })
            writeData(QLatin1String(body) + QLatin1String(s->year) + QStringLiteral("geo.eph"), binaryFile(*s, 1, 2));
    w->optShowProperFilter[1]->click();
    waitFor(w, { QStringLiteral("sun1900geo.eph"), QStringLiteral("mars1900geo.eph") });
    select(w, w->fil_list_1, { QStringLiteral("sun1900geo.eph") });
    select(w, w->fil_list_2, { QStringLiteral("mars1900geo.eph") });
    // The cancel is meant for the output dialog. By then the text files have already been made
    // from the binary ones, which is why one of them is found below even though the operation was
    // aborted.
    ui_.cancelDialog();
    kit::click(QStringLiteral("cmdMakeMidpointEphems_from_Binary"));
    EXPECT_EQ(kit::text(QStringLiteral("Label1")), QStringLiteral("Operation aborted by user"));
    EXPECT_EQ(core::Settings.DataDirectory, data_.path() + '/');
    // Just the 1900 files were selected, so finding a 1750 file shows that the tool fetches the
    // other series on its own.
    EXPECT_TRUE(folder_.exists(QStringLiteral("ASCII_ephems/mars1750d.eph")));
}

// The file tools run without the window, yet in the program they show the hourglass and
// report on the window's status line (the hooks the start-up installs).
TEST_F(WorkshopWindow, FileToolsShowTheHourglassAndReportOnTheStatusLine)
{
    ASSERT_NE(open(), nullptr);
    // The installed hook is kept for two uses: the replacement passes its text on, so the label
    // still changes, and it is put back afterwards. It is asserted because an empty hook could not
    // be called.
    const auto statusLine = ephemtoolscalc::hooks.status;
    ASSERT_TRUE(statusLine);
    // It stays empty until the hook is called, so a tool that reports nothing fails the comparison
    // below instead of matching some starting value.
    std::optional<Qt::CursorShape> pointer;
    ephemtoolscalc::hooks.status = [&](const QString& text) {
        const QCursor* cursor = QApplication::overrideCursor();
        // Qt returns null when no override cursor is set, which counts here as the plain arrow.
        pointer = cursor ? cursor->shape() : Qt::ArrowCursor;
        statusLine(text);
    };
    // A name the converter does not take: it says what it analyses and stops, silently.
    EXPECT_FALSE(Make_Binary_from_ASCII(QStringLiteral("sun1900geo.eph")));
    // The replacement holds references to locals of this test, so it must not stay installed once
    // the test returns. The check above is an EXPECT, which lets this line run even when it fails.
    ephemtoolscalc::hooks.status = statusLine;
    EXPECT_EQ(pointer, Qt::WaitCursor);
    EXPECT_EQ(kit::text(QStringLiteral("Label1")), QStringLiteral("Analyzing contents of file named sun1900geo.eph"));
    EXPECT_TRUE(ui_.messages().isEmpty());
}

TEST_F(WorkshopWindow, MidpointsOfTextFilesWrapTheArcAndLetTheSunStandForTheEarth)
{
    writeSunAndMars();
    EphemsMidpoint* w = open({ QStringLiteral("sun1900l.eph"), QStringLiteral("mars1900l.eph") });
    ASSERT_NE(w, nullptr);
    // One character of the Sun and two of Mars make "sma", the name the dialog is expected to
    // offer.
    setAbbrevs(w, 1, 2, false, true);
    select(w, w->fil_list_1, { QStringLiteral("sun1900l.eph") });
    select(w, w->fil_list_2, { QStringLiteral("mars1900l.eph") });
    ui_.answerFileDialog(out(QStringLiteral("sma.eph")));
    kit::click(QStringLiteral("cmdMakeMidpointEphems"));
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs()[0].dialog.DialogTitle, QStringLiteral("Specify where to save your ASCII ephemeris files"));
    EXPECT_EQ(ui_.dialogs()[0].dialog.FileName, QStringLiteral("sma"));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(kit::text(QStringLiteral("Label1")), QStringLiteral("Done"));
    EXPECT_EQ(core::Settings.DataDirectory, data_.path() + '/');

    // The longitudes pair as 350 and 10, which meet across zero at 0, and 100 and 280, which are
    // exactly opposite and take the plain mean 190. The declinations give (23.5 - 23.5) / 2 = 0
    // and (10 - 11) / 2 = -0.5. For the Earth, 350 + 180 wraps to 170, and with Mars at 300 the
    // midpoint is 235. Its latitude counts as 0, so 1.5 halves to 0.75.
    const struct {
        const char* file;
        QList<QByteArray> first; // the first lines
    } expected[] = {
        { "sma1900l.eph", { "0.0000", "190.0000", "0.0000", "0.0000" } },
        { "sma1900d.eph", { "0.0000", "-0.5000" } },
        // The Sun's geocentric 350, 100, 0, 10 stand for the Earth at 170, 280, 180, 190.
        { "ema1900h.eph", { "235.0000", "290.0000", "240.0000", "245.0000" } },
        { "ema1900lat.eph", { "0.7500" } },
        { "sma1750l.eph", { "0.0000", "190.0000" } },
        { "sma1750d.eph", { "0.0000", "-0.5000" } },
        { "ema1750h.eph", { "235.0000", "290.0000" } },
        { "ema1750lat.eph", { "0.7500" } },
    };
    for (const auto& e : expected) {
        const QByteArray bytes = readFile(out(QLatin1String(e.file)));
        const qint64 days
            = QByteArray(e.file).contains("1900") ? dayfiles::Series_1900.days : dayfiles::Series_1750.days;
        // The number of line breaks equals the number of days, so a result that is cut short or
        // has a line too many fails even when its first lines are right.
        EXPECT_EQ(bytes.count("\r\n"), days) << e.file;
        EXPECT_TRUE(bytes.endsWith("\r\n")) << e.file;
        const QList<QByteArray> got = lines(bytes);
        // Both limits are needed: a missing file reads as one empty line, and indexing past it
        // would end the whole run instead of failing one check.
        for (qsizetype k = 0; k < e.first.size() && k < got.size(); ++k)
            EXPECT_EQ(got[k], e.first[k] + '\r') << e.file << " line " << k + 1;
    }
    // Two series with four quantities each make 8 files, so nothing else may be left in the
    // folder.
    EXPECT_EQ(QDir(data_.path() + QStringLiteral("/out")).entryList(QDir::Files).size(), 8);

    // Mars first and the Sun second: the Earth marked in characters 2 and 3.
    setAbbrevs(w, 1, 2, false, true);
    // Selecting replaces what was marked before, so no file of the first run stays selected.
    select(w, w->fil_list_1, { QStringLiteral("mars1900l.eph") });
    select(w, w->fil_list_2, { QStringLiteral("sun1900l.eph") });
    ui_.answerFileDialog(out(QStringLiteral("msu.eph")));
    kit::click(QStringLiteral("cmdMakeMidpointEphems"));
    EXPECT_TRUE(QFile::exists(out(QStringLiteral("msu1900l.eph"))));
    // The two characters of the Sun, "su", give way to "ea", so "msu" becomes "mea". In the first
    // run its single "s" became "e".
    EXPECT_TRUE(QFile::exists(out(QStringLiteral("mea1900h.eph"))));
    EXPECT_TRUE(QFile::exists(out(QStringLiteral("mea1750lat.eph"))));

    // A cancelled output dialog writes nothing and says so.
    ui_.cancelDialog();
    kit::click(QStringLiteral("cmdMakeMidpointEphems"));
    EXPECT_EQ(kit::text(QStringLiteral("Label1")), QStringLiteral("Operation aborted by user"));
}

TEST_F(WorkshopWindow, MoonPairsAreGeocentricMissingSetsAndUnequalLengthsAreReported)
{
    writeSunAndMars();
    writeData(QStringLiteral("moon1900l.eph"), cycleFile(dayfiles::Series_1900, { "20.0000" }));
    // The name says 1900 but the length is that of the 1750 series. This mismatch is what the
    // first expected message is about.
    writeData(QStringLiteral("moon1900d.eph"), cycleFile(dayfiles::Series_1750, { "5.0000" })); // shorter
    EphemsMidpoint* w = open({ QStringLiteral("moon1900l.eph"), QStringLiteral("mars1900l.eph") });
    ASSERT_NE(w, nullptr);
    select(w, w->fil_list_1, { QStringLiteral("moon1900l.eph") });
    select(w, w->fil_list_2, { QStringLiteral("mars1900l.eph") });
    // The output takes its name from this answer, so the test doesn't depend on how the
    // abbreviation options are set.
    ui_.answerFileDialog(out(QStringLiteral("moo_mar.eph")));
    kit::click(QStringLiteral("cmdMakeMidpointEphems"));
    // Mars has "h" and "lat" files in both series, yet none of their midpoints may appear for a
    // pair with the Moon.
    EXPECT_EQ(QDir(data_.path() + QStringLiteral("/out")).entryList(QDir::Files),
        QStringList({ "moo_mar1900d.eph", "moo_mar1900l.eph" }));
    const QByteArray d = readFile(out(QStringLiteral("moo_mar1900d.eph")));
    // The midpoints stop where the shorter file ends, and what was computed is kept.
    EXPECT_EQ(d.count("\r\n"), dayfiles::Series_1750.days);
    // The Moon stands at 5, so the first two lines are (5 - 23.5) / 2 = -9.25 and (5 - 11) / 2 =
    // -3.
    EXPECT_TRUE(d.startsWith("-9.2500\r\n-3.0000\r\n"));
    QStringList titles;
    for (const auto& m : ui_.messages())
        titles << m.title;
    // The shorter declination file, then the two missing 1750 steps.
    EXPECT_EQ(titles, QStringList({ "Files of unequal length", "Missing files", "Missing files" }))
        << ui_.messageLog().toStdString();
    EXPECT_TRUE(ui_.messages()[1].prompt.startsWith(QStringLiteral("ERROR - One or both files missing.\r\n\r\n")));
    // The message names both files of the pair in the order they were chosen, whichever of them is
    // missing. Here it is the Moon's, as Mars has its 1750 file.
    EXPECT_TRUE(ui_.messages()[1].prompt.endsWith(
        QStringLiteral("moon1750l.eph or ") + data_.path() + QStringLiteral("/mars1750l.eph")));
}

TEST_F(WorkshopWindow, BatchesFromTextAndBinaryFilesNameEachPair)
{
    writeSunAndMars();
    for (const char* body : { "venus", "ub313" })
        for (const EphemSeries* s : { &Series_1900, &Series_1750 })
            for (const char* q : { "l", "d", "h", "lat" })
                writeData(QLatin1String(body) + QLatin1String(s->year) + QLatin1String(q) + ".eph",
                    cycleFile(*s, { "20.0000" }));
    EphemsMidpoint* w = open({ QStringLiteral("sun1900l.eph"), QStringLiteral("ub3131900l.eph") });
    ASSERT_NE(w, nullptr);
    select(w, w->fil_list_1, { QStringLiteral("sun1900l.eph") });
    select(w, w->fil_list_2,
        { QStringLiteral("mars1900l.eph"), QStringLiteral("venus1900l.eph"), QStringLiteral("ub3131900l.eph") });
    // In a batch the answer gives just the folder. Each pair gets its own automatic name, so
    // "whatever" must not show up in a result.
    ui_.answerFileDialog(out(QStringLiteral("whatever.eph")));
    kit::click(QStringLiteral("cmdBatchProcess"));
    // The three pairs share one question about the folder.
    EXPECT_EQ(ui_.dialogs().size(), 1);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    for (const char* pair : { "sun_mar", "sun_ven", "sun_ub3" }) {
        EXPECT_TRUE(QFile::exists(out(QLatin1String(pair) + "1900l.eph"))) << pair;
        // Dropping the first character and putting "e" before the rest turns "sun_mar" into
        // "eun_mar", the name of the heliocentric and latitude files.
        EXPECT_TRUE(QFile::exists(out("e" + QString::fromLatin1(pair).mid(1) + "1750lat.eph"))) << pair;
    }
    // Three pairs with 8 files each make 24.
    EXPECT_EQ(QDir(data_.path() + QStringLiteral("/out")).entryList(QDir::Files).size(), 24);

    // From binary files: the text files of both bodies go to ASCII_ephems first; a body
    // named with a "1" in it (ub313) keeps its name. The data folder is put back.
    for (const EphemSeries* s : { &Series_1900, &Series_1750 }) {
        // A "geo" file carries declination and longitude, a "helio" file latitude and longitude.
        // Each body has different numbers, so a mix-up between files or fields would show in the
        // results.
        writeData(QStringLiteral("ub313") + s->year + QStringLiteral("geo.eph"), binaryFile(*s, -23.44f, 250.5f));
        writeData(QStringLiteral("ub313") + s->year + QStringLiteral("helio.eph"), binaryFile(*s, 1.25f, 10.0f));
        writeData(QStringLiteral("mars") + s->year + QStringLiteral("geo.eph"), binaryFile(*s, 5.0f, 70.5f));
        writeData(QStringLiteral("mars") + s->year + QStringLiteral("helio.eph"), binaryFile(*s, 0.5f, 30.5f));
    }
    w->optShowProperFilter[2]->click();
    waitFor(w, { QStringLiteral("ub3131900geo.eph"), QStringLiteral("mars1900geo.eph") });
    select(w, w->fil_list_1, { QStringLiteral("ub3131900geo.eph") });
    select(w, w->fil_list_2, { QStringLiteral("mars1900geo.eph") });
    ui_.clear();
    ASSERT_TRUE(QDir(data_.path()).mkpath(QStringLiteral("bin")));
    ui_.answerFileDialog(data_.path() + QStringLiteral("/bin/x.eph"));
    kit::click(QStringLiteral("cmdBatchProcess_from_Binary"));
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(core::Settings.DataDirectory, data_.path() + '/');
    // The angle was stored 100 higher as 76.56, and the text must show it with the 100 taken off
    // again and four decimals.
    EXPECT_EQ(folder_.read(QStringLiteral("ASCII_ephems/ub3131750d.eph")).left(9), QByteArray("-23.4400\r"));
    EXPECT_EQ(folder_.read(QStringLiteral("ASCII_ephems/ub3131900l.eph")).left(10), QByteArray("250.5000\r\n"));
    EXPECT_EQ(folder_.read(QStringLiteral("ASCII_ephems/mars1900lat.eph")).left(8), QByteArray("0.5000\r\n"));
    const QByteArray l = readFile(data_.path() + QStringLiteral("/bin/ub3_mar1900l.eph"));
    EXPECT_EQ(l.count("\r\n"), dayfiles::Series_1900.days);
    // 250.5 and 70.5 lie exactly 180 apart, and the plain mean 321 / 2 = 160.5 is taken, not the
    // point opposite at 340.5.
    EXPECT_TRUE(l.startsWith("160.5000\r\n"));
    // The heliocentric mean is (10 + 30.5) / 2 = 20.25, and the latitude below is (1.25 + 0.5) / 2
    // = 0.875.
    EXPECT_TRUE(readFile(data_.path() + QStringLiteral("/bin/ub3_mar1750h.eph")).startsWith("20.2500\r\n"));
    EXPECT_TRUE(readFile(data_.path() + QStringLiteral("/bin/ub3_mar1750lat.eph")).startsWith("0.8750\r\n"));
}

TEST_F(WorkshopWindow, HarmonicsClampTheirNumberAndMultiplyLongitudesOnly)
{
    writeData(QStringLiteral("jup1900l.eph"), cycleFile(dayfiles::Series_1900, { "250.5000", "100.0000" }));
    writeData(QStringLiteral("jup1900d.eph"), cycleFile(dayfiles::Series_1900, { "-1.2345" }));
    writeData(QStringLiteral("jup1900geo.eph"), binaryFile(dayfiles::Series_1900, 3.0f, 250.5f));
    EphemsMidpoint* w = open({ QStringLiteral("jup1900l.eph") });
    ASSERT_NE(w, nullptr);
    // This filter shows every .eph name, which lets the declination and binary files into the
    // list. Under the starting "*l.eph" just the longitude file would be there.
    w->optShowProperFilter[2]->click();
    waitFor(w, { QStringLiteral("jup1900d.eph"), QStringLiteral("jup1900geo.eph") });
    // The number is held between 1 and 30, and an empty box counts as 1. For 3, 250.5 * 3 = 751.5,
    // less 720, is 31.5, written with a leading zero, and 100 * 3 = 300. For 45 the factor is 30:
    // 7515 - 20 * 360 = 315 and 3000 - 8 * 360 = 120.
    const struct {
        const char* box;
        const char* folder;
        const char* first; // the first two lines of the longitude file
    } cases[] = {
        { "3", "harm03", "031.5000\r\n300.0000\r\n" },
        { "0", "harm01", "250.5000\r\n100.0000\r\n" },
        { "45", "harm30", "315.0000\r\n120.0000\r\n" },
        { "", "harm01", "250.5000\r\n100.0000\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // The text is set directly, not typed, so the clamping is tested at the moment the button
        // is clicked.
        w->txtHarmonicValue->setText(QLatin1String(c.box));
        kit::click(QStringLiteral("cmdHarmonic_from_ASCII"));
        const QString harm = QLatin1String(c.folder) + '/';
        EXPECT_TRUE(folder_.read(harm + "jup1900l.eph").startsWith(c.first));
        // A declination isn't multiplied, so the file has to come through byte for byte.
        EXPECT_EQ(folder_.read(harm + "jup1900d.eph"), readFile(data_.path() + QStringLiteral("/jup1900d.eph")));
        // Checking this once is enough, and it suits the first case best: harm01 is used by two
        // cases, so on its second turn the binary file of the first is already there.
        if (QByteArray(c.box) == "3") { // binary files are left to the other button
            EXPECT_FALSE(folder_.exists(harm + "jup1900geo.eph"));
        }
        kit::click(QStringLiteral("cmdHarmonic_from_binary"));
        const QByteArray bin = folder_.read(harm + "jup1900geo.eph");
        ASSERT_EQ(bin.size(), 8 * dayfiles::Series_1900.days);
        // The first field still reads 3 + 100, so the factor wasn't applied to the angle.
        EXPECT_EQ(singleAt(bin, 0), 103.0f);
        // The expected longitude is read from the first 8 characters of the text result, so
        // "031.5000" becomes 31.5. These values fit a float exactly, which makes a plain
        // comparison sound.
        EXPECT_EQ(singleAt(bin, 4), QByteArray(c.first).left(8).toFloat());
        EXPECT_EQ(kit::text(QStringLiteral("Label1")), QStringLiteral("Done"));
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    // An empty folder has nothing to process.
    w->dirList_Change(data_.path() + QStringLiteral("/out"));
    kit::click(QStringLiteral("cmdHarmonic_from_ASCII"));
    EXPECT_EQ(kit::text(QStringLiteral("Label1")), QStringLiteral("There are no files to process. Start again."));
    EXPECT_EQ(core::Settings.DataDirectory, data_.path() + QStringLiteral("/out/"));
}

TEST_F(WorkshopWindow, MergeAndConversionMenusWriteTheChosenFolder)
{
    writeData(QStringLiteral("mars1750geo.eph"), binaryFile(dayfiles::Series_1750, 1.0f, 10.0f));
    writeData(QStringLiteral("mars1900geo.eph"), binaryFile(dayfiles::Series_1900, 2.0f, 20.0f));
    writeData(QStringLiteral("mars1750helio.eph"), binaryFile(dayfiles::Series_1750, 3.0f, 30.0f)); // no 1900 twin
    writeData(QStringLiteral("mars1900l.eph"), cycleFile(dayfiles::Series_1900, { "20.0000" }));
    writeData(QStringLiteral("mars1900d.eph"), cycleFile(dayfiles::Series_1900, { "-1.5000" }));
    writeData(QStringLiteral("venus1900h.eph"), cycleFile(dayfiles::Series_1900, { "245.2500" }));
    // A line "1.5000" with its CR LF is 8 bytes, so the cut takes off one whole line and leaves no
    // broken one behind.
    writeData(QStringLiteral("venus1900lat.eph"),
        cycleFile(dayfiles::Series_1900, { "1.5000" }).chopped(8)); // one line short
    EphemsMidpoint* w = open({ QStringLiteral("mars1900l.eph") });
    ASSERT_NE(w, nullptr);
    w->optShowProperFilter[2]->click();
    waitFor(w,
        { QStringLiteral("mars1750geo.eph"), QStringLiteral("mars1900geo.eph"), QStringLiteral("mars1750helio.eph"),
            QStringLiteral("venus1900h.eph") });

    // Merge: the 1750 records then the 1900 ones; a missing twin is said and writes nothing;
    // a name without 1750 is left alone.
    select(w, w->fil_list_2,
        { QStringLiteral("mars1750geo.eph"), QStringLiteral("mars1750helio.eph"), QStringLiteral("mars1900geo.eph") });
    // The answer gives the folder. The merged file gets its own name, in which the "1750" of
    // mars1750geo.eph becomes an underscore.
    ui_.answerFileDialog(out(QStringLiteral("auto_name.eph")));
    kit::trigger(QStringLiteral("mnuMerge1750with1900"));
    ASSERT_GE(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs()[0].dialog.DialogTitle, QStringLiteral("Select directory to save binary .eph files into"));
    EXPECT_EQ(ui_.dialogs()[0].dialog.FileName, QStringLiteral("auto_name"));
    EXPECT_EQ(core::Settings.MergedBINARYFileParsedPathName, data_.path() + QStringLiteral("/out"));
    const QByteArray merged = readFile(out(QStringLiteral("mars_geo.eph")));
    // The size is asserted first because the two comparisons below cut the bytes at the end of the
    // 1750 part, 8 bytes for each day.
    ASSERT_EQ(merged.size(), 8 * dayfiles::Series_Total_Days);
    EXPECT_EQ(merged.left(8 * dayfiles::Series_1750.days), readFile(data_.path() + QStringLiteral("/mars1750geo.eph")));
    EXPECT_EQ(merged.mid(8 * dayfiles::Series_1750.days), readFile(data_.path() + QStringLiteral("/mars1900geo.eph")));
    EXPECT_FALSE(QFile::exists(out(QStringLiteral("mars_helio.eph"))));
    // One message in all: the helio file without a twin is reported, while the selected 1900 file
    // is passed over without a word.
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("No such file exists"));
    EXPECT_EQ(QDir(data_.path() + QStringLiteral("/out")).entryList(QDir::Files), QStringList { "mars_geo.eph" });

    // Conversion: a good pair converts, a short partner is refused by name and writes nothing.
    ui_.clear();
    // Just the longitude files are selected. The tool finds the partner itself, "d" for an "l"
    // file and "lat" for an "h" file, and the message below names such a partner.
    select(w, w->fil_list_2, { QStringLiteral("mars1900l.eph"), QStringLiteral("venus1900h.eph") });
    ASSERT_TRUE(QDir(data_.path()).mkpath(QStringLiteral("conv")));
    ui_.answerFileDialog(data_.path() + QStringLiteral("/conv/auto_name.eph"));
    kit::trigger(QStringLiteral("mnuConvertASCIItoBinary"));
    EXPECT_EQ(core::Settings.BINARYFileParsedPathName, data_.path() + QStringLiteral("/conv"));
    // The longitude and declination files of Mars become one "geo" file. The refused Venus pair
    // must leave nothing, not even a partly written file.
    EXPECT_EQ(QDir(data_.path() + QStringLiteral("/conv")).entryList(QDir::Files), QStringList { "mars1900geo.eph" });
    const QByteArray geo = readFile(data_.path() + QStringLiteral("/conv/mars1900geo.eph"));
    ASSERT_EQ(geo.size(), 8 * dayfiles::Series_1900.days);
    // Record 100 begins at byte 800. Its angle is the declination -1.5 plus 100, and its longitude
    // follows four bytes later.
    EXPECT_EQ(singleAt(geo, 8 * 100), 98.5f);
    EXPECT_EQ(singleAt(geo, 8 * 100 + 4), 20.0f);
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Critical error"));
    EXPECT_EQ(ui_.messages()[0].prompt,
        QStringLiteral("There is a problem with your ") + data_.path()
            + QStringLiteral("/venus1900lat.eph ephemeris file - it is not the proper length."));
    EXPECT_EQ(Workshop.Series_1900_Flag, 1);
    EXPECT_EQ(kit::text(QStringLiteral("Label1")), QStringLiteral("Done"));

    // A cancelled folder dialog does nothing.
    ui_.clear();
    // The same files are still selected, including the bad pair, so the lack of messages shows
    // that the cancel came before the files were looked at.
    ui_.cancelDialog();
    kit::trigger(QStringLiteral("mnuConvertASCIItoBinary"));
    EXPECT_TRUE(ui_.messages().isEmpty());
}

// The loops over many files (harmonics, conversion, merge) make what they can and list
// every file they could not use in one box at their end, in the words each problem has
// alone: over 17 text day files, 16 of them damaged, there used to be a box per file. An
// empty input is one of the listed problems and writes nothing.
TEST_F(WorkshopWindow, LoopsOverBadFilesListThemInOneBoxAtTheEnd)
{
    writeData(QStringLiteral("jup1900l.eph"), cycleFile(dayfiles::Series_1900, { "250.5000" }));
    QStringList damaged;
    for (int k = 1; k <= 15; ++k) {
        // The number is padded to two digits, which gives b01_1900l.eph to b15_1900l.eph.
        const QString name = QStringLiteral("b%1_1900l.eph").arg(k, 2, 10, QLatin1Char('0'));
        writeData(name, "12.5\r\nnot a number\r\n");
        damaged << name;
    }
    writeData(QStringLiteral("empty1900l.eph"), QByteArray());
    writeData(QStringLiteral("jup1900geo.eph"), binaryFile(dayfiles::Series_1900, 3.0f, 250.5f));
    writeData(QStringLiteral("nil1900geo.eph"), QByteArray());
    EphemsMidpoint* w
        = open(damaged + QStringList { QStringLiteral("jup1900l.eph"), QStringLiteral("empty1900l.eph") });
    ASSERT_NE(w, nullptr);
    w->optShowProperFilter[2]->click();
    waitFor(w, { QStringLiteral("jup1900geo.eph"), QStringLiteral("nil1900geo.eph") });
    const QString data = data_.path() + '/';
    // Builds the exact sentence expected for one bad file, with its full path and the reason. The
    // box holds one such sentence a line.
    const auto problem = [&](const QString& name, const char* why) {
        return QStringLiteral("There is a problem with your ") + data + name + QStringLiteral(" ephemeris file - ")
            + QLatin1String(why) + QStringLiteral(". It was not used.");
    };

    w->txtHarmonicValue->setText(QStringLiteral("2"));
    kit::click(QStringLiteral("cmdHarmonic_from_ASCII"));
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    QStringList expected;
    for (const QString& name : damaged)
        expected << problem(name, "line 2 is not a number");
    expected << problem(QStringLiteral("empty1900l.eph"), "it holds no values");
    // The order in which the files are reported isn't part of the test, so both lists are sorted
    // first. Comparing them whole also catches a line too many, such as one about the good file.
    std::sort(expected.begin(), expected.end());
    QStringList listed = ui_.messages()[0].prompt.split(QStringLiteral("\r\n"));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Critical error"));
    EXPECT_EQ(platform::msgBoxIcon(ui_.messages()[0].style), platform::vbCritical);
    // The good file is processed although bad ones surround it: 250.5 * 2 = 501, less 360, is 141.
    EXPECT_TRUE(folder_.read(QStringLiteral("harm02/jup1900l.eph")).startsWith("141.0000\r\n"));
    EXPECT_FALSE(folder_.exists(QStringLiteral("harm02/empty1900l.eph")));
    EXPECT_FALSE(folder_.exists(QStringLiteral("harm02/b01_1900l.eph")));
    EXPECT_EQ(kit::text(QStringLiteral("Label1")), QStringLiteral("Done"));

    ui_.clear();
    // The binary button works through the same folder but reports just the binary file without
    // records. The damaged text files must not be listed a second time.
    kit::click(QStringLiteral("cmdHarmonic_from_binary"));
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].prompt, problem(QStringLiteral("nil1900geo.eph"), "it holds no values"));
    EXPECT_EQ(folder_.read(QStringLiteral("harm02/jup1900geo.eph")).size(), 8 * dayfiles::Series_1900.days);
    EXPECT_FALSE(folder_.exists(QStringLiteral("harm02/nil1900geo.eph")));

    // Conversion of the damaged longitudes (no declination files) and merge of files without
    // their 1900 twin or without records: one box each, what could be made is made.
    ui_.clear();
    select(w, w->fil_list_2, damaged.mid(0, 5));
    ASSERT_TRUE(QDir(data_.path()).mkpath(QStringLiteral("conv")));
    ui_.answerFileDialog(data_.path() + QStringLiteral("/conv/auto_name.eph"));
    kit::trigger(QStringLiteral("mnuConvertASCIItoBinary"));
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    // These files are damaged and have no declination partner either, so the check asks for each
    // path and leaves the stated reason open.
    for (const QString& name : damaged.mid(0, 5))
        EXPECT_TRUE(ui_.messages()[0].prompt.contains(data + name)) << name.toStdString();
    EXPECT_TRUE(QDir(data_.path() + QStringLiteral("/conv")).entryList(QDir::Files).isEmpty());

    writeData(QStringLiteral("mars1750geo.eph"), binaryFile(dayfiles::Series_1750, 1.0f, 10.0f));
    writeData(QStringLiteral("mars1750helio.eph"), binaryFile(dayfiles::Series_1750, 1.0f, 10.0f));
    writeData(QStringLiteral("pluto1750geo.eph"), QByteArray());
    writeData(QStringLiteral("pluto1900geo.eph"), binaryFile(dayfiles::Series_1900, 2.0f, 20.0f));
    writeData(QStringLiteral("venus1750geo.eph"), binaryFile(dayfiles::Series_1750, 1.0f, 10.0f));
    writeData(QStringLiteral("venus1900geo.eph"), binaryFile(dayfiles::Series_1900, 2.0f, 20.0f));
    waitFor(w, { QStringLiteral("pluto1750geo.eph"), QStringLiteral("venus1900geo.eph") });
    ui_.clear();
    // Four files cover three outcomes. Both Mars files lack a 1900 twin, Pluto's 1750 file is
    // empty although its twin is good, and Venus has a complete pair.
    select(w, w->fil_list_2,
        { QStringLiteral("mars1750geo.eph"), QStringLiteral("mars1750helio.eph"), QStringLiteral("pluto1750geo.eph"),
            QStringLiteral("venus1750geo.eph") });
    ui_.answerFileDialog(out(QStringLiteral("auto_name.eph")));
    kit::trigger(QStringLiteral("mnuMerge1750with1900"));
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    const QString merged = ui_.messages()[0].prompt;
    EXPECT_TRUE(merged.contains(QStringLiteral("mars1900geo.eph does not exist, so mars_geo.eph was not written.")));
    EXPECT_TRUE(merged.contains(QStringLiteral("mars1900helio.eph does not exist")));
    EXPECT_TRUE(merged.contains(problem(QStringLiteral("pluto1750geo.eph"), "it holds no values")));
    EXPECT_EQ(platform::msgBoxIcon(ui_.messages()[0].style), platform::vbCritical);
    // Venus comes last in the selection and is still merged. Pluto gets no file, not even one made
    // of its 1900 records alone.
    EXPECT_EQ(QDir(data_.path() + QStringLiteral("/out")).entryList(QDir::Files), QStringList { "venus_geo.eph" });
}

TEST_F(WorkshopWindow, TextsFit)
{
    EphemsMidpoint* w = open();
    ASSERT_NE(w, nullptr);
    // Pending events are handled first, so the controls have their final sizes when the texts are
    // measured.
    kit::processEvents();
    // The result is a list of the clipped texts, so a failure prints which ones don't fit.
    EXPECT_EQ(kit::clippedTexts(w), QStringList());
}

using WorkshopWindowPictures = kit::PictureTest<WorkshopWindow>;

TEST_F(WorkshopWindowPictures, OnRequest)
{
    ASSERT_NE(open(), nullptr);
    // Without this the picture could be taken before the window has been laid out and drawn.
    kit::processEvents();
    EXPECT_TRUE(
        kit::grab(QStringLiteral("EphemsMidpoint"), kit::pictureFolder() + QStringLiteral("/EphemsMidpoint.png")));
}
