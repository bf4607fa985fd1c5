// The planetary station-file job driven through its menu item.
#include "dayfiles/DayFiles.h"
#include "tests/kit/Kit.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// This is the length of the 1900 series: a file of exactly N values is accepted without a word,
// and one of N + 1 draws the message that only these 54788 days were read.
constexpr int N = 54788;
constexpr double Period = 400; // days
// The maxima and minima lie at 0.3 day + 0.75 minute past 0h, every 200 days.
const double Phase = 0.3 + 0.75 / 1440;

// The curve rises through zero at Phase, so it peaks 20 high at Phase + 100, about day 100.3, and
// bottoms at Phase + 300. Those turning points are what the longitude output marks as "ret" and
// "dir".
double sineAt(double t)
{
    return 20 * std::sin(2 * M_PI * (t - Phase) / Period);
}

} // namespace

TEST(StationJob, MenuItemWritesTheFilesOfTheQuantitiesFound)
{
    kit::ProgramFolder folder;
    kit::UiScript ui;
    kit::Program program(folder.path());
    ASSERT_TRUE(program.started());
    // Whatever the start-up recorded is dropped, so the counts of dialogs and messages below
    // belong to the job alone.
    ui.clear();
    const QString in = folder.file(QStringLiteral("ascii"));
    const QString out = folder.file(QStringLiteral("stations"));
    QDir().mkpath(in);
    QDir().mkpath(out);
    dayfiles::AsciiEphemFile values(N);
    for (int k = 0; k < N; ++k)
        values[std::size_t(k)] = sineAt(k);
    // Names in mixed case are found; "h" is missing (skipped); "lat" is too long.
    ASSERT_TRUE(dayfiles::writeAsciiEphemFile(
        in + QStringLiteral("/Mars1900l.eph"), values, dayfiles::AsciiNumberForm::Fixed4, nullptr));
    ASSERT_TRUE(dayfiles::writeAsciiEphemFile(
        in + QStringLiteral("/MARS1900D.EPH"), values, dayfiles::AsciiNumberForm::Fixed4, nullptr));
    // One value more than the series holds, 54789 in all. The file is still used, since its .stt
    // is expected below.
    values.push_back(1.0);
    ASSERT_TRUE(dayfiles::writeAsciiEphemFile(
        in + QStringLiteral("/mars1900lat.eph"), values, dayfiles::AsciiNumberForm::Fixed4, nullptr));
    // Both answers must be in place before the trigger, in the order the job asks: the input file
    // first, then the output.
    ui.answerFileDialog(in + QStringLiteral("/Mars1900l.eph"));
    ui.answerFileDialog(out + QStringLiteral("/autoname.stt"));
    kit::trigger(QStringLiteral("mnuAdvancedPlanetaryStationInfo"));
    ASSERT_EQ(ui.dialogs().size(), 2);
    EXPECT_EQ(ui.dialogs()[0].dialog.DialogTitle, QStringLiteral("Select ASCII ephem file to use"));
    EXPECT_EQ(ui.dialogs()[1].dialog.DialogTitle, QStringLiteral("Select directory for output files"));
    // The output names come from the input names in lower case. "autoname" from the dialog gives
    // just the folder.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList { "mars1900d.stt", "mars1900l.stt", "mars1900lat.stt" }));
    // The missing "h" file must not add a message, and the next line needs an entry to read.
    ASSERT_EQ(ui.messages().size(), 1) << ui.messageLog().toStdString();
    EXPECT_TRUE(ui.messages()[0].prompt.contains(QStringLiteral("only the 54788 days of the 1900 series were read")));
    QFile l(out + QStringLiteral("/mars1900l.stt"));
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    const QByteArray text = l.readAll();
    EXPECT_TRUE(text.contains(",ret,"));
    EXPECT_TRUE(text.contains(",dir,"));
    EXPECT_FALSE(text.contains(",upp,"));
}
