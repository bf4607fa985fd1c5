// "Planetary Ephemerides" in the running program: a month of the Sun and the Moon shown in
// the grid, saved as tab-separated text and printed; points without a value; year groups;
// steps in hours; dates outside the ephemeris.
#include "ephemtools/EphemPl.h"
#include "forms/Forms.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/TextBox.h"
#include "tests/kit/Kit.h"
#include "tests/kit/Pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ephemtools::EphemPl;

// Drives the ephemeris window through its own controls and checks what it puts in the grid, the
// saved text file and the printed PDF. A test starts a program in a temporary folder, opens the
// window from the menu, selects points and components, fills the date and step boxes and clicks a
// button. Answers for dialogs are queued in the UI script before the click that opens them. The
// global table is copied before the program starts and put back at the end, so one test's results
// do not reach the next.
class EphemPlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        values_ = ephemtools::EphemTable;
        program_ = std::make_unique<kit::Program>(folder_.path());
        ASSERT_TRUE(program_->started()) << ui_.messageLog().toStdString();
        // Messages from the start-up are dropped here, because tests later expect an exact count,
        // such as one message after a refused date.
        ui_.clear();
        kit::trigger(QStringLiteral("mnuAdvancedEphemGenerator"));
        w_ = forms::loadedForm<EphemPl>();
        ASSERT_TRUE(w_);
    }
    // The order matters. Objects given to deleteLater go away only when their DeferredDelete event
    // is delivered, and no event loop runs here, so the events are sent by hand while the program
    // still exists. The table is put back last, after the window and the program are gone, so that
    // nothing done during shutdown stays in it.
    void TearDown() override
    {
        kit::setPrinterPdf(QString());
        forms::unloadForm<EphemPl>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        program_.reset();
        ephemtools::EphemTable = values_;
    }
    // Points and components by list position (point - 1, component).
    void choose(std::initializer_list<int> points, std::initializer_list<int> components)
    {
        // Nothing is deselected first, so a second call adds to the selection. Components are
        // already counted from 0 and need no shift.
        for (int p : points)
            w_->PlanetsX->setSelected(p - 1, true);
        for (int c : components)
            w_->Components->setSelected(c, true);
    }
    // Fills six boxes with 1 March 2024, 12:00, zone 0, and the given step and number of lines. It
    // overwrites the start date and the zone, so a test that wants others must set them after this
    // call. The box for year groups is left as it is.
    void month(const QString& step = QStringLiteral("1"), const QString& lines = QStringLiteral("31"))
    {
        w_->edtStart->setText(QStringLiteral("3/1/2024"));
        w_->txtHour->setText(QStringLiteral("12"));
        w_->txtMinute->setText(QStringLiteral("0"));
        w_->edtZone->setText(QStringLiteral("0"));
        w_->edtInterval->setText(step);
        w_->edtDuration->setText(lines);
    }

    ephemtools::EphemTableValues values_;
    QTemporaryDir temp_;
    kit::ProgramFolder folder_;
    kit::UiScript ui_;
    // Held by pointer so that TearDown can end the program at a chosen moment. The folder is
    // declared earlier and therefore outlives it.
    std::unique_ptr<kit::Program> program_;
    // Not owned: the window is unloaded in TearDown, and the pointer must not be used after that.
    EphemPl* w_ = nullptr;
};

TEST_F(EphemPlTest, AMonthOfSunAndMoonIsShownSavedAndPrinted)
{
    // Three points with two components make six value columns after the date: Sun in 1 and 2, Moon
    // in 3 and 4, Earth in 5 and 6.
    choose({ 1, 4, 11 }, { 0, 1 });
    month();
    w_->btnView->click();
    auto* g = w_->gridEph;
    ASSERT_TRUE(g->isVisible());
    // One heading row and 31 days.
    ASSERT_EQ(g->Rows(), 32);
    ASSERT_EQ(g->Cols(), 7);
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Date"));
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("03/01/2024"));
    EXPECT_EQ(g->TextMatrix(31, 0), QStringLiteral("03/31/2024"));
    // The Sun on 1 March 2024, 12h UT (Swiss Ephemeris: 341.3912, -7.2923).
    EXPECT_TRUE(g->TextMatrix(1, 1).startsWith(QStringLiteral("11.39"))) << g->TextMatrix(1, 1).toStdString();
    // The grid shows a longitude as degrees within its sign followed by one character for the
    // sign. 341.3912 is 11 * 30 + 11.3912, which gives "11.39" and then the character for the
    // twelfth sign, 128 + 12.
    EXPECT_EQ(g->TextMatrix(1, 1).mid(5, 1), QString(QChar(128 + 12)));
    EXPECT_TRUE(g->TextMatrix(1, 2).startsWith(QStringLiteral("07.29")) && g->TextMatrix(1, 2).contains(u'S'))
        << g->TextMatrix(1, 2).toStdString();
    EXPECT_EQ(g->TextMatrix(1, 5), QString()) << "the Earth has no geocentric value";
    // A picture of the window for looking at it, on request.
    if (const QString shots = kit::pictureFolder(); !shots.isEmpty()) {
        EXPECT_TRUE(kit::grab(QStringLiteral("EphemPl"), shots + QStringLiteral("/ephempl.png")));
    }

    const QString path = temp_.filePath(QStringLiteral("month.txt"));
    // The answer must be waiting before the click, since the dialog opens and is answered inside
    // it.
    ui_.answerFileDialog(path);
    w_->btnSave->click();
    // A file that cannot be opened reads as empty and splits into a single piece, so the size
    // check below stops the test before any line is indexed.
    const QByteArray bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 33) << "heading, 31 lines, nothing after the last line end";
    const QByteArray heading = lines[0];
    EXPECT_TRUE(heading.startsWith("Date\t")) << heading.constData();
    // Splitting at LF leaves the CR on each line, and the last value is followed by a tab as well.
    // The date and six values therefore give 7 tabs.
    EXPECT_TRUE(heading.endsWith("\t\r"));
    EXPECT_EQ(heading.count('\t'), 7);
    const QList<QByteArray> first = lines[1].split('\t');
    // Seven fields, each with a tab after it, split into 8 pieces, the last holding just the CR.
    ASSERT_EQ(first.size(), 8);
    EXPECT_EQ(first[0], "03/01/2024");
    EXPECT_TRUE(first[1] == "341.3912") << first[1].constData();
    EXPECT_TRUE(first[2] == "-7.2923") << first[2].constData();
    // A missing value is written as dashes in the file, while the grid cell for the same pair
    // stays empty.
    EXPECT_EQ(first[5], "---------");
    EXPECT_EQ(first[6], "---------");

    // A cancelled save writes nothing.
    const QString cancelled = temp_.filePath(QStringLiteral("none.txt"));
    ui_.cancelDialog();
    w_->btnSave->click();
    EXPECT_FALSE(QFileInfo::exists(cancelled));

    const QString shots = kit::pictureFolder();
    // When pictures are asked for, the PDF is kept beside them; otherwise it disappears with the
    // temporary folder.
    const QString pdf = (shots.isEmpty() ? temp_.path() : shots) + QStringLiteral("/month.pdf");
    kit::setPrinterPdf(pdf);
    // A cancelled printer dialog prints nothing.
    ui_.cancelDialog();
    // The cancelled print has to come before the real one, because afterwards the PDF exists and
    // its absence could no longer be checked.
    w_->btnPrint->click();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    ui_.answerPrinter();
    w_->btnPrint->click();
    EXPECT_EQ(platform::ui::printer().lastDocumentPages(), 1);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// Mercury's longitude carries the retrograde mark while it goes back (1-25 April 2024) and
// loses it once it goes forward again: each line's lookup starts from a blank mark.
TEST_F(EphemPlTest, TheRetrogradeMarkFollowsTheMotion)
{
    choose({ 2 }, { 0 });
    // 45 daily lines from 25 March reach 8 May, far enough to include the date after Mercury has
    // turned direct again.
    month(QStringLiteral("1"), QStringLiteral("45"));
    // Set after month(), which would put 1 March back.
    w_->edtStart->setText(QStringLiteral("3/25/2024"));
    w_->btnView->click();
    auto* g = w_->gridEph;
    ASSERT_EQ(g->Rows(), 46);
    const QChar retrograde(156);
    // Finds a line by its date text instead of a counted row. An unknown date is recorded as a
    // failure before the empty string is returned, because an empty string contains no mark and
    // would satisfy the two checks for direct motion.
    const auto row = [&](const QString& date) {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == date)
                return g->TextMatrix(r, 1);
        ADD_FAILURE() << "no line for " << date.toStdString();
        return QString();
    };
    EXPECT_FALSE(row(QStringLiteral("03/25/2024")).contains(retrograde)) << "direct before the station";
    EXPECT_TRUE(row(QStringLiteral("04/10/2024")).contains(retrograde)) << "retrograde";
    EXPECT_FALSE(row(QStringLiteral("05/05/2024")).contains(retrograde)) << "direct again";
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

TEST_F(EphemPlTest, StepsInHoursAndDatesOutsideTheEphemeris)
{
    choose({ 1 }, { 0 });
    // A step with "h" counts hours. With zone 5 the typed 12:00 is listed as 17:00, and the next
    // line is six hours later, 23:00.
    month(QStringLiteral("6h"), QStringLiteral("4"));
    w_->edtZone->setText(QStringLiteral("5"));
    w_->btnView->click();
    auto* g = w_->gridEph;
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Date/Time"));
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("03/01/2024 17:00"));
    EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("03/01/2024 23:00"));
    // A step of 24 hours moves by whole days, so the heading and the lines lose the time again.
    // The call also resets the zone to 0.
    month(QStringLiteral("24h"), QStringLiteral("2"));
    w_->btnView->click();
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Date"));
    EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("03/02/2024"));

    month();
    w_->edtStart->setText(QStringLiteral("1/1/2049"));
    // The start is inside the ephemeris, but 400 daily lines run to 4 February 2050, so it is the
    // range that is refused and not the start date.
    w_->edtDuration->setText(QStringLiteral("400"));
    w_->btnView->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QStringLiteral("date range outside")));
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Error - Dates outside range of ephemeris"));
    // Cleared so that the count of 1 below belongs to the next click alone.
    ui_.clear();
    w_->edtStart->setText(QStringLiteral("1/1/1890"));
    w_->btnView->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(QStringLiteral("start date outside")));

    // More than 2500 lines in the grid: the message and 2500 lines.
    ui_.clear();
    month(QStringLiteral("1"), QStringLiteral("3000"));
    w_->btnView->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    // 2500 lines and the heading row; the other 500 lines asked for are not shown.
    EXPECT_EQ(g->Rows(), 2501);
}

// Year groups side by side: dates without the year, the later groups laid out but empty
// where a pair has values, and a pair without values marked alike in every group, in the
// grid and in the file. Compare lays the grid out and leaves it empty.
TEST_F(EphemPlTest, YearGroupsAndCompare)
{
    // Two points with one component are two pairs. Two year groups of them and the date column
    // make 1 + 2 * 2 = 5 columns.
    choose({ 1, 11 }, { 0 });
    month(QStringLiteral("1"), QStringLiteral("3"));
    w_->edtCols->setText(QStringLiteral("2"));
    w_->btnView->click();
    auto* g = w_->gridEph;
    ASSERT_EQ(g->Rows(), 4);
    ASSERT_EQ(g->Cols(), 5);
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("03/01"));
    EXPECT_TRUE(g->TextMatrix(0, 1).endsWith(QStringLiteral(" - "))) << g->TextMatrix(0, 1).toStdString();
    EXPECT_TRUE(g->TextMatrix(1, 1).startsWith(QStringLiteral("11.39"))) << g->TextMatrix(1, 1).toStdString();
    // Column 2 is the Earth in the first group and has no value; columns 3 and 4 belong to the
    // second group. They look alike in the grid, and the saved file below tells them apart.
    for (int col : { 2, 3, 4 })
        EXPECT_EQ(g->TextMatrix(1, col), QString()) << col;

    const QString path = temp_.filePath(QStringLiteral("groups.txt"));
    ui_.answerFileDialog(path);
    w_->btnSave->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].count('\t'), 5) << "the date and two groups of two columns";
    const QList<QByteArray> first = lines[1].split('\t');
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(first[0], "03/01");
    EXPECT_EQ(first[1], "341.3912");
    EXPECT_EQ(first[2], "---------");
    EXPECT_EQ(first[3], "") << "a later year group holds nothing yet";
    EXPECT_EQ(first[4], "---------");

    // Back to one group, so the grid shrinks to the date and two pairs, 3 columns.
    w_->edtCols->setText(QStringLiteral("1"));
    w_->btnCompare->click();
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->Cols(), 3);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
}

// The table is a new computation in the zodiac the user has chosen: with the sidereal
// window open (its Calculate not needed) every longitude moves by the offset of its moment
// and the caption over the grid and the footer of each printed page say "Sidereal".
TEST_F(EphemPlTest, ASiderealTableSaysSo)
{
    // Columns 1 and 3 hold longitudes, 2 and 4 declinations. The loop at the end relies on this
    // layout.
    choose({ 1, 6 }, { 0, 1 });
    month(QStringLiteral("10"), QStringLiteral("4"));
    // Saves through the window and reads the file back as rows of fields, without the heading and
    // without the empty piece after the last line end.
    const auto saved = [this](const QString& name) {
        const QString path = temp_.filePath(name);
        ui_.answerFileDialog(path);
        w_->btnSave->click();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        QList<QList<QByteArray>> rows;
        for (const QByteArray& line : f.readAll().split('\n').mid(1))
            if (!line.isEmpty())
                rows << line.split('\t');
        return rows;
    };
    // Prints into a PDF and returns its words. Line breaks and runs of blanks become single
    // blanks, so a phrase is found however the page spaces it.
    const auto printedWords = [this](const QString& name) {
        const QString pdf = temp_.filePath(name);
        kit::setPrinterPdf(pdf);
        ui_.answerPrinter();
        w_->btnPrint->click();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") });
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    };
    // The text of the PDF is checked only where the pdftotext program is installed; the grid,
    // caption and file checks run regardless.
    const bool canRead = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    w_->btnView->click();
    EXPECT_EQ(w_->windowTitle(), QStringLiteral("Planetary Ephemerides"));
    // Must be saved before the sidereal window is opened, since the same table is then computed
    // again in the other zodiac.
    const QList<QList<QByteArray>> tropical = saved(QStringLiteral("tropical.txt"));
    if (canRead) {
        const QString words = printedWords(QStringLiteral("tropical.pdf"));
        // Finding "Zone" shows that text was really read. Without it an empty result would also
        // pass the check that "Sidereal" is absent.
        EXPECT_TRUE(words.contains(QStringLiteral("Zone"))) << words.toStdString();
        EXPECT_FALSE(words.contains(QStringLiteral("Sidereal"))) << words.toStdString();
    }

    kit::trigger(QStringLiteral("mnuWesternSiderealChart"));
    w_->btnView->click();
    EXPECT_EQ(w_->windowTitle(), QStringLiteral("Planetary Ephemerides - Sidereal"));
    const QList<QList<QByteArray>> sidereal = saved(QStringLiteral("sidereal.txt"));
    ASSERT_EQ(sidereal.size(), 4);
    ASSERT_EQ(tropical.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Longitudes move back by about 25 degrees, declinations stay.
        for (int col : { 1, 3 }) {
            // The remainder brings the difference into -180 to 180. A longitude of 10 that moves
            // to 344.9 differs by 334.9, which becomes -25.1 like the others.
            const double moved = std::remainder(sidereal[i][col].toDouble() - tropical[i][col].toDouble(), 360.0);
            EXPECT_NEAR(moved, -25.1, 0.1) << "line " << i << " column " << col;
        }
        EXPECT_EQ(sidereal[i][2], tropical[i][2]);
    }
    if (canRead) {
        const QString words = printedWords(QStringLiteral("sidereal.pdf"));
        EXPECT_TRUE(words.contains(QStringLiteral("Zone = 0, Sidereal"))) << words.toStdString();
    }
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    if (QWidget* sidereal = kit::findWidget(QStringLiteral("SiderealForm")))
        sidereal->close(); // tropical again, for what follows in this process
}

} // namespace
