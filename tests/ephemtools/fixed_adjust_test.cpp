// "Adjust full set of ASCII ephemerides": loading the four files of a set (counts, too much
// data, a missing file, a name without series), the date range check, the corrections
// with the longitude wrap over exactly the days of the range, the output names, and a file
// that cannot be written.
#include "core/AppState.h"
#include "ephemtools/EphemToolsState.h"
#include "ephemtools/mult_InputD.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"
#include "platform/ui/TextBox.h"
#include "tests/kit/Kit.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ephemtools;
using namespace dayfiles;

namespace {

// Runs the adjustment of a whole ephemeris set, from loading to the written files, on sets made in
// a temporary folder. A set is four text files with one number per day, sharing a base name and
// differing in the suffix. The form loads the four from the name of one, adds a correction per
// file to the days between two dates and writes four new files. SetUp writes a set whose values
// are constant except for the first longitude, so expected lines can be worked out by hand. The
// shared Adjustment state is emptied before a test and put back after it.
class AdjustTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Adjustment;
        Adjustment = {};
        platform::setProgramFolder(dir_.path());
        // Both folders are made up front: the source set is written into one, and the tests choose
        // output names in the other.
        QDir(dir_.path()).mkpath(QStringLiteral("set"));
        QDir(dir_.path()).mkpath(QStringLiteral("out"));
        // mercury1900: l = 359 on day 1 then 10; d = -23.9; h = 100; lat = 1.
        writeSet(QStringLiteral("mercury1900"), dayfiles::Series_1900.days, { 10, -23.9, 100, 1 });
    }
    void TearDown() override { Adjustment = saved_; }

    QString set(const QString& name) const { return dir_.path() + QStringLiteral("/set/") + name; }
    QString out(const QString& name) const { return dir_.path() + QStringLiteral("/out/") + name; }
    void writeSet(const QString& base, qint64 lines, std::array<double, 4> values) const
    {
        // The values are given in the order of Adjust_Suffixes: longitude, declination, h and
        // latitude.
        for (int f = 0; f < 4; ++f) {
            dayfiles::AsciiEphemFile file(size_t(lines), values[f]);
            // Only the longitude file gets a different first day, close enough to 360 for a small
            // correction to carry it past the end of the circle.
            if (f == 0)
                file[0] = 359;
            // A failed write ends this helper but not the test that called it; the failure is
            // still recorded.
            ASSERT_TRUE(dayfiles::writeAsciiEphemFile(
                set(base + QLatin1String(Adjust_Suffixes[f])), file, dayfiles::AsciiNumberForm::Fixed4, nullptr));
        }
    }
    QStringList lines(const QString& path) const { return platform::readTextLines(path); }

    QTemporaryDir dir_;
    kit::UiScript ui_;
    AdjustmentState saved_;
};

TEST_F(AdjustTest, DateRangeIsCheckedAgainstTheSeries)
{
    // s is the position of the start day in the series, counted from 1, and d the number of days
    // with both ends included. They matter only where ok is true.
    struct Case {
        const EphemSeries* series;
        QDate start, end;
        bool ok;
        qint64 s, d;
    };
    // 1 January 2049 is day 54423 of the 1900 series. With the 366 days up to 1 January 2050 the
    // last day is 54423 + 366 - 1 = 54788, the length of the series, so one day more must be
    // refused.
    const Case cases[] = {
        { &dayfiles::Series_1900, QDate(1900, 1, 1), QDate(1900, 12, 31), true, 1, 365 },
        { &dayfiles::Series_1900, QDate(2049, 1, 1), QDate(2050, 1, 1), true, 54423, 366 }, // ends on the last day
        { &dayfiles::Series_1900, QDate(1899, 12, 31), QDate(1900, 12, 31), false, 0, 0 },
        { &dayfiles::Series_1900, QDate(2049, 1, 1), QDate(2050, 1, 2), false, 0, 0 },
        { &dayfiles::Series_1900, QDate(1900, 5, 1), QDate(1900, 4, 30), false, 0, 0 }, // end before start
        { &dayfiles::Series_1900, QDate(1900, 2, 30), QDate(1900, 4, 30), false, 0, 0 }, // no such day
        { &dayfiles::Series_1750, QDate(1750, 1, 1), QDate(1899, 12, 31), true, 1, 54786 },
        { &dayfiles::Series_1750, QDate(1900, 1, 1), QDate(1900, 1, 1), false, 0, 0 },
    };
    for (const Case& c : cases) {
        qint64 s = 0, d = 0;
        EXPECT_EQ(adjustmentRange(*c.series, c.start, c.end, s, d), c.ok) << c.start.toString().toStdString();
        if (c.ok) {
            EXPECT_EQ(s, c.s);
            EXPECT_EQ(d, c.d);
            // The last day of an accepted range is s + d - 1 and may equal the length of the
            // series but not pass it.
            EXPECT_EQ(s + d - 1 <= c.series->days, true);
        }
    }
}

TEST_F(AdjustTest, OutputNamesComeFromTheChosenName)
{
    // The base name ends at the first dot after the folder, so a name with two dots loses both
    // endings. Upper and lower case stay as typed, and a colon becomes an underscore.
    const std::pair<const char*, const char*> cases[] = {
        { "/x/adjusted.txt", "adjusted" },
        { "/x/adjusted.eph", "adjusted" },
        { "/x/mars1900.v2.eph", "mars1900" },
        { "/x/ADJ.EPH", "ADJ" },
        { "/x/..eph", "" }, // nothing before the first "."
        { "/x/a:b.eph", "a_b" },
    };
    for (const auto& [chosen, base] : cases)
        EXPECT_EQ(adjustedBaseName(QString::fromLatin1(chosen)), QString::fromLatin1(base)) << chosen;
}

TEST_F(AdjustTest, RangeIsCorrectedWithWrapAndTheWholeSetWritten)
{
    mult_InputD w;
    // The form is given the declination file, yet it finds the base name and loads all four files
    // of the set.
    w.Form_Load(set(QStringLiteral("mercury1900d.eph")));
    EXPECT_TRUE(w.cmdProcess->isEnabled());
    EXPECT_EQ(w.Label3->text(), QStringLiteral("File loaded = mercury1900"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Adjust full set of ASCII ephemerides - mercury1900"));
    // These two dates are the limits of the series the name belongs to. The start and end boxes
    // below are the range to correct, which begins as the first year.
    EXPECT_EQ(w.Label4->text(), QStringLiteral("Start date = 01/01/1900"));
    EXPECT_EQ(w.Label2->text(), QStringLiteral("End date = 01/01/2050"));
    EXPECT_EQ(w.Start.date(), QDate(1900, 1, 1));
    EXPECT_EQ(w.End.date(), QDate(1900, 12, 31));
    EXPECT_EQ(w.lblEphFileName[3]->text(), QStringLiteral("mercury1900lat.eph"));
    EXPECT_EQ(w.lblNumDataLines[1]->text(), QStringLiteral("54788"));
    EXPECT_EQ(w.lblNumBytes[1]->text(), QString::number(QFileInfo(set(QStringLiteral("mercury1900d.eph"))).size()));

    w.txtAdjust[0]->setText(QStringLiteral("2.5"));
    w.txtAdjust[1]->setText(QStringLiteral("-0.25"));
    // Box 2 is left alone, so the h values must come out unchanged at 100.
    w.txtAdjust[3]->setText(QStringLiteral("-2.5752"));
    ui_.answerFileDialog(out(QStringLiteral("adjusted.txt")));
    w.cmdProcess->click();
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messageLog().toStdString();
    // The run rewrites the boxes with four decimals, this one with a blank in front.
    EXPECT_EQ(w.txtAdjust[3]->text(), QStringLiteral(" -2.5752"));
    EXPECT_EQ(w.txtAdjust[0]->text(), QStringLiteral("2.5000"));
    EXPECT_EQ(Adjustment.Adjusted_Folder, dir_.path() + QStringLiteral("/out"));

    const QStringList l = lines(out(QStringLiteral("adjustedl.eph")));
    const QStringList d = lines(out(QStringLiteral("adjustedd.eph")));
    const QStringList h = lines(out(QStringLiteral("adjustedh.eph")));
    const QStringList lat = lines(out(QStringLiteral("adjustedlat.eph")));
    // The whole series is written, including the days outside the range.
    ASSERT_EQ(l.size(), 54788);
    ASSERT_EQ(lat.size(), 54788);
    EXPECT_EQ(l[0], QStringLiteral("1.5000")); // 359 + 2.5 wraps
    EXPECT_EQ(l[364], QStringLiteral("12.5000")); // 31 December 1900
    EXPECT_EQ(l[365], QStringLiteral("10.0000")); // 1 January 1901 unchanged
    // -23.9 - 0.25 = -24.15. A longitude below zero would be wrapped, but a declination keeps its
    // sign.
    EXPECT_EQ(d[0], QStringLiteral("-24.1500")); // no limit on declinations
    EXPECT_EQ(d[365], QStringLiteral("-23.9000"));
    EXPECT_EQ(h[100], QStringLiteral("100.0000"));
    EXPECT_EQ(lat[0], QStringLiteral("-1.5752"));
    EXPECT_EQ(lat[54787], QStringLiteral("1.0000"));
    // The files end in CR LF with nothing after.
    EXPECT_TRUE(platform::readFileBytes(out(QStringLiteral("adjustedl.eph"))).endsWith("10.0000\r\n"));

    // A second run corrects the set as loaded, not the output of the first run.
    ui_.answerFileDialog(out(QStringLiteral("again.eph")));
    w.cmdProcess->click();
    // Had the first output been corrected again, this line would read 4.0000.
    EXPECT_EQ(lines(out(QStringLiteral("againl.eph")))[0], QStringLiteral("1.5000"));

    // Wrong dates and a cancelled dialog write nothing.
    w.End.setDate(1, 2, 2050);
    // The end now lies past the last day of the series, so the message comes before any file
    // dialog is needed.
    w.cmdProcess->click();
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Dates are incorrect"));
    EXPECT_EQ(ui_.messages()[0].prompt, QStringLiteral("Please fix your start and end dates. Thank you."));
    // The dates are valid again, so that the cancelled dialog is what stops this run.
    w.End.setDate(1, 1, 2050);
    w.Start.setDate(1, 1, 2049);
    ui_.cancelDialog();
    w.cmdProcess->click();
    // Two finished runs of four files each; the refused and the cancelled run added none.
    EXPECT_EQ(QDir(dir_.path() + QStringLiteral("/out")).entryList(QDir::Files).size(), 8);
}

TEST_F(AdjustTest, LoadingReportsTooMuchDataMissingFilesAndNamesWithoutSeries)
{
    // 1750 set whose "h" file has one line too many and whose "lat" file is short.
    writeSet(QStringLiteral("venus1750"), dayfiles::Series_1750.days, { 5, 1, 7, 0.5 });
    dayfiles::AsciiEphemFile longer(size_t(dayfiles::Series_1750.days + 1), 7.0);
    // Replaces the correct h file written just before with one that has a line more than the
    // series has days.
    dayfiles::writeAsciiEphemFile(
        set(QStringLiteral("venus1750h.eph")), longer, dayfiles::AsciiNumberForm::Fixed4, nullptr);
    writeAsciiEphemFile(set(QStringLiteral("venus1750lat.eph")), dayfiles::AsciiEphemFile(10, 0.5),
        dayfiles::AsciiNumberForm::Fixed4, nullptr);
    {
        // The form lives in its own block, so it is gone before the files are changed for the next
        // case.
        mult_InputD w;
        w.Form_Load(set(QStringLiteral("venus1750l.eph")));
        // One message for two unusual files: too many lines are reported, too few are accepted
        // silently.
        ASSERT_EQ(ui_.messages().size(), 1);
        EXPECT_EQ(ui_.messages()[0].title, QStringLiteral("Too much data found"));
        EXPECT_EQ(ui_.messages()[0].prompt,
            QStringLiteral("There is a problem with the ephemeris file named venus1750h.eph - it has too much data."));
        // The file with too much data gets no line count, while the short one shows the 10 lines
        // it has.
        EXPECT_TRUE(w.lblNumDataLines[2]->text().isEmpty());
        EXPECT_EQ(w.lblNumDataLines[3]->text(), QStringLiteral("10"));
        EXPECT_EQ(w.set().data[2][size_t(dayfiles::Series_1750.days)], 7.0f);
        EXPECT_EQ(w.set().data[3][11], 0.0f); // missing days hold 0
        EXPECT_EQ(w.Label2->text(), QStringLiteral("End date = 12/31/1899"));
        // Too much data is reported but does not block processing, unlike the missing file in the
        // next case.
        EXPECT_TRUE(w.cmdProcess->isEnabled());
    }
    ui_.clear();
    {
        // A missing file of the set is named, and the set cannot be processed.
        QFile::remove(set(QStringLiteral("venus1750d.eph")));
        mult_InputD w;
        w.Form_Load(set(QStringLiteral("venus1750l.eph")));
        EXPECT_FALSE(w.cmdProcess->isEnabled());
        EXPECT_TRUE(ui_.messageLog().contains(QStringLiteral("venus1750d.eph"))) << ui_.messageLog().toStdString();
        EXPECT_TRUE(w.Label3->text().contains(QStringLiteral("venus1750d.eph")));
    }
    {
        mult_InputD w;
        // The name holds neither 1750 nor 1900, so no series, and with it no date range, can be
        // found for it.
        w.Form_Load(set(QStringLiteral("mercuryl.eph")));
        EXPECT_EQ(w.Label3->text(), QStringLiteral("error in ephem selection"));
        EXPECT_FALSE(w.cmdProcess->isEnabled());
    }
}

TEST_F(AdjustTest, AFileThatCannotBeWrittenStopsTheJobAndIsNamed)
{
    // A folder standing where the "d" file must go.
    QDir(dir_.path()).mkpath(QStringLiteral("out/badd.eph"));
    mult_InputD w;
    w.Form_Load(set(QStringLiteral("mercury1900l.eph")));
    ui_.answerFileDialog(out(QStringLiteral("bad.eph")));
    w.cmdProcess->click();
    // One message, although three files of the set remain unwritten: the job ends at the first
    // failure.
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages()[0].prompt.contains(out(QStringLiteral("badd.eph")))) << ui_.messageLog().toStdString();
    // The files are written in suffix order. The longitude file was finished before the
    // declination file failed and stays on disk, and the h file was not begun.
    EXPECT_TRUE(QFileInfo::exists(out(QStringLiteral("badl.eph"))));
    EXPECT_FALSE(QFileInfo::exists(out(QStringLiteral("badh.eph"))));
}

TEST_F(AdjustTest, CorrectionBoxesTakeOnlyNumberKeysAndDateBoxesOnlyDigits)
{
    mult_InputD w;
    w.Form_Load(set(QStringLiteral("mercury1900l.eph")));
    w.show();
    w.txtAdjust[2]->setObjectName(QStringLiteral("txtAdjust2")); // one box of the array by name
    // The slash and the letter are dropped as they are typed, and the minus, the digits and the
    // point remain: "-1/2a.5" becomes -12.5.
    kit::typeInto(QStringLiteral("txtAdjust2"), QStringLiteral("-1/2a.5"));
    EXPECT_EQ(w.txtAdjust[2]->text(), QStringLiteral("-12.5"));
    kit::typeInto(QStringLiteral("txtEndYear"), QStringLiteral("19x01"));
    EXPECT_EQ(w.End.year->text(), QStringLiteral("1901"));
}

} // namespace
