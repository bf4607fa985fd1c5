// "Compare ASCII ephems": the pane text of a text day file from a start date (dates,
// series, start before or after the file), the start-date check, the date folds of the
// spin buttons and two files loaded side by side through the window.
#include "core/AppState.h"
#include "ephemtools/EphemToolsState.h"
#include "ephemtools/frmViewASCII.h"
#include "ephemtoolscalc/WorkshopRoutines.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextBox.h"
#include "tests/kit/Kit.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ephemtools;
using namespace ephemtoolscalc;

namespace {

// A text day file whose line n reads "v<n>".
void writeNumbered(const QString& path, qint64 lines)
{
    QByteArray bytes;
    for (qint64 n = 1; n <= lines; ++n)
        bytes += "v" + QByteArray::number(n) + "\r\n";
    platform::writeFileWhole(path, bytes);
}

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = AsciiView;
        savedOrder_ = core::Run.Day_Month_Order;
        AsciiView = {};
        platform::setProgramFolder(dir_.path());
        mars_ = dir_.filePath(QStringLiteral("mars1900l.eph"));
        writeNumbered(mars_, 54788);
    }
    void TearDown() override
    {
        AsciiView = saved_;
        core::Run.Day_Month_Order = savedOrder_;
    }
    QStringList paneLines(const QString& path, QDate start, qint64 days)
    {
        return viewerPaneText(path, start, days).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir_;
    kit::UiScript ui_;
    AsciiViewState saved_;
    int savedOrder_ = 0;
    QString mars_;
};

TEST_F(ViewerTest, PaneListsTheDaysFromTheStartWithTheirDates)
{
    QStringList lines = paneLines(mars_, QDate(1900, 1, 1), 500);
    ASSERT_EQ(lines.size(), 500);
    EXPECT_EQ(lines.first(), QStringLiteral("01/01/1900   v1"));
    EXPECT_EQ(lines.last(), QStringLiteral("05/15/1901   v500"));

    // From a later start, in day-month order.
    core::Run.Day_Month_Order = 1;
    lines = paneLines(mars_, QDate(2050, 1, 1), 10);
    ASSERT_EQ(lines.size(), 1); // the file ends with 1 January 2050
    EXPECT_EQ(lines.first(), QStringLiteral("01/01/2050   v54788"));
    core::Run.Day_Month_Order = 0;

    // A start after the file lists nothing; 0 days on the first day still lists that day.
    EXPECT_TRUE(paneLines(mars_, QDate(2050, 1, 2), 10).isEmpty());
    EXPECT_EQ(paneLines(mars_, QDate(1900, 1, 1), 0), QStringList { QStringLiteral("01/01/1900   v1") });

    // A name with neither year is dated from 1750; a start before that lists from line 1
    // and ends numDays days after the start.
    const QString plain = dir_.filePath(QStringLiteral("odd.eph"));
    writeNumbered(plain, 20);
    lines = paneLines(plain, QDate(1749, 12, 30), 5);
    EXPECT_EQ(lines,
        (QStringList {
            QStringLiteral("01/01/1750   v1"), QStringLiteral("01/02/1750   v2"), QStringLiteral("01/03/1750   v3") }));

    // A missing file shows its name.
    EXPECT_EQ(viewerPaneText(dir_.filePath(QStringLiteral("gone1900l.eph")), QDate(1900, 1, 1), 5),
        QStringLiteral("gone1900l.eph"));
}

TEST_F(ViewerTest, StartDateMustSuitTheFilesSeries)
{
    struct Case {
        const char* name;
        QDate start;
        bool fits;
    };
    const Case cases[] = {
        { "mars1900l.eph", QDate(1899, 12, 31), false },
        { "mars1900l.eph", QDate(1900, 1, 1), true },
        { "mars1900l.eph", QDate(2049, 12, 31), true },
        { "mars1900l.eph", QDate(2050, 1, 1), false },
        { "mars1750d.eph", QDate(1749, 12, 31), false },
        { "mars1750d.eph", QDate(1899, 12, 31), true },
        { "mars1750d.eph", QDate(1900, 1, 1), false },
        { "odd.eph", QDate(1500, 6, 1), true },
        { "mars1900l.eph", QDate(1900, 2, 31), false }, // no such day
        { "odd.eph", QDate(), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(viewerStartFits(QString::fromLatin1(c.name), c.start), c.fits)
            << c.name << " " << c.start.toString().toStdString();
}

TEST_F(ViewerTest, SpinButtonsFoldTheDateIntoTheNextMonthAndYear)
{
    frmViewASCII w;
    DateFields& f = w.Start;
    EXPECT_EQ(f.date(), QDate(1900, 1, 1)); // at load
    struct Case {
        QDate from;
        platform::ui::SpinButton* spin;
        int direction;
        QDate to;
    };
    const Case cases[] = {
        { QDate(1900, 2, 28), f.daySpin, +1, QDate(1900, 3, 1) }, // 1900 is no leap year
        { QDate(1900, 1, 31), f.daySpin, +1, QDate(1900, 2, 1) },
        { QDate(1901, 1, 1), f.daySpin, -1, QDate(1900, 12, 31) },
        { QDate(1900, 3, 1), f.daySpin, -1, QDate(1900, 2, 28) },
        { QDate(1904, 3, 1), f.daySpin, -1, QDate(1904, 2, 29) },
        { QDate(1900, 1, 31), f.monthSpin, -1, QDate(1899, 12, 31) },
        { QDate(1900, 12, 15), f.monthSpin, +1, QDate(1901, 1, 15) },
        { QDate(1900, 3, 31), f.monthSpin, -1, QDate(1900, 2, 28) },
    };
    for (const Case& c : cases) {
        f.setDate(c.from.month(), c.from.day(), c.from.year());
        c.direction > 0 ? c.spin->stepUp() : c.spin->stepDown();
        EXPECT_EQ(f.date(), c.to) << c.from.toString().toStdString();
    }
}

TEST_F(ViewerTest, TwoFilesAreShownSideBySideAndBadStartsAreRefused)
{
    const QString venus = dir_.filePath(QStringLiteral("eph/venus1750d.eph"));
    QDir(dir_.path()).mkpath(QStringLiteral("eph"));
    writeNumbered(venus, 54786);
    frmViewASCII w;
    w.show();
    kit::typeInto(QStringLiteral("txtNumDays"), QStringLiteral("3x!"));
    EXPECT_EQ(w.txtNumDays->text(), QStringLiteral("3")); // letters are dropped

    ui_.answerFileDialog(mars_);
    w.cmdLoadEph[0]->click();
    EXPECT_EQ(w.RichText1[0]->Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        QStringLiteral("01/01/1900   v1\n01/02/1900   v2\n01/03/1900   v3\n"));
    EXPECT_EQ(w.lblFileName1->text(), Short_Path_Name(mars_));
    EXPECT_EQ(AsciiView.ASCII_View_Files[0], mars_);
    EXPECT_EQ(AsciiView.ASCII_View_Folders[0], dir_.path());

    // Pane 1: a 1750 file and a 1900 start date is refused, the pane stays empty.
    ui_.answerFileDialog(venus);
    w.cmdLoadEph[1]->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].prompt, QStringLiteral("Please fix your start date."));
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Incorrect start date"));
    EXPECT_TRUE(w.RichText1[1]->Text().isEmpty());

    w.Start.setDate(12, 30, 1899);
    ui_.answerFileDialog(venus);
    w.cmdLoadEph[1]->click();
    EXPECT_TRUE(w.RichText1[1]->Text().startsWith(QStringLiteral("12/30/1899   v54785")));
    EXPECT_EQ(w.lblFileName2->text(), QStringLiteral("/eph/venus1750d.eph"));

    // An impossible date gives the start-date message; a cancelled dialog changes nothing.
    w.Start.setDate(2, 31, 1900);
    ui_.answerFileDialog(mars_);
    w.cmdLoadEph[0]->click();
    EXPECT_EQ(ui_.messages().size(), 2);
    ui_.cancelDialog();
    w.cmdLoadEph[1]->click();
    EXPECT_TRUE(w.RichText1[1]->Text().startsWith(QStringLiteral("12/30/1899")));
}

} // namespace
