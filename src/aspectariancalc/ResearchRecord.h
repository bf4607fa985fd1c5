#pragma once
// One record of a research run as a function: the run's request and the record in, the
// record's lines and summary block out. The run's main thread reads the records in order
// (a research chart file or a database record each, into a chart request and a block
// title), hands each to computeResearchRecord and writes the blocks in record order; the
// record's computation reads no window and writes none, and computes in what its worker
// owns: its chart pair in a pair of its own from an empty one (the current chart is neither
// read nor written, so no chart on screen lends a record a value), its aspectarian in the
// worker's run state, and every lookup in the worker's engine::Context. So records are
// computed on worker threads, each with its own.
#include "aspectariancalc/AspectarianRun.h"
#include "aspectariancalc/ResearchFiles.h"
#include "engine/ChartComputation.h"
#include "engine/ChartRequest.h"
#include "engine/Context.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace aspectariancalc {

// The number of threads a research run computes its records on: the processors the
// process may run on, or CALVORIN_THREADS (platform::workerThreadCount). With 1 the
// records are computed on the main thread.
int researchThreadCount();

// What a research run computes every record from, built once when the run starts.
struct ResearchRequest {
    ResearchKind kind = ResearchKind::Progressions;
    // The bodies, as the aspectarian selection holds them.
    QString Transit_Selection = QString(core::Num_Points, QLatin1Char('0'));
    QString Natal_Selection = QString(core::Num_Points, QLatin1Char('0'));
    EventOptions options;
    // Transits: the window's range (valid). The progression kinds find each record's range
    // from its birth date and the progression years as typed.
    RangeValues range;
    QString startYear, endYear;
    // Write the lines' text (resultText) for a result file of the record's own.
    bool resultFiles = false;
    // What the records' lines and ranges take of the program's settings, as they stood when
    // the run started (core::Tables.Planet_Names, core::Run.Day_Month_Order): the windows
    // may change them while the records are computed, which read only the request.
    PointNames Planet_Names {};
    int Day_Month_Order = 0;
};

// One record as the run's main thread has read it.
struct ResearchRecord {
    engine::ChartRequest chart; // its chart pair
    QString birthYearText; // the natal year as typed (the progressed range counts from it)
    bool natalCovered = false; // its natal date lies inside the ephemeris, two days to spare
    QString title; // the title of its summary block
};

// Lines of a research record as values, written out only where asked: the one line that
// says its dates lie outside the ephemeris, or its events (written with their pass letters
// and the names given).
class RecordLines {
public:
    RecordLines() = default; // no line
    RecordLines(Events events, const PointNames& names)
        : events_(std::move(events))
        , names_(names)
    { }
    static RecordLines outside()
    {
        RecordLines lines;
        lines.outside_ = true;
        return lines;
    }
    bool isOutside() const { return outside_; }
    const Events& events() const { return events_; }
    const PointNames& names() const { return names_; }
    // The lines' texts.
    QStringList lines() const;

private:
    bool outside_ = false;
    Events events_;
    PointNames names_ {};
};

// What a record gives.
struct ResearchRecordResult {
    // Its lines in order (in calendar time for the progression kinds), or the one line
    // that says its dates lie outside the ephemeris.
    RecordLines lines;
    // The line that names the natal bodies of the run its chart did not compute (its own
    // switches turned them off, or their ephemeris does not cover its date), which have no
    // events (unplacedNatalLine), and after it the line that names the transit bodies whose
    // day files do not cover its range (unplacedTransitLine), CR LF between them; empty
    // when every body of the run has its places.
    QString unplaced;
    QByteArray block; // its summary block (summaryBlock) in the summary file's single bytes
    QString resultText; // the lines joined (joinedLines), when the request asks for it
    bool stopped = false; // the stop request ended its aspectarian early: the lines are those found so far
    // The chart computation's outcome (natalComputed false when its natal date was not
    // covered or the lookups refused it; the errors it met).
    engine::ChartOutcome chart;
    // The progressed range found (progression kinds, natal chart computed).
    std::optional<std::pair<QDate, QDate>> progressedDates;
    std::optional<RangeValues> ranRange; // the range its aspectarian ran over (none when it ran no day)
    std::optional<double> lastDayJD; // 0h UT of the last day its aspectarian ran
    // Its aspectarian's published geocentric pass (empty when none ran or it failed first).
    RecordLines geoLines;
};

// What a thread that computes records keeps from one to the next: its aspectarian's run
// state, an engine context with a reader of its own (made on the windows' thread, each then
// used on one thread at a time) and the positions its lookups write.
struct ResearchWorker {
    AspectarianRunState state;
    engine::Context context { engine::Context::Reader::OwnCopy };
    engine::PointPositions Positions;
    // The chart pair's aspect lists kept from one record to the next, every slot 0 between
    // records (sized once, not per record).
    engine::AspectResults aspectLists;
};

// A record's chart pair, computed in a pair of its own from `before` (the current chart is
// neither read nor written) in the worker's context and aspect lists, and the natal values
// the aspectarian reads from it: those of the points it computed.
struct ResearchChart {
    engine::ChartOutcome outcome;
    NatalPlaces natal;
    double natalJD = 0;
};
ResearchChart computeResearchChart(
    const engine::ChartRequest& request, const engine::ChartPair& before, ResearchWorker& worker);

// Computes a record in `worker` (every lookup in the worker's context, into its positions): its chart pair, its range
// (the request's, or the progressed range from its birth date), the aspectarian over the range in `state` with `calls`
// (its progress, yields and stop request), the merged and sorted lines (converted to calendar time for the progression
// kinds) and its summary block. A record whose natal date, progressed range or range lies outside the ephemeris, or
// whose aspectarian meets a day outside it, gives the one outside-ephemeris line.
ResearchRecordResult computeResearchRecord(
    const ResearchRequest& request, const ResearchRecord& record, ResearchWorker& worker, const RunCalls& calls = {});

// True when the natal date of a chart lies inside the ephemeris with a margin of two days.
bool natalDateCovered(const engine::ChartMoment& natal);

// A summary block, as the summary file's single bytes (platform::toSingleByte): the title,
// the unplaced-bodies lines when there are any, one row per line (Reformat_for_Excel; the
// outside-ephemeris line as it is), two empty lines, every line ending in CR LF.
QByteArray summaryBlock(const QString& title, const RecordLines& lines, const QString& unplaced = {});

// The line of a block that names the natal bodies `points` its chart did not compute:
// "No events for natal moon, chiron: not computed for this chart" (the points' names as
// `names` gives them).
QString unplacedNatalLine(const QList<int>& points, const PointNames& names);

// The lines, each followed by CR LF.
QString joinedLines(const QStringList& lines);

} // namespace aspectariancalc
