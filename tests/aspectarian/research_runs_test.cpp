// The research runs as a user runs them from the aspectarian window: the Veskian Oracle
// runs over the shipped sample folder (summary read back as CSV, one block per chart, the
// .pro and .tra files), the progressed range shown while a chart runs, the checks and
// their messages, unreadable files, refused extensions, charts outside the ephemeris, and
// files that cannot be written; the Veskian Search summaries over the shipped sample
// database, its progress bar and Cancel, a partial last record and the buttons locked.
#include "ResearchFixture.h"
#include "WindowFixture.h"
#include "aspectarian/ResearchRuns.h"
#include "aspectariancalc/ResearchFiles.h"
#include "aspectariancalc/ResearchRecord.h"
#include "chartdata/CurrentChart.h"
#include "forms/LongRun.h"
#include "forms/ProgressWindows.h"
#include "platform/BinaryFile.h"
#include "platform/UiServices.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WidgetDialogs.h"
#include "recordfiles/DatabaseFiles.h"
#include "recordfiles/RecordFilesState.h"
#include "tests/engine/ChartDump.h"
#include "tests/kit/FullDisk.h"
#include "tests/kit/Pictures.h"
#include "tests/kit/SyncCount.h"
#include "tests/kit/ThreadsAsked.h"
#include "tools/researchsamples/ResearchSamples.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimeZone>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

using namespace windowtest;
using aspectarian::VeskAspectarian;

namespace {

const QStringList Sample_Names { "ada_quillfeather", "bram_osterlund", "corin_vale", "delia_marsh", "emrys_tallow" };

// A summary file read as a spreadsheet reads it: comma-separated rows, then cut into the
// header and one block per chart (a title, its rows, two empty rows).
struct Summary {
    QStringList header;
    struct Block {
        QString title;
        QList<QStringList> rows;
    };
    QList<Block> blocks;
    bool wellFormed = true; // every block ends in two empty rows
};

Summary readSummary(const QByteArray& bytes)
{
    Summary s;
    QStringList lines = platform::fromSingleByte(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const auto isTitle = [](const QString& l) {
        return l.startsWith(QLatin1String("Filename = ")) || l.contains(QLatin1String(" - born on "));
    };
    qsizetype i = 0;
    while (i < lines.size() && !isTitle(lines[i]))
        s.header << lines[i++];
    while (i < lines.size()) {
        Summary::Block b;
        b.title = lines[i++];
        while (i < lines.size() && !lines[i].isEmpty())
            b.rows << lines[i++].split(u',');
        if (i + 1 >= lines.size() + 0 || !lines[i].isEmpty() || !lines[i + 1].isEmpty())
            s.wellFormed = false;
        i += 2;
        s.blocks << b;
    }
    return s;
}

class ResearchRunTest : public AspectarianWindowTest {
protected:
    void SetUp() override
    {
        AspectarianWindowTest::SetUp();
        kept_.emplace();
        w_ = open();
        ASSERT_NE(w_, nullptr);
        select(w_->List1, { "sun", "mercury", "venus", "mars" });
        select(w_->List2, { "sun", "venus", "mars", "jupiter", "saturn" });
        w_->txtProgStartYear->setText(QStringLiteral("1990"));
        w_->txtProgEndYear->setText(QStringLiteral("2000"));
        setRange(w_, { "3", "1", "2008" }, { "3", "10", "2008" });
        QDir().mkpath(folder_.file(QStringLiteral("summary")));
    }
    void TearDown() override
    {
        kept_.reset();
        AspectarianWindowTest::TearDown();
    }

    QString samples() const { return folder_.file(QStringLiteral("research/sample_charts")); }
    QString summaryPath() const { return folder_.file(QStringLiteral("summary/run.csv")); }

    // The same people as chart files in research/<name> and as the database <name>.apd.
    struct PeopleFiles {
        QString picked; // the first chart file, naming the folder
        QString apd;
    };
    PeopleFiles writePeople(const QString& name, const QList<samples::Person>& people)
    {
        const QString charts = folder_.file(QStringLiteral("research/") + name);
        QDir().mkpath(charts);
        for (const samples::Person& p : people)
            folder_.write(QStringLiteral("research/%1/%2.x05").arg(name, p.fileName), samples::researchChartFile(p, 5));
        const QString apd = QStringLiteral("DatabaseFiles/%1.apd").arg(name);
        folder_.write(apd, samples::databaseFile(people));
        return { charts + u'/' + people[0].fileName + QStringLiteral(".x05"), folder_.file(apd) };
    }

    // Clicks a research button with the folder (named by one of its files) and the summary.
    void runOracle(QPushButton* button, const QString& picked)
    {
        ui_.clear();
        ui_.answerFileDialog(picked);
        ui_.answerFileDialog(summaryPath());
        button->click();
    }
    void runSummary(QPushButton* button, const QString& database)
    {
        ui_.clear();
        ui_.answerFileDialog(database);
        ui_.answerFileDialog(summaryPath());
        button->click();
    }
    Summary summary() const { return readSummary(folder_.read(QStringLiteral("summary/run.csv"))); }

    VeskAspectarian* w_ = nullptr;

private:
    std::optional<KeptResearchState> kept_;
};

// The temporary files of whole-file writers in folder.
QStringList temporaryFilesIn(const QString& folder)
{
    return QDir(folder).entryList({ QStringLiteral(".calvtmp-*") }, QDir::Files | QDir::Hidden);
}

// The rows of a block have six fields each: pass, date, time, body, code, body.
void expectEventRows(const Summary::Block& b)
{
    EXPECT_FALSE(b.rows.isEmpty()) << b.title.toStdString();
    for (const QStringList& row : b.rows) {
        EXPECT_EQ(row.size(), 6) << row.join(u',').toStdString();
        EXPECT_TRUE(row.value(0) == QLatin1String("g") || row.value(0) == QLatin1String("h"));
    }
}

// The six date boxes: month, day, year of the start and of the end.
QStringList dateBoxes(const VeskAspectarian* w)
{
    return { w->txtMonth->text(), w->txtDay->text(), w->txtYear->text(), w->txtDiurnalMonth->text(),
        w->txtDiurnalDay->text(), w->txtDiurnalYear->text() };
}

QDateTime rowMoment(const QStringList& row)
{
    return QDateTime(QLocale::c().toDate(row.value(1), QStringLiteral("dd MMM yyyy")),
        QTime::fromString(row.value(2).trimmed(), QStringLiteral("hh:mm")), QTimeZone::utc());
}

// The window's run, save, merge and research buttons.
QList<QPushButton*> runButtons(VeskAspectarian* w)
{
    return { w->cmdCalc, w->cmdSaveAsGeo, w->cmdSaveAsHelio, w->cmdMerge, w->cmdDBTransits, w->cmdDBTransits_Summary,
        w->cmdDBProgressions, w->cmdDBProgressions_Summary, w->cmdProgressedAlignments,
        w->cmdProgressedAlignments_Summary };
}
bool allEnabled(VeskAspectarian* w, bool enabled)
{
    for (QPushButton* b : runButtons(w))
        if (b->isEnabled() != enabled)
            return false;
    return true;
}

// Watches, whenever the event loop runs, that every run button is disabled while a
// research run is in progress.
struct LockWatch {
    explicit LockWatch(VeskAspectarian* w)
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this, w] {
            if (forms::runInProgress()) {
                seen = true;
                locked = locked && allEnabled(w, false);
            }
        });
        timer.start();
    }
    QTimer timer;
    bool seen = false, locked = true;
};

TEST_F(ResearchRunTest, ProgressionsOverTheSampleFolderGiveABlockAndAProFilePerChart)
{
    LockWatch lock(w_);
    runOracle(w_->cmdDBProgressions, samples() + QStringLiteral("/corin_vale.x07"));
    // Every run, save and research button was disabled while the run was in progress.
    EXPECT_TRUE(lock.seen);
    EXPECT_TRUE(lock.locked);
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, "Notice - important");
    EXPECT_EQ(ui_.dialogs()[0].dialog.Filter, "Vesk Research Database Files (*.x??; *.rch) | *.x??; *.rch");
    EXPECT_EQ(ui_.dialogs()[1].dialog.DialogTitle, "Select directory to save the SUMMARY file and type/name the file");
    // The date boxes show the last chart's progressed range: Emrys Tallow, born 30 January
    // 1993, over the years 1990 to 2000.
    EXPECT_EQ(dateBoxes(w_), QStringList({ "1", "27", "1993", "2", "6", "1993" }));
    EXPECT_TRUE(w_->optTT_TN[1]->Value());

    const Summary s = summary();
    EXPECT_EQ(s.header,
        QStringList({ "Start year = 1990", "End year = 2000", "", "Progressed planets used", "sun", "mercury", "venus",
            "mars", "", "Natal planets used", "sun", "venus", "mars", "jupiter", "saturn", "", "Aspects selected",
            "000", "090", "120", "150", "180", "par", "c.p", "" }));
    ASSERT_EQ(s.blocks.size(), Sample_Names.size());
    EXPECT_TRUE(s.wellFormed);
    for (qsizetype k = 0; k < s.blocks.size(); ++k) {
        const Summary::Block& b = s.blocks[k];
        const QString proName = Sample_Names[k] + QStringLiteral("_1990_2000.pro");
        EXPECT_EQ(b.title, QStringLiteral("Filename = ") + proName);
        expectEventRows(b);
        // The result file holds the same lines without the commas.
        const QStringList pro
            = platform::fromSingleByte(folder_.read(QStringLiteral("research/sample_charts/ProgsnFound/") + proName))
                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(pro.size(), b.rows.size()) << proName.toStdString();
        for (qsizetype r = 0; r < pro.size(); ++r)
            EXPECT_EQ(aspectariancalc::Reformat_for_Excel(pro[r]), b.rows[r].join(u','));
        // In calendar time, in order.
        for (qsizetype r = 1; r < b.rows.size(); ++r)
            EXPECT_LE(rowMoment(b.rows[r - 1]), rowMoment(b.rows[r]));
    }
    // Ada, born 10 May 1950 at 12:00 UT, runs from 0h of 19 June to 0h of 30 June 1950:
    // 8 November 1989 13:36 to 8 November 2000 05:32 in calendar time.
    for (const QStringList& row : s.blocks[0].rows) {
        EXPECT_GE(rowMoment(row), QDateTime(QDate(1989, 11, 8), QTime(13, 36), QTimeZone::utc()))
            << row.join(u',').toStdString();
        EXPECT_LE(rowMoment(row), QDateTime(QDate(2000, 11, 8), QTime(5, 33), QTimeZone::utc()))
            << row.join(u',').toStdString();
    }
    // The right box shows the last chart's lines; InputD holds the last chart.
    EXPECT_EQ(
        w_->RichText2->Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), s.blocks.last().rows.size());
    EXPECT_EQ(input_->txtName->text(), "Emrys Tallow");
    // No plain copy of a chart is left in the folder; the run and research buttons are back.
    EXPECT_FALSE(QFile::exists(samples() + QStringLiteral("/tmp.tmp")));
    EXPECT_EQ(QDir(samples()).entryList(QDir::Files).size(), Sample_Names.size());
    EXPECT_TRUE(allEnabled(w_, true));
    EXPECT_FALSE(forms::runInProgress());

    // The next run's dialogs start where the last ones ended.
    ui_.clear();
    ui_.cancelDialog();
    w_->cmdProgressedAlignments->click();
    ASSERT_EQ(ui_.dialogs().size(), 1);
    EXPECT_EQ(ui_.dialogs()[0].dialog.InitDir, samples());
}

TEST_F(ResearchRunTest, TransitsAndAlignmentsWriteTheirOwnFilesAndHeaders)
{
    runOracle(w_->cmdDBTransits, samples() + QStringLiteral("/ada_quillfeather.x07"));
    Summary s = summary();
    EXPECT_EQ(s.header.mid(0, 8),
        QStringList({ "Start month = 3", "Start day = 1", "Start year = 2008", "", "End month = 3", "End day = 10",
            "End year = 2008", "" }));
    EXPECT_EQ(s.header.value(8), "Transit planets used");
    ASSERT_EQ(s.blocks.size(), Sample_Names.size());
    for (qsizetype k = 0; k < s.blocks.size(); ++k) {
        const QString tra = Sample_Names[k] + QStringLiteral("_03012008_03102008.tra");
        EXPECT_EQ(s.blocks[k].title, QStringLiteral("Filename = ") + tra);
        EXPECT_TRUE(QFile::exists(samples() + QStringLiteral("/TransitsFound/") + tra));
        expectEventRows(s.blocks[k]);
        // The dates stay those of the aspectarian.
        for (const QStringList& row : s.blocks[k].rows) {
            EXPECT_GE(rowMoment(row).date(), QDate(2008, 2, 29));
            EXPECT_LE(rowMoment(row).date(), QDate(2008, 3, 10));
        }
    }
    // The window's dates are kept.
    EXPECT_EQ(w_->txtDay->text(), "1");
    EXPECT_EQ(w_->txtDiurnalDay->text(), "10");

    runOracle(w_->cmdProgressedAlignments, samples() + QStringLiteral("/ada_quillfeather.x07"));
    s = summary();
    EXPECT_TRUE(w_->optTT_TN[0]->Value());
    EXPECT_EQ(s.header.mid(0, 9),
        QStringList({ "Start year = 1990", "End year = 2000", "", "Progressed planets used", "sun", "mercury", "venus",
            "mars", "" }));
    EXPECT_FALSE(s.header.contains(QStringLiteral("Natal planets used")));
    ASSERT_EQ(s.blocks.size(), Sample_Names.size());
    EXPECT_EQ(s.blocks[0].title, "Filename = ada_quillfeather_1990_2000.pro");
}

TEST_F(ResearchRunTest, MissingSelectionsStopAfterTheFirstChartWithTheirMessage)
{
    struct Case {
        QPushButton* VeskAspectarian::*button;
        std::initializer_list<const char*> transit, natal;
        const char* prompt;
    };
    const Case cases[] {
        { &VeskAspectarian::cmdDBProgressions, {}, { "sun" },
            "You have not chosen one or more transit planets - please do so." },
        { &VeskAspectarian::cmdDBProgressions, { "sun" }, {}, "You have not chosen a natal planet - please do so." },
        { &VeskAspectarian::cmdDBTransits, { "sun" }, {}, "You have not chosen a natal planet - please do so." },
        { &VeskAspectarian::cmdProgressedAlignments, { "sun" }, {},
            "You have not chosen two or more transit planets - please do so." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        w_->List1->clearSelection();
        w_->List2->clearSelection();
        select(w_->List1, c.transit);
        select(w_->List2, c.natal);
        runOracle(w_->*c.button, samples() + QStringLiteral("/ada_quillfeather.x07"));
        ASSERT_EQ(ui_.messages().size(), 2) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[1].prompt, QLatin1String(c.prompt));
        EXPECT_EQ(platform::msgBoxIcon(ui_.messages()[1].style), platform::vbCritical);
        // Only the header was written; the first chart was read.
        EXPECT_TRUE(summary().blocks.isEmpty());
        EXPECT_FALSE(summary().header.isEmpty());
        EXPECT_EQ(input_->txtName->text(), "Ada Quillfeather");
        EXPECT_TRUE(w_->cmdDBTransits->isEnabled());

        // The summaries test the lists before any dialog.
        ui_.clear();
        (c.button == &VeskAspectarian::cmdDBProgressions      ? w_->cmdDBProgressions_Summary
                : c.button == &VeskAspectarian::cmdDBTransits ? w_->cmdDBTransits_Summary
                                                              : w_->cmdProgressedAlignments_Summary)
            ->click();
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].prompt, QLatin1String(c.prompt));
        EXPECT_TRUE(ui_.dialogs().isEmpty());
    }
}

TEST_F(ResearchRunTest, UnreadableFilesAreListedAndOtherExtensionsAndCancelsChangeNothing)
{
    const QString folder = folder_.file(QStringLiteral("research/mixed"));
    QDir().mkpath(folder);
    const auto& people = samples::inventedPeople();
    const auto put = [&](const char* name, const QByteArray& bytes) {
        QFile f(folder + u'/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put("a_first.x03", samples::researchChartFile(people[0], 3));
    put("B_second.x03", "not a research chart at all\r\n");
    put("c_third.X03", samples::researchChartFile(people[2], 3));
    put("d_other.x05", samples::researchChartFile(people[3], 5));
    for (const char* odd : { "odd.xzz", "odd.x00", "odd.x25", "odd.x7a" })
        put(odd, samples::researchChartFile(people[3], 5));
    put("rare.qqq", "nothing\r\n");
    // A sound chart made larger than any chart file: not read, listed.
    put("e_large.x03", samples::researchChartFile(people[1], 3) + QByteArray(1024 * 1024, 'x'));
    runOracle(w_->cmdDBProgressions, folder + QStringLiteral("/a_first.x03"));
    ASSERT_EQ(ui_.messages().size(), 2) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[1].prompt, "B_second.x03\r\ne_large.x03\r\n");
    EXPECT_EQ(ui_.messages()[1].title, "Listed files could not be read");
    // The right box shows what the last file gave.
    EXPECT_EQ(w_->RichText2->Text(), "Problem reading file named e_large.x03\r\n");
    Summary s = summary();
    ASSERT_EQ(s.blocks.size(), 2);
    EXPECT_EQ(s.blocks[0].title, "Filename = a_first_1990_2000.pro");
    EXPECT_EQ(s.blocks[1].title, "Filename = c_third_1990_2000.pro");

    // An "x" extension that names no alphabet is refused before anything is read: no
    // summary dialog, no chart into InputD, no file written.
    const QByteArray before = folder_.read(QStringLiteral("summary/run.csv"));
    for (const char* ext : { "xzz", "x00", "x25", "x7a" }) {
        SCOPED_TRACE(ext);
        runOracle(w_->cmdDBProgressions, folder + QStringLiteral("/odd.") + QLatin1String(ext));
        ASSERT_EQ(ui_.messages().size(), 2) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[1].title, "Research files not read");
        EXPECT_TRUE(ui_.messages()[1].prompt.contains(QStringLiteral(".") + QLatin1String(ext)));
        EXPECT_EQ(ui_.dialogs().size(), 1);
        EXPECT_EQ(folder_.read(QStringLiteral("summary/run.csv")), before);
        EXPECT_EQ(input_->txtName->text(), "Corin Vale");
        EXPECT_EQ(QDir(folder + QStringLiteral("/ProgsnFound")).entryList(QDir::Files),
            QStringList({ "a_first_1990_2000.pro", "c_third_1990_2000.pro" }));
    }

    // No other file of the extension: the run ends quietly and writes nothing.
    QFile::remove(folder + QStringLiteral("/rare.qqq"));
    runOracle(w_->cmdDBTransits, folder + QStringLiteral("/rare.qqq"));
    EXPECT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_FALSE(QDir(folder).exists(QStringLiteral("TransitsFound")));

    // Cancelling either dialog ends the run without a word.
    for (int cancelled : { 0, 1 }) {
        ui_.clear();
        if (cancelled == 1)
            ui_.answerFileDialog(folder + QStringLiteral("/a_first.x03"));
        ui_.cancelDialog();
        w_->cmdDBTransits->click();
        EXPECT_EQ(ui_.dialogs().size(), cancelled + 1);
        EXPECT_EQ(ui_.messages().size(), 1);
        EXPECT_FALSE(QDir(folder).exists(QStringLiteral("TransitsFound")));
    }
}

TEST_F(ResearchRunTest, AChartOutsideTheEphemerisGetsOneLineAndNoOtherChartsLines)
{
    const QString folder = folder_.file(QStringLiteral("research/old"));
    QDir().mkpath(folder);
    samples::Person ancient = samples::inventedPeople()[1];
    ancient.name = QStringLiteral("Old Timer");
    ancient.year = 1700;
    const auto put = [&](const QString& name, const samples::Person& p) {
        QFile f(folder + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(samples::researchChartFile(p, 0));
    };
    put(QStringLiteral("a.rch"), samples::inventedPeople()[0]);
    put(QStringLiteral("b.rch"), ancient);
    for (QPushButton* button : { w_->cmdDBProgressions, w_->cmdDBTransits }) {
        setRange(w_, { "3", "1", "2008" }, { "3", "10", "2008" });
        runOracle(button, folder + QStringLiteral("/b.rch"));
        EXPECT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        const Summary s = summary();
        ASSERT_EQ(s.blocks.size(), 2);
        EXPECT_FALSE(s.blocks[0].rows.isEmpty());
        ASSERT_EQ(s.blocks[1].rows.size(), 1);
        EXPECT_EQ(s.blocks[1].rows[0].join(u','), aspectariancalc::outsideEphemerisLine());
        const QString result = folder
            + (button == w_->cmdDBTransits ? QStringLiteral("/TransitsFound/b_03012008_03102008.tra")
                                           : QStringLiteral("/ProgsnFound/b_1990_2000.pro"));
        QFile f(result);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << result.toStdString();
        EXPECT_EQ(f.readAll(), aspectariancalc::outsideEphemerisLine().toLatin1() + "\r\n");
    }
}

// No chart lends its Moon to another: the sample charts switch the Moon off (the usual
// choice for a birth time not known), so an Oracle run over a year of transits, Sun to
// Pluto against Sun to Pluto, lists no natal-Moon event for them and says so in their
// blocks, whatever chart the windows hold; each of two chart files that switch the Moon on
// has its own, no two alike. The summary and the result files are the same byte for byte
// under two charts on screen. (Every chart switched off once listed the natal-Moon events
// of the chart on screen.)
TEST_F(ResearchRunTest, ChartsThatSwitchTheMoonOffListNoMoonWhateverChartIsOnScreen)
{
    const QString folder = folder_.file(QStringLiteral("research/moon"));
    QDir().mkpath(folder);
    for (const QString& name : Sample_Names)
        folder_.write(QStringLiteral("research/moon/") + name + QStringLiteral(".x07"),
            folder_.read(QStringLiteral("research/sample_charts/") + name + QStringLiteral(".x07")));
    // Two charts saved with the Moon on (line 4 takes the program's switches), born
    // eleven days apart.
    ASSERT_EQ(core::Settings.Geo_Opts.at(core::Moon_Point - 1), QLatin1Char('1'));
    samples::Person moonOn = samples::inventedPeople()[2];
    moonOn.name = QStringLiteral("Zora Moonlit");
    folder_.write(QStringLiteral("research/moon/zora_moonlit.x07"), samples::researchChartFile(moonOn, 7));
    moonOn.name = QStringLiteral("Yann Moonlit");
    moonOn.day -= 11;
    folder_.write(QStringLiteral("research/moon/yann_moonlit.x07"), samples::researchChartFile(moonOn, 7));
    const int moonOnCharts = 2;

    const QStringList bodies { "sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune",
        "pluto" };
    const auto natalMoonRows = [](const Summary::Block& b) {
        QList<QStringList> rows;
        for (const QStringList& row : b.rows)
            if (row.size() == 6 && row[5].trimmed() == QLatin1String("moon"))
                rows << row;
        return rows;
    };
    QList<QByteArray> summaries;
    QList<QMap<QString, QByteArray>> resultFiles;
    QList<double> screenMoons;
    for (const QStringList& date : { QStringList { "1", "1", "1950" }, QStringList { "7", "15", "1950" } }) {
        SCOPED_TRACE(date.join(u'/').toStdString());
        input_->txtMonth->setText(date[0]);
        input_->txtDay->setText(date[1]);
        input_->txtYear->setText(date[2]);
        input_->cmdOK->click();
        ASSERT_TRUE(chartdata::session().Current.Computed.natalGeo[core::Moon_Point]);
        screenMoons << chartdata::session().Current.Results.Natal_Geo_Long[core::Moon_Point];
        w_->List1->clearSelection();
        w_->List2->clearSelection();
        for (const QString& body : bodies) {
            select(w_->List1, { qPrintable(body) });
            select(w_->List2, { qPrintable(body) });
        }
        setRange(w_, { "1", "1", "2000" }, { "12", "31", "2000" });
        runOracle(w_->cmdDBTransits, folder + QStringLiteral("/ada_quillfeather.x07"));
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        summaries << folder_.read(QStringLiteral("summary/run.csv"));
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(folder + QStringLiteral("/TransitsFound")).entryList(QDir::Files))
            files[name] = folder_.read(QStringLiteral("research/moon/TransitsFound/") + name);
        resultFiles << files;

        const Summary s = readSummary(summaries.last());
        ASSERT_EQ(s.blocks.size(), Sample_Names.size() + moonOnCharts);
        EXPECT_TRUE(s.wellFormed);
        QList<QList<QStringList>> ownMoons;
        for (const Summary::Block& b : s.blocks) {
            SCOPED_TRACE(b.title.toStdString());
            ASSERT_FALSE(b.rows.isEmpty());
            const QString first = b.rows[0].join(u',');
            if (b.title.contains(QLatin1String("_moonlit"))) {
                ownMoons << natalMoonRows(b);
                EXPECT_FALSE(ownMoons.last().isEmpty());
                EXPECT_EQ(b.rows[0].size(), 6) << first.toStdString();
                continue;
            }
            EXPECT_TRUE(natalMoonRows(b).isEmpty());
            EXPECT_EQ(first, "No events for natal moon: not computed for this chart");
            for (const QStringList& row : b.rows.mid(1))
                EXPECT_EQ(row.size(), 6) << row.join(u',').toStdString();
        }
        // Each Moon its own: no two people share natal-Moon lines.
        ASSERT_EQ(ownMoons.size(), moonOnCharts);
        EXPECT_NE(ownMoons[0], ownMoons[1]);
    }
    ASSERT_EQ(screenMoons.size(), 2);
    EXPECT_GT(std::fabs(screenMoons[0] - screenMoons[1]), 10) << "two Moons on screen";
    EXPECT_TRUE(summaries[0] == summaries[1]);
    EXPECT_EQ(resultFiles[0].size(), Sample_Names.size() + moonOnCharts);
    EXPECT_TRUE(resultFiles[0] == resultFiles[1]);
}

TEST_F(ResearchRunTest, FilesThatCannotBeWrittenStopTheRunNamingThem)
{
    // A summary in a folder that is not there.
    ui_.clear();
    ui_.answerFileDialog(samples() + QStringLiteral("/ada_quillfeather.x07"));
    ui_.answerFileDialog(folder_.file(QStringLiteral("gone/run.csv")));
    w_->cmdDBProgressions->click();
    ASSERT_EQ(ui_.messages().size(), 2) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[1].title, "Research run stopped");
    EXPECT_TRUE(ui_.messages()[1].prompt.contains(QLatin1String("summary file")));
    EXPECT_TRUE(ui_.messages()[1].prompt.contains(QLatin1String("run.csv")));
    EXPECT_FALSE(QDir(samples()).exists(QStringLiteral("ProgsnFound")));

    // A result folder that is a file: the first chart's result cannot be written. The run
    // stops and leaves the earlier summary as it was.
    folder_.write(QStringLiteral("research/sample_charts/ProgsnFound"), "in the way");
    const QByteArray earlier = "Start year = 1980\r\n\r\nFilename = earlier.pro\r\n\r\n\r\n";
    folder_.write(QStringLiteral("summary/run.csv"), earlier);
    runOracle(w_->cmdDBProgressions, samples() + QStringLiteral("/ada_quillfeather.x07"));
    ASSERT_EQ(ui_.messages().size(), 2) << ui_.messageLog().toStdString();
    EXPECT_TRUE(ui_.messages()[1].prompt.contains(QLatin1String("ada_quillfeather_1990_2000.pro")));
    EXPECT_EQ(folder_.read(QStringLiteral("summary/run.csv")), earlier);
    EXPECT_TRUE(temporaryFilesIn(folder_.file(QStringLiteral("summary"))).isEmpty());
    EXPECT_TRUE(w_->cmdDBProgressions->isEnabled());
}

TEST_F(ResearchRunTest, ASummaryFileThatCannotBeWrittenStopsTheDatabaseRunNamingIt)
{
    const QString apd = folder_.file(QStringLiteral("DatabaseFiles/sample_people.apd"));
    const QString before = input_->txtName->text();
    // The header cannot be written: the run stops before the first record.
    ui_.clear();
    ui_.answerFileDialog(apd);
    ui_.answerFileDialog(folder_.file(QStringLiteral("gone/run.csv")));
    w_->cmdDBProgressions_Summary->click();
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, "Research run stopped");
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QLatin1String("summary file")));
    EXPECT_TRUE(
        ui_.messages()[0].prompt.contains(QDir::toNativeSeparators(folder_.file(QStringLiteral("gone/run.csv")))));
    EXPECT_EQ(input_->txtName->text(), before);
    EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
    EXPECT_TRUE(allEnabled(w_, true));

    // The disk is full while the second record is run (the summary may not grow past what
    // it holds): its block cannot be added, so the run stops there, the third record is
    // never read, the reason is given and the earlier summary stays byte for byte.
    const QByteArray earlier = "Start year = 1980\r\n\r\nFilename = earlier.pro\r\n\r\n\r\n";
    folder_.write(QStringLiteral("summary/run.csv"), earlier);
    std::optional<kit::FileSizeLimit> full;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* bar = forms::loadedForm<frmStatus_with_Cancel>();
        const QStringList writing = temporaryFilesIn(folder_.file(QStringLiteral("summary")));
        if (!full && bar && bar->windowTitle() == QLatin1String("Processing record 2 out of 5 records")
            && writing.size() == 1)
            full.emplace(rlim_t(QFileInfo(folder_.file(QStringLiteral("summary/") + writing[0])).size()));
    });
    watch.start();
    runSummary(w_->cmdDBTransits_Summary, apd);
    watch.stop();
    full.reset();
    ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, "Research run stopped");
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QDir::toNativeSeparators(summaryPath())));
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(qt_error_string(EFBIG))) << ui_.messageLog().toStdString();
    EXPECT_EQ(folder_.read(QStringLiteral("summary/run.csv")), earlier);
    EXPECT_TRUE(temporaryFilesIn(folder_.file(QStringLiteral("summary"))).isEmpty());
    EXPECT_EQ(input_->txtName->text(), "Bram Osterlund");
    EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
    EXPECT_TRUE(allEnabled(w_, true));
    EXPECT_FALSE(forms::runInProgress());
}

// A station line is 31 characters: it is padded before its commas are placed, so its row
// has all five separators (the last field empty); the .pro file keeps the line as the
// aspectarian wrote it.
TEST_F(ResearchRunTest, AStationRowHasAllFiveSeparators)
{
    const QString folder = folder_.file(QStringLiteral("research/station"));
    QDir().mkpath(folder);
    // Born ten days before Mercury turned retrograde on 28 January 2008: the progressed
    // range of the years 2008 to 2020 (18 to 30 January 2008) holds the station.
    samples::Person p = samples::inventedPeople()[0];
    p.name = QStringLiteral("Stella Turn");
    p.year = 2008;
    p.month = 1;
    p.day = 18;
    {
        QFile f(folder + QStringLiteral("/stella.rch"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(samples::researchChartFile(p, 0));
    }
    w_->List1->clearSelection();
    select(w_->List1, { "mercury", "venus" });
    w_->chkChangeDirection->setValue(1);
    w_->txtProgStartYear->setText(QStringLiteral("2008"));
    w_->txtProgEndYear->setText(QStringLiteral("2020"));
    runOracle(w_->cmdProgressedAlignments, folder + QStringLiteral("/stella.rch"));
    EXPECT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    const Summary s = summary();
    ASSERT_EQ(s.blocks.size(), 1);
    expectEventRows(s.blocks[0]);
    qsizetype stations = 0;
    for (const QStringList& row : s.blocks[0].rows)
        if (row.value(3) == QLatin1String(" mercu") && row.value(4) == QLatin1String("rx ")) {
            ++stations;
            EXPECT_EQ(row.value(5), QString());
        }
    EXPECT_EQ(stations, 1);
    const QStringList pro
        = platform::fromSingleByte(folder_.read(QStringLiteral("research/station/ProgsnFound/stella_2008_2020.pro")))
              .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(pro.size(), s.blocks[0].rows.size());
    EXPECT_EQ(std::count_if(pro.cbegin(), pro.cend(),
                  [](const QString& l) { return l.size() == 31 && l.endsWith(QLatin1String("  mercu rx ")); }),
        1);
}

// In the day-month build (EuroCalvorin_Pro) the dates reach InputD and the date boxes by
// their meaning, from day numbers, whatever the system's date settings: the rows are
// those of the month-day build; the block titles and .tra names follow the date order.
TEST_F(ResearchRunTest, TheDayMonthBuildGivesTheSameRowsInItsOwnDateOrder)
{
    const QString apd = folder_.file(QStringLiteral("DatabaseFiles/sample_people.apd"));
    runSummary(w_->cmdDBProgressions_Summary, apd);
    const Summary monthDay = summary();
    ASSERT_EQ(monthDay.blocks.size(), 5);

    // The program again as the day-month build, on a system whose dates read year first.
    struct DefaultLocale {
        QLocale saved;
        DefaultLocale() { QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary)); }
        ~DefaultLocale() { QLocale::setDefault(saved); }
    } locale;
    recordfiles::Close_Database_Files();
    program_.reset();
    program_.emplace(folder_.path(), forms::StartOptions { true });
    ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
    ASSERT_EQ(core::Run.Day_Month_Order, 1);
    input_ = chartdata::loadedInputD();
    w_ = open();
    ASSERT_NE(w_, nullptr);
    select(w_->List1, { "sun", "mercury", "venus", "mars" });
    select(w_->List2, { "sun", "venus", "mars", "jupiter", "saturn" });
    w_->txtProgStartYear->setText(QStringLiteral("1990"));
    w_->txtProgEndYear->setText(QStringLiteral("2000"));
    runSummary(w_->cmdDBProgressions_Summary, apd);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    // The last record's progressed range by meaning: month, day and year in their boxes.
    EXPECT_EQ(dateBoxes(w_), QStringList({ "1", "27", "1993", "2", "6", "1993" }));
    const Summary dayMonth = summary();
    ASSERT_EQ(dayMonth.blocks.size(), 5);
    const auto& people = samples::inventedPeople();
    for (qsizetype k = 0; k < dayMonth.blocks.size(); ++k) {
        const auto& p = people[k];
        EXPECT_EQ(dayMonth.blocks[k].title,
            QStringLiteral("%1 - born on %2/%3/%4")
                .arg(p.name)
                .arg(p.day, 2, 10, QLatin1Char('0'))
                .arg(p.month, 2, 10, QLatin1Char('0'))
                .arg(p.year));
        EXPECT_EQ(dayMonth.blocks[k].rows, monthDay.blocks[k].rows) << p.name.toStdString();
    }
    // InputD holds the last record by meaning: month 1, day 30.
    EXPECT_EQ(input_->txtMonth->text(), "1");
    EXPECT_EQ(input_->txtDay->text(), "30");
    EXPECT_EQ(input_->txtYear->text(), "1993");

    // A transit run names its result files with the day first.
    const QString folder = folder_.file(QStringLiteral("research/euro"));
    QDir().mkpath(folder);
    {
        QFile f(folder + QStringLiteral("/ada.x07"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(samples::researchChartFile(people[0], 7));
    }
    setRange(w_, { "3", "1", "2008" }, { "3", "10", "2008" });
    runOracle(w_->cmdDBTransits, folder + QStringLiteral("/ada.x07"));
    const Summary t = summary();
    ASSERT_EQ(t.blocks.size(), 1);
    EXPECT_EQ(t.blocks[0].title, "Filename = ada_01032008_10032008.tra");
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/TransitsFound/ada_01032008_10032008.tra")));
}

// Between charts, as within them, the message loop runs by elapsed time: with the
// interval longer than the run, the loop sees no chart's caption (the pass before the
// first chart shows the progress window) but the last one, which the progress window
// shows as it goes, and the summary is the one written with a pass at every chance.
TEST_F(ResearchRunTest, BetweenChartsTheMessageLoopRunsByElapsedTime)
{
    const QString apd = folder_.file(QStringLiteral("DatabaseFiles/sample_people.apd"));
    QStringList captions;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* bar = forms::loadedForm<frmStatus_with_Cancel>();
        if (bar && bar->windowTitle().startsWith(QLatin1String("Processing record"))
            && !captions.contains(bar->windowTitle()))
            captions << bar->windowTitle();
    });
    watch.start();
    runSummary(w_->cmdDBProgressions_Summary, apd);
    EXPECT_EQ(captions.size(), 5);
    const QByteArray expected = folder_.read(QStringLiteral("summary/run.csv"));
    captions.clear();
    forms::setScreenPace(10000);
    runSummary(w_->cmdDBProgressions_Summary, apd);
    watch.stop();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(captions, QStringList({ "Processing record 5 out of 5 records" }));
    EXPECT_EQ(folder_.read(QStringLiteral("summary/run.csv")), expected);
    EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
}

TEST_F(ResearchRunTest, SummariesOverTheSampleDatabaseShowABarPerRecordAndABlockPerPerson)
{
    const QString apd = folder_.file(QStringLiteral("DatabaseFiles/sample_people.apd"));
    QStringList captions;
    bool barWithoutLock = false;
    // While the run lasts the other windows' contents are not repainted, the progress
    // window and the running window are; afterwards every widget paints as before.
    QList<QPointer<QWidget>> painting;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->updatesEnabled())
            painting << widget;
    ASSERT_TRUE(input_->txtName->updatesEnabled());
    bool inputFrozen = true, barPainted = true, runningWindowPainted = true;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* bar = forms::loadedForm<frmStatus_with_Cancel>()) {
            if (bar->windowTitle().startsWith(QLatin1String("Processing")) && !captions.contains(bar->windowTitle()))
                captions << bar->windowTitle();
            barWithoutLock = barWithoutLock || !allEnabled(w_, false);
            inputFrozen = inputFrozen && !input_->txtName->updatesEnabled();
            barPainted = barPainted && bar->Picture2->updatesEnabled();
            runningWindowPainted = runningWindowPainted && w_->cmdDBProgressions_Summary->updatesEnabled();
        }
    });
    watch.start();
    LockWatch lock(w_);
    runSummary(w_->cmdDBProgressions_Summary, apd);
    watch.stop();
    EXPECT_TRUE(inputFrozen);
    EXPECT_TRUE(barPainted);
    EXPECT_TRUE(runningWindowPainted);
    for (const QPointer<QWidget>& widget : std::as_const(painting)) {
        if (widget) {
            EXPECT_TRUE(widget->updatesEnabled()) << widget->objectName().toStdString();
        }
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    EXPECT_EQ(captions,
        QStringList({ "Processing record 1 out of 5 records", "Processing record 2 out of 5 records",
            "Processing record 3 out of 5 records", "Processing record 4 out of 5 records",
            "Processing record 5 out of 5 records" }));
    // The buttons are disabled while the run is in progress, from the moment its progress
    // window shows.
    EXPECT_TRUE(lock.seen);
    EXPECT_TRUE(lock.locked);
    EXPECT_FALSE(barWithoutLock);
    // The proposed name: the database's name, the date and time of the run, ".csv".
    ASSERT_EQ(ui_.dialogs().size(), 2);
    EXPECT_TRUE(ui_.dialogs()[1].dialog.FileName.startsWith(QLatin1String("sample_people.apd_")));
    EXPECT_TRUE(ui_.dialogs()[1].dialog.FileName.contains(QLatin1String("_at_")));
    EXPECT_TRUE(ui_.dialogs()[1].dialog.FileName.endsWith(QLatin1String(".csv")));

    const Summary s = summary();
    EXPECT_EQ(s.header.value(0), "Start year = 1990");
    ASSERT_EQ(s.blocks.size(), 5);
    EXPECT_TRUE(s.wellFormed);
    const auto& people = samples::inventedPeople();
    for (qsizetype k = 0; k < s.blocks.size(); ++k) {
        const auto& p = people[k];
        EXPECT_EQ(s.blocks[k].title,
            QStringLiteral("%1 - born on %2/%3/%4")
                .arg(p.name)
                .arg(p.month, 2, 10, QLatin1Char('0'))
                .arg(p.day, 2, 10, QLatin1Char('0'))
                .arg(p.year));
        expectEventRows(s.blocks[k]);
    }
    // The same chart as the Oracle run: Ada's rows lie in the same calendar span.
    for (const QStringList& row : s.blocks[0].rows)
        EXPECT_GE(rowMoment(row), QDateTime(QDate(1989, 11, 8), QTime(13, 36), QTimeZone::utc()));
    // InputD holds the last record; the database stays open; the bar is gone.
    EXPECT_EQ(input_->txtName->text(), "Emrys Tallow");
    EXPECT_EQ(input_->txtBirthMinute->text(), "5");
    EXPECT_TRUE(input_->optPM->Value());
    EXPECT_EQ(input_->txtPlace->text(), "Oakhurst");
    EXPECT_EQ(recordfiles::Current.Database_Path, apd);
    EXPECT_EQ(recordfiles::Current.Database_Record_Count, 5);
    EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
    EXPECT_TRUE(allEnabled(w_, true));

    // Transits and alignments over the same database (the boxes hold the last progressed
    // range until the user types other dates).
    EXPECT_EQ(w_->txtYear->text(), "1993");
    setRange(w_, { "3", "1", "2008" }, { "3", "10", "2008" });
    runSummary(w_->cmdDBTransits_Summary, apd);
    Summary t = summary();
    EXPECT_EQ(t.header.value(0), "Start month = 3");
    ASSERT_EQ(t.blocks.size(), 5);
    for (const QStringList& row : t.blocks[2].rows)
        EXPECT_EQ(rowMoment(row).date().year(), 2008);
    runSummary(w_->cmdProgressedAlignments_Summary, apd);
    t = summary();
    EXPECT_FALSE(t.header.contains(QStringLiteral("Natal planets used")));
    EXPECT_EQ(t.blocks.size(), 5);
}

TEST_F(ResearchRunTest, CancelStopsAfterTheRecordInHandAndAPartialRecordIsLeftOut)
{
    const QString apd = folder_.file(QStringLiteral("DatabaseFiles/partial.apd"));
    folder_.write(QStringLiteral("DatabaseFiles/partial.apd"),
        samples::databaseFile(samples::inventedPeople()) + QByteArray(4000, 'x'));
    QTimer::singleShot(0, [] {
        if (auto* bar = forms::loadedForm<frmStatus_with_Cancel>())
            bar->cmdCancel->click();
    });
    runSummary(w_->cmdDBTransits_Summary, apd);
    ASSERT_EQ(ui_.messages().size(), 2) << ui_.messageLog().toStdString();
    EXPECT_EQ(ui_.messages()[0].title, "Incomplete record");
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QLatin1String("4000")));
    EXPECT_EQ(ui_.messages()[1].prompt, "Stopped by user - operation only partially completed");
    EXPECT_EQ(ui_.messages()[1].title, "Operation stopped by user");
    const Summary s = summary();
    ASSERT_EQ(s.blocks.size(), 1);
    EXPECT_TRUE(s.blocks[0].title.startsWith(QLatin1String("Ada Quillfeather - born on ")));
    EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
    EXPECT_FALSE(forms::runInProgress());

    // Without a cancel every whole record is run, the partial one never.
    runSummary(w_->cmdDBTransits_Summary, apd);
    EXPECT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
    EXPECT_EQ(summary().blocks.size(), 5);
    EXPECT_EQ(recordfiles::Current.Database_Record_Count, 5);

    // A cancelled summary dialog leaves the database open and writes nothing.
    recordfiles::Close_Database_Files();
    QFile::remove(summaryPath());
    ui_.clear();
    ui_.answerFileDialog(apd);
    ui_.cancelDialog();
    w_->cmdDBTransits_Summary->click();
    EXPECT_FALSE(QFile::exists(summaryPath()));
    EXPECT_TRUE(recordfiles::Database_File().isOpen());
}

// Every chart a run computes shows the wheel window afresh; the window it replaces (five
// widgets with its MDI frame and their controls) is deleted before the next chart, not
// when the run ends. So a run over twice the charts ends with no more widgets alive: a
// Search summary over 5 and 10 records, an Oracle run over 5 and 10 chart files.
// More records or charts leave no more widgets behind, and flush the summary file to the
// disk no more often: once, when the run ends (a chart's result file, written whole, is
// flushed once).
TEST_F(ResearchRunTest, RunsLeaveNoWidgetsAndNoSummaryFlushesBehindPerChart)
{
    const auto& people = samples::inventedPeople();
    const auto twice = people + people;
    long summaryFlushes = 0;
    const auto widgetsAfterSummary = [&](const QList<samples::Person>& list) {
        const QString name = QStringLiteral("DatabaseFiles/people_%1.apd").arg(list.size());
        folder_.write(name, samples::databaseFile(list));
        settle();
        const kit::SyncCount syncs;
        runSummary(w_->cmdDBProgressions_Summary, folder_.file(name));
        summaryFlushes = syncs.count();
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
        EXPECT_EQ(summary().blocks.size(), list.size());
        // The run has ended; the windows it released go once deferred deletes are done.
        settle();
        return QApplication::allWidgets().size();
    };
    const qsizetype afterFive = widgetsAfterSummary(people);
    const long flushesFive = summaryFlushes;
    const qsizetype afterTen = widgetsAfterSummary(twice);
    EXPECT_EQ(afterTen, afterFive) << "widgets left by 5 more records";
    // The one flush of the finished summary, before it replaces the earlier one.
    EXPECT_EQ(flushesFive, 1);
    EXPECT_EQ(summaryFlushes, 1) << "flushes for 5 more records";

    long oracleFlushes = 0;
    const auto widgetsAfterOracle = [&](const QList<samples::Person>& list) {
        const QString folder = folder_.file(QStringLiteral("research/flat_%1").arg(list.size()));
        QDir().mkpath(folder);
        for (qsizetype k = 0; k < list.size(); ++k)
            folder_.write(
                QStringLiteral("research/flat_%1/chart_%2.x03").arg(list.size()).arg(k, 2, 10, QLatin1Char('0')),
                samples::researchChartFile(list[k], 3));
        settle();
        const kit::SyncCount syncs;
        runOracle(w_->cmdDBProgressions, folder + QStringLiteral("/chart_00.x03"));
        oracleFlushes = syncs.count();
        EXPECT_EQ(summary().blocks.size(), list.size());
        settle();
        return QApplication::allWidgets().size();
    };
    const qsizetype oracleFive = widgetsAfterOracle(people);
    const long oracleFlushesFive = oracleFlushes;
    const qsizetype oracleTen = widgetsAfterOracle(twice);
    EXPECT_EQ(oracleTen, oracleFive) << "widgets left by 5 more chart files";
    EXPECT_EQ(oracleFlushes - oracleFlushesFive, 5) << "one flush per result file, none per summary block";
}

// Records whose date or zone no chart can be cast from (NaN, infinite, +-1e30): each gets
// its block, with the one line that says its dates lie outside the ephemeris where its
// moment cannot be had, and the run goes on without a message box; the records after
// them get the block they get alone. A zone that holds no number reads as 0.
TEST_F(ResearchRunTest, RecordsWithBadDatesOrZonesGetTheirLineAndTheRunGoesOn)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Bad {
        const char* name;
        double date; // 0: the person's own
        float zone;
        bool outside; // the block is the outside-ephemeris line
    };
    const Bad bad[] = {
        { "Zone Plus", 0, 1e30f, true },
        { "Zone Minus", 0, -1e30f, true },
        { "Zone Nan", 0, nan, false },
        { "Zone Inf", 0, inf, false },
        { "Date Nan", std::numeric_limits<double>::quiet_NaN(), -5, true },
        { "Date Inf", std::numeric_limits<double>::infinity(), -5, true },
        { "Date Huge", 1e30, -5, true },
        { "Date Minus", -1e30, -5, true },
    };
    const samples::Person& good = samples::inventedPeople()[0];
    QByteArray bytes = samples::databaseRecord(good, 1).toBytes();
    int number = 2;
    for (const Bad& b : bad) {
        recordfiles::ApdRecord r = samples::databaseRecord(samples::inventedPeople()[1], number++);
        r.PrimaryName = QLatin1String(b.name);
        if (b.date != 0)
            r.ChartData[0].BirthDate = b.date;
        r.ChartData[0].BirthTZ = b.zone;
        bytes += r.toBytes();
    }
    bytes += samples::databaseRecord(good, number).toBytes();
    const QString apd = folder_.file(QStringLiteral("DatabaseFiles/bad_records.apd"));
    folder_.write(QStringLiteral("DatabaseFiles/bad_records.apd"), bytes);

    for (QPushButton* button : { w_->cmdDBProgressions_Summary, w_->cmdDBTransits_Summary }) {
        setRange(w_, { "3", "1", "2008" }, { "3", "10", "2008" });
        runSummary(button, apd);
        EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
        const Summary s = summary();
        EXPECT_TRUE(s.wellFormed);
        ASSERT_EQ(s.blocks.size(), qsizetype(std::size(bad)) + 2);
        expectEventRows(s.blocks.front());
        for (std::size_t k = 0; k < std::size(bad); ++k) {
            const Summary::Block& b = s.blocks[qsizetype(k) + 1];
            SCOPED_TRACE(bad[k].name);
            EXPECT_TRUE(b.title.startsWith(QLatin1String(bad[k].name))) << b.title.toStdString();
            if (bad[k].outside) {
                ASSERT_EQ(b.rows.size(), 1);
                EXPECT_EQ(b.rows[0].join(u','), aspectariancalc::outsideEphemerisLine());
            } else {
                expectEventRows(b);
            }
        }
        // The last record is the first one again: nothing of the bad ones is left in it.
        EXPECT_EQ(s.blocks.back().rows, s.blocks.front().rows);
    }
}

// `count` invented people born between 1900 and 2000 at every hour, in zones from -11
// to +12 hours, in both hemispheres; every 17th is a bad record (a date or zone no chart
// can be cast from, or a birth before the ephemeris) and gets the outside-ephemeris line.
QList<samples::Person> generatedPeople(int count)
{
    QList<samples::Person> people = inventedPeople(count);
    for (int i = 5; i < count; i += 17)
        people[i].year = 1700;
    return people;
}
QByteArray generatedDatabase(const QList<samples::Person>& people)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < people.size(); ++i) {
        recordfiles::ApdRecord r = samples::databaseRecord(people[i], int(i + 1));
        if (i % 17 == 11)
            r.ChartData[0].BirthDate = std::numeric_limits<double>::quiet_NaN();
        if (i % 17 == 13)
            r.ChartData[0].BirthTZ = 1e30f;
        bytes += r.toBytes();
    }
    return bytes;
}

// Every kind, over a database and over a folder, gives the same summary (and result files)
// whatever the number of threads asked, and a folder run leaves the same chart current
// (the last one, with what it takes over from the one before; a database run's charts take
// their transit chart from InputD, which the folder run before it changed). Bad records and
// unreadable files among them get their lines.
TEST_F(ResearchRunTest, EveryKindGivesTheSameSummaryWhateverTheThreads)
{
    const QList<samples::Person> people = generatedPeople(240);
    folder_.write(QStringLiteral("DatabaseFiles/generated.apd"), generatedDatabase(people));
    const QString apd = folder_.file(QStringLiteral("DatabaseFiles/generated.apd"));
    const QString charts = folder_.file(QStringLiteral("research/generated"));
    QDir().mkpath(charts);
    for (qsizetype i = 0; i < 60; ++i)
        folder_.write(QStringLiteral("research/generated/") + people[i * 4].fileName + QStringLiteral(".x05"),
            i % 13 == 7 ? QByteArray("not a research chart\r\n") : samples::researchChartFile(people[i * 4], 5));
    w_->List1->clearSelection();
    select(w_->List1, { "sun", "moon", "mercury", "venus", "mars" });
    const auto resultFiles = [&](const char* sub) {
        QMap<QString, QByteArray> files;
        const QDir dir(charts + u'/' + QLatin1String(sub));
        for (const QString& name : dir.entryList(QDir::Files))
            files[name] = folder_.read(QStringLiteral("research/generated/") + QLatin1String(sub) + u'/' + name);
        QDir(dir).removeRecursively();
        return files;
    };
    struct Kind {
        QPushButton* VeskAspectarian::*summary;
        QPushButton* VeskAspectarian::*oracle;
        const char* results;
    };
    for (const Kind& k :
        { Kind { &VeskAspectarian::cmdDBProgressions_Summary, &VeskAspectarian::cmdDBProgressions, "ProgsnFound" },
            Kind { &VeskAspectarian::cmdDBTransits_Summary, &VeskAspectarian::cmdDBTransits, "TransitsFound" },
            Kind { &VeskAspectarian::cmdProgressedAlignments_Summary, &VeskAspectarian::cmdProgressedAlignments,
                "ProgsnFound" } }) {
        SCOPED_TRACE((w_->*k.summary)->text().toStdString());
        std::optional<QByteArray> summaryOfOne, oracleOfOne;
        QMap<QString, QByteArray> filesOfOne;
        QString chartAfterOracleOfOne;
        for (const int threads : { 1, 2, 8 }) {
            SCOPED_TRACE(threads);
            const kit::ThreadsAsked asked(threads);
            EXPECT_EQ(aspectariancalc::researchThreadCount(), threads);
            setRange(w_, { "3", "1", "2008" }, { "3", "10", "2008" });
            runSummary(w_->*k.summary, apd);
            EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
            const QByteArray summaryBytes = folder_.read(QStringLiteral("summary/run.csv"));
            setRange(w_, { "3", "1", "2008" }, { "3", "10", "2008" });
            runOracle(w_->*k.oracle, charts + QStringLiteral("/person_0001.x05"));
            ASSERT_EQ(ui_.messages().size(), 2) << ui_.messageLog().toStdString();
            EXPECT_EQ(ui_.messages()[1].title, "Listed files could not be read");
            const QString chartAfterOracle
                = chartdump::chartDump(chartdata::session().Current, core::Settings.Geo_Opts);
            const QByteArray oracleBytes = folder_.read(QStringLiteral("summary/run.csv"));
            const QMap<QString, QByteArray> files = resultFiles(k.results);
            if (!summaryOfOne) {
                // One thread: a block per record in record order, the bad ones with their
                // line; a block and a file per readable chart.
                summaryOfOne = summaryBytes;
                oracleOfOne = oracleBytes;
                filesOfOne = files;
                chartAfterOracleOfOne = chartAfterOracle;
                const Summary s = readSummary(summaryBytes);
                ASSERT_EQ(s.blocks.size(), people.size());
                EXPECT_TRUE(s.wellFormed);
                for (qsizetype i = 0; i < people.size(); ++i) {
                    SCOPED_TRACE(i);
                    EXPECT_TRUE(s.blocks[i].title.startsWith(people[i].name + QStringLiteral(" - born on ")));
                    if (i % 17 == 5 || i % 17 == 11) {
                        ASSERT_EQ(s.blocks[i].rows.size(), 1);
                        EXPECT_EQ(s.blocks[i].rows[0].join(u','), aspectariancalc::outsideEphemerisLine());
                    }
                }
                EXPECT_EQ(readSummary(oracleBytes).blocks.size(), 60 - 5);
                EXPECT_EQ(files.size(), 60 - 5);
                continue;
            }
            EXPECT_TRUE(summaryBytes == *summaryOfOne) << "database summary";
            EXPECT_TRUE(oracleBytes == *oracleOfOne) << "folder summary";
            EXPECT_TRUE(files == filesOfOne) << "result files";
            EXPECT_EQ(chartAfterOracle.toStdString(), chartAfterOracleOfOne.toStdString());
        }
    }
}

// Cancel while record k is in hand, with any number of threads: the summary holds the
// blocks of records 1 to k, those of the whole run, in order.
TEST_F(ResearchRunTest, ACancelLeavesTheBlocksOfTheRecordsBeforeItInOrder)
{
    const QList<samples::Person> people = generatedPeople(120);
    folder_.write(QStringLiteral("DatabaseFiles/generated.apd"), generatedDatabase(people));
    const QString apd = folder_.file(QStringLiteral("DatabaseFiles/generated.apd"));
    runSummary(w_->cmdDBProgressions_Summary, apd);
    const Summary whole = summary();
    ASSERT_EQ(whole.blocks.size(), people.size());
    for (const int threads : { 1, 2, 8 }) {
        SCOPED_TRACE(threads);
        const kit::ThreadsAsked asked(threads);
        // Cancel when the bar shows record 40.
        int cancelledAt = 0;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* bar = forms::loadedForm<frmStatus_with_Cancel>();
            if (cancelledAt == 0 && bar && bar->windowTitle().startsWith(QLatin1String("Processing record 40 "))) {
                cancelledAt = 40;
                bar->cmdCancel->click();
            }
        });
        watch.start();
        runSummary(w_->cmdDBProgressions_Summary, apd);
        watch.stop();
        ASSERT_EQ(cancelledAt, 40);
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].prompt, "Stopped by user - operation only partially completed");
        const Summary s = summary();
        EXPECT_TRUE(s.wellFormed);
        ASSERT_EQ(s.blocks.size(), cancelledAt);
        for (qsizetype i = 0; i < s.blocks.size(); ++i) {
            EXPECT_EQ(s.blocks[i].title, whole.blocks[i].title);
            EXPECT_EQ(s.blocks[i].rows, whole.blocks[i].rows) << s.blocks[i].title.toStdString();
        }
        EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
        EXPECT_FALSE(forms::runInProgress());
        EXPECT_TRUE(allEnabled(w_, true));
    }
}

// A folder run cancelled at many points, on one, two and eight threads: whenever the
// summary or a result file is partial (fewer blocks than charts, a result file that differs
// from the whole run's), the user is told so, once, over the run's window; a run whose
// every chart was written whole says nothing.
TEST_F(ResearchRunTest, ACancelledFolderRunSaysItIsPartialOnEveryThreadCount)
{
    const QList<samples::Person> people = generatedPeople(48);
    const QString charts = folder_.file(QStringLiteral("research/cancelled"));
    QDir().mkpath(charts);
    int count = 0;
    for (qsizetype i = 0; i < people.size(); ++i)
        if (i % 17 != 5) { // charts the ephemeris covers
            folder_.write(QStringLiteral("research/cancelled/") + people[i].fileName + QStringLiteral(".x05"),
                samples::researchChartFile(people[i], 5));
            ++count;
        }
    const QString picked = charts + u'/' + people[0].fileName + QStringLiteral(".x05");
    const QString results = charts + QStringLiteral("/ProgsnFound");
    const auto written = [&] { return QDir(results).entryList(QDir::Files); };
    const auto resultFiles = [&] {
        QMap<QString, QByteArray> files;
        for (const QString& name : written())
            files[name] = folder_.read(QStringLiteral("research/cancelled/ProgsnFound/") + name);
        QDir(results).removeRecursively();
        return files;
    };
    // The messages after the folder dialog's notice.
    const auto said = [&] { return ui_.messages().mid(1); };
    runOracle(w_->cmdDBProgressions, picked);
    ASSERT_TRUE(said().isEmpty()) << ui_.messageLog().toStdString();
    ASSERT_EQ(summary().blocks.size(), count);
    const QMap<QString, QByteArray> whole = resultFiles();
    ASSERT_EQ(whole.size(), count);

    int partialRuns = 0;
    for (const int threads : { 1, 2, 8 }) {
        const kit::ThreadsAsked asked(threads);
        // Cancel at the n-th pass through the message loop (a chart's days in hand), or
        // once n result files are written (between charts, the next ones computed).
        struct When {
            int passes, written;
        };
        for (const When when :
            { When { 1, 0 }, When { 10, 0 }, When { 100, 0 }, When { 0, 1 }, When { 0, 3 }, When { 0, 20 } }) {
            SCOPED_TRACE(testing::Message()
                << threads << " threads, Cancel at pass " << when.passes << " or file " << when.written);
            int seen = 0;
            bool clicked = false;
            QTimer watch;
            watch.setInterval(0);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                auto* bar = forms::loadedForm<frmStatus_with_Cancel>();
                if (!bar || clicked)
                    return;
                ++seen;
                if (seen == when.passes || (when.written > 0 && written().size() >= when.written)) {
                    clicked = true;
                    bar->cmdCancel->click();
                }
            });
            watch.start();
            runOracle(w_->cmdDBProgressions, picked);
            watch.stop();
            const Summary s = summary();
            const QMap<QString, QByteArray> files = resultFiles();
            bool partial = s.blocks.size() < count;
            for (auto f = files.cbegin(); f != files.cend(); ++f)
                partial = partial || whole.value(f.key()) != f.value();
            partialRuns += partial ? 1 : 0;
            const auto messages = said();
            const auto stopped = std::count_if(messages.cbegin(), messages.cend(), [](const auto& m) {
                return m.prompt == QLatin1String("Stopped by user - operation only partially completed");
            });
            EXPECT_EQ(stopped, partial ? 1 : 0) << s.blocks.size() << " blocks; " << ui_.messageLog().toStdString();
            EXPECT_EQ(messages.size(), stopped) << ui_.messageLog().toStdString();
            if (stopped == 1) {
                EXPECT_EQ(messages[0].title, "Operation stopped by user");
                EXPECT_EQ(messages[0].over, "VeskAspectarian");
            }
            EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
            EXPECT_FALSE(forms::runInProgress());
            EXPECT_TRUE(allEnabled(w_, true));
        }
    }
    EXPECT_GE(partialRuns, 5) << "most cancels come before the run ends";
}

// How far the bar of a progress window reaches: the columns, from the left, painted red.
int barReach(platform::ui::PictureBox* picture)
{
    const QImage image = picture->picture();
    const int y = image.height() / 2;
    int x = 0;
    while (x < image.width() && image.pixelColor(x, y) == QColor(255, 0, 0))
        ++x;
    return x;
}

// On eight threads the progress window tells the whole run: "Processing chart n out of 24
// charts", n never going back, and a bar that fills once and never shrinks. The run's
// notice and dialogs open over the aspectarian window that asked.
TEST_F(ResearchRunTest, AnEightThreadFolderRunCountsItsChartsOverTheWindowThatAsked)
{
    const kit::ThreadsAsked asked(8);
    const QList<samples::Person> people = generatedPeople(24);
    const QString folder = folder_.file(QStringLiteral("research/counted"));
    QDir().mkpath(folder);
    const QString picked = folder + u'/' + people[0].fileName + QStringLiteral(".x05");
    for (const samples::Person& p : people)
        folder_.write(QStringLiteral("research/counted/") + p.fileName + QStringLiteral(".x05"),
            samples::researchChartFile(p, 5));
    for (QPushButton* button : { w_->cmdDBProgressions, w_->cmdDBTransits }) {
        SCOPED_TRACE(button->objectName().toStdString());
        QList<int> inHand;
        QList<int> reaches;
        QStringList strange;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* bar = forms::loadedForm<frmStatus_with_Cancel>();
            if (!bar || !bar->windowTitle().startsWith(QLatin1String("Processing")))
                return;
            static const QRegularExpression caption(QStringLiteral("^Processing chart (\\d+) out of (\\d+) charts$"));
            const QRegularExpressionMatch m = caption.match(bar->windowTitle());
            if (!m.hasMatch() || m.captured(2).toInt() != 24) {
                strange << bar->windowTitle();
                return;
            }
            inHand << m.captured(1).toInt();
            reaches << barReach(bar->Picture2);
        });
        watch.start();
        runOracle(button, picked);
        watch.stop();
        EXPECT_TRUE(strange.isEmpty()) << strange.join(u'|').toStdString();
        ASSERT_FALSE(inHand.isEmpty());
        EXPECT_TRUE(std::is_sorted(inHand.cbegin(), inHand.cend()));
        EXPECT_TRUE(std::is_sorted(reaches.cbegin(), reaches.cend()));
        EXPECT_EQ(inHand.last(), 24);
        EXPECT_EQ(summary().blocks.size(), 24);
        ASSERT_EQ(ui_.dialogs().size(), 2);
        for (const kit::DialogRecord& d : ui_.dialogs())
            EXPECT_EQ(d.over, "VeskAspectarian") << d.dialog.DialogTitle.toStdString();
        ASSERT_EQ(ui_.messages().size(), 1) << ui_.messageLog().toStdString();
        EXPECT_EQ(ui_.messages()[0].over, "VeskAspectarian");
    }
}

// Closing the aspectarian window while a research run is in progress stops the run, over
// a folder or a database, on one thread or eight: without a word, with the whole blocks of
// the charts before it in the summary, and the window closes as the run ends.
TEST_F(ResearchRunTest, ClosingTheWindowStopsEveryResearchRunQuietlyAndClosesIt)
{
    const QList<samples::Person> people = inventedPeople(40);
    const auto [picked, apd] = writePeople(QStringLiteral("closed"), people);

    struct Case {
        const char* what;
        bool folder;
    } cases[] = { { "Oracle run over a folder", true }, { "Search summary over a database", false } };
    for (const Case& c : cases) {
        for (const int threads : { 1, 8 }) {
            SCOPED_TRACE(testing::Message() << c.what << " on " << threads << " threads");
            const kit::ThreadsAsked asked(threads);
            if (!w_) {
                w_ = open();
                ASSERT_NE(w_, nullptr);
                select(w_->List1, { "sun", "mercury", "venus", "mars" });
                select(w_->List2, { "sun", "venus", "mars", "jupiter", "saturn" });
            }
            const QPointer<VeskAspectarian> window(w_);
            // The window closed as the bar shows the third chart or record.
            bool closed = false;
            QTimer watch;
            watch.setInterval(0);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                auto* bar = forms::loadedForm<frmStatus_with_Cancel>();
                if (!closed && window && bar && bar->windowTitle().startsWith(QLatin1String("Processing"))
                    && bar->windowTitle().section(u' ', 2, 2).toInt() >= 3) {
                    closed = true;
                    EXPECT_FALSE(window->close()) << "held back while the run lasts";
                    EXPECT_TRUE(window->isVisible());
                }
            });
            watch.start();
            if (c.folder)
                runOracle(w_->cmdDBProgressions, picked);
            else
                runSummary(w_->cmdDBProgressions_Summary, apd);
            watch.stop();
            ASSERT_TRUE(closed);
            settle();
            EXPECT_EQ(window, nullptr) << "closed as the run ended";
            EXPECT_EQ(forms::loadedForm<VeskAspectarian>(), nullptr);
            w_ = nullptr;
            EXPECT_FALSE(forms::runInProgress());
            EXPECT_EQ(forms::loadedForm<frmStatus_with_Cancel>(), nullptr);
            // Only the folder dialog's notice; nothing about the stop.
            EXPECT_EQ(ui_.messages().size(), c.folder ? 1 : 0) << ui_.messageLog().toStdString();
            const Summary s = summary();
            EXPECT_TRUE(s.wellFormed);
            EXPECT_GE(s.blocks.size(), 2);
            EXPECT_LT(s.blocks.size(), people.size());
        }
    }
}

// However fast the last records come (eight threads give the last ones at once), the
// progress window goes with the caption of the last chart or record: the screen's pace
// here lets only the first caption show while the run runs. The window is the
// aspectarian's own, in front of it.
TEST_F(ResearchRunTest, TheLastCaptionNamesTheLastChartOrRecordOnEveryThreadCount)
{
    const QList<samples::Person> people = inventedPeople(30);
    const auto [picked, apd] = writePeople(QStringLiteral("last"), people);

    // The caption each progress window has as it is hidden, and its owner.
    class AtHide : public QObject {
    public:
        QStringList captions;
        QList<QWidget*> owners;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (auto* bar = qobject_cast<frmStatus_with_Cancel*>(watched); bar && event->type() == QEvent::Hide) {
                captions << bar->windowTitle();
                owners << bar->parentWidget();
            }
            return false;
        }
    } atHide;
    qApp->installEventFilter(&atHide);
    forms::setScreenPace(forms::Screen_Pace_Ms, [] { return qint64(0); });
    for (const int threads : { 1, 8 }) {
        SCOPED_TRACE(threads);
        const kit::ThreadsAsked asked(threads);
        atHide.captions.clear();
        atHide.owners.clear();
        runOracle(w_->cmdDBTransits, picked);
        runSummary(w_->cmdDBTransits_Summary, apd);
        EXPECT_EQ(atHide.captions,
            QStringList({ "Processing chart 30 out of 30 charts", "Processing record 30 out of 30 records" }));
        EXPECT_EQ(atHide.owners, QList<QWidget*>({ w_, w_ }));
        EXPECT_EQ(summary().blocks.size(), people.size());
    }
    qApp->removeEventFilter(&atHide);
}

TEST_F(ResearchRunTest, RecordsComeIntoTheNatalChartAsTheirFieldsSay)
{
    struct Case {
        const char* ampm;
        bool pm;
    };
    for (const Case& c : { Case { "AM", false }, Case { "PM", true }, Case { "", true }, Case { "am", true } }) {
        recordfiles::ApdRecord r = samples::databaseRecord(samples::inventedPeople()[3], 1);
        r.PrimaryName = QStringLiteral("  Spaced Name  ");
        r.ChartData[0].BirthAM_PM = QLatin1String(c.ampm);
        r.ChartData[0].BirthTZ = -9.5f;
        r.ChartData[0].BirthPlace = QStringLiteral("  Port Wren");
        chartfiles::ChartFileChart natal;
        aspectarian::recordToChart(r, natal);
        EXPECT_EQ(!natal.am, c.pm) << c.ampm;
        EXPECT_EQ(natal.name, "Spaced Name");
        EXPECT_EQ(natal.month, "8");
        EXPECT_EQ(natal.day, "14");
        EXPECT_EQ(natal.year, "1985");
        EXPECT_EQ(natal.hour, "3");
        EXPECT_EQ(natal.minute, "30");
        EXPECT_EQ(natal.tz, "-9.5");
        EXPECT_EQ(natal.place, "Port Wren");
        EXPECT_EQ(aspectarian::recordBlockTitle(r, natal.name, 0), "Spaced Name - born on 08/14/1985");
        EXPECT_EQ(aspectarian::recordBlockTitle(r, natal.name, 1), "Spaced Name - born on 14/08/1985");
    }
}

} // namespace

namespace {

// On request (CALVORIN_SCREENSHOTS=<folder>), pictures of what the research runs show, at
// the scale of QT_SCALE_FACTOR: the notice and the other message boxes (shown for real,
// pictured, then closed), the progress window of an Oracle run and of a database summary,
// and the aspectarian window after the runs; the summaries and a .pro file beside them.
// Texts cut off in them fail the test; the progress window's caption must fit its width
// beside a title bar's buttons.
using ResearchRunTestPictures = kit::PictureTest<ResearchRunTest>;

TEST_F(ResearchRunTestPictures, ScreenshotsOnRequest)
{
    const QString pictures = kit::pictureFolder();
    QDir().mkpath(pictures);
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    const auto file
        = [&](const QString& name) { return pictures + u'/' + name + QStringLiteral("_x") + scale + ".png"; };

    const platform::UiHandlers widgets = platform::ui::widgetUiHandlers();
    QStringList boxes;
    platform::uiHandlers().msgBox = [&](const QString& prompt, int style, const QString& title) {
        const QString name = QStringLiteral("message%1").arg(boxes.size() + 1);
        boxes << title;
        QTimer::singleShot(0, [&, name] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                EXPECT_TRUE(box->grab().save(file(name), "PNG"));
                EXPECT_EQ(kit::clippedTexts(box), QStringList()) << name.toStdString();
                box->close();
            }
        });
        return widgets.msgBox(prompt, style, title);
    };
    // Each progress window pictured once, with its caption as it first reads "Processing".
    QStringList bars;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* bar = forms::loadedForm<frmStatus_with_Cancel>();
        if (!bar || !bar->windowTitle().startsWith(QLatin1String("Processing")) || bar->width() < 50)
            return;
        const QString kind = bar->windowTitle().section(u' ', 1, 1);
        if (bars.contains(kind))
            return;
        bars << kind;
        EXPECT_TRUE(bar->grab().save(file(QStringLiteral("progress_") + kind), "PNG"));
        // The whole screen too: the window framed by the window manager, over its window.
        EXPECT_TRUE(bar->screen()->grabWindow(0).save(file(QStringLiteral("progress_%1_screen").arg(kind)), "PNG"));
        EXPECT_EQ(kit::clippedTexts(bar), QStringList());
    });
    // Every caption fits beside room for a title bar's icon and three buttons.
    QStringList narrow;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* bar = forms::loadedForm<frmStatus_with_Cancel>();
        if (bar && bar->isVisible() && bar->width() < bar->fontMetrics().horizontalAdvance(bar->windowTitle()) + 150)
            narrow << QStringLiteral("%1 in %2").arg(bar->windowTitle()).arg(bar->width());
    });
    watch.start();

    // A folder with an unreadable chart, for the closing list.
    const QString folder = folder_.file(QStringLiteral("research/tour"));
    QDir().mkpath(folder);
    for (const QString& name : QDir(samples()).entryList(QDir::Files))
        QFile::copy(samples() + u'/' + name, folder + u'/' + name);
    folder_.write(QStringLiteral("research/tour/broken.x07"), "no chart\r\n");
    // The files of the runs are copied beside the pictures, for a look in a spreadsheet.
    const auto keep = [&](const QString& from, const QString& name) {
        QFile::remove(pictures + u'/' + name);
        EXPECT_TRUE(QFile::copy(from, pictures + u'/' + name)) << from.toStdString();
    };
    runOracle(w_->cmdDBProgressions, folder + QStringLiteral("/ada_quillfeather.x07"));
    keep(summaryPath(), QStringLiteral("oracle_progressions.csv"));
    keep(folder + QStringLiteral("/ProgsnFound/ada_quillfeather_1990_2000.pro"),
        QStringLiteral("ada_quillfeather_1990_2000.pro"));
    runSummary(w_->cmdDBProgressions_Summary, folder_.file(QStringLiteral("DatabaseFiles/sample_people.apd")));
    keep(summaryPath(), QStringLiteral("search_progressions.csv"));
    watch.stop();
    EXPECT_EQ(boxes, QStringList({ "Notice - important", "Listed files could not be read" }));
    EXPECT_EQ(bars, QStringList({ "chart", "record" }));
    EXPECT_EQ(narrow, QStringList());
    kit::processEvents();
    EXPECT_TRUE(w_->grab().save(file(QStringLiteral("aspectarian_after_runs")), "PNG"));
    EXPECT_EQ(kit::clippedTexts(w_), QStringList());
    // The screen once the windows have repainted where the progress windows were: no trace
    // of them is left.
    kit::waitUntil([this] { return w_->isActiveWindow(); });
    kit::processEvents();
    EXPECT_TRUE(w_->screen()->grabWindow(0).save(file(QStringLiteral("screen_after_runs")), "PNG"));
}

// Under a window manager (Xvfb with openbox, QT_QPA_PLATFORM=xcb), at the scale the
// environment sets: the main window at the left, then at the right of the screen, the
// aspectarian window beside it at the top, and an Oracle run through the real dialogs,
// once to its end and once cancelled. Each dialog and progress window is pictured with the
// whole screen once the window manager has framed it, and its place printed with how much
// of it lies over the aspectarian window; each is centred over that window.
TEST_F(ResearchRunTestPictures, RunWindowsOverTheirWindowOnRequest)
{
    const QString pictures = kit::pictureFolder();
    QDir().mkpath(pictures);
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    platform::uiHandlers() = platform::ui::widgetUiHandlers(); // real dialogs (ui_ restores its own)
    QWidget* main = forms::ownerWindow();
    ASSERT_NE(main, nullptr);
    const QRect area = main->screen()->availableGeometry();
    const auto describe = [](const QRect& r) {
        return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // Whether a window is shown, exposed and framed, and has held still for three looks.
    struct Still {
        QRect last;
        int looks = 0;
        bool settled(QWidget* w)
        {
            const QWindow* handle = w ? w->windowHandle() : nullptr;
            if (!w || !w->isVisible() || !handle || !handle->isExposed() || handle->frameMargins().isNull()
                || w->frameGeometry().width() < 50 || w->frameGeometry().height() < 30) {
                looks = 0;
                return false;
            }
            looks = w->frameGeometry() == last ? looks + 1 : 0;
            last = w->frameGeometry();
            return looks >= 3;
        }
    };
    // Transits over a hundred years: the run lasts long enough for its progress window to be
    // framed and pictured on a fast machine.
    setRange(w_, { "1", "1", "1920" }, { "12", "31", "2019" });
    for (const bool mainAtLeft : { true, false }) {
        const QString side = mainAtLeft ? QStringLiteral("main_left") : QStringLiteral("main_right");
        const int mainWidth = area.width() * 55 / 100;
        main->showNormal();
        platform::ui::setFrameGeometry(main,
            QRect(QPoint(mainAtLeft ? area.left() : area.right() + 1 - mainWidth, area.top()),
                QSize(mainWidth, area.height())));
        kit::processEvents();
        const QSize own = w_->frameGeometry().size();
        platform::ui::setFrameGeometry(
            w_, QRect(QPoint(mainAtLeft ? area.right() + 1 - own.width() : area.left(), area.top()), own));
        kit::waitUntil([&] { return w_->frameGeometry().topLeft().y() == area.top(); });
        kit::processEvents();
        for (const bool cancel : { false, true }) {
            SCOPED_TRACE(testing::Message() << side.toStdString() << (cancel ? ", cancelled" : ", whole"));
            QStringList answers { samples() + QStringLiteral("/ada_quillfeather.x07"), summaryPath() };
            int shot = 0;
            bool progressSeen = false;
            Still dialogStill, progressStill;
            const auto record = [&](QWidget* window, const QString& what) {
                const QRect over = w_->frameGeometry();
                const QRect frame = window->frameGeometry();
                const QRect both = frame.intersected(over);
                const double share = double(both.width()) * both.height() / (double(frame.width()) * frame.height());
                const QPoint off = frame.center() - over.center();
                std::printf("%s, %s: %s %s over the aspectarian %s: %.0f %% of it over it, centre off by (%d, %d)\n",
                    qPrintable(side), cancel ? "cancelled" : "whole", qPrintable(what), qPrintable(describe(frame)),
                    qPrintable(describe(over)), share * 100, off.x(), off.y());
                QRect want(QPoint(0, 0), frame.size());
                want.moveCenter(over.center());
                want.moveLeft(
                    std::clamp(want.left(), area.left(), std::max(area.left(), area.right() + 1 - want.width())));
                want.moveTop(
                    std::clamp(want.top(), area.top(), std::max(area.top(), area.bottom() + 1 - want.height())));
                // Across, within a few pixels; up and down, within a title bar (the window
                // manager at times frames a window round the place asked for its frame).
                const int titleBar = window->geometry().top() - frame.top();
                EXPECT_LE(std::abs(frame.center().x() - want.center().x()), 4)
                    << what.toStdString() << " at " << describe(frame).toStdString() << ", centred "
                    << describe(want).toStdString();
                EXPECT_LE(std::abs(frame.center().y() - want.center().y()), titleBar + 4)
                    << what.toStdString() << " at " << describe(frame).toStdString() << ", centred "
                    << describe(want).toStdString();
                const QString name = QStringLiteral("%1_%2_%3_%4_x%5.png")
                                         .arg(side, cancel ? QStringLiteral("cancelled") : QStringLiteral("whole"))
                                         .arg(++shot)
                                         .arg(what.left(24).replace(
                                             QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_")))
                                         .arg(scale);
                EXPECT_TRUE(main->screen()->grabWindow(0).save(pictures + u'/' + name, "PNG"));
            };
            QTimer watch;
            watch.setInterval(10);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    if (!dialogStill.settled(box))
                        return;
                    dialogStill = {};
                    record(box, box->windowTitle());
                    if (auto* files = qobject_cast<QFileDialog*>(box); files && !answers.isEmpty()) {
                        // Typed into the name box, as a user types a whole path.
                        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                            name->setText(answers.takeFirst());
                        static_cast<QDialog*>(files)->accept(); // QFileDialog's own, which takes the name
                    } else if (auto* message = qobject_cast<QMessageBox*>(box)) {
                        message->done(QMessageBox::Ok);
                    } else {
                        box->reject();
                    }
                    return;
                }
                auto* bar = forms::loadedForm<frmStatus_with_Cancel>();
                if (progressSeen || !bar || !bar->windowTitle().startsWith(QLatin1String("Processing"))
                    || !progressStill.settled(bar))
                    return;
                progressSeen = true;
                record(bar, QStringLiteral("progress window"));
                if (cancel)
                    bar->cmdCancel->click();
            });
            watch.start();
            QFile::remove(summaryPath()); // no question about replacing it
            w_->activateWindow();
            w_->cmdDBTransits->click();
            watch.stop();
            EXPECT_TRUE(progressSeen);
            kit::processEvents();
        }
    }
}

} // namespace
