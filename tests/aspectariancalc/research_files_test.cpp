// The research runs' files and lines without the window: which files of a folder a run
// takes and with which alphabet, the research chart text, the progressed range and the
// conversion of event times back to calendar time (against a day-for-a-year computation
// of their own), the merge order, the summary rows, result file names, record counts and
// summary files that cannot be written.
#include "aspectariancalc/AspectarianCalcState.h"
#include "aspectariancalc/AspectarianFiles.h"
#include "aspectariancalc/ResearchFiles.h"
#include "aspectariancalc/ResearchRecord.h"
#include "chartfiles/ChartFileFormat.h"
#include "interpstore/StoreState.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "tests/kit/FullDisk.h"
#include "tools/researchsamples/ResearchSamples.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace {

using namespace aspectariancalc;

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Julian day of a UTC moment, independently of the engine.
double julianDay(const QDateTime& utc)
{
    return 2440587.5 + double(utc.toMSecsSinceEpoch()) / 86400000.0;
}

// The event line of a moment: "g dd Mon yyyy  hh:mm  sun   090 mars".
QString eventLine(const QDateTime& utc, char pass = 'g', const char* tail = "  sun   090 mars")
{
    return QString(QLatin1Char(pass)) + u' ' + QLocale::c().toString(utc, QStringLiteral("dd MMM yyyy  hh:mm"))
        + QLatin1String(tail);
}

// One day of the ephemeris for one year of life, computed apart: the moment the line's
// instant stands for, as a QDateTime rounded to the minute.
QDateTime dayForAYear(const QDateTime& event, const QDateTime& birth)
{
    const double days = double(birth.msecsTo(event)) / 86400000.0;
    const qint64 ms = qint64(std::llround(days * 365.2422 * 1440.0)) * 60000;
    return birth.addMSecs(ms);
}

TEST(ResearchFiles, AlphabetComesFromTheExtension)
{
    struct Case {
        const char* ext;
        int alphabet; // -1: refused
    };
    for (const Case& c : { Case { "x07", 7 }, Case { "x01", 1 }, Case { "x24", 24 }, Case { "x10", 10 },
             Case { "rch", 0 }, Case { "opt", 0 }, Case { "txt", 0 }, Case { "x00", -1 }, Case { "x25", -1 },
             Case { "x99", -1 }, Case { "xab", -1 }, Case { "x7a", -1 }, Case { "x", -1 }, Case { "x7", -1 } }) {
        const auto a = researchAlphabet(QLatin1String(c.ext));
        EXPECT_EQ(a.value_or(-1), c.alphabet) << c.ext;
    }
}

TEST(ResearchFiles, TheFolderIsListedByExtensionInAnyCaseAndOrderedIgnoringCase)
{
    QTemporaryDir dir;
    for (const char* name :
        { "smith.x07", "jones.x07", "Adams.X07", "notes.rch", "b.x070", "x07", "zed.x08", "Mill.x07", "mill.rch" })
        touch(dir.filePath(QLatin1String(name)));
    QDir(dir.path()).mkpath(QStringLiteral("deeper"));
    touch(dir.filePath(QStringLiteral("deeper/aaron.x07")));
    QDir(dir.path()).mkpath(QStringLiteral("folder.x07"));
    EXPECT_EQ(listResearchFiles(dir.path(), QStringLiteral("x07")),
        QStringList({ "Adams.X07", "jones.x07", "Mill.x07", "smith.x07" }));
    EXPECT_EQ(listResearchFiles(dir.path(), QStringLiteral("rch")), QStringList({ "mill.rch", "notes.rch" }));
    EXPECT_EQ(listResearchFiles(dir.path(), QStringLiteral("x09")), QStringList());
    EXPECT_EQ(listResearchFiles(dir.filePath(QStringLiteral("missing")), QStringLiteral("x07")), QStringList());

    // The order is by character codes of the lower-cased names.
    QStringList names { "b_2.x01", "B.x01", "a.x01", "_z.x01", "A1.x01", "a0.x01" };
    orderResearchFiles(names);
    EXPECT_EQ(names, QStringList({ "_z.x01", "a.x01", "a0.x01", "A1.x01", "B.x01", "b_2.x01" }));
}

TEST(ResearchFiles, AResearchChartIsReadWithItsOwnAlphabetOnly)
{
    const samples::Person& ada = samples::inventedPeople().first();
    const QByteArray bytes = samples::researchChartFile(ada, 7);
    const QString text = researchChartText(bytes, 7);
    EXPECT_TRUE(text.startsWith(samples::chartFileLines(ada))) << text.toStdString();
    EXPECT_EQ(interpstore::Scrambler.Scrambler_Seed, platform::fromSingleByte(bytes.left(12)));
    EXPECT_EQ(interpstore::Scrambler.Scrambler_Alphabet_Index, 7);
    // Another alphabet gives no chart file.
    EXPECT_FALSE(researchChartText(bytes, 3).startsWith(samples::chartFileLines(ada)));
    // Too short for a seed and a line break: nothing.
    EXPECT_EQ(researchChartText("short", 7), QString());
}

TEST(ResearchFiles, TheProgressedRangeIsADayPerYearFromTheBirthDate)
{
    struct Case {
        int y, m, d;
        const char* year;
        const char* birthYear;
        int offset; // days from the birth date
    };
    for (const Case& c : {
             Case { 1950, 5, 10, "1990", "1950", 40 },
             Case { 1950, 5, 10, "2000", "1950", 50 },
             Case { 1950, 5, 10, "1950", "1950", 0 },
             Case { 1950, 5, 10, "1940", "1950", -10 },
             Case { 1999, 12, 25, "2030", "1999", 31 },
             Case { 2000, 2, 28, "2003", "2000", 3 },
             Case { 1962, 11, 3, "", "1962", -1962 },
             Case { 1962, 11, 3, "2001x", "1962abc", 39 },
         }) {
        SCOPED_TRACE(
            QStringLiteral("%1-%2-%3 to %4").arg(c.y).arg(c.m).arg(c.d).arg(QLatin1String(c.year)).toStdString());
        const auto date = progressedDate(c.y, c.m, c.d, QLatin1String(c.year), QLatin1String(c.birthYear));
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(*date, QDate(c.y, c.m, c.d).addDays(c.offset));
    }
    EXPECT_EQ(progressedDate(1950, 5, 10, QStringLiteral("1990"), QStringLiteral("1950")), QDate(1950, 6, 19));
    EXPECT_FALSE(progressedDate(1950, 5, 10, QStringLiteral("1e300"), QStringLiteral("1950")).has_value());
    EXPECT_FALSE(progressedDate(1950, 5, 10, QStringLiteral("99999999"), QStringLiteral("1950")).has_value());
}

TEST(ResearchFiles, EventTimesConvertBackToCalendarTimeADayForAYear)
{
    const QTimeZone utc = QTimeZone::utc();
    struct Case {
        QDateTime birth, event;
    };
    std::vector<Case> cases {
        // 40.5 days after a birth at 0h: 40.5 x 365.2422 days of life.
        { QDateTime(QDate(1950, 5, 10), QTime(0, 0), utc), QDateTime(QDate(1950, 6, 19), QTime(12, 0), utc) },
        { QDateTime(QDate(1950, 5, 10), QTime(12, 0), utc), QDateTime(QDate(1950, 6, 19), QTime(0, 0), utc) },
        { QDateTime(QDate(1950, 5, 10), QTime(12, 0), utc), QDateTime(QDate(1950, 6, 30), QTime(0, 0), utc) },
        { QDateTime(QDate(1962, 11, 3), QTime(11, 45), utc), QDateTime(QDate(1962, 12, 20), QTime(23, 59), utc) },
        // Before the birth: counted backwards.
        { QDateTime(QDate(1985, 8, 13), QTime(17, 30), utc), QDateTime(QDate(1985, 8, 1), QTime(6, 7), utc) },
    };
    std::mt19937 random(41);
    for (int k = 0; k < 40; ++k) {
        const QDateTime birth(
            QDate(1900, 1, 1).addDays(random() % 50000), QTime(int(random() % 24), int(random() % 60)), utc);
        const QDateTime event = QDateTime(
            birth.date().addDays(int(random() % 160) - 20), QTime(int(random() % 24), int(random() % 60)), utc);
        cases.push_back({ birth, event });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(
            (c.birth.toString(Qt::ISODate) + QStringLiteral(" / ") + c.event.toString(Qt::ISODate)).toStdString());
        const QString line = eventLine(c.event, 'h');
        const QString converted = toCalendarTime(line, julianDay(c.birth));
        EXPECT_EQ(converted.size(), line.size());
        EXPECT_EQ(converted.left(2), QStringLiteral("h "));
        EXPECT_EQ(converted.mid(20), line.mid(20));
        // Either side of a half minute the rounding may differ by the float's last bit.
        const QDateTime expected = dayForAYear(c.event, c.birth);
        const QString got = converted.mid(2, 18);
        const auto text
            = [](const QDateTime& t) { return QLocale::c().toString(t, QStringLiteral("dd MMM yyyy  hh:mm")); };
        EXPECT_TRUE(got == text(expected) || got == text(expected.addSecs(60)) || got == text(expected.addSecs(-60)))
            << got.toStdString() << " expected " << text(expected).toStdString();
    }
    // The worked example: 40.5 days after 10 May 1950 0h stands for 14792.3091 days of life.
    const QString example = toCalendarTime(QStringLiteral("g 19 Jun 1950  12:00  sun   000 sun"),
        julianDay(QDateTime(QDate(1950, 5, 10), QTime(0, 0), utc)));
    EXPECT_EQ(example, QStringLiteral("g 08 Nov 1990  07:25  sun   000 sun"));
    // Lines without a readable date or time stay as they are.
    for (const char* odd : { "", "g", "g 31 Feb 2008  10:00  sun   000 sun", "g 01 Mar 2008  1x:00  sun   000 sun",
             "some words that are no event line at all" })
        EXPECT_EQ(toCalendarTime(QLatin1String(odd), 2433411.5), QLatin1String(odd)) << odd;
    EXPECT_EQ(toCalendarTime(QStringLiteral("g 19 Jun 1950  12:00  sun   000 sun"), std::nan("")),
        QStringLiteral("g 19 Jun 1950  12:00  sun   000 sun"));
}

TEST(ResearchFiles, AChartsLinesAreMergedAndSortedByDateThenTime)
{
    EventListState Lists;
    Lists.Geo_Event_Lines = QStringList({ "", "g 02 Mar 2008  14:05  sun   090 mars",
        "g 02 Mar 2008  10:00  venus 000 mars", "g 01 Jan 2009  00:00  sun   120 moon" });
    Lists.Geo_Event_Count = 3;
    Lists.Helio_Event_Lines
        = QStringList({ "", "h 01 Mar 2008  08:00  earth 180 mars", "h 02 Mar 2008  09:59  venus 060 jupit",
            "h 31 Dec 2008  23:59  earth 000 venus", "h stale line beyond the count" });
    Lists.Helio_Event_Count = 3;
    EXPECT_EQ(mergedResearchLines(Lists),
        QStringList({ "", "h 01 Mar 2008  08:00  earth 180 mars", "h 02 Mar 2008  09:59  venus 060 jupit",
            "g 02 Mar 2008  10:00  venus 000 mars", "g 02 Mar 2008  14:05  sun   090 mars",
            "h 31 Dec 2008  23:59  earth 000 venus", "g 01 Jan 2009  00:00  sun   120 moon" }));

    QStringList lines { "", "g junk", "g 05 Mar 2008  10:00  sun   000 sun" };
    Sort_Research_Lines(lines);
    EXPECT_EQ(lines, QStringList({ "", "g 05 Mar 2008  10:00  sun   000 sun", "g junk" }));
    QStringList one { "", "g 05 Mar 2008  10:00  sun   000 sun" };
    Sort_Research_Lines(one);
    EXPECT_EQ(one.size(), 2);
}

// A record's events are the run's published events in the order mergedResearchLines leaves
// their lines, each line as toCalendarTime converts it: over passes with many equal times
// (the exchange sort decides their order) and over passes each in order by time, as a run
// publishes them, with times that mostly differ; every kind of event, the calendar conversion of
// several births and none. Its summary block is the title and Reformat_for_Excel of each line
// in single bytes (a name past Latin-1 as "?"); the outside-ephemeris block has its line
// alone.
TEST(ResearchFiles, ARecordsEventsAreTheMergedLinesInCalendarTime)
{
    PointNames names = core::Tables.Planet_Names;
    names[3] = QStringLiteral("m\u0101rs"); // a name past Latin-1
    const EventText text(names);
    std::mt19937 random(17);
    const auto pass = [&](bool helio, int count, bool inOrder, bool fewTimes) {
        Events events;
        for (int k = 0; k < count; ++k) {
            Event e;
            e.day = 2454530 + double(random() % 4);
            // Few distinct times (many equal keys within and across the passes), or any.
            e.hour = std::int8_t(fewTimes ? random() % 3 * 11 : random() % 24);
            e.minute = std::int8_t(fewTimes ? random() % 2 * 30 : random() % 60);
            e.point = std::int8_t(1 + random() % 10);
            e.kind = EventKind(random() % 4);
            e.code = std::int8_t(e.kind == EventKind::Aspect ? 1 + random() % 17
                    : e.kind == EventKind::Ingress           ? 1 + random() % 12
                                                             : random() % 2);
            e.partner = std::int8_t(e.kind == EventKind::Aspect ? 1 + random() % 10 : 0);
            e.helio = helio;
            events.push_back(e);
        }
        if (inOrder)
            std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
                return std::tuple(a.day, a.hour, a.minute) < std::tuple(b.day, b.hour, b.minute);
            });
        return events;
    };
    for (int run = 0; run < 40; ++run) {
        EventListState Lists;
        const bool inOrder = run >= 20, fewTimes = run < 30;
        Lists.Geo_Events = pass(false, run % 5 == 0 ? 0 : 30, inOrder, fewTimes);
        Lists.Helio_Events = pass(true, run % 7 == 0 ? 1 : 25, inOrder, fewTimes);
        Lists.Geo_Event_Lines = QStringList(1) + text.passLines(Lists.Geo_Events);
        Lists.Geo_Event_Count = int(Lists.Geo_Events.size());
        Lists.Helio_Event_Lines = QStringList(1) + text.passLines(Lists.Helio_Events);
        Lists.Helio_Event_Count = int(Lists.Helio_Events.size());
        const QStringList merged = mergedResearchLines(Lists);
        // The exchange sort as written, by the lines' keys: for each i, each later j whose
        // key is earlier is swapped in.
        QStringList exchanged = Lists.Geo_Event_Lines.mid(1) + Lists.Helio_Event_Lines.mid(1);
        const auto key = [](const QString& line) {
            const MergeKey k = mergeKey(line).value_or(MergeKey { INT64_MAX, 0 });
            return std::pair(k.day, k.time);
        };
        for (qsizetype i = 0; i + 1 < exchanged.size(); ++i)
            for (qsizetype j = i + 1; j < exchanged.size(); ++j)
                if (key(exchanged[j]) < key(exchanged[i]))
                    exchanged.swapItemsAt(i, j);
        ASSERT_EQ(merged, QStringList(1) + exchanged) << "run " << run;
        for (const std::optional<double> natalJD : { std::optional<double>(), std::optional(2433411.5),
                 std::optional(2451545.25), std::optional(std::nan("")) }) {
            SCOPED_TRACE(testing::Message() << "run " << run << " natal " << (natalJD ? *natalJD : -1));
            QStringList expected;
            for (qsizetype k = 1; k < merged.size(); ++k)
                expected << (natalJD ? toCalendarTime(merged[k], *natalJD) : merged[k]);
            const RecordLines lines(researchRecordEvents(Lists, natalJD), names);
            ASSERT_EQ(lines.lines(), expected);

            QString block = QStringLiteral("Filename = b\u00e9.pro\r\n");
            for (const QString& line : expected)
                block += Reformat_for_Excel(line) + QStringLiteral("\r\n");
            block += QStringLiteral("\r\n\r\n");
            EXPECT_EQ(summaryBlock(QStringLiteral("Filename = b\u00e9.pro"), lines), platform::toSingleByte(block));
        }
    }
    EXPECT_TRUE(researchRecordEvents(EventListState {}, 2433411.5).empty());
    // Rows whose lines are not written in place (a date past the year 9999, an hour of three
    // digits, a name past Latin-1) between rows that are, each a Reformat_for_Excel row.
    {
        Events events(6);
        for (std::size_t k = 0; k < events.size(); ++k) {
            events[k].day = k == 1 ? 1e7 : k == 4 ? std::nan("") : 2454530 + double(k);
            events[k].hour = std::int8_t(k == 2 ? 101 : 7);
            events[k].point = std::int8_t(k == 3 ? 3 : 1 + k);
            events[k].partner = std::int8_t(2);
        }
        const RecordLines lines(events, names);
        QString block = QStringLiteral("Filename = y.pro\r\n");
        for (const QString& line : lines.lines())
            block += Reformat_for_Excel(line) + QStringLiteral("\r\n");
        block += QStringLiteral("\r\n\r\n");
        EXPECT_EQ(summaryBlock(QStringLiteral("Filename = y.pro"), lines), platform::toSingleByte(block));
    }
    EXPECT_EQ(summaryBlock(QStringLiteral("Filename = x.pro"), RecordLines::outside()),
        "Filename = x.pro\r\n" + platform::toSingleByte(outsideEphemerisLine()) + "\r\n\r\n\r\n");
    EXPECT_EQ(RecordLines::outside().lines(), QStringList { outsideEphemerisLine() });
}

TEST(ResearchFiles, SummaryRowsHaveFiveCommasAtTheirColumns)
{
    struct Case {
        const char* line;
        const char* row;
    };
    for (const Case& c : {
             Case { "g 05 Mar 2008  14:23  mars  120 venus", "g,05 Mar 2008, 14:23, mars ,120,venus" },
             Case { "h 05 Mar 2008  14:23  earth par mercu", "h,05 Mar 2008, 14:23, earth,par,mercu" },
             // A station line (31 characters) is padded first.
             Case { "g 05 Mar 2008  14:23  mars  rx ", "g,05 Mar 2008, 14:23, mars ,rx ," },
             Case { "g 05 Mar 2008  14:23  mars  ari ingress", "g,05 Mar 2008, 14:23, mars ,ari,ingress" },
             Case { "g 05 Mar 2008  14:23  venus dec declination change",
                 "g,05 Mar 2008, 14:23, venus,dec,declination change" },
             Case { "", " ,           ,      ,      ,   ," },
         }) {
        const QString line = QLatin1String(c.line);
        const QString row = Reformat_for_Excel(line);
        EXPECT_EQ(row, QLatin1String(c.row)) << c.line;
        EXPECT_EQ(row.size(), std::max<qsizetype>(32, line.size()));
        EXPECT_EQ(row.count(u','), 5) << c.line;
        EXPECT_EQ(line, QLatin1String(c.line));
    }
}

TEST(ResearchFiles, ResultFilesAreNamedAfterTheChartAndTheRange)
{
    const auto name = [](const char* file, ResearchKind kind) {
        return resultFileName(QLatin1String(file), kind, QStringLiteral("1990"), QStringLiteral("2000"),
            QStringLiteral("03052008"), QStringLiteral("12312008"));
    };
    EXPECT_EQ(name("smith.x07", ResearchKind::Progressions), "smith_1990_2000.pro");
    EXPECT_EQ(name("smith.x07", ResearchKind::ProgressedAlignments), "smith_1990_2000.pro");
    EXPECT_EQ(name("smith.x07", ResearchKind::Transits), "smith_03052008_12312008.tra");
    EXPECT_EQ(name("a.b.rch", ResearchKind::Transits), "a.b_03052008_12312008.tra");
    EXPECT_EQ(name("x07", ResearchKind::Progressions), "_1990_2000.pro");
    EXPECT_EQ(resultFolderName(ResearchKind::Transits), "TransitsFound");
    EXPECT_EQ(resultFolderName(ResearchKind::ProgressedAlignments), "ProgsnFound");

    // Typed years give only the numbers the run reads from them: nothing typed reaches
    // the path.
    struct Typed {
        const char* start;
        const char* end;
        const char* name;
    };
    for (const Typed& t :
        { Typed { "1990/../../../x", "2000", "smith_1990_2000.pro" },
            Typed { "../evil", "2000\\..\\y", "smith_0_2000.pro" }, Typed { " 1990 ", "2000.5", "smith_1990_2000.pro" },
            Typed { "-44", "1e300", "smith_-44_1000000000000000.pro" } }) {
        const QString n = resultFileName(QStringLiteral("smith.x07"), ResearchKind::Progressions,
            QLatin1String(t.start), QLatin1String(t.end), QString(), QString());
        EXPECT_EQ(n, QLatin1String(t.name)) << t.start << " " << t.end;
    }
    EXPECT_EQ(resultFileName(QStringLiteral("smith.x07"), ResearchKind::Transits, QString(), QString(),
                  QStringLiteral("03/05/2008"), QStringLiteral("../12312008")),
        "smith_03052008_12312008.tra");
}

TEST(ResearchFiles, RecordsAreCountedWholeAndAPartialLastRecordApart)
{
    struct Case {
        qint64 length;
        std::int32_t records;
        qint64 partial;
    };
    for (const Case& c : { Case { 0, 0, 0 }, Case { 9348, 0, 9348 }, Case { 9349, 1, 0 },
             Case { 9349 * 2 + 5000, 2, 5000 }, Case { 9349 * 3 + 1, 3, 1 }, Case { 9349LL * 1000, 1000, 0 } }) {
        EXPECT_EQ(wholeRecordCount(c.length), c.records) << c.length;
        EXPECT_EQ(partialRecordBytes(c.length), c.partial) << c.length;
    }
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(not there)");
}

// The temporary files of whole-file writers in folder.
QStringList temporaryFilesIn(const QString& folder)
{
    return QDir(folder).entryList({ QStringLiteral(".calvtmp-*") }, QDir::Files | QDir::Hidden);
}

const QByteArray Earlier_Summary = "Start year = 1980\r\n\r\nFilename = earlier.pro\r\n\r\n\r\n";

// A block as long as a record's of a long run.
QByteArray longBlock(int n)
{
    return "Filename = c" + QByteArray::number(n) + ".pro\r\n" + QByteArray(11254, 'x') + "\r\n\r\n";
}

// While a summary is written the earlier one stays as it was; the finished file replaces
// it whole, Latin-1 as given; a summary that cannot be started says why.
TEST(ResearchFiles, ASummaryReplacesTheEarlierOneOnlyWhenFinished)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Earlier_Summary);
    }
    SummaryFile summary;
    QString error;
    ASSERT_TRUE(summary.start(path, QStringLiteral("Start year = 2000\r\n"), &error)) << error.toStdString();
    ASSERT_TRUE(summary.append("Filename = b\xe9.pro\r\n\r\n\r\n", &error));
    EXPECT_EQ(bytesOf(path), Earlier_Summary);
    EXPECT_EQ(temporaryFilesIn(dir.path()).size(), 1);
    ASSERT_TRUE(summary.finish(&error)) << error.toStdString();
    EXPECT_EQ(bytesOf(path), QByteArray("Start year = 2000\r\nFilename = b\xe9.pro\r\n\r\n\r\n"));
    EXPECT_TRUE(temporaryFilesIn(dir.path()).isEmpty());
    EXPECT_FALSE(summary.isOpen());
    EXPECT_FALSE(summary.append("x\r\n", &error)) << "a finished summary takes no more";

    // A summary the run drops (a result file failed) leaves the earlier one.
    ASSERT_TRUE(summary.start(path, QStringLiteral("Start year = 2010\r\n"), &error));
    summary.drop();
    EXPECT_EQ(bytesOf(path), QByteArray("Start year = 2000\r\nFilename = b\xe9.pro\r\n\r\n\r\n"));
    EXPECT_TRUE(temporaryFilesIn(dir.path()).isEmpty());

    for (const QString& bad : { dir.filePath(QStringLiteral("no/such/folder/s.csv")), dir.path() }) {
        error.clear();
        EXPECT_FALSE(summary.start(bad, QStringLiteral("x\r\n"), &error)) << bad.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(summary.isOpen());
    }
}

// A write that fails at block N (here a file size limit, as a full disk fails it): the
// earlier summary stays byte for byte, the reason is the system's, no temporary file is
// left, and the run's later calls do nothing.
TEST(ResearchFiles, AWriteFailingAtABlockLeavesTheEarlierSummary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.pro"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Earlier_Summary);
    }
    SummaryFile summary;
    QString error;
    int failedAt = 0;
    {
        const kit::FileSizeLimit full(3 * 11300); // room for the header and three blocks
        ASSERT_TRUE(summary.start(path, QStringLiteral("Start year = 1990\r\n"), &error));
        for (int n = 1; n <= 10 && failedAt == 0; ++n)
            if (!summary.append(longBlock(n), &error))
                failedAt = n;
    }
    EXPECT_EQ(failedAt, 4);
    EXPECT_EQ(error, qt_error_string(EFBIG));
    EXPECT_FALSE(summary.isOpen());
    EXPECT_FALSE(summary.append(longBlock(5), &error));
    EXPECT_FALSE(summary.finish(&error));
    EXPECT_EQ(bytesOf(path), Earlier_Summary);
    EXPECT_TRUE(temporaryFilesIn(dir.path()).isEmpty());
}

// The real full disk: "No space left on device" at the block that does not fit, and the
// earlier summary as it was. Skipped where no tmpfs can be mounted (needs root).
TEST(ResearchFiles, AFullDiskLeavesTheEarlierSummaryAndSaysWhy)
{
    const kit::SmallFileSystem disk(64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    const QString path = disk.file(QStringLiteral("s.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Earlier_Summary);
    }
    SummaryFile summary;
    QString error;
    ASSERT_TRUE(summary.start(path, QStringLiteral("Start year = 1990\r\n"), &error)) << error.toStdString();
    int failedAt = 0;
    for (int n = 1; n <= 20 && failedAt == 0; ++n)
        if (!summary.append(longBlock(n), &error))
            failedAt = n;
    EXPECT_GT(failedAt, 1);
    EXPECT_EQ(error, qt_error_string(ENOSPC));
    EXPECT_EQ(bytesOf(path), Earlier_Summary);
    EXPECT_TRUE(temporaryFilesIn(disk.path()).isEmpty());
}

// A run killed halfway (a child process writing a summary over an earlier one, killed after
// its 500th block) leaves the earlier summary byte for byte; its temporary file goes at the
// next clean-up.
TEST(ResearchFiles, ASummaryKilledHalfwayLeavesTheEarlierOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.csv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Earlier_Summary);
    }
    int written[2];
    ASSERT_EQ(::pipe(written), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(written[0]);
        ::alarm(60); // ends the child should the test not kill it
        SummaryFile summary;
        QString error;
        bool ok = summary.start(path, QStringLiteral("Start year = 1990\r\n"), &error);
        for (int n = 1; ok && n <= 500; ++n)
            ok = summary.append(longBlock(n), &error);
        if (ok && ::write(written[1], "w", 1) == 1)
            ::pause();
        ::_exit(1);
    }
    ::close(written[1]);
    char signal = 0;
    const bool wrote = ::read(written[0], &signal, 1) == 1;
    ::close(written[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(wrote) << "the child's summary did not get to its 500th block";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_EQ(bytesOf(path), Earlier_Summary);
    const QStringList left = temporaryFilesIn(dir.path());
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(QStringLiteral(".calvtmp-%1-").arg(child))) << left[0].toStdString();
    EXPECT_GT(QFileInfo(dir.filePath(left[0])).size(), 500 * 11254);
    EXPECT_EQ(platform::removeStaleTemporaryFiles(dir.path()), 1);
    EXPECT_EQ(bytesOf(path), Earlier_Summary);
}

} // namespace
