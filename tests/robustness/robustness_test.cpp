// Malformed input to every reader of a file the user can pick or that sits in the program
// folder: each reader gets the same table of bad contents (empty, cut short, seeded binary
// garbage, a very long line, NUL bytes, bytes beyond Latin-1, numbers beyond 16 bits,
// unbalanced quotes, a folder in place of the file, and for the readers of large picked
// files a sound file repeated past their size limit). Nothing may throw or crash, the
// messages due are shown, and no other file changes.
#include "aspectarian/AspectarianState.h"
#include "aspectarian/VeskAspectarian.h"
#include "aspectarian/frmMerger.h"
#include "aspectarian/frmPivot.h"
#include "aspectarian/frmSetAspectValues.h"
#include "aspectariancalc/AspectValues.h"
#include "aspectariancalc/AspectarianFiles.h"
#include "aspectariancalc/PivotFiles.h"
#include "chartdata/ChartFile.h"
#include "chartdata/InputD.h"
#include "chartfiles/ChartFilesState.h"
#include "chartfiles/ExtraBodies.h"
#include "chartfiles/GroupFiles.h"
#include "core/AppState.h"
#include "core/ConfigFiles.h"
#include "core/OptionsFile.h"
#include "core/SettingsFile.h"
#include "database/NameSearch.h"
#include "dayfiles/DayFiles.h"
#include "engine/EphemerisAccess.h"
#include "ephemtools/frmBatch.h"
#include "ephemtools/frmDisplay.h"
#include "ephemtools/mult_InputD.h"
#include "ephemtoolscalc/EphemToolsCalcState.h"
#include "ephemtoolscalc/WorkshopRoutines.h"
#include "ephemtoolscalc/WorkshopTools.h"
#include "forms/Forms.h"
#include "forms/ProgressWindows.h"
#include "interp/HelpWindows.h"
#include "interp/frmReadFiles.h"
#include "interp/frmResearchNotes.h"
#include "interpstore/InterpFiles.h"
#include "interpstore/NotesFile.h"
#include "interpstore/StoreState.h"
#include "interpstore/StringMap.h"
#include "interpstore/SymbolFiles.h"
#include "interpstore/Symbolism.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "synch/PlanetPriorities_Opt.h"
#include "synch/Syn_Opt.h"
#include "synch/SynchState.h"
#include "tests/engine/EngineDaysFixture.h"
#include "tests/kit/Kit.h"
#include "tests/kit/SpecialFiles.h"
#include "unions/StarScope_routines.h"
#include "unionscalc/FixedStars.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <cmath>
#include <functional>
#include <optional>
#include <random>

namespace {

struct BadInput {
    QString name;
    QByteArray bytes;
    bool folder = false; // a folder stands where the file is expected
};

// Every digit run replaced by a number far beyond 16 (and 32) bits.
QByteArray overflowNumbers(const QByteArray& sound)
{
    QByteArray out;
    bool inDigits = false;
    for (char c : sound) {
        const bool digit = c >= '0' && c <= '9';
        if (digit && !inDigits)
            out += "-99999999999999999999";
        else if (!digit)
            out += c;
        inDigits = digit;
    }
    return out + "\r\n32768\r\n-32769\r\n1E+300\r\n";
}

// The table of bad contents, built from a sound example of the file; with a size limit,
// also the sound file repeated until it is one byte past the limit ("oversized").
QList<BadInput> badInputs(const QByteArray& sound, qint64 limit = 0)
{
    QList<BadInput> cases;
    cases.append({ "empty", QByteArray() });
    cases.append({ "truncated", sound.left(sound.size() / 2 + 1) });
    cases.append({ "truncated-no-line-end", sound.left(sound.size() - 1).replace("\r\n", " ") });
    std::mt19937 random(20261214u);
    for (int size : { 7, 300, 4096 }) {
        QByteArray garbage(size, '\0');
        for (char& c : garbage)
            c = char(random() & 0xFF);
        cases.append({ QStringLiteral("garbage-%1").arg(size), garbage });
    }
    cases.append({ "long-line", QByteArray(300000, 'x') + "=1\r\n" + sound });
    cases.append({ "long-number", QByteArray(100000, '9') + "\r\n" + sound });
    QByteArray nul = sound;
    for (qsizetype i = nul.size(); i >= 0; i -= 5)
        nul.insert(i, '\0');
    cases.append({ "nul-bytes", nul });
    cases.append({ "non-latin1", QByteArray("\xEF\xBB\xBF\xE2\x82\xAC\xF0\x9F\x98\x80=\xC3\xA9\xFF\xFE\r\n") + sound });
    cases.append({ "out-of-16-bit", overflowNumbers(sound) });
    cases.append({ "unbalanced-quotes", QByteArray("\"") + sound + "\"a,\"b\r\n\"" });
    cases.append({ "lone-cr", QByteArray(sound).replace('\n', '\r') });
    cases.append({ "folder", QByteArray(), true });
    if (limit > 0) {
        QByteArray big = sound.repeated(limit / sound.size() + 1);
        big.truncate(limit);
        cases.append({ "oversized", big + sound.left(1) });
    }
    return cases;
}

bool oversized(const BadInput& input)
{
    return input.name == QLatin1String("oversized");
}

// The one message that refuses a file past its limit, naming the file and the limit.
void expectRefusedAsTooLarge(const kit::UiScript& ui, const QString& path, const QString& limit)
{
    ASSERT_EQ(ui.messages().size(), 1) << ui.messageLog().toStdString();
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("File too large"));
    EXPECT_TRUE(ui.messages()[0].prompt.contains(path)) << ui.messages()[0].prompt.toStdString();
    EXPECT_TRUE(ui.messages()[0].prompt.contains(QStringLiteral("read up to ") + limit))
        << ui.messages()[0].prompt.toStdString();
}

// Every file under a folder with its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The linked ephemeris files by their target: a file written in place of the link
        // still shows as changed, and the large files are not read twice per case.
        if (const QFileInfo info(path); info.isSymLink()) {
            files.insert(path, "link:" + info.symLinkTarget().toUtf8());
            continue;
        }
        QFile f(path);
        files.insert(path, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// Puts a bad input at path (a folder, or a file with its bytes).
void place(const QString& path, const BadInput& input)
{
    QFile::remove(path);
    QDir(path).removeRecursively();
    if (input.folder) {
        ASSERT_TRUE(QDir().mkpath(path));
        ASSERT_TRUE(QFile::exists(path + QStringLiteral("/../")));
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(input.bytes);
}

// Files other than `except` (and its folder contents) that differ between two snapshots.
QStringList changedOthers(
    const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after, const QString& except)
{
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!it.key().startsWith(except) && after.value(it.key(), "<gone>") != it.value())
            changed << it.key();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!it.key().startsWith(except) && !before.contains(it.key()))
            changed << it.key() + QStringLiteral(" (new)");
    return changed;
}

struct Reader {
    const char* file;
    QByteArray sound;
    std::function<void()> read;
};

// The program folder's own files: configuration, settings and group files.
class ProgramFolderReaders : public ::testing::Test {
protected:
    void SetUp() override { platform::setProgramFolder(folder_.path()); }
    void TearDown() override
    {
        platform::setProgramFolder(QString());
        core::Config = config_;
        core::Tables = tables_;
        core::Printout = printout_;
        core::Messages = messages_;
        core::Settings = settings_;
        core::Options = options_;
        core::Run = run_;
        chartfiles::Groups = groups_;
        chartfiles::ExtraBodies = extra_;
    }
    kit::ProgramFolder folder_ { kit::ProgramFolder::Empty };
    kit::UiScript ui_;

private:
    core::GlobalDefaults config_ = core::Config;
    core::PointTables tables_ = core::Tables;
    core::PrintoutInfo printout_ = core::Printout;
    core::MessageList messages_ = core::Messages;
    core::SettingsValues settings_ = core::Settings;
    core::OptionsState options_ = core::Options;
    core::RunFlags run_ = core::Run;
    chartfiles::PlanetGroupState groups_ = chartfiles::Groups;
    chartfiles::ExtraBodyState extra_ = chartfiles::ExtraBodies;
};

// A small interpretation data file in the indexed form, with one scrambled text.
QByteArray soundInterpretationFile(const QString& folder)
{
    const QString path = folder + QStringLiteral("/sound_interp.dat");
    {
        interpstore::StringMap map;
        map.SetAt(QStringLiteral("Tsun000sun"), QStringLiteral("[SUN CONJUNCT YOUR SUN]\r\nA text = 1\r\n( )"));
        map.SetAt(QStringLiteral("Tmoo090sun"), QStringLiteral("[MOON SQUARE YOUR SUN]\r\nAnother = 2\r\n( )"));
        map.setFileName(path);
        map.setIndexed(true);
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    f.remove();
    return bytes;
}

// An interpretation lookup as a grid click makes it: open, look up, close.
void lookUpInterpretation(const QString& relative)
{
    interpstore::Open_Interp_File(platform::programFile(relative));
    (void)interpstore::InterpStore.Interp_Maps[0]->Interpretation_Decrypt(QStringLiteral("Tsun000sun"), 0);
    (void)interpstore::InterpStore.Interp_Maps[0]->Interpretation_Decrypt_RTF(QStringLiteral("Tmoo090sun"), 0);
    interpstore::Close_Interp_File();
    interpstore::InterpStore = {};
}

// The StarScope's star files read and every star placed over five centuries: whatever the
// files hold, the places are finite.
void readStars()
{
    for (const unionscalc::FixedStar& star : unionscalc::Read_Fixed_Stars())
        for (const double days : { -80000.0, 0.0, 36525.0, 80000.0 }) {
            double longitude = 0, declination = 0;
            unionscalc::Star_Place(star, days, longitude, declination);
            EXPECT_TRUE(std::isfinite(longitude) && std::isfinite(declination)) << star.Name.toStdString();
        }
}

// A help viewer opened on its default file of the program folder, then closed.
template <class W> void openAndUnload()
{
    interp::TextFiles = {};
    forms::openForm<W>();
    forms::unloadForm<W>();
    interp::TextFiles = {};
}

TEST_F(ProgramFolderReaders, BadFilesNeitherThrowNorTouchOtherFiles)
{
    core::setSettingsDefaults();
    const QByteArray settings = core::settingsFileBytes();
    const QByteArray interpretations = soundInterpretationFile(folder_.path());
    const QList<Reader> readers {
        { core::Settings_File_Name, settings, [] { core::Read_INI_File(); } },
        { core::Options_File_Name, "-73.98\r\n40.76\r\n5\r\n1\r\n0\r\n", [] { core::Read_Options_File(); } },
        { core::Arrays_File_Name, "Num_Aspects=60\r\nnum_synchs_syms_allowed_in_array=500\r\n",
            [] { core::Read_Arrays_File(); } },
        { core::Date_Style_File_Name, "American\r\n", [] { (void)core::Read_Date_Style_File(); } },
        { core::Printout_Info_File_Name, "Name\r\nStreet\r\nTown\r\nmore text\r\n",
            [] { core::Read_Printout_Info_File(); } },
        { core::Error_Message_File_Name, "*Heading*\r\nFirst message\r\n*=?\r\nSecond\r\n",
            [] { core::Read_Error_Message_File(); } },
        { "group1.sel", "sun-n\r\nmoon-t\r\n\"pluto\r\n", [] { chartfiles::Read_Select_Group_File(); } },
        { "group1.cru", "sun-n\r\nmoon-t\r\n", [] { chartfiles::Read_Crucial_Group_File(); } },
        { "group1.syn", "sun-n\r\nmoon-t\r\n", [] { chartfiles::Read_Synch_Group_File(); } },
        { "GeneralUse.ord", "n. sun=1\r\nt. moon=2\r\n", [] { chartfiles::Read_Priorities_File(); } },
        { "symbolism.txt", "[sun]\r\nThe self.\r\n[moon]\r\nFeelings.\r\n[]\r\n",
            [] { interpstore::Read_Symbolism_File(); } },
        { "symbols1.txt", "[sun]\r\nYour will.\r\n[moon]\r\nYour feelings.\r\n",
            [] {
                std::int16_t table = 5;
                interpstore::Read_Symbols_Files(table);
            } },
        { "help.txt", "Help\r\nA line \xe9\r\n", [] { openAndUnload<frmHelpFiles>(); } },
        { "HelpMidpoint.txt", "Midpoints\r\n", [] { openAndUnload<frmHelpMidpointFiles>(); } },
        { "interps/coded_interp41.dat", interpretations,
            [] { lookUpInterpretation(QStringLiteral("interps/coded_interp41.dat")); } },
        // The StarScope's star list and one star's two value files.
        { "FixedStars/fixed star list.txt", "Tst r Test\r\nAbc a Other Star\r\n", [] { readStars(); } },
        { "FixedStars/Testl.eph", "359.5\r\n0.9\r\n", [] { readStars(); } },
        { "FixedStars/Testd.eph", "-12.25\r\n-12.5\r\n", [] { readStars(); } },
    };
    // Files that must survive every reader: a chart and a settings-like neighbour.
    folder_.write("charts/keep.opt", "\"Keep\" 1960 5 17 15 30 0 5 1 0\r\n");
    for (const Reader& reader : readers)
        folder_.write(reader.file, reader.sound);

    for (const Reader& reader : readers) {
        const QString path = folder_.file(reader.file);
        for (const BadInput& input : badInputs(reader.sound)) {
            SCOPED_TRACE(QStringLiteral("%1 with %2").arg(reader.file, input.name).toStdString());
            place(path, input);
            const auto before = snapshot(folder_.path());
            core::Tables = {};
            chartfiles::Groups = {};
            core::setSettingsDefaults();
            EXPECT_NO_THROW(reader.read());
            const auto after = snapshot(folder_.path());
            EXPECT_EQ(changedOthers(before, after, path), QStringList());
            // The reader never rewrites a file it found, whatever it holds.
            if (!input.folder)
                EXPECT_EQ(after.value(path), input.bytes);
            else
                EXPECT_TRUE(QFileInfo(path).isDir());
            // Values read stay within what the rest of the program can use.
            EXPECT_GE(core::Config.Num_Aspects, 0);
            EXPECT_GE(core::Config.num_synchs_syms_allowed_in_array, 0);
            EXPECT_EQ(core::Settings.Geo_Opts.size(), 2 * core::Num_Points);
        }
        // Restore the sound file for the next reader's neighbours.
        place(path, { "sound", reader.sound });
    }
    // The settings file is written whole or not at all: a folder in its place is reported
    // as a failure and nothing else changes.
    place(folder_.file(core::Settings_File_Name), { "folder", {}, true });
    core::setSettingsDefaults();
    EXPECT_FALSE(core::Write_INI_File());
    EXPECT_TRUE(QFileInfo(folder_.file(core::Settings_File_Name)).isDir());
}

// A sound chart file of seven lines.
QByteArray soundChartFile()
{
    return "\"Jones\"       1960          5             17            15            30      "
           "       0            5              1             0 \r\n"
           "\"New York\"    73.98334      40.76667       0             0 \r\n"
           " 99            99            3             1             1             1     "
           "       False\r\n"
           " 0             0             0             1             0 \r\n"
           "\"Smith\"       2024          3             5             9             7       "
           "       0            -1\r\n"
           "\"Paris\"       -2.5          -33.5\r\n"
           " 0             1 \r\n";
}

// A chart file, a .unv selection and a CSV list picked by the user in the running program.
class PickedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_.emplace(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        ui_.clear();
        input_ = chartdata::loadedInputD();
        ASSERT_NE(input_, nullptr);
    }
    void TearDown() override { program_.reset(); }

    QStringList inputFields() const
    {
        QStringList fields;
        for (auto* t : input_->findChildren<platform::ui::TextBox*>())
            fields << t->objectName() + u'=' + t->text();
        fields.sort();
        return fields;
    }

    // The chart-file load said the file could not be read whole.
    bool saidNotLoaded() const
    {
        for (const auto& m : ui_.messages())
            if (m.title == QLatin1String("Chart file not loaded"))
                return true;
        return false;
    }

    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    std::optional<kit::Program> program_;
    chartdata::InputD* input_ = nullptr;
};

TEST_F(PickedFiles, BadChartFilesAreRefusedWithAMessageAndLeaveTheFields)
{
    const QByteArray sound = soundChartFile();
    const QString path = folder_.file(QStringLiteral("charts/bad.opt"));
    const QString settingsPath = folder_.file(core::Settings_File_Name);
    const bool hadSettings = QFile::exists(settingsPath);
    QStringList refused;
    for (const BadInput& input : badInputs(sound, chartfiles::Max_Chart_File_Bytes)) {
        for (const char* command : { "mnuFileLoadNewData", "mnuFile_LoadNatalDataOnly", "cmdLoadAsTransit" }) {
            SCOPED_TRACE(QStringLiteral("%1 with %2").arg(QLatin1String(command), input.name).toStdString());
            place(path, input);
            const auto before = snapshot(folder_.path());
            const QStringList fields = inputFields();
            const QString inUse = core::Settings.OutputNameFileOPT;
            ui_.clear();
            ui_.answerFileDialog(path);
            if (QLatin1String(command).startsWith(QLatin1String("cmd"))) {
                EXPECT_NO_THROW(kit::click(QLatin1String(command)));
            } else {
                EXPECT_NO_THROW(kit::trigger(QLatin1String(command)));
            }
            EXPECT_EQ(changedOthers(before, snapshot(folder_.path()), path), QStringList());
            // A file past the limit is refused unread: no field changes, the chart file
            // remembered stays the one before.
            if (oversized(input)) {
                expectRefusedAsTooLarge(ui_, path, QStringLiteral("1 MB"));
                EXPECT_EQ(inputFields().join(u'|'), fields.join(u'|'));
                EXPECT_EQ(core::Settings.OutputNameFileOPT, inUse);
            }
            if (saidNotLoaded()) {
                // A file that could not be read whole changes no field and says so.
                EXPECT_EQ(inputFields().join(u'|'), fields.join(u'|'));
                EXPECT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
                refused << input.name + u':' + QLatin1String(command);
            }
        }
    }
    EXPECT_EQ(QFile::exists(settingsPath), hadSettings);
    // The contents that cannot be a chart file were refused by every command (the transit
    // load reads only the first two lines, which the cut-short file still holds).
    for (const char* expected :
        { "empty:mnuFileLoadNewData", "empty:mnuFile_LoadNatalDataOnly", "empty:cmdLoadAsTransit",
            "truncated:mnuFileLoadNewData", "truncated:mnuFile_LoadNatalDataOnly", "garbage-7:mnuFileLoadNewData",
            "garbage-7:mnuFile_LoadNatalDataOnly", "garbage-7:cmdLoadAsTransit", "out-of-16-bit:mnuFileLoadNewData",
            "out-of-16-bit:mnuFile_LoadNatalDataOnly", "out-of-16-bit:cmdLoadAsTransit" })
        EXPECT_TRUE(refused.contains(QLatin1String(expected))) << expected << ": " << refused.join(u' ').toStdString();
}

TEST_F(PickedFiles, BadChartFilesIntoThePredictiveWindowsAndTheirCalculations)
{
    const QByteArray sound = soundChartFile();
    const QString path = folder_.file(QStringLiteral("charts/predictive.opt"));
    const struct {
        const char* menu;
        const char* window;
        const char* calculations[2];
    } windows[] = {
        { "mnuAdvancedVeskProgressions", "ProgressForm",
            { "cmdXferProgressedDataToNatal", "cmdXferProgressedDataToTransit" } },
        { "mnuWesternSolarReturns", "ReturnsForm", { "cmdXferReturnDataToNatal", "cmdXferReturnDataToTransit" } },
        { "mnuWesternSolarArcProgressions", "SolarArcForm", { "cmdXferSolarArcDataToTransit", "cmdXferNatalData" } },
    };
    for (const auto& w : windows) {
        kit::trigger(QLatin1String(w.menu));
        QWidget* window = kit::findWidget(QLatin1String(w.window));
        ASSERT_NE(window, nullptr);
        for (const BadInput& input : badInputs(sound, chartfiles::Max_Chart_File_Bytes)) {
            SCOPED_TRACE(QStringLiteral("%1 with %2").arg(QLatin1String(w.window), input.name).toStdString());
            QStringList fields;
            for (auto* t : window->findChildren<platform::ui::TextBox*>())
                fields << t->objectName() + u'=' + t->text();
            place(path, input);
            ui_.clear();
            ui_.answerFileDialog(path);
            EXPECT_NO_THROW(kit::trigger(QStringLiteral("mnuLoad")));
            if (oversized(input))
                expectRefusedAsTooLarge(ui_, path, QStringLiteral("1 MB"));
            if (saidNotLoaded() || oversized(input)) {
                QStringList after;
                for (auto* t : window->findChildren<platform::ui::TextBox*>())
                    after << t->objectName() + u'=' + t->text();
                EXPECT_EQ(after, fields);
            }
            // Whatever was read, the calculations end with a result or a message.
            for (const char* command : w.calculations)
                EXPECT_NO_THROW(kit::click(QLatin1String(command)));
            ui_.clear();
        }
        window->close();
    }
}

TEST_F(PickedFiles, BadSelectionFilesAndCsvListsAreSurvived)
{
    // The .unv selection of the extra-body window.
    kit::trigger(QStringLiteral("mnuSelectUniversal"));
    ASSERT_NE(kit::findWidget(QStringLiteral("cmdLoadFile")), nullptr);
    const QString unv = folder_.file(QStringLiteral("bad.unv"));
    auto* selected = static_cast<platform::ui::ListBox*>(kit::findWidget(QStringLiteral("lstSelectedUniversals")));
    ASSERT_NE(selected, nullptr);
    for (const BadInput& input : badInputs("[eros\r\n]sedna\r\n", chartfiles::Max_Selection_File_Bytes)) {
        SCOPED_TRACE(QStringLiteral("unv with %1").arg(input.name).toStdString());
        place(unv, input);
        const auto before = snapshot(folder_.path());
        selected->Clear();
        selected->AddItem(QStringLiteral("kept"));
        ui_.clear();
        ui_.answerFileDialog(unv);
        EXPECT_NO_THROW(kit::click(QStringLiteral("cmdLoadFile")));
        EXPECT_EQ(changedOthers(before, snapshot(folder_.path()), unv), QStringList());
        // A file past the limit is refused unread; the list keeps what it held.
        if (oversized(input)) {
            expectRefusedAsTooLarge(ui_, unv, QStringLiteral("1 MB"));
            EXPECT_EQ(selected->ListCount(), 1);
        }
        // Entries that name no body file are named in a message.
        if (input.name.startsWith(QLatin1String("garbage")) || input.name == QLatin1String("non-latin1")) {
            EXPECT_FALSE(ui_.messages().isEmpty()) << input.name.toStdString();
        }
    }

    // A blue-planet selection (.blu) of the point-selection window.
    kit::trigger(QStringLiteral("mnuSelectBluePlanets"));
    QWidget* blue = kit::findWidget(QStringLiteral("Blue_Opt"));
    ASSERT_NE(blue, nullptr);
    auto* load = blue->findChild<QPushButton*>(QStringLiteral("cmdLoad"));
    ASSERT_NE(load, nullptr);
    const QString blu = folder_.file(QStringLiteral("blue/bad.blu"));
    for (const BadInput& input : badInputs("mars-n\r\nmars-t\r\nsun-n\r\n")) {
        SCOPED_TRACE(QStringLiteral("blu with %1").arg(input.name).toStdString());
        place(blu, input);
        const auto before = snapshot(folder_.path());
        ui_.clear();
        ui_.answerFileDialog(blu);
        EXPECT_NO_THROW(load->click());
        EXPECT_EQ(ui_.dialogs().size(), 1);
        EXPECT_EQ(changedOthers(before, snapshot(folder_.path()), blu), QStringList());
        EXPECT_EQ(core::Settings.Blue_Opts.size(), 2 * core::Num_Points);
    }
    blue->close();

    // The CSV list of the import window: records it cannot use are named, the rest written
    // into the chosen folder only.
    kit::trigger(QStringLiteral("mnuConvert3FieldsCSV_to_OPT"));
    ASSERT_NE(kit::findWidget(QStringLiteral("cmdConvert")), nullptr);
    const QString csv = folder_.file(QStringLiteral("list.csv"));
    QDir(folder_.path()).mkpath(QStringLiteral("out"));
    for (const BadInput& input : badInputs("Ann Lee,3/4/1960,Boston\r\nBob Roy,5/6/1970,Denver\r\n")) {
        SCOPED_TRACE(QStringLiteral("csv with %1").arg(input.name).toStdString());
        place(csv, input);
        const auto before = snapshot(folder_.path());
        ui_.clear();
        ui_.answerFileDialog(csv);
        ui_.answerFileDialog(folder_.file(QStringLiteral("out/any.opt")));
        EXPECT_NO_THROW(kit::click(QStringLiteral("cmdConvert")));
        EXPECT_EQ(changedOthers(before, snapshot(folder_.path()), folder_.file(QStringLiteral("out/"))), QStringList());
        QDir(folder_.file(QStringLiteral("out"))).removeRecursively();
        QDir(folder_.path()).mkpath(QStringLiteral("out"));
    }
}

TEST_F(PickedFiles, BadDatabaseFilesShowWhatTheyHoldAndStayUnchanged)
{
    // A sound record: a name, a birth date, a zone and a numeric entry.
    QByteArray record(9349, '\0');
    record.replace(16, 8, "Ann Lee ");
    const double birth = 18336;
    record.replace(297, 8, QByteArray(reinterpret_cast<const char*>(&birth), 8));
    record.replace(7999, 4, "12.5");
    const QByteArray sound = record + record;
    const QString path = folder_.file(QStringLiteral("DatabaseFiles/bad.apd"));
    // The record windows stay open; each file opened fills all of them.
    place(path, { "sound", sound });
    ui_.answerFileDialog(path);
    kit::trigger(QStringLiteral("mnuViewPersonalInfo"));
    for (const char* button : { "cmdGotoBirthData", "cmdGotoNumericHistoricalData", "cmdGotoEmailChange",
             "cmdGotoAddressChange", "cmdGotoPhoneChange", "cmdGotoNameChange" })
        kit::click(QLatin1String(button));
    ASSERT_EQ(kit::text(QStringLiteral("txtPrimaryName")), QStringLiteral("Ann Lee"));
    for (const BadInput& input : badInputs(sound)) {
        SCOPED_TRACE(QStringLiteral("apd with %1").arg(input.name).toStdString());
        place(path, input);
        // The database commands write only beside their databases (the folder snapshot
        // leaves out the large ephemeris files).
        const QString databases = folder_.file(QStringLiteral("DatabaseFiles"));
        const auto before = snapshot(databases);
        ui_.clear();
        ui_.answerFileDialog(path);
        EXPECT_NO_THROW(kit::trigger(QStringLiteral("mnuFileOpenDB")));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NO_THROW(kit::click(QStringLiteral("cmdPreviousNext")));
        }
        // The name search and the name list read each record's name: at most one hit and
        // exactly one line a record.
        const std::int32_t records = recordfiles::Current.Database_Record_Count;
        kit::trigger(QStringLiteral("mnuSearch"));
        auto* search = forms::loadedForm<database::frmSearch>();
        ASSERT_NE(search, nullptr);
        search->txtSearchTerm->setText(QStringLiteral("ann"));
        search->cmdSearch->click();
        EXPECT_LE(search->hitCount(), records);
        kit::click(QStringLiteral("chkDisplayAllAlphabetically"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto* names = forms::loadedForm<database::Names>();
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(names->NamesOnFile->ListCount(), records);
        kit::click(QStringLiteral("chkDisplayAllAlphabetically"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Opening and showing never writes: the file and every other file stay as they were.
        EXPECT_EQ(snapshot(databases), before);
        // A folder in place of the file cannot be opened and says so.
        if (input.folder) {
            EXPECT_FALSE(ui_.messages().isEmpty());
        }
    }
}

TEST_F(PickedFiles, BadAspectarianFilesAreMergedWithoutHarm)
{
    kit::trigger(QStringLiteral("mnuAdvancedGenerateAspectarian"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* window = forms::loadedForm<aspectarian::VeskAspectarian>();
    ASSERT_NE(window, nullptr);
    window->cmdMerge->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* merger = forms::loadedForm<aspectarian::frmMerger>();
    ASSERT_NE(merger, nullptr);
    const QString bad = folder_.file(QStringLiteral("aspectarian/bad.att"));
    const QString out = folder_.file(QStringLiteral("aspectarian/out.att"));
    const QByteArray sound = "g 05 Mar 2008  14:23  mars  120 venus\r\nh 04 Mar 2008  09:30  earth 000 venus\r\n";
    for (const BadInput& input : badInputs(sound, aspectariancalc::Max_Aspectarian_File_Bytes)) {
        SCOPED_TRACE(QStringLiteral("att with %1").arg(input.name).toStdString());
        place(bad, input);
        QFile::remove(out);
        // The merger writes only into its folder (the snapshot leaves out the large
        // ephemeris files).
        const QString aspectarianFolder = folder_.file(QStringLiteral("aspectarian"));
        const auto before = snapshot(aspectarianFolder);
        // The file chosen alone, as the file list hands it over.
        aspectarian::Merge.Merge_File_Names = QStringList({ QString(), QStringLiteral("bad.att"), QString() });
        aspectarian::Merge.Merge_File_Count = 1;
        ui_.clear();
        ui_.answerFileDialog(out);
        EXPECT_NO_THROW(merger->MergeFiles());
        EXPECT_EQ(changedOthers(before, snapshot(aspectarianFolder), out), QStringList());
        // A file past the limit is refused unread and a folder cannot be read: said so,
        // nothing written. A file with a dated line is merged, what has no date left out
        // and counted; one without any is named, and nothing is written.
        bool dated = false;
        if (!oversized(input) && !input.folder)
            for (const QString& line : platform::splitLines(platform::fromSingleByte(input.bytes)))
                dated = dated || aspectariancalc::mergeKey(line).has_value();
        if (oversized(input)) {
            expectRefusedAsTooLarge(ui_, bad, QStringLiteral("64 MB"));
            EXPECT_FALSE(QFile::exists(out));
        } else if (input.folder) {
            EXPECT_FALSE(QFile::exists(out));
            EXPECT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        } else if (dated) {
            EXPECT_TRUE(QFile::exists(out));
        } else {
            EXPECT_FALSE(QFile::exists(out));
            ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
            EXPECT_TRUE(ui_.messages()[0].prompt.startsWith(
                QStringLiteral("The file bad.att holds no event line with a readable date")))
                << ui_.messages()[0].prompt.toStdString();
        }
    }
}

// A research-notes file picked in the notes window and a lesson file in the lesson viewer:
// a damaged file is refused with one message (or its chart block by the chart reader),
// and then neither the fields, the notes nor any file change.
TEST_F(PickedFiles, BadNotesAndLessonFilesAreRefusedAndChangeNothing)
{
    interpstore::Scrambler.Scrambler_Alphabet_Index = 3;
    const QByteArray sound = interpstore::Notes_File_Bytes(
        interpstore::Notes_Plain_Content(QString::fromLatin1(soundChartFile()), QStringLiteral("A note.\r\nAnother.")));
    kit::trigger(QStringLiteral("mnuDataCreateResearchNotes"));
    kit::trigger(QStringLiteral("mnuLessonsRead"));
    auto* notes = forms::loadedForm<frmResearchNotes>();
    auto* lessons = forms::loadedForm<frmLessonDisplay>();
    ASSERT_NE(notes, nullptr);
    ASSERT_NE(lessons, nullptr);
    const QString rch = folder_.file(QStringLiteral("research/bad.rch"));
    const QString x03 = folder_.file(QStringLiteral("research/bad.x03"));
    for (const BadInput& input : badInputs(sound, interpstore::Max_Notes_File_Bytes)) {
        for (const QString& path : { rch, x03 }) {
            SCOPED_TRACE(QStringLiteral("%1 with %2").arg(path, input.name).toStdString());
            place(path, input);
            const auto before = snapshot(folder_.path());
            const QStringList fields = inputFields();
            notes->RichText1->setText(QStringLiteral("kept"));
            lessons->RichText1->setText(QStringLiteral("kept"));
            ui_.clear();
            ui_.answerFileDialog(path);
            if (path == rch)
                EXPECT_NO_THROW(notes->findChild<QAction*>(QStringLiteral("mnuLoad"))->trigger());
            else
                EXPECT_NO_THROW(lessons->mnuLoad[3]->trigger());
            EXPECT_EQ(changedOthers(before, snapshot(folder_.path()), path), QStringList());
            if (oversized(input))
                expectRefusedAsTooLarge(ui_, path, QStringLiteral("4 MB"));
            if (!ui_.messages().isEmpty()) {
                EXPECT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
                EXPECT_EQ(inputFields().join(u'|'), fields.join(u'|'));
                EXPECT_EQ((path == rch ? notes->RichText1 : lessons->RichText1)->Text(), QStringLiteral("kept"));
            }
        }
    }
}

// A folder, and a pipe a writer would feed 40 MB, picked where a file is read: each is
// named with the reason in one message, nothing of the pipe is read (nothing waits on it),
// and no file changes. The export creators' picks are in tests/database (creators).
TEST_F(PickedFiles, FoldersAndPipesPickedAreNamedWithTheReasonAndReadNothing)
{
    const auto button = [](auto* window, auto member) {
        ASSERT_NE(window, nullptr);
        EXPECT_NO_THROW((window->*member)->click());
    };
    ephemtools::frmBatch batch;
    const struct {
        const char* what;
        const char* file;
        std::function<void()> pick;
    } places[] = {
        { "chart file", "charts/pick.opt", [] { kit::trigger(QStringLiteral("mnuFileLoadNewData")); } },
        { "chart file as transit", "charts/pick.opt", [] { kit::click(QStringLiteral("cmdLoadAsTransit")); } },
        { "body selection", "pick.unv",
            [] {
                kit::trigger(QStringLiteral("mnuSelectUniversal"));
                kit::click(QStringLiteral("cmdLoadFile"));
            } },
        { "aspect values", "qqq/pick.qqq",
            [&] {
                kit::trigger(QStringLiteral("mnuTradingToolsSetAspectValues"));
                button(forms::loadedForm<aspectarian::frmSetAspectValues>(),
                    &aspectarian::frmSetAspectValues::cmdLoadFile);
            } },
        { "price file", "pivots/pick.prn",
            [&] {
                kit::trigger(QStringLiteral("mnuTradingToolsPivots"));
                button(forms::loadedForm<aspectarian::frmPivot>(), &aspectarian::frmPivot::cmdLoadFile);
            } },
        { "research notes", "research/pick.rch",
            [] {
                kit::trigger(QStringLiteral("mnuDataCreateResearchNotes"));
                forms::loadedForm<frmResearchNotes>()->findChild<QAction*>(QStringLiteral("mnuLoad"))->trigger();
            } },
        { "lesson", "research/pick.x03",
            [] {
                kit::trigger(QStringLiteral("mnuLessonsRead"));
                forms::loadedForm<frmLessonDisplay>()->mnuLoad[3]->trigger();
            } },
        { "synch planets", "pick.syn",
            [] {
                kit::trigger(QStringLiteral("mnuFindSynch"));
                kit::click(QStringLiteral("cmdLoadSynchFiles"));
            } },
        { "planet priorities", "pick.ord",
            [] {
                synch::openPlanetPriorities_Opt();
                forms::loadedForm<synch::PlanetPriorities_Opt>()->cmdGroup1[9]->click();
            } },
        { "fixed points", "fix/pick.fix", [&] { button(&batch, &ephemtools::frmBatch::cmdLoadFile); } },
        { "text viewer", "pick.txt",
            [] {
                interp::openReadFiles();
                forms::loadedForm<frmReadFiles>()->cmdLoadFile[0]->click();
            } },
        { "help viewer", "pick.txt",
            [&] {
                kit::trigger(QStringLiteral("mnuHelp"));
                button(forms::loadedForm<frmHelpFiles>(), &frmHelpFiles::cmdLoadFile);
            } },
        { "name list", "pick.csv",
            [] {
                kit::trigger(QStringLiteral("mnuConvert3FieldsCSV_to_OPT"));
                kit::click(QStringLiteral("cmdConvert"));
            } },
        { "database", "DatabaseFiles/pick.apd", [] { kit::trigger(QStringLiteral("mnuFileOpenDB")); } },
        { "station files", "ascii/Mars1900l.eph",
            [] { kit::trigger(QStringLiteral("mnuAdvancedPlanetaryStationInfo")); } },
    };
    for (const auto& where : places) {
        for (const bool pipe : { false, true }) {
            SCOPED_TRACE(
                QStringLiteral("%1, a %2").arg(QLatin1String(where.what), pipe ? "pipe" : "folder").toStdString());
            const QString path = folder_.file(QLatin1String(where.file));
            QDir().mkpath(QFileInfo(path).path());
            std::optional<kit::FedPipe> fed;
            if (pipe) {
                fed.emplace(path, 40 * 1024 * 1024);
                ASSERT_TRUE(fed->made());
            } else {
                ASSERT_TRUE(QDir().mkpath(path));
            }
            const auto before = snapshot(folder_.path());
            ui_.clear();
            ui_.answerFileDialog(path);
            EXPECT_NO_THROW(where.pick());
            ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
            EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("File not read"));
            EXPECT_EQ(ui_.messages()[0].prompt,
                QStringLiteral("The file %1 was not read: %2.")
                    .arg(path,
                        pipe ? QStringLiteral("it is a pipe (FIFO), not an ordinary file")
                             : QStringLiteral("it is a folder")));
            EXPECT_EQ(changedOthers(before, snapshot(folder_.path()), QStringLiteral("-")), QStringList());
            if (fed)
                EXPECT_LT(fed->release(), 2 * 1024 * 1024) << "nothing read of the pipe";
            fed.reset();
            QFile::remove(path);
            QDir(path).removeRecursively();
        }
    }
}

// The aspectarian's research runs: a damaged research chart file in a research folder
// (Oracle progressions) and a damaged record database (Search progressions summary). A
// chart that cannot be read is listed at the end; whatever a readable chart or record
// holds (years and zones far out, no date at all), the run goes on, and only the summary
// file and the folder's result files are written.
TEST_F(PickedFiles, BadResearchChartsAndDatabasesRunWithoutHarm)
{
    kit::trigger(QStringLiteral("mnuAdvancedGenerateAspectarian"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* window = forms::loadedForm<aspectarian::VeskAspectarian>();
    ASSERT_NE(window, nullptr);
    for (platform::ui::ListBox* list : { window->List1, window->List2 })
        for (int i = 0; i < 3 && i < list->ListCount(); ++i)
            list->setSelected(i, true);
    window->txtProgStartYear->setText(QStringLiteral("1990"));
    window->txtProgEndYear->setText(QStringLiteral("1995"));
    const QString summary = folder_.file(QStringLiteral("summary/research.csv"));
    QDir().mkpath(folder_.file(QStringLiteral("summary")));

    const QString charts = folder_.file(QStringLiteral("research/bad"));
    interpstore::Scrambler.Scrambler_Alphabet_Index = 3;
    const QByteArray soundChart = interpstore::Notes_File_Bytes(
        interpstore::Notes_Plain_Content(QString::fromLatin1(soundChartFile()), QString()));
    place(charts + QStringLiteral("/a_sound.x03"), { "sound", soundChart });
    for (const BadInput& input : badInputs(soundChart)) {
        SCOPED_TRACE(QStringLiteral("research chart with %1").arg(input.name).toStdString());
        place(charts + QStringLiteral("/b_bad.x03"), input);
        const auto before = snapshot(charts);
        QFile::remove(summary);
        ui_.clear();
        ui_.answerFileDialog(charts + QStringLiteral("/a_sound.x03"));
        ui_.answerFileDialog(summary);
        EXPECT_NO_THROW(window->cmdDBProgressions->click());
        EXPECT_EQ(changedOthers(before, snapshot(charts), charts + QStringLiteral("/ProgsnFound/")), QStringList());
        EXPECT_TRUE(QFile::exists(charts + QStringLiteral("/ProgsnFound/a_sound_1990_1995.pro")));
        EXPECT_TRUE(QFile::exists(summary));
        // The notice, and the list of unreadable files when the damaged one was one.
        EXPECT_LE(ui_.messages().size(), 2) << ui_.messageLog().toStdString();
        if (ui_.messages().size() == 2) {
            EXPECT_EQ(ui_.messages()[1].title, QStringLiteral("Listed files could not be read"));
        }
        EXPECT_TRUE(window->cmdDBProgressions->isEnabled());
    }

    const QString apd = folder_.file(QStringLiteral("DatabaseFiles/bad.apd"));
    const QByteArray soundDatabase = folder_.read(QStringLiteral("DatabaseFiles/sample_people.apd"));
    ASSERT_FALSE(soundDatabase.isEmpty());
    for (const BadInput& input : badInputs(soundDatabase.left(2 * 9349))) {
        SCOPED_TRACE(QStringLiteral("apd with %1").arg(input.name).toStdString());
        place(apd, input);
        const QString databases = folder_.file(QStringLiteral("DatabaseFiles"));
        const auto before = snapshot(databases);
        QFile::remove(summary);
        ui_.clear();
        ui_.answerFileDialog(apd);
        ui_.answerFileDialog(summary);
        EXPECT_NO_THROW(window->cmdDBProgressions_Summary->click());
        // The database is only read.
        EXPECT_EQ(snapshot(databases), before);
        // A partial last record is reported, a folder named as no file to read; nothing else
        // is said.
        for (const kit::MessageRecord& m : ui_.messages())
            EXPECT_EQ(m.title, input.folder ? QStringLiteral("File not read") : QStringLiteral("Incomplete record"))
                << m.prompt.toStdString();
        EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
        EXPECT_TRUE(window->cmdDBProgressions_Summary->isEnabled());
        recordfiles::Close_Database_Files();
    }
}

// A synch planet file picked in the synchronization window, then searched: a damaged
// file is listed as far as it reads and searched for the names it holds; only the work
// file temp2g.txt and the listing files of reports/ are written.
TEST_F(PickedFiles, BadSynchPlanetFilesAreSurvived)
{
    kit::trigger(QStringLiteral("mnuFindSynch"));
    ASSERT_NE(kit::findWidget(QStringLiteral("Synch_Ratings")), nullptr);
    const QString syn = folder_.file(QStringLiteral("bad.syn"));
    for (const BadInput& input :
        badInputs("sun-n\r\nmars-t\r\nmc -n\r\nvenus-t\r\n", synchcalc::Max_Synch_File_Bytes)) {
        SCOPED_TRACE(QStringLiteral("syn with %1").arg(input.name).toStdString());
        place(syn, input);
        const auto before = snapshot(folder_.path());
        const QString inUse = core::Settings.OutputNameFile_SynchOpt;
        ui_.clear();
        ui_.answerFileDialog(syn);
        EXPECT_NO_THROW(kit::click(QStringLiteral("cmdLoadSynchFiles")));
        // A file past the limit is refused unread; the file in use stays the one before.
        if (oversized(input)) {
            expectRefusedAsTooLarge(ui_, syn, QStringLiteral("1 MB"));
            EXPECT_EQ(core::Settings.OutputNameFile_SynchOpt, inUse);
        }
        EXPECT_NO_THROW(kit::click(QStringLiteral("cmdCalcSynchOneDay")));
        QStringList changed = changedOthers(before, snapshot(folder_.path()), syn);
        changed.removeIf([this](const QString& path) {
            return path.startsWith(folder_.file(QStringLiteral("reports/synch_")))
                || path.startsWith(folder_.file(QStringLiteral("temp2g.txt")));
        });
        EXPECT_EQ(changed, QStringList());
        EXPECT_LE(synchcalc::Selection.Synch_Planet_Count, synchcalc::Max_Synch_Entries);
    }
}

// The option files of the synchronization tools picked in their windows: a priority file
// (.ord) as group 10 of the priority window, a planet list (.syn) in the planet-list
// window and in the symmetry window, then searched. Values stay within what the tables
// hold; only the work files and listing files are written.
TEST_F(PickedFiles, BadSynchOptionFilesAreSurvived)
{
    // Each bad form of a sound file placed at path, picked in the file dialog by pick();
    // only that file may differ afterwards.
    const auto eachBadFile = [this](const char* what, const QString& path, const char* sound, auto pick) {
        for (const BadInput& input : badInputs(sound, synchcalc::Max_Synch_File_Bytes)) {
            SCOPED_TRACE(QStringLiteral("%1 with %2").arg(QLatin1String(what), input.name).toStdString());
            place(path, input);
            const auto before = snapshot(folder_.path());
            ui_.clear();
            ui_.answerFileDialog(path);
            pick();
            EXPECT_EQ(changedOthers(before, snapshot(folder_.path()), path), QStringList());
            if (oversized(input))
                expectRefusedAsTooLarge(ui_, path, QStringLiteral("1 MB"));
        }
    };
    kit::trigger(QStringLiteral("mnuFindSynch"));
    synch::openPlanetPriorities_Opt();
    eachBadFile(
        "ord", folder_.file(QStringLiteral("bad.ord")), "n. sun=70\r\nt. mars=35\r\nn. mc =10\r\n\r\nWritten\r\n", [] {
            auto* priorities = forms::loadedForm<synch::PlanetPriorities_Opt>();
            ASSERT_NE(priorities, nullptr);
            EXPECT_NO_THROW(priorities->cmdGroup1[9]->click());
            kit::processEvents();
        });
    synch::openSyn_Opt();
    const QString syn = folder_.file(QStringLiteral("bad.syn"));
    const char* soundSyn = "sun-n\r\nmars-t\r\nmc -n\r\nvenus-t\r\n";
    eachBadFile("syn", syn, soundSyn, [] {
        auto* lists = forms::loadedForm<synch::Syn_Opt>();
        ASSERT_NE(lists, nullptr);
        EXPECT_NO_THROW(lists->cmdGroup1[9]->click());
        kit::processEvents();
        EXPECT_EQ(core::Settings.Synch_Opts.size(), 2 * core::Num_Points);
    });
    synchcalc::Selection.Synch_From_Form = false;
    kit::trigger(QStringLiteral("mnuDataFindSymmetricalPatterns"));
    eachBadFile("symmetry", syn, soundSyn, [] {
        EXPECT_NO_THROW(kit::click(QStringLiteral("cmdLoadSynchFiles")));
        EXPECT_NO_THROW(kit::click(QStringLiteral("cmdCalcSymmetricalPatterns")));
        EXPECT_LE(synchcalc::Selection.Sym_Planet_Count, synchcalc::Max_Synch_Entries);
    });
}

TEST_F(PickedFiles, BadExportsMakeDatabasesOfTheirGoodRecordsOnly)
{
    const struct {
        const char* item;
        const char* file;
        QByteArray sound;
    } creators[] = {
        { "mnuCreateFTDDatabase", "export.txt", "Alpha Ltd,1990-01-02\r\n\"Beta, Inc.\",1991-02-03\r\n" },
        { "mnuCreateBBPitchersDatabase", "export.csv",
            "Last,First,Birth,Game,Team,Opp,GS,CG,GF,W,L,Sv,Sho,IP,H,R,ER,HR,BB,K,HBP,BK,WP\r\n"
            "Roe,Al,1990-01-02,2023-04-02,Gulls,Comets,1,0,0,1,0,0,0,6,5,2,2,1,2,7,0,0,1\r\n" },
        { "mnuCreateNFLPlayersDatabase", "export.csv",
            "Team,Number,Name,Position,Weight,Birth date,Years,From\r\nGulls,12,\"Tull, "
            "Jerome\",QB,220,//,7,West\r\n" },
    };
    const QString databases = folder_.file(QStringLiteral("DatabaseFiles"));
    const QString target = folder_.file(QStringLiteral("DatabaseFiles/made.apd"));
    for (const auto& creator : creators) {
        const QString path = folder_.file(QStringLiteral("exports/") + QLatin1String(creator.file));
        for (const BadInput& input : badInputs(creator.sound)) {
            SCOPED_TRACE(QStringLiteral("%1 with %2").arg(QLatin1String(creator.item), input.name).toStdString());
            place(path, input);
            QFile::remove(target);
            const auto before = snapshot(databases);
            ui_.clear();
            ui_.answerFileDialog(path);
            ui_.answerInputs({ QStringLiteral("3") });
            ui_.answerFileDialog(target);
            EXPECT_NO_THROW(kit::trigger(QLatin1String(creator.item)));
            // The export is never written; the new database is the only file made.
            if (!input.folder) {
                EXPECT_EQ(snapshot(folder_.file(QStringLiteral("exports"))).value(path), input.bytes);
            }
            EXPECT_EQ(changedOthers(before, snapshot(databases), target), QStringList());
            if (QFileInfo::exists(target)) {
                EXPECT_EQ(QFileInfo(target).size() % 9349, 0);
            }
            if (QWidget* personal = kit::findWidget(QStringLiteral("display_personal")))
                personal->close();
        }
    }
}

// A price data file loaded in the pivot window and stepped through: a damaged file shows
// its readable lines, the window shows no message and writes nothing.
TEST_F(PickedFiles, BadPriceFilesLoadTheirReadableLinesOnly)
{
    kit::trigger(QStringLiteral("mnuTradingToolsPivots"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* pivot = forms::loadedForm<aspectarian::frmPivot>();
    ASSERT_NE(pivot, nullptr);
    const QString pivots = folder_.file(QStringLiteral("pivots"));
    for (const char* name : { "bad.csf", "bad.prn" }) {
        const QString path = pivots + u'/' + QLatin1String(name);
        for (const BadInput& input : badInputs("20040315,10,12,9,11,500,\r\n20040316,11,13.5,10.25,13,600,40\r\n",
                 aspectariancalc::Max_Price_File_Bytes)) {
            SCOPED_TRACE(QStringLiteral("%1 with %2").arg(QLatin1String(name), input.name).toStdString());
            place(path, input);
            const auto before = snapshot(pivots);
            const QString inUse = core::Settings.OutputNameFilePivotFile;
            ui_.clear();
            ui_.answerFileDialog(path);
            EXPECT_NO_THROW(pivot->cmdLoadFile->click());
            EXPECT_NO_THROW(pivot->udDataPoint->stepDown());
            EXPECT_NO_THROW(pivot->udDataPoint->stepUp());
            EXPECT_EQ(changedOthers(before, snapshot(pivots), QStringLiteral("-")), QStringList());
            if (oversized(input)) {
                // Refused unread: the file in use and its table stay as they were.
                expectRefusedAsTooLarge(ui_, path, QStringLiteral("16 MB"));
                EXPECT_EQ(core::Settings.OutputNameFilePivotFile, inUse);
            } else if (input.folder) {
                ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
                EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("File not read"));
                EXPECT_EQ(core::Settings.OutputNameFilePivotFile, inUse);
            } else {
                EXPECT_EQ(ui_.messages().size(), 0) << ui_.messageLog().toStdString();
            }
            EXPECT_LE(aspectarian::PriceTable.Num_Pivot_Records, 2);
        }
    }
    aspectarian::PriceTable = {};
}

// An aspect value file loaded in the value window: any damage is refused whole with one
// message, the boxes and tables keep what they held and nothing is written.
TEST_F(PickedFiles, BadAspectValueFilesAreRefusedWhole)
{
    kit::trigger(QStringLiteral("mnuTradingToolsSetAspectValues"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* window = forms::loadedForm<aspectarian::frmSetAspectValues>();
    ASSERT_NE(window, nullptr);
    const auto savedValues = aspectarian::AspectValues;
    window->txtPosValue[1]->setText(QStringLiteral("5"));
    window->cmdApply->click();
    const QString folder = folder_.file(QStringLiteral("qqq"));
    const QString path = folder + QStringLiteral("/bad.qqq");
    QByteArray sound;
    for (int set = 0; set < 2; ++set)
        for (const QString& caption : aspectariancalc::aspectValueCaptions())
            sound += caption.toLatin1() + ",2,\r\n";
    for (const BadInput& input : badInputs(sound, aspectariancalc::Max_Aspect_Value_File_Bytes)) {
        SCOPED_TRACE(QStringLiteral("qqq with %1").arg(input.name).toStdString());
        window->cmdClear->click();
        window->txtPosValue[1]->setText(QStringLiteral("5"));
        window->cmdApply->click();
        place(path, input);
        const auto before = snapshot(folder);
        ui_.clear();
        ui_.answerFileDialog(path);
        EXPECT_NO_THROW(window->cmdLoadFile->click());
        EXPECT_EQ(changedOthers(before, snapshot(folder), QStringLiteral("-")), QStringList());
        // A file past the limit is refused unread; a damaged file (most of the table) is
        // refused with one message. Either changes nothing; the few that stay sound
        // (CR-only line ends) load.
        if (oversized(input))
            expectRefusedAsTooLarge(ui_, path, QStringLiteral("1 MB"));
        if (input.folder || oversized(input) || !aspectariancalc::readAspectValueFile(input.bytes).fault.isEmpty()) {
            EXPECT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
            EXPECT_EQ(window->txtPosValue[1]->text(), "5");
            EXPECT_EQ(aspectarian::AspectValues.Aspect_Values[1], 5);
            EXPECT_EQ(aspectarian::AspectValues.Aspect_Values[0], 0);
        } else {
            EXPECT_EQ(ui_.messages().size(), 0) << ui_.messageLog().toStdString();
        }
    }
    aspectarian::AspectValues = savedValues;
}

TEST_F(PickedFiles, BadTextDayFilesGiveNoStationFilesButAMessage)
{
    // The station job's input: a text day file of the 1900 series (one value per line).
    QByteArray sound;
    for (int k = 0; k < 54788; ++k)
        sound += QByteArray::number(20 * std::sin(k / 60.0), 'f', 4) + "\r\n";
    const QString in = folder_.file(QStringLiteral("ascii"));
    const QString out = folder_.file(QStringLiteral("stations"));
    QDir().mkpath(out);
    for (const BadInput& input : badInputs(sound)) {
        SCOPED_TRACE(input.name.toStdString());
        place(in + QStringLiteral("/mars1900d.eph"), input);
        QFile::remove(out + QStringLiteral("/mars1900d.stt"));
        const auto before = snapshot(folder_.path());
        ui_.clear();
        ui_.answerFileDialog(in + QStringLiteral("/Mars1900l.eph"));
        ui_.answerFileDialog(out + QStringLiteral("/autoname.stt"));
        // The chosen "l" file is sound; the "d" file beside it is the bad one.
        place(in + QStringLiteral("/Mars1900l.eph"), { QStringLiteral("sound"), sound });
        EXPECT_NO_THROW(kit::trigger(QStringLiteral("mnuAdvancedPlanetaryStationInfo")));
        QFile::remove(in + QStringLiteral("/Mars1900l.eph"));
        const QStringList changed = changedOthers(before, snapshot(folder_.path()), out);
        for (const QString& c : changed)
            EXPECT_TRUE(c.contains(QStringLiteral("Mars1900l.eph"))) << c.toStdString();
        // A file that is not a whole series of numbers gives no station file, and says why.
        if (!QFile::exists(out + QStringLiteral("/mars1900d.stt")) && !input.folder) {
            EXPECT_TRUE(ui_.messageLog().contains(QStringLiteral("mars1900d.eph"))) << ui_.messageLog().toStdString();
        }
    }
}

// A fixed-point list loaded in the batch window: a list that is not wholly points is
// refused with one message and the lists keep the points they held; nothing is written.
// A list past the limit is refused unread there and in the editor of "Create Fixed".
TEST_F(PickedFiles, BadFixFilesAreRefusedAndLeaveTheLists)
{
    const QByteArray sound
        = "sun,280.1234,-023.1000,100.1234,000.0000\r\nmoon,010.0000,005.0000,200.0000,-001.0000\r\n";
    const QString folder = folder_.file(QStringLiteral("fix"));
    const QString path = folder + QStringLiteral("/bad.fix");
    ephemtools::frmBatch window;
    place(folder + QStringLiteral("/good.fix"), { QStringLiteral("sound"), sound });
    ui_.answerFileDialog(folder + QStringLiteral("/good.fix"));
    window.cmdLoadFile->click();
    ASSERT_EQ(window.lst_p1->ListCount(), 2);
    ephemtools::frmDisplay editor;
    const QString shown = editor.RichText1->Text();
    ASSERT_TRUE(shown.startsWith(QStringLiteral("sun,"))) << shown.toStdString();
    for (const BadInput& input : badInputs(sound, ephemtools::Max_Fix_File_Bytes)) {
        SCOPED_TRACE(input.name.toStdString());
        place(path, input);
        const auto before = snapshot(folder_.path());
        const QString inUse = core::Settings.OutputNameFileFIXFile;
        ui_.clear();
        ui_.answerFileDialog(path);
        EXPECT_NO_THROW(window.cmdLoadFile->click());
        EXPECT_EQ(changedOthers(before, snapshot(folder_.path()), QStringLiteral("-")), QStringList());
        std::vector<ephemtools::FixPoint> points;
        if (oversized(input)) {
            expectRefusedAsTooLarge(ui_, path, QStringLiteral("1 MB"));
            EXPECT_EQ(window.lst_p1->ListCount(), 2);
            EXPECT_EQ(core::Settings.OutputNameFileFIXFile, inUse);
            ui_.clear();
            ui_.answerFileDialog(path);
            EXPECT_NO_THROW(editor.cmdLoadFile->click());
            expectRefusedAsTooLarge(ui_, path, QStringLiteral("1 MB"));
            EXPECT_EQ(editor.RichText1->Text(), shown);
            EXPECT_EQ(core::Settings.OutputNameFileFIXFile, inUse);
        } else if (input.folder || !ephemtools::readFixFile(path, points, nullptr)) {
            EXPECT_LE(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
            EXPECT_EQ(window.lst_p2->ListCount(), window.lst_p1->ListCount());
        } else {
            EXPECT_EQ(ui_.messages().size(), 0) << ui_.messageLog().toStdString();
            EXPECT_EQ(window.lst_p1->ListCount(), int(points.size()));
        }
        for (const auto& p : window.Fix_Points())
            EXPECT_TRUE(std::isfinite(p.geoLong) && std::isfinite(p.helioLat));
    }
}

// One bad file in a set of text day files loaded for adjustment: the set loads without
// harm (no more lines than days, a message for too much data, a missing file named), and
// a set that loads is written whole, nothing else changed.
TEST_F(PickedFiles, BadFilesOfAnAdjustmentSetLoadWithoutHarm)
{
    QByteArray sound;
    for (int k = 0; k < 54788; ++k)
        sound += QByteArray::number(20 * std::sin(k / 60.0), 'f', 4) + "\r\n";
    const QString in = folder_.file(QStringLiteral("set"));
    const QString out = folder_.file(QStringLiteral("adjusted_files"));
    QDir().mkpath(out);
    for (const char* suffix : { "l.eph", "h.eph", "lat.eph" })
        place(in + QStringLiteral("/mars1900") + QLatin1String(suffix), { QStringLiteral("sound"), sound });
    for (const BadInput& input : badInputs(sound)) {
        SCOPED_TRACE(input.name.toStdString());
        place(in + QStringLiteral("/mars1900d.eph"), input);
        const auto before = snapshot(folder_.path());
        ui_.clear();
        ephemtools::mult_InputD window;
        EXPECT_NO_THROW(window.Form_Load(in + QStringLiteral("/mars1900l.eph")));
        EXPECT_LE(window.set().lines[1], 54788);
        if (input.folder) {
            EXPECT_FALSE(window.cmdProcess->isEnabled());
            EXPECT_TRUE(ui_.messageLog().contains(QStringLiteral("mars1900d.eph")));
            continue;
        }
        ASSERT_TRUE(window.cmdProcess->isEnabled());
        ui_.clear();
        ui_.answerFileDialog(out + QStringLiteral("/fixed.eph"));
        EXPECT_NO_THROW(window.cmdProcess_Click());
        EXPECT_EQ(ui_.messages().size(), 0) << ui_.messageLog().toStdString();
        EXPECT_EQ(changedOthers(before, snapshot(folder_.path()), out), QStringList());
        EXPECT_EQ(platform::readTextLines(out + QStringLiteral("/fixedd.eph")).size(), 54788);
    }
}

TEST_F(PickedFiles, BadDayFilesInTheWorkshopToolsAreNamedAndChangeNothingElse)
{
    // The workshop's inputs: a text day file read by the converter and by a midpoint step,
    // and a binary day file read by the binary-to-text step, the harmonic and the merge.
    using namespace ephemtoolscalc;
    using namespace dayfiles;
    const WorkshopState savedWorkshop = Workshop;
    QByteArray text;
    for (int k = 0; k < Series_1900.days; ++k)
        text += QByteArray::number(10 + 0.01 * (k % 100), 'f', 4) + "\r\n";
    const QByteArray binary = binaryBytes(BinaryEphemFile(std::size_t(Series_1900.days), { 101.0f, 20.0f }));
    const QString data = folder_.file(QStringLiteral("wsdata"));
    const QString out = folder_.file(QStringLiteral("wsout"));
    ASSERT_TRUE(QDir().mkpath(out));
    core::Settings.DataDirectory = data + u'/';
    Workshop.Workshop_Folder = out;
    Workshop.Output_Ephem_Folder = out + u'/';
    Workshop.Output_Ephem_Name = QStringLiteral("mar_jup");
    Workshop.Harmonic_Number = 2;
    const auto othersChanged = [&](const QMap<QString, QByteArray>& before) {
        QStringList changed;
        for (const QString& c : changedOthers(before, snapshot(folder_.path()), out))
            if (!c.startsWith(folder_.file(QStringLiteral("ASCII_ephems")))
                && !c.startsWith(folder_.file(QStringLiteral("harm02"))))
                changed << c;
        return changed;
    };
    for (const char* sound : { "mars1900l.eph", "jupiter1900l.eph", "jupiter1900d.eph" })
        place(data + u'/' + QLatin1String(sound), { QStringLiteral("sound"), text });
    for (const BadInput& input : badInputs(text)) {
        SCOPED_TRACE(input.name.toStdString());
        place(data + QStringLiteral("/mars1900d.eph"), input);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        const auto before = snapshot(folder_.path());
        ui_.clear();
        bool converted = false;
        EXPECT_NO_THROW(converted = Make_Binary_from_ASCII(QStringLiteral("mars1900l.eph")));
        if (converted)
            EXPECT_EQ(QFileInfo(out + QStringLiteral("/mars1900geo.eph")).size(), binaryFileBytes(Series_1900));
        else
            EXPECT_TRUE(ui_.messageLog().contains(QStringLiteral("mars1900d.eph"))) << ui_.messageLog().toStdString();
        ui_.clear();
        EXPECT_NO_THROW(GetDataFromFiles(QStringLiteral("mars1900l.eph"), QStringLiteral("jupiter1900l.eph")));
        if (!QFile::exists(out + QStringLiteral("/mar_jup1900d.eph"))) {
            EXPECT_TRUE(ui_.messageLog().contains(QStringLiteral("mars1900d.eph"))) << ui_.messageLog().toStdString();
        }
        EXPECT_EQ(othersChanged(before), QStringList());
    }
    place(data + QStringLiteral("/mars1900geo.eph"), { QStringLiteral("sound"), binary });
    for (const BadInput& input : badInputs(binary)) {
        SCOPED_TRACE(input.name.toStdString());
        place(data + QStringLiteral("/mars1750geo.eph"), input);
        const auto before = snapshot(folder_.path());
        EXPECT_NO_THROW(Make_ASCII_from_Binary(data, QStringLiteral("mars1900geo.eph")));
        EXPECT_NO_THROW(Make_Harmonic_from_Binary(QStringLiteral("mars1750geo.eph")));
        EXPECT_NO_THROW(MergeDataFromTwoBinaryFiles(QStringLiteral("mars1750geo.eph")));
        if (QFile::exists(out + QStringLiteral("/mars_geo.eph"))) {
            EXPECT_EQ(QFileInfo(out + QStringLiteral("/mars_geo.eph")).size() % 8, 0);
        }
        EXPECT_EQ(othersChanged(before), QStringList());
    }
    Workshop = savedWorkshop;
}

// The engine's binary files: extra-body day files and the ephemeris table files.
class EngineFiles : public daytest::DayArraysTest { };

TEST_F(EngineFiles, BadDayFilesReadAsZeroWithAnError)
{
    installBodies({ "]sedna" });
    select(21, true);
    const QByteArray sound = daytest::dayFileBytes(64, [](int k) { return daytest::Record { 100.0f + k, 1.0f * k }; });
    for (const BadInput& input : badInputs(sound)) {
        SCOPED_TRACE(input.name.toStdString());
        const QString path = folder_.file(QStringLiteral("veskeph/]sedna1900geo.eph"));
        place(path, input);
        const auto before = snapshot(folder_.path());
        ASSERT_TRUE(engine::dimensionEphemDayArrays());
        ui_.clear();
        std::optional<engine::Error> problems;
        EXPECT_NO_THROW(problems = engine::Load_1900_Ephemerides(core::Settings.Geo_Opts, 0));
        EXPECT_EQ(snapshot(folder_.path()), before);
        // Every one of them is shorter than a full set of days: named in one error, which
        // the loader returns for its caller to say.
        EXPECT_TRUE(problems.has_value());
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
        const float v = engine::Loaded.EphemDays.Ephem_Geo_Long.at(daytest::First1900Index, 21);
        EXPECT_TRUE(std::isfinite(v));
    }
}

TEST_F(EngineFiles, BadEphemerisTablesAreRefusedWithAnError)
{
    QByteArray head(288, '\0');
    head.replace(0, 8, "EPHEMTAB");
    for (const BadInput& input : badInputs(head + QByteArray(96, '\x01'))) {
        SCOPED_TRACE(input.name.toStdString());
        const QString path = folder_.file(QStringLiteral("veskeph/ephem000.dat"));
        place(path, input);
        const auto before = snapshot(folder_.path());
        ui_.clear();
        engine::Ephemeris reader;
        std::optional<engine::Error> failure;
        EXPECT_NO_THROW(failure = reader.OpenFile(path, 0));
        EXPECT_EQ(reader.loadedFileCount(), 0);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->text, QStringLiteral("Unable to load ephemeris file ") + path);
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
        // Nothing loaded: every value is "no value", never garbage.
        float value = 0;
        engine::ObliquityMemo obliquities;
        EXPECT_NO_THROW(value = reader.GetValue(2451545.0, 0, 0, obliquities));
        EXPECT_FALSE(value > 0 && value < 360) << value;
        EXPECT_EQ(snapshot(folder_.path()), before);
    }
}

} // namespace
