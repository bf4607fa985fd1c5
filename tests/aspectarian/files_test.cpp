// Aspectarian files: the names the save buttons propose, the dialog they set up, the bytes
// they write, a cancelled or failed save; and the merger: its reading, its exchange sort,
// its automatic name, the dialog, replacing a file, the lines it leaves out and holds not,
// files without dated lines, a merged file too large to be read again, and the progress
// and Cancel of a large merge.
#include "WindowFixture.h"
#include "aspectarian/frmMerger.h"
#include "aspectariancalc/AspectarianFiles.h"
#include "forms/LongRun.h"
#include "forms/ProgressWindows.h"
#include "platform/Conversions.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFileSystemModel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

using namespace windowtest;
using aspectarian::frmMerger;
using aspectarian::VeskAspectarian;

namespace {

// The program's exchange sort, step by step, on keys of (day, time).
std::vector<int> bruteExchangeSort(std::vector<aspectariancalc::MergeKey> keys)
{
    std::vector<int> order(keys.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = int(k);
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            const auto& a = keys[i];
            const auto& b = keys[j];
            if (b.day < a.day || (b.day == a.day && a.time > b.time)) {
                std::swap(keys[i], keys[j]);
                std::swap(order[i], order[j]);
            }
        }
    return order;
}

} // namespace

TEST(AspectarianFileNames, BasesAndAutomaticNamesOfMergedFiles)
{
    struct Case {
        const char* name;
        const char* base;
    };
    for (const Case& c : { Case { "01 Jan 2008 to 31 Dec 2008_tt_geo.att", "01 Jan 2008 to 31 Dec 2008_tt_" },
             Case { "a_b_c.att", "a_b_" }, Case { "plain.att", "plain." }, Case { "v1.2.att", "v1." },
             Case { "noextension", "" } })
        EXPECT_EQ(aspectariancalc::mergeBaseName(QLatin1String(c.name)), QLatin1String(c.base)) << c.name;
    EXPECT_EQ(aspectariancalc::automaticMergeName({ "x_tt_geo.att", "x_tt_helio.att" }), "x_tt_combined.att");
    EXPECT_EQ(aspectariancalc::automaticMergeName({ "x_tt_geo.att", "y_tt_helio.att" }), QString());
    EXPECT_EQ(aspectariancalc::automaticMergeName({ "x_tt_geo.att" }), QString());
    EXPECT_EQ(aspectariancalc::automaticMergeName({ "a_geo.att", "a_helio.att", "a_x.att" }), QString());
}

TEST(AspectarianFileNames, ProposedNamesFollowTheBoxesAndTheKind)
{
    using aspectariancalc::proposedAspectarianName;
    const aspectariancalc::RangeBoxes year { "1", "1", "2008", "12", "31", "2008" };
    const aspectariancalc::RangeBoxes spring { "3", "15", "2008", "4", "15", "2008" };
    EXPECT_EQ(proposedAspectarianName(year, false, "Test", "_geo"), "01 Jan 2008 to 31 Dec 2008_tt_geo");
    EXPECT_EQ(proposedAspectarianName(spring, true, "Test", "_geo"), "15 Mar 2008 to 15 Apr 2008 for Test_tn_geo");
    EXPECT_EQ(proposedAspectarianName(spring, true, "A/B: \"C\" <d>|e?*\\", "_helio"),
        "15 Mar 2008 to 15 Apr 2008 for A_B_ _C_ _d__e____tn_helio");
    EXPECT_EQ(proposedAspectarianName(spring, false, "Test", QString()), "15 Mar 2008 to 15 Apr 2008_tt");
    EXPECT_EQ(proposedAspectarianName({ "4", "31", "2008", "", "1", "2008" }, false, "", "_geo"),
        "4-31-2008 to -1-2008_tt_geo");
}

TEST(AspectarianFileNames, MergeKeysReadTheDateAndTimeColumns)
{
    const auto key = aspectariancalc::mergeKey(QStringLiteral("g 05 Mar 2008  09:30  moon  000 mars "));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->day, QDate(2008, 3, 5).toJulianDay());
    EXPECT_DOUBLE_EQ(key->time, 9.3);
    EXPECT_DOUBLE_EQ(aspectariancalc::mergeKey(QStringLiteral("h 05 MAR 2008  10:05"))->time, 10.05);
    for (const char* bad : { "g 31 Feb 2008  09:30", "g", "", "g 05 Xyz 2008  09:30", "not an event line at all" })
        EXPECT_FALSE(aspectariancalc::mergeKey(QLatin1String(bad))) << bad;
    // Every "hh:mm" is read to the very double Val gives "hh.mm".
    for (int hour = 0; hour < 100; ++hour)
        for (int minute = 0; minute < 100; ++minute) {
            const QString line = QString::asprintf("g 05 Mar 2008  %02d:%02d  moon  000 mars ", hour, minute);
            ASSERT_EQ(
                aspectariancalc::mergeKey(line)->time, platform::Val(QString::asprintf("%02d.%02d", hour, minute)))
                << line.toStdString();
        }
}

TEST(AspectarianFileNames, TheFastExchangeSortGivesTheProgramsOrder)
{
    std::mt19937 random(39);
    for (int round = 0; round < 200; ++round) {
        const int n = int(random() % 60);
        std::vector<aspectariancalc::MergeKey> keys;
        QStringList lines;
        for (int k = 0; k < n; ++k) {
            // Few distinct keys, so that equal keys are common; sometimes nearly in order.
            const std::int64_t day = round % 3 == 0 ? k / 5 : std::int64_t(random() % 4);
            keys.push_back({ day, double(random() % 3) });
            lines << QString::number(k);
        }
        const std::vector<int> expected = bruteExchangeSort(keys);
        aspectariancalc::exchangeSortByKey(keys, lines);
        QStringList want;
        for (int k : expected)
            want << QString::number(k);
        ASSERT_EQ(lines, want) << "round " << round;
    }
    // The merger's lines, sorted in place, come out in the same order.
    for (int round = 0; round < 200; ++round) {
        const int n = int(random() % 60);
        aspectariancalc::MergeInput in;
        std::vector<aspectariancalc::MergeKey> keys;
        for (int k = 0; k < n; ++k) {
            const std::int64_t day = round % 3 == 0 ? k / 5 : std::int64_t(random() % 4);
            keys.push_back({ day, double(random() % 3) });
            in.lines.push_back({ std::uint32_t(k), 1, keys.back() });
        }
        const std::vector<int> expected = bruteExchangeSort(keys);
        aspectariancalc::sortMergeLines(in);
        std::vector<int> sorted;
        for (const aspectariancalc::MergeLine& line : in.lines)
            sorted.push_back(int(line.offset));
        ASSERT_EQ(sorted, expected) << "round " << round;
    }
    // Three lines of one day, A 10:00, B 10:00, C 08:00, come out as C, B, A.
    std::vector<aspectariancalc::MergeKey> keys { { 1, 10.0 }, { 1, 10.0 }, { 1, 8.0 } };
    QStringList lines { "A", "B", "C" };
    aspectariancalc::exchangeSortByKey(keys, lines);
    EXPECT_EQ(lines, QStringList({ "C", "B", "A" }));
}

// The merger holds what it merges and nothing else: blank lines (however many, with any
// line ends), headings and undated lines are counted, never kept; the dated lines' bytes
// alone are held, one after another. A file without a dated line is named.
TEST(AspectarianFileNames, TheMergerHoldsOnlyTheDatedLines)
{
    QTemporaryDir dir;
    const QByteArray dated[] = { "g 05 Mar 2008  10:05  moon  000 mars ", "g 04 Mar 2008  09:00  sun   090 mars ",
        "h 06 Mar 2008  00:10  venus 120 mars " };
    QByteArray first = "Geo aspectarian\r\n" + dated[0] + "\r\n";
    first += QByteArray(100000, '\n') + "no date here\r\n" + dated[1] + "\r";
    first += QByteArray(50000, '\r') + QByteArray("\r\n").repeated(50000) + dated[2];
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write("a_geo.att", first);
    write("a_helio.att", QByteArray("\r\n").repeated(100000) + "HELIO\r\n  \r\n");
    const aspectariancalc::MergeInput in
        = aspectariancalc::readMergeFiles(dir.path(), { QStringLiteral("a_geo.att"), QStringLiteral("a_helio.att") });
    EXPECT_EQ(in.text, dated[0] + dated[1] + dated[2]) << "the dated lines' bytes alone";
    ASSERT_EQ(in.lines.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(in.text.mid(in.lines[k].offset, in.lines[k].length), dated[k]) << k;
    EXPECT_EQ(in.lines[1].key.day, QDate(2008, 3, 4).toJulianDay());
    EXPECT_EQ(in.mergedBytes, 3 * (dated[0].size() + 2));
    EXPECT_EQ(in.skippedWithoutDate, 2) << "\"no date here\" and the blanks line";
    EXPECT_EQ(in.filesWithoutDates, QStringList({ "a_helio.att" }));
    EXPECT_FALSE(in.tooLarge);
    EXPECT_FALSE(in.stopped);
    EXPECT_TRUE(in.unreadable.isEmpty());
}

class AspectarianFilesTest : public AspectarianWindowTest {
protected:
    void SetUp() override
    {
        AspectarianWindowTest::SetUp();
        window_ = open();
        ASSERT_NE(window_, nullptr);
    }

    // Opens the merger from the window and waits until it lists its folder.
    frmMerger* openMerger(int expectedFiles)
    {
        window_->cmdMerge->click();
        settle();
        frmMerger* m = forms::loadedForm<frmMerger>();
        if (!m)
            return nullptr;
        kit::waitUntil([&] { return m->listedFiles().size() >= expectedFiles; });
        // The model shows rows as it reads them and sorts them a moment later: wait for that.
        auto sortedNames = [m] {
            QStringList names = m->listedFiles();
            std::sort(names.begin(), names.end(),
                [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
            return names;
        };
        kit::waitUntil([&] { return m->listedFiles() == sortedNames(); });
        return m;
    }
    static void selectFiles(frmMerger* m, const QStringList& names)
    {
        auto* model = qobject_cast<QFileSystemModel*>(m->filList1->model());
        for (const QString& name : names) {
            const QModelIndex index = model->index(m->folder() + u'/' + name);
            ASSERT_TRUE(index.isValid()) << name.toStdString();
            m->filList1->selectionModel()->select(index, QItemSelectionModel::Select);
        }
    }
    QString aspectarianFolder() const { return folder_.file(QStringLiteral("aspectarian")); }

    VeskAspectarian* window_ = nullptr;
};

TEST_F(AspectarianFilesTest, SaveButtonsProposeTheirNamesAndWriteTheBoxByteForByte)
{
    struct Case {
        const char* name;
        bool natal, helio;
        QStringList start, end;
        const char* natalName;
        const char* proposed;
        const char* title;
    };
    const Case cases[] {
        { "geocentric transit-transit", false, false, { "1", "1", "2008" }, { "12", "31", "2008" }, "Jones",
            "01 Jan 2008 to 31 Dec 2008_tt_geo", "Save geo aspectarian file data" },
        { "heliocentric transit-natal", true, true, { "3", "15", "2008" }, { "4", "15", "2008" }, "Test",
            "15 Mar 2008 to 15 Apr 2008 for Test_tn_helio", "Save helio aspectarian file data" },
        { "a name with a dot", true, false, { "3", "15", "2008" }, { "4", "15", "2008" }, "J. Smith",
            "15 Mar 2008 to 15 Apr 2008 for J. Smith_tn_geo.att", "Save geo aspectarian file data" },
    };
    const QString text
        = QStringLiteral("g 05 Mar 2008  14:23  mars  120 venus\r\ng 05 Mar 2008  15:00  caf\u00e9  000 sun  \r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_->optTT_TN[c.natal ? 1 : 0]->setValue(true);
        setRange(window_, c.start, c.end);
        input_->txtName->setText(QLatin1String(c.natalName));
        (c.helio ? window_->RichText2 : window_->RichText1)->setText(text);
        const QString path = aspectarianFolder() + u'/' + QLatin1String(c.name) + QStringLiteral(".att");
        ui_.clear();
        ui_.answerFileDialog(path);
        (c.helio ? window_->cmdSaveAsHelio : window_->cmdSaveAsGeo)->click();
        ASSERT_EQ(ui_.dialogs().size(), 1);
        const platform::CommonDialog& d = ui_.dialogs()[0].dialog;
        EXPECT_EQ(ui_.dialogs()[0].kind, platform::DialogKind::Save);
        EXPECT_EQ(d.FileName, QLatin1String(c.proposed));
        EXPECT_EQ(d.DialogTitle, QLatin1String(c.title));
        EXPECT_EQ(d.Filter, "Aspectarian Data Files (*.att) | *.att");
        EXPECT_EQ(d.FilterIndex, 1);
        EXPECT_EQ(d.Flags, 2050);
        EXPECT_EQ(d.DefaultExt, "att");
        EXPECT_EQ(d.InitDir, platform::App_Path() + QStringLiteral("/aspectarian"));
        EXPECT_EQ(folder_.read(QStringLiteral("aspectarian/") + QLatin1String(c.name) + QStringLiteral(".att")),
            QByteArray("g 05 Mar 2008  14:23  mars  120 venus\r\ng 05 Mar 2008  15:00  caf\xe9  000 sun  \r\n"));
        EXPECT_EQ(core::Settings.OutputNameFileAspectarianFile, path);
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    }
    // An empty box is saved as an empty file.
    window_->RichText1->setText(QString());
    ui_.answerFileDialog(aspectarianFolder() + QStringLiteral("/empty.att"));
    window_->cmdSaveAsGeo->click();
    EXPECT_TRUE(folder_.exists(QStringLiteral("aspectarian/empty.att")));
    EXPECT_EQ(folder_.read(QStringLiteral("aspectarian/empty.att")), QByteArray());
}

TEST_F(AspectarianFilesTest, ACancelledOrFailedSaveKeepsTheLastPath)
{
    core::Settings.OutputNameFileAspectarianFile = QStringLiteral("/before.att");
    window_->RichText1->setText(QStringLiteral("g line\r\n"));
    ui_.cancelDialog();
    window_->cmdSaveAsGeo->click();
    EXPECT_EQ(core::Settings.OutputNameFileAspectarianFile, "/before.att");
    EXPECT_TRUE(ui_.messages().isEmpty());
    EXPECT_TRUE(QDir(aspectarianFolder()).entryList(QDir::Files).isEmpty());

    // A folder where the file should go: the save fails and says so; nothing else changes.
    QDir().mkpath(aspectarianFolder() + QStringLiteral("/taken.att"));
    ui_.answerFileDialog(aspectarianFolder() + QStringLiteral("/taken.att"));
    window_->cmdSaveAsGeo->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, "Aspectarian file not saved");
    EXPECT_EQ(core::Settings.OutputNameFileAspectarianFile, "/before.att");
    EXPECT_TRUE(QFileInfo(aspectarianFolder() + QStringLiteral("/taken.att")).isDir());
}

// A run whose end lies before its start runs from the start (the end raised to it): its
// saved boxes are named by the range run, not by the boxes, and stay so when the boxes are
// typed over after the run; likewise by the run's mode and the natal chart it ran for, not
// by the mode chosen or the chart entered since. Before any run the boxes name it.
TEST_F(AspectarianFilesTest, SavesAreNamedByTheRunThatFilledTheBoxes)
{
    select(window_->List1, { "sun", "mars" });
    const auto proposed = [&](bool helio) {
        ui_.clear();
        ui_.cancelDialog();
        (helio ? window_->cmdSaveAsHelio : window_->cmdSaveAsGeo)->click();
        return ui_.dialogs().isEmpty() ? QString() : ui_.dialogs()[0].dialog.FileName;
    };
    setRange(window_, { "12", "30", "2008" }, { "1", "2", "2007" });
    EXPECT_EQ(proposed(false), "30 Dec 2008 to 02 Jan 2007_tt_geo") << "no run yet: the boxes";
    window_->cmdCalc->click();
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].prompt, "The end date lies before the start date: only 12/30/2008 is searched.");
    EXPECT_EQ(proposed(false), "30 Dec 2008 to 30 Dec 2008_tt_geo");
    EXPECT_EQ(proposed(true), "30 Dec 2008 to 30 Dec 2008_tt_helio");
    setRange(window_, { "1", "1", "2030" }, { "12", "31", "2019" });
    EXPECT_EQ(proposed(false), "30 Dec 2008 to 30 Dec 2008_tt_geo") << "the boxes hold the lines of the run";
    window_->optTT_TN[1]->setValue(true);
    input_->txtName->setText(QStringLiteral("Jones"));
    EXPECT_EQ(proposed(true), "30 Dec 2008 to 30 Dec 2008_tt_helio") << "the mode chosen after the run";

    // A transit-natal run for Smith, then the mode and the chart changed.
    select(window_->List2, { "sun", "venus" });
    input_->txtName->setText(QStringLiteral("Smith"));
    setRange(window_, { "3", "1", "2008" }, { "3", "5", "2008" });
    ui_.clear();
    window_->cmdCalc->click();
    ASSERT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    window_->optTT_TN[0]->setValue(true);
    input_->txtName->setText(QStringLiteral("Jones"));
    EXPECT_EQ(proposed(false), "01 Mar 2008 to 05 Mar 2008 for Smith_tn_geo");
    EXPECT_EQ(proposed(true), "01 Mar 2008 to 05 Mar 2008 for Smith_tn_helio");
}

TEST_F(AspectarianFilesTest, TheTwoFilesOfOneAspectarianMergeIntoItsCombinedFileInDateAndTimeOrder)
{
    folder_.write(QStringLiteral("aspectarian/01 Jan 2008 to 31 Dec 2008_tt_geo.att"),
        "Geo aspectarian\r\n"
        "g 05 Mar 2008  10:05  moon  000 mars \r\n"
        "\r\n"
        "g 06 Mar 2008  00:10  sun   090 mars \r\n"
        "g 31 Feb 2008  01:00  broken date\r\n");
    folder_.write(QStringLiteral("aspectarian/01 Jan 2008 to 31 Dec 2008_tt_helio.att"),
        "HELIO aspectarian\r\n"
        "h 05 Mar 2008  09:30  venus 120 mars \r\n"
        "h 04 Mar 2008  23:59  earth 000 venus\r\n"
        "no date here\r\n");
    folder_.write(QStringLiteral("aspectarian/other.txt"), "not listed\r\n");
    frmMerger* m = openMerger(2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->windowTitle(), "Merge Aspectarian Files");
    EXPECT_EQ(QFileInfo(m->folder()), QFileInfo(aspectarianFolder()));
    EXPECT_EQ(m->listedFiles(),
        QStringList({ "01 Jan 2008 to 31 Dec 2008_tt_geo.att", "01 Jan 2008 to 31 Dec 2008_tt_helio.att" }));
    selectFiles(m, m->listedFiles());
    ui_.clear();
    m->cmdCalc->click();
    EXPECT_TRUE(ui_.dialogs().isEmpty()) << "named after the aspectarian without asking";
    EXPECT_EQ(aspectarian::Merge.Merge_File_Count, 2);
    EXPECT_EQ(folder_.read(QStringLiteral("aspectarian/01 Jan 2008 to 31 Dec 2008_tt_combined.att")),
        QByteArray("h 04 Mar 2008  23:59  earth 000 venus\r\n"
                   "h 05 Mar 2008  09:30  venus 120 mars \r\n"
                   "g 05 Mar 2008  10:05  moon  000 mars \r\n"
                   "g 06 Mar 2008  00:10  sun   090 mars \r\n"));
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_TRUE(ui_.messages()[0].prompt.startsWith(QLatin1String("2 line(s) without a readable date")))
        << ui_.messages()[0].prompt.toStdString();

    // Merging again asks before replacing the merged file: No keeps it, Yes replaces it.
    folder_.write(QStringLiteral("aspectarian/01 Jan 2008 to 31 Dec 2008_tt_combined.att"), "keep\r\n");
    ui_.clear();
    ui_.answerMessages({ platform::vbNo });
    m->cmdCalc->click();
    ASSERT_GE(ui_.messages().size(), 1);
    EXPECT_EQ(platform::msgBoxButtons(ui_.messages()[0].style), platform::vbYesNo);
    EXPECT_EQ(folder_.read(QStringLiteral("aspectarian/01 Jan 2008 to 31 Dec 2008_tt_combined.att")), "keep\r\n");
    ui_.clear();
    ui_.answerMessages({ platform::vbYes });
    m->cmdCalc->click();
    EXPECT_TRUE(folder_.read(QStringLiteral("aspectarian/01 Jan 2008 to 31 Dec 2008_tt_combined.att"))
                    .startsWith("h 04 Mar 2008"));
}

TEST_F(AspectarianFilesTest, OtherChoicesAreNamedInTheDialogAndACancelWritesNothing)
{
    folder_.write(
        QStringLiteral("aspectarian/first_geo.att"), "g 05 Mar 2008  10:05  a\r\ng 01 Mar 2008  10:05  b\r\n");
    folder_.write(QStringLiteral("aspectarian/second_helio.att"), "h 03 Mar 2008  10:05  c\r\n");
    setRange(window_, { "3", "1", "2008" }, { "3", "31", "2008" });
    frmMerger* m = openMerger(2);
    ASSERT_NE(m, nullptr);
    selectFiles(m, { "first_geo.att" });
    ui_.cancelDialog();
    m->cmdCalc->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    const platform::CommonDialog& d = ui_.dialogs()[0].dialog;
    // Named after the merged lines' first and last dates, not the window's date boxes; the
    // dialog opens on the merger's folder.
    EXPECT_EQ(d.FileName, "01 Mar 2008 to 05 Mar 2008_tt");
    EXPECT_EQ(QFileInfo(d.InitDir), QFileInfo(m->folder()));
    EXPECT_EQ(d.DialogTitle, "Save merged aspectarian file data");
    EXPECT_EQ(d.Filter, "Merged Aspectarian Data Files (*.att) | *.att");
    EXPECT_EQ(d.Flags, 2050);
    EXPECT_EQ(QDir(aspectarianFolder()).entryList(QDir::Files).size(), 2) << "no junk.att";

    // The file goes where the dialog says, folder and name.
    selectFiles(m, { "second_helio.att" });
    QDir().mkpath(folder_.file(QStringLiteral("elsewhere")));
    ui_.clear();
    ui_.answerFileDialog(folder_.file(QStringLiteral("elsewhere/mine.att")));
    m->cmdCalc->click();
    EXPECT_FALSE(folder_.exists(QStringLiteral("aspectarian/mine.att")));
    EXPECT_EQ(folder_.read(QStringLiteral("elsewhere/mine.att")),
        "g 01 Mar 2008  10:05  b\r\nh 03 Mar 2008  10:05  c\r\ng 05 Mar 2008  10:05  a\r\n");
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    // Files of 2026 and 2027 merged while the boxes hold 2030 to 2033: the name is the
    // lines' span, with the natal name for a transit-natal aspectarian.
    folder_.write(QStringLiteral("aspectarian/y2026.att"), "g 03 Jan 2026  10:05  a\r\ng 30 Dec 2026  01:00  b\r\n");
    folder_.write(QStringLiteral("aspectarian/y2027.att"), "h 29 Dec 2027  10:05  c\r\nh 02 Jan 2027  10:05  d\r\n");
    setRange(window_, { "1", "1", "2030" }, { "3", "31", "2033" });
    for (const bool natal : { false, true }) {
        window_->optTT_TN[natal ? 1 : 0]->setValue(true);
        input_->txtName->setText(QStringLiteral("Jones"));
        m->filList1->clearSelection();
        kit::waitUntil([&] { return m->listedFiles().contains(QStringLiteral("y2027.att")); });
        selectFiles(m, { "y2026.att", "y2027.att" });
        ui_.clear();
        ui_.cancelDialog();
        m->cmdCalc->click();
        ASSERT_EQ(ui_.dialogs().size(), 1);
        EXPECT_EQ(ui_.dialogs()[0].dialog.FileName,
            natal ? "03 Jan 2026 to 29 Dec 2027 for Jones_tn" : "03 Jan 2026 to 29 Dec 2027_tt");
    }

    // Another folder lists its own files.
    folder_.write(QStringLiteral("elsewhere/third.att"), "g 03 Mar 2008  10:05  c\r\n");
    m->dirList1_Change(folder_.file(QStringLiteral("elsewhere")));
    EXPECT_TRUE(kit::waitUntil([&] {
        return m->listedFiles() == QStringList({ "mine.att", "third.att" });
    })) << m->listedFiles().join(", ").toStdString();
}

TEST_F(AspectarianFilesTest, HelpTellsTheThreeSteps)
{
    frmMerger* m = openMerger(0);
    ASSERT_NE(m, nullptr);
    m->cmdHelp->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, "HELP");
    EXPECT_EQ(platform::msgBoxIcon(ui_.messages()[0].style), platform::vbInformation);
    EXPECT_EQ(ui_.messages()[0].prompt,
        "1. Select the aspectarian files you wish to combine.\r\n"
        "2. Click on Merge Selected Files.\r\n"
        "3. Your combined files will be in your selected directory.\r\n\r\n");
}

namespace {

// Lines of one pass over `days` days from 1 March 2008 + firstDay, 30 a day at distinct
// minutes, each 39 bytes with its CR LF.
QByteArray passLines(char pass, int firstDay, int days)
{
    QByteArray bytes;
    for (int d = 0; d < days; ++d) {
        const QByteArray date
            = QDate(2008, 3, 1).addDays(firstDay + d).toString(QStringLiteral("dd MMM yyyy")).toLatin1();
        for (int k = 0; k < 30; ++k)
            bytes += pass + QByteArray(" ") + date + QByteArray("  ") + QByteArray::number(100 + k * 48 / 60).right(2)
                + ':' + QByteArray::number(100 + k * 48 % 60).right(2) + QByteArray("  mars  120 venus\r\n");
    }
    return bytes;
}

} // namespace

// The later-dated file listed first: the lines still come out in date and time order,
// the same bytes as the other order.
TEST_F(AspectarianFilesTest, TheLaterFileListedFirstMergesIntoTheSameBytes)
{
    const QByteArray early = passLines('h', 0, 40), late = passLines('g', 40, 40);
    frmMerger* m = openMerger(0);
    ASSERT_NE(m, nullptr);
    const auto merged = [&](const QByteArray& first, const QByteArray& second) {
        folder_.write(QStringLiteral("aspectarian/span_geo.att"), first);
        folder_.write(QStringLiteral("aspectarian/span_helio.att"), second);
        aspectarian::Merge.Merge_File_Names = QStringList({ "", "span_geo.att", "span_helio.att", "" });
        aspectarian::Merge.Merge_File_Count = 2;
        m->MergeFiles();
        return folder_.read(QStringLiteral("aspectarian/span_combined.att"));
    };
    EXPECT_EQ(merged(early, late), early + late);
    ui_.answerMessages({ platform::vbYes }); // replace the merged file
    EXPECT_EQ(merged(late, early), early + late);
}

// A file without a dated line (a file of blank lines, which used to be read whole into
// memory, 1.8 GB for 64 MB, and merged into nothing without a word) is named: alone, it
// merges into nothing and no file is written; beside a file of dated lines, the merged
// file holds those and the message says what was left out.
TEST_F(AspectarianFilesTest, AFileWithoutDatedLinesIsNamed)
{
    folder_.write(QStringLiteral("aspectarian/blank_geo.att"), QByteArray("\r\n").repeated(200000));
    folder_.write(QStringLiteral("aspectarian/blank_helio.att"), "h 05 Mar 2008  09:30  venus 120 mars \r\n\r\n");
    frmMerger* m = openMerger(2);
    ASSERT_NE(m, nullptr);
    const auto merge = [&](const QStringList& names) {
        ui_.clear();
        aspectarian::Merge.Merge_File_Names = QStringList { QString() } + names + QStringList { QString() };
        aspectarian::Merge.Merge_File_Count = int(names.size());
        m->MergeFiles();
    };

    merge({ "blank_geo.att" });
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].prompt,
        "The file blank_geo.att holds no event line with a readable date in columns 3 to 13, so nothing was merged "
        "and no file was written.");
    EXPECT_EQ(ui_.messages()[0].title, "Aspectarian files not merged");
    EXPECT_TRUE(ui_.dialogs().isEmpty()) << "no name asked for";
    EXPECT_EQ(QDir(aspectarianFolder()).entryList(QDir::Files), QStringList({ "blank_geo.att", "blank_helio.att" }));

    merge({ "blank_geo.att", "blank_helio.att" });
    EXPECT_EQ(folder_.read(QStringLiteral("aspectarian/blank_combined.att")),
        QByteArray("h 05 Mar 2008  09:30  venus 120 mars \r\n"));
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].prompt,
        "The file blank_geo.att holds no event line with a readable date: nothing of it is in blank_combined.att.");
    EXPECT_EQ(ui_.messages()[0].title, "Merge Aspectarian Files");
    EXPECT_FALSE(m->merging());
}

// Two files the merger reads (each within its limit) whose merged file would exceed it
// are refused before anything is written, with the reason: the merged file could not be
// merged again.
TEST_F(AspectarianFilesTest, AMergedFileTooLargeToBeMergedAgainIsNotWritten)
{
    // In memory where the system offers it: 65 MB need not reach a disk.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir folder(base + QStringLiteral("/calvorin-merge-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    // One long line each: 33 MB and 32 MB; the merged file 65 MB.
    const qint64 MB = 1024 * 1024;
    const auto write = [&](const char* name, const char* head, qint64 bytes) {
        QFile f(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(head);
        f.write(QByteArray(bytes - qsizetype(std::strlen(head)) - 2, 'x') + "\r\n");
    };
    write("big_geo.att", "g 05 Mar 2008  10:05  ", 33 * MB);
    write("big_helio.att", "h 04 Mar 2008  10:05  ", 32 * MB);
    frmMerger* m = openMerger(0);
    ASSERT_NE(m, nullptr);
    m->dirList1_Change(folder.path());
    aspectarian::Merge.Merge_File_Names = QStringList({ "", "big_geo.att", "big_helio.att", "" });
    aspectarian::Merge.Merge_File_Count = 2;
    m->MergeFiles();
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, "Aspectarian files not merged");
    EXPECT_TRUE(ui_.messages()[0].prompt.startsWith(QLatin1String("The merged file would hold 65.0 MB, more than the "
                                                                  "64 MB up to which aspectarian files are read")))
        << ui_.messages()[0].prompt.toStdString();
    EXPECT_TRUE(ui_.dialogs().isEmpty());
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "big_geo.att", "big_helio.att" }));
    EXPECT_FALSE(m->merging());
}

// Large files are merged with the progress window; its Cancel, or closing the merger,
// stops the merge before anything is written.
TEST_F(AspectarianFilesTest, ALargeMergeShowsItsProgressAndCancelWritesNothing)
{
    // 5.6 MB together: 144,000 lines.
    const QByteArray geo = passLines('g', 0, 2400), helio = passLines('h', 0, 2400);
    ASSERT_GE(geo.size() + helio.size(), frmMerger::Progress_Bytes);
    folder_.write(QStringLiteral("aspectarian/year_geo.att"), geo);
    folder_.write(QStringLiteral("aspectarian/year_helio.att"), helio);
    frmMerger* m = openMerger(2);
    ASSERT_NE(m, nullptr);
    const auto selectBoth = [] {
        aspectarian::Merge.Merge_File_Names = QStringList({ "", "year_geo.att", "year_helio.att", "" });
        aspectarian::Merge.Merge_File_Count = 2;
    };
    const QString combined = QStringLiteral("aspectarian/year_combined.att");

    // Cancel at the first step: no file, the progress window gone, one message.
    selectBoth();
    QStringList captions;
    QTimer::singleShot(0, [&] {
        if (auto* bar = forms::loadedForm<frmStatus_with_Cancel>()) {
            captions << bar->windowTitle();
            EXPECT_TRUE(m->merging());
            EXPECT_FALSE(m->cmdCalc->isEnabled());
            bar->cmdCancel->click();
        }
    });
    m->MergeFiles();
    EXPECT_EQ(captions, QStringList({ "Merging: reading the files" }));
    EXPECT_FALSE(folder_.exists(combined));
    EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].prompt, "Stopped by user - nothing was merged and no file was written.");
    EXPECT_EQ(ui_.messages()[0].title, "Operation stopped by user");
    EXPECT_EQ(ui_.messages()[0].over, "frmMerger") << "over the merger, its progress window gone";
    EXPECT_FALSE(forms::runInProgress());
    EXPECT_TRUE(m->cmdCalc->isEnabled());
    EXPECT_EQ(folder_.read(QStringLiteral("aspectarian/year_geo.att")), geo);

    // Not cancelled: the bar shows each step and the merged file is written.
    ui_.clear();
    selectBoth();
    std::function<void()> watch = [&] {
        if (auto* bar = forms::loadedForm<frmStatus_with_Cancel>()) {
            if (captions.isEmpty() || captions.back() != bar->windowTitle())
                captions << bar->windowTitle();
            QTimer::singleShot(0, watch);
        }
    };
    captions.clear();
    QTimer::singleShot(0, watch);
    m->MergeFiles();
    EXPECT_TRUE(captions.contains("Merging: reading the files"));
    EXPECT_TRUE(captions.contains("Merging: sorting 144000 lines")) << captions.join(" | ").toStdString();
    EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
    EXPECT_EQ(folder_.read(combined).size(), geo.size() + helio.size());
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();

    // Large files without a dated line: after the progress window, the box that says
    // nothing was merged opens over the merger.
    ui_.clear();
    const QByteArray undated = QByteArray("no date on this line\r\n").repeated(frmMerger::Progress_Bytes / 22 + 1);
    folder_.write(QStringLiteral("aspectarian/undated_1.att"), undated);
    folder_.write(QStringLiteral("aspectarian/undated_2.att"), undated);
    aspectarian::Merge.Merge_File_Names = QStringList({ "", "undated_1.att", "undated_2.att", "" });
    aspectarian::Merge.Merge_File_Count = 2;
    m->MergeFiles();
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, "Aspectarian files not merged");
    EXPECT_EQ(ui_.messages()[0].over, "frmMerger");

    // Closing the merger meanwhile stops the merge the same way, quietly, and closes it.
    QFile::remove(folder_.file(combined));
    ui_.clear();
    selectBoth();
    QTimer::singleShot(0, [m] { m->close(); });
    m->MergeFiles();
    settle();
    EXPECT_EQ(forms::loadedForm<frmMerger>(), nullptr);
    EXPECT_FALSE(folder_.exists(combined));
    EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}
