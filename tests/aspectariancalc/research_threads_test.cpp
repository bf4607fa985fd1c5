// Research records computed as a research run computes them: each record by
// computeResearchRecord in a worker of its thread's own, on as many threads as
// researchThreadCount gives for CALVORIN_THREADS, the blocks taken in record order (platform::OrderedBatch). The
// summary of every kind is the one-thread summary byte for byte whatever the threads, bad records with their line; a
// cancel leaves the blocks of the records before it, in order. The ThreadSanitizer build runs these too (tests/tsan).
#include "RunFixture.h"
#include "aspectariancalc/ResearchRecord.h"
#include "platform/OrderedBatch.h"
#include "tests/kit/ThreadsAsked.h"

#include <QByteArray>
#include <QRegularExpression>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

using aspectariancalc::ResearchKind;

namespace {

using Worker = aspectariancalc::ResearchWorker;

// A run as its main thread saw it: the summary's blocks, and each record taken with its
// lines, in the order taken.
struct RunSeen {
    QString summary;
    QStringList titles;
    QList<QStringList> lines;
    QStringList blocks;
    int threads = 0;
    bool stoppedRecord = false; // a record taken was one its stop request cut short
};

// Invented records: births from 1901 to 2001 at every hour, in zones from -11 to +12 hours
// and both hemispheres. Every 17th record from the 5th is born in 1700, before the
// ephemeris (its natal date is not covered); every 17th from the 11th has a zone of
// 1e30 hours, from the 13th -1e30, and from the 15th no number at all (NaN): no chart
// can be cast from any of them.
enum class Bad { None, BeforeEphemeris, ZoneHuge, ZoneMinusHuge, ZoneNan };
Bad badOf(int i)
{
    switch (i % 17) {
    case 5:
        return Bad::BeforeEphemeris;
    case 11:
        return Bad::ZoneHuge;
    case 13:
        return Bad::ZoneMinusHuge;
    case 15:
        return Bad::ZoneNan;
    default:
        return Bad::None;
    }
}

QList<aspectariancalc::ResearchRecord> generatedRecords(int count)
{
    QList<aspectariancalc::ResearchRecord> records;
    for (int i = 0; i < count; ++i) {
        const QDate birth = QDate(1901, 1, 1).addDays(qint64(i) * 36524 / count + i % 17);
        const Bad bad = badOf(i);
        const int year = bad == Bad::BeforeEphemeris ? 1700 : birth.year();
        float zone = float(i % 24 - 11);
        if (bad == Bad::ZoneHuge)
            zone = 1e30f;
        else if (bad == Bad::ZoneMinusHuge)
            zone = -1e30f;
        else if (bad == Bad::ZoneNan)
            zone = std::numeric_limits<float>::quiet_NaN();
        const float hour = float(i % 12 + 1) + float((i * 7) % 60) / 100;
        const float longitude = float((i * 13) % 180) + float(i % 60) / 100;
        const float latitude = float((i * 7) % 66) + float((i * 3) % 60) / 100;
        aspectariancalc::ResearchRecord r;
        r.chart.natal = charttest::chartMoment(year, birth.month(), birth.day(), hour, i % 24 < 12 ? "A.M." : "P.M.",
            zone, i % 2 == 1 ? -longitude : longitude, i % 3 == 0 ? -latitude : latitude,
            QStringLiteral("Person %1").arg(i + 1));
        r.chart.transit = charttest::chartMoment(2000, 1, 1, 12, "P.M.", 0, 0, 51.29f, QStringLiteral("Transits"));
        r.chart.pointSelection = QString(2 * core::Num_Points, QLatin1Char('1'));
        r.birthYearText = QString::number(year);
        r.natalCovered = aspectariancalc::natalDateCovered(r.chart.natal);
        r.title = QStringLiteral("Person %1 - born on %2").arg(i + 1).arg(r.chart.natal.dateText);
        records << r;
    }
    return records;
}

class ResearchThreadsTest : public runtest::AspectarianRunTest {
protected:
    // The request of a kind: the Sun to Mars (with the Moon) against the Sun to Pluto, the
    // window's default aspects; the progression years 1990 to 2000, the transits over 1 to
    // 10 March 2008.
    static aspectariancalc::ResearchRequest researchRequest(ResearchKind kind)
    {
        aspectariancalc::ResearchRequest r;
        r.kind = kind;
        for (int p = 1; p <= 5; ++p)
            r.Transit_Selection[p - 1] = QLatin1Char('1');
        if (kind != ResearchKind::ProgressedAlignments)
            for (int p = 1; p <= 10; ++p)
                r.Natal_Selection[p - 1] = QLatin1Char('1');
        r.options.Transit_Natal = kind != ResearchKind::ProgressedAlignments;
        r.startYear = QStringLiteral("1990");
        r.endYear = QStringLiteral("2000");
        r.range = aspectariancalc::Read_Range({ "3", "1", "2008", "3", "10", "2008" }, 0).range;
        r.Planet_Names = core::Tables.Planet_Names;
        return r;
    }

    // The records through the batch on researchThreadCount() threads, each record's stop
    // request the batch's. Taking record `cancelAt` (from 1) ends the run as Cancel does
    // in a summary: that record's block is the last written.
    static RunSeen run(const aspectariancalc::ResearchRequest& request,
        const QList<aspectariancalc::ResearchRecord>& records, int cancelAt = 0)
    {
        using Result = aspectariancalc::ResearchRecordResult;
        RunSeen seen;
        platform::OrderedBatch<qsizetype, Result, Worker> batch;
        qsizetype next = 0;
        batch.next = [&]() -> std::optional<qsizetype> {
            if (next == records.size())
                return std::nullopt;
            return next++;
        };
        batch.compute = [&](const qsizetype& k, Worker& worker, const std::atomic<bool>& stop) {
            aspectariancalc::RunCalls calls;
            calls.stopRequested = [&stop] { return stop.load(); };
            return aspectariancalc::computeResearchRecord(request, records[k], worker, calls);
        };
        batch.take = [&](qsizetype& k, Result& result) {
            seen.summary += QString::fromLatin1(result.block);
            seen.blocks << QString::fromLatin1(result.block);
            seen.titles << records[k].title;
            seen.lines << result.lines.lines();
            seen.stoppedRecord = seen.stoppedRecord || result.stopped;
            return k + 1 != cancelAt;
        };
        seen.threads = aspectariancalc::researchThreadCount();
        std::vector<Worker> workers(static_cast<std::size_t>(seen.threads));
        batch.run(workers);
        return seen;
    }
};

// Every kind over 240 records, 56 of them bad: one thread gives a block per record in
// record order, the bad ones with the outside-ephemeris line where no chart can be had;
// two and eight threads give its summary byte for byte.
TEST_F(ResearchThreadsTest, EveryKindGivesTheOneThreadSummaryWhateverTheThreads)
{
    const QList<aspectariancalc::ResearchRecord> records = generatedRecords(240);
    QStringList titles;
    for (const auto& r : records)
        titles << r.title;
    const QStringList outside { aspectariancalc::outsideEphemerisLine() };
    for (const ResearchKind kind :
        { ResearchKind::Progressions, ResearchKind::Transits, ResearchKind::ProgressedAlignments }) {
        SCOPED_TRACE(int(kind));
        const aspectariancalc::ResearchRequest request = researchRequest(kind);
        std::optional<RunSeen> one;
        for (const int threads : { 1, 2, 8 }) {
            SCOPED_TRACE(threads);
            const kit::ThreadsAsked asked(threads);
            const RunSeen seen = run(request, records);
            EXPECT_EQ(seen.threads, threads);
            EXPECT_FALSE(seen.stoppedRecord);
            if (!one) {
                ASSERT_EQ(seen.titles, titles);
                int withEvents = 0, good = 0;
                for (qsizetype i = 0; i < records.size(); ++i) {
                    SCOPED_TRACE(records[i].title.toStdString());
                    const Bad bad = badOf(int(i));
                    if (bad != Bad::None) {
                        EXPECT_EQ(seen.lines[i], outside);
                        continue;
                    }
                    EXPECT_NE(seen.lines[i], outside);
                    ++good;
                    withEvents += seen.lines[i].isEmpty() ? 0 : 1;
                }
                // Ten days of five bodies against ten (or among themselves) with the major
                // aspects find events for nearly every person.
                EXPECT_GT(withEvents, good * 9 / 10);
                one = seen;
                continue;
            }
            EXPECT_EQ(seen.titles, one->titles);
            EXPECT_TRUE(seen.summary == one->summary) << "the summary differs from the one-thread summary";
            for (qsizetype i = 0; i < std::min(seen.blocks.size(), one->blocks.size()); ++i)
                if (seen.blocks[i] != one->blocks[i]) {
                    ADD_FAILURE() << "first differing block: " << one->titles[i].toStdString();
                    break;
                }
        }
    }
}

// A record's events are found in the record's zodiac, as its chart is: born as the transits
// start, each transiting body stands on its own natal place at the birth instant in every
// zodiac (with the lookups in another zodiac than the chart's, the Sun's conjunction would
// lie weeks away).
TEST_F(ResearchThreadsTest, ARecordsEventsAreFoundInItsZodiac)
{
    const aspectariancalc::ResearchRequest request = researchRequest(ResearchKind::Transits);
    aspectariancalc::ResearchRecord r;
    r.chart.natal = charttest::chartMoment(2008, 3, 1, 12.30f, "P.M.", 0, 0, 51.29f, QStringLiteral("Born"));
    r.chart.transit = charttest::chartMoment(2000, 1, 1, 12, "P.M.", 0, 0, 51.29f, QStringLiteral("Transits"));
    r.chart.pointSelection = QString(2 * core::Num_Points, QLatin1Char('1'));
    r.birthYearText = QStringLiteral("2008");
    r.natalCovered = aspectariancalc::natalDateCovered(r.chart.natal);
    r.title = QStringLiteral("Born");
    for (const engine::Zodiac zodiac :
        { engine::Zodiac {}, engine::Zodiac { -1, true }, engine::Zodiac { -1, false } }) {
        SCOPED_TRACE(testing::Message() << "zodiac " << zodiac.siderealOn << " svp " << zodiac.svp);
        r.chart.zodiac = zodiac;
        Worker worker;
        const aspectariancalc::ResearchRecordResult result = aspectariancalc::computeResearchRecord(request, r, worker);
        const QStringList lines = result.lines.lines();
        const QStringList conjunctions = lines.filter(QStringLiteral("sun   000 sun"));
        ASSERT_EQ(conjunctions.size(), 1) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(conjunctions.front().contains(QStringLiteral("01 Mar 2008  12:30")))
            << conjunctions.front().toStdString();
    }
}

// A record whose chart does not compute a natal body of the run (its own switches turn
// the Moon off) has no event of it, in its lines and its block, whatever its Moon slot
// holds (once the Moon of the chart on screen); the block's second line names it. With the Moon on, its natal
// Moon has its events and the block no such line. The progressed alignments pair no natal
// body: their blocks never have the line.
TEST_F(ResearchThreadsTest, ANatalBodyTheChartDidNotComputeHasNoEvents)
{
    const QString note = QStringLiteral("No events for natal moon: not computed for this chart");
    const auto natalMoonLines = [](const QStringList& lines) {
        return lines.filter(QRegularExpression(QStringLiteral("^[gh] .{26}(\\d{3}|par|c\\.p) moon $"))).size();
    };
    for (const ResearchKind kind : { ResearchKind::Transits, ResearchKind::Progressions }) {
        SCOPED_TRACE(int(kind));
        aspectariancalc::ResearchRequest request = researchRequest(kind);
        request.Transit_Selection[core::Moon_Point - 1] = QLatin1Char('1');
        aspectariancalc::ResearchRecord on = generatedRecords(3)[1];
        aspectariancalc::ResearchRecord off = on;
        off.chart.pointSelection[core::Moon_Point - 1] = QLatin1Char('0');
        Worker worker;
        const aspectariancalc::ResearchRecordResult withMoon
            = aspectariancalc::computeResearchRecord(request, on, worker);
        const aspectariancalc::ResearchRecordResult withoutMoon
            = aspectariancalc::computeResearchRecord(request, off, worker);
        const QStringList linesWith = withMoon.lines.lines(), linesWithout = withoutMoon.lines.lines();
        const QString blockWith = QString::fromLatin1(withMoon.block),
                      blockWithout = QString::fromLatin1(withoutMoon.block);
        EXPECT_GT(natalMoonLines(linesWith), 0) << linesWith.join(u'\n').toStdString();
        EXPECT_TRUE(withMoon.unplaced.isEmpty());
        EXPECT_FALSE(blockWith.contains(QStringLiteral("No events for natal")));
        EXPECT_EQ(natalMoonLines(linesWithout), 0) << linesWithout.join(u'\n').toStdString();
        EXPECT_EQ(withoutMoon.unplaced, note);
        EXPECT_EQ(blockWithout.split(QStringLiteral("\r\n")).mid(0, 2), QStringList({ off.title, note }));
        // Every other line is the same: the natal Moon's lines alone are gone.
        QStringList others = linesWith;
        others.removeIf([&](const QString& l) { return natalMoonLines({ l }) == 1; });
        EXPECT_EQ(linesWithout, others);
    }
    aspectariancalc::ResearchRecord off = generatedRecords(3)[1];
    off.chart.pointSelection[core::Moon_Point - 1] = QLatin1Char('0');
    Worker worker;
    const aspectariancalc::ResearchRecordResult alignments
        = aspectariancalc::computeResearchRecord(researchRequest(ResearchKind::ProgressedAlignments), off, worker);
    EXPECT_TRUE(alignments.unplaced.isEmpty());
    EXPECT_FALSE(alignments.lines.lines().isEmpty());

    // An extra body whose day files were not read (its days read 0) has none either, until
    // they are.
    aspectariancalc::ResearchRequest request = researchRequest(ResearchKind::Transits);
    request.Natal_Selection[21 - 1] = QLatin1Char('1');
    const aspectariancalc::ResearchRecord on = generatedRecords(3)[1];
    const QString name = request.Planet_Names[21].trimmed();
    EXPECT_EQ(aspectariancalc::computeResearchRecord(request, on, worker).unplaced,
        QStringLiteral("No events for natal %1: not computed for this chart").arg(name));
    engine::Loaded.EphemDays.held1900.geo[21] = engine::Loaded.EphemDays.held1900.helio[21] = true;
    EXPECT_TRUE(aspectariancalc::computeResearchRecord(request, on, worker).unplaced.isEmpty());
}

// A transit body of the run whose day files do not cover a record's range (its days read 0)
// has no event in the record's lines, in every kind of run, and the block names it after
// the natal bodies the chart did not compute; once its files are read no line says so.
TEST_F(ResearchThreadsTest, ATransitBodyWithoutItsDayFilesIsNamedInTheBlock)
{
    constexpr int Body = 21;
    const QString name = core::Tables.Planet_Names[Body].trimmed();
    const QString natal = QStringLiteral("No events for natal %1: not computed for this chart").arg(name);
    const QString transit = QStringLiteral("No events for transiting %1: not computed for these dates").arg(name);
    struct Case {
        ResearchKind kind;
        bool natalToo;
        QStringList notes;
    };
    const aspectariancalc::ResearchRecord record = generatedRecords(3)[1];
    for (const Case& c : { Case { ResearchKind::Transits, true, { natal, transit } },
             Case { ResearchKind::Transits, false, { transit } },
             Case { ResearchKind::Progressions, false, { transit } },
             Case { ResearchKind::ProgressedAlignments, false, { transit } } }) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << (c.natalToo ? ", the natal body too" : ""));
        aspectariancalc::ResearchRequest request = researchRequest(c.kind);
        request.Transit_Selection[Body - 1] = QLatin1Char('1');
        if (c.natalToo)
            request.Natal_Selection[Body - 1] = QLatin1Char('1');
        Worker worker;
        auto& held = engine::Loaded.EphemDays.held1900;
        held.geo[Body] = held.helio[Body] = false;
        const aspectariancalc::ResearchRecordResult without
            = aspectariancalc::computeResearchRecord(request, record, worker);
        const QStringList lines = without.lines.lines();
        ASSERT_FALSE(lines.contains(aspectariancalc::outsideEphemerisLine()));
        EXPECT_EQ(without.unplaced, c.notes.join(QStringLiteral("\r\n")));
        EXPECT_EQ(QString::fromLatin1(without.block).split(QStringLiteral("\r\n")).mid(0, 1 + c.notes.size()),
            QStringList { record.title } + c.notes);
        for (const QString& line : lines)
            EXPECT_FALSE(line.mid(22, 5).trimmed() == name.left(5)) << line.toStdString();
        held.geo[Body] = held.helio[Body] = true;
        EXPECT_TRUE(aspectariancalc::computeResearchRecord(request, record, worker).unplaced.isEmpty());
    }
}

// A record computed on a thread of its own starts from the directions its own lookups find:
// over ranges that start with a body retrograde (10 to 25 February 2008: Mercury retrograde,
// direct again on the 18th, Mars direct; 20 January to 5 February 2008: Mars retrograde,
// direct again on the 30th, Mercury direct, retrograde from the 28th), its start
// directions, station lines and every other line are those of the aspectarian window's own
// run over the same range against the same chart.
// (The worker's lookups once left their places where the window's thread reads them, so
// a worker found every body direct at the start and missed the stations.)
TEST_F(ResearchThreadsTest, AWorkersStartDirectionsAndStationsAreThoseOfTheWindowsRun)
{
    constexpr int Mercury = 2, Mars = 5;
    struct Range {
        aspectariancalc::RangeBoxes boxes;
        std::int16_t mercury, mars; // directions at the start
        qsizetype stations; // station lines of the geocentric pass
    };
    for (const Range& c : { Range { { "2", "10", "2008", "2", "25", "2008" }, 0, 1, 1 },
             Range { { "1", "20", "2008", "2", "5", "2008" }, 1, 0, 2 } }) {
        SCOPED_TRACE(c.boxes.Month.toStdString() + '/' + c.boxes.Day.toStdString());
        aspectariancalc::ResearchRequest request = researchRequest(ResearchKind::Transits);
        request.range = aspectariancalc::Read_Range(c.boxes, 0).range;
        request.options.Transit_Natal = false; // stations are transit-transit events
        request.options.chkChangeDirection = true;
        request.options.chkChangeSign = true;
        aspectariancalc::ResearchRecord r = generatedRecords(1).front();
        r.title = QStringLiteral("Person 1");

        // The window's run, on this thread, against the record's chart.
        engine::ChartPair chart = engine::chartBefore(chart_);
        ASSERT_TRUE(engine::computeChartPair(r.chart, context_, chart).natalComputed);
        request_.Transit_Selection = request.Transit_Selection;
        request_.Natal_Selection = request.Natal_Selection;
        request_.Options = request.options;
        request_.Range = request.range;
        request_.Natal = aspectariancalc::natalPlacesOf(chart.Results);
        request_.Planet_Names = request.Planet_Names;
        aspectariancalc::DirectionFlags windowStart {};
        aspectariancalc::Set_Start_Directions(
            context_, request_.Zodiac, request.range.Range_Start_JD, windowStart, chart_.Positions);
        ASSERT_EQ(windowStart[Mercury], c.mercury);
        ASSERT_EQ(windowStart[Mars], c.mars);
        state_ = {};
        ASSERT_EQ(aspectariancalc::Run_Aspectarian_Passes(context_, request_, state_, chart_.Positions, {}),
            aspectariancalc::RunStatus::Completed);
        const QStringList windowLines = state_.Lists.Geo_Event_Lines;
        ASSERT_EQ(windowLines.filter(QRegularExpression(QStringLiteral("\\s(dir|rx)\\s*$"))).size(), c.stations)
            << windowLines.join(u'\n').toStdString();

        // The record on a thread of its own (its worker made here, as the run makes them).
        Worker worker;
        aspectariancalc::DirectionFlags workerStart {};
        aspectariancalc::ResearchRecordResult result;
        std::thread([&] {
            result = aspectariancalc::computeResearchRecord(request, r, worker);
            aspectariancalc::Set_Start_Directions(
                worker.context, r.chart.zodiac, request.range.Range_Start_JD, workerStart, worker.Positions);
        }).join();
        EXPECT_EQ(workerStart, windowStart);
        EXPECT_EQ(worker.state.Station_Count, state_.Station_Count) << "the directions after the stations";
        EXPECT_EQ(QStringList(1) + result.geoLines.lines(), windowLines);
    }
}

// Cancel as record 40 is taken, on one, two and eight threads: the summary holds the blocks
// of records 1 to 40, those of the whole one-thread run, in order; the records computing
// meanwhile are stopped and dropped.
TEST_F(ResearchThreadsTest, ACancelLeavesTheBlocksOfTheRecordsBeforeItInOrder)
{
    const QList<aspectariancalc::ResearchRecord> records = generatedRecords(120);
    const aspectariancalc::ResearchRequest request = researchRequest(ResearchKind::Progressions);
    const RunSeen whole = [&] {
        const kit::ThreadsAsked asked(1);
        return run(request, records);
    }();
    ASSERT_EQ(whole.blocks.size(), records.size());
    const QString before40 = whole.blocks.mid(0, 40).join(QString());
    for (const int threads : { 1, 2, 8 }) {
        SCOPED_TRACE(threads);
        const kit::ThreadsAsked asked(threads);
        const RunSeen seen = run(request, records, 40);
        ASSERT_EQ(seen.blocks.size(), 40);
        EXPECT_EQ(seen.titles, whole.titles.mid(0, 40));
        EXPECT_TRUE(seen.summary == before40) << "the blocks before the cancel differ from the whole run's";
        EXPECT_FALSE(seen.stoppedRecord);
    }
}

} // namespace
